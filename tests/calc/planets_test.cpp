// The program's own planet formulas and lunar series against the Swiss
// Ephemeris test program swetest (run at test time): geocentric apparent
// tropical longitudes and latitudes over 300 dates from 1800 to 2399.
// The bounds are the largest differences measured (the formulas' own
// accuracy: mean elements without perturbations beyond the outer planets'
// few terms, T in universal time, no nutation) with a little room, so that
// a wrong coefficient or sign in any term shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

constexpr double kArcmin = kArcminDeg;

// One swetest row: Julian day (UT) and the body's longitude and latitude.
struct TruthRow {
  double jdUt;
  double lonDeg, latDeg;
  double speedDegPerDay;
};

// swetest -bj<start> -ut -n<count> -s<step> -p<letters> -fJplbs -g, -head:
// rows "jd,body,lon,lat,speed"; the map goes from swetest's body number to rows.
std::map<int, std::vector<TruthRow>> RunSwetest(const std::string &letters, double startJd,
                                                int count, double stepDays,
                                                const std::string &extra = "") {
  char cmd[512];
  std::snprintf(cmd, sizeof cmd,
                "swetest -bj%.5f -ut -n%d -s%.5f -p%s -fJplbs -g, -head %s -edir%s 2>/dev/null",
                startJd, count, stepDays, letters.c_str(), extra.c_str(), ZENOTAR_EPHE_DIR);
  std::map<int, std::vector<TruthRow>> rows;
  FILE *p = popen(cmd, "r");
  if (!p) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    TruthRow r;
    int body;
    if (std::sscanf(line, "%lf,%d,%lf,%lf,%lf", &r.jdUt, &body, &r.lonDeg, &r.latDeg,
                    &r.speedDegPerDay) == 5)
      rows[body].push_back(r);
  }
  pclose(p);
  return rows;
}

// The own positions at a moment: T from the Julian day in universal time,
// no sidereal offset, every object 0..41 unrestricted, geocentric.
void OwnPositionsAt(double jdUt, bool trueNode = false) {
  cm.t = (jdUt - kJulianEpoch1900) / kDaysPerCentury;
  cm.siderealOffsetDeg = 0.0;
  us.trueNode = trueNode;
  for (int i = 0; i < kObjectCount; i++) {
    cp0.longitude[i] = cp0.latitude[i] = 0.0;
    cp0.velocity[i] = 1.0;
  }
  computeOwnPlanets(us.charts.velocityRelative);
  computeLunarSeries();
}

class PlanetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    for (int i = 0; i <= kLastPlanetLike; i++) restrictObject[i] = 0;
    us.includeUranians = true;
    us.centerObject = oEarth;
  }
};

struct BodyBound {
  int obj;
  char letter;              // swetest body letter
  int sweBody;              // swetest body number in its output
  double nearLon, nearLat;  // bounds on |own - swetest| 1900..2000, arc minutes
  double fullLon, fullLat;  // the same 1800..2400, arc minutes
  double nearSpeed;         // bound on the speed 1900..2000, degrees per day; -1: the
                            // casting sets a placeholder instead
};

constexpr int kDates = 300;

// Largest |own - swetest| over an era, per body, degrees.
struct EraMaxima {
  std::map<int, double> lon, lat;
  std::map<int, double> speed;  // degrees per day
};

