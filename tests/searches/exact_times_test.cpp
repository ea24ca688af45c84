// Exact event times (--exact): events of the daily, transit and horizon
// searches from 1800 to 2400 against the library's own moments (its sign
// crossings of the Sun and Moon, its risings and culminations, and
// bisection on swe_calc_ut for aspects, returns and stations), the printed
// seconds of the binary, and the saved chart of the last event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "searches/day_search.h"
#include "searches/horizon_search.h"
#include "searches/transit_search.h"
#include "support/bisect.h"
#include "support/capture.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
const int kBody[11] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,
                       SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};

// Longitude and speed (degrees, degrees per day) from the library.
void Library(double jdUt, int obj, double *lonDeg, double *speedDegPerDay) {
  double xx[6];
  char error[256];
  ASSERT_GE(swe_calc_ut(jdUt, kBody[obj], SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0) << error;
  *lonDeg = xx[0];
  *speedDegPerDay = xx[3];
}

double LibraryLon(double jdUt, int obj) {
  double lon = 0.0, speed = 0.0;
  Library(jdUt, obj, &lon, &speed);
  return lon;
}

// The natal chart of the examples, Aug 20 1995 10:30pm at zone 5: 3:30 UT.
const double kNatalJdUt = swe_julday(1995, 8, 21, 3.5, SE_GREG_CAL);

// The root nearest jd of "longitude of obj2 minus obj1 is +-angle" (obj1 0:
// a fixed point at lon1), within an hour; NaN when there is none.
double AspectRoot(double jd, int obj1, double fixedLon1, int obj2, double angle) {
  double best = NAN;
  for (double side : {1.0, -1.0}) {
    double r = Bisect(
        [&](double t) {
          double l1 = obj1 ? LibraryLon(t, obj1) : fixedLon1;
          return signedDifference(norm360(l1 + side * angle), LibraryLon(t, obj2));
        },
        jd - 1.0 / 24.0, jd + 1.0 / 24.0);
    if (!std::isnan(r) && (std::isnan(best) || std::fabs(r - jd) < std::fabs(best - jd))) best = r;
  }
  return best;
}

enum Search { kDayMonth, kDayYear, kTransitYear, kReturnMonth, kHorizonDay };
enum Truth { kBisectAspect, kBisectSpeed, kBisectIngress, kSolCross, kMoonCross, kRiseTrans };

struct Case {
  const char *id;
  Search search;
  int month, year;       // the span searched (kDayYear: the year, from the month given on)
  int obj1, kind, obj2;  // the event: day search obj1/kind/value2; transit:
                         // transiting object, aspect, natal object; horizon:
                         // object and kind
  Truth truth;
  double tolSeconds;
  const char *source;
};

// The first event of the search that matches the case, as a Julian day (UT).
double FoundJd(const Case &c) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.exactTimes = true;
  if (c.search == kDayMonth || c.search == kDayYear) {
    us.charts.daySearch = true;
    us.charts.daySpan = c.search == kDayMonth ? 1 : 2;
    us.searchYears = 1;
    ciChart[kTransitChart].month = static_cast<int16_t>(c.search == kDayMonth ? 1 : 0);
    ciChart[kMainChart] =
        MakeChartInfo(c.search == kDayMonth ? c.month : 1, 1, c.year, 12.0, 0.0, 0.0, 0.0, 51.29);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    // A year search with a month given: the first event from that month on.
    for (const DayEvent &e : computeDaySearch(false).events)
      if (e.obj1 == c.obj1 && e.kind == c.kind && e.value2 == c.obj2 &&
          (c.search == kDayMonth || e.month >= c.month))
        return swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) + e.minutes / 1440.0;
    return NAN;
  }
  if (c.search == kHorizonDay) {
    // Seattle, local midnight at 7:00 UT (zone 7).
    ciChart[kMainChart] = MakeChartInfo(c.month, 1, c.year, 12.0, 0.0, 7.0, 122.20, 47.36);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    for (const HorizonEvent &e : computeHorizonEvents())
      if (e.obj == c.obj1 && e.kind == c.kind)
        return swe_julday(c.year, c.month, 1, 7.0, SE_GREG_CAL) + e.minutes / 1440.0;
    return NAN;
  }
  us.charts.transitSearch = true;
  is.returnSearch = c.search == kReturnMonth;
  // The Moon moves only when asked for.
  restrictTransit[c.obj1] = 0;
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  ciChart[kTransitChart] = MakeChartInfo(c.month, 1, c.year, 0.0, 0.0, 0.0, 0.0, 51.29);
  for (const TransitEvent &e : computeTransitSearch(false).events)
    if (e.transitObj == c.obj1 && e.kind == c.kind && e.natalObj == c.obj2)
      return swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) + e.minutes / 1440.0;
  return NAN;
}

