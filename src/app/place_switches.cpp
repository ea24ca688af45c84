// --place, --places and --at, and place names at the longitude prompt. The
// gazetteer's table is opened on the first look-up only, so runs that name
// no place never read it.
#include "app/place_switches.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "calc/calendar.h"
#include "calc/gazetteer.h"
#include "calc/packed.h"
#include "calc/time_zones.h"
#include "core/place_origin.h"
#include "app/chart_input.h"
#include "app/command_files.h"
#include "text/text_output.h"
#include "text/value_parsing.h"
#include "app/zone_names.h"

namespace {

// Turns place names and written moments into the current chart record and the default place
// settings. FindPlace picks one gazetteer row for a query, and PlaceChart writes its coordinates,
// zone and text into a copy of a chart, which callers store only after success. --place and --at
// may come in either order: the default zone name carries a place forward to a later moment, and
// givenMoment carries an instant forward to a later place. --places only stores its query, and
// PrintPendingPlaceListing looks it up afterwards. ResetPlaceSwitchState clears this state but
// leaves the opened table open.
constexpr char kTableFile[] = "places.dat";
constexpr char kOptionPlace[] = "--place";
constexpr char kOptionPlaces[] = "--places";
constexpr char kOptionAt[] = "--at";
constexpr size_t kListedPlaces = 20;
constexpr size_t kSuggestedNames = 5;
constexpr size_t kOtherNamesShown = 5;
constexpr size_t kShownBytes = 64;
// Both year limits fit the int16_t that the chart record's year is cast to, so a year that passes
// the check in ApplyMoment is not cut by the cast.
constexpr int kMinYear = -20000;
constexpr int kMaxYear = 20000;
// The offset must stay below this: 23:59 gives 1439 minutes and passes, 24:00 gives 1440 and is
// refused.
constexpr int kMaxOffsetMinutes = 24 * 60;

constexpr char kMsgNeedsName[] = "%s needs a place name after it.";
constexpr char kMsgTooLong[] = "The place name '%s' is longer than %d bytes.";
constexpr char kMsgNoTable[] =
    "The place table %s cannot be found: names of places cannot be looked up.";
constexpr char kMsgUnknown[] = "Unknown place '%s'.";
constexpr char kMsgUnknownNear[] = "Unknown place '%s'. The nearest names: %s.";
constexpr char kMsgChosen[] = "'%s' names %d places: using %s (population %u).";
constexpr char kMsgStartChosen[] =
    "'%s' starts the names of %d places: using %s (population %u).";
constexpr char kMsgOthers[] = " Others: %s%s.";
constexpr char kMsgMoreOthers[] = " and %d more";
constexpr char kMsgNeedsMoment[] = "--at needs a moment after it, such as 1995-08-20T22:30.";
constexpr char kMsgBadMoment[] =
    "'%s' is not a moment: write it as 1995-08-20T22:30 (seconds, and Z or an offset "
    "such as -07:00, if need be) or now.";
constexpr char kMsgNoSuchMoment[] = "The moment '%s' has no such date or clock time.";
constexpr char kHeadExact[] = "Places named \"%s\":\n";
constexpr char kHeadPrefix[] = "Places whose names begin with \"%s\":\n";
constexpr char kHeadNear[] = "No place is named \"%s\"; the nearest names:\n";
constexpr char kColumns[] = "%s  %-9s %-10s  %-30s %10s\n";

using json = nlohmann::ordered_json;

// The --places query waiting for the end of the switches.
bool listingPending = false;
std::string listingQuery;

// The moment --at last gave as a moment (with Z or an offset), while the
// chart still has the date and clock time it set then: a --place after it
// keeps the moment rather than the clock time.
struct GivenMoment {
  bool set = false;
  // Counted from 1970-01-01 00:00 UT, so earlier moments are negative.
  long long unixSeconds = 0;
  // The chart as it stood when the moment was last written to it. SameClock compares against it to
  // notice that another switch has since changed the date, time or zone.
  ChartInfo chart{};
};
GivenMoment givenMoment;

// Exact comparison of the floating-point fields is enough, because an untouched chart holds copies
// of the very same values. Place and coordinates are left out, so a change of place alone does not
// cancel the given moment.
bool SameClock(const ChartInfo &a, const ChartInfo &b) {
  return a.month == b.month && a.day == b.day && a.year == b.year && a.time == b.time &&
         a.zone == b.zone && a.daylight == b.daylight;
}

// Text as a message may show it: control characters as "?", cut (at a
// character's start) after kShownBytes bytes.
std::string Shown(const char *text) {
  std::string s;
  size_t n = 0;
  for (const char *p = text; *p; p++, n++) {
    // Without the unsigned type, UTF-8 bytes from 0x80 up could be negative, compare below ' ' and
    // turn into question marks.
    unsigned char c = static_cast<unsigned char>(*p);
    // Bytes of the form 10xxxxxx continue a character, so the cut waits for the next start and the
    // result may run a few bytes past the limit.
    if (n >= kShownBytes && (c & 0xc0) != 0x80) return s + "...";
    s += (c < ' ' || c == 127) ? '?' : static_cast<char>(c);
  }
  return s;
}

// Built on the first call and kept until the program ends, so pointers from OpenTable stay valid
// between look-ups.
Gazetteer &Table() {
  static Gazetteer table;
  return table;
}

// The table, opened on first use; null after an error message (none with
// quiet).
const Gazetteer *OpenTable(bool quiet = false) {
  Gazetteer &table = Table();
  // Later look-ups end here. A failure is not recorded, so the next call tries to find and open
  // the file again.
  if (table.isOpen()) return &table;
  std::string path, error;
  if (!LocateDataFile(kTableFile, &path)) {
    if (!quiet) PrintError(StringF(kMsgNoTable, kTableFile).c_str());
    return nullptr;
  }
  if (!table.open(path, &error)) {
    if (!quiet) PrintError(error.c_str());
    return nullptr;
  }
  return &table;
}

// "Paris, Texas, United States".
std::string Label(const GazetteerPlace &p) {
  // Empty parts are skipped together with their comma, so a place without a region reads "name,
  // country".
  std::string s = p.name;
  if (!p.region.empty()) s += ", " + p.region;
  if (!p.countryName.empty()) s += ", " + p.countryName;
  return s;
}

// Checks the query's length; false after the error (or warning) message.
bool QueryFits(const char *option, const char *query, bool warn) {
  std::string message;
  if (!query || !*query)
    message = StringF(kMsgNeedsName, option);
  else if (std::strlen(query) > kMaxPlaceTextBytes)
    message = StringF(kMsgTooLong, Shown(query).c_str(), static_cast<int>(kMaxPlaceTextBytes));
  // An empty message means the query passed; a query of exactly kMaxPlaceTextBytes bytes still
  // does.
  if (message.empty()) return true;
  if (warn) PrintWarning(message.c_str());
  else PrintError(message.c_str());
  return false;
}

// The place a query names, the most populous of several; false after the
// message (an error, or a warning with warn) when there is none.
bool FindPlace(const char *option, const char *query, bool warn, GazetteerPlace *place) {
  if (!QueryFits(option, query, warn)) return false;
  const Gazetteer *table = OpenTable();
  if (!table) return false;
  // A whole name, else the start of names (up to a word's end).
  PlaceMatches m = table->exact(query, 0);
  // The wider search runs only when no whole name matches, so an exact name is never mixed with
  // names that merely begin with it.
  if (m.rows.empty()) m = table->search(query, 0);
  // Near matches count as a failure: their rows only supply the suggestions, and *place is left
  // unwritten.
  if (m.kind == kPlaceMatchNear || m.rows.empty()) {
    std::string names;
    for (size_t k = 0; k < m.rows.size() && k < kSuggestedNames; k++)
      names += (names.empty() ? "" : "; ") + Label(table->place(m.rows[k]));
    std::string message = names.empty()
                              ? StringF(kMsgUnknown, Shown(query).c_str())
                              : StringF(kMsgUnknownNear, Shown(query).c_str(), names.c_str());
    if (warn) PrintWarning(message.c_str());
    else PrintError(message.c_str());
    return false;
  }
  *place = table->place(m.rows[0]);
  // A match on the start of a name is announced even when it is the only one, since the name used
  // is not the one typed.
  if (m.rows.size() > 1 || m.kind == kPlaceMatchPrefix) {
    std::string others;
    size_t shown = 0;
    for (size_t k = 1; k < m.rows.size() && shown < kOtherNamesShown; k++, shown++)
      others += (others.empty() ? "" : "; ") + Label(table->place(m.rows[k]));
    // With 9 rows the first is chosen, 5 others are listed and the rest is 9 - 1 - 5 = 3, shown as
    // "and 3 more".
    std::string more;
    if (m.rows.size() - 1 > shown)
      more = StringF(kMsgMoreOthers, static_cast<int>(m.rows.size() - 1 - shown));
    const char *format = m.kind == kPlaceMatchPrefix ? kMsgStartChosen : kMsgChosen;
    std::string message = StringF(format, Shown(query).c_str(), static_cast<int>(m.rows.size()),
                                  Label(*place).c_str(), place->population);
    if (!others.empty()) message += StringF(kMsgOthers, others.c_str(), more.c_str());
    PrintNotice(message.c_str());
  }
  return true;
}

// Call it after PlaceChart: the place text and coordinates are copied from the chart, so they
// equal what the chart holds, packed form included, while the names and zone come from the
// gazetteer row.
void RecordOrigin(const GazetteerPlace &p, const ChartInfo &ci) {
  PlaceOrigin &o = chartPlaceOrigin;
  o.known = true;
  o.name = p.name;
  o.region = p.region;
  o.country = p.country;
  o.countryName = p.countryName;
  o.zone = p.zone;
  o.placeText = ci.place;
  o.longitude = ci.longitude;
  o.latitude = ci.latitude;
}

// Sets chart's coordinates, place text and zone (read for its moment when
// --at gave one, else for its date and clock time; not at all with
// readZone false); false after the error.
bool PlaceChart(const GazetteerPlace &p, ChartInfo *chart, bool warn, bool readZone) {
  // The gazetteer counts east as positive and the chart record west, hence the changed sign;
  // latitude keeps its sign.
  chart->longitude = pack(-p.lonDeg);
  chart->latitude = pack(p.latDeg);
  std::string error;
  // The moment is tried before the clock time because one instant reads differently in each zone:
  // 22:30 at -07:00 on 20 August 1995 is 05:30 UT on the 21st, and the date has to move with it.
  if (!readZone) {
  } else if (givenMoment.set && SameClock(*chart, givenMoment.chart)) {
    ZoneReading r;
    if (zoneNameAtMoment(p.zone.c_str(), givenMoment.unixSeconds, &r) != kZoneNameFound) {
      error = r.error;
    } else {
      chart->month = static_cast<int16_t>(r.month);
      chart->day = static_cast<int16_t>(r.day);
      chart->year = static_cast<int16_t>(r.year);
      chart->time = r.time;
      chart->zone = r.zone;
      chart->daylight = r.daylight;
      // The remembered chart must follow the rewritten one. Otherwise a second --place would fail
      // SameClock and take the converted clock time as local time in the new zone.
      givenMoment.chart = *chart;
    }
  } else if (chart->month < 1) {
    // A record without a date yet: the zone's offsets of now.
    ZoneReading r;
    if (zoneNameAtMoment(p.zone.c_str(), static_cast<long long>(std::time(nullptr)), &r) !=
        kZoneNameFound) {
      error = r.error;
    } else {
      chart->zone = r.zone;
      chart->daylight = r.daylight;
    }
  } else {
    ReadZoneName(p.zone.c_str(), chart, &error);
  }
  // The coordinates have already been changed at this point, which is why callers pass a copy and
  // drop it on false.
  if (!error.empty()) {
    if (warn) PrintWarning(error.c_str());
    else PrintError(error.c_str());
    return false;
  }
  // The chart keeps only a pointer, and the label is a temporary that ends with this statement, so
  // the text has to be stored elsewhere. If no copy comes back, the place becomes an empty string,
  // not null.
  const char *text = KeepSwitchString(Label(p).c_str());
  chart->place = text ? text : "";
  return true;
}

// Returns 1 when the place was applied and 0 after an error, with the chart and the defaults then
// unchanged.
int ApplyPlace(const char *query) {
  GazetteerPlace p;
  if (!FindPlace(kOptionPlace, query, false, &p)) return 0;
  ChartInfo chart = ciChart[kCurrentChart];
  // Before any chart is given the record holds no chart's date: the zone is
  // read for the chart that --at, _q or now gives later.
  if (!PlaceChart(p, &chart, false, is.chartGiven)) return 0;
  ciChart[kCurrentChart] = chart;
  // Charts cast later without a place of their own (now, _q) take it too.
  us.defaultLongitude = chart.longitude;
  us.defaultLatitude = chart.latitude;
  // Without a chart the zone was not read, so chart.zone is no reading for this place and must not
  // become the default.
  if (is.chartGiven) {
    us.defaultZone = chart.zone;
    us.defaultDaylight = chart.daylight;
  }
  // Set in both cases: a later --at reads its clock time in this zone, so "--place Paris --at
  // 1995-08-20T22:30" means 22:30 in Paris.
  us.defaultZoneName = KeepSwitchString(p.zone.c_str());
  us.defaultZoneChosen = true;
  RecordOrigin(p, chart);
  return 1;
}

// ---- --at ----------------------------------------------------------------

struct WrittenMoment {
  // The fields as typed. ParseMoment checks only the form (and that offset minutes are below 60);
  // ApplyMoment checks the ranges.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool hasOffset = false;
  // Positive east of Greenwich, the opposite of the chart record's zone: -07:00 is stored as -420.
  int offsetEastMinutes = 0;
};

// Reads exactly count digits and moves p past them. On a failure p stays at the offending
// character and *value is not written; the callers' limit of 5 digits keeps v from overflowing.
bool Digits(const char *&p, int count, int *value) {
  int v = 0;
  for (int k = 0; k < count; k++, p++) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    v = v * 10 + (*p - '0');
  }
  *value = v;
  return true;
}

