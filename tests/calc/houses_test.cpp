// House cusps of the fifteen systems checked against the Swiss Ephemeris test
// program swetest (run at test time), the polar-latitude handling, and the
// house a longitude falls in.
//
// The cusps are computed from the RAMC, true obliquity, Ascendant and
// Midheaven that swetest itself reports for the moment, so only the house
// formulas are compared, not the program's sidereal time or obliquity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "core/reporting.h"
#include "core/settings.h"

namespace {

// swetest prints RAMC and cusps to 1e-7 degree; that rounding bounds the
// agreement of the systems without special offsets.
constexpr double kCuspBoundDeg = 0.005 * kArcsecDeg;
// Campanus keeps its prime-vertical angle 0.000001 degree off 90.
constexpr double kCampanusBoundDeg = 0.05 * kArcsecDeg;
constexpr double kRoundingDeg = 1e-9;  // pure floating-point rounding
constexpr double kPlacidusEquatorRad = 0.0001;

// A moment for swetest: date d.m.y, UT h:m, place (east longitude, latitude).
struct Moment {
  const char *id;
  const char *date;
  const char *ut;
  double lonEastDeg;
  double latDeg;
};

struct SweHouses {
  double cusp[13];
  double ascDeg, mcDeg, armcDeg, eclDeg;
  bool complete;
};

double ParseDms(const char *p) {
  // "23°26'15.5543": degrees, minutes, seconds separated by non-digits.
  double part[3] = {0, 0, 0};
  for (int k = 0; k < 3 && *p; ++k) {
    while (*p && !(*p >= '0' && *p <= '9')) ++p;
    char *end;
    part[k] = std::strtod(p, &end);
    p = end;
  }
  return part[0] + part[1] / 60.0 + part[2] / 3600.0;
}

// Runs swetest -b<date> -ut<time> -p -house<lon>,<lat>,<letter> -eswe -fPl.
SweHouses RunSwetest(const char *date, const char *ut, double lonEastDeg, double latDeg,
                     char letter) {
  char cmd[512];
  std::snprintf(cmd, sizeof cmd,
                "swetest -b%s -ut%s -p -house%.8f,%.8f,%c -eswe -fPl -edir%s 2>&1", date, ut,
                lonEastDeg, latDeg, letter, ZENOTAR_EPHE_DIR);
  SweHouses s{};
  FILE *f = popen(cmd, "r");
  if (f == nullptr) return s;
  char line[512];
  int fields = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    int n;
    double v;
    if (std::strncmp(line, "Epsilon (t/m)", 13) == 0) {
      s.eclDeg = ParseDms(line + 13);  // the first figure is the true obliquity
      ++fields;
    } else if (std::sscanf(line, "house %d %lf", &n, &v) == 2 && n >= 1 && n <= 12) {
      s.cusp[n] = v;
      ++fields;
    } else if (std::sscanf(line, "Ascendant %lf", &v) == 1) {
      s.ascDeg = v;
      ++fields;
    } else if (std::sscanf(line, "MC %lf", &v) == 1) {
      s.mcDeg = v;
      ++fields;
    } else if (std::sscanf(line, "ARMC %lf", &v) == 1) {
      s.armcDeg = v;
      ++fields;
    }
  }
  pclose(f);
  s.complete = fields == 16;
  return s;
}

SweHouses RunSwetest(const Moment &m, char letter) {
  return RunSwetest(m.date, m.ut, m.lonEastDeg, m.latDeg, letter);
}

// The chart moment of a swetest run; Ascendant and Midheaven as swetest has
// them, sidereal offset 0, polar state 0.
void SetMoment(const SweHouses &s, double latDeg) {
  cm.ramcRad = s.armcDeg * kRadPerDeg;
  cm.obliquityRad = s.eclDeg * kRadPerDeg;
  cm.latitudeRad = latDeg * kRadPerDeg;
  cm.siderealOffsetDeg = 0.0;
  cm.ascendantDeg = s.ascDeg;
  cm.midheavenDeg = s.mcDeg;
  polarState = 0;
}