// The library's moment of the same event, near the one found.
double TruthJd(const Case &c, double jd) {
  char error[256];
  const bool transit = c.search == kTransitYear || c.search == kReturnMonth;
  switch (c.truth) {
    case kBisectAspect:
      if (transit)
        return AspectRoot(jd, 0, LibraryLon(kNatalJdUt, c.obj2), c.obj1, aspectAngle[c.kind]);
      return AspectRoot(jd, c.obj1, 0.0, c.obj2, aspectAngle[c.kind]);
    case kBisectSpeed:
      return Bisect(
          [&](double t) {
            double lon, speed;
            Library(t, c.obj1, &lon, &speed);
            return speed;
          },
          jd - 0.5, jd + 0.5);
    case kBisectIngress:
      return Bisect(
          [&](double t) { return signedDifference((c.obj2 - 1) * 30.0, LibraryLon(t, c.obj1)); },
          jd - 1.0 / 24.0, jd + 1.0 / 24.0);
    case kSolCross: return swe_solcross_ut((c.obj2 - 1) * 30.0, jd - 1.0, SEFLG_SWIEPH, error);
    case kMoonCross: return swe_mooncross_ut((c.obj2 - 1) * 30.0, jd - 0.1, SEFLG_SWIEPH, error);
    case kRiseTrans: {
      double geopos[3] = {-122.0 - 20.0 / 60.0, 47.6, 0.0};
      int flag = c.kind == kRises ? SE_CALC_RISE : c.kind == kSets ? SE_CALC_SET : SE_CALC_MTRANSIT;
      double tret = NAN;
      if (swe_rise_trans(jd - 0.1, kBody[c.obj1], nullptr, SEFLG_SWIEPH,
                         flag | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0.0, 0.0, &tret,
                         error) != 0)
        return NAN;
      return tret;
    }
  }
  return NAN;
}

