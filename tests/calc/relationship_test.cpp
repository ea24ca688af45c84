// Relationship charts cast in process: the two charts against swetest, run
// at test time; the composite on the shorter arc; synastry houses from
// chart 1's cusps; the time and space midpoint against its hand-worked
// moment and a plain chart of it; still natal positions under transits;
// progressions against swetest at the progressed moment; the day difference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/relationship.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "meaning/influences.h"

namespace {

// The library's positions against swetest (same library, same files).
constexpr double kLibraryTolDeg = 0.01 * kArcsecDeg;
// Mixed values computed here and by the program differ by rounding only.
constexpr double kMixTolDeg = 1e-9;
// A packed clock time is kept to the minute.
constexpr double kMinuteDays = 1.0 / 1440.0;

// Chart 1: the Seattle chart; chart 2: Berlin, 1 March 1960.
const ChartInfo kChart1 = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
const ChartInfo kChart2 = MakeChartInfo(3, 1, 1960, 6.15, 0.0, -1.0, -13.24, 52.31);

const RelationshipPowers kPowers{computeInfluences, computeChart2Influences};

// swetest's ecliptic longitude and latitude of a body at a moment in UT.
bool Swetest(double julianDayUt, char body, double *lonDeg, double *latDeg) {
  char command[256];
  std::snprintf(command, sizeof command,
                "swetest -bj%.8f -ut -p%c -fJlb -head -g, -edir" ZENOTAR_EPHE_DIR " 2>/dev/null",
                julianDayUt, body);
  FILE *pipe = popen(command, "r");
  if (!pipe) return false;
  char line[512];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, pipe)) {
    double jd;
    found = std::sscanf(line, "%lf ,%lf ,%lf", &jd, lonDeg, latDeg) == 3;
  }
  pclose(pipe);
  return found;
}

// Julian day (UT) of a T value.
double JulianDayOf(double t) { return kDaysPerCentury * t + kJulianEpoch1900; }
// Julian day (UT) of a chart record's local time.
double JulianDayOf(const ChartInfo &c) {
  return momentOf(c.month, c.day, c.year, c.time, c.daylight, c.zone) - 0.5;
}

// Sun .. Pluto and their swetest letters.
constexpr int kPlanets = 10;
const char kLetters[kPlanets + 1] = "0123456789";

// The signed arc from a to b, degrees (-180, 180], worked out here.
double ArcTo(double aDeg, double bDeg) {
  double d = std::fmod(bDeg - aDeg + 540.0, 360.0) - 180.0;
  return d == -180.0 ? 180.0 : d;
}

void Prepare() {
  ResetAllState();
  ApplyRestrictionDefaults();
}

RelationshipStatus Cast(RelationMode mode, const ChartInfo &a, const ChartInfo &b, int w1 = 1,
                        int w2 = 1) {
  ciChart[kCurrentChart] = a;
  ciChart[kSlot2] = b;
  is.relationMode = mode;
  us.weight1 = w1;
  us.weight2 = w2;
  return castRelationshipChart(kPowers, castOptionsOf(us, is), gridOptionsOf(us, is));
}

// House 1..12 of a longitude among cusps, by the arcs from each cusp.
int HouseAmong(const double *cusp, double lonDeg) {
  for (int h = 1; h <= 12; h++) {
    double width = norm360(cusp[h % 12 + 1] - cusp[h]);
    if (norm360(lonDeg - cusp[h]) < width) return h;
  }
  return 0;
}