double CuspError(double a, double b) { return arcDistance(norm360(a), norm360(b)); }

std::string CuspList(const double *c) {
  std::string out;
  char buf[32];
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(buf, sizeof buf, " %.7f", c[i]);
    out += buf;
  }
  return out;
}

// System number, swetest letter and agreement bound.
struct SystemCase {
  int system;
  char letter;
  double boundDeg;
};
const SystemCase kSystems[] = {
    {0, 'P', kCuspBoundDeg},  // Placidus
    {1, 'K', kCuspBoundDeg},  // Koch
    {2, 'E', kCuspBoundDeg},  // Equal
    {3, 'C', kCampanusBoundDeg},
    {4, 'X', kCuspBoundDeg},  // Meridian = axial rotation
    {5, 'R', kCuspBoundDeg},  // Regiomontanus
    {6, 'O', kCuspBoundDeg},  // Porphyry
    {7, 'M', kCuspBoundDeg},  // Morinus
    {8, 'T', kCuspBoundDeg},  // Topocentric = Polich/Page
    {9, 'B', kCuspBoundDeg},  // Alcabitius
    {10, 'D', kCuspBoundDeg}, // Equal from the Midheaven
    {11, 'L', kCuspBoundDeg}, // Neo-Porphyry = Pullen sinusoidal delta
    {12, 'W', kCuspBoundDeg}, // Whole sign
    {13, 'V', kCuspBoundDeg}, // Vedic = Vehlow equal, Ascendant mid-house
    {14, 'N', kCuspBoundDeg}, // Null = whole sign from 0 Aries
};

// The warnings the house systems report, each line ended by a newline.
std::string reported;
void CollectWarning(const char *message) { reported += std::string(message) + "\n"; }

class HousesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    us.polarHouses = true;
    polarState = 0;
    previousSink_ = SetWarningSink(CollectWarning);
    reported.clear();
  }
  void TearDown() override {
    us.polarHouses = true;
    polarState = 0;
    SetWarningSink(previousSink_);
  }
  WarningSink previousSink_ = nullptr;
};

// Latitudes from 60 south to 60 north, the RAMC all round the circle.
const Moment kMoments[] = {
    {"seattle-a", "21.8.1995", "3:30", -122.3333, 47.6},
    {"seattle-b", "21.8.1995", "9:50", -122.3333, 47.6},
    {"seattle-c", "21.8.1995", "16:10", -122.3333, 47.6},
    {"seattle-d", "21.8.1995", "22:30", -122.3333, 47.6},
    {"equator-a", "1.1.2000", "0:00", 10.0, 0.0},
    {"equator-b", "1.1.2000", "7:40", 10.0, 0.0},
    {"equator-c", "1.1.2000", "15:20", 10.0, 0.0},
    {"north5", "15.3.1950", "4:15", 100.5, 5.0},
    {"north33", "15.3.1950", "12:45", -7.6, 33.5},
    {"north52", "2.11.2021", "18:05", 13.4, 52.52},
    {"north60-a", "2.11.2021", "1:20", 24.9, 60.17},
    {"north60-b", "2.11.2021", "13:00", 24.9, 60.17},
    {"south20", "30.6.1875", "6:00", 57.5, -20.16},
    {"south34-a", "30.6.1875", "11:11", 151.2, -33.87},
    {"south34-b", "30.6.1875", "20:40", 151.2, -33.87},
    {"south45", "10.10.2030", "9:25", 168.7, -45.0},
    {"south60", "10.10.2030", "21:55", -68.3, -60.0},
};