TEST(ExactTimesTest, EventsAgreeWithTheLibrary) {
  const Case cases[] = {
      // The daily search: 48 steps a day (half an hour) in a month.
      {"Sun into Aries, March 1800", kDayMonth, 3, 1800, oSun, kEventSignChange, 1, kSolCross, 1.0,
       "swe_solcross_ut"},
      {"Moon into Taurus, January 1900", kDayMonth, 1, 1900, oMoon, kEventSignChange, 2, kMoonCross,
       1.0, "swe_mooncross_ut"},
      {"new moon, June 2000", kDayMonth, 6, 2000, oSun, kConjunction, oMoon, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"full moon, July 2100", kDayMonth, 7, 2100, oSun, kOpposition, oMoon, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"Moon trine Jupiter, October 2250", kDayMonth, 10, 2250, oMoon, kTrine, oJupiter,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      // A year: one step a day, where the Moon moves 12 to 15 degrees.
      {"Sun into Cancer, 2024", kDayYear, 0, 2024, oSun, kEventSignChange, 4, kSolCross, 1.0,
       "swe_solcross_ut"},
      {"Moon into Leo, 2350", kDayYear, 0, 2350, oMoon, kEventSignChange, 5, kMoonCross, 1.0,
       "swe_mooncross_ut"},
      {"Moon into Pisces, 1801", kDayYear, 0, 1801, oMoon, kEventSignChange, 12, kMoonCross, 1.0,
       "swe_mooncross_ut"},
      {"Mercury turns retrograde, 1850", kDayYear, 0, 1850, oMercury, kEventDirection, 1,
       kBisectSpeed, 10.0, "swe_calc_ut speed bisected"},
      {"Mars turns direct, 2005", kDayYear, 0, 2005, oMars, kEventDirection, 0, kBisectSpeed, 10.0,
       "swe_calc_ut speed bisected"},
      {"Jupiter conjunct Saturn, 2020", kDayYear, 0, 2020, oJupiter, kConjunction, oSaturn,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      {"new moon, 1999", kDayYear, 0, 1999, oSun, kConjunction, oMoon, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"Moon sextile Venus, 2399", kDayYear, 0, 2399, oMoon, kSextile, oVenus, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"Moon square Mars, 1875", kDayYear, 0, 1875, oMoon, kSquare, oMars, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"Mercury into Aries, 2150", kDayYear, 0, 2150, oMercury, kEventSignChange, 1, kBisectIngress,
       1.0, "swe_calc_ut bisected"},
      // Neptune behind the Sun: the Sun bends its light by up to 2
      // arcseconds within a few hours of the conjunction.
      {"Sun conjunct Neptune, January 2000", kDayYear, 0, 2000, oSun, kConjunction, oNeptune,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      {"Sun conjunct Venus, 2300", kDayYear, 0, 2300, oSun, kConjunction, oVenus, kBisectAspect,
       1.0, "swe_calc_ut bisected"},
      // Saturn 0.3 degrees from the Sun, the light's bending changing fast
      // over the day's step.
      {"Moon square Saturn behind the Sun, July 2299", kDayYear, 7, 2299, oMoon, kSquare, oSaturn,
       kBisectAspect, 0.5, "swe_calc_ut bisected"},
      // Transits to the natal chart: 48 steps a month (15 hours).
      {"Moon conjunct natal Sun, 1820", kTransitYear, 1, 1820, oMoon, kConjunction, oSun,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      {"Moon square natal Mars, 2200", kTransitYear, 5, 2200, oMoon, kSquare, oMars, kBisectAspect,
       1.0, "swe_calc_ut bisected"},
      {"Mercury opposite natal Saturn, 1950", kTransitYear, 0, 1950, oMercury, kOpposition, oSaturn,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      {"Mars trine natal Jupiter, 2000", kTransitYear, 0, 2000, oMars, kTrine, oJupiter,
       kBisectAspect, 1.0, "swe_calc_ut bisected"},
      {"Mercury behind the Sun trine natal Mercury, May 2000", kTransitYear, 5, 2000, oMercury,
       kTrine, oMercury, kBisectAspect, 0.5, "swe_calc_ut bisected"},
      // Returns.
      {"solar return, 2000", kReturnMonth, 8, 2000, oSun, kConjunction, oSun, kBisectAspect, 1.0,
       "swe_calc_ut bisected"},
      {"lunar return, March 1950", kReturnMonth, 3, 1950, oMoon, kConjunction, oMoon, kBisectAspect,
       1.0, "swe_calc_ut bisected"},
      {"Venus return, 2380", kReturnMonth, 0, 2380, oVenus, kConjunction, oVenus, kBisectAspect,
       1.0, "swe_calc_ut bisected"},
      // Risings and culminations at Seattle (7.5 minute steps). The library's
      // risings are topocentric: the Sun's parallax of 9 arcseconds puts its
      // rising a second from the geocentric one the search finds (see
      // HorizonEventsAgreeWithTheLibrarysHorizon for the geocentric horizon
      // to half a second).
      {"sunrise, Seattle, 1 July 1995", kHorizonDay, 7, 1995, oSun, kRises, 0, kRiseTrans, 5.0,
       "swe_rise_trans, disc centre, no refraction"},
      {"Sun culminates, Seattle, 1 January 2030", kHorizonDay, 1, 2030, oSun, kZeniths, 0,
       kRiseTrans, 2.0, "swe_rise_trans"},
      {"Jupiter sets, Seattle, 1 May 2001", kHorizonDay, 5, 2001, oJupiter, kSets, 0, kRiseTrans,
       5.0, "swe_rise_trans"},
      {"Mars culminates, Seattle, 1 March 2100", kHorizonDay, 3, 2100, oMars, kZeniths, 0,
       kRiseTrans, 2.0, "swe_rise_trans"},
  };
  double worst = 0.0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    double jd = FoundJd(c);
    ASSERT_FALSE(std::isnan(jd)) << "the search found no such event";
    double truth = TruthJd(c, jd);
    ASSERT_FALSE(std::isnan(truth)) << "the library has no such event near " << jd;
    double off = std::fabs(jd - truth) * kSecondsPerDay;
    worst = std::fmax(worst, off);
    EXPECT_LT(off, c.tolSeconds) << std::fixed << "found " << jd << ", library " << truth;
  }
  RecordProperty("worstSeconds", std::to_string(worst));
}

struct HorizonCase {
  const char *id;
  int month, day, year;
  double zoneHours, lonEastDeg, latDeg;  // decimal, the zone west positive
  double tolSeconds;
  const char *source;
};

// Every rising, setting and meridian passage of Sun..Pluto in a day with
// --exact against the library's own geocentric horizon: the apparent right
// ascension and declination of date from swe_calc_ut, turned into the
// horizon by swe_azalt (its apparent sidereal time), the altitude's zero
// (and for the meridian the hour angle's) bisected. At high latitudes an
// error in declination moves a rising far: the fixed obliquity of the
// horizon chart put them half a minute off.
TEST(ExactTimesTest, HorizonEventsAgreeWithTheLibrarysHorizon) {
  const HorizonCase cases[] = {
      {"Seattle, 1 July 1995", 7, 1, 1995, 7.0, -122.0 - 20.0 / 60.0, 47.6, 0.5,
       "swe_calc_ut equatorial, swe_azalt, bisected"},
      {"60 north, 15 March 2024", 3, 15, 2024, -2.0, 25.0, 60.2, 0.5, "swe_azalt"},
      {"66 north, 10 September 2024", 9, 10, 2024, -1.0, 18.0, 66.0, 0.5, "swe_azalt"},
      {"63 south, 20 November 2010", 11, 20, 2010, 4.0, -60.0, -63.0, 0.5, "swe_azalt"},
      {"Seattle, 1 April 2250", 4, 1, 2250, 8.0, -122.0 - 20.0 / 60.0, 47.6, 0.5, "swe_azalt"},
      {"Buenos Aires, 20 July 2299", 7, 20, 2299, 3.0, -58.0, -34.6, 0.5, "swe_azalt"},
  };
  for (const HorizonCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    for (int i = 0; i <= kLastObject; i++) restrictObject[i] = i < oSun || i > oPluto;
    us.exactTimes = true;
    ciChart[kMainChart] = MakeChartInfo(c.month, c.day, c.year, 12.0, 0.0, pack(c.zoneHours),
                                        pack(-c.lonEastDeg), pack(c.latDeg));
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    std::vector<HorizonEvent> events = computeHorizonEvents();
    ASSERT_GE(events.size(), 20u);
    double geopos[3] = {c.lonEastDeg, c.latDeg, 0.0};
    // Altitude and hour angle (degrees, west of the meridian) of a body.
    auto sky = [&](double jdUt, int body, double *alt, double *hourAngle) {
      double xx[6], xaz[3];
      char error[256];
      ASSERT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error), 0) << error;
      double xin[3] = {xx[0], xx[1], xx[2]};
      swe_azalt(jdUt, SE_EQU2HOR, geopos, 0.0, 0.0, xin, xaz);
      *alt = xaz[1];
      *hourAngle = norm360(swe_sidtime(jdUt) * 15.0 + c.lonEastDeg - xx[0]);
    };
    const double midnight = swe_julday(c.year, c.month, c.day, c.zoneHours, SE_GREG_CAL);
    double worst = 0.0;
    for (const HorizonEvent &e : events) {
      const double jd = midnight + e.minutes / 1440.0;
      const int body = e.obj - 1;
      auto g = [&](double t) {
        double alt, h;
        sky(t, body, &alt, &h);
        if (e.kind == kRises || e.kind == kSets) return alt;
        return signedDifference(e.kind == kZeniths ? 0.0 : 180.0, h);
      };
      double truth = Bisect(g, jd - 10.0 / 1440.0, jd + 10.0 / 1440.0);
      ASSERT_FALSE(std::isnan(truth)) << e.obj << " kind " << e.kind << " at " << e.minutes;
      double off = std::fabs(truth - jd) * kSecondsPerDay;
      worst = std::fmax(worst, off);
      EXPECT_LT(off, c.tolSeconds) << e.obj << " kind " << e.kind << " at " << e.minutes;
    }
    RecordProperty(std::string("worstSeconds ") + c.id, std::to_string(worst));
  }
}

// Every event of a year search (one step a day, where the Moon moves up to
// 15 degrees between steps) against the same event of month searches with
// half-hour steps, for two months: the refined moments agree to a fraction
// of a second whichever way they were reached.
TEST(ExactTimesTest, DaySteppedEventsAgreeWithHalfHourSteps) {
  auto search = [](int span, int month) {
    ResetAllState();
    ApplyRestrictionDefaults();
    us.exactTimes = true;
    us.charts.daySearch = true;
    us.charts.daySpan = span;
    us.searchYears = 1;
    ciChart[kTransitChart].month = static_cast<int16_t>(span == 1 ? 1 : 0);
    ciChart[kMainChart] = MakeChartInfo(month, 1, 2000, 12.0, 0.0, 0.0, 0.0, 51.29);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    return computeDaySearch(false).events;
  };
  auto jd = [](const DayEvent &e) {
    return swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) + e.minutes / 1440.0;
  };
  std::vector<DayEvent> fine = search(1, 1), february = search(1, 2);
  fine.insert(fine.end(), february.begin(), february.end());
  int matched = 0;
  double worst = 0.0;
  for (const DayEvent &e : search(2, 1)) {
    if (e.month > 2) break;
    double nearest = INFINITY;
    for (const DayEvent &f : fine)
      if (f.obj1 == e.obj1 && f.kind == e.kind && f.value2 == e.value2)
        nearest = std::fmin(nearest, std::fabs(jd(f) - jd(e)) * kSecondsPerDay);
    if (nearest > 600.0) continue;  // a pair meeting twice within a day
    matched++;
    worst = std::fmax(worst, nearest);
    EXPECT_LT(nearest, 0.5) << e.month << "/" << e.day << " " << e.obj1 << " " << e.kind << " "
                            << e.value2;
  }
  EXPECT_GT(matched, 300);
  RecordProperty("worstSeconds", std::to_string(worst));
}

// The zero of the search's own quantity, wherever the casting's velocities
// are no true rates (parallels, harmonic, sidereal and own-formula charts,
// progressions, the horizon): the refined moments of the default steps
// against linear interpolation over steps so short (30 seconds in a day, 15
// minutes in a month, 90 minutes of a progressed month, 7.5 seconds at the
// horizon) that it is exact to
// milliseconds. Each refined event has its twin within a second.
struct Variant {
  const char *id;
  std::function<void()> set;
  char search;  // 'd' one day, 't' a month of transits, 'p' progressed transits, 'z' horizon
};

struct Timed {
  int a, kind, b;
  double minutes;
};

std::vector<Timed> Search(const Variant &v, bool exact, int divisions) {
  ResetAllState();
  ApplyRestrictionDefaults();
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  v.set();
  castChart(castOptionsOf(us, is));
  us.exactTimes = exact;
  us.searchDivisions = divisions;
  std::vector<Timed> out;
  if (v.search == 'd') {
    us.charts.daySearch = true;
    for (const DayEvent &e : computeDaySearch(false).events)
      out.push_back({e.obj1, e.kind, e.value2, e.minutes});
  } else if (v.search == 'z') {
    for (const HorizonEvent &e : computeHorizonEvents())
      out.push_back({e.obj, e.kind, 0, e.minutes});
  } else {
    us.charts.transitSearch = true;
    restrictTransit[oMoon] = 0;
    // Progressed, a year: its objects move a day's worth in a year.
    ciChart[kTransitChart] =
        MakeChartInfo(v.search == 'p' ? 0 : 3, 1, 2010, 0.0, 0.0, 0.0, 0.0, 51.29);
    for (const TransitEvent &e : computeTransitSearch(v.search == 'p').events)
      out.push_back({e.transitObj, e.kind, e.natalObj,
                     (swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) - 2455256.5) * 1440.0 +
                         e.minutes});
  }
  return out;
}