// 1995-08-20T22:30[:15][Z|+hh:mm|+hhmm|+hh]; a space may stand for the T
// and before the offset. Returns false when the form is not that.
bool ParseMoment(const char *text, WrittenMoment *m) {
  const char *p = text;
  int sign = 1;
  if (*p == '-' || *p == '+') sign = *p++ == '-' ? -1 : 1;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(p[digits]))) digits++;
  // Requiring four or five digits means that a year such as 800 must be written 0800.
  if (digits < 4 || digits > 5 || !Digits(p, digits, &m->year)) return false;
  m->year *= sign;
  // The tests run left to right and stop at the first mismatch, so a text that ends early fails on
  // its terminator and nothing after it is read.
  if (*p++ != '-' || !Digits(p, 2, &m->month) || *p++ != '-' || !Digits(p, 2, &m->day))
    return false;
  if (*p != 'T' && *p != 't' && *p != ' ') return false;
  p++;
  int hourDigits = std::isdigit(static_cast<unsigned char>(p[1])) ? 2 : 1;
  if (!Digits(p, hourDigits, &m->hour) || *p++ != ':' || !Digits(p, 2, &m->minute)) return false;
  // The comma operator steps over the colon before the digits are read; without a colon the
  // seconds stay 0.
  if (*p == ':' && !(p++, Digits(p, 2, &m->second))) return false;
  while (*p == ' ') p++;
  if (*p == 'Z' || *p == 'z') {
    m->hasOffset = true;
    p++;
  } else if (*p == '+' || *p == '-') {
    int offsetSign = *p++ == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!Digits(p, 2, &hours)) return false;
    if (*p == ':') p++;
    // The minutes are optional, with or without a colon: +05 gives 300, while +05:30 and +0530
    // both give 330.
    if (std::isdigit(static_cast<unsigned char>(*p)) && !Digits(p, 2, &minutes)) return false;
    if (minutes >= 60) return false;
    m->hasOffset = true;
    m->offsetEastMinutes = offsetSign * (hours * 60 + minutes);
  }
  // Anything left over makes the whole text invalid, though trailing spaces after the time were
  // already skipped above.
  return *p == 0;
}