TEST_F(HousesTest, CuspsAgreeWithSwetest) {
  double worst[15] = {0};
  for (const Moment &m : kMoments) {
    for (const SystemCase &sc : kSystems) {
      // At latitude 0 Placidus works with 0.0001 radians; see PlacidusAtEquator.
      if (sc.system == 0 && m.latDeg == 0.0) continue;
      SweHouses s = RunSwetest(m, sc.letter);
      ASSERT_TRUE(s.complete) << "swetest failed for " << m.id << " " << sc.letter;
      SetMoment(s, m.latDeg);
      computeHouses(sc.system);
      EXPECT_EQ(polarState, 0) << m.id;
      for (int i = 1; i <= 12; ++i) {
        const double err = CuspError(cp0.cusp[i], s.cusp[i]);
        if (err > worst[sc.system]) worst[sc.system] = err;
        EXPECT_LE(err, sc.boundDeg) << m.id << " system " << sc.system << " cusp " << i
                                    << "\n ours:" << CuspList(cp0.cusp)
                                    << "\n swe: " << CuspList(s.cusp);
      }
    }
  }
  for (const SystemCase &sc : kSystems)
    std::printf("system %2d (%c): worst %.6f arcsec\n", sc.system, sc.letter,
                worst[sc.system] * 3600.0);
}

// The Placidus semi-arcs use the latitude 0.0001 radians at the equator;
// cusps 1 and 10 (and 4, 7) stay the chart's own angles.
TEST_F(HousesTest, PlacidusAtEquator) {
  const Moment kEquator[] = {
      {"equator-a", "1.1.2000", "0:00", 10.0, 0.0},
      {"equator-b", "1.1.2000", "7:40", 10.0, 0.0},
      {"equator-c", "1.1.2000", "15:20", 10.0, 0.0},
  };
  for (const Moment &m : kEquator) {
    SweHouses at0 = RunSwetest(m, 'P');
    SweHouses nudged =
        RunSwetest(m.date, m.ut, m.lonEastDeg, kPlacidusEquatorRad * kDegPerRad, 'P');
    ASSERT_TRUE(at0.complete && nudged.complete) << m.id;
    SetMoment(at0, 0.0);
    computeHouses(0);
    for (int i = 1; i <= 12; ++i) {
      const bool angle = i % 3 == 1;
      const double want = angle ? at0.cusp[i] : nudged.cusp[i];
      EXPECT_LE(CuspError(cp0.cusp[i], want), kCuspBoundDeg) << m.id << " cusp " << i;
    }
  }
}

// Near the polar circle the semi-arc iteration needs up to about 60 steps;
// after a fixed ten the cusps were off by 0.4" at 50 degrees, 31" at 60 and
// 13' at 65.6. swetest's own Placidus iteration stops a little early there
// (0.007" from the converged cusp at 66.4 degrees), hence the wider bound.
TEST_F(HousesTest, PlacidusAndKochNearPolarCircle) {
  const double kNearPoleBoundDeg = 0.02 * kArcsecDeg;
  double worst[2] = {0, 0};
  const Moment kHigh[] = {
      {"lat50", "21.8.1995", "3:10", -122.3333, 50.0},
      {"lat55", "21.8.1995", "3:10", -122.3333, 55.0},
      {"lat63", "21.8.1995", "12:40", -122.3333, 63.0},
      {"lat65.6-a", "21.8.1995", "0:00", -122.3333, 65.6},
      {"lat65.6-b", "21.8.1995", "3:10", -122.3333, 65.6},
      {"lat65.6-c", "21.8.1995", "9:30", -122.3333, 65.6},
      {"lat65.6-d", "21.8.1995", "19:00", -122.3333, 65.6},
      {"lat66.4", "1.1.2000", "6:00", 25.0, 66.4},
      {"lat-65.6", "1.1.2000", "17:00", 25.0, -65.6},
      {"lat-66.5", "1.1.2000", "21:00", 25.0, -66.5},
  };
  for (const Moment &m : kHigh) {
    for (int system = 0; system <= 1; ++system) {
      SweHouses s = RunSwetest(m, system == 0 ? 'P' : 'K');
      ASSERT_TRUE(s.complete) << m.id;
      SetMoment(s, m.latDeg);
      reported.clear();
      testing::internal::CaptureStderr();
      computeHouses(system);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << m.id;
      EXPECT_EQ(reported, "") << m.id;
      for (int i = 1; i <= 12; ++i) {
        const double err = CuspError(cp0.cusp[i], s.cusp[i]);
        if (err > worst[system]) worst[system] = err;
        EXPECT_LE(err, kNearPoleBoundDeg)
            << m.id << " system " << system << " cusp " << i
            << "\n ours:" << CuspList(cp0.cusp) << "\n swe: " << CuspList(s.cusp);
      }
    }
  }
  std::printf("near the polar circle: Placidus worst %.6f arcsec, Koch worst %.6f arcsec\n",
              worst[0] * 3600.0, worst[1] * 3600.0);
}

