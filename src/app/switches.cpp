// The switch language: splitting a line into words, and applying the main
// switches to the settings, the per-pass state and the chart records. The
// _Y and _X families go on to their own processors.
//
// Every switch checks its word count and the ranges of its arguments before
// it changes anything, so a failing switch leaves its own settings as they
// were; switches before it in the same vector keep their effect.
#include "app/switch_handlers.h"
#include "app/switch_table.h"
#include "app/switches.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/relationship.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "app/chart_input.h"
#include "app/command_files.h"
#include "app/extended_switches.h"
#include "text/formatting.h"
#include "app/main_loop.h"
#include "app/place_switches.h"
#include "app/sidereal_option.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "text/value_parsing.h"
#include "app/zone_names.h"
#include "searches/parallel_search.h"

namespace {

constexpr const char *kTooManyItems = "Too many items - rest of line ignored.";
constexpr int kMaxWordsPerLine = kMaxLineWords - 2;  // 30: argv[0] and the final null

constexpr int kMinYear = -20000;
constexpr int kMaxYear = 20000;
// Years of the ephemeris (_EY), as many as the transit search counts (_tY):
// a longer count is a run of hours that ends with the last year anyway. (The
// day search, _dY, takes any count and ends with the last year.)
constexpr int kMaxEphemerisYears = kMaxYear;
constexpr double kMaxZoneHours = 24.0;
constexpr double kMaxLongitudeDeg = 180.0;
constexpr double kMaxLatitudeDeg = 90.0;
constexpr double kMaxAngleDeg = 360.0;
constexpr long long kMinutesPerDay = 1440;
// A day offset beyond 40,000 years leaves every calendar the program knows.
constexpr long long kMaxDayOffset = 40000LL * 366;
// Weights of weighted composite charts are 16-bit numbers.
constexpr int kMaxWeight = 30000;
constexpr int kMaxHarmonic = 30000;
constexpr int kMaxWheelRows = 11;
constexpr int kMaxSearchDivisions = 2880;
constexpr int kAstroGraphSpanDeg = 160;
constexpr int kMaxPartsCount = 177;
// A progression of at least one day per day keeps the progressed moment
// between the chart and its target (or as far the other way), inside the
// calendar; a smaller one runs past every year and, near 0, to infinity.
constexpr double kMinProgressionDays = 1.0;
constexpr int kMinInterpretColumns = 20;
constexpr int kMaxInterpretColumns = 200;
constexpr char kBellChar = 7;

bool IsPrefixChar(char c) { return c == '-' || c == '/' || c == '_' || c == '=' || c == ':'; }

// A clock time: above -2:00, below 24:00, minutes below 60.
bool ValidTime(double t) {
  if (!(t > -2.0 && t < 24.0)) return false;
  double a = std::fabs(t);
  // The minutes are the first two digits after the point; the small bias
  // keeps 10.59 from reading as 58.999.. and 10.60 from reading as 59.999..
  double minutes = std::floor((a - std::floor(a)) * 100.0 + 1e-7);
  return minutes < 60.0;
}

bool TimeInRange(double t, const char *name) {
  if (ValidTime(t)) return true;
  ReportOutOfRange(name, ShownValue(t));
  return false;
}

// Whether ParseReal read a number from word (its 10000.0 for a non-number is
// a real value only when the word is written as a number).
bool IsRealNumber(const char *word, double value) {
  if (value != kNotANumber) return true;
  while (*word && static_cast<unsigned char>(*word) < '!') word++;
  return (*word >= '0' && *word <= '9') || *word == '+' || *word == '-' || *word == '.';
}

// Fills record from "now" (the clock with the default zone and place),
// leaving the current chart and chartGiven as they were.
bool LoadNowInto(int record) {
  ScopedValue<ChartInfo> current(ciChart[kCurrentChart]);
  ScopedValue<bool> given(is.chartGiven);
  int ok = LoadChart("now");
  if (ok) ciChart[record] = ciChart[kCurrentChart];
  return ok != 0;
}

// Loads a chart source into a chart record. For a slot the slot's own chart
// is what the source is loaded over, so "nul" keeps it.
// The positions of a positions file loaded into slot 2 are kept with the
// slot for the relationship charts; the current chart's positions stay.
int LoadChartInto(const char *source, int record) {
  if (record == kCurrentChart) return LoadChart(source);
  ScopedValue<ChartInfo> current(ciChart[kCurrentChart], ciChart[record]);
  ScopedValue<ChartPositions> positions(cp0);
  if (record == kSlot2) cp0 = relationship.slot2Positions;  // "nul" keeps them
  int ok = LoadChart(source);
  ciChart[record] = ciChart[kCurrentChart];
  if (ok && record == kSlot2) {
    relationship.slot2Positions = cp0;
    relationship.slot2HasPositions = ciChart[record].month == -1;
  }
  return ok;
}

// The defaults of a new chart's time zone and place into a chart record.
void CopyDefaultPlace(ChartInfo *ci) {
  ci->daylight = us.defaultDaylight;
  ci->zone = us.defaultZone;
  ci->longitude = us.defaultLongitude;
  ci->latitude = us.defaultLatitude;
}

// The transit chart of a search: the clock's moment with "now" (else the
// date the switch gives, set by the caller), at the default zone and place.
bool StartTransitChart(bool now) {
  // "now" brings its own zone: the default one or the zone name it reads.
  if (now) return LoadNowInto(kTransitChart);
  CopyDefaultPlace(&ciChart[kTransitChart]);
  return true;
}

// One switch word and the words after it.
}  // namespace

struct Scan {
  int argc;
  char **argv;
  int i;              // index of the switch word
  bool set, clear, toggle;
  const char *word;   // the whole word
  const char *letters;// the word from its dispatch letter on
  int letterIndex;    // index of the dispatch letter within the word

  int Remaining() const { return argc - 1 - i; }
  const char *Arg(int k) const {
    const char *a = argv[i + k];
    return a ? a : "";
  }
  char Letter(int k) const {  // k = 0 dispatch letter, 1 first modifier, ...
    for (int n = 0; n < k; n++)
      if (!letters[n]) return 0;
    return letters[k];
  }
  bool Need(int n, const char *name) const {
    if (Remaining() >= n) return true;
    ReportTooFewArgs(name);
    return false;
  }
  void Consume(int n) { i += n; }
  bool FlagValue(bool old) const { return ((old || set) && !clear) != toggle; }
  void Flag(bool *f) const { *f = FlagValue(*f); }
  void FlagByte(uint8_t *f) const { *f = FlagValue(*f != 0) ? 1 : 0; }
  // An optional number: the next word, when there is one and it reads as a
  // non-zero value of kind.
  bool Optional(int kind, int *value) {
    if (Remaining() < 1) return false;
    int v = ParseInteger(Arg(1), kind);
    if (v == 0) return false;
    *value = v;
    Consume(1);
    return true;
  }
  bool OptionalReal(int kind, double *value) {
    if (Remaining() < 1) return false;
    double v = ParseReal(Arg(1), kind);
    if (v == 0.0 || !IsRealNumber(Arg(1), v)) return false;
    *value = v;
    Consume(1);
    return true;
  }
  // An optional zone or daylight offset (_z, _z0): as OptionalReal, and a
  // zero too when it is written as one ("0", "+0:00") or as a name ("GMT",
  // "ST"), but not as a switch ("-0o"). Zero is a zone like any other: left
  // to the next switch, "GMT" would run as _G and the zone would move an
  // hour instead.
  bool OptionalZone(int kind, double *value) {
    if (OptionalReal(kind, value)) return true;
    if (Remaining() < 1) return false;
    const char *next = Arg(1);
    if (ParseReal(next, kind) != 0.0) return false;
    while (*next && static_cast<unsigned char>(*next) < '!') next++;
    bool named = std::isalpha(static_cast<unsigned char>(*next)) != 0;
    if (!named && (IsPrefixChar(*next) || !IsWrittenNumber(next))) return false;
    *value = 0.0;
    Consume(1);
    return true;
  }
};