int ApplyMoment(const char *text) {
  if (!text || !*text) {
    PrintError(kMsgNeedsMoment);
    return 0;
  }
  if (strcasecmp(text, "now") == 0) {
    // The chart now comes from the clock, so an instant from an earlier --at must not steer a
    // later --place.
    givenMoment.set = false;
    return LoadChart("now") ? 1 : 0;
  }
  WrittenMoment m;
  if (!ParseMoment(text, &m)) {
    PrintError(StringF(kMsgBadMoment, Shown(text).c_str()).c_str());
    return 0;
  }
  // The month is tested before daysInMonth is called with it. Hour 24 and second 60 are refused.
  if (m.year < kMinYear || m.year > kMaxYear || m.month < 1 || m.month > 12 || m.day < 1 ||
      m.day > daysInMonth(m.month, m.year) || m.hour > 23 || m.minute > 59 || m.second > 59 ||
      std::abs(m.offsetEastMinutes) >= kMaxOffsetMinutes) {
    PrintError(StringF(kMsgNoSuchMoment, Shown(text).c_str()).c_str());
    return 0;
  }
  // Starting from the current chart keeps the fields not set below, and working on a copy leaves
  // the chart alone if a zone look-up fails.
  ChartInfo ci = ciChart[kCurrentChart];
  ci.month = static_cast<int16_t>(m.month);
  ci.day = static_cast<int16_t>(m.day);
  ci.year = static_cast<int16_t>(m.year);
  // The record holds hours with minutes as hundredths, and seconds as a fraction of a minute:
  // 22:30:15 becomes 22 + 0.30 + 0.0025 = 22.3025.
  ci.time = m.hour + m.minute * 0.01 + m.second / 6000.0;
  ci.zone = us.defaultZone;
  ci.daylight = us.defaultDaylight;
  ci.longitude = us.defaultLongitude;
  ci.latitude = us.defaultLatitude;
  const char *zoneName = us.defaultZoneName && *us.defaultZoneName ? us.defaultZoneName : nullptr;
  std::string error;
  // Cleared before the steps that can fail, and set again only for a moment with an offset, so no
  // older instant survives this call.
  givenMoment.set = false;
  if (m.hasOffset) {
    date::sys_days day = date::year_month_day{date::year{m.year}, date::month{static_cast<unsigned>(m.month)},
                                              date::day{static_cast<unsigned>(m.day)}};
    // Subtracting the east offset gives UT. 1995-08-20T22:30-07:00 is day 9362, so 808876800 +
    // 81000 + 25200 = 808983000, which is 05:30 UT on the 21st.
    long long unixSeconds = static_cast<long long>(day.time_since_epoch().count()) * 86400LL +
                            m.hour * 3600LL + m.minute * 60LL + m.second -
                            m.offsetEastMinutes * 60LL;
    if (zoneName) {
      // The moment as the clock at the chart's place reads it.
      ZoneReading r;
      if (zoneNameAtMoment(zoneName, unixSeconds, &r) != kZoneNameFound) {
        PrintError(r.error.c_str());
        return 0;
      }
      ci.month = static_cast<int16_t>(r.month);
      ci.day = static_cast<int16_t>(r.day);
      ci.year = static_cast<int16_t>(r.year);
      ci.time = r.time;
      ci.zone = r.zone;
      ci.daylight = r.daylight;
    } else {
      // With no zone name known, the written offset itself becomes the zone, with west positive:
      // -07:00 gives 7.
      ci.zone = pack(-m.offsetEastMinutes / 60.0);
      ci.daylight = 0.0;
    }
    givenMoment.set = true;
    givenMoment.unixSeconds = unixSeconds;
    // Copied after the conversion, so that SameClock matches the chart stored below.
    givenMoment.chart = ci;
  } else if (zoneName && !ReadZoneName(zoneName, &ci, &error)) {
    PrintError(error.c_str());
    return 0;
  }
  ciChart[kCurrentChart] = ci;
  is.chartGiven = true;
  return 1;
}

