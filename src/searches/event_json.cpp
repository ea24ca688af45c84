// The search events as JSON. Each event carries its moment three ways: in
// UT as ISO 8601 (the proleptic Gregorian calendar ISO uses, to the second)
// and as a Julian day, and as the local date and clock the text line shows
// (the program's calendar: Julian before 15 October 1582). The array is
// written as its events are made, one object at a time: a year of transits
// can hold millions of them, and the document of them all held in memory
// took gigabytes. Each object is laid out by the library exactly as in the
// whole document.
#include "searches/event_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "calc/calendar.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "searches/ephemeris_chart.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "searches/day_search.h"
#include "searches/event_lines.h"
#include "searches/horizon_search.h"
#include "searches/transit_search.h"

namespace {

using json = nlohmann::ordered_json;

constexpr char kMsgNoDate[] = "Can't show the %s of a chart with no time/space.";
constexpr char kMsgWithAspects[] =
    "With --json a search shows only its events: the aspect list (-a) has no place beside them.";

// Day numbers count from noon, Julian days from the midnight before.
constexpr double kJulianDayOffset = 0.5;
constexpr double kSecondsPerDay = 86400.0;
// Julian day number of 1 January 1970, the date library's day 0.
constexpr long long kUnixEpochDayNumber = 2440588;

std::string Text(const char *s) { return s ? s : ""; }

// "1995-08-21T03:30:00Z"; years outside 0..9999 with their sign and at
// least four digits, as ISO 8601 writes them.
std::string IsoUt(double jdUt) {
  double shifted = jdUt + kJulianDayOffset;
  long long day = static_cast<long long>(std::floor(shifted));
  long long seconds = std::llround((shifted - static_cast<double>(day)) * kSecondsPerDay);
  if (seconds >= 86400) {
    day++;
    seconds -= 86400;
  }
  date::year_month_day ymd{date::sys_days{date::days{day - kUnixEpochDayNumber}}};
  int year = static_cast<int>(ymd.year());
  char yearText[16];
  if (year >= 0 && year <= 9999)
    std::snprintf(yearText, sizeof yearText, "%04d", year);
  else
    std::snprintf(yearText, sizeof yearText, "%c%04d", year < 0 ? '-' : '+', std::abs(year));
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02u-%02uT%02lld:%02lld:%02lldZ", yearText,
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// The moment of minutes after local midnight of a date in the zone and
// daylight offset of chart c: the UT and local keys of an event.
void PutMoment(json *event, const ChartInfo &c, int month, int day, int year, double minutes) {
  double jdUt = dayNumber(month, day, year) - kJulianDayOffset +
                (minutes / 60.0 + unpack(c.zone) - unpack(c.daylight)) / kHoursPerDay;
  double hours = 0.0;
  int second = EventSecondOfDay(minutes, &hours);
  char clock[16];
  if (us.exactTimes)
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
  else
    std::snprintf(clock, sizeof clock, "%02d:%02d", second / 3600, second / 60 % 60);
  (*event)["timeUt"] = IsoUt(jdUt);
  (*event)["julianDayUt"] = jdUt;
  (*event)["local"] = {{"weekday", Text(dayName[dayOfWeek(month, day, year)])},
                       {"month", month},
                       {"day", day},
                       {"year", year},
                       {"clock", clock},
                       {"minutes", minutes},
                       {"zoneHoursWest", unpack(c.zone)},
                       {"daylightHours", unpack(c.daylight)}};
}

// An object at the event: its sign and its motion mark (the sum of the
// velocity signs at the two steps around it: negative retrograde, 0
// stationing).
json ObjectAt(int obj, int sign, int motion) {
  return {{"index", obj},       {"name", Text(objectName[obj])},
          {"sign", sign},       {"signName", Text(signName[sign])},
          {"motion", motion},   {"retrograde", motion < 0}};
}

// The text of a suffix " (Vernal Equinox)" without its blank and brackets.
json Note(const char *suffix) {
  if (!suffix) return nullptr;
  std::string s = suffix;
  if (s.size() >= 3 && s.compare(0, 2, " (") == 0 && s.back() == ')')
    s = s.substr(2, s.size() - 3);
  return s;
}

// The array on its stream: "[" before the first event, "," between
// events, "]" only once every search has run. Nothing is written before
// the first event, so a search that fails before it leaves the output
// empty; one that fails after it leaves the array open.
class EventWriter {
 public:
  explicit EventWriter(FILE *out) : out_(out) {}

  void Put(json &&event) {
    // Dumped as the one element of an array, the object is indented as
    // it is inside the whole document; the array's own lines "[" and "]"
    // are cut off.
    json one = json::array();
    one.push_back(std::move(event));
    std::string text = one.dump(2, ' ', false, json::error_handler_t::replace);
    std::fputs(started_ ? ",\n" : "[\n", out_);
    std::fwrite(text.data() + 2, 1, text.size() - 4, out_);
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
};

const char *AspectKind(int kind, bool parallels) {
  if (!parallels) return "aspect";
  return kind == 1 ? "parallel" : "contraparallel";
}

// The searches in one process hand their events over a month at a time as
// they go, split ones all at once at the end: each is written as it comes.
void AddDayEvents(bool progressed, EventWriter *out, std::string *error) {
  const bool parallels = us.charts.parallelAspects;
  auto put = [&](const DayEvent &e) {
    const ChartInfo &main = ciChart[kMainChart];
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(main, e.month, e.day, e.year, hours);
    json event = {{"search", "daily"}, {"progressed", progressed}};
    PutMoment(&event, main, e.month, e.day, e.year, e.minutes);
    event["kind"] = e.kind == kEventSignChange  ? "signChange"
                    : e.kind == kEventDirection ? "station"
                                                : AspectKind(e.kind, parallels);
    event["object1"] = ObjectAt(e.obj1, e.sign1, e.motion1);
    if (e.kind == kEventSignChange) {
      event["newSign"] = e.value2;
      event["newSignName"] = Text(signName[e.value2]);
    } else if (e.kind == kEventDirection) {
      event["turns"] = e.value2 ? "retrograde" : "direct";
    } else {
      event["aspect"] = parallels ? json(nullptr) : json(e.kind);
      event["aspectName"] = parallels ? json(nullptr) : json(Text(aspectName[e.kind]));
      event["object2"] = ObjectAt(e.value2, e.sign2, e.motion2);
    }
    event["note"] = Note(DayEventSuffix(e, parallels));
    out->Put(std::move(event));
  };
  const EventSink<DayEvent> sink = [&](const std::vector<DayEvent> &events) {
    for (const DayEvent &e : events) put(e);
  };
  DaySearchResult r = computeDaySearch(progressed, nullptr, &sink);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  sink(r.events);
}

void AddTransitEvents(bool progressed, EventWriter *out, std::string *error) {
  const bool parallels = us.charts.parallelAspects;
  auto put = [&](const TransitEvent &e) {
    const ChartInfo &tc = ciChart[kTransitChart];
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(tc, e.month, e.day, e.year, hours);
    json event = {{"search", "transit"},
                  {"progressed", progressed},
                  {"returns", is.returnSearch}};
    PutMoment(&event, tc, e.month, e.day, e.year, e.minutes);
    event["kind"] = AspectKind(e.kind, parallels);
    event["aspect"] = parallels ? json(nullptr) : json(e.kind);
    event["aspectName"] = parallels ? json(nullptr) : json(Text(aspectName[e.kind]));
    event["transitObject"] = ObjectAt(e.transitObj, e.transitSign, e.transitMotion);
    event["natalObject"] = ObjectAt(e.natalObj, e.natalSign, e.natalMotion);
    event["return"] =
        IsReturn(e) ? json(Text(ReturnName(e.transitObj)) + " Return") : json(nullptr);
    out->Put(std::move(event));
  };
  const EventSink<TransitEvent> sink = [&](const std::vector<TransitEvent> &events) {
    for (const TransitEvent &e : events) put(e);
  };
  TransitSearchResult r = computeTransitSearch(progressed, nullptr, &sink);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  sink(r.events);
}

void AddHorizonEvents(EventWriter *out, std::string *error) {
  const char *const kindName[5] = {"", "rises", "zeniths", "sets", "nadirs"};
  auto put = [&](const HorizonEvent &e) {
    const ChartInfo &main = ciChart[kMainChart];
    double hours = 0.0;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(main, e.month, e.day, e.year, hours);
    json event = {{"search", "horizon"}};
    PutMoment(&event, main, e.month, e.day, e.year, e.minutes);
    event["kind"] = kindName[e.kind];
    event["object"] = ObjectAt(e.obj, e.sign, e.motion);
    bool horizon = e.kind == kRises || e.kind == kSets;
    event["azimuthDeg"] = horizon ? json(e.valueDeg) : json(nullptr);
    event["altitudeDeg"] = horizon ? json(nullptr) : json(e.valueDeg);
    out->Put(std::move(event));
  };
  if (!HorizonSpanSearch()) {
    for (const HorizonEvent &e : computeHorizonEvents()) put(e);
    return;
  }
  const EventSink<HorizonEvent> sink = [&](const std::vector<HorizonEvent> &events) {
    for (const HorizonEvent &e : events) put(e);
  };
  HorizonSpanResult r = computeHorizonSpan(nullptr, &sink);
  if (!r.failure.empty()) {
    *error = r.failure;
    return;
  }
  sink(r.events);
}

void AddEphemerisDays(EventWriter *out, std::string *error) {
  EphemerisTable table = ComputeEphemeris();
  if (!table.failure.empty()) {
    *error = table.failure;
    return;
  }
  const ChartInfo &main = ciChart[kMainChart];
  const double minutes = unpack(main.time) * 60.0;
  for (const EphemerisMonth &month : table.months) {
    for (const EphemerisDay &day : month.days) {
      json entry = {{"search", "ephemeris"}};
      PutMoment(&entry, main, month.month, day.day, month.year, minutes);
      json objects = json::array();
      for (size_t i = 0; i < table.objects.size(); i++) {
        int obj = table.objects[i], sign = signOf(day.lonDeg[i]);
        objects.push_back({{"index", obj},
                           {"name", Text(objectName[obj])},
                           {"longitudeDeg", day.lonDeg[i]},
                           {"latitudeDeg", day.latDeg[i]},
                           {"sign", sign},
                           {"signName", Text(signName[sign])},
                           {"retrograde", static_cast<bool>(day.retrograde[i])}});
      }
      entry["objects"] = std::move(objects);
      out->Put(std::move(entry));
    }
  }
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
  // The order of the text charts.
  EventWriter writer(out);
  if (HorizonSearchSelected()) AddHorizonEvents(&writer, error);
  if (error->empty() && us.charts.daySearch) AddDayEvents(progressedSearch, &writer, error);
  if (error->empty() && us.charts.ephemeris) AddEphemerisDays(&writer, error);
  // Progressions need the chart's own date, which a chart known only by its
  // positions (month -1) lacks.
  bool transits = us.charts.transitSearch;
  if (transits && progressedSearch && ciChart[kMainChart].month < 1) {
    ReportWarningF(kMsgNoDate, "progressions to natal");
    transits = false;
  }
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