TEST(ExactTimesTest, RefinedMomentsAgreeWithFineSteps) {
  const Variant variants[] = {
      {"plain day", [] {}, 'd'},
      {"parallels", [] { us.charts.parallelAspects = true; }, 'd'},
      {"harmonic 3", [] { us.harmonic = 3; }, 'd'},
      {"sidereal", [] { us.sidereal = true; }, 'd'},
      {"own formulas", [] { us.useEphemerisFiles = false; }, 'd'},
      {"transits", [] {}, 't'},
      {"transit parallels", [] { us.charts.parallelAspects = true; }, 't'},
      {"progressed transits", [] {}, 'p'},
      // With the files the refined horizon events are the library's (see
      // HorizonEventsAgreeWithTheLibrarysHorizon); with the own formulas they
      // stay in the horizon chart's frame.
      {"horizon, own formulas", [] { us.useEphemerisFiles = false; }, 'z'},
  };
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.id);
    const bool horizon = v.search == 'z';
    std::vector<Timed> exact = Search(v, true, 48);
    std::vector<Timed> fine = Search(v, false, horizon ? 240 : v.search == 'p' ? 480 : 2880);
    ASSERT_FALSE(exact.empty());
    int matched = 0;
    double worst = 0.0;
    for (const Timed &e : exact) {
      double nearest = INFINITY;
      for (const Timed &f : fine)
        if (f.a == e.a && f.kind == e.kind && f.b == e.b)
          nearest = std::fmin(nearest, std::fabs(f.minutes - e.minutes) * 60.0);
      // A slow pair that meets twice within one of the default steps is
      // found by the fine steps alone; the refined twin is further away.
      if (nearest > 600.0) continue;
      matched++;
      worst = std::fmax(worst, nearest);
      EXPECT_LT(nearest, 1.0) << e.a << " " << e.kind << " " << e.b << " at " << e.minutes;
    }
    EXPECT_GE(matched * 10, static_cast<int>(exact.size()) * 9);
    RecordProperty(std::string("worstSeconds ") + v.id, std::to_string(worst));
  }
}

}  // namespace