// ---- Chart types ---------------------------------------------------------

int SwitchPositions(Scan &s) {  // _v, _v0
  s.Flag(&us.charts.listPositions);
  if (s.Letter(1) == '0') s.Flag(&us.charts.velocityRelative);
  return 1;
}

int SwitchWheel(Scan &s) {  // _w [rows]
  int rows = 0;
  bool given = s.Optional(kIntPlain, &rows);
  if (given && !IntInRange(rows, 1, kMaxWheelRows, "w")) return 0;
  s.Flag(&us.charts.wheelChart);
  if (s.Letter(1) == '0') s.Flag(&us.charts.wheelReversed);
  if (given) us.wheelRows = rows;
  return 1;
}

int SwitchGrid(Scan &s) {  // _g, _g0, _ga, _gp
  char m1 = s.Letter(1), m2 = s.Letter(2);
  s.Flag(&us.charts.aspectGrid);
  if (m1 == '0' || m2 == '0') s.Flag(&us.charts.gridConfigurations);
  char variant = m1 == '0' ? m2 : m1;
  if (variant == 'a') s.Flag(&us.charts.applyingOrbs);
  else if (variant == 'p') s.Flag(&us.charts.parallelAspects);
  return 1;
}

int SwitchAspectList(Scan &s) {  // _a, _a0, _aa, _ap, _a0a, _a0p
  char variant = s.Letter(1);
  s.Flag(&us.charts.aspectList);
  if (variant == '0') {
    s.Flag(&us.charts.aspectSummary);
    variant = s.Letter(2);
  }
  if (variant == 'a') s.Flag(&us.charts.applyingOrbs);
  else if (variant == 'p') s.Flag(&us.charts.parallelAspects);
  return 1;
}

int SwitchMidpoints(Scan &s) {  // _m, _m0, _ma
  char m1 = s.Letter(1), m2 = s.Letter(2);
  s.Flag(&us.charts.midpointList);
  if (m1 == '0' || m2 == '0') s.Flag(&us.charts.midpointSummary);
  if (m1 == 'a' || m2 == 'a') s.Flag(&us.charts.midpointAspects);
  return 1;
}

int SwitchHorizon(Scan &s) {  // _Z, _Z0, _Zd, _Zdm, _Zdy, _ZdY years, _Ze
  char m1 = s.Letter(1), m2 = s.Letter(2);
  int years = 0;
  if (m1 == 'd' && m2 == 'Y') {
    if (!s.Need(1, "ZdY")) return 0;
    years = ParseInteger(s.Arg(1), kIntPlain);
    if (!IntInRange(years, 1, INT_MAX, "ZdY")) return 0;
  }
  s.Flag(&us.charts.horizonChart);
  if (m1 == '0' || m2 == '0')
    s.Flag(&us.charts.horizonPolar);
  else if (m1 == 'd' && m2 != 'e')
    s.Flag(&us.charts.risingSearch);
  if (m1 == 'd') {
    // The span of the search: a month, a year or years from the chart's.
    const int span = m2 == 'm' ? 1 : m2 == 'y' ? 2 : m2 == 'Y' ? 3 : 0;
    if (span) us.charts.horizonSpan = us.charts.risingSearch ? span : 0;
    if (span == 3) {
      us.charts.horizonYears = years;
      s.Consume(1);
    }
  }
  if (m1 == 'e' || m2 == 'e') s.Flag(&us.horizonEquatorial);
  return 1;
}

int SwitchWithZero(Scan &s, bool *chart, bool *variant) {  // _l, _l0, _j, _j0
  s.Flag(chart);
  if (s.Letter(1) == '0') s.Flag(variant);
  return 1;
}

int SwitchAstroGraph(Scan &s) {  // _L, _L0 [step]
  int step = 0;
  bool given = s.Optional(kIntPlain, &step);
  if (given && !(step >= 1 && kAstroGraphSpanDeg % step == 0)) {
    ReportOutOfRange("L", step);
    return 0;
  }
  s.Flag(&us.charts.astroGraph);
  if (s.Letter(1) == '0') s.Flag(&us.charts.astroGraphCrossings);
  if (given) us.astroGraphStep = step;
  return 1;
}

int SwitchCalendar(Scan &s) {  // _K, _Ky
  s.Flag(&us.charts.calendar);
  if (s.Letter(1) == 'y') s.Flag(&us.charts.calendarYear);
  return 1;
}

// The span flag of _d, kept as the kind of span while it is on.
void FlagDaySpan(Scan &s, int span) {
  us.charts.daySpan = s.FlagValue(us.charts.daySpan != 0) ? span : 0;
}

// The month and year of a search span (none with "now"; the year alone for
// a whole year), then the number of years of a several-years span. *k is the
// index of the next word and ends one past the last word read.
bool ReadSearchSpan(Scan &s, const char *name, bool year, bool years, bool now, int countLo,
                    int countHi, int *month, int *y, int *count, int *k) {
  if (!now) {
    if (!s.Need(year ? 1 : 2, name)) return false;
    if (!year && !years) {
      *month = ParseInteger(s.Arg((*k)++), kIntMonth);
      if (!IntInRange(*month, 1, 12, name)) return false;
    }
    *y = ParseInteger(s.Arg((*k)++), kIntYear);
    if (!IntInRange(*y, kMinYear, kMaxYear, name)) return false;
  }
  if (years) {
    if (!s.Need(*k, name)) return false;
    *count = ParseInteger(s.Arg((*k)++), kIntPlain);
    if (!IntInRange(*count, countLo, countHi, name)) return false;
  }
  return true;
}

int SwitchProgressedDaySearch(Scan &s) {  // _dp, _dp0, _dpy, _dpY, _dpn, _dpyn
  const char *p = s.letters + 2;
  bool solar = false, year = false, years = false, now = false;
  if (*p == '0') solar = true, p++;
  if (*p == 'y') year = true, p++;
  else if (*p == 'Y') years = true, p++;
  if (*p == 'n') now = true;

  int month = 1, y = 0, count = 1, k = 1;
  if (!ReadSearchSpan(s, "dp", year, years, now, 1, INT_MAX, &month, &y, &count, &k)) return 0;

  ChartInfo &tc = ciChart[kTransitChart];
  if (!StartTransitChart(now)) return 0;
  if (!now) {
    tc.month = static_cast<int16_t>(month);
    tc.year = static_cast<int16_t>(y);
  }
  if (year || years) {
    tc.month = 0;
    us.searchYears = count;
  }
  us.charts.daySpan = years ? 3 : year ? 2 : 1;
  is.progressedSearch = true;
  us.solarArc = solar;
  s.Flag(&us.charts.daySearch);
  s.Consume(k - 1);
  return 1;
}

int SwitchDaySearch(Scan &s) {  // _d [step], _dm, _dy, _dY, _dp...
  char m1 = s.Letter(1);
  switch (m1) {
    case 'p':
      return SwitchProgressedDaySearch(s);
    case 'm':
      s.Flag(&us.charts.daySearch);
      FlagDaySpan(s, 1);
      ciChart[kTransitChart].month = 1;
      return 1;
    case 'y':
      s.Flag(&us.charts.daySearch);
      FlagDaySpan(s, 2);
      us.searchYears = 1;
      ciChart[kTransitChart].month = 0;
      return 1;
    case 'Y': {
      if (!s.Need(1, "dY")) return 0;
      int years = ParseInteger(s.Arg(1), kIntPlain);
      if (!IntInRange(years, 1, INT_MAX, "dY")) return 0;
      s.Flag(&us.charts.daySearch);
      FlagDaySpan(s, 3);
      us.searchYears = years;
      ciChart[kTransitChart].month = 0;
      s.Consume(1);
      return 1;
    }
    default: {
      int step = 0;
      bool given = s.Optional(kIntPlain, &step);
      if (given && !IntInRange(step, 1, kMaxSearchDivisions, "d")) return 0;
      s.Flag(&us.charts.daySearch);
      if (given) us.searchDivisions = step;
      return 1;
    }
  }
}

