// The daily search: event times against the ephemeris library (the exact
// moment bisected on swe_calc_ut), the printed lines of the binary, the
// calendar of a year search, the chart restored afterwards, and the range
// messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "searches/day_search.h"
#include "support/bisect.h"
#include "support/capture.h"
#include "support/library_declination.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

const int kBody[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                       SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};

// Longitude and speed (degrees, degrees per day) from the library.
void Library(double jdUt, int obj, double *lonDeg, double *speedDegPerDay) {
  double xx[6];
  char error[256];
  ASSERT_GE(swe_calc_ut(jdUt, kBody[obj], SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0) << error;
  *lonDeg = xx[0];
  *speedDegPerDay = xx[3];
}

// A month searched with the main chart at Greenwich (zone 0), 48 steps a day.
DaySearchResult SearchMonth(int month, int year, bool files) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.useEphemerisFiles = files;
  us.charts.daySearch = true;
  us.charts.daySpan = 1;
  ciChart[kTransitChart].month = 1;
  ciChart[kMainChart] = MakeChartInfo(month, 1, year, 12.0, 0.0, 0.0, 0.0, 51.29);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  return computeDaySearch(false);
}

double JulianDayUt(const DayEvent &e) {
  return swe_julday(e.year, e.month, e.day, 0.0, SE_GREG_CAL) + e.minutes / 1440.0;
}

struct TimeCase {
  const char *id;
  int month, year;
  int obj1, kind, value2;  // the event searched for (value2 as DayEvent holds it)
  double tolMinutes;       // linear interpolation over a 30 minute step
  const char *source;
};

// The library's function whose zero is the event: the distance past the
// sign boundary, past the exact aspect, or the speed.
double EventFunction(const TimeCase &c, double jdUt) {
  double lon1, v1;
  Library(jdUt, c.obj1, &lon1, &v1);
  if (c.kind == kEventSignChange) return signedDifference((c.value2 - 1) * 30.0, lon1);
  if (c.kind == kEventDirection) return v1;
  double lon2, v2;
  Library(jdUt, c.value2, &lon2, &v2);
  return signedDifference(norm360(lon1 + aspectAngle[c.kind]), lon2);
}