namespace {

// The clock of a search line, "H:MM:SS" with "am"/"pm" or 24-hour, in
// seconds after midnight; -1 when the line has no such clock.
int ClockSeconds(const std::string &line) {
  int h = 0, m = 0, s = 0;
  char half[3] = {0, 0, 0};
  size_t at = line.find(':');
  if (at == std::string::npos || at < 2) return -1;
  if (std::sscanf(line.c_str() + at - 2, "%d:%d:%d%2[ap]", &h, &m, &s, half) < 3) return -1;
  if (half[0] == 'p' && h != 12) h += 12;
  if (half[0] == 'a' && h == 12) h = 0;
  return (h * 60 + m) * 60 + s;
}

// The binary prints the seconds with --exact only: the vernal equinox of
// 2000 in the daily search at Greenwich, against swe_solcross_ut.
TEST(ExactTimesTest, BinaryPrintsTheSecondsOfTheEquinox) {
  const std::vector<std::string> chart = {"-qa", "3",    "20",    "2000", "12:00",
                                          "0",   "0E00", "51N29", "-d"};
  char error[256];
  double truth =
      swe_solcross_ut(0.0, swe_julday(2000, 3, 19, 0.0, SE_GREG_CAL), SEFLG_SWIEPH, error);
  double truthSeconds = (truth - swe_julday(2000, 3, 20, 0.0, SE_GREG_CAL)) * kSecondsPerDay;
  for (bool clock24 : {false, true}) {
    std::vector<std::string> args = chart;
    args.push_back("--exact");
    if (clock24) args.push_back("-Yt");
    RunResult r = RunZenotar(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string equinox;
    for (const std::string &line : Lines(r.out))
      if (line.find("(Vernal Equinox)") != std::string::npos) equinox = line;
    ASSERT_FALSE(equinox.empty()) << r.out;
    EXPECT_EQ(equinox,
              clock24 ? "(Mon)  3/20/2000  7:35:15     Sun (Pis) --> Aries (Vernal Equinox)"
                      : "(Mon)  3/20/2000  7:35:15am     Sun (Pis) --> Aries (Vernal Equinox)");
    EXPECT_LE(std::fabs(ClockSeconds(equinox) - truthSeconds), 1.0) << equinox;
  }
  RunResult help = RunZenotar({"--help"});
  EXPECT_NE(help.out.find("\n  --exact  "), std::string::npos) << help.out;
  RunResult plain = RunZenotar(chart);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("(Mon)  3/20/2000  7:35am     Sun (Pis) --> Aries (Vernal Equinox)\n"),
            std::string::npos)
      << plain.out;
}

// Workers that search a part of the range each give the same seconds as one
// process: searches of the days over years, of transits, of parallels.
TEST(ExactTimesTest, WorkersGiveTheSameSeconds) {
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36", "--exact"};
  for (std::vector<std::string> search :
       {std::vector<std::string>{"-dY", "2"}, {"-tY", "2000", "2"}, {"-dy", "-gp"}}) {
    std::vector<std::string> args = chart;
    args.insert(args.end(), search.begin(), search.end());
    std::vector<std::string> one = args, four = args;
    one.insert(one.end(), {"--jobs", "1"});
    four.insert(four.end(), {"--jobs", "4"});
    RunResult a = RunZenotar(one), b = RunZenotar(four);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_GT(Lines(a.out).size(), 20u) << search[0];
    EXPECT_EQ(a.out, b.out) << search[0];
  }
}

// The saved chart holds the last printed event to its second; the events
// and their texts are those of the plain search, in the order of their
// exact times (two events close in time may change places).
TEST(ExactTimesTest, SavedChartHoldsTheExactMomentAndTheLinesStay) {
  auto search = [](bool exact) {
    ResetAllState();
    ApplyRestrictionDefaults();
    us.charts.transitSearch = true;
    ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    ciChart[kTransitChart] = MakeChartInfo(0, 1, 2000, 0.0, 0.0, 0.0, 0.0, 51.29);
    us.exactTimes = exact;
    return Capture([] { PrintTransitSearch(false); });
  };
  std::vector<std::string> plain = Lines(search(false));
  std::vector<std::string> exact = Lines(search(true));
  TransitSearchResult r = computeTransitSearch(false);
  ASSERT_FALSE(r.events.empty());
  const TransitEvent &last = r.events.back();
  const ChartInfo &saved = ciChart[kSavedChart];
  EXPECT_EQ(saved.month, last.month);
  EXPECT_EQ(saved.day, last.day);
  EXPECT_NEAR(unpack(saved.time) * 60.0, last.minutes, 1e-6);
  // Apart from the clock (three characters longer) every line is the same.
  ASSERT_EQ(plain.size(), exact.size());
  std::vector<std::string> plainTexts, exactTexts;
  int moved = 0;
  for (size_t i = 0; i < plain.size(); i++) {
    ASSERT_GE(exact[i].size(), 21u);
    plainTexts.push_back(plain[i].substr(0, 11) + plain[i].substr(18));
    exactTexts.push_back(exact[i].substr(0, 11) + exact[i].substr(21));
    moved += plain[i].substr(11, 5) != exact[i].substr(11, 5);
    if (i > 0 && exact[i].substr(0, 11) == exact[i - 1].substr(0, 11)) {
      EXPECT_LE(ClockSeconds(exact[i - 1].substr(10)), ClockSeconds(exact[i].substr(10)))
          << exact[i - 1] << " / " << exact[i];
    }
  }
  std::sort(plainTexts.begin(), plainTexts.end());
  std::sort(exactTexts.begin(), exactTexts.end());
  EXPECT_EQ(plainTexts, exactTexts);
  // The interpolated minutes of 15-hour steps are often off.
  EXPECT_GT(moved, 0);
}

}  // namespace