// ---- --places ------------------------------------------------------------

// 47N36'22" (or 122W19'55" with the letters for longitude).
std::string Sexagesimal(double deg, char plus, char minus) {
  // Rounding to whole seconds before splitting carries upward properly: 47.99999 degrees is
  // 172799.96 seconds, rounds to 172800 and prints as 48N00'00", never with 60 seconds.
  long total = std::lround(std::fabs(deg) * 3600.0);
  return StringF("%ld%c%02ld'%02ld\"", total / 3600, deg < 0 ? minus : plus, total / 60 % 60,
                 total % 60);
}

// Pads UTF-8 text to width characters.
std::string Padded(const std::string &s, size_t width) {
  // Continuation bytes are not counted, so accented names line up. Text longer than width is
  // returned whole, not cut.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) n++;
  return n >= width ? s : s + std::string(width - n, ' ');
}

}  // namespace

int ApplyPlaceOption(const char *word, const char *next) {
  const char *names[] = {kOptionPlace, kOptionPlaces, kOptionAt};
  for (int k = 0; k < 3; k++) {
    size_t n = std::strlen(names[k]);
    // The name must be followed by the end or '=', which keeps "--places" from matching "--place"
    // on its first seven characters.
    if (std::strncmp(word, names[k], n) != 0 || (word[n] != 0 && word[n] != '=')) continue;
    // "--place=Paris" is one word and "--place Paris" two. An empty value after '=' does not fall
    // back to the next word; it is refused as missing.
    const char *value = word[n] == '=' ? word + n + 1 : next;
    int words = word[n] == '=' ? 1 : 2;
    if (!value) words = 1;
    int ok;
    if (k == 0) {
      ok = ApplyPlace(value);
    } else if (k == 1) {
      ok = QueryFits(kOptionPlaces, value, false);
      if (ok) {
        // Only the query is kept here; a second --places replaces the first.
        listingPending = true;
        listingQuery = value;
      }
    } else {
      ok = ApplyMoment(value);
    }
    return ok ? words : 0;
  }
  return -1;
}