// Beyond the polar limit Placidus and Koch warn and compute the intermediate
// cusps at the limit latitude (with the chart's own Ascendant and Midheaven).
TEST_F(HousesTest, PlacidusAndKochBeyondPolarLimitWarnAndUseTheLimit) {
  const double kLimitDeg = kPolarLimitRad * kDegPerRad;  // 66.55421111
  struct {
    const char *id;
    Moment m;
    int system;
    const char *warning;
  } cases[] = {
      {"placidus-70N", {"", "21.8.1995", "0:00", -122.3333, 70.0}, 0,
       "The Placidus system of houses is not defined at extreme latitudes.\n"},
      {"placidus-75S", {"", "21.8.1995", "12:00", 30.0, -75.0}, 0,
       "The Placidus system of houses is not defined at extreme latitudes.\n"},
      {"koch-70N", {"", "21.8.1995", "0:00", -122.3333, 70.0}, 1,
       "The Koch system of houses is not defined at extreme latitudes.\n"},
  };
  for (const auto &c : cases) {
    const Moment &m = c.m;
    const char letter = c.system == 0 ? 'P' : 'K';
    const double limitDeg = m.latDeg < 0 ? -kLimitDeg : kLimitDeg;
    SweHouses atPlace = RunSwetest(m, letter);  // for RAMC, Ascendant, Midheaven
    SweHouses atLimit = RunSwetest(m.date, m.ut, m.lonEastDeg, limitDeg, letter);
    ASSERT_TRUE(atPlace.complete && atLimit.complete) << c.id;
    SetMoment(atPlace, m.latDeg);
    ASSERT_GT(arcDistance(atPlace.ascDeg, atPlace.mcDeg), 0.0);
    ASSERT_LT(norm360(atPlace.ascDeg - atPlace.mcDeg), 180.0) << c.id << ": not a polar chart";
    // Reported to the sink, never printed by the calculation itself.
    reported.clear();
    testing::internal::CaptureStderr();
    computeHouses(c.system);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.id;
    EXPECT_EQ(reported, c.warning) << c.id;
    EXPECT_EQ(polarState, 0) << c.id;
    EXPECT_DOUBLE_EQ(cm.latitudeRad, m.latDeg * kRadPerDeg) << c.id << ": latitude kept";
    for (int i = 1; i <= 12; ++i) {
      // Placidus takes cusps 1, 4, 7 and 10 from the chart's angles.
      const bool angle = c.system == 0 && i % 3 == 1;
      const double want = angle ? atPlace.cusp[i] : atLimit.cusp[i];
      EXPECT_LE(CuspError(cp0.cusp[i], want), kCuspBoundDeg)
          << c.id << " cusp " << i << "\n ours:" << CuspList(cp0.cusp)
          << "\n want:" << CuspList(atLimit.cusp);
    }
  }
}

// Polar charts at 70 N, 70 S and 80 N in which the Ascendant has gone over
// to the western side of the Midheaven. swetest turns the Ascendant; with
// _YH off most systems then agree with it, with _YH on the houses run
// backwards: cusp i is swetest's cusp 14 - i.
enum Relation {
  kNoComparison,  // swetest gives up (Placidus, Koch)
  kSame,          // cusp i = swetest cusp i
  kOpposite,      // cusp i = swetest cusp i + 180
  kMirrored,      // cusp i = swetest cusp 14 - i (1 and 7 in place)
};