int SwitchEphemeris(Scan &s) {  // _E, _Ey, _EY years
  char m1 = s.Letter(1);
  if (m1 == 'Y') {
    if (!s.Need(1, "EY")) return 0;
    int years = ParseInteger(s.Arg(1), kIntPlain);
    if (!IntInRange(years, 1, kMaxEphemerisYears, "EY")) return 0;
    s.Flag(&us.charts.ephemeris);
    us.searchYears = years;
    s.Consume(1);
    return 1;
  }
  s.Flag(&us.charts.ephemeris);
  if (m1 == 'y') us.searchYears = us.charts.ephemeris ? 1 : 0;
  return 1;
}

int SwitchEverything(Scan &s) {  // _e
  ChartSelection &c = us.charts;
  for (bool *f : {&c.listPositions, &c.wheelChart, &c.aspectGrid, &c.aspectList, &c.midpointList,
                  &c.horizonChart, &c.spaceChart, &c.sectorChart, &c.calendar, &c.influenceChart,
                  &c.astroGraph, &c.daySearch, &c.daySearchByInfluence, &c.ephemeris,
                  &c.gridConfigurations, &c.influenceSigns, &c.astroGraphCrossings})
    s.Flag(f);
  return 1;
}

int SwitchTransits(Scan &s) {  // _t, _tp, _tp0, _tr, _ty, _tY, _tn, _tyn, _tYn
  const char *p = s.letters + 1;
  bool progressed = false, solar = false, returns = false, year = false, years = false,
       now = false;
  if (*p == 'p') {
    progressed = true, p++;
    if (*p == '0') solar = true, p++;
  }
  if (*p == 'r') returns = true, p++;
  if (*p == 'y') year = true, p++;
  else if (*p == 'Y') years = true, p++;
  if (*p == 'n') now = true;

  int month = 1, y = 0, count = 0, k = 1;
  if (!ReadSearchSpan(s, "t", year, years, now, kMinYear, kMaxYear, &month, &y, &count, &k))
    return 0;
  // A negative count searches the years before the given one; none is no span.
  if (years && count == 0) {
    ReportOutOfRange("t", count);
    return 0;
  }

  ChartInfo &tc = ciChart[kTransitChart];
  if (!StartTransitChart(now)) return 0;
  if (!now) {
    tc.month = static_cast<int16_t>(month);
    tc.year = static_cast<int16_t>(y);
  }
  if (year) tc.month = 0;
  if (years) {
    tc.month = -1;
    tc.day = static_cast<int16_t>(count);
  }
  s.Flag(&us.charts.transitSearch);
  if (progressed) {
    is.progressedSearch = true;
    us.solarArc = solar;
  }
  if (returns) is.returnSearch = true;
  s.Consume(k - 1);
  return 1;
}

int SwitchTransitInfluence(Scan &s) {  // _T, _Tp, _Tr, _Tn
  bool progressed = false, returns = false, now = false;
  for (const char *p = s.letters + 1; *p; p++) {
    if (*p == 'p') progressed = true;
    else if (*p == 'r') returns = true;
    else if (*p == 'n') now = true;
  }
  int month = 0, day = 0, year = 0;
  if (!now) {
    if (!s.Need(3, "T")) return 0;
    month = ParseInteger(s.Arg(1), kIntMonth);
    day = ParseInteger(s.Arg(2), kIntDay);
    year = ParseInteger(s.Arg(3), kIntYear);
    if (!IntInRange(month, 1, 12, "T") || !IntInRange(day, 1, daysInMonth(month, year), "T") ||
        !IntInRange(year, kMinYear, kMaxYear, "T"))
      return 0;
  }
  ChartInfo &tc = ciChart[kTransitChart];
  if (!StartTransitChart(now)) return 0;
  if (!now) {
    tc.month = static_cast<int16_t>(month);
    tc.day = static_cast<int16_t>(day);
    tc.year = static_cast<int16_t>(year);
    s.Consume(3);
  }
  s.Flag(&us.charts.transitInfluence);
  if (progressed) is.progressedSearch = true;
  if (returns) is.returnSearch = true;
  return 1;
}

int SwitchParts(Scan &s) {  // _P, _Pz, _Pn, _Pf, _P0 [parts]
  int parts = 0;
  bool given = s.Optional(kIntPlain, &parts);
  if (given && !IntInRange(parts, 1, kMaxPartsCount, "P")) return 0;
  char variant = s.Letter(1);
  if (variant == 'z' || variant == 'n' || variant == 'f') {
    us.partsOrder = variant;
    variant = s.Letter(2);
  } else {
    us.partsOrder = s.FlagValue(us.partsOrder != 0) ? 1 : 0;
  }
  if (variant == '0') s.Flag(&us.charts.partsReversed);
  if (given) us.partsCount = parts;
  return 1;
}

int SwitchInterpret(Scan &s) {  // _I, _Ia, _Ib, _Ip, _Ih, _Io, _Id [columns]
  int columns = 0;
  bool given = s.Optional(kIntPlain, &columns);
  if (given && !IntInRange(columns, kMinInterpretColumns, kMaxInterpretColumns, "I")) return 0;
  static const char kKinds[] = "abphod";
  char m1 = s.Letter(1);
  const char *kind = m1 ? std::strchr(kKinds, m1) : nullptr;
  if (kind) {
    us.interpretKind = static_cast<int>(kind - kKinds) + 1;
    us.interpret = true;
  } else {
    us.interpretKind = 0;
    s.Flag(&us.interpret);
  }
  if (given) us.interpretColumns = columns;
  return 1;
}

// ---- The current chart and the defaults --------------------------------

int SwitchNow(Scan &s) {  // _n, _nd, _nm, _ny
  if (!LoadChart("now")) return 0;
  ChartInfo &ci = ciChart[kCurrentChart];
  char m1 = s.Letter(1);
  if (m1 == 'd' || m1 == 'm' || m1 == 'y') ci.time = 0.0;
  if (m1 == 'm' || m1 == 'y') ci.day = 1;
  if (m1 == 'y') ci.month = 1;
  return 1;
}

