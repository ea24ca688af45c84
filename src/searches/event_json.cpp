// The search events as JSON. Each event carries its moment three ways: in
// UT as ISO 8601 (the proleptic Gregorian calendar ISO uses, to the second)
// and as a Julian day, and as the local date and clock the text line shows
// (the program's calendar: Julian before 15 October 1582). The array is
// written as its events are made, one object at a time: a year of transits
// can hold millions of them, and the document of them all held in memory
// took gigabytes. Each object's fields are written straight into its text,
// laid out exactly as the JSON library lays out the whole document.
#include "searches/event_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <date/date.h>

#include "calc/calendar.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "searches/ephemeris_chart.h"
#include "core/settings.h"
#include "text/file_range.h"
#include "text/formatting.h"
#include "text/json_stream.h"
#include "text/text_output.h"
#include "searches/day_search.h"
#include "searches/event_lines.h"
#include "searches/horizon_search.h"
#include "searches/parallel_search.h"
#include "searches/transit_search.h"

namespace {

constexpr char kMsgNoDate[] = "Can't show the %s of a chart with no time/space.";
constexpr char kMsgWithAspects[] =
    "With --json a search shows only its events: the aspect list (-a) has no place beside them.";

// Day numbers count from noon, Julian days from the midnight before.
constexpr double kJulianDayOffset = 0.5;
constexpr double kSecondsPerDay = 86400.0;
// Julian day number of 1 January 1970, the date library's day 0.
constexpr long long kUnixEpochDayNumber = 2440588;

const char *Text(const char *s) { return s ? s : ""; }

// Writes n as printf's "%02d" does; gives the end.
char *TwoDigits(char *at, long long n) {
  if (n >= 0 && n < 100) {
    at[0] = static_cast<char>('0' + n / 10);
    at[1] = static_cast<char>('0' + n % 10);
    return at + 2;
  }
  return at + std::sprintf(at, "%02lld", n);
}

// "1995-08-21T03:30:00Z" into text (room for 64 bytes); years outside
// 0..9999 with their sign and at least four digits, as ISO 8601 writes
// them.
void IsoUt(double jdUt, char *text) {
  double shifted = jdUt + kJulianDayOffset;
  long long day = static_cast<long long>(std::floor(shifted));
  long long seconds = std::llround((shifted - static_cast<double>(day)) * kSecondsPerDay);
  if (seconds >= 86400) {
    day++;
    seconds -= 86400;
  }
  date::year_month_day ymd{date::sys_days{date::days{day - kUnixEpochDayNumber}}};
  int year = static_cast<int>(ymd.year());
  char *at = text;
  if (year < 0 || year > 9999) *at++ = year < 0 ? '-' : '+';
  const int digits = std::abs(year);
  if (digits <= 9999) {
    at = TwoDigits(at, digits / 100);
    at = TwoDigits(at, digits % 100);
  } else {
    at += std::sprintf(at, "%d", digits);
  }
  *at++ = '-';
  at = TwoDigits(at, static_cast<unsigned>(ymd.month()));
  *at++ = '-';
  at = TwoDigits(at, static_cast<unsigned>(ymd.day()));
  *at++ = 'T';
  at = TwoDigits(at, seconds / 3600);
  *at++ = ':';
  at = TwoDigits(at, seconds / 60 % 60);
  *at++ = ':';
  at = TwoDigits(at, seconds % 60);
  *at++ = 'Z';
  *at = '\0';
}

// The moment of minutes after local midnight of a date in the zone and
// daylight offset of chart c: the UT and local keys of an event.
void PutMoment(JsonStream *j, const ChartInfo &c, int month, int day, int year, double minutes) {
  double jdUt = dayNumber(month, day, year) - kJulianDayOffset +
                (minutes / 60.0 + unpack(c.zone) - unpack(c.daylight)) / kHoursPerDay;
  double hours = 0.0;
  int second = EventSecondOfDay(minutes, &hours);
  char clock[64];
  char *at = TwoDigits(clock, second / 3600);
  *at++ = ':';
  at = TwoDigits(at, second / 60 % 60);
  if (us.exactTimes) {
    *at++ = ':';
    at = TwoDigits(at, second % 60);
  }
  *at = '\0';
  char moment[64];
  IsoUt(jdUt, moment);
  j->Key("timeUt");
  j->String(moment);
  j->Key("julianDayUt");
  j->Double(jdUt);
  j->Key("local");
  j->BeginObject();
  j->Key("weekday");
  j->String(Text(dayName[dayOfWeek(month, day, year)]));
  j->Key("month");
  j->Int(month);
  j->Key("day");
  j->Int(day);
  j->Key("year");
  j->Int(year);
  j->Key("clock");
  j->String(clock);
  j->Key("minutes");
  j->Double(minutes);
  j->Key("zoneHoursWest");
  j->Double(unpack(c.zone));
  j->Key("daylightHours");
  j->Double(unpack(c.daylight));
  j->EndObject();
}

// An object at the event under key: its sign and its motion mark (the sum
// of the velocity signs at the two steps around it: negative retrograde,
// 0 stationing).
void ObjectAt(JsonStream *j, const char *key, int obj, int sign, int motion) {
  j->Key(key);
  j->BeginObject();
  j->Key("index");
  j->Int(obj);
  j->Key("name");
  j->String(Text(objectName[obj]));
  j->Key("sign");
  j->Int(sign);
  j->Key("signName");
  j->String(Text(signName[sign]));
  j->Key("motion");
  j->Int(motion);
  j->Key("retrograde");
  j->Bool(motion < 0);
  j->EndObject();
}

// The text of a suffix " (Vernal Equinox)" without its blank and brackets.
void Note(JsonStream *j, const char *suffix) {
  j->Key("note");
  if (!suffix) return j->Null();
  std::string s = suffix;
  if (s.size() >= 3 && s.compare(0, 2, " (") == 0 && s.back() == ')')
    s = s.substr(2, s.size() - 3);
  j->String(s);
}

// A key with an integer or null.
void IntOrNull(JsonStream *j, const char *key, bool isNull, long long n) {
  j->Key(key);
  if (isNull) j->Null();
  else j->Int(n);
}

// The array on its stream: "[" before the first event, "," between
// events, "]" only once every search has run. Nothing is written before
// the first event, so a search that fails before it leaves the output
// empty; one that fails after it leaves the array open. Each event is
// laid out as it stands inside the whole document dumped by the JSON
// library, written field by field.
class EventWriter {
 public:
  explicit EventWriter(FILE *out) : out_(out) {}