struct PolarCase {
  int system;
  char letter;
  bool polarHouses;  // _YH
  int state;         // polar state afterwards
  bool ascTurned, mcTurned;
  Relation relation;
};

const PolarCase kPolarCases[] = {
    // _YH off
    {0, 'P', false, 1, false, false, kNoComparison},
    {1, 'K', false, 1, false, false, kNoComparison},
    {2, 'E', false, 2, true, false, kSame},
    // Campanus, Regiomontanus and Topocentric keep cusp 1 on the western
    // horizon point, opposite the turned Ascendant.
    {3, 'C', false, 2, true, false, kOpposite},
    {4, 'X', false, 1, true, false, kSame},
    {5, 'R', false, 2, true, false, kOpposite},
    {6, 'O', false, 2, true, false, kSame},
    {7, 'M', false, 2, true, false, kSame},
    {8, 'T', false, 1, false, false, kOpposite},
    {9, 'B', false, 2, true, false, kSame},
    {10, 'D', false, 1, true, false, kSame},
    {12, 'W', false, 1, true, false, kSame},
    {13, 'V', false, 1, true, false, kSame},
    {14, 'N', false, 1, true, true, kSame},
    // _YH on
    {0, 'P', true, 1, false, false, kNoComparison},
    {1, 'K', true, 1, false, false, kNoComparison},
    {2, 'E', true, 2, true, true, kMirrored},
    // The cusps of these two already run backwards; turned by 180 degrees
    // they are swetest's.
    {3, 'C', true, 2, true, true, kSame},
    {4, 'X', true, 2, true, true, kMirrored},
    {5, 'R', true, 2, true, true, kSame},
    {6, 'O', true, 2, true, true, kMirrored},
    {7, 'M', true, 2, true, true, kMirrored},
    {8, 'T', true, 2, true, false, kMirrored},
    {9, 'B', true, 2, true, true, kMirrored},
    {10, 'D', true, 2, true, true, kMirrored},
    {12, 'W', true, 1, true, true, kSame},
    {13, 'V', true, 1, true, false, kSame},
    {14, 'N', true, 1, true, true, kSame},
};

const Moment kPolarMoments[] = {
    {"70N-a", "21.8.1995", "3:10", -122.3333, 70.0},
    {"70N-b", "21.8.1995", "6:20", -122.3333, 70.0},
    {"70S", "21.8.1995", "15:50", -122.3333, -70.0},
    {"80N-a", "21.8.1995", "0:00", -122.3333, 80.0},
    {"80N-b", "21.8.1995", "3:10", -122.3333, 80.0},
};

TEST_F(HousesTest, PolarChartsTurnAndReverse) {
  for (const Moment &m : kPolarMoments) {
    for (const PolarCase &pc : kPolarCases) {
      SweHouses s = RunSwetest(m, pc.letter);
      ASSERT_TRUE(s.complete) << m.id;
      SetMoment(s, m.latDeg);
      // The angles as casting finds them, before any turn.
      const double rawAsc = ascendant(), rawMc = midheaven();
      ASSERT_LE(CuspError(rawAsc, s.ascDeg + 180.0), kCuspBoundDeg) << m.id;
      ASSERT_GT(norm360(rawAsc - rawMc), 180.0) << m.id << ": not a polar chart";
      cm.ascendantDeg = rawAsc;
      cm.midheavenDeg = rawMc;
      polarState = 1;
      us.polarHouses = pc.polarHouses;
      testing::internal::CaptureStderr();
      computeHouses(pc.system);
      testing::internal::GetCapturedStderr();

      const std::string what = std::string(m.id) + " system " + std::to_string(pc.system) +
                               (pc.polarHouses ? " _YH on" : " _YH off");
      EXPECT_EQ(polarState, pc.state) << what;
      EXPECT_LE(CuspError(cm.ascendantDeg, pc.ascTurned ? rawAsc + 180.0 : rawAsc),
                kRoundingDeg) << what;
      EXPECT_LE(CuspError(cm.midheavenDeg, pc.mcTurned ? rawMc + 180.0 : rawMc), kRoundingDeg)
          << what;
      if (pc.relation == kNoComparison) continue;
      for (int i = 1; i <= 12; ++i) {
        double want = s.cusp[i];
        if (pc.relation == kOpposite) want += 180.0;
        if (pc.relation == kMirrored) want = s.cusp[(14 - i - 1) % 12 + 1];
        EXPECT_LE(CuspError(cp0.cusp[i], want), kCampanusBoundDeg)
            << what << " cusp " << i << "\n ours:" << CuspList(cp0.cusp)
            << "\n swe: " << CuspList(s.cusp);
      }
    }
  }
}