TEST(RelationshipTest, BothChartsAreTheChartsCastAloneAndAgreeWithSwetest) {
  Prepare();
  ASSERT_EQ(Cast(kModeComparison, kChart1, kChart2), kRelationshipCast);
  const ChartPositions first = cp1, second = cp2;
  const double t1 = relationship.t1, t2 = relationship.t2;
  // The main chart is chart 1; slot 2 is left as it was.
  EXPECT_EQ(std::memcmp(&ciChart[kMainChart], &kChart1, sizeof kChart1), 0);
  EXPECT_EQ(std::memcmp(&ciChart[kCurrentChart], &kChart1, sizeof kChart1), 0);
  EXPECT_EQ(std::memcmp(&ciChart[kSlot2], &kChart2, sizeof kChart2), 0);

  struct Side {
    const char *id;
    ChartInfo chart;
    const ChartPositions *set;
    double t;
  } sides[] = {{"chart 1", kChart1, &first, t1}, {"chart 2", kChart2, &second, t2}};
  for (const Side &s : sides) {
    SCOPED_TRACE(s.id);
    EXPECT_NEAR(JulianDayOf(s.t), JulianDayOf(s.chart), 1e-8);
    for (int i = 1; i <= kPlanets; i++) {
      double lon, lat;
      ASSERT_TRUE(Swetest(JulianDayOf(s.t), kLetters[i - 1], &lon, &lat)) << "swetest";
      EXPECT_NEAR(signedDifference(lon, s.set->longitude[i]), 0.0, kLibraryTolDeg) << i;
      EXPECT_NEAR(s.set->latitude[i], lat, kLibraryTolDeg) << i;
    }
    // The chart cast alone gives the same set, cusps included.
    Prepare();
    ciChart[kCurrentChart] = s.chart;
    castChart(castOptionsOf(us, is));
    EXPECT_EQ(std::memcmp(cp0.longitude, s.set->longitude, sizeof cp0.longitude), 0);
    EXPECT_EQ(std::memcmp(cp0.velocity, s.set->velocity, sizeof cp0.velocity), 0);
    EXPECT_EQ(std::memcmp(cp0.cusp, s.set->cusp, sizeof cp0.cusp), 0);
  }
}

