// The aspect and midpoint grid: the orb rule and its worked cases, the
// admission filters, the cell encodings of both builders, and the aspects
// found in real charts against positions from swetest (run at test time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

constexpr double kOrbTolDeg = 1e-12;

class AspectGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    for (auto &r : restrictObject) r = 1;
    for (auto &r : restrictTransit) r = 1;
    for (ChartPositions *cp : {&cp0, &cp1, &cp2}) *cp = ChartPositions{};
  }
  void TearDown() override { ReleaseAspectGrid(); }

  // Puts object o into position set cp, unrestricted.
  static void Place(ChartPositions &cp, int o, double lonDeg, double latDeg = 0.0,
                    double speedDegPerDay = 0.0) {
    cp.longitude[o] = lonDeg;
    cp.latitude[o] = latDeg;
    cp.velocity[o] = speedDegPerDay * kRadPerDeg;
    restrictObject[o] = 0;
  }
  static int Code(int a, int b) { return grid->code[gridIndex(a, b)]; }
  static int Value(int a, int b) { return grid->value[gridIndex(a, b)]; }
};

// orb() over the rule's branches. Source: the orb rule and its worked cases
// (conjunction 7 + 1 + 1; star cap 1.2 with no additions; divisors 2.5, 6).
TEST_F(AspectGridTest, OrbRule) {
  struct Case {
    const char *id;
    int a, b, k;
    int relationMode;
    bool transits, parallels;
    double starMaxOrb;
    double expectedDeg;
  } cases[] = {
      {"Sun-Moon conjunction with both additions", oSun, oMoon, 1, 0, false, false, 1.2, 9.0},
      {"Sun-Mars square, one addition", oSun, oMars, 3, 0, false, false, 1.2, 8.0},
      {"Mercury-Venus sextile, no additions", oMercury, oVenus, 5, 0, false, false, 1.2, 6.0},
      {"Node max orb 3 caps, Sun addition still added", oNode, oSun, 1, 0, false, false, 1.2, 4.0},
      {"star and Sun: capped at 1.2, no addition", kFirstStar, oSun, 1, 0, false, false, 1.2, 1.2},
      {"star and Node: the Node's cap 3 above 1.2", oNode, 57, 2, 0, false, false, 1.2, 1.2},
      {"star with _YUo 5 and Node: Node cap 3", 57, oNode, 2, 0, false, false, 5.0, 3.0},
      {"star to star", 60, 61, 1, 0, false, false, 0.5, 0.5},
      {"transit comparison divides by 2.5", oSun, oMoon, 1, -4, false, false, 1.2, 3.6},
      {"comparison mode -1 divides by 2.5", oMars, oJupiter, 4, -1, false, false, 1.2, 2.8},
      {"synastry (mode 1) is not divided", oMars, oJupiter, 4, 1, false, false, 1.2, 7.0},
      {"_T divides by 2.5", oSun, oMoon, 1, 0, true, false, 1.2, 3.6},
      {"star in a comparison is never divided", kFirstStar, oSun, 1, -4, false, false, 1.2, 1.2},
      {"parallels divide by 6", oSun, oMoon, 1, 0, false, true, 1.2, 1.5},
      {"parallels take precedence over the comparison divisor", oMercury, oVenus, 2, -4, false,
       true, 1.2, 7.0 / 6.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    is.relationMode = static_cast<RelationMode>(c.relationMode);
    us.charts.transitInfluence = c.transits;
    us.charts.parallelAspects = c.parallels;
    us.starMaxOrb = c.starMaxOrb;
    EXPECT_NEAR(orb(c.a, c.b, c.k, gridOptionsOf(us, is)), c.expectedDeg, kOrbTolDeg);
  }
}

// admissible(): the disabled orb, _YC for minor cusps and angles, and the
// Node and Lilith without ephemeris files. Source: the admission rule.
TEST_F(AspectGridTest, Admission) {
  struct Case {
    const char *id;
    bool smartCusps, ephemerisFiles;
    int a, k, b;
    bool expected;
  } cases[] = {
      {"_YC off: anything", false, true, 22, 5, oSun, true},
      {"_YC off, _b off: the Node's opposition stays", false, false, oNode, 2, oSun, true},
      {"2nd cusp conjunct", true, true, 22, 1, oSun, true},
      {"2nd cusp square", true, true, oSun, 3, 22, false},
      {"12th cusp trine", true, true, 32, 4, oMars, false},
      {"Ascendant sextile", true, true, 21, 5, oSun, false},
      {"Midheaven opposite", true, true, oMoon, 2, 30, false},
      {"Ascendant semisextile", true, true, 21, 7, oSun, false},
      {"Ascendant sesquiquadrate", true, true, 21, 9, oSun, false},
      {"Ascendant square", true, true, 21, 3, oSun, true},
      {"Ascendant trine", true, true, 21, 4, oSun, true},
      {"Descendant square", true, true, 27, 3, oSun, false},
      {"Nadir square", true, true, oVenus, 3, 24, false},
      {"Midheaven square", true, true, 30, 3, oVenus, true},
      {"_b on: Node opposite", true, true, oNode, 2, oSun, true},
      {"_b off: Node opposite", true, false, oNode, 2, oSun, false},
      {"_b off: Node sextile", true, false, oSun, 5, oNode, false},
      {"_b off: Node square", true, false, oNode, 3, oSun, true},
      {"_b off: Lilith square", true, false, oLilith, 3, oSun, false},
      {"_b off: Lilith semisextile", true, false, oMars, 7, oLilith, false},
      {"_b off: Lilith trine", true, false, oLilith, 4, oSun, true},
      {"_b off: Lilith conjunct", true, false, oLilith, 1, oSun, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    us.skipMinorCuspAspects = c.smartCusps;
    us.useEphemerisFiles = c.ephemerisFiles;
    EXPECT_EQ(admissible(c.a, c.k, c.b), c.expected);
  }
  // A negative orb takes the aspect out of use whatever else holds.
  us.skipMinorCuspAspects = false;
  aspectOrb[4] = -1.0;
  EXPECT_FALSE(admissible(oSun, 4, oMoon));
  aspectOrb[4] = 0.0;
  EXPECT_FALSE(admissible(oSun, 4, oMoon));
}

// Aspect cells of the single-chart grid. Source: the worked cases (10 and 12
// Aries give 120; 59 degrees apart give Sextile -60; Conjunct beats
// Semisextile) and the applying rule.
TEST_F(AspectGridTest, AspectCells) {
  struct Body {
    int o;
    double lonDeg, speedDegPerDay;
  };
  struct Case {
    const char *id;
    Body a, b;
    int aspectCount;
    bool applying;
    double orbConj, orbSemisextile;  // 0: table default
    int expectedCode, expectedValue;
  } cases[] = {
      {"Sun 10 Ari, Moon 12 Ari", {oSun, 10, 1}, {oMoon, 12, 13}, 5, false, 0, 0, 1, 120},
      {"59 degrees apart", {oMercury, 100, 1}, {oVenus, 159, 1}, 5, false, 0, 0, 5, -60},
      {"59 degrees apart across Aries", {oMercury, 330, 1}, {oVenus, 29, 1}, 5, false, 0, 0, 5,
       -60},
      {"just outside the sextile's orb", {oMercury, 100, 1}, {oVenus, 166, 1}, 5, false, 0, 0, 0,
       0},
      {"sextile left out with _A 4", {oMercury, 100, 1}, {oVenus, 159, 1}, 4, false, 0, 0, 0, 0},
      {"Conjunct beats Semisextile", {oMars, 0, 0.5}, {oJupiter, 16, 0.1}, 7, false, 20, 20, 1,
       960},
      {"Semisextile alone when Conjunct's orb is short", {oMars, 0, 0.5}, {oJupiter, 16, 0.1}, 7,
       false, 7, 20, 7, -840},
      {"faster body ahead moving away: separating", {oSun, 10, 1}, {oMoon, 12, 13}, 5, true, 0, 0,
       1, 120},
      {"faster body behind closing in: applying", {oSun, 10, 1}, {oMoon, 8, 13}, 5, true, 0, 0, 1,
       -120},
      {"slower body ahead, faster one behind it closing: applying", {oMoon, 8, 13}, {oSun, 10, 1},
       5, true, 0, 0, 1, -120},
      {"retrograde body moving back into a trine: applying", {oSun, 10, 1}, {oMars, 133, -0.3}, 5,
       true, 0, 0, 4, -180},
      {"trine under exact, bodies drawing apart: separating", {oSun, 10, 1}, {oMars, 127, -0.3},
       5, true, 0, 0, 4, 180},
      {"trine under exact without applying orbs", {oSun, 10, 1}, {oMars, 127, -0.3}, 5, false, 0,
       0, 4, -180},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    us.aspectCount = c.aspectCount;
    us.charts.applyingOrbs = c.applying;
    if (c.orbConj != 0.0) aspectOrb[1] = c.orbConj;
    if (c.orbSemisextile != 0.0) aspectOrb[7] = c.orbSemisextile;
    Place(cp0, c.a.o, c.a.lonDeg, 0.0, c.a.speedDegPerDay);
    Place(cp0, c.b.o, c.b.lonDeg, 0.0, c.b.speedDegPerDay);
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
    int lo = std::min(c.a.o, c.b.o), hi = std::max(c.a.o, c.b.o);
    EXPECT_EQ(Code(lo, hi), c.expectedCode);
    EXPECT_EQ(Value(lo, hi), c.expectedValue);
  }
}

// Midpoint and diagonal cells. Source: the cell encodings (midpoint on the
// shorter arc, sign and arc minutes within it; diagonal whole degrees).
TEST_F(AspectGridTest, MidpointAndDiagonalCells) {
  Place(cp0, oSun, 10.0);
  Place(cp0, oMoon, 12.5);
  Place(cp0, oMars, 350.0);
  Place(cp0, oJupiter, 359.75);
  Place(cp0, oSaturn, 200.0);
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  struct Case {
    const char *id;
    int a, b, code, value;
  } cases[] = {
      {"Moon/Sun at 11 Ari 15", oMoon, oSun, 1, 675},
      {"Mars/Sun across Aries: 0 Ari", oMars, oSun, 1, 0},
      {"Jupiter/Moon across Aries: 6 Ari 07", oJupiter, oMoon, 1, 367},
      {"Saturn/Mars: 5 Cap", oSaturn, oMars, 10, 300},
      {"Saturn/Sun: the shorter arc, 15 Cap", oSaturn, oSun, 10, 900},
      {"diagonal Sun", oSun, oSun, 1, 10},
      {"diagonal Moon keeps whole degrees", oMoon, oMoon, 1, 12},
      {"diagonal Jupiter 29 Pis", oJupiter, oJupiter, 12, 29},
      {"diagonal Saturn 20 Lib", oSaturn, oSaturn, 7, 20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Code(c.a, c.b), c.code);
    EXPECT_EQ(Value(c.a, c.b), c.value);
  }
}

// Parallels and contraparallels: at longitude 90 the declination is the
// latitude plus the fixed obliquity, at 270 minus it. Source: the
// declination test, orb / 6 and at most two aspects.
TEST_F(AspectGridTest, DeclinationCells) {
  struct Case {
    const char *id;
    int a;
    double lonA, latA;
    int b;
    double lonB, latB;
    int aspectCount;
    int code, value;
  } cases[] = {
      {"parallel 1 degree apart (Sun-Moon orb 1.5)", oSun, 90, 0, oMoon, 90, 1.01, 5, 1, 60},
      {"not parallel 1.4 degrees apart without additions", oMercury, 90, 0, oVenus, 90, 1.4, 5, 0,
       0},
      {"parallel 1.1 degrees apart (orb 7/6)", oMercury, 90, 0, oVenus, 90, 1.11, 5, 1, 66},
      {"contraparallel across the equator", oMercury, 270, 0, oVenus, 90, 0.51, 5, 2, 30},
      {"contraparallel needs _A 2", oMercury, 270, 0, oVenus, 90, 0.5, 1, 0, 0},
      {"_A 18 still finds only the parallel", oSun, 90, 0, oMoon, 90, 1.01, 18, 1, 60},
      // At 180 the declination is asin(sin 0.5 cos e) = 0.4588 degrees.
      {"on the equator: parallel wins over the equal contraparallel", oMars, 0, 0, oJupiter, 180,
       0.5, 18, 1, 27},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    us.charts.parallelAspects = true;
    us.aspectCount = c.aspectCount;
    Place(cp0, c.a, c.lonA, c.latA);
    Place(cp0, c.b, c.lonB, c.latB);
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
    EXPECT_EQ(Code(c.a, c.b), c.code);
    EXPECT_EQ(Value(c.a, c.b), c.value);
  }
  EXPECT_NEAR(declinationOf(90.0, 0.0), 23.4457889, 1e-6);
  EXPECT_NEAR(declinationOf(270.0, -2.0), -25.4457889, 1e-6);
}

// _YC keeps the 2nd cusp to conjunctions and the Ascendant from sextiles.
// Source: the worked case of the insignificant-cusp filter.
TEST_F(AspectGridTest, MinorCuspFilterInTheGrid) {
  Place(cp0, oSun, 100.0);
  Place(cp0, 21, 160.0);   // Ascendant sextile the Sun
  Place(cp0, 22, 190.0);   // 2nd cusp square the Sun
  Place(cp0, 23, 101.0);   // 3rd cusp conjunct the Sun
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  EXPECT_EQ(Code(oSun, 21), 5);
  EXPECT_EQ(Code(oSun, 22), 3);
  EXPECT_EQ(Code(oSun, 23), 1);
  us.skipMinorCuspAspects = true;
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  EXPECT_EQ(Code(oSun, 21), 0);
  EXPECT_EQ(Code(oSun, 22), 0);
  EXPECT_EQ(Code(oSun, 23), 1);
}

// Restricted and central objects keep what an earlier build left; the block
// is obtained once and kept until released.
TEST_F(AspectGridTest, SkippedObjectsAndStorage) {
  Place(cp0, oSun, 10.0);
  Place(cp0, oMoon, 12.0);
  Place(cp0, oMars, 100.0);
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  AspectGrid *first = grid;
  EXPECT_EQ(Code(oSun, oMoon), 1);
  grid->code[gridIndex(oSun, oMars)] = 17;  // a mark no build writes
  grid->code[gridIndex(oMoon, oMars)] = 17;
  restrictObject[oMars] = 1;
  us.centerObject = oSun;
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  EXPECT_EQ(grid, first);
  EXPECT_EQ(Code(oSun, oMars), 17);
  EXPECT_EQ(Code(oMoon, oMars), 17);
  // A fresh block reads as empty where no build wrote.
  ReleaseAspectGrid();
  EXPECT_EQ(grid, nullptr);
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  EXPECT_EQ(Code(oSun, oMoon), 0);
  EXPECT_EQ(Code(oMoon, oMoon), 1);
}

// The comparison grid: chart 2 is the first object, chart 1 the second;
// orbs divided by 2.5; every combination including a = b; midpoints on
// request; only objects restricted in both tables left out. Source: the
// comparison builder.
TEST_F(AspectGridTest, ComparisonGrid) {
  is.relationMode = kModeComparison;
  Place(cp2, oSun, 10.0, 0.0, 1.0);    // chart 2
  Place(cp2, oMoon, 195.0, 0.0, 13.0);
  Place(cp2, oMars, 14.0);
  Place(cp2, oJupiter, 11.0);
  Place(cp1, oSun, 13.0, 0.0, 1.0);    // chart 1
  Place(cp1, oMoon, 12.0, 0.0, 13.0);
  Place(cp1, oMars, 19.0);
  Place(cp1, oJupiter, 11.0);
  restrictObject[oMars] = 1;           // restricted for charts only: kept
  restrictTransit[oMars] = 0;
  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  grid->code[gridIndex(oJupiter, oSun)] = 17;  // a mark no build writes
  grid->code[gridIndex(oSun, oJupiter)] = 17;
  restrictObject[oJupiter] = 1;        // restricted in both tables: left out
  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  struct Case {
    const char *id;
    int a, b, code, value;
  } cases[] = {
      {"chart-2 Sun to chart-1 Moon: 2 within 9 / 2.5", oSun, oMoon, 1, 120},
      {"chart-2 Sun to chart-1 Sun: 3 within 9 / 2.5", oSun, oSun, 1, 180},
      {"chart-2 Sun to chart-1 Mars: 9 beyond 8 / 2.5", oSun, oMars, 0, 0},
      {"chart-2 Moon to chart-1 Sun: opposite, 2 under exact", oMoon, oSun, 2, -120},
      {"chart-2 Moon to chart-1 Moon: opposite, 3 under exact", oMoon, oMoon, 2, -180},
      {"chart-2 Mars (chart-restricted only) to chart-1 Moon", oMars, oMoon, 1, 120},
      {"chart-1 Mars is kept as well", oSun, oMars, 0, 0},
      {"chart-2 Jupiter left out", oJupiter, oSun, 17, 0},
      {"chart-1 Jupiter left out", oSun, oJupiter, 17, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Code(c.a, c.b), c.code);
    if (c.code != 17) {
      EXPECT_EQ(Value(c.a, c.b), c.value);
    }
  }

  ASSERT_TRUE(buildComparisonGrid(true, gridOptionsOf(us, is)));
  // 10 and 12: 11 Ari. 195 and 13 lie 178 apart on the arc through
  // Capricorn, whose middle is 284 = 14 Cap.
  EXPECT_EQ(Code(oSun, oMoon), 1);
  EXPECT_EQ(Value(oSun, oMoon), 660);
  EXPECT_EQ(Code(oMoon, oSun), 10);
  EXPECT_EQ(Value(oMoon, oSun), 840);
  EXPECT_EQ(Code(oSun, oSun), 1);
  EXPECT_EQ(Value(oSun, oSun), 690);
}

// Independent truth: positions from swetest for a spread of moments; the
// pairs within the orb rule (orbs, additions and maximum orbs as the
// reference tables give them) must be exactly the grid's aspects, with
// their orbs; applying or separating must match the motion seen a moment
// later; parallels must match swetest's declinations.
struct SweBody {
  double lonDeg, latDeg, speedDegPerDay, decDeg;
};

// swetest -bj<jd> -ut -p0123456789m -fPlbsd -head -g, : Sun .. Pluto and the
// mean Node with longitude, latitude, speed and declination.
std::vector<SweBody> SwetestAt(double jdUt) {
  char cmd[512];
  std::snprintf(cmd, sizeof cmd,
                "swetest -bj%.7f -ut -p0123456789m -fPlbsd -head -g, -edir%s 2>/dev/null", jdUt,
                ZENOTAR_EPHE_DIR);
  std::vector<SweBody> bodies;
  FILE *p = popen(cmd, "r");
  if (!p) return bodies;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    SweBody b;
    if (std::sscanf(line, "%*[^,],%lf,%lf,%lf,%lf", &b.lonDeg, &b.latDeg, &b.speedDegPerDay,
                    &b.decDeg) == 4)
      bodies.push_back(b);
  }
  pclose(p);
  return bodies;
}

// Object of the n-th swetest row.
int ObjectOfRow(int n) { return n < 10 ? n + 1 : oNode; }

// The reference tables as printed for the aspects 1..18 (angle, orb).
constexpr double kAngleDeg[19] = {0,  0,  180, 90, 120, 60, 150,         30,  45, 135,
                                  72, 144, 36, 360.0 / 7, 40, 80, 720.0 / 7, 1080.0 / 7, 160};
constexpr double kOrbDeg[19] = {0, 7, 7, 7, 7, 6, 3, 3, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1};
double OrbAddition(int o) { return o == oSun || o == oMoon ? 1.0 : 0.0; }
double MaxOrb(int o) { return o == oNode ? 3.0 : 360.0; }
double AllowedOrb(int a, int b, int k) {
  return std::min({kOrbDeg[k], MaxOrb(a), MaxOrb(b)}) + OrbAddition(a) + OrbAddition(b);
}

constexpr double kMomentsJdUt[] = {
    2449950.6458333,  // 1995 Aug 21 3:30
    2451545.0,        // 2000 Jan 1 12:00
    2441275.625,      // 1971 Nov 20 3:00
    2396924.5,        // 1850 Jun 15 0:00
    2460373.84375,    // 2024 Mar 3 8:15
    2448510.834,      // 1991 Sep 11 8:01
    2436994.25,       // 1960 Feb 29 18:00
    2456282.966,      // 2012 Dec 21 11:11
    2415020.0,        // 1899 Dec 31 12:00
    2469807.5,        // 2050 Jan 1 0:00
};

TEST_F(AspectGridTest, AspectsOfRealChartsAgreeWithSwetest) {
  constexpr double kStepDays = 0.001;
  int found = 0;
  for (int aspectCount : {5, 18}) {
    for (double jd : kMomentsJdUt) {
      SCOPED_TRACE(testing::Message() << "JD " << jd << " _A " << aspectCount);
      std::vector<SweBody> now = SwetestAt(jd), later = SwetestAt(jd + kStepDays);
      ASSERT_EQ(now.size(), 11u) << "swetest gave no positions";
      ASSERT_EQ(later.size(), 11u);
      SetUp();
      us.aspectCount = aspectCount;
      us.charts.applyingOrbs = true;
      for (int n = 0; n < 11; n++)
        Place(cp0, ObjectOfRow(n), now[n].lonDeg, now[n].latDeg, now[n].speedDegPerDay);
      ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
      for (int m = 0; m < 11; m++) {
        for (int n = m + 1; n < 11; n++) {
          int a = std::min(ObjectOfRow(m), ObjectOfRow(n)),
              b = std::max(ObjectOfRow(m), ObjectOfRow(n));
          SCOPED_TRACE(testing::Message() << objectName[a] << "-" << objectName[b]);
          double d = std::fabs(now[m].lonDeg - now[n].lonDeg);
          if (d > 180.0) d = 360.0 - d;
          double d2 = std::fabs(later[m].lonDeg - later[n].lonDeg);
          if (d2 > 180.0) d2 = 360.0 - d2;
          int expected = 0;
          for (int k = aspectCount; k >= 1; k--)
            if (std::fabs(d - kAngleDeg[k]) < AllowedOrb(a, b, k)) expected = k;
          ASSERT_EQ(Code(a, b), expected);
          if (!expected) continue;
          found++;
          double e = d - kAngleDeg[expected];
          EXPECT_LT(std::fabs(std::fabs(Value(a, b)) - 60.0 * std::fabs(e)), 1.0);
          if (std::fabs(e) > 0.05) {
            bool applying = std::fabs(d2 - kAngleDeg[expected]) < std::fabs(e);
            EXPECT_EQ(Value(a, b) < 0, applying);
          }
        }
      }
    }
  }
  EXPECT_GT(found, 100);
}

TEST_F(AspectGridTest, ParallelsOfRealChartsAgreeWithSwetest) {
  // The grid's declinations use one fixed obliquity; swetest's are of the
  // date. The difference stays under a minute over these two centuries.
  constexpr double kDeclinationTolMin = 2.0;
  int found = 0;
  for (double jd : kMomentsJdUt) {
    SCOPED_TRACE(testing::Message() << "JD " << jd);
    std::vector<SweBody> now = SwetestAt(jd);
    ASSERT_EQ(now.size(), 11u) << "swetest gave no positions";
    SetUp();
    us.charts.parallelAspects = true;
    for (int n = 0; n < 11; n++)
      Place(cp0, ObjectOfRow(n), now[n].lonDeg, now[n].latDeg, now[n].speedDegPerDay);
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
    for (int m = 0; m < 11; m++) {
      for (int n = m + 1; n < 11; n++) {
        int a = std::min(ObjectOfRow(m), ObjectOfRow(n)),
            b = std::max(ObjectOfRow(m), ObjectOfRow(n));
        SCOPED_TRACE(testing::Message() << objectName[a] << "-" << objectName[b]);
        double da = now[m].decDeg, db = now[n].decDeg;
        double x[3] = {0, std::fabs(da - db), std::fabs(std::fabs(da) - std::fabs(db))};
        bool nearEdge = false;
        int expected = 0;
        for (int k = 2; k >= 1; k--) {
          double limit = AllowedOrb(a, b, k) / 6.0;
          if (std::fabs(60.0 * (x[k] - limit)) < kDeclinationTolMin) nearEdge = true;
          if (x[k] < limit) expected = k;
        }
        if (nearEdge) continue;
        ASSERT_EQ(Code(a, b), expected);
        if (!expected) continue;
        found++;
        EXPECT_GE(Value(a, b), 0);
        EXPECT_NEAR(Value(a, b), 60.0 * x[expected], kDeclinationTolMin);
      }
    }
  }
  EXPECT_GT(found, 10);
}

}  // namespace