// The sidereal offset moves every cusp with the angles (Whole and Null stay
// on sign boundaries and are left out).
TEST_F(HousesTest, SiderealOffsetMovesTheCusps) {
  const double kOffsetDeg = -23.75;
  const Moment m = {"seattle", "21.8.1995", "3:30", -122.3333, 47.6};
  for (const SystemCase &sc : kSystems) {
    if (sc.system == 12 || sc.system == 14) continue;
    SweHouses s = RunSwetest(m, sc.letter);
    ASSERT_TRUE(s.complete);
    SetMoment(s, m.latDeg);
    cm.siderealOffsetDeg = kOffsetDeg;
    cm.ascendantDeg = norm360(s.ascDeg + kOffsetDeg);
    cm.midheavenDeg = norm360(s.mcDeg + kOffsetDeg);
    computeHouses(sc.system);
    for (int i = 1; i <= 12; ++i)
      EXPECT_LE(CuspError(cp0.cusp[i], s.cusp[i] + kOffsetDeg), sc.boundDeg)
          << "system " << sc.system << " cusp " << i;
  }
}

// Outside polar charts the quadrant systems put cusp 1 on the Ascendant and
// cusp 10 on the Midheaven computed for the same moment.
TEST_F(HousesTest, QuadrantSystemsKeepTheAngles) {
  struct {
    int system;
    double boundDeg;
  } systems[] = {{0, kRoundingDeg}, {1, kRoundingDeg}, {3, kCampanusBoundDeg},
                 {5, kRoundingDeg}, {6, kRoundingDeg}, {8, kRoundingDeg},
                 {9, kRoundingDeg}, {11, kRoundingDeg}};
  const double kLatitudesDeg[] = {-60.0, -33.9, 0.0, 12.5, 47.6, 64.0};
  for (double latDeg : kLatitudesDeg) {
    for (int ramc = 5; ramc < 360; ramc += 40) {
      for (const auto &sc : systems) {
        cm.ramcRad = ramc * kRadPerDeg;
        cm.obliquityRad = 23.44 * kRadPerDeg;
        cm.latitudeRad = latDeg * kRadPerDeg;
        cm.siderealOffsetDeg = 0.0;
        cm.ascendantDeg = ascendant();
        cm.midheavenDeg = midheaven();
        polarState = 0;
        const double asc = cm.ascendantDeg, mc = cm.midheavenDeg;
        computeHouses(sc.system);
        EXPECT_LE(CuspError(cp0.cusp[1], asc), sc.boundDeg)
            << "system " << sc.system << " lat " << latDeg << " ramc " << ramc;
        EXPECT_LE(CuspError(cp0.cusp[10], mc), sc.boundDeg)
            << "system " << sc.system << " lat " << latDeg << " ramc " << ramc;
      }
    }
  }
}