TEST(DaySearchTest, EventTimesAgreeWithTheLibrary) {
  const TimeCase cases[] = {
      {"vernal equinox 2000", 3, 2000, oSun, kEventSignChange, 1, 0.1, "swe_calc_ut bisected"},
      {"Sun into Capricorn 1999", 12, 1999, oSun, kEventSignChange, 10, 0.1, "swe_calc_ut"},
      {"Moon into Taurus Jan 2000", 1, 2000, oMoon, kEventSignChange, 2, 0.1, "swe_calc_ut"},
      {"Mercury into Aquarius Jan 2000", 1, 2000, oMercury, kEventSignChange, 11, 0.1,
       "swe_calc_ut"},
      {"new moon Jan 2000", 1, 2000, oSun, kConjunction, oMoon, 0.1, "swe_calc_ut"},
      {"full moon Jan 2000", 1, 2000, oSun, kOpposition, oMoon, 0.1, "swe_calc_ut"},
      {"Mercury stations Feb 2000", 2, 2000, oMercury, kEventDirection, 1, 1.0, "speed zero"},
      {"Mars stations Dec 2005", 12, 2005, oMars, kEventDirection, 0, 1.0, "speed zero"},
  };
  double worst = 0.0;
  for (const TimeCase &c : cases) {
    SCOPED_TRACE(c.id);
    DaySearchResult r = SearchMonth(c.month, c.year, true);
    int found = 0;
    for (const DayEvent &e : r.events) {
      if (e.obj1 != c.obj1 || e.kind != c.kind || e.value2 != c.value2) continue;
      found++;
      double jd = JulianDayUt(e);
      double truth = Bisect([&](double t) { return EventFunction(c, t); }, jd - 0.05, jd + 0.05);
      ASSERT_FALSE(std::isnan(truth)) << "no such event near " << e.day << " " << e.minutes;
      double off = std::fabs(jd - truth) * 1440.0;
      worst = std::fmax(worst, off);
      EXPECT_LT(off, c.tolMinutes) << e.month << "/" << e.day << " " << e.minutes;
    }
    EXPECT_GE(found, 1);
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

struct ProgressedCase {
  const char *id;
  int year, years;   // the span searched
  double zoneHours;  // the zone the natal moment is given in, west positive
  double tolMinutes;
  const char *source;
};

// The progressed day search: the natal chart progressed to each local day
// of the span in the chart's zone. Its events between Sun..Pluto (aspects
// and sign changes) against the library's positions of natal moment +
// (moment - natal moment) / 365.25, bisected; the same birth moment given
// in two zones has its events at the same moments.
TEST(DaySearchTest, ProgressedTimesAgreeWithTheLibrary) {
  const ProgressedCase cases[] = {
      {"the examples' chart, zone 5, ten years", 2000, 10, 5.0, 2.0,
       "swe_calc_ut at the progressed moment, bisected"},
      {"the same moment in zone 0", 2000, 10, 0.0, 2.0, "swe_calc_ut"},
      {"the same moment in zone 8 east", 2001, 1, -8.0, 2.0, "swe_calc_ut"},
  };
  // 20 Aug 1995 10:30pm at zone 5 west: 21 Aug 1995 3:30 UT.
  const double natalJd = swe_julday(1995, 8, 21, 3.5, SE_GREG_CAL);
  auto progressedLon = [&](double jdUt, int obj) {
    double lon, speed;
    Library(natalJd + (jdUt - natalJd) / 365.25, obj, &lon, &speed);
    return lon;
  };
  for (const ProgressedCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    us.charts.daySearch = true;
    us.charts.daySpan = 3;
    us.searchYears = c.years;
    // The local clock of 3:30 UT in the case's zone, a day earlier or later.
    double localHours = 3.5 - c.zoneHours;
    int day = 21;
    if (localHours < 0.0) localHours += 24.0, day--;
    if (localHours >= 24.0) localHours -= 24.0, day++;
    double packedZone = c.zoneHours < 0.0 ? -std::floor(-c.zoneHours) : std::floor(c.zoneHours);
    ciChart[kMainChart] = MakeChartInfo(8, day, 1995, std::floor(localHours) +
                                                          (localHours - std::floor(localHours)) * 0.6,
                                        0.0, packedZone, 122.20, 47.36);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    ciChart[kTransitChart].month = 0;
    ciChart[kTransitChart].year = static_cast<int16_t>(c.year);
    DaySearchResult r = computeDaySearch(true);
    int checked = 0;
    for (const DayEvent &e : r.events) {
      if (e.obj1 < oSun || e.obj1 > oPluto) continue;
      if (e.kind > 0 && (e.value2 < oSun || e.value2 > oPluto)) continue;
      if (e.kind == kEventDirection) continue;
      const double jd = JulianDayUt(e) + c.zoneHours / 24.0;
      double truth = NAN;
      if (e.kind == kEventSignChange) {
        truth = Bisect(
            [&](double t) { return signedDifference((e.value2 - 1) * 30.0, progressedLon(t, e.obj1)); },
            jd - 0.5, jd + 0.5);
      } else {
        for (double side : {1.0, -1.0}) {
          double t = Bisect(
              [&](double x) {
                return signedDifference(norm360(progressedLon(x, e.obj1) + side * aspectAngle[e.kind]),
                                        progressedLon(x, e.value2));
              },
              jd - 0.5, jd + 0.5);
          if (!std::isnan(t) && (std::isnan(truth) || std::fabs(t - jd) < std::fabs(truth - jd)))
            truth = t;
        }
      }
      ASSERT_FALSE(std::isnan(truth)) << e.obj1 << " " << e.kind << " " << e.value2 << " on "
                                      << e.month << "/" << e.day << "/" << e.year;
      checked++;
      EXPECT_LT(std::fabs(truth - jd) * 1440.0, c.tolMinutes)
          << e.obj1 << " " << e.kind << " " << e.value2 << " on " << e.month << "/" << e.day << "/"
          << e.year << " " << e.minutes;
    }
    EXPECT_GE(checked, 1);
  }
}

// A year searched in the Lahiri zodiac: every sign change of the Sun to
// Pluto lies where the library's own sidereal longitude (SEFLG_SIDEREAL)
// crosses the sign's start, to the second the exact times are printed to
// (longer for the slow bodies).
// The offset moves 50" a year, which an offset kept from the chart's moment
// would show as the Sun's ingresses drifting by some 20 minutes by the year's end.
TEST(DaySearchTest, SiderealSignChangesAgreeWithTheLibrarysSiderealLongitudes) {
  RunResult r = RunZenotar(Words("-qa Jan 1 2000 12:00 0 0E 51N --sidereal lahiri -dy --exact "
                                 "--json"));
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json events = nlohmann::json::parse(r.out);
  auto siderealLongitude = [](double jdUt, int obj) {
    double xx[6];
    char error[256];
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0.0, 0.0);
    EXPECT_GE(swe_calc_ut(jdUt, kBody[obj], SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, error), 0)
        << error;
    return xx[0];
  };
  int changes = 0, sunChanges = 0;
  double worstSeconds = 0.0;
  for (const auto &e : events) {
    if (e["kind"] != "signChange") continue;
    const int obj = e["object1"]["index"].get<int>();
    if (obj < oSun || obj > oPluto) continue;
    const int sign = e["newSign"].get<int>();
    const double jd = e["julianDayUt"].get<double>();
    // The sign entered: forwards its start, backwards (retrograde) its end.
    const double boundaryDeg = (e["object1"]["retrograde"].get<bool>() ? sign : sign - 1) * 30.0;
    double truth = Bisect(
        [&](double t) { return signedDifference(boundaryDeg, siderealLongitude(t, obj)); },
        jd - 0.05, jd + 0.05);
    ASSERT_FALSE(std::isnan(truth)) << e.dump();
    // A second of the printed time, and 0.05" of longitude (the program's
    // sidereal longitudes agree with the library's to 0.01") at the body's
    // speed: some 1.3 s for the Sun, 12 s for a slow Saturn.
    double xx[6];
    char error[256];
    swe_calc_ut(truth, kBody[obj], SEFLG_SWIEPH | SEFLG_SPEED, xx, error);
    const double arcsecPerSecond = std::fabs(xx[3]) * 3600.0 / 86400.0;
    const double allowedSeconds = 1.0 + 0.05 / arcsecPerSecond;
    const double seconds = std::fabs(jd - truth) * 86400.0;
    worstSeconds = std::fmax(worstSeconds, seconds);
    EXPECT_LT(seconds, allowedSeconds) << e.dump();
    changes++;
    if (obj == oSun) sunChanges++;
  }
  EXPECT_EQ(sunChanges, 12);
  EXPECT_GT(changes, 150);  // the Moon alone enters some 160 signs a year
  RecordProperty("worstSeconds", std::to_string(worstSeconds));
}

// The own formulas find the same moments, to their accuracy.
TEST(DaySearchTest, OwnFormulasFindTheSameMoments) {
  DaySearchResult lib = SearchMonth(1, 2000, true);
  DaySearchResult own = SearchMonth(1, 2000, false);
  int matched = 0;
  for (const DayEvent &e : lib.events) {
    if (e.obj1 > oPluto || (e.kind > 0 && e.value2 > oPluto)) continue;
    for (const DayEvent &o : own.events) {
      if (o.obj1 != e.obj1 || o.kind != e.kind || o.value2 != e.value2) continue;
      double off = std::fabs(JulianDayUt(o) - JulianDayUt(e)) * 1440.0;
      if (off > 720.0) continue;
      matched++;
      // Slow planets in slow aspects drift most: 1 arcminute of the own
      // formulas is two hours of Jupiter against Saturn.
      double tol = (e.obj1 <= oMoon && e.value2 <= oMoon) || e.obj1 == oMoon ? 10.0 : 240.0;
      EXPECT_LT(off, tol) << e.obj1 << " " << e.kind << " " << e.value2 << " " << e.day;
    }
  }
  EXPECT_GT(matched, 50);
}

TEST(DaySearchTest, ComputedPointsOnlyInAProgressedSearch) {
  DaySearchResult r = SearchMonth(1, 2000, true);
  for (const DayEvent &e : r.events) {
    EXPECT_FALSE(isComputedPoint(e.obj1));
    if (e.kind > 0) {
      EXPECT_FALSE(isComputedPoint(e.value2));
    }
  }
  ciChart[kTransitChart].month = 1;
  ciChart[kTransitChart].year = 2030;
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  DaySearchResult p = computeDaySearch(true);
  bool point = false;
  for (const DayEvent &e : p.events)
    point |= isComputedPoint(e.obj1) || (e.kind > 0 && isComputedPoint(e.value2));
  EXPECT_TRUE(point);
}

// The current chart is the main chart again, cast; the saved chart holds the
// last printed event.
TEST(DaySearchTest, RestoresTheMainChartAndSavesTheLastEvent) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.charts.daySearch = true;
  ciChart[kMainChart] = MakeChartInfo(3, 20, 2000, 12.0, 0.0, 0.0, 0.0, 51.29);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  ChartPositions before = cp0;
  std::string out = Capture([] { PrintDaySearch(false); });
  EXPECT_EQ(std::memcmp(&before, &cp0, sizeof before), 0);
  EXPECT_EQ(ciChart[kCurrentChart].day, 20);
  EXPECT_DOUBLE_EQ(ciChart[kCurrentChart].time, 12.0);
  std::vector<std::string> lines = Lines(out);
  ASSERT_FALSE(lines.empty());
  const ChartInfo &saved = ciChart[kSavedChart];
  char clock[16];
  int h = static_cast<int>(saved.time), m = static_cast<int>(std::lround((saved.time - h) * 100));
  std::snprintf(clock, sizeof clock, "%d:%02d%s", h % 12 == 0 ? 12 : h % 12, m,
                h < 12 ? "am" : "pm");
  EXPECT_NE(lines.back().find(std::string(" ") + clock + " "), std::string::npos)
      << lines.back() << " / " << clock;
  EXPECT_EQ(saved.month, 3);
  EXPECT_EQ(saved.day, 20);
}