EraMaxima MeasureEra(const std::vector<BodyBound> &bodies, double startJd, double stepDays,
                     bool trueNode = false) {
  std::string letters;
  for (const BodyBound &b : bodies) letters += b.letter;
  auto truth = RunSwetest(letters, startJd, kDates, stepDays);
  EraMaxima m;
  for (const BodyBound &b : bodies) {
    EXPECT_EQ(truth[b.sweBody].size(), static_cast<size_t>(kDates)) << objectName[b.obj];
    if (truth[b.sweBody].size() != static_cast<size_t>(kDates)) return m;
  }
  for (int k = 0; k < kDates; k++) {
    OwnPositionsAt(truth[bodies[0].sweBody][k].jdUt, trueNode);
    for (const BodyBound &b : bodies) {
      const TruthRow &r = truth[b.sweBody][k];
      double dLon = std::fabs(signedDifference(r.lonDeg, cp0.longitude[b.obj]));
      // The node lies on the ecliptic by definition.
      double dLat = b.obj == oNode ? 0.0 : std::fabs(r.latDeg - cp0.latitude[b.obj]);
      m.lon[b.obj] = std::max(m.lon[b.obj], dLon);
      m.lat[b.obj] = std::max(m.lat[b.obj], dLat);
      double dSpeed = std::fabs(r.speedDegPerDay - cp0.velocity[b.obj] * kDegPerRad);
      m.speed[b.obj] = std::max(m.speed[b.obj], dSpeed);
    }
  }
  return m;
}

void CheckEra(const char *era, const std::vector<BodyBound> &bodies, const EraMaxima &m,
              bool nearEra) {
  for (const BodyBound &b : bodies) {
    double lonBound = (nearEra ? b.nearLon : b.fullLon) * kArcmin;
    double latBound = (nearEra ? b.nearLat : b.fullLat) * kArcmin;
    std::printf("%s %-10s max |dlon| %9.3f'  max |dlat| %8.3f'  max |dspeed| %8.5f deg/day\n",
                era, objectName[b.obj], m.lon.at(b.obj) / kArcmin, m.lat.at(b.obj) / kArcmin,
                m.speed.at(b.obj));
    EXPECT_LE(m.lon.at(b.obj), lonBound) << era << " " << objectName[b.obj];
    EXPECT_LE(m.lat.at(b.obj), latBound) << era << " " << objectName[b.obj];
    if (nearEra && b.nearSpeed >= 0.0) {
      EXPECT_LE(m.speed.at(b.obj), b.nearSpeed) << era << " " << objectName[b.obj];
    }
  }
}

// The elements fit the 20th century: the near era 1900..2000 shows the
// formulas at their best (and a wrong term plainly), the whole range
// 1800..2400 where the polynomials in T run away.
const std::vector<BodyBound> kBodies = {
    // Bounds in arc minutes: 1900..2000 longitude, latitude; 1800..2400
    // longitude, latitude; then the 1900..2000 speed bound in degrees per
    // day: the largest differences measured with about a tenth more
    // (swetest 2.10, the _18 ephemeris files).
    {oSun,     '0',  0,   0.8,   0.03,    1.0,   0.03,   0.0006},
    {oMoon,    '1',  1,   3.6,   1.5,     6.7,   2.2,       -1},
    {oMercury, '2',  2,   1.0,   0.3,     1.15,  0.3,   0.0018},
    {oVenus,   '3',  3,   1.5,   0.15,    1.4,   0.14,   0.0018},
    {oMars,    '4',  4,   2.9,   0.25,    7.5,   0.45,   0.0014},
    {oJupiter, '5',  5,   0.85,  0.15,  217.0,   5.3,   0.0016},
    {oSaturn,  '6',  6,   0.8,   0.35,  143.0,   6.2,   0.0003},
    {oUranus,  '7',  7,   0.45,  0.04,   51.0,   0.95,  0.00025},
    {oNeptune, '8',  8,   0.5,   0.03,  464.0,  34.0,  0.00023},
    {oPluto,   '9',  9,   1.3,   0.35, 1031.0, 205.0,  0.00022},
    {oChiron,  'D', 15, 100.0,  10.0,  9144.0, 879.0,    0.003},
    {oCeres,   'F', 17, 100.0,  14.0,   301.0,  38.0,    0.009},
    {oPallas,  'G', 18, 800.0, 270.0,  1425.0, 438.0,     0.06},
    {oJuno,    'H', 19, 380.0,  95.0,  2343.0, 284.0,     0.06},
    {oVesta,   'I', 20, 450.0,  40.0,  3002.0, 360.0,    0.048},
    {oNode,    'm', 10,   0.42,  0.0,     0.75,  0.0,       -1},
    {33,       'J', 40,  40.0,  73.0,    63.0,  73.0,   0.0004},
    {34,       'K', 41,  11.0,  70.0,    38.0,  70.0,   0.0002},
    {35,       'L', 42,   8.0,   0.25,   14.9,   3.8,    0.005},
    {36,       'M', 43,  16.0,   0.9,    34.0,   3.2,   0.0061},
    {37,       'N', 44,   1.6,   0.4,     7.8,   4.3,    0.003},
    {38,       'O', 45,   3.3,   0.75,   11.6,   4.2,    0.004},
    {39,       'P', 46,   5.5,   0.8,    32.4,   3.5,   0.0002},
    {40,       'Q', 47,  11.0,   0.6,    60.0,   3.2,  0.00024},
};