TEST_F(HousesTest, WholeVedicAndNullHouses) {
  struct {
    const char *id;
    int system;
    double ascDeg, mcDeg;
    int state;
    double cusp1Deg;      // the others follow at 30 degree steps
    double ascAfterDeg;   // Ascendant after the call
  } cases[] = {
      {"whole 29.9 Aries", 12, 29.9, 280.0, 0, 0.0, 29.9},
      {"whole 0 Taurus", 12, 30.0, 280.0, 0, 30.0, 30.0},
      {"whole 359.99", 12, 359.99, 270.0, 0, 330.0, 359.99},
      {"whole polar", 12, 200.0, 250.0, 1, 0.0, 20.0},  // Ascendant turned first
      {"vedic", 13, 100.0, 10.0, 0, 85.0, 100.0},
      {"vedic west of MC", 13, 200.0, 250.0, 0, 5.0, 20.0},  // corrected to the east
      {"null", 14, 123.0, 30.0, 0, 0.0, 123.0},
      {"null polar", 14, 200.0, 250.0, 1, 0.0, 20.0},
  };
  for (const auto &c : cases) {
    cm.siderealOffsetDeg = 0.0;
    cm.ascendantDeg = c.ascDeg;
    cm.midheavenDeg = c.mcDeg;
    polarState = c.state;
    computeHouses(c.system);
    for (int i = 1; i <= 12; ++i)
      EXPECT_NEAR(cp0.cusp[i], norm360(c.cusp1Deg + 30.0 * (i - 1)), kRoundingDeg)
          << c.id << " cusp " << i;
    EXPECT_NEAR(cm.ascendantDeg, c.ascAfterDeg, kRoundingDeg) << c.id;
  }
  // Vedic house 1 runs from the Ascendant - 15 to the Ascendant + 15.
  cm.ascendantDeg = 100.0;
  cm.midheavenDeg = 10.0;
  polarState = 0;
  computeHouses(13);
  EXPECT_EQ(houseOf(85.0), 1);
  EXPECT_EQ(houseOf(114.99), 1);
  EXPECT_EQ(houseOf(115.0), 2);
  EXPECT_EQ(houseOf(84.99), 12);
}

// An Ascendant, Midheaven or RAMC that is not a number (a moment that is
// not one) gives cusps that are not numbers in every system, for casting to
// replace; the whole-sign houses once turned the NaN into an int.
TEST_F(HousesTest, AnglesThatAreNoNumbersGiveNoCusps) {
  const struct {
    const char *id;
    double ascDeg, mcDeg, ramcRad;
  } cases[] = {
      {"Ascendant", NAN, 280.0, 1.0},
      {"Midheaven", 100.0, NAN, 1.0},
      {"RAMC", 100.0, 10.0, NAN},
      {"infinite Ascendant", INFINITY, 10.0, 1.0},
  };
  for (const auto &c : cases) {
    for (int system = 0; system < kHouseSystemCount; ++system) {
      for (int state : {0, 1}) {
        cm.siderealOffsetDeg = 0.0;
        cm.latitudeRad = 0.8;
        cm.obliquityRad = 0.409;
        cm.ascendantDeg = c.ascDeg;
        cm.midheavenDeg = c.mcDeg;
        cm.ramcRad = c.ramcRad;
        polarState = state;
        for (int i = 1; i <= 12; ++i) cp0.cusp[i] = 0.0;
        computeHouses(system);
        for (int i = 1; i <= 12; ++i)
          EXPECT_TRUE(std::isnan(cp0.cusp[i]))
              << c.id << " system " << system << " state " << state << " cusp " << i << " at "
              << cp0.cusp[i];
      }
    }
  }
}