  // The event's fields go to the stream given, between its braces. A
  // search worker writes every event it formats after a ",", into the
  // text it hands back (see PutFormatted).
  template <typename Fields>
  void Put(const Fields &fields) {
    const bool worker = InSearchWorker();
    text_.assign(started_ || worker ? ",\n  " : "[\n  ");
    JsonStream j(&text_, 1);
    j.BeginObject();
    fields(&j);
    j.EndObject();
    std::fwrite(text_.data(), 1, text_.size(), worker ? is.outputStream : out_);
    started_ = true;
    is.outputStarted = true;
  }

  // Events a worker formatted, as Put would have written them, from its
  // file.
  void PutFormatted(const SpooledText &text) {
    if (!text.file || text.size == 0) return;
    SpooledText rest = text;
    if (!started_) {
      std::fputc('[', out_);
      rest.at++;
      rest.size--;
    }
    WriteFileRange(out_, fileno(rest.file.get()), rest.at, rest.size);
    started_ = true;
    is.outputStarted = true;
  }

  void Finish() {
    std::fputs(started_ ? "\n]\n" : "[]\n", out_);
    is.outputStarted = true;
  }

 private:
  FILE *out_;             // where the array goes
  bool started_ = false;  // "[" and an event written
  std::string text_;      // the event being written
};

// The events of a search's result: those it kept, then its runs, each
// written as its worker formatted it where it did (and the saved chart set
// to the run's last event), else event by event.
template <typename Event, typename Put, typename Save>
void PutRun(const PrintedRun &run, EventWriter *out, const Put &put, const Save &save) {
  if (run.eventCount == 0) return;
  if (run.whole) {
    out->PutFormatted(run.text);
    save(RunEvent<Event>(run, run.eventCount - 1));
  } else {
    for (size_t i = 0; i < run.eventCount; i++) put(RunEvent<Event>(run, i));
  }
}

template <typename Event, typename Result, typename Put, typename Save>
void PutResult(const Result &r, EventWriter *out, const Put &put, const Save &save) {
  for (const Event &e : r.events) put(e);
  for (const PrintedRun &run : r.printed) PutRun<Event>(run, out, put, save);
}

const char *AspectKind(int kind, bool parallels) {
  if (!parallels) return "aspect";
  return kind == 1 ? "parallel" : "contraparallel";
}

// The searches in one process hand their events over a month at a time as
// they go, split ones a run at a time once every worker ended well: each
// is written as it comes.
void AddDayEvents(bool progressed, EventWriter *out, std::string *error) {
  const bool parallels = us.charts.parallelAspects;
  auto save = [&](const DayEvent &e) {
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kMainChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<DayEvent> put = [&](const DayEvent &e) {
    const ChartInfo &main = ciChart[kMainChart];
    save(e);
    out->Put([&](JsonStream *j) {
      j->Key("search");
      j->String("daily");
      j->Key("progressed");
      j->Bool(progressed);
      PutMoment(j, main, e.month, e.day, e.year, e.minutes);
      j->Key("kind");
      j->String(e.kind == kEventSignChange  ? "signChange"
                : e.kind == kEventDirection ? "station"
                                            : AspectKind(e.kind, parallels));
      ObjectAt(j, "object1", e.obj1, e.sign1, e.motion1);
      if (e.kind == kEventSignChange) {
        j->Key("newSign");
        j->Int(e.value2);
        j->Key("newSignName");
        j->String(Text(signName[e.value2]));
      } else if (e.kind == kEventDirection) {
        j->Key("turns");
        j->String(e.value2 ? "retrograde" : "direct");
      } else {
        IntOrNull(j, "aspect", parallels, e.kind);
        j->Key("aspectName");
        if (parallels) j->Null();
        else j->String(Text(aspectName[e.kind]));
        ObjectAt(j, "object2", e.value2, e.sign2, e.motion2);
      }
      Note(j, DayEventSuffix(e, parallels));
    });
  };
  const EventSink<DayEvent> sink = [&](const std::vector<DayEvent> &events) {
    for (const DayEvent &e : events) put(e);
  };
  // Split over workers each run is written as soon as its turn comes.
  const PrintedRunSink runs = [&](const PrintedRun &run) { PutRun<DayEvent>(run, out, put, save); };
  DaySearchResult r = computeDaySearch(progressed, &put, &sink, &runs);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  PutResult<DayEvent>(r, out, put, save);
}

void AddTransitEvents(bool progressed, EventWriter *out, std::string *error) {
  const bool parallels = us.charts.parallelAspects;
  auto save = [&](const TransitEvent &e) {
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kTransitChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<TransitEvent> put = [&](const TransitEvent &e) {
    const ChartInfo &tc = ciChart[kTransitChart];
    save(e);
    out->Put([&](JsonStream *j) {
      j->Key("search");
      j->String("transit");
      j->Key("progressed");
      j->Bool(progressed);
      j->Key("returns");
      j->Bool(is.returnSearch);
      PutMoment(j, tc, e.month, e.day, e.year, e.minutes);
      j->Key("kind");
      j->String(AspectKind(e.kind, parallels));
      IntOrNull(j, "aspect", parallels, e.kind);
      j->Key("aspectName");
      if (parallels) j->Null();
      else j->String(Text(aspectName[e.kind]));
      ObjectAt(j, "transitObject", e.transitObj, e.transitSign, e.transitMotion);
      ObjectAt(j, "natalObject", e.natalObj, e.natalSign, e.natalMotion);
      j->Key("return");
      if (IsReturn(e)) j->String(std::string(Text(ReturnName(e.transitObj))) + " Return");
      else j->Null();
    });
  };
  const EventSink<TransitEvent> sink = [&](const std::vector<TransitEvent> &events) {
    for (const TransitEvent &e : events) put(e);
  };
  // Split over workers each run is written as soon as its turn comes.
  const PrintedRunSink runs = [&](const PrintedRun &run) { PutRun<TransitEvent>(run, out, put, save); };
  TransitSearchResult r = computeTransitSearch(progressed, &put, &sink, &runs);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  PutResult<TransitEvent>(r, out, put, save);
}

void AddHorizonEvents(EventWriter *out, std::string *error) {
  const char *const kindName[5] = {"", "rises", "zeniths", "sets", "nadirs"};
  auto save = [&](const HorizonEvent &e) {
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kMainChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<HorizonEvent> put = [&](const HorizonEvent &e) {
    const ChartInfo &main = ciChart[kMainChart];
    save(e);
    out->Put([&](JsonStream *j) {
      j->Key("search");
      j->String("horizon");
      PutMoment(j, main, e.month, e.day, e.year, e.minutes);
      j->Key("kind");
      j->String(kindName[e.kind]);
      ObjectAt(j, "object", e.obj, e.sign, e.motion);
      bool horizon = e.kind == kRises || e.kind == kSets;
      j->Key("azimuthDeg");
      if (horizon) j->Double(e.valueDeg);
      else j->Null();
      j->Key("altitudeDeg");
      if (horizon) j->Null();
      else j->Double(e.valueDeg);
    });
  };
  if (!HorizonSpanSearch()) {
    for (const HorizonEvent &e : computeHorizonEvents()) put(e);
    return;
  }
  const EventSink<HorizonEvent> sink = [&](const std::vector<HorizonEvent> &events) {
    for (const HorizonEvent &e : events) put(e);
  };
  HorizonSpanResult r = computeHorizonSpan(&put, &sink);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  PutResult<HorizonEvent>(r, out, put, save);
}

// Split over workers, each worker writes the days of its months itself.
void AddEphemerisDays(EventWriter *out, std::string *error) {
  const ChartInfo &main = ciChart[kMainChart];
  const double minutes = unpack(main.time) * 60.0;
  const EphemerisMonthWriter write = [&](const std::vector<int> &objects,
                                         const EphemerisMonth &month) {
    for (const EphemerisDay &day : month.days) {
      out->Put([&](JsonStream *j) {
        j->Key("search");
        j->String("ephemeris");
        PutMoment(j, main, month.month, day.day, month.year, minutes);
        j->Key("objects");
        j->BeginArray();
        for (size_t i = 0; i < objects.size(); i++) {
          int obj = objects[i], sign = signOf(day.lonDeg[i]);
          j->BeginObject();
          j->Key("index");
          j->Int(obj);
          j->Key("name");
          j->String(Text(objectName[obj]));
          j->Key("longitudeDeg");
          j->Double(day.lonDeg[i]);
          j->Key("latitudeDeg");
          j->Double(day.latDeg[i]);
          j->Key("sign");
          j->Int(sign);
          j->Key("signName");
          j->String(Text(signName[sign]));
          j->Key("retrograde");
          j->Bool(static_cast<bool>(day.retrograde[i]));
          j->EndObject();
        }
        j->EndArray();
      });
    }
  };
  *error = WriteEphemeris(write, [&](const SpooledText &text) { out->PutFormatted(text); });
}

bool HorizonSearchSelected() { return us.charts.horizonChart && us.charts.risingSearch; }

}  // namespace

bool JsonSearchSelected() {
  return HorizonSearchSelected() || us.charts.daySearch || us.charts.ephemeris ||
         us.charts.transitSearch;
}

bool WriteJsonEvents(bool progressedSearch, FILE *out, std::string *error) {
  if (us.charts.aspectList) {
    *error = kMsgWithAspects;
    return false;
  }
  // The order of the text charts. The searches over the chart's own day,
  // month or year, and progressions, need the chart's own date, which a
  // chart known only by its positions (month -1) lacks: they are left out
  // with the warnings of the text charts.
  const bool ownDate = ciChart[kMainChart].month >= 1;
  auto needsDate = [ownDate](bool selected, const char *what) {
    if (selected && !ownDate) ReportWarningF(kMsgNoDate, what);
    return selected && ownDate;
  };
  EventWriter writer(out);
  if (needsDate(HorizonSearchSelected(), "rising and setting search"))
    AddHorizonEvents(&writer, error);
  if (error->empty() && needsDate(us.charts.daySearch, "day search"))
    AddDayEvents(progressedSearch, &writer, error);
  if (error->empty() && needsDate(us.charts.ephemeris, "ephemeris"))
    AddEphemerisDays(&writer, error);
  bool transits = progressedSearch ? needsDate(us.charts.transitSearch, "progressions to natal")
                                   : us.charts.transitSearch;
  if (error->empty() && transits) AddTransitEvents(progressedSearch, &writer, error);
  if (!error->empty()) return false;
  writer.Finish();
  return true;
}

int PrintJsonEvents(bool progressedSearch) {
  std::string error;
  if (!WriteJsonEvents(progressedSearch, is.outputStream, &error)) {
    PrintError(error.c_str());
    return 0;
  }
  return 1;
}
