// The ephemeris: header of object names per month, one line per day.
#include "charts/ephemeris_chart.h"

#include <cstring>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "driver/formatting.h"
#include "driver/text_output.h"

namespace {

// Casts a chart for each day of the period and prints the positions as a table. ComputeEphemeris
// works through the shared current chart: it sets the date there, calls castChart and copies the
// results out of cp0 before the next day. PrintEphemeris only formats the finished table, so the
// main chart is cast again before any text appears. The object list made at the start fixes the
// column order for the heading and the daily values alike.
constexpr char kHeaderDate[] = "Mo/Dy/Yr";
constexpr char kHeaderDateDmy[] = "Dy/Mo/Yr";
constexpr char kHeaderCell[] = "  %s%c%c%c%c";
constexpr char kMinutesCell[] = "%2d%s%02d";

// The current chart becomes the main chart again, cast, on every way out, so
// the charts after the ephemeris start from the main chart's positions.
struct MainChartRestorer {
  // Copying is deleted so that the restoring cast runs once, for the one guard.
  MainChartRestorer() = default;
  MainChartRestorer(const MainChartRestorer &) = delete;
  MainChartRestorer &operator=(const MainChartRestorer &) = delete;
  ~MainChartRestorer() {
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart();
  }
};

// Leaves out restricted objects, the object the chart is centred on and the whole range from
// oFortune to oLastCusp.
bool Shown(int obj) {
  if (restrictObject[obj] || obj == us.centerObject) return false;
  return !(obj >= oFortune && obj <= oLastCusp);
}

// Gives a blank for a null or short name, so the heading cells keep their width.
char Letter(const char *text, size_t i) { return text && std::strlen(text) > i ? text[i] : ' '; }

}  // namespace

EphemerisTable ComputeEphemeris() {
  EphemerisTable table;
  for (int obj = 0; obj <= kLastObject; obj++)
    if (Shown(obj)) table.objects.push_back(obj);

  const ChartInfo main = ciChart[kMainChart];
  int firstMonth = main.month, lastMonth = main.month, firstYear = main.year, lastYear = main.year;
  // With searchYears 3 and a chart in 2000 this covers January 2000 to December 2002; with 0 it is
  // the chart's own month only.
  if (us.searchYears > 0) {
    firstMonth = 1;
    lastMonth = 12;
    lastYear = main.year + us.searchYears - 1;
  }
  // Has to stand before the first cast, so that leaving the loops by return or by exception
  // restores the chart.
  MainChartRestorer restorer;
  for (int y = firstYear; y <= lastYear; y++) {
    for (int m = firstMonth; m <= lastMonth; m++) {
      EphemerisMonth month{m, y, {}};
      // The step goes through addDays, not n + 1, so the calendar decides which day follows; the
      // loop ends when n passes the month's length.
      for (int n = 1; n <= daysInMonth(m, y); n = addDays(m, n, y, 1)) {
        ChartInfo &cur = ciChart[kCurrentChart];
        // Starting from the main chart each day keeps its time, zone and place; only the date
        // differs.
        cur = main;
        cur.month = static_cast<int16_t>(m);
        cur.day = static_cast<int16_t>(n);
        cur.year = static_cast<int16_t>(y);
        castChart();
        EphemerisDay day{n, {}, {}, {}};
        day.lonDeg.reserve(table.objects.size());
        day.latDeg.reserve(table.objects.size());
        for (int obj : table.objects) {
          day.lonDeg.push_back(cp0.longitude[obj]);
          day.latDeg.push_back(cp0.latitude[obj]);
          day.retrograde.push_back(cp0.velocity[obj] < 0.0);
        }
        month.days.push_back(std::move(day));
      }
      table.months.push_back(std::move(month));
    }
  }
  return table;
}

void PrintEphemeris() {
  EphemerisTable table = ComputeEphemeris();
  bool seconds = us.printSeconds, parallels = us.charts.parallelAspects;
  int s = seconds ? 1 : 0;
  // Together with the heading cell this makes columns of 7 characters, 12 with seconds, 8 for
  // parallels and 11 for parallels with seconds. It has to change along with the value formats
  // below.
  int gap = parallels ? 2 + s : 1 + 3 * s;
  for (size_t mi = 0; mi < table.months.size(); mi++) {
    const EphemerisMonth &month = table.months[mi];
    PrintText(us.dayMonthYear ? kHeaderDateDmy : kHeaderDate);
    for (int obj : table.objects) {
      const char *name = objectName[obj];
      PrintF(kHeaderCell, seconds ? "  " : "", Letter(name, 0), Letter(name, 1), Letter(name, 2),
             Letter(name, 3));
      PrintRepeated(' ', gap);
    }
    PrintText("\n");
    for (const EphemerisDay &day : month.days) {
      PrintText(FormatDate(month.month, day.day, month.year, -1).c_str());
      PrintText(" ");
      for (size_t i = 0; i < table.objects.size(); i++) {
        int obj = table.objects[i];
        // Parallels are tested first, so latitudes are printed even when seconds are on.
        if (parallels) {
          SetAnsiColor(objectColor[obj]);
          PrintText(FormatSignedAngle(day.latDeg[i]).c_str());
        } else if (seconds) {
          PrintZodiacColored(day.lonDeg[i]);
        } else {
          SetAnsiColor(objectColor[obj]);
          // Cut off, not rounded, so the minutes cannot reach 60. 95.75 gives 95 % 30 = 5 degrees,
          // sign 95 / 30 + 1 = 4 and 45 minutes. The sign index relies on a longitude from 0 to
          // below 360.
          int whole = static_cast<int>(day.lonDeg[i]);
          int minutes = static_cast<int>((day.lonDeg[i] - whole) * 60.0);
          PrintF(kMinutesCell, whole % 30, signAbbrev[whole / 30 + 1], minutes);
        }
        PrintText(day.retrograde[i] ? "." : " ");
      }
      PrintText("\n");
      SetAnsiColor(-1);
    }
    if (mi + 1 < table.months.size()) PrintText("\n");
  }
}