TEST_F(PlanetsTest, NearEraPositionsAgreeWithSwetestWithinTheFormulasAccuracy) {
  // 1900 January 1 + 0.3 days, then every 121.7 days to 1999.
  EraMaxima m = MeasureEra(kBodies, 2415021.3, 121.7);
  if (HasFailure()) return;
  CheckEra("1900-2000", kBodies, m, true);
}

TEST_F(PlanetsTest, PositionsFrom1800To2400StayWithinTheFormulasAccuracy) {
  // 1800 January 1 + 0.3 days, then every 730.1 days to 2396.
  EraMaxima m = MeasureEra(kBodies, 2378497.3, 730.1);
  if (HasFailure()) return;
  CheckEra("1800-2400", kBodies, m, false);
}

TEST_F(PlanetsTest, TrueNodeWithYnAgreesWithSwetest) {
  // swetest body t (11), the true node; the mean node is in the tables above.
  const std::vector<BodyBound> node = {{oNode, 't', 11, 0.0, 0.0, 0.0, 0.0, -1}};
  EraMaxima m = MeasureEra(node, 2415021.3, 121.7, true);
  if (HasFailure()) return;
  std::printf("1900-2000 true node max |dlon| %7.3f'\n", m.lon.at(oNode) / kArcmin);
  EXPECT_LE(m.lon.at(oNode), 18.0 * kArcmin);
}

TEST_F(PlanetsTest, ElementRecordsOfObjects) {
  struct { int obj, record; } cases[] = {
      {oEarth, 0}, {oSun, 0}, {oMoon, -1}, {oMercury, 1}, {oPluto, 8}, {oChiron, 9},
      {oVesta, 13}, {oNode, -1}, {oLastCusp, -1}, {oFirstUranian, 14}, {oLastUranian, 22},
      {kFirstStar, -1},
  };
  for (auto &c : cases) EXPECT_EQ(orbitRecordOf(c.obj), c.record) << c.obj;
  orbitalElements[8][6] = 1.0;
  InitializeOrbitalElements();
  EXPECT_EQ(orbitalElements[8][6], 39.539);      // Pluto's semi-major axis
  EXPECT_EQ(orbitalElements[21][0], 165.3595);   // Poseidon's mean anomaly at T = 0
  EXPECT_EQ(orbitalElements[12][11], 1.396011111);  // Juno's node, linear term
}

TEST_F(PlanetsTest, ChangedEarthOrbitMovesTheSun) {
  // 2000-01-01 12:00 UT, near perihelion: one degree more mean anomaly is
  // about 1 + 2e = 1.033 degrees more true anomaly.
  const double jd = 2451545.0;
  OwnPositionsAt(jd);
  double sun = cp0.longitude[oSun], mars = cp0.longitude[oMars];
  orbitalElements[orbitRecordOf(oEarth)][0] += 1.0;
  OwnPositionsAt(jd);
  EXPECT_NEAR(signedDifference(sun, cp0.longitude[oSun]), 1.033, 0.005);
  EXPECT_NE(cp0.longitude[oMars], mars);  // seen from a displaced Earth
  orbitalElements[orbitRecordOf(oMars)][0] += 1.0;
  double marsFromMovedEarth = cp0.longitude[oMars];
  OwnPositionsAt(jd);
  EXPECT_NE(cp0.longitude[oMars], marsFromMovedEarth);
}

}  // namespace