int SwitchZone(Scan &s) {  // _z [zone], _z0 [offset], _zl, _zt, _zd, _zm, _zy, _zi
  ChartInfo &ci = ciChart[kCurrentChart];
  switch (s.Letter(1)) {
    case '0': {
      double offset = 0.0;
      if (s.OptionalZone(kRealDaylight, &offset)) {
        if (!PackedInRange(offset, -kMaxZoneHours, kMaxZoneHours, "z0")) return 0;
      } else {
        offset = s.FlagValue(us.defaultDaylight != 0.0) ? 1.0 : 0.0;
      }
      us.defaultDaylight = ci.daylight = offset;
      // A daylight offset typed in takes over from a zone name.
      us.defaultZoneName = nullptr;
      us.defaultZoneChosen = true;
      return 1;
    }
    case 'l': {
      if (!s.Need(2, "zl")) return 0;
      for (int w = 1; w <= 2; w++)
        if (!IsPlaceWord(s.Arg(w), w == 1 ? kRealLongitude : kRealLatitude)) {
          ReportWordOutOfRange("zl", s.Arg(w));
          return 0;
        }
      double lon = ParseReal(s.Arg(1), kRealLongitude);
      double lat = ParseReal(s.Arg(2), kRealLatitude);
      if (!PackedInRange(lon, -kMaxLongitudeDeg, kMaxLongitudeDeg, "zl") ||
          !PackedInRange(lat, -kMaxLatitudeDeg, kMaxLatitudeDeg, "zl"))
        return 0;
      us.defaultLongitude = ci.longitude = lon;
      us.defaultLatitude = ci.latitude = lat;
      s.Consume(2);
      return 1;
    }
    case 't': {
      if (!s.Need(1, "zt")) return 0;
      if (!IsTimeWord(s.Arg(1))) {
        ReportWordOutOfRange("zt", s.Arg(1));
        return 0;
      }
      double time = ParseReal(s.Arg(1), kRealTime);
      if (!TimeInRange(time, "zt")) return 0;
      ci.time = time;
      s.Consume(1);
      return 1;
    }
    case 'd': {
      if (!s.Need(1, "zd")) return 0;
      int day = ParseInteger(s.Arg(1), kIntDay);
      if (!IntInRange(day, 1, daysInMonth(ci.month, ci.year), "zd")) return 0;
      ci.day = static_cast<int16_t>(day);
      s.Consume(1);
      return 1;
    }
    case 'm': {
      if (!s.Need(1, "zm")) return 0;
      int month = ParseInteger(s.Arg(1), kIntMonth);
      if (!IntInRange(month, 1, 12, "zm")) return 0;
      ci.month = static_cast<int16_t>(month);
      s.Consume(1);
      return 1;
    }
    case 'y': {
      if (!s.Need(1, "zy")) return 0;
      int year = ParseInteger(s.Arg(1), kIntYear);
      if (!IntInRange(year, kMinYear, kMaxYear, "zy")) return 0;
      ci.year = static_cast<int16_t>(year);
      s.Consume(1);
      return 1;
    }
    case 'i': {
      if (!s.Need(2, "zi")) return 0;
      ci.name = KeepSwitchString(s.Arg(1));
      ci.place = KeepSwitchString(s.Arg(2));
      if (!ci.name) ci.name = "";
      if (!ci.place) ci.place = "";
      s.Consume(2);
      return 1;
    }
    default: {
      double zone = 0.0;
      if (s.Remaining() >= 1 && IsZoneNameArgument(s.Arg(1))) {
        // Read for the current chart's date; new charts read it for theirs.
        ChartInfo chart = ci;
        std::string error;
        if (!ReadZoneName(s.Arg(1), &chart, &error)) {
          PrintError(error.c_str());
          return 0;
        }
        ci = chart;
        us.defaultZone = chart.zone;
        us.defaultDaylight = chart.daylight;
        us.defaultZoneName = KeepSwitchString(s.Arg(1));
        us.defaultZoneChosen = true;
        s.Consume(1);
      } else if (s.OptionalZone(kRealZone, &zone)) {
        if (!PackedInRange(zone, -kMaxZoneHours, kMaxZoneHours, "z")) return 0;
        us.defaultZone = ci.zone = zone;
        us.defaultZoneName = nullptr;
        us.defaultZoneChosen = true;
      } else {
        // An hour further east, within the zones a chart file holds. The
        // hour comes off the hours and minutes, not off the packed form
        // (0:36 west becomes 0:24 east, not the minutes -0:64).
        double eastward = pack(unpack(ci.zone) - 1.0);
        if (!RealInRange(eastward, -kMaxZoneHours, kMaxZoneHours, "z")) return 0;
        ci.zone = eastward;
      }
      return 1;
    }
  }
}

int SwitchJulianChart(Scan &s) {  // _qj day
  if (!s.Need(1, "q") || !NumberWordOrReport(s.Arg(1), "q")) return 0;
  double jd = ParseReal(s.Arg(1), kRealPlain);
  // Beyond this the date leaves the years any record can hold.
  constexpr double kMaxJulianDay = 1.0e8;
  if (!(std::fabs(jd) < kMaxJulianDay)) {
    ReportOutOfRange("q", ShownValue(jd));
    return 0;
  }
  double whole = std::floor(jd + 0.5);
  double time = pack((jd + 0.5 - whole) * 24.0);
  // A moment so close to midnight that the clock shows 24:00 is midnight of
  // the next day, so that the header, the cast and a chart file agree.
  if (ClockMinutes(time) >= kMinutesPerDay) {
    whole += 1.0;
    time = 0.0;
  }
  int month, day, year;
  dateOf(static_cast<int32_t>(whole), &month, &day, &year);
  if (!IntInRange(year, kMinYear, kMaxYear, "q")) return 0;
  ChartInfo &ci = ciChart[kCurrentChart];
  ci.month = static_cast<int16_t>(month);
  ci.day = static_cast<int16_t>(day);
  ci.year = static_cast<int16_t>(year);
  ci.time = time;
  ci.daylight = 0.0;
  ci.zone = 0.0;
  ci.longitude = us.defaultLongitude;
  ci.latitude = us.defaultLatitude;
  is.julianDay = jd;
  is.chartGiven = true;
  s.Consume(1);
  return 1;
}

bool ChartValuesInRange(int month, int day, int year, double time, double daylightShift,
                        double zone, double lon, double lat) {
  return IntInRange(month, 1, 12, "q") && IntInRange(day, 1, daysInMonth(month, year), "q") &&
         IntInRange(year, kMinYear, kMaxYear, "q") && TimeInRange(time, "q") &&
         PackedInRange(daylightShift, -kMaxZoneHours, kMaxZoneHours, "q") &&
         PackedInRange(zone, -kMaxZoneHours, kMaxZoneHours, "a") &&
         PackedInRange(lon, -kMaxLongitudeDeg, kMaxLongitudeDeg, "a") &&
         PackedInRange(lat, -kMaxLatitudeDeg, kMaxLatitudeDeg, "a");
}

int SwitchChart(Scan &s) {  // _q, _qd, _qm, _qy, _qa, _qb, _qj
  char m1 = s.Letter(1);
  if (m1 == 'j') return SwitchJulianChart(s);
  bool hasMonth = true, hasDay = true, hasTime = true, hasDaylight = false, hasPlace = false;
  int words = 4;
  switch (m1) {
    case 'd': hasTime = false, words = 3; break;
    case 'm': hasDay = hasTime = false, words = 2; break;
    case 'y': hasMonth = hasDay = hasTime = false, words = 1; break;
    case 'a': hasPlace = true, words = 7; break;
    case 'b': hasPlace = hasDaylight = true, words = 8; break;
    default: break;
  }
  if (!s.Need(words, "q")) return 0;

  // Words that are no time or place at all are refused as typed, before
  // they are read as 0 or noon.
  {
    int w = 1 + (hasMonth ? 1 : 0) + (hasDay ? 1 : 0) + 1;
    if (hasTime && !IsTimeWord(s.Arg(w))) {
      ReportWordOutOfRange("q", s.Arg(w));
      return 0;
    }
    if (hasTime) w++;
    if (hasDaylight) w++;
    if (hasPlace) {
      if (!IsPlaceWord(s.Arg(w + 1), kRealLongitude)) {
        ReportWordOutOfRange("a", s.Arg(w + 1));
        return 0;
      }
      if (!IsPlaceWord(s.Arg(w + 2), kRealLatitude)) {
        ReportWordOutOfRange("a", s.Arg(w + 2));
        return 0;
      }
    }
  }
  int k = 1;
  int month = hasMonth ? ParseInteger(s.Arg(k++), kIntMonth) : 1;
  int day = hasDay ? ParseInteger(s.Arg(k++), kIntDay) : 1;
  int year = ParseInteger(s.Arg(k++), kIntYear);
  double time = hasTime ? ParseReal(s.Arg(k++), kRealTime) : (m1 == 'd' ? 12.0 : 0.0);
  double daylight = hasPlace ? 0.0 : us.defaultDaylight;
  if (hasDaylight) daylight = ParseReal(s.Arg(k++), kRealDaylight);
  // A zone name is read for the chart's date and time once those are checked;
  // charts that take the default zone read the name _z gave.
  const char *zoneName = hasPlace ? s.Arg(k) : us.defaultZoneName;
  if (hasPlace && !IsZoneNameWord(zoneName)) zoneName = nullptr;
  double zone = hasPlace ? ParseReal(s.Arg(k++), kRealZone) : us.defaultZone;
  double lon = hasPlace ? ParseReal(s.Arg(k++), kRealLongitude) : us.defaultLongitude;
  double lat = hasPlace ? ParseReal(s.Arg(k++), kRealLatitude) : us.defaultLatitude;

  if (!ChartValuesInRange(month, day, year, time, daylight, zoneName ? 0.0 : zone, lon, lat))
    return 0;

  ChartInfo ci = ciChart[kCurrentChart];
  ci.month = static_cast<int16_t>(month);
  ci.day = static_cast<int16_t>(day);
  ci.year = static_cast<int16_t>(year);
  ci.time = time;
  ci.daylight = daylight;
  ci.zone = zone;
  ci.longitude = lon;
  ci.latitude = lat;
  std::string error;
  if (zoneName && !ReadZoneName(zoneName, &ci, &error)) {
    PrintError(error.c_str());
    return 0;
  }
  ciChart[kCurrentChart] = ci;
  is.chartGiven = true;
  s.Consume(words);
  return 1;
}