TEST(RelationshipTest, MixedLongitudesTakeTheShorterArc) {
  struct Case {
    const char *id;
    double lon1, lon2, r, expected;
  } cases[] = {
      {"across 0 Aries, equal weights", 350.0, 10.0, 0.5, 0.0},
      {"across 0 Aries the other way", 10.0, 350.0, 0.5, 0.0},
      {"weights 3 and 1: three quarters of the way", 350.0, 10.0, 0.75, 5.0},
      // The rule "add 360 r when they differ by more than 180" gives 175 here.
      {"weights 3 and 1 from the later side", 10.0, 350.0, 0.75, 355.0},
      {"no wrap", 100.0, 200.0, 0.25, 125.0},
      {"weights 1 and 3", 300.0, 40.0, 0.25, 325.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_NEAR(ArcTo(c.expected, mixLongitude(c.lon1, c.lon2, c.r)), 0.0, kMixTolDeg);
  }
}

TEST(RelationshipTest, CompositeMixesSwetestPositionsAndTurnsCuspsToTheMidheaven) {
  // The Sun near 350 degrees in one chart and near 10 in the other.
  const ChartInfo a = MakeChartInfo(3, 10, 2000, 12.0, 0.0, 0.0, 0.0, 51.29);
  const ChartInfo b = MakeChartInfo(3, 31, 2000, 12.0, 0.0, -2.0, -30.0, 60.0);
  struct Case {
    const char *id;
    int w1, w2;
    double r;
  } cases[] = {{"equal weights", 1, 1, 0.5}, {"weights 3 and 1", 3, 1, 0.75},
               {"weights 1 and 3", 1, 3, 0.25}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    Prepare();
    ASSERT_EQ(Cast(kModeComposite, a, b, c.w1, c.w2), kRelationshipCast);
    EXPECT_EQ(relationship.ratio, c.r);
    for (int i = 1; i <= kPlanets; i++) {
      double lon1, lon2, lat;
      ASSERT_TRUE(Swetest(JulianDayOf(a), kLetters[i - 1], &lon1, &lat));
      ASSERT_TRUE(Swetest(JulianDayOf(b), kLetters[i - 1], &lon2, &lat));
      double expected = lon1 + ArcTo(lon1, lon2) * c.r;
      EXPECT_NEAR(ArcTo(expected, cp0.longitude[i]), 0.0, 1e-6) << i;
    }
    // The Sun lies within a degree or two of 0 Aries, not near Libra.
    EXPECT_LT(arcDistance(cp0.longitude[oSun], 0.0), 12.0);
    for (int h = 1; h <= 12; h++) {
      SCOPED_TRACE("cusp " + std::to_string(h));
      double mixed = cp1.cusp[h] + ArcTo(cp1.cusp[h], cp2.cusp[h]) * c.r;
      double turn = std::fabs(ArcTo(mixed, cp0.cusp[h]));
      EXPECT_TRUE(turn < 1e-6 || std::fabs(turn - 180.0) < 1e-6) << turn;
      EXPECT_LE(arcDistance(cp0.cusp[10], norm360(cp0.cusp[h] - 30.0 * (h + 2))), 90.0);
      EXPECT_LE(arcDistance(cp0.longitude[cuspObject(h)], cp0.cusp[h]), 90.0);
    }
    // Every object falls in its house among the composite cusps.
    for (int i = 1; i <= kPlanets; i++)
      EXPECT_EQ(cp0.house[i], HouseAmong(cp0.cusp, cp0.longitude[i])) << i;
  }
}

TEST(RelationshipTest, SynastryShowsChart2PlanetsInChart1Houses) {
  Prepare();
  ASSERT_EQ(Cast(kModeSynastry, kChart1, kChart2), kRelationshipCast);
  for (int h = 1; h <= 12; h++) EXPECT_EQ(cp0.cusp[h], cp1.cusp[h]) << h;
  int housesDiffering = 0;
  for (int i = 1; i <= kPlanets; i++) {
    EXPECT_EQ(cp0.longitude[i], cp2.longitude[i]) << i;
    int expected = HouseAmong(cp1.cusp, cp2.longitude[i]);
    EXPECT_EQ(cp0.house[i], expected) << i;
    if (cp2.house[i] != expected) housesDiffering++;
  }
  // The charts' own houses differ: the test tells the two apart.
  EXPECT_GT(housesDiffering, 0);
}

TEST(RelationshipTest, TimeSpaceMidpointIsThePlainChartOfTheMixedMomentAndPlace) {
  struct Case {
    const char *id;
    ChartInfo a, b;
    int w1, w2;
    int month, day, year;  // the local date expected
    double time, zone, longitude, latitude;  // packed
  } cases[] = {
      // 22:00 UT on 2 January is 3:00 on the 3rd five hours east.
      {"past midnight to the next date", MakeChartInfo(1, 2, 2000, 3.0, 0.0, -5.0, -75.0, 10.0),
       MakeChartInfo(1, 4, 2000, 3.0, 0.0, -5.0, -75.0, 20.0), 1, 1, 1, 3, 2000, 3.0, -5.0,
       -75.0, 15.0},
      // 2:00 UT on 3 January is 18:00 on the 2nd eight hours west.
      {"before midnight to the previous date", MakeChartInfo(1, 1, 2000, 18.0, 0.0, 8.0, 120.0, 30.0),
       MakeChartInfo(1, 3, 2000, 18.0, 0.0, 8.0, 120.0, 40.0), 1, 1, 1, 2, 2000, 18.0, 8.0,
       120.0, 35.0},
      // 170 W and 170 E meet at 180, not at Greenwich.
      {"across the date line", MakeChartInfo(6, 1, 2000, 12.0, 0.0, 0.0, 170.0, 10.0),
       MakeChartInfo(6, 3, 2000, 12.0, 0.0, 0.0, -170.0, 20.0), 1, 1, 6, 2, 2000, 12.0, 0.0,
       180.0, 15.0},
      // Weights 3 and 1: three quarters of the way in time, zone and place:
      // 21:00 UT on 3 January (69 of the 92 hours) at zone -3 is midnight.
      {"weights 3 and 1", MakeChartInfo(1, 1, 2000, 0.0, 0.0, 0.0, 0.0, 0.0),
       MakeChartInfo(1, 5, 2000, 0.0, 0.0, -4.0, -40.0, 40.0), 3, 1, 1, 4, 2000, 0.0, -3.0,
       -30.0, 30.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    Prepare();
    ASSERT_EQ(Cast(kModeTimeSpaceMidpoint, c.a, c.b, c.w1, c.w2), kRelationshipCast);
    const ChartInfo m = ciChart[kMainChart];
    EXPECT_EQ(m.month, c.month);
    EXPECT_EQ(m.day, c.day);
    EXPECT_EQ(m.year, c.year);
    EXPECT_NEAR(m.time, c.time, 1e-9);
    EXPECT_NEAR(m.zone, c.zone, 1e-9);
    EXPECT_NEAR(m.longitude, c.longitude, 1e-9);
    EXPECT_NEAR(m.latitude, c.latitude, 1e-9);
    EXPECT_EQ(std::memcmp(&ciChart[kCurrentChart], &m, sizeof m), 0);
    // The moment is the weighted mean of the two, to the minute.
    double r = static_cast<double>(c.w1) / (c.w1 + c.w2);
    double expectedJd = JulianDayOf(c.a) + (JulianDayOf(c.b) - JulianDayOf(c.a)) * r;
    EXPECT_NEAR(JulianDayOf(m), expectedJd, kMinuteDays);
    // Its planets are those of the chart cast alone for that record.
    const ChartPositions mid = cp0;
    Prepare();
    ciChart[kCurrentChart] = m;
    castChart(castOptionsOf(us, is));
    EXPECT_EQ(std::memcmp(cp0.longitude, mid.longitude, sizeof cp0.longitude), 0);
    EXPECT_EQ(std::memcmp(cp0.cusp, mid.cusp, sizeof cp0.cusp), 0);
    double lon, lat;
    ASSERT_TRUE(Swetest(JulianDayOf(m), '0', &lon, &lat));
    EXPECT_NEAR(signedDifference(lon, mid.longitude[oSun]), 0.0, kLibraryTolDeg);
  }
}

TEST(RelationshipTest, TransitsApplyOrSeparateByTheTransitingObjectAlone) {
  Prepare();
  us.charts.applyingOrbs = true;
  uint8_t restrictionsBefore[kObjectCount];
  std::memcpy(restrictionsBefore, restrictObject, sizeof restrictionsBefore);
  ASSERT_EQ(Cast(kModeTransits, kChart1, kChart2), kRelationshipCast);
  EXPECT_EQ(std::memcmp(restrictObject, restrictionsBefore, sizeof restrictionsBefore), 0);
  for (int i = 1; i <= kLastObject; i++) EXPECT_EQ(cp1.velocity[i], 0.0) << i;
  for (int i = 1; i <= kPlanets; i++) EXPECT_NE(cp2.velocity[i], 0.0) << i;

  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  int checked = 0;
  constexpr double kStepDays = 1e-3;
  for (int t = 1; t <= kPlanets; t++) {      // transiting (chart 2)
    for (int n = 1; n <= kPlanets; n++) {    // natal (chart 1)
      int cell = gridIndex(t, n);
      int k = grid->code[cell];
      if (k == 0 || grid->value[cell] == 0) continue;
      // Moving the transiting object alone a little: does the orb shrink?
      double before = std::fabs(arcDistance(cp2.longitude[t], cp1.longitude[n]) - aspectAngle[k]);
      double later = cp2.longitude[t] + cp2.velocity[t] * kDegPerRad * kStepDays;
      double after = std::fabs(arcDistance(later, cp1.longitude[n]) - aspectAngle[k]);
      if (std::fabs(after - before) < 1e-9) continue;
      EXPECT_EQ(grid->value[cell] < 0, after < before) << t << " to " << n;
      checked++;
    }
  }
  EXPECT_GT(checked, 3);
}

TEST(RelationshipTest, ProgressionsAreChart1AtItsProgressedMoment) {
  Prepare();
  const ChartInfo later = MakeChartInfo(8, 20, 2025, 22.30, 0.0, 5.0, 122.20, 47.36);
  ASSERT_EQ(Cast(kModeProgressions, kChart1, later), kRelationshipCast);
  EXPECT_FALSE(us.progressed);
  // A day for every year of 365.25 days after birth.
  double birth = JulianDayOf(kChart1);
  double progressed = birth + (JulianDayOf(later) - birth) / 365.25;
  for (int i = 1; i <= kPlanets; i++) {
    double lon, lat;
    ASSERT_TRUE(Swetest(progressed, kLetters[i - 1], &lon, &lat));
    EXPECT_NEAR(signedDifference(lon, cp2.longitude[i]), 0.0, kLibraryTolDeg) << i;
    EXPECT_EQ(cp1.velocity[i], 0.0);
  }
  // The progressed Sun moved about a degree a year.
  EXPECT_NEAR(signedDifference(cp1.longitude[oSun], cp2.longitude[oSun]), 29.0, 2.0);
}

TEST(RelationshipTest, DateDifferenceCountsTheDaysBetweenTheMoments) {
  for (RelationMode mode : {kModeDateDifference, kModeBiorhythm}) {
    Prepare();
    ASSERT_EQ(Cast(mode, kChart1, kChart2), kRelationshipCast);
    // 21 Aug 1995 3:30 UT (JD 2449950.645833) less 1 Mar 1960 5:15 UT
    // (JD 2436994.718750), by swetest -b.. -ut.
    EXPECT_NEAR(relationship.dayDifference, 12955.927083, 1e-5);
  }
}

TEST(RelationshipTest, ChartsWithoutMomentOrWeightsAreRefusedBeforeCasting) {
  ChartInfo positionsOnly = kChart2;
  positionsOnly.month = -1;
  struct Case {
    const char *id;
    RelationMode mode;
    ChartInfo a, b;
    int w1, w2;
    RelationshipStatus status;
  } cases[] = {
      {"midpoint of positions", kModeTimeSpaceMidpoint, kChart1, positionsOnly, 1, 1,
       kRelationshipNoMoment},
      {"date difference of positions", kModeDateDifference, positionsOnly, kChart2, 1, 1,
       kRelationshipNoMoment},
      {"progressions to positions", kModeProgressions, kChart1, positionsOnly, 1, 1,
       kRelationshipNoMoment},
      {"zero weight", kModeComposite, kChart1, kChart2, 0, 1, kRelationshipBadWeights},
      {"negative weight", kModeTimeSpaceMidpoint, kChart1, kChart2, 2, -1,
       kRelationshipBadWeights},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    Prepare();
    const ChartInfo main = ciChart[kMainChart];
    const ChartPositions before = cp0;
    EXPECT_EQ(Cast(c.mode, c.a, c.b, c.w1, c.w2), c.status);
    EXPECT_EQ(std::memcmp(&ciChart[kMainChart], &main, sizeof main), 0);
    EXPECT_EQ(std::memcmp(&cp0, &before, sizeof before), 0);
  }
}

TEST(RelationshipTest, PowersOfBothChartsOfAComparison) {
  // Each chart's powers as the chart alone gives them.
  double alone[2][kLastPlanetLike + 1];
  const ChartInfo charts[2] = {kChart1, kChart2};
  for (int n = 0; n < 2; n++) {
    Prepare();
    ciChart[kCurrentChart] = charts[n];
    castChart(castOptionsOf(us, is));
    computeInfluences();
    std::memcpy(alone[n], positionPower, sizeof alone[n]);
  }
  ASSERT_NE(std::memcmp(alone[0], alone[1], sizeof alone[0]), 0);

  Prepare();
  ASSERT_EQ(Cast(kModeComparison, kChart1, kChart2), kRelationshipCast);
  EXPECT_EQ(std::memcmp(positionPower, alone[0], sizeof alone[0]), 0);
  EXPECT_EQ(std::memcmp(chart2Power, alone[1], sizeof alone[1]), 0);

  // A tri-wheel casts its two charts like a comparison, without chart 2's
  // powers.
  Prepare();
  std::memset(chart2Power, 0, sizeof chart2Power);
  ASSERT_EQ(Cast(kModeTriWheel, kChart1, kChart2), kRelationshipCast);
  EXPECT_EQ(std::memcmp(positionPower, alone[0], sizeof alone[0]), 0);
  for (int o = 0; o <= kLastPlanetLike; o++) EXPECT_EQ(chart2Power[o], 0.0) << o;
  for (int i = 1; i <= kPlanets; i++) EXPECT_EQ(cp0.longitude[i], cp2.longitude[i]);
}

TEST(RelationshipTest, KeepingChart1StepsChart2Alone) {
  Prepare();
  ASSERT_EQ(Cast(kModeComparison, kChart1, kChart2), kRelationshipCast);
  const ChartPositions first = cp1;
  const double t1 = relationship.t1;
  // The graphics screen steps chart 2 a day on; chart 1 is not cast again,
  // even with another chart in the current record.
  relationship.keepChart1 = true;
  ChartInfo nextDay = kChart2;
  nextDay.day = 2;
  ciChart[kCurrentChart] = kChart2;
  ciChart[kSlot2] = nextDay;
  ASSERT_EQ(castRelationshipChart(kPowers, castOptionsOf(us, is), gridOptionsOf(us, is)), kRelationshipCast);
  EXPECT_EQ(std::memcmp(&cp1, &first, sizeof first), 0);
  EXPECT_EQ(relationship.t1, t1);
  EXPECT_NEAR((relationship.t2 * kDaysPerCentury + kJulianEpoch1900) - JulianDayOf(kChart2), 1.0,
              1e-8);
  relationship.keepChart1 = false;
}

}  // namespace
