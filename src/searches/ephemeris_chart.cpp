// The ephemeris: header of object names per month, one line per day.
#include "searches/ephemeris_chart.h"
#include "text/progress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "searches/parallel_search.h"

namespace {

constexpr char kHeaderDate[] = "Mo/Dy/Yr";
constexpr char kHeaderDateDmy[] = "Dy/Mo/Yr";
constexpr char kHeaderCell[] = "  %s%c%c%c%c";
constexpr char kMinutesCell[] = "%2d%s%02d";
constexpr char kMsgBadMonth[] = "A worker of the ephemeris handed back a damaged month; the ephemeris is abandoned.";

// The current chart becomes the main chart again, cast, on every way out, so
// the charts after the ephemeris start from the main chart's positions.
struct MainChartRestorer {
  MainChartRestorer() = default;
  MainChartRestorer(const MainChartRestorer &) = delete;
  MainChartRestorer &operator=(const MainChartRestorer &) = delete;
  ~MainChartRestorer() {
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
  }
};

bool Shown(int obj) {
  if (restrictObject[obj] || obj == us.centerObject) return false;
  return !(obj >= oFortune && obj <= oLastCusp);
}

// A month of the table as bytes between the processes of a split run: its
// month, year and number of days, then per day its number and per shown
// object longitude, latitude and the retrograde mark.
template <typename T>
void Put(std::string *out, T value) {
  out->append(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename T>
bool Take(const std::string &in, size_t *at, T *value) {
  if (in.size() - *at < sizeof *value) return false;
  std::memcpy(value, in.data() + *at, sizeof *value);
  *at += sizeof *value;
  return true;
}

void PutMonth(const EphemerisMonth &month, std::string *out) {
  Put(out, month.month);
  Put(out, month.year);
  Put(out, static_cast<uint32_t>(month.days.size()));
  for (const EphemerisDay &day : month.days) {
    Put(out, day.day);
    for (size_t i = 0; i < day.lonDeg.size(); i++) {
      Put(out, day.lonDeg[i]);
      Put(out, day.latDeg[i]);
      Put(out, static_cast<uint8_t>(day.retrograde[i]));
    }
  }
}

bool TakeMonth(const std::string &in, size_t shown, size_t *at, EphemerisMonth *month) {
  uint32_t days = 0;
  if (!Take(in, at, &month->month) || !Take(in, at, &month->year) || !Take(in, at, &days) ||
      days > 31)
    return false;
  for (uint32_t d = 0; d < days; d++) {
    EphemerisDay day{0, std::vector<double>(shown), std::vector<double>(shown),
                     std::vector<bool>(shown)};
    if (!Take(in, at, &day.day)) return false;
    for (size_t i = 0; i < shown; i++) {
      uint8_t retrograde = 0;
      if (!Take(in, at, &day.lonDeg[i]) || !Take(in, at, &day.latDeg[i]) ||
          !Take(in, at, &retrograde))
        return false;
      day.retrograde[i] = retrograde != 0;
    }
    month->days.push_back(std::move(day));
  }
  return true;
}

char Letter(const char *text, size_t i) { return text && std::strlen(text) > i ? text[i] : ' '; }

}  // namespace

namespace {

// The chart records hold the years -20000..20000: a span ends with them.
constexpr int kLastRecordYear = 20000;
// Months cast and printed at a time: a span of many years is never held
// whole (twenty thousand years of days would take gigabytes).
constexpr size_t kMonthsPerBatch = 120;

struct Unit {
  int year, month;
};

// The months of the main chart's span: its month, or every month of its
// year and of the years after it, up to the last year.
std::vector<Unit> SpanUnits(const ChartInfo &main) {
  // A chart known only by its positions has no date to start from.
  if (main.month < 1 || main.month > 12) return {};
  int firstMonth = main.month, lastMonth = main.month, firstYear = main.year, lastYear = main.year;
  if (us.searchYears > 0) {
    firstMonth = 1;
    lastMonth = 12;
    lastYear = static_cast<int>(std::min<long long>(
        static_cast<long long>(main.year) + us.searchYears - 1, kLastRecordYear));
  }
  std::vector<Unit> units;
  for (int y = firstYear; y <= lastYear; y++)
    for (int m = firstMonth; m <= lastMonth; m++) units.push_back(Unit{y, m});
  return units;
}

std::vector<int> ShownObjects() {
  std::vector<int> objects;
  for (int obj = 0; obj <= kLastObject; obj++)
    if (Shown(obj)) objects.push_back(obj);
  return objects;
}

// How the workers write their months themselves (WriteEphemeris).
struct MonthWriting {
  const EphemerisMonthWriter &write;
  const EphemerisTextCopier &copy;
};

// The months of units, cast from the main chart (split over the workers
// when several are due), into table->months; table->failure tells why not.
// With writing given and workers due, the workers write their months and
// the parent copies their texts in order; table->months stays empty.
void ComputeMonths(const ChartInfo &main, const std::vector<Unit> &units, EphemerisTable *table,
                   const MonthWriting *writing = nullptr) {
  auto run = [&](int firstUnit, int lastUnit, std::vector<EphemerisMonth> *months) {
    for (int u = firstUnit; u < lastUnit; u++) {
      const int m = units[u].month, y = units[u].year;
      StartSearchUnit(y);
      EphemerisMonth month{m, y, {}};
      for (int n = 1; n <= daysInMonth(m, y); n = addDays(m, n, y, 1)) {
        ChartInfo &cur = ciChart[kCurrentChart];
        cur = main;
        cur.month = static_cast<int16_t>(m);
        cur.day = static_cast<int16_t>(n);
        cur.year = static_cast<int16_t>(y);
        castChart(castOptionsOf(us, is));
        EphemerisDay day{n, {}, {}, {}};
        day.lonDeg.reserve(table->objects.size());
        day.latDeg.reserve(table->objects.size());
        for (int obj : table->objects) {
          day.lonDeg.push_back(cp0.longitude[obj]);
          day.latDeg.push_back(cp0.latitude[obj]);
          day.retrograde.push_back(cp0.velocity[obj] < 0.0);
        }
        month.days.push_back(std::move(day));
      }
      months->push_back(std::move(month));
      ProgressAdvance(1);
    }
  };

  const int unitCount = static_cast<int>(units.size());
  ProgressScope progress(ProgressMonthNames(units));
  const int workers = SearchWorkerCount(unitCount);
  if (workers <= 1) {
    run(0, unitCount, &table->months);
    return;
  }
  const size_t shown = table->objects.size();
  // The months of a run's results; false when they are damaged.
  auto takeMonths = [&](const std::string &part, std::vector<EphemerisMonth> *months) {
    size_t at = 0;
    while (at < part.size()) {
      EphemerisMonth month;
      if (!TakeMonth(part, shown, &at, &month)) return false;
      months->push_back(std::move(month));
    }
    return true;
  };
  SplitFinish finish;
  if (writing) {
    finish = [&](int, int, const std::string &results, std::string *, FILE *text) {
      std::vector<EphemerisMonth> months;
      takeMonths(results, &months);
      ScopedValue<FILE *> out(is.outputStream, text);
      for (const EphemerisMonth &month : months) writing->write(table->objects, month);
    };
  }
  bool ok = RunSplitSearch(
      unitCount, workers,
      [&](int first, int last, std::string *bytes) {
        std::vector<EphemerisMonth> months;
        run(first, last, &months);
        for (const EphemerisMonth &month : months) PutMonth(month, bytes);
      },
      finish,
      [&](size_t, SplitPart *split, std::string *failure) {
        std::vector<EphemerisMonth> months;
        // A run a worker wrote is copied as it stands.
        if (writing && split->text.file) {
          writing->copy(split->text);
          return true;
        }
        if (!takeMonths(split->results, &months)) {
          *failure = kMsgBadMonth;
          return false;
        }
        for (EphemerisMonth &month : months) {
          if (writing)
            writing->write(table->objects, month);
          else
            table->months.push_back(std::move(month));
        }
        return true;
      },
      &table->failure);
  if (!ok) table->months.clear();
}

void PrintMonth(const std::vector<int> &objects, const EphemerisMonth &month) {
  bool seconds = us.printSeconds, parallels = us.charts.parallelAspects;
  int s = seconds ? 1 : 0;
  int gap = parallels ? 2 + s : 1 + 3 * s;
  PrintText(us.dayMonthYear ? kHeaderDateDmy : kHeaderDate);
  for (int obj : objects) {
    const char *name = objectName[obj];
    PrintF(kHeaderCell, seconds ? "  " : "", Letter(name, 0), Letter(name, 1), Letter(name, 2),
           Letter(name, 3));
    PrintRepeated(' ', gap);
  }
  PrintText("\n");
  for (const EphemerisDay &day : month.days) {
    PrintText(FormatDate(month.month, day.day, month.year, -1).c_str());
    PrintText(" ");
    for (size_t i = 0; i < objects.size(); i++) {
      int obj = objects[i];
      if (parallels) {
        SetAnsiColor(objectColor[obj]);
        PrintText(FormatSignedAngle(day.latDeg[i]).c_str());
      } else if (seconds) {
        PrintZodiacColored(day.lonDeg[i]);
      } else {
        SetAnsiColor(objectColor[obj]);
        int whole = static_cast<int>(day.lonDeg[i]);
        int minutes = static_cast<int>((day.lonDeg[i] - whole) * 60.0);
        PrintF(kMinutesCell, whole % 30, signAbbrev[whole / 30 + 1], minutes);
      }
      PrintText(day.retrograde[i] ? "." : " ");
    }
    PrintText("\n");
    SetAnsiColor(-1);
  }
}

}  // namespace

EphemerisTable ComputeEphemeris() {
  EphemerisTable table;
  table.objects = ShownObjects();
  const ChartInfo main = ciChart[kMainChart];
  MainChartRestorer restorer;
  ComputeMonths(main, SpanUnits(main), &table);
  return table;
}

std::string WriteEphemeris(const EphemerisMonthWriter &write, const EphemerisTextCopier &copy) {
  EphemerisTable table;
  table.objects = ShownObjects();
  const ChartInfo main = ciChart[kMainChart];
  MainChartRestorer restorer;
  const MonthWriting writing{write, copy};
  ComputeMonths(main, SpanUnits(main), &table, &writing);
  if (table.failure.empty())
    for (const EphemerisMonth &month : table.months) write(table.objects, month);
  return table.failure;
}

// The span in batches of months, each printed once it is cast.
void PrintEphemeris() {
  const ChartInfo main = ciChart[kMainChart];
  const std::vector<Unit> units = SpanUnits(main);
  const std::vector<int> objects = ShownObjects();
  MainChartRestorer restorer;
  // The bar covers the whole span, batch after batch.
  ProgressScope progress(ProgressMonthNames(units));
  for (size_t first = 0; first < units.size(); first += kMonthsPerBatch) {
    size_t last = std::min(units.size(), first + kMonthsPerBatch);
    EphemerisTable batch;
    batch.objects = objects;
    ComputeMonths(main, std::vector<Unit>(units.begin() + first, units.begin() + last), &batch);
    if (!batch.failure.empty()) {
      PrintError(batch.failure.c_str());
      return;
    }
    for (const EphemerisMonth &month : batch.months) {
      if (&month != &batch.months.front() || first > 0) PrintText("\n");
      PrintMonth(objects, month);
    }
  }
}