// ---- Files ---------------------------------------------------------------

int SwitchInput(Scan &s) {  // _i, _i2, _i3, _i4 file
  if (us.noFileInput) {
    ReportNotAllowed("i");
    return 0;
  }
  if (!s.Need(1, "i")) return 0;
  char m1 = s.Letter(1);
  int record = (m1 >= '2' && m1 <= '4') ? m1 - '0' : kCurrentChart;
  if (!LoadChartInto(s.Arg(1), record)) return 0;
  s.Consume(1);
  return 1;
}

int SwitchOutputFile(Scan &s) {  // _os, > file
  if (us.noFileOutput) {
    ReportNotAllowed("o");
    return 0;
  }
  if (!s.Need(1, "o")) return 0;
  is.outputFileName = KeepSwitchString(s.Arg(1));
  s.Consume(1);
  return 1;
}

// The words recorded with the chart file name of _o.
std::vector<char *> chartFileWords;

int SwitchChartFile(Scan &s) {  // _o, _o0 file [words..]
  if (s.Letter(1) == 's') return SwitchOutputFile(s);
  if (us.noFileOutput) {
    ReportNotAllowed("o");
    return 0;
  }
  if (!s.Need(1, "o")) return 0;
  bool on = is.chartFileName != nullptr;
  s.Flag(&on);
  is.chartFileName = on ? KeepSwitchString(s.Arg(1)) : nullptr;
  if (s.Letter(1) == '0') s.Flag(&is.chartFilePositions);
  s.Consume(1);

  // Words typed after the file name go into the file as comments.
  is.chartFileExtraArgs = nullptr;
  is.chartFileExtraPos = 0;
  is.chartFileExtraCount = 0;
  if (is.argStringsInPlace) {
    int first = s.i + 1, end = first;
    while (end < s.argc && s.argv[end] && !IsPrefixChar(s.argv[end][0])) end++;
    // The next prompt line is read over this one, while the chart file may
    // be written again in a later pass: the words are kept.
    chartFileWords.clear();
    for (int k = first; k < end; k++)
      chartFileWords.push_back(const_cast<char *>(KeepSwitchString(s.argv[k])));
    chartFileWords.push_back(nullptr);
    is.chartFileExtraArgs = chartFileWords.data();
    is.chartFileExtraPos = 0;
    is.chartFileExtraCount = end - first;
    s.Consume(end - first);
  }
  return 1;
}

// ---- Restrictions and the objects in use ------------------------------

// The object list that may follow an _R switch.
int RestrictList(Scan &s, uint8_t *table) {
  while (s.Remaining() > 0) {
    int obj = ParseInteger(s.Arg(1), kIntObject);
    if (obj == 0) break;
    if (!IntInRange(obj, 1, kLastObject, "R")) return 0;
    s.FlagByte(&table[obj]);
    s.Consume(1);
  }
  return 1;
}

int SwitchRestrictAspects(Scan &s) {  // _RA [aspects..]
  while (s.Remaining() > 0) {
    int asp = ParseInteger(s.Arg(1), kIntAspect);
    if (asp == 0) break;
    if (!IntInRange(asp, 1, us.aspectCount, "RA")) return 0;
    aspectOrb[asp] = -180.0;  // a negative orb takes the aspect out of use
    s.Consume(1);
  }
  return 1;
}

int SwitchRestrict(Scan &s) {  // _R, _R0, _R1, _RC, _Ru, _RU, the same with T; _RA
  const char *p = s.letters + 1;
  if (*p == 'A') return SwitchRestrictAspects(s);
  bool transit = *p == 'T';
  if (transit) p++;
  uint8_t *table = transit ? restrictTransit : restrictObject;
  auto flagRange = [&](int first, int last) {
    for (int obj = first; obj <= last; obj++) s.FlagByte(&table[obj]);
  };
  switch (*p) {
    case '0':
      for (int obj = 1; obj <= kLastObject; obj++) table[obj] = 1;
      break;
    case '1':
      for (int obj = 1; obj <= kLastObject; obj++) table[obj] = 0;
      us.includeCusps = us.includeUranians = true;
      if (!us.includeStars) us.includeStars = 1;
      break;
    case 'C':
      flagRange(oFirstCusp, oLastCusp);
      break;
    case 'u':
      flagRange(oFirstUranian, oLastUranian);
      break;
    case 'U':
      flagRange(kFirstStar, kLastObject);
      break;
    default:
      if (s.Remaining() < 1 || ParseInteger(s.Arg(1), kIntObject) == 0) {
        flagRange(oChiron, oVesta);
        flagRange(oLilith, oEastPoint);
      }
      break;
  }
  return RestrictList(s, table);
}

int SwitchStars(Scan &s) {  // _U, _Uz, _Ul, _Un, _Ub, _Ur, _Up
  char m1 = s.Letter(1);
  if (m1 && std::strchr("zlnbrp", m1))
    us.includeStars = m1;
  else
    us.includeStars = s.FlagValue(us.includeStars != 0) ? 1 : 0;
  return 1;
}

int SwitchAspects(Scan &s) {  // _A count, _Ao/_Aa aspect value, _Am/_Ad object value
  char m1 = s.Letter(1);
  if (m1 == 'o' || m1 == 'a' || m1 == 'm' || m1 == 'd') {
    if (!s.Need(2, "A")) return 0;
    bool ofAspect = m1 == 'o' || m1 == 'a';
    int n = ParseInteger(s.Arg(1), ofAspect ? kIntAspect : kIntObject);
    if (!IntInRange(n, 1, ofAspect ? kAspectCount : kLastPlanetLike, "A")) return 0;
    if (!NumberWordOrReport(s.Arg(2), "A")) return 0;
    double value = ParseReal(s.Arg(2), kRealPlain);
    if (!RealInRange(value, -kMaxAngleDeg, kMaxAngleDeg, "A")) return 0;
    if (m1 == 'o') aspectOrb[n] = value;
    else if (m1 == 'a') aspectAngle[n] = value;
    else if (m1 == 'm') objectMaxOrb[n] = value;
    else objectOrbAdd[n] = value;
    s.Consume(2);
    return 1;
  }
  if (!s.Need(1, "A")) return 0;
  int count = ParseInteger(s.Arg(1), kIntPlain);
  if (!IntInRange(count, 0, kAspectCount, "A")) return 0;
  us.aspectCount = count;
  s.Consume(1);
  return 1;
}

// ---- Chart computation -------------------------------------------------

int SwitchEphemerisFiles(Scan &s) {  // _b, _b0
  s.Flag(&us.useEphemerisFiles);
  if (s.Letter(1) == '0') s.Flag(&us.showSeconds);
  us.printSeconds = us.showSeconds;
  return 1;
}

int SwitchHouseSystem(Scan &s) {  // _c system
  if (!s.Need(1, "c")) return 0;
  int system = ParseInteger(s.Arg(1), kIntHouseSystem);
  if (!IntInRange(system, 0, kHouseSystemCount - 1, "c")) return 0;
  us.houseSystem = system;
  s.Consume(1);
  return 1;
}