TEST_F(HousesTest, HouseOfLongitude) {
  // Uneven cusps with house 12 spanning 0 degrees.
  const double kDirect[13] = {0,     337.9997, 29.7183, 59.1912, 80.0346, 99.0631, 121.4012,
                              157.9997, 209.7183, 239.1912, 260.0346, 279.0631, 301.4012};
  // Equal houses from 52.4 numbered backwards (a reversed polar chart).
  double reversed[13];
  for (int i = 1; i <= 12; ++i) reversed[i] = norm360(52.4 - 30.0 * (i - 1));
  const double kHalfArcsec = 0.5 * kArcsecDeg;
  struct {
    const char *id;
    const double *cusps;
    int state;
    bool polarHouses;
    double lonDeg;
    int house;
  } cases[] = {
      {"on cusp 5", kDirect, 0, true, 99.0631, 5},
      {"1 arcsec before cusp 5", kDirect, 0, true, 99.0631 - kArcsecDeg, 4},
      {"0.4 arcsec before cusp 5", kDirect, 0, true, 99.0631 - 0.8 * kHalfArcsec, 5},
      {"mid house 7", kDirect, 0, true, 180.0, 7},
      {"on cusp 1", kDirect, 0, true, 337.9997, 1},
      {"house 12", kDirect, 0, true, 320.0, 12},
      {"house 1 past 360", kDirect, 0, true, 359.5, 1},
      {"house 1 over 0", kDirect, 0, true, 0.0, 1},
      {"house 1 before cusp 2", kDirect, 0, true, 29.7, 1},
      {"just before cusp 1", kDirect, 0, true, 337.99, 12},
      {"lon 360 is lon 0", kDirect, 0, true, 360.0, 1},
      {"state 1 keeps the order", kDirect, 1, true, 99.0631, 5},
      {"state 2 without _YH", kDirect, 2, false, 99.0631, 5},
      {"reversed mid house 1", reversed, 2, true, 40.0, 1},
      {"reversed mid house 3", reversed, 2, true, 350.0, 3},
      {"reversed on cusp 5", reversed, 2, true, reversed[5], 5},
      {"reversed 1 arcsec past cusp 5", reversed, 2, true, reversed[5] - kArcsecDeg, 5},
      {"reversed 1 arcsec before cusp 5", reversed, 2, true, reversed[5] + kArcsecDeg, 4},
      {"reversed house 2 over 0", reversed, 2, true, 0.5, 2},
      {"reversed house 12", reversed, 2, true, 70.0, 12},
  };
  for (const auto &c : cases) {
    for (int i = 1; i <= 12; ++i) cp0.cusp[i] = c.cusps[i];
    polarState = c.state;
    us.polarHouses = c.polarHouses;
    EXPECT_EQ(houseOf(c.lonDeg), c.house) << c.id;
  }
}

// Every house of a computed chart holds the longitudes between its cusps,
// in direct order and in a reversed polar chart.
TEST_F(HousesTest, HouseOfFollowsComputedCusps) {
  struct {
    const char *id;
    int system;
    double latDeg;
    bool polar;
  } cases[] = {
      {"placidus 47.6", 0, 47.6, false},
      {"koch -33.9", 1, -33.9, false},
      {"regiomontanus 60", 5, 60.0, false},
      {"equal 70 polar", 2, 70.0, true},
      {"campanus 70 polar", 3, 70.0, true},
      {"regiomontanus 70 polar", 5, 70.0, true},
      {"porphyry 70 polar", 6, 70.0, true},
      {"alcabitius 70 polar", 9, 70.0, true},
  };
  for (const auto &c : cases) {
    cm.ramcRad = 254.1451336 * kRadPerDeg;
    cm.obliquityRad = 23.4376539 * kRadPerDeg;
    cm.latitudeRad = c.latDeg * kRadPerDeg;
    cm.siderealOffsetDeg = 0.0;
    cm.ascendantDeg = ascendant();
    cm.midheavenDeg = midheaven();
    ASSERT_EQ(norm360(cm.ascendantDeg - cm.midheavenDeg) > 180.0, c.polar) << c.id;
    polarState = c.polar ? 1 : 0;
    us.polarHouses = true;
    computeHouses(c.system);
    const bool backwards = polarState >= 2;
    EXPECT_EQ(backwards, c.polar) << c.id;
    for (int i = 1; i <= 12; ++i) {
      const int n = i % 12 + 1;
      const double span = backwards ? norm360(cp0.cusp[i] - cp0.cusp[n])
                                    : norm360(cp0.cusp[n] - cp0.cusp[i]);
      const double dir = backwards ? -1.0 : 1.0;
      for (double f : {0.001, 0.5, 0.999})
        EXPECT_EQ(houseOf(norm360(cp0.cusp[i] + dir * f * span)), i)
            << c.id << " house " << i << " fraction " << f;
    }
  }
}

}  // namespace
