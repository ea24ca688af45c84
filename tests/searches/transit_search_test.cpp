// The transit search: a transit of Saturn to the natal Sun and a solar
// return against the library's exact moments, the span of several years,
// the natal chart cast again afterwards, and the printed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "searches/transit_search.h"
#include "support/bisect.h"
#include "support/capture.h"
#include "support/library_declination.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

double LibraryLon(double jdUt, int body) {
  double xx[6];
  char error[256];
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH, xx, error), 0) << error;
  return xx[0];
}

// The natal chart of the examples (Aug 20 1995 10:30pm, zone 5) cast; the
// transits at Greenwich.
void Natal() {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.charts.transitSearch = true;
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  ciChart[kTransitChart] = MakeChartInfo(1, 1, 2000, 0.0, 0.0, 0.0, 0.0, 51.29);
}

double JulianDayUt(const TransitEvent &e) {
  return swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) + e.minutes / 1440.0;
}

// The moment nearest jd within halfDays at which lon (degrees, of a Julian
// day UT) reaches natalLon + angle or natalLon - angle; *point receives the
// point reached. NaN when neither is reached. (The difference jumps where the
// longitude passes the point's opposite: such a jump is no root.)
double AspectMoment(const std::function<double(double)> &lon, double natalLon, double angle,
                    double jd, double halfDays, double *point = nullptr) {
  double best = NAN;
  for (double side : {1.0, -1.0}) {
    double p = norm360(natalLon + side * angle);
    auto g = [&](double x) { return signedDifference(p, lon(x)); };
    double t = Bisect(g, jd - halfDays, jd + halfDays);
    if (std::isnan(t) || std::fabs(g(t)) > 1e-4) continue;
    if (std::isnan(best) || std::fabs(t - jd) < std::fabs(best - jd)) {
      best = t;
      if (point) *point = p;
    }
  }
  return best;
}

struct Case {
  const char *id;
  int month, year;   // month 0: the whole year
  bool returns;
  int transitObj, transitBody, natalObj;
  double tolMinutes;
  const char *source;
};