int SwitchSidereal(Scan &s) {  // _s, _sr, _sh, _sd, _sz [offset]
  bool given = false;
  double offset = 0.0;
  if (s.Remaining() > 0) {
    const char *w = s.Arg(1);
    double v = ParseReal(w, kRealPlain);
    // "nan" or "inf" is meant as an offset, and no offset: left alone it
    // would run as a switch of its own (_n, the chart of now).
    char *end = nullptr;
    double typed = std::strtod(w, &end);
    if (end != w && *end == 0 && !std::isfinite(typed)) {
      ReportWordOutOfRange("s", w);
      return 0;
    }
    if (IsRealNumber(w, v) && (v != 0.0 || (w[0] >= '0' && w[0] <= '9'))) {
      if (!RealInRange(v, -kMaxAngleDeg, kMaxAngleDeg, "s")) return 0;
      given = true;
      offset = v;
      s.Consume(1);
    }
  }
  if (given) us.siderealOffset = offset;
  // The own zodiac or an offset given after --sidereal takes its place;
  // toggled, the own zodiac comes on.
  const char letter = s.Letter(1);
  const bool format = letter == 'r' || letter == 'h' || letter == 'd' || letter == 'z';
  if ((given || !format) && YieldNamedZodiac(s.word) && !format && s.toggle) us.sidereal = false;
  switch (letter) {
    case 'r': s.Flag(&us.rightAscension); break;
    case 'h': us.positionFormat = 1; break;
    case 'd': us.positionFormat = 2; break;
    case 'z': us.positionFormat = 0; break;
    default: s.Flag(&us.sidereal); break;
  }
  return 1;
}

int SwitchCenter(Scan &s) {  // _h [object]
  int obj = 0;
  if (s.Optional(kIntObject, &obj)) {
    bool allowed = obj == oEarth || obj == oSun || (obj >= oMercury && obj <= oVesta) ||
                   isUranian(obj);
    if (!allowed) {
      ReportOutOfRange("h", obj);
      return 0;
    }
    us.centerObject = obj;
  } else {
    us.centerObject = s.FlagValue(us.centerObject != 0) ? 1 : 0;
  }
  return 1;
}

int SwitchProgressed(Scan &s) {  // _p, _p0 month day year; _pn, _p0n; _pd days
  char m1 = s.Letter(1), m2 = s.Letter(2);
  if (m1 == 'd') {
    if (!s.Need(1, "pd") || !NumberWordOrReport(s.Arg(1), "pd")) return 0;
    double days = ParseReal(s.Arg(1), kRealPlain);
    if (!(std::fabs(days) >= kMinProgressionDays) || std::isinf(days)) {
      ReportOutOfRange("pd", ShownValue(days));
      return 0;
    }
    us.progressionDays = days;
    s.Consume(1);
    return 1;
  }
  if (s.clear) {
    us.progressed = false;
    return 1;
  }
  bool solar = m1 == '0';
  bool now = m1 == 'n' || (solar && m2 == 'n');
  ChartInfo &mc = ciChart[kMainChart];
  if (now) {
    if (!LoadNowInto(kMainChart)) return 0;
    is.progressionJulian = momentOf(mc.month, mc.day, mc.year, mc.time, mc.daylight, mc.zone);
  } else {
    if (!s.Need(3, "p")) return 0;
    int month = ParseInteger(s.Arg(1), kIntMonth);
    int day = ParseInteger(s.Arg(2), kIntDay);
    int year = ParseInteger(s.Arg(3), kIntYear);
    if (!IntInRange(month, 1, 12, "p") || !IntInRange(day, 1, daysInMonth(month, year), "p") ||
        !IntInRange(year, kMinYear, kMaxYear, "p"))
      return 0;
    mc.month = static_cast<int16_t>(month);
    mc.day = static_cast<int16_t>(day);
    mc.year = static_cast<int16_t>(year);
    mc.time = 0.0;
    CopyDefaultPlace(&mc);
    is.progressionJulian = momentOf(month, day, year, 0.0, us.defaultDaylight, us.defaultZone);
    s.Consume(3);
  }
  us.progressed = true;
  us.solarArc = solar;
  return 1;
}

int SwitchHarmonic(Scan &s) {  // _x factor
  if (!s.Need(1, "x")) return 0;
  int factor = ParseInteger(s.Arg(1), kIntPlain);
  if (!IntInRange(factor, 1, kMaxHarmonic, "x")) return 0;
  us.harmonic = factor;
  s.Consume(1);
  return 1;
}

int SwitchOnAngle(Scan &s, bool midheaven) {  // _1, _2 [object]
  int obj = 1;
  if (s.Optional(kIntObject, &obj) && !IntInRange(obj, 0, kLastObject, midheaven ? "2" : "1"))
    return 0;
  us.objectOnAngle = s.clear ? 0 : (midheaven ? -obj : obj);
  return 1;
}

int SwitchForce(Scan &s) {  // _F object sign degree
  if (!s.Need(3, "F")) return 0;
  int obj = ParseInteger(s.Arg(1), kIntObject);
  if (!IntInRange(obj, 0, kLastObject, "F")) return 0;
  int sign = ParseInteger(s.Arg(2), kIntSign);
  if (!NumberWordOrReport(s.Arg(3), "F")) return 0;
  double degree = unpack(ParseReal(s.Arg(3), kRealPlain));
  double lonDeg = signStartDeg(sign) + degree;
  if (!(lonDeg >= 0.0 && lonDeg < 360.0)) {
    ReportOutOfRange("F", ShownValue(lonDeg));
    return 0;
  }
  forcedPosition[obj] = lonDeg + 360.0;  // 0 marks an object that is not forced
  s.Consume(3);
  return 1;
}

int SwitchDayOffset(Scan &s, bool forward, char unit) {  // _+, _-, with m or y [count]
  // "--jsno" is a mistyped long option, not a day back.
  if ((unit != 0 && unit != 'm' && unit != 'y') || (unit != 0 && s.Letter(2) != 0)) {
    ReportUnknownSwitch(s.word);
    return 0;
  }
  int count = 1;
  s.Optional(kIntPlain, &count);
  long long days = static_cast<long long>(count) * (unit == 'm' ? 30 : unit == 'y' ? 365 : 1);
  long long total = is.dayOffset + (forward ? days : -days);
  if (total > kMaxDayOffset || total < -kMaxDayOffset) {
    ReportOutOfRange(forward ? "+" : "-", count);
    return 0;
  }
  is.dayOffset = static_cast<int>(total);
  return 1;
}

// ---- Relationship charts -----------------------------------------------

int SwitchRelation(Scan &s) {  // _r and its forms
  char m1 = s.Letter(1), m2 = s.Letter(2);
  if (m1 >= '1' && m1 <= '4') {
    static const RelationMode kModes[5] = {kModeSingle, kModeSingle, kModeComparison,
                                           kModeTriWheel, kModeQuadWheel};
    is.relationMode = kModes[m1 - '0'];
    return 1;
  }
  RelationMode mode = kModeSynastry;
  bool weighted = false;
  switch (m1) {
    case 'c': mode = kModeComposite, weighted = m2 == '0'; break;
    case 'm': mode = kModeTimeSpaceMidpoint, weighted = m2 == '0'; break;
    case 'd': mode = kModeDateDifference; break;
    case 'b': mode = kModeBiorhythm; break;
    case '0': mode = kModeComparison; break;
    case 't': mode = kModeTransits; break;
    case 'p': mode = kModeProgressions; break;
    default: break;
  }
  if (!s.Need(weighted ? 4 : 2, "r")) return 0;
  int w1 = 1, w2 = 1;
  if (weighted) {
    w1 = ParseInteger(s.Arg(3), kIntPlain);
    w2 = ParseInteger(s.Arg(4), kIntPlain);
    // Each chart takes a share above 0: the mixing ratio divides by the sum.
    if (!IntInRange(w1, 1, kMaxWeight, "r") || !IntInRange(w2, 1, kMaxWeight, "r")) return 0;
  }
  // The second chart is loaded over slot 2, the first over the current chart.
  if (!LoadChartInto(s.Arg(2), kSlot2)) return 0;
  if (!LoadChart(s.Arg(1))) return 0;
  if (weighted) {
    us.weight1 = w1 == w2 ? 1 : w1;
    us.weight2 = w1 == w2 ? 1 : w2;
  }
  if (m1 == 'p') us.solarArc = m2 == '0';
  is.relationMode = mode;
  s.Consume(weighted ? 4 : 2);
  return 1;
}