bool PlaceListingPending() { return listingPending; }

bool PrintPendingPlaceListing() {
  // Cleared before the look-up, so a listing that fails is not tried again.
  listingPending = false;
  const Gazetteer *table = OpenTable();
  if (!table) return false;
  PlaceMatches m = table->search(listingQuery, kListedPlaces);
  if (m.rows.empty()) {
    PrintError(StringF(kMsgUnknown, Shown(listingQuery.c_str()).c_str()).c_str());
    return false;
  }
  // Indexed by m.kind below, so the order must follow the values of the match kinds.
  static const char *const kKinds[] = {"exact", "prefix", "near"};
  if (us.charts.json) {
    json list = json::array();
    for (size_t row : m.rows) {
      GazetteerPlace p = table->place(row);
      list.push_back({{"name", p.name},
                      {"region", p.region},
                      {"regionCode", p.regionCode},
                      {"country", p.country},
                      {"countryName", p.countryName},
                      {"latitudeDegNorth", p.latDeg},
                      {"longitudeDegEast", p.lonDeg},
                      {"zone", p.zone},
                      {"population", p.population}});
    }
    json doc = {{"query", listingQuery}, {"match", kKinds[m.kind]}, {"places", list}};
    // The query can hold any bytes from the command line. With the default handler dump would
    // throw on invalid UTF-8; replace puts a substitute character there.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), is.outputStream ? is.outputStream : stdout);
    return true;
  }
  const char *head = m.kind == kPlaceMatchExact    ? kHeadExact
                     : m.kind == kPlaceMatchPrefix ? kHeadPrefix
                                                   : kHeadNear;
  PrintText(StringF(head, Shown(listingQuery.c_str()).c_str()).c_str());
  std::vector<GazetteerPlace> places;
  size_t width = 0;
  for (size_t row : m.rows) {
    places.push_back(table->place(row));
    width = std::max(width, Padded(Label(places.back()), 0).size());
  }
  // The cap limits the padding only: a longer label is printed in full and pushes its own row's
  // columns right.
  width = std::min<size_t>(width, 48);
  for (const GazetteerPlace &p : places)
    PrintText(StringF(kColumns, Padded(Label(p), width).c_str(),
                      Sexagesimal(p.latDeg, 'N', 'S').c_str(),
                      Sexagesimal(p.lonDeg, 'E', 'W').c_str(), p.zone.c_str(),
                      std::to_string(p.population).c_str())
                  .c_str());
  return true;
}