TEST(TransitSearchTest, TimesAgreeWithTheLibrary) {
  const Case cases[] = {
      {"Saturn to the natal Sun, 2001..", 0, 2001, false, oSaturn, SE_SATURN, oSun, 30.0,
       "swe_calc_ut bisected"},
      {"Jupiter to the natal Moon", 0, 2003, false, oJupiter, SE_JUPITER, oMoon, 30.0,
       "swe_calc_ut"},
      {"solar return 2000", 8, 2000, true, oSun, SE_SUN, oSun, 2.0, "swe_calc_ut"},
      {"Mars to the natal Venus", 0, 2000, false, oMars, SE_MARS, oVenus, 10.0, "swe_calc_ut"},
  };
  double worst = 0.0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    Natal();
    is.returnSearch = c.returns;
    ciChart[kTransitChart].month = static_cast<int16_t>(c.month);
    ciChart[kTransitChart].year = static_cast<int16_t>(c.year);
    double natalLon = cp0.longitude[c.natalObj];
    TransitSearchResult r = computeTransitSearch(false);
    int found = 0;
    for (const TransitEvent &e : r.events) {
      if (c.returns) {
        EXPECT_EQ(e.transitObj, e.natalObj);
        EXPECT_EQ(e.kind, kConjunction);
      }
      if (e.transitObj != c.transitObj || e.natalObj != c.natalObj) continue;
      found++;
      double jd = JulianDayUt(e);
      // The aspect point the transit reaches, either side of the natal place.
      double best = NAN;
      for (double side : {1.0, -1.0}) {
        double point = norm360(natalLon + side * aspectAngle[e.kind]);
        double t = Bisect([&](double x) { return signedDifference(point, LibraryLon(x, c.transitBody)); },
                          jd - 0.7, jd + 0.7);
        if (!std::isnan(t) && (std::isnan(best) || std::fabs(t - jd) < std::fabs(best - jd)))
          best = t;
      }
      ASSERT_FALSE(std::isnan(best)) << e.month << "/" << e.day << " kind " << e.kind;
      double off = std::fabs(best - jd) * 1440.0;
      worst = std::fmax(worst, off);
      EXPECT_LT(off, c.tolMinutes) << e.month << "/" << e.day << "/" << e.year << " kind "
                                   << e.kind;
    }
    EXPECT_GE(found, 1);
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

// The natal chart of the examples: 20 Aug 1995 10:30pm at zone 5 is
// 21 Aug 1995 3:30 UT.
const double kNatalJdUt = 2449950.5 + 3.5 / 24.0;

// Days a year of the progressions (the default of _pd).
constexpr double kDaysPerYear = 365.25;

struct ProgressedCase {
  const char *id;
  bool solarArc;
  int year;
  int progressedObj, natalObj;  // Sun..Pluto
  double tolMinutes;            // a 15-hour step moves the chart 2.5 progressed minutes
  const char *source;
};

// Progressed transits: the moving chart is the natal chart progressed to each
// moment x, secondary (the positions of natal moment + (x - natal moment) /
// 365.25) or by solar arc (every natal position moved on by (x - the natal
// date's 0:00) / 365.25 degrees). The exact moment is bisected on those
// positions from the library.
TEST(TransitSearchTest, ProgressedTimesAgreeWithTheLibrary) {
  const ProgressedCase cases[] = {
      {"progressed Moon to the natal Sun", false, 2000, oMoon, oSun, 1.0,
       "swe_calc_ut at the progressed moment, bisected"},
      {"progressed Moon to the natal Jupiter", false, 2000, oMoon, oJupiter, 1.0, "swe_calc_ut"},
      {"progressed Mercury to the natal Uranus", false, 2001, oMercury, oUranus, 1.0,
       "swe_calc_ut"},
      {"solar arc Mars to the natal Neptune", true, 2000, oMars, oNeptune, 1.0,
       "swe_calc_ut at birth plus the arc, bisected"},
      {"solar arc Mercury to the natal Saturn", true, 2000, oMercury, oSaturn, 1.0,
       "swe_calc_ut"},
      {"solar arc Neptune to the natal Pluto", true, 2000, oNeptune, oPluto, 1.0, "swe_calc_ut"},
  };
  const double natalDate = swe_julday(1995, 8, 20, 0.0, SE_GREG_CAL);
  double worst = 0.0;
  for (const ProgressedCase &c : cases) {
    SCOPED_TRACE(c.id);
    Natal();
    restrictTransit[oMoon] = 0;  // left out of plain transits only
    us.solarArc = c.solarArc;
    ciChart[kTransitChart].month = 0;
    ciChart[kTransitChart].year = static_cast<int16_t>(c.year);
    const double natalLon = LibraryLon(kNatalJdUt, c.natalObj - 1);
    auto progressedLon = [&](double jdUt) {
      if (c.solarArc)
        return norm360(LibraryLon(kNatalJdUt, c.progressedObj - 1) +
                       (jdUt - natalDate) / kDaysPerYear);
      return LibraryLon(kNatalJdUt + (jdUt - kNatalJdUt) / kDaysPerYear, c.progressedObj - 1);
    };
    TransitSearchResult r = computeTransitSearch(true);
    EXPECT_FALSE(us.progressed);
    int found = 0;
    for (const TransitEvent &e : r.events) {
      if (e.transitObj != c.progressedObj || e.natalObj != c.natalObj) continue;
      found++;
      double jd = JulianDayUt(e);
      double best = AspectMoment(progressedLon, natalLon, aspectAngle[e.kind], jd, 1.0);
      ASSERT_FALSE(std::isnan(best)) << e.month << "/" << e.day << " kind " << e.kind;
      double off = std::fabs(best - jd) * 1440.0;
      worst = std::fmax(worst, off);
      EXPECT_LT(off, c.tolMinutes) << e.month << "/" << e.day << "/" << e.year << " kind "
                                   << e.kind;
    }
    EXPECT_GE(found, 1);
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

struct AngleCase {
  const char *id;
  int angle;        // oAscendant or oMidheaven, transiting
  int houseSystem;  // the program's number, and the library's letter
  char libraryLetter;
  double latDeg;    // the transits' place, on the Greenwich meridian
  int month, year;
  int steps;        // _d
  bool exact;
  double tolSeconds;
  const char *source;
};

// A transiting angle turns once a day, unevenly (the Ascendant faster or
// slower with the sign rising, without bound near the polar circle): every
// moment at which the library's angle reaches a point of an aspect (the
// five of the defaults) to the natal Sun or Moon is found once, and every
// event is such a moment. In a polar chart the Midheaven shown is turned
// through half a circle (_YH, on by default): there the library's
// Midheaven at a point is the chart's opposite it, which makes the aspect
// of the supplementary angle (a conjunction an opposition, a trine a
// sextile), and the jumps of the turn are no crossings.
TEST(TransitSearchTest, TransitingAnglesFoundAtEveryCrossing) {
  const AngleCase cases[] = {
      {"Ascendant at Greenwich's latitude, July 2024", oAscendant, kPlacidus, 'P', 51.5, 7, 2024,
       48, false, 20.0, "swe_houses, Placidus, scanned every two minutes and bisected"},
      {"Ascendant on the equator, March 2000", oAscendant, kPlacidus, 'P', 0.0, 3, 2000, 48, false,
       20.0, "swe_houses"},
      {"Ascendant, 192 steps, exact", oAscendant, kPlacidus, 'P', 51.5, 7, 2024, 192, true, 3.0,
       "swe_houses (its sidereal time has the nutation, the program's is mean)"},
      {"Midheaven of a chart that turns polar, Campanus at 70 north", oMidheaven, kCampanus, 'C',
       70.0, 7, 2024, 960, false, 20.0, "swe_houses, Campanus"},
      {"the same, exact", oMidheaven, kCampanus, 'C', 70.0, 7, 2024, 960, true, 3.0,
       "swe_houses, Campanus"},
  };
  // 15 June 1990 12:00 at Greenwich.
  const double natalJd = swe_julday(1990, 6, 15, 12.0, SE_GREG_CAL);
  const double aspects[5] = {0.0, 180.0, 90.0, 120.0, 60.0};
  for (const AngleCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    us.charts.transitSearch = true;
    us.exactTimes = c.exact;
    us.searchDivisions = c.steps;
    ASSERT_EQ(us.aspectCount, 5);
    ciChart[kMainChart] = MakeChartInfo(6, 15, 1990, 12.0, 0.0, 0.0, 0.0, 51.30);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    for (int i = 0; i <= kLastObject; i++) {
      restrictObject[i] = i != oSun && i != oMoon;
      restrictTransit[i] = i != c.angle;
    }
    us.houseSystem = c.houseSystem;
    ciChart[kTransitChart] = MakeChartInfo(c.month, 1, c.year, 0.0, 0.0, 0.0, 0.0, pack(c.latDeg));
    TransitSearchResult r = computeTransitSearch(false);

    auto angle = [&](double jdUt) {
      double cusps[13], ascmc[10];
      swe_houses(jdUt, c.latDeg, 0.0, c.libraryLetter, cusps, ascmc);
      return c.angle == oAscendant ? ascmc[0] : ascmc[1];
    };
    struct Crossing {
      int natalObj;
      double aspectDeg;  // the library's angle at natal + or - this
      double jd;
      bool found;
    };
    std::vector<Crossing> truth;
    const double first = swe_julday(c.year, c.month, 1, 0.0, SE_GREG_CAL);
    const double last = swe_julday(c.year + (c.month == 12), c.month % 12 + 1, 1, 0.0, SE_GREG_CAL);
    const double scanDays = 2.0 / 1440.0;
    const int scans = static_cast<int>(std::lround((last - first) / scanDays));
    std::vector<double> at(static_cast<size_t>(scans) + 1);
    for (int k = 0; k <= scans; k++) at[static_cast<size_t>(k)] = angle(first + k * scanDays);
    for (int n : {oSun, oMoon}) {
      const double natal = LibraryLon(natalJd, n - 1);
      for (double a : aspects)
        for (double side : {1.0, -1.0}) {
          if (side < 0.0 && (a == 0.0 || a == 180.0)) continue;
          const double point = norm360(natal + side * a);
          for (int k = 0; k < scans; k++) {
            double g0 = signedDifference(point, at[static_cast<size_t>(k)]);
            double g1 = signedDifference(point, at[static_cast<size_t>(k) + 1]);
            // Past the point's opposite the difference jumps: no root.
            if ((g0 > 0.0) == (g1 > 0.0) || std::fabs(g0 - g1) > 90.0) continue;
            double t0 = first + k * scanDays;
            truth.push_back(Crossing{
                n, a, Bisect([&](double t) { return signedDifference(point, angle(t)); }, t0,
                             t0 + scanDays),
                false});
          }
        }
    }
    ASSERT_GT(truth.size(), 400u);
    double worst = 0.0;
    for (const TransitEvent &e : r.events) {
      ASSERT_EQ(e.transitObj, c.angle);
      const double jd = JulianDayUt(e), a = aspectAngle[e.kind];
      Crossing *match = nullptr;
      for (Crossing &x : truth) {
        const double off = std::fabs(x.jd - jd) * 86400.0;
        if (x.found || x.natalObj != e.natalObj || off >= c.tolSeconds) continue;
        if (x.aspectDeg == a || (c.angle == oMidheaven && x.aspectDeg == 180.0 - a)) {
          match = &x;
          worst = std::fmax(worst, off);
        }
      }
      EXPECT_TRUE(match) << "no such crossing: natal " << e.natalObj << " kind " << e.kind
                         << " on " << e.month << "/" << e.day << " at " << e.minutes << " minutes";
      if (match) match->found = true;
    }
    for (const Crossing &x : truth)
      EXPECT_TRUE(x.found) << "not found: natal " << x.natalObj << " at " << x.aspectDeg
                           << " degrees, day " << x.jd - first;
    RecordProperty(std::string("worstSeconds ") + c.id, std::to_string(worst));
  }
}

struct TransitParallelCase {
  const char *id;
  int month, year;  // the month searched, transits at Greenwich
  int steps;        // steps a month
  int transitObj, transitBody;
  double tolSeconds;
  const char *source;
};

// Under parallels every event is a moment at which the transit's
// declination passes a natal declination or its opposite, and every such
// moment of the month is found once, both where the transit passes the two
// in one step. The natal chart: 15 June 1990 12:00 at Greenwich, Sun to
// Pluto. Truth: each step of the search over which the library's
// declination passes a natal one (or its opposite), the crossing bisected.
TEST(TransitSearchTest, ParallelsAreTheCrossingsOfTheNatalDeclinations) {
  const TransitParallelCase cases[] = {
      // In some of these 15-hour steps the Moon passes both a natal
      // declination near the equator and its opposite (Pluto's on 3
      // January).
      {"the Moon, January 2024", 1, 2024, 48, oMoon, SE_MOON, 1.0,
       "swe_calc_ut declinations bisected"},
      {"the Moon, half-hour steps", 1, 2024, 31 * 48, oMoon, SE_MOON, 1.0, "swe_calc_ut"},
      {"Mercury, March 2024", 3, 2024, 48, oMercury, SE_MERCURY, 1.0, "swe_calc_ut"},
  };
  const double natalJd = swe_julday(1990, 6, 15, 12.0, SE_GREG_CAL);
  for (const TransitParallelCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    us.charts.transitSearch = true;
    us.charts.parallelAspects = true;
    us.exactTimes = true;
    us.searchDivisions = c.steps;
    for (int i = 0; i <= kLastObject; i++) {
      restrictObject[i] = i < oSun || i > oPluto;
      restrictTransit[i] = i != c.transitObj;
    }
    ciChart[kMainChart] = MakeChartInfo(6, 15, 1990, 12.0, 0.0, 0.0, 0.0, 51.30);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    ciChart[kTransitChart] = MakeChartInfo(c.month, 1, c.year, 0.0, 0.0, 0.0, 0.0, 51.30);
    TransitSearchResult r = computeTransitSearch(false);

    struct Crossing {
      int natalObj, kind;
      double jd;
      bool found;
    };
    std::vector<Crossing> truth;
    const double first = swe_julday(c.year, c.month, 1, 0.0, SE_GREG_CAL);
    const double last = swe_julday(c.year + (c.month == 12), c.month % 12 + 1, 1, 0.0, SE_GREG_CAL);
    const double stepDays = (last - first) / c.steps;
    std::vector<double> transitDec(static_cast<size_t>(c.steps) + 1);
    for (int k = 0; k <= c.steps; k++)
      transitDec[static_cast<size_t>(k)] = LibraryDeclination(first + k * stepDays, c.transitBody);
    for (int n = oSun; n <= oPluto; n++) {
      const double natal = LibraryDeclination(natalJd, n - 1);
      for (int kind = 1; kind <= 2; kind++) {
        const double target = kind == 1 ? natal : -natal;
        auto g = [&](double t) { return LibraryDeclination(t, c.transitBody) - target; };
        for (int k = 0; k < c.steps; k++) {
          if ((transitDec[static_cast<size_t>(k)] > target) ==
              (transitDec[static_cast<size_t>(k) + 1] > target))
            continue;
          double t0 = first + k * stepDays;
          truth.push_back(Crossing{n, kind, Bisect(g, t0, t0 + stepDays), false});
        }
      }
    }
    ASSERT_FALSE(truth.empty());
    for (const TransitEvent &e : r.events) {
      ASSERT_EQ(e.transitObj, c.transitObj);
      double jd = JulianDayUt(e);
      Crossing *match = nullptr;
      for (Crossing &x : truth)
        if (!x.found && x.natalObj == e.natalObj && x.kind == e.kind &&
            std::fabs(x.jd - jd) * 86400.0 < c.tolSeconds)
          match = &x;
      EXPECT_TRUE(match) << "no such crossing: natal " << e.natalObj
                         << (e.kind == 1 ? " Par" : " CPr") << " on " << e.month << "/" << e.day
                         << " at " << e.minutes << " minutes";
      if (match) match->found = true;
    }
    for (const Crossing &x : truth)
      EXPECT_TRUE(x.found) << "not found: natal " << x.natalObj << (x.kind == 1 ? " Par" : " CPr")
                           << " at day " << x.jd - first;
  }
}

// In February 2009 the true node stood still twice near 309.22 (Aquarius),
// passing that point backwards, forwards and backwards again: a natal Sun
// there gets three conjunctions within the month, found in that order.
TEST(TransitSearchTest, RetrogradeLoopPerfectsOneAspectThreeTimes) {
  Natal();
  us.trueNode = true;
  // 29 Jan 1990 9:30 UT: the Sun at 309.217.
  ciChart[kMainChart] = MakeChartInfo(1, 29, 1990, 9.30, 0.0, 0.0, 0.0, 51.29);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  for (int i = 0; i <= kLastObject; i++) restrictObject[i] = i != oSun;
  for (int i = 0; i <= kLastObject; i++) restrictTransit[i] = i != oNode;
  ciChart[kTransitChart].month = 2;
  ciChart[kTransitChart].year = 2009;
  const double natalLon = LibraryLon(swe_julday(1990, 1, 29, 9.5, SE_GREG_CAL), SE_SUN);
  auto g = [&](double x) { return signedDifference(natalLon, LibraryLon(x, SE_TRUE_NODE)); };
  // The three passages from the library: 13, 21 and 24 February.
  const double first = swe_julday(2009, 2, 1, 0.0, SE_GREG_CAL);
  const double truth[3] = {Bisect(g, first + 10, first + 17), Bisect(g, first + 17, first + 22),
                           Bisect(g, first + 22, first + 27)};
  for (double t : truth) ASSERT_FALSE(std::isnan(t));
  TransitSearchResult r = computeTransitSearch(false);
  ASSERT_EQ(r.events.size(), 3u);
  const int motion[3] = {-2, 2, -2};  // backwards, forwards, backwards
  double worst = 0.0;
  for (int i = 0; i < 3; i++) {
    const TransitEvent &e = r.events[static_cast<size_t>(i)];
    EXPECT_EQ(e.kind, kConjunction);
    EXPECT_EQ(e.transitObj, oNode);
    EXPECT_EQ(e.transitMotion, motion[i]);
    double off = std::fabs(JulianDayUt(e) - truth[i]) * 1440.0;
    worst = std::fmax(worst, off);
    EXPECT_LT(off, 40.0) << i << ": " << e.day << " " << e.minutes;
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

TEST(TransitSearchTest, SeveralYearsBackwardsAndTheNatalChartAfterwards) {
  Natal();
  ChartPositions natal = cp0;
  ciChart[kTransitChart].month = -1;
  ciChart[kTransitChart].day = -2;
  ciChart[kTransitChart].year = 2000;
  TransitSearchResult r = computeTransitSearch(false);
  bool y1999 = false, y2000 = false;
  for (const TransitEvent &e : r.events) {
    EXPECT_TRUE(e.year == 1999 || e.year == 2000) << e.year;
    y1999 |= e.year == 1999;
    y2000 |= e.year == 2000;
  }
  EXPECT_TRUE(y1999 && y2000);
  EXPECT_EQ(std::memcmp(&natal, &cp0, sizeof natal), 0);
  EXPECT_EQ(ciChart[kTransitChart].day, -2);
  EXPECT_EQ(ciChart[kCurrentChart].day, 20);
  // Events come in time order.
  for (size_t i = 1; i < r.events.size(); i++)
    EXPECT_LE(JulianDayUt(r.events[i - 1]), JulianDayUt(r.events[i]) + 1e-9);
}

bool SameEvent(const TransitEvent &a, const TransitEvent &b) {
  return a.month == b.month && a.day == b.day && a.year == b.year && a.minutes == b.minutes &&
         a.natalObj == b.natalObj && a.kind == b.kind && a.transitObj == b.transitObj &&
         a.transitSign == b.transitSign && a.transitMotion == b.transitMotion &&
         a.natalSign == b.natalSign && a.natalMotion == b.natalMotion;
}

// The events handed over while the search goes on are the events it keeps
// when it collects them, in the same order: in one process each month's
// as soon as the month is complete (twelve hand-overs for a year, each
// holding that month's events); split over workers none are handed over
// and all come back at the end.
TEST(TransitSearchTest, EventsHandedOverMonthByMonth) {
  for (int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    Natal();
    us.jobs = jobs;
    ciChart[kTransitChart].month = 0;  // the twelve months of 2000
    const std::vector<TransitEvent> kept = computeTransitSearch(false).events;
    ASSERT_GT(kept.size(), 100u);

    Natal();
    us.jobs = jobs;
    ciChart[kTransitChart].month = 0;
    std::vector<std::vector<TransitEvent>> handed;
    const EventSink<TransitEvent> sink = [&](const std::vector<TransitEvent> &some) {
      handed.push_back(some);
    };
    TransitSearchResult r = computeTransitSearch(false, nullptr, &sink);
    EXPECT_EQ(r.failure, "");
    std::vector<TransitEvent> joined;
    for (const std::vector<TransitEvent> &some : handed)
      joined.insert(joined.end(), some.begin(), some.end());
    // Split, they come run by run once the workers are done, a month each.
    ASSERT_EQ(joined.size(), kept.size());
    for (size_t i = 0; i < kept.size(); i++) ASSERT_TRUE(SameEvent(joined[i], kept[i])) << i;
    EXPECT_TRUE(r.events.empty());
    ASSERT_EQ(handed.size(), 12u);
    for (size_t m = 0; m < handed.size(); m++) {
      EXPECT_FALSE(handed[m].empty());
      for (const TransitEvent &e : handed[m]) EXPECT_EQ(e.month, static_cast<int>(m) + 1);
    }
  }
}

// A year of transits with every object taking part, in one process: some
// 1.2 million events, which the search held all at once before printing
// them (an address space of 96 MB did not do). Printed month by month as
// the search goes on, they need less than 64 MB.
TEST(TransitSearchTest, AYearOfTransitsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit";
#else
  std::vector<std::string> words = {"-qa", "Aug", "20",  "1995", "10:30pm", "5", "122W20",
                                    "47N36", "-ty", "2000", "-RT1", "-u", "-U", "--jobs"};
  RunResult free = RunZenotar([&] {
    std::vector<std::string> w = words;
    w.push_back("1");
    return w;
  }());
  ASSERT_EQ(free.status, 0) << free.err;
  ASSERT_GT(Lines(free.out).size(), 1000000u);

  // The workers and the parent alike (each process has the limit): the
  // parent holds one worker's run at a time, not the whole output.
  for (const char *jobs : {"1", "2", "4", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    RunOptions options;
    options.binary = "/usr/bin/prlimit";
    std::vector<std::string> args = {"--as=67108864", "--", ZENOTAR_BINARY};
    args.insert(args.end(), words.begin(), words.end());
    args.push_back(jobs);
    RunResult limited = RunZenotar(args, options);
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_TRUE(limited.out == free.out);
  }
#endif
}

struct CliCase {
  const char *id;
  std::vector<std::string> args;
  int status;
  const char *out;
  const char *source;
};

TEST(TransitSearchTest, PrintedLines) {
  // The transits at Greenwich in the natal zone (the place and zone are set
  // first, as they also change the chart being entered).
  const std::vector<std::string> chart = {"-z", "5", "-zl", "0E00", "51N29", "-qa", "8", "20",
                                          "1995", "10:30pm", "5", "122W20", "47N36"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const CliCase cases[] = {
      {"solar return", with({"-R0", "-R", "1", "-tr", "8", "2000"}), 0,
       " 8/20/2000  3:42am trans     Sun (Leo) Con natal (Leo) Sun (Solar Return)\n",
       "natal Sun 147.6282; swetest: 147.6280 at 8:42 UT, 0.040 degrees an hour"},
      {"one square perfected three times", with({"-R0", "-R", "1", "-RT0", "-RT", "7", "-tY",
                                                 "2000", "3"}),
       0,
       " 7/10/2000 12:13pm trans  Saturn (Tau) Squ natal (Leo) Sun\n"
       "11/17/2000  3:10pm trans  Saturn [Tau] Squ natal (Leo) Sun\n"
       " 3/30/2001  6:23am trans  Saturn (Tau) Squ natal (Leo) Sun\n"
       " 8/31/2002  8:13pm trans  Saturn (Gem) Sex natal (Leo) Sun\n"
       "11/21/2002  4:43am trans  Saturn [Gem] Sex natal (Leo) Sun\n",
       "swetest: Saturn at 57.6282 at 17:13 UT on 10 Jul 2000"},
      {"months out of range", with({"-t", "13", "2000"}), 1, "", "1..12"},
      {"nothing found", with({"-R0", "-R", "1", "-RT0", "-RT", "10", "-t", "1", "2000"}), 0,
       "No transits found.\n", "Pluto makes no aspect to the natal Sun that month"},
  };
  for (const CliCase &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

// The return search is a setting of its pass: the next pass's _t searches
// every transit again.
TEST(TransitSearchTest, ReturnSearchEndsWithItsPass) {
  RunOptions o;
  o.input =
      "-z 5 -zl 0E00 51N29 -qa 8 20 1995 10:30pm 5 122W20 47N36 -R0 -R 1 -tr 8 2000\n"
      "-qa 8 20 1995 10:30pm 5 122W20 47N36 -t 8 2000\n"
      ".\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2) << r.err;
  size_t second = r.out.find("(Solar Return)");
  ASSERT_NE(second, std::string::npos);
  // The second pass lists the other planets' transits to the natal Sun.
  EXPECT_NE(r.out.find("trans   Venus (Leo) Con natal (Leo) Sun\n", second), std::string::npos);
}

// Transits by influence: the header with its transit block, then the
// aspects ranked; the orb from swetest's Saturn at the transit moment.
TEST(TransitSearchTest, TransitsByInfluence) {
  const std::vector<std::string> chart = {"-z", "5", "-zl", "0E00", "51N29", "-qa", "8", "20",
                                          "1995", "10:30pm", "5", "122W20", "47N36",
                                          "-R0", "-R", "1"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  // Saturn at 57.6754 (swetest, 11 Jul 2000 4:59 UT) past the square to the
  // natal Sun at 147.6282 by 2.8 minutes of arc: separating, shown as 0:02.
  RunResult r = RunZenotar(with({"-RT0", "-RT", "7", "-T", "7", "10", "2000"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[1], "Transits for");
  EXPECT_EQ(lines[3].rfind("  1: trans  Saturn (Tau) Squ natal (Leo) Sun       - sep 0:02' - power:", 0),
            0u)
      << lines[3];
  RunResult none = RunZenotar(with({"-RT0", "-RT", "10", "-T", "1", "10", "2000"}));
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(Lines(none.out).back(), "Empty transit list.");
}

}  // namespace