int SwitchRelationNow(Scan &s) {  // _y, _yd, _yb, _yt, _yp, _yp0 file
  char m1 = s.Letter(1), m2 = s.Letter(2);
  RelationMode mode = kModeComparison;
  switch (m1) {
    case 'd': mode = kModeDateDifference; break;
    case 'b': mode = kModeBiorhythm; break;
    case 't': mode = kModeTransits; break;
    case 'p': mode = kModeProgressions; break;
    default: break;
  }
  if (!s.Need(1, "y")) return 0;
  if (!LoadNowInto(kSlot2)) return 0;
  if (!LoadChart(s.Arg(1))) return 0;
  if (m1 == 'p') us.solarArc = m2 == '0';
  is.relationMode = mode;
  s.Consume(1);
  return 1;
}

// ---- Display and program control ---------------------------------------

int SwitchAnsi(Scan &s) {  // _k, _k0, _k1
  char m1 = s.Letter(1);
  if (m1 == '1') {
    us.ansiLevel = 2;
    us.specialChars = true;
  } else if (m1 == '0') {
    s.Flag(&us.specialChars);
  } else {
    bool on = s.FlagValue(us.ansiLevel != 0);
    us.ansiLevel = on ? (us.ansiLevel ? us.ansiLevel : 1) : 0;
    s.Flag(&us.specialChars);
  }
  return 1;
}

int SwitchTextRows(Scan &s) {  // _V rows
  if (!s.Need(1, "V")) return 0;
  int rows = ParseInteger(s.Arg(1), kIntPlain);
  if (rows != 25 && rows != 43 && rows != 50) {
    ReportOutOfRange("V", rows);
    return 0;
  }
  us.textRows = rows;
  s.Consume(1);
  return 1;
}

int SwitchHelp(Scan &s) {  // _H, _Hc, _HY, _HX, _HC, _HO, _HA, _HF, _HS, _HI, _He
  bool *all[] = {&us.helpCredits, &us.helpSwitches, &us.helpObscure, &us.helpGraphicsKeys,
                 &us.helpSigns,   &us.helpObjects,  &us.helpAspects, &us.helpConstellations,
                 &us.helpSolarSystem, &us.helpMeanings};
  switch (s.Letter(1)) {
    case 'c': s.Flag(&us.helpCredits); break;
    case 'Y': s.Flag(&us.helpObscure); break;
    case 'X': s.Flag(&us.helpGraphicsKeys); break;
    case 'C': s.Flag(&us.helpSigns); break;
    case 'O': s.Flag(&us.helpObjects); break;
    case 'A': s.Flag(&us.helpAspects); break;
    case 'F': s.Flag(&us.helpConstellations); break;
    case 'S': s.Flag(&us.helpSolarSystem); break;
    case 'I': s.Flag(&us.helpMeanings); break;
    case 'e':
      for (bool *f : all) s.Flag(f);
      break;
    default: s.Flag(&us.helpSwitches); break;
  }
  return 1;
}

int SwitchPrompt(Scan &s) {  // _Q, _Q0
  s.Flag(&us.promptAfter);
  if (s.Letter(1) == '0') s.Flag(&us.promptAtStart);
  return 1;
}

int SwitchMacro(Scan &s) {  // _M number, _M0 number text
  bool define = s.Letter(1) == '0';
  if (!s.Need(define ? 2 : 1, "M")) return 0;
  int number = ParseInteger(s.Arg(1), kIntPlain);
  if (!IntInRange(number, 1, kMacroCount, "M")) return 0;
  if (define) {
    DefineMacro(number, KeepSwitchString(s.Arg(2)));
    s.Consume(2);
  } else {
    s.Consume(1);
    RunMacro(number);  // an error inside the macro does not stop this line
  }
  return 1;
}

int SwitchDisallow(Scan &s) {  // _0 with o, i, q, X
  for (const char *p = s.letters + 1; *p; p++) {
    if (*p == 'o') us.noFileOutput = true;
    else if (*p == 'i') us.noFileInput = true;
    else if (*p == 'q') us.noExit = true;
    else if (*p == 'X') us.noGraphics = true;
  }
  return 1;
}

void RingBell() {
  std::fputc(kBellChar, stdout);
  std::fflush(stdout);
}

int SwitchSpace(Scan &s) {  // _S
  s.Flag(&us.charts.spaceChart);
  return 1;
}
int SwitchSectors(Scan &s) {  // _l, _l0
  return SwitchWithZero(s, &us.charts.sectorChart, &us.charts.sectorPlacidus);
}
int SwitchInfluences(Scan &s) {  // _j, _j0
  return SwitchWithZero(s, &us.charts.influenceChart, &us.charts.influenceSigns);
}
int SwitchDayInfluences(Scan &s) {  // _D
  s.Flag(&us.charts.daySearchByInfluence);
  return 1;
}
int SwitchCusps(Scan &s) {  // _C
  s.Flag(&us.includeCusps);
  return 1;
}
int SwitchUranians(Scan &s) {  // _u
  s.Flag(&us.includeUranians);
  return 1;
}
int SwitchDecans(Scan &s) {  // _3
  s.Flag(&us.decanChart);
  return 1;
}
int SwitchNavamsas(Scan &s) {  // _9
  s.Flag(&us.navamsaChart);
  return 1;
}
int SwitchFlip(Scan &s) {  // _f
  s.Flag(&us.flipHouses);
  return 1;
}
int SwitchGeographic(Scan &s) {  // _G
  s.Flag(&us.geographicHouses);
  return 1;
}
int SwitchVedic(Scan &s) {  // _J
  s.Flag(&us.vedicWheel);
  return 1;
}
int SwitchAscendantObject(Scan &s) { return SwitchOnAngle(s, false); }  // _1 [object]
int SwitchMidheavenObject(Scan &s) { return SwitchOnAngle(s, true); }   // _2 [object]
int SwitchFuture(Scan &s) { return SwitchDayOffset(s, true, s.Letter(1)); }   // _+
int SwitchPast(Scan &s) { return SwitchDayOffset(s, false, s.Letter(1)); }    // _-
int SwitchExtended(Scan &s) {  // _Y and its forms
  int used = ApplyYSwitch(s.argc - s.i, s.argv + s.i, s.letterIndex, s.set, s.clear, s.toggle);
  if (used < 0) return 0;
  s.Consume(used < s.Remaining() ? used : s.Remaining());
  return 1;
}
int SwitchGraphics(Scan &s) {  // _X and its forms
  if (us.noGraphics) {
    ReportNotAllowed("X");
    return 0;
  }
  int used = ApplyXSwitch(s.argc - s.i, s.argv + s.i, s.letterIndex, s.set, s.clear, s.toggle);
  if (used < 0) return 0;
  s.Consume(used < s.Remaining() ? used : s.Remaining());
  if (s.clear)
    us.graphicsMode = false;
  else if (s.set || s.toggle)
    us.graphicsMode = true;
  return 1;
}
int SwitchExit(Scan &) {  // _.
  TerminateProgram(2);
  RingBell();  // exiting is disallowed: only the bell answers
  return 1;
}
int SwitchBell(Scan &) {  // _B
  RingBell();
  return 1;
}
int SwitchComment(Scan &) { return -1; }    // _;: the rest is a comment
int SwitchFileHeader(Scan &) { return 1; }  // _@: the header word of command and chart files

// Carries out the switch at s.i with the handler its letter has in the
// table of switches; 1 when processing goes on, 0 at an error, -1 when the
// rest of the vector is to be ignored.
int ApplyOne(Scan &s) {
  SwitchHandler handler = SwitchHandlerOf(static_cast<unsigned char>(s.letters[0]));
  if (!handler) {
    ReportUnknownSwitch(s.word);
    return 0;
  }
  return handler(s);
}

// ---- Long options -------------------------------------------------------