bool IsPlaceAnswer(const char *answer) {
  if (!answer) return false;
  const char *p = answer;
  while (*p == ' ' || *p == '\t') p++;
  unsigned char c = static_cast<unsigned char>(*p);
  // Bytes from 0x80 up count as letters, so names that begin with a non-ASCII character are
  // accepted.
  if (!(std::isalpha(c) || c >= 0x80) || IsPlaceWord(answer, kRealLongitude)) return false;
  std::string word;
  for (; *p && *p != ' ' && *p != '\t'; p++)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  // Only the first word is compared, in lower case and whole: "NaN" is refused while "Nancy"
  // passes.
  return word != "nan" && word != "inf" && word != "infinity";
}

PlaceAnswer ReadPlaceAnswer(const char *answer, ChartInfo *ci) {
  // Opening quietly first lets the caller handle a missing table without a message; FindPlace then
  // finds the table already open.
  if (!OpenTable(true)) return kPlaceAnswerNoTable;
  GazetteerPlace p;
  if (!FindPlace(kOptionPlace, answer, true, &p)) return kPlaceAnswerUnknown;
  // Work goes on in a copy, so *ci is unchanged unless the answer is taken. A zone that cannot be
  // read also returns kPlaceAnswerUnknown, after its own warning.
  ChartInfo chart = *ci;
  if (!PlaceChart(p, &chart, true, true)) return kPlaceAnswerUnknown;
  *ci = chart;
  RecordOrigin(p, chart);
  return kPlaceAnswerTaken;
}

void ResetPlaceSwitchState() {
  listingPending = false;
  listingQuery.clear();
  givenMoment = GivenMoment();
  ResetPlaceOrigin();
}