// The dates a year search prints: every day of the year once, in order.
std::vector<std::string> DatesOf(const std::string &out) {
  std::vector<std::string> dates;
  for (const std::string &line : Lines(out)) {
    std::string date = line.substr(6, 10);
    if (dates.empty() || dates.back() != date) dates.push_back(date);
  }
  return dates;
}

TEST(DaySearchTest, YearSearchThroughLeapDaysAndTheCalendarChange) {
  struct Case {
    const char *year;
    const char *present;  // a date that must appear
    const char *absent;   // one that must not
  } cases[] = {
      {"2000", " 2/29/2000", nullptr},   // Gregorian leap century
      {"1900", " 2/28/1900", " 2/29/1900"},
      {"1500", " 2/29/1500", nullptr},   // Julian leap year
      {"1582", "10/16/1582", "10/ 5/1582"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.year);
    // The Moon alone changes sign or makes an aspect to the Sun nearly every day.
    RunResult r = RunZenotar({"-qa", "1", "1", c.year, "12:00", "0", "0E00", "51N29", "-R0",
                              "-R", "1", "2", "-dy"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> dates = DatesOf(r.out);
    auto has = [&](const char *d) {
      for (const std::string &x : dates)
        if (x == d) return true;
      return false;
    };
    EXPECT_TRUE(has(c.present));
    if (c.absent) {
      EXPECT_FALSE(has(c.absent));
    }
    for (int day = 5; day <= 14 && std::string(c.year) == "1582"; day++) {
      char d[32];
      std::snprintf(d, sizeof d, "10/%2d/1582", day);
      EXPECT_FALSE(has(d)) << d;
    }
    EXPECT_NE(r.out.find(" 1/ 1/" + std::string(c.year)), std::string::npos);
    EXPECT_NE(r.out.find("12/3"), std::string::npos);
  }
}

struct ParallelCase {
  const char *id;
  int month, day, year;      // one day at Greenwich, zone 0
  int steps;                 // steps a day
  bool exact;                // --exact
  std::vector<int> objects;  // the objects searched
  double tolMinutes;
  const char *source;
};

// Every parallel and contraparallel of the day's search is a moment at
// which the difference (or the sum) of two declinations changes sign, and
// every such moment of the day is found once: the library's declinations
// are scanned every five minutes and each sign change bisected.
TEST(DaySearchTest, ParallelsAreTheCrossingsOfTheDeclinations) {
  const std::vector<int> planets = {oSun,    oMoon,   oMercury, oVenus, oMars,  oJupiter,
                                    oSaturn, oUranus, oNeptune, oPluto, oCeres, oVesta};
  const ParallelCase cases[] = {
      // Ceres and Vesta moved alike for hours, near a contraparallel: the
      // declination of one within the range the other swept is no crossing.
      {"a day of planets and Ceres and Vesta", 1, 16, 2024, 48, false, planets, 1.0,
       "swe_calc_ut declinations bisected"},
      {"another day", 3, 11, 2024, 48, false, planets, 1.0, "swe_calc_ut"},
      // In one step a day the Moon passes both Mercury's declination and
      // its opposite.
      {"parallel and contraparallel in one step", 3, 11, 2024, 1, true, {oMoon, oMercury},
       1.0 / 60.0, "swe_calc_ut"},
  };
  auto body = [](int obj) { return obj == oCeres ? SE_CERES : obj == oVesta ? SE_VESTA : obj - 1; };
  for (const ParallelCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    for (int i = 0; i <= kLastObject; i++) restrictObject[i] = 1;
    for (int obj : c.objects) restrictObject[obj] = 0;
    us.charts.daySearch = true;
    us.charts.parallelAspects = true;
    us.searchDivisions = c.steps;
    us.exactTimes = c.exact;
    ciChart[kMainChart] = MakeChartInfo(c.month, c.day, c.year, 12.0, 0.0, 0.0, 0.0, 51.29);
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    DaySearchResult r = computeDaySearch(false);

    // The library's crossings of the day: pair, kind and moment.
    struct Crossing {
      int obj1, obj2, kind;
      double jd;
      bool found;
    };
    std::vector<Crossing> truth;
    const double midnight = swe_julday(c.year, c.month, c.day, 0.0, SE_GREG_CAL);
    constexpr int kScan = 288;
    std::vector<std::vector<double>> dec(c.objects.size(), std::vector<double>(kScan + 1));
    for (size_t i = 0; i < c.objects.size(); i++)
      for (int k = 0; k <= kScan; k++)
        dec[i][k] = LibraryDeclination(midnight + k / static_cast<double>(kScan), body(c.objects[i]));
    for (size_t i = 0; i < c.objects.size(); i++)
      for (size_t j = i + 1; j < c.objects.size(); j++)
        for (int kind = 1; kind <= 2; kind++) {
          const double s = kind == 1 ? -1.0 : 1.0;
          auto g = [&](double t) {
            return LibraryDeclination(t, body(c.objects[i])) +
                   s * LibraryDeclination(t, body(c.objects[j]));
          };
          for (int k = 0; k < kScan; k++) {
            double g0 = dec[i][k] + s * dec[j][k], g1 = dec[i][k + 1] + s * dec[j][k + 1];
            if ((g0 > 0.0) == (g1 > 0.0)) continue;
            double t0 = midnight + k / static_cast<double>(kScan);
            truth.push_back(Crossing{c.objects[i], c.objects[j], kind,
                                     Bisect(g, t0, t0 + 1.0 / kScan), false});
          }
        }
    ASSERT_FALSE(truth.empty());

    for (const DayEvent &e : r.events) {
      ASSERT_TRUE(e.kind == 1 || e.kind == 2);
      double jd = JulianDayUt(e);
      Crossing *match = nullptr;
      for (Crossing &x : truth)
        if (!x.found && x.obj1 == e.obj1 && x.obj2 == e.value2 && x.kind == e.kind &&
            std::fabs(x.jd - jd) * 1440.0 < c.tolMinutes)
          match = &x;
      EXPECT_TRUE(match) << "no such crossing: " << e.obj1 << (e.kind == 1 ? " Par " : " CPr ")
                         << e.value2 << " at " << e.minutes << " minutes";
      if (match) match->found = true;
    }
    for (const Crossing &x : truth)
      EXPECT_TRUE(x.found) << "not found: " << x.obj1 << (x.kind == 1 ? " Par " : " CPr ")
                           << x.obj2 << " at " << (x.jd - midnight) * 1440.0 << " minutes";
  }
}

// A span of years past the last year a chart can hold ends there, at once.
TEST(DaySearchTest, YearsEndWithTheLastYearOfTheRecords) {
  RunResult r = RunZenotar({"-qa", "1", "1", "19999", "12:00", "0", "0E00", "51N29", "-R0", "-R",
                            "1", "-dY", "2000000000"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("/20000 "), std::string::npos) << lines.back();
  EXPECT_NE(r.out.find("/19999 "), std::string::npos);
}

// Without the ephemeris files object 17 is the south node, always exactly
// opposite the node: the two are held in their opposition, which is no
// event. Rounding once flipped the sign of their distance from it, and the
// search printed oppositions every few steps, one with the moment minus
// infinity (shown as midnight). With -f their houses change as signs do.
TEST(DaySearchTest, TheNodeAndTheSouthNodeMakeNoOpposition) {
  const struct {
    const char *month, *day, *year;
  } dates[] = {{"11", "19", "1971"}, {"1", "1", "1995"}};
  for (const auto &d : dates) {
    SCOPED_TRACE(std::string(d.month) + "/" + d.day + "/" + d.year);
    RunResult r = RunZenotar({"-qa", d.month, d.day, d.year, "11:01am", "8", "122W20", "47N36",
                              "-b", "-f", "-R0", "-R", "16", "17", "-d"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    for (const std::string &line : lines)
      EXPECT_NE(line.find("-->"), std::string::npos) << line;
  }
}

struct CliCase {
  const char *id;
  std::vector<std::string> args;
  int status;
  const char *out;
  const char *err;
  const char *source;
};

TEST(DaySearchTest, PrintedLines) {
  const std::vector<std::string> chart = {"-qa", "3", "20", "1995", "12:00", "5", "122W20",
                                          "47N36"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const CliCase cases[] = {
      {"equinox", with({"-R0", "-R", "1", "2", "-d"}), 0,
       "(Mon)  3/20/1995  9:14pm     Sun (Pis) --> Aries (Vernal Equinox)\n", "",
       "2:14 UT 21 March 1995, swetest"},
      {"station in the step", with({"-R0", "-R", "10", "-dm"}), 0,
       "(Fri)  3/ 3/1995  9:32pm   Pluto <Sag> S/R\n", "", "Pluto's speed 0, swetest"},
      {"the Moon into Aries in the last half hour of a month",
       {"-qa", "3", "1", "2003", "12:00", "-3:40", "0E00", "51N29", "-R0", "-R", "2", "-dm"},
       0, nullptr, "", "swetest: the Moon at 0 Aries at 20:04 UT, 23:44 at 3:40 east"},
      {"progressed Fortune moving back into Aquarius",
       {"-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-R0", "-R", "18", "-dp",
        "6", "2002"},
       0, "(Thu)  6/20/2002  2:43am progr Fortune (Pis) --> Aquarius\n", "",
       "--exact: 2:43:34am, within the day's step"},
      {"nothing happens", with({"-R0", "-R", "10", "-d"}), 0, "No transit events found.\n", "",
       "Pluto alone on a quiet day"},
      {"nothing in a month, said once", with({"-R0", "-R", "9", "-dm"}), 0,
       "No transit events found.\n", "", "Neptune alone in March 1995"},
      {"steps out of range", with({"-d", "2881"}), 1, "",
       "Zenotar: Value 2881 passed to switch /d out of range.\n\n", "1..2880"},
      {"years out of range", with({"-dY", "0"}), 1, "",
       "Zenotar: Value 0 passed to switch /dY out of range.\n\n", "at least one year"},
      {"no aspect", with({"-R0", "-R", "10", "-D"}), 0, "Empty transit aspect list.\n", "",
       "one object has no partner"},
  };
  for (const CliCase &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, c.status);
    if (!c.out) {
      // Only the last line matters: the month's last event.
      EXPECT_EQ(Lines(r.out).back(), "(Mon)  3/31/2003 11:44pm    Moon (Pis) --> Aries");
      continue;
    }
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