// The long options that Linux users look for beside the switches.
constexpr char kLongJson[] = "--json";
constexpr char kLongJobs[] = "--jobs";
constexpr char kLongExact[] = "--exact";
constexpr char kLongHelp[] = "--help";
constexpr char kLongVersion[] = "--version";

constexpr char kUsage[] =
    "Usage: zenotar [switch [value ...]] ...\n"
    "Casts a chart and prints the charts the switches ask for, for example\n"
    "  zenotar -qa Aug 20 1995 10:30pm 5 122W20 47N36 -a\n"
    "\n"
    "  -qa month day year time zone longitude latitude   the chart to cast\n"
    "  --place NAME         the chart's place, longitude, latitude and zone from a city\n"
    "                       or town's name (\"Seattle\", \"Paris, FR\", \"Paris, Texas\")\n"
    "  --places NAME        list the places that best match the name (with --json too)\n"
    "  --at MOMENT          the chart's moment: 1995-08-20T20:30 (the place's clock),\n"
    "                       1995-08-21T03:30Z, \"1995-08-20 20:30-07:00\", or now\n"
    "  -v  -a  -m  -g  -j   positions (the default), aspects, midpoints, grid, influences\n"
    "  -H                   every switch, with what it does\n"
    "  --json               the chart (and with -a its aspects), or the events of the\n"
    "                       searches -d, -t, -Zd and the days of -E, as JSON instead of text\n"
    "  --jobs N             worker processes for searches over several months\n"
    "                       (default: one per processor; 1: no workers)\n"
    "  --exact              search events (-d, -t, -Zd) to the second, times with seconds\n"
    "  --sidereal NAME      a sidereal zodiac of the ephemeris library by name (lahiri,\n"
    "                       fagan-bradley, true-chitra, ...); --sidereal list names them\n"
    "  --theme NAME         with -X and -Xo FILE: the wheel, grid or astro-graph drawn\n"
    "                       anti-aliased with font glyphs (light, dark, contrast); the\n"
    "                       file's ending .png, .svg or .pdf picks the format\n"
    "  --report FILE.pdf    a PDF report of the chart: its data, wheel, positions,\n"
    "                       aspects, influences and interpretation (--paper a4, letter)\n"
    "  --help               this text\n"
    "  --version            the program's name and version\n";
constexpr char kVersionLine[] = "%s %s\n";

constexpr char kMsgJobsMissing[] = "--jobs needs the number of worker processes after it.";
constexpr char kMsgJobsValue[] =
    "--jobs needs a whole number of worker processes from 1 to %d, not '%s'.";
constexpr char kMsgJobsCut[] = "--jobs %s is more than %d worker processes: %d are used.";

// --jobs N or --jobs=N. Returns the words it took (1 or 2), or 0 after an
// error.
int JobsOption(const char *word, const char *next) {
  const size_t length = std::strlen(kLongJobs);
  const char *value = nullptr;
  int words = 1;
  if (word[length] == '=') {
    value = word + length + 1;
  } else {
    value = next;
    words = 2;
  }
  if (!value) {
    PrintError(kMsgJobsMissing);
    return 0;
  }
  char *end = nullptr;
  errno = 0;
  long long n = std::strtoll(value, &end, 10);
  bool digits = *value >= '0' && *value <= '9';
  if (!digits || *end || n < 1) {
    PrintError(StringF(kMsgJobsValue, kMaxSearchWorkers, value).c_str());
    return 0;
  }
  if (errno == ERANGE || n > kMaxSearchWorkers) {
    PrintNotice(StringF(kMsgJobsCut, value, kMaxSearchWorkers, kMaxSearchWorkers).c_str());
    n = kMaxSearchWorkers;
  }
  us.jobs = static_cast<int>(n);
  return words;
}

int JsonOption(const char *, const char *) {
  us.charts.json = true;
  return 1;
}

int ExactOption(const char *, const char *) {
  us.exactTimes = true;
  return 1;
}

// --help and --version: their text is all this run shows; the switches stop
// there and no chart is shown.
int HelpOption(const char *, const char *) {
  std::fputs(kUsage, stdout);
  return 0;
}

int VersionOption(const char *, const char *) {
  std::printf(kVersionLine, kProgramName, kVersion);
  return 0;
}

int SplitCommandLine(char *line, char **argv) {
  int argc = 0;
  argv[argc++] = const_cast<char *>(kProgramName);
  bool inWord = false, quoted = false;
  // Within a quoted word two double quotes stand for one, so the word moves
  // left over the second: out is where its next character goes.
  char *out = line;
  for (char *p = line;; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < ' ' && c != '\t') {  // the end of the line
      if (inWord) *out = 0;
      *p = 0;
      break;
    }
    if (!inWord) {
      if (c == ' ' || c == '\t') continue;
      if (argc > kMaxWordsPerLine) {
        PrintWarning(kTooManyItems);
        *p = 0;
        break;
      }
      quoted = c == '"';
      argv[argc++] = quoted ? p + 1 : p;
      out = p + 1;
      inWord = true;
      continue;
    }
    if (quoted && c == '"' && p[1] == '"') {
      *out++ = '"';
      p++;
    } else if (quoted ? c == '"' : (c == ' ' || c == '\t')) {
      *out = 0;
      inWord = false;
    } else {
      *out++ = static_cast<char>(c);
    }
  }
  argv[argc] = nullptr;
  return argc;
}

int ApplySwitches(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *word = argv[i] ? argv[i] : "";
    if (!*word) continue;  // an empty word, as a quoted "" gives
    if (const SwitchRow *row = LongOptionRow(word)) {
      int words = row->option(word, i + 1 < argc ? argv[i + 1] : nullptr);
      if (words == 0) return 0;
      if (words > 0) {
        i += words - 1;
        continue;
      }
    }

    Scan s;
    s.argc = argc;
    s.argv = argv;
    s.i = i;
    s.word = word;
    char c = word[0];
    s.letterIndex = IsPrefixChar(c) ? 1 : 0;
    s.clear = c == '_';
    s.set = c == '=';
    s.toggle = !s.clear && !s.set && c != ':';
    s.letters = word + s.letterIndex;

    int result;
    unsigned char letter = static_cast<unsigned char>(s.letters[0]);
    if (letter == 0) {
      // A bare prefix character moves the chart into the past.
      result = SwitchDayOffset(s, false, 0);
    } else if (letter >= '{') {
      ReportUnknownSwitch(word);
      result = 0;
    } else {
      result = ApplyOne(s);
    }
    if (result == 0) return 0;
    if (result < 0) break;  // ";": the rest is a comment
    i = s.i;
  }
  // A place listing is all this run shows, like --help.
  if (PlaceListingPending()) {
    PrintPendingPlaceListing();
    return 0;
  }
  return 1;
}

int ShownValue(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

bool NumberWordOrReport(const char *word, const char *name) {
  if (IsWrittenNumber(word)) return true;
  ReportWordOutOfRange(name, word);
  return false;
}

bool IntInRange(int value, int lo, int hi, const char *name) {
  if (value >= lo && value <= hi) return true;
  ReportOutOfRange(name, value);
  return false;
}

bool RealInRange(double value, double lo, double hi, const char *name) {
  if (value >= lo && value <= hi) return true;  // false for NaN as well
  ReportOutOfRange(name, ShownValue(value));
  return false;
}

bool PackedMinutesValid(double packed) {
  double a = std::fabs(packed);
  // The small bias keeps 10.59 from reading as 58.999.. and 10.60 as 59.999..
  return std::floor((a - std::floor(a)) * 100.0 + 1e-7) < 60.0;
}

bool PackedInRange(double value, double lo, double hi, const char *name) {
  if (!RealInRange(value, lo, hi, name)) return false;
  if (PackedMinutesValid(value)) return true;
  ReportOutOfRange(name, ShownValue(value));
  return false;
}

void SetFlag(bool *flag, bool set, bool clear, bool toggle) {
  *flag = ((*flag || set) && !clear) != toggle;
}

void ResetSwitchState() { chartFileWords.clear(); }
