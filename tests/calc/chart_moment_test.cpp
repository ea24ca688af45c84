// The moment of a chart (UT, T, progressions, obliquity, sidereal term,
// RAMC) and the four chart angles, against the Swiss Ephemeris.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "core/settings.h"

namespace {

// The program's angles come from mean sidereal time and the mean obliquity
// of its own 1900 series, so they are compared with swetest's angles of the
// mean equinox (-nonut). What is left is the difference of the series (the
// obliquity polynomial, the sidereal-time polynomial and its T^2 term, which
// grows away from 1900). Measured over the charts below (1705..2099): RAMC
// 3.8", Midheaven 4.0", Ascendant 3.5", Vertex 2.2", East Point 3.5". Against
// swetest's true equinox (nutation included) the same charts differ by up to
// 34".
constexpr double kRamcTolDeg = 4.0 * kArcsecDeg;
constexpr double kMidheavenTolDeg = 4.5 * kArcsecDeg;
constexpr double kAscendantTolDeg = 4.0 * kArcsecDeg;
constexpr double kVertexTolDeg = 2.5 * kArcsecDeg;
constexpr double kEastPointTolDeg = 4.0 * kArcsecDeg;
// The sidereal term is minus the Fagan/Bradley ayanamsa including the
// nutation in longitude; against swetest's (true) ayanamsa it differs by its
// own precession series, measured 2.7".
constexpr double kAyanamsaTolDeg = 3.0 * kArcsecDeg;
// Sidereal angles: the program adds that true ayanamsa to mean-equinox
// angles, swetest's -sid0 -nonut angles leave the nutation out, so the
// nutation in longitude (up to 18.5") remains; measured 19.5".
constexpr double kSiderealAngleTolDeg = 21.0 * kArcsecDeg;
// Mean obliquity of the 1900 series against swetest's; measured 0.08".
constexpr double kObliquityTolDeg = 0.1 * kArcsecDeg;

struct AngleCase {
  const char *id;
  int month, day, year;
  double time, daylight, zone, longitude, latitude;  // as in a chart record
  double asc, mc, armc, vertex, eastPoint;          // degrees, from swetest
};

// Each case's swetest command gives the chart's UT date and time, its east
// longitude and latitude in decimal degrees; it prints Ascendant, MC, ARMC,
// Vertex and "equat. Asc." (the East Point). Latitudes -60..65, the equator
// and charts within a few degrees of it. In south1, equator1995, north024,
// quito2050, north411, singapore, south808 and north1234 the prime vertical
// formula alone gives the point opposite the Vertex.
constexpr AngleCase kMeanEquinoxCharts[] = {
    // swetest -b21.8.1995 -ut3:30 -house-122.3333333,47.6,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"seattle1995", 8, 20, 1995, 22.30, 0.00, 5.00, 122.20, 47.36, 337.9925419, 260.0324240, 259.1563076, 171.5365386, 348.2072130},
    // swetest -b19.11.1971 -ut19:01 -house-122.3333333,47.6,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"default1971", 11, 19, 1971, 11.01, 0.00, 8.00, 122.20, 47.36, 282.4917013, 223.5233066, 221.0670538, 142.0284603, 308.6395382},
    // swetest -b5.6.1705 -ut12:41 -house-67.26666667,-55.98333333,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"capeHorn1705", 6, 5, 1705, 12.41, 0.00, 0.00, 67.16, -55.59, 71.1588784, 18.1014306, 16.6896633, 299.0613262, 105.3761245},
    // swetest -b4.9.1780 -ut11:37 -house149.7,-60,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"south60", 9, 4, 1780, 11.37, 0.00, 0.00, -149.42, -60.00, 23.6288525, 305.7537049, 308.1291019, 231.4713332, 40.5536325},
    // swetest -b7.9.1850 -ut1:05 -house151.2,-33.86666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"sydney1850", 9, 7, 1850, 11.05, 0.00, -10.00, -151.12, -33.52, 260.6952167, 151.1741576, 153.2128513, 41.5679744, 245.1498622},
    // swetest -b8.2.1899 -ut5:35 -house-43.2,-22.9,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"rio1899", 2, 8, 1899, 2.35, 0.00, 3.00, 43.12, -22.54, 278.3427759, 178.5355427, 178.6564737, 46.0518207, 268.7674253},
    // swetest -b4.10.1925 -ut12:40 -house-77.05,-12.05,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"lima1925", 10, 4, 1925, 7.40, 0.00, 5.00, 77.03, -12.03, 221.4114494, 123.3345580, 125.6386405, 12.5860238, 218.0072529},
    // swetest -b19.1.1950 -ut18:25 -house153.8666667,-1,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"south1", 1, 19, 1950, 18.25, 0.00, 0.00, -153.52, -1.00, 278.3769402, 189.4589079, 188.6903972, 182.4983297, 277.9825477},
    // swetest -b18.1.1971 -ut4:18 -house-35.15,-0.25,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"south015", 1, 18, 1971, 4.18, 0.00, 0.00, 35.09, -0.15, 238.6004421, 143.9585960, 146.2735496, 0.5197223, 238.5133975},
    // swetest -b4.9.1995 -ut18:19 -house-107.8666667,0,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"equator1995", 9, 4, 1995, 18.19, 0.00, 0.00, 107.52, 0.00, 242.3574440, 148.1107900, 150.2805377, 0.0000000, 242.3574440},
    // swetest -b21.3.2000 -ut6:00 -house-0,0,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"equator2000", 3, 21, 2000, 6.00, 0.00, 0.00, 0.00, 0.00, 358.9820141, 269.1430598, 269.0660003, 180.0000000, 358.9820141},
    // swetest -b6.11.2000 -ut3:37 -house-113.6666667,0.25,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north015", 11, 6, 2000, 3.37, 0.00, 0.00, 113.40, 0.15, 77.4443492, 345.0668389, 346.2503472, 180.6090093, 77.3468462},
    // swetest -b12.4.2024 -ut3:35 -house146.6333333,0.4,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north024", 4, 12, 2024, 3.35, 0.00, 0.00, -146.38, 0.24, 128.9190436, 43.6751255, 41.2191433, 0.7645761, 128.7907803},
    // swetest -b20.1.2050 -ut11:31 -house-78.51666667,-0.2166666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"quito2050", 1, 20, 2050, 6.31, 0.00, 5.00, 78.31, -0.13, 302.0966334, 216.6078616, 214.2787843, 180.4524183, 302.0217375},
    // swetest -b25.7.2099 -ut10:29 -house-120.9833333,2.5,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north230", 7, 25, 2099, 10.29, 0.00, 0.00, 120.59, 2.30, 72.2373120, 338.0769415, 339.7312851, 185.6847516, 71.2810117},
    // swetest -b17.5.1931 -ut9:50 -house12.73333333,4.183333333,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north411", 5, 17, 1931, 9.50, 0.00, 0.00, -12.44, 4.11, 123.5319048, 36.7031586, 34.3683251, 9.5192100, 122.1052292},
    // swetest -b30.12.1984 -ut12:05 -house103.8333333,1.283333333,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"singapore", 12, 30, 1984, 20.05, 0.00, -8.00, -103.50, 1.17, 112.8843092, 26.0975353, 24.1998316, 3.0039280, 112.4075044},
    // swetest -b3.3.1962 -ut23:12 -house60.16666667,-8.133333333,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"south808", 3, 3, 1962, 23.12, 0.00, 0.00, -60.10, -8.08, 300.2200144, 211.5696391, 209.4120354, 200.4723566, 297.3484255},
    // swetest -b14.6.1951 -ut4:44 -house-20.11666667,-18.76666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"south1846", 6, 14, 1951, 4.44, 0.00, 0.00, 20.07, -18.46, 39.8302519, 310.1132382, 312.5609053, 306.2118091, 45.0265409},
    // swetest -b10.10.1910 -ut15:02 -house170.5,12.56666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north1234", 10, 10, 1910, 15.02, 0.00, 0.00, -170.30, 12.34, 145.0470568, 56.6430913, 54.3379067, 29.2764756, 141.9683085},
    // swetest -b28.11.1933 -ut1:16 -house-99.98333333,22,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north2200", 11, 28, 1933, 1.16, 0.00, 0.00, 99.59, 22.00, 85.9358109, 344.2670759, 345.5092826, 218.5630547, 76.6613150},
    // swetest -b24.6.1850 -ut14:18 -house-132.0666667,23.45,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"cancer1850", 6, 24, 1850, 14.18, 0.00, 0.00, 132.04, 23.27, 95.1515235, 354.3511925, 354.8154251, 224.8646405, 85.2418901},
    // swetest -b17.2.1899 -ut13:10 -house31.25,30.05,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"cairo1899", 2, 17, 1899, 15.10, 0.00, -2.00, -31.15, 30.03, 116.7159002, 17.3991063, 16.0387369, 245.6732011, 104.7741614},
    // swetest -b14.8.1925 -ut5:42 -house-73.95,40.71666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"newyork1925", 8, 14, 1925, 1.42, 1.00, 5.00, 73.57, 40.43, 85.9017071, 331.6714384, 333.6845141, 225.8858579, 65.5950984},
    // swetest -b19.9.1950 -ut9:21 -house-0.1166666667,51.5,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"london1950", 9, 19, 1950, 10.21, 1.00, 0.00, 0.07, 51.30, 213.5981701, 135.3830931, 137.8470150, 68.0206655, 230.2899996},
    // swetest -b16.10.1971 -ut17:51 -house10.75,59.91666667,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"oslo1971", 10, 16, 1971, 18.51, 0.00, -1.00, -10.45, 59.55, 81.4695827, 300.8737216, 303.0904635, 208.6541859, 35.3855631},
    // swetest -b9.2.1995 -ut15:44 -house-161.0666667,65,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut
    {"north65", 2, 9, 1995, 15.44, 0.00, 0.00, 161.04, 65.00, 247.8074138, 216.5236054, 214.1954393, 130.2869628, 301.9398452},
};

ChartInfo ChartOf(int month, int day, int year, double time, double daylight, double zone,
                  double longitude, double latitude) {
  return MakeChartInfo(month, day, year, time, daylight, zone, longitude, latitude);
}

ChartInfo ChartOf(const AngleCase &c) {
  return ChartOf(c.month, c.day, c.year, c.time, c.daylight, c.zone, c.longitude, c.latitude);
}

double ArcDeg(double a, double b) { return arcDistance(norm360(a), norm360(b)); }

class ChartMomentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeSettings();
    cm = ChartMoment{};
  }
};

TEST_F(ChartMomentTest, AnglesAgainstSwetestMeanEquinox) {
  for (const auto &c : kMeanEquinoxCharts) {
    SCOPED_TRACE(c.id);
    ChartInfo work = ChartOf(c);
    prepareChartMoment(&work);
    EXPECT_LE(ArcDeg(cm.ramcRad * kDegPerRad, c.armc), kRamcTolDeg);
    EXPECT_LE(ArcDeg(midheaven(), c.mc), kMidheavenTolDeg);
    EXPECT_LE(ArcDeg(ascendant(), c.asc), kAscendantTolDeg);
    EXPECT_LE(ArcDeg(vertex(), c.vertex), kVertexTolDeg);
    EXPECT_LE(ArcDeg(eastPoint(), c.eastPoint), kEastPointTolDeg);
  }
}

// The Vertex is where the prime vertical meets the ecliptic in the west: on
// the prime vertical (no northward component in the horizon frame) with an
// hour angle of 0..180 degrees, and outside polar charts within 90 degrees
// of the Descendant. Checked by the horizon coordinates of the point.
TEST_F(ChartMomentTest, VertexIsTheWesternPrimeVerticalPoint) {
  const double latitudes[] = {-89.9, -75.0, -66.6, -45.0, -23.5, -10.0, -0.5, -0.01,
                              0.0,   0.01,  0.5,   10.0,  23.5,  45.0,  66.6, 75.0, 89.9};
  cm.obliquityRad = 23.44 * kRadPerDeg;
  for (double latDeg : latitudes) {
    for (int ramcDeg = 1; ramcDeg < 360; ramcDeg += 3) {
      SCOPED_TRACE(testing::Message() << "latitude " << latDeg << " RAMC " << ramcDeg);
      cm.latitudeRad = latDeg * kRadPerDeg;
      cm.ramcRad = ramcDeg * kRadPerDeg;
      double lon = vertex() * kRadPerDeg, e = cm.obliquityRad, phi = cm.latitudeRad;
      double ra = std::atan2(std::sin(lon) * std::cos(e), std::cos(lon));
      double dec = std::asin(std::sin(lon) * std::sin(e));
      double hourAngle = cm.ramcRad - ra;
      double north = std::cos(phi) * std::sin(dec) - std::sin(phi) * std::cos(dec) * std::cos(hourAngle);
      double east = -std::cos(dec) * std::sin(hourAngle);
      EXPECT_NEAR(north, 0.0, 1e-9);
      EXPECT_LE(east, 1e-12);
      if (std::fabs(latDeg) < 90.0 - 23.44) {
        EXPECT_LE(ArcDeg(vertex(), ascendant() + 180.0), 90.0 + 1e-9);
      }
    }
  }
}

// Sidereal angles: the commands of the same charts above with -sid0
// (Fagan/Bradley, the zodiac of the sidereal term) added.
TEST_F(ChartMomentTest, SiderealAnglesAgainstSwetest) {
  struct {
    const char *id;
    double asc, mc;
  } cases[] = {
      // swetest -b5.6.1705 -ut12:41 -house-67.26666667,-55.98333333,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut -sid0
      {"capeHorn1705", 50.5306996, 357.4732518},
      // swetest -b8.2.1899 -ut5:35 -house-43.2,-22.9,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut -sid0
      {"rio1899", 255.0115293, 155.2042961},
      // swetest -b25.7.2099 -ut10:29 -house-120.9833333,2.5,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut -sid0
      {"north230", 46.1059412, 311.9455707},
      // swetest -b19.9.1950 -ut9:21 -house-0.1166666667,51.5,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut -sid0
      {"london1950", 189.5462428, 111.3311658},
      // swetest -b9.2.1995 -ut15:44 -house-161.0666667,65,P -fPl -p -head -edir/usr/share/libswe/ephe -nonut -sid0
      {"north65", 223.1354504, 191.8516420},
  };
  us.sidereal = true;
  for (const auto &s : cases) {
    SCOPED_TRACE(s.id);
    const AngleCase *chart = nullptr;
    for (const auto &c : kMeanEquinoxCharts)
      if (std::string(c.id) == s.id) chart = &c;
    ASSERT_NE(chart, nullptr);
    ChartInfo work = ChartOf(*chart);
    double a = prepareChartMoment(&work);
    EXPECT_EQ(cm.siderealOffsetDeg, a);
    EXPECT_LE(ArcDeg(ascendant(), s.asc), kSiderealAngleTolDeg);
    EXPECT_LE(ArcDeg(midheaven(), s.mc), kSiderealAngleTolDeg);
  }
  // The extra offset of _s is added on top of the sidereal term.
  ChartInfo work = ChartOf(kMeanEquinoxCharts[0]);
  us.siderealOffset = 1.5;
  double a = prepareChartMoment(&work);
  EXPECT_DOUBLE_EQ(cm.siderealOffsetDeg, a + 1.5);
  us.sidereal = false;
  work = ChartOf(kMeanEquinoxCharts[0]);
  prepareChartMoment(&work);
  EXPECT_DOUBLE_EQ(cm.siderealOffsetDeg, 1.5);
  EXPECT_LE(ArcDeg(midheaven() - 1.5, kMeanEquinoxCharts[0].mc), kMidheavenTolDeg);
}

double Dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

TEST_F(ChartMomentTest, ObliquityAndSiderealTermAgainstSwetest) {
  struct {
    int month, day, year;
    double ut;              // packed H.MM at Greenwich
    double obliquityDeg;    // swetest "Epsilon (m)"
    double ayanamsaDeg;     // swetest -sid0 "ayanamsa" (true, with nutation)
  } cases[] = {
      // swetest -b31.12.1899 -ut12 -p0 -sid0 -edir/usr/share/libswe/ephe (T = 0)
      {12, 31, 1899, 12.00, Dms(23, 27, 8.2406), Dms(23, 20, 54.7350)},
      // swetest -b21.8.1995 -ut3:30 -p0 -sid0 -edir/usr/share/libswe/ephe
      {8, 21, 1995, 3.30, Dms(23, 26, 23.4505), Dms(24, 40, 55.3101)},
      // swetest -b5.6.1705 -ut12:41 -p0 -sid0 -edir/usr/share/libswe/ephe
      {6, 5, 1705, 12.41, Dms(23, 28, 39.3198), Dms(20, 37, 25.4964)},
      // swetest -b25.7.2099 -ut10:29 -p0 -sid0 -edir/usr/share/libswe/ephe
      {7, 25, 2099, 10.29, Dms(23, 25, 34.7763), Dms(26, 7, 54.0262)},
      // swetest -b1.1.2000 -ut12 -p0 -sid0 -edir/usr/share/libswe/ephe
      {1, 1, 2000, 12.00, Dms(23, 26, 21.4060), Dms(24, 44, 11.1485)},
      // swetest -b1.1.1800 -ut0 -p0 -sid0 -edir/usr/share/libswe/ephe
      {1, 1, 1800, 0.00, Dms(23, 27, 55.0610), Dms(21, 56, 43.5867)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
    ChartInfo work = ChartOf(c.month, c.day, c.year, c.ut, 0.0, 0.0, 0.0, 0.0);
    double a = prepareChartMoment(&work);
    EXPECT_EQ(cm.siderealTermDeg, a);
    EXPECT_EQ(cm.siderealOffsetDeg, 0.0);
    EXPECT_NEAR(cm.obliquityRad * kDegPerRad, c.obliquityDeg, kObliquityTolDeg);
    EXPECT_NEAR(-a, c.ayanamsaDeg, kAyanamsaTolDeg);
  }
}

TEST_F(ChartMomentTest, UniversalTimeAndCenturies) {
  struct {
    const char *id;
    ChartInfo chart;
    double utHours, julianDate;  // julianDate from swetest's "UT:" line
  } cases[] = {
      // 10:30pm in zone 5 is 3:30 UT on the next day.
      // swetest -b21.8.1995 -ut3:30 -p0: "UT:  2449950.645833333"
      {"zone 5", ChartOf(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36), 27.5, 2449950.645833333},
      // An hour of daylight saving in zone 8.
      // swetest -b19.11.1971 -ut18:01 -p0: "UT:  2441275.250694444"
      {"daylight", ChartOf(11, 19, 1971, 11.01, 1.0, 8.0, 122.20, 47.36), 18.0 + 1.0 / 60,
       2441275.250694444},
      // East of Greenwich the day starts before 0:00 UT.
      // swetest -b31.12.1999 -ut22:30 -p0: "UT:  2451544.437500000"
      {"zone -3", ChartOf(1, 1, 2000, 1.30, 0.0, -3.0, -45.00, -23.00), -1.5, 2451544.4375},
      // A clock time of -1:30 is an hour and a half before midnight.
      // swetest -b30.6.1950 -ut22:30 -p0: "UT:  2433463.437500000"
      {"negative time", ChartOf(7, 1, 1950, -1.30, 0.0, 0.0, 0.0, 51.30), -1.5, 2433463.4375},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.id);
    ChartInfo work = c.chart;
    prepareChartMoment(&work);
    EXPECT_NEAR(work.time, c.utHours, 1e-12);
    EXPECT_NEAR(cm.utHours, c.utHours, 1e-12);
    EXPECT_EQ(cm.dayNumber, dayNumber(c.chart.month, c.chart.day, c.chart.year));
    EXPECT_NEAR(cm.dayNumber + cm.utHours / 24.0, c.julianDate + 0.5, 1e-8);
    EXPECT_NEAR(cm.t, (c.julianDate - kJulianEpoch1900) / kDaysPerCentury, 1e-12);
    EXPECT_NEAR(work.longitude, unpack(c.chart.longitude), 1e-12);
    EXPECT_NEAR(cm.longitudeDeg, unpack(c.chart.longitude), 1e-12);
    EXPECT_NEAR(work.latitude, unpack(c.chart.latitude) * kRadPerDeg, 1e-12);
    EXPECT_EQ(cm.latitudeRad, work.latitude);
  }
  // The sidereal time of -1:30 on 1 July is that of 22:30 on 30 June.
  ChartInfo early = ChartOf(7, 1, 1950, -1.30, 0.0, 0.0, 0.0, 51.30);
  ChartInfo late = ChartOf(6, 30, 1950, 22.30, 0.0, 0.0, 0.0, 51.30);
  prepareChartMoment(&early);
  double ramcEarly = cm.ramcRad;
  prepareChartMoment(&late);
  EXPECT_NEAR(ramcEarly, cm.ramcRad, 1e-9);
}

TEST_F(ChartMomentTest, ZoneOf24IsLocalMeanTime) {
  struct {
    double zone, longitude, lmtZoneHours;
  } cases[] = {
      {24.0, 75.00, 5.0},             // 75 degrees west: 5 hours behind UT
      {-24.0, 75.00, 5.0},
      {24.0, -30.00, -2.0},           // 30 degrees east
      {24.0, 122.20, 122.0 / 15 + 20.0 / 900},
      {23.59, 75.00, 23.0 + 59.0 / 60},  // not 24: kept
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " at " << c.longitude);
    ChartInfo work = ChartOf(3, 21, 2000, 12.00, 0.0, c.zone, c.longitude, 40.00);
    prepareChartMoment(&work);
    EXPECT_NEAR(unpack(work.zone), c.lmtZoneHours, 1e-9);
    EXPECT_NEAR(cm.utHours, 12.0 + c.lmtZoneHours, 1e-9);
  }
  ChartInfo work = ChartOf(3, 21, 2000, 12.00, 0.0, 24.0, 75.00, 40.00);
  prepareChartMoment(&work);
  EXPECT_DOUBLE_EQ(work.zone, 5.0);
}

TEST_F(ChartMomentTest, LatitudeIsKeptOffThePoles) {
  struct {
    double packed, deg;
  } cases[] = {
      {90.0, 89.9999}, {-90.0, -89.9999}, {95.30, 89.9999}, {89.59, 89.0 + 59.0 / 60},
      {-89.59, -89.0 - 59.0 / 60}, {0.0, 0.0},
  };
  for (const auto &c : cases) {
    ChartInfo work = ChartOf(3, 21, 2000, 12.00, 0.0, 0.0, 0.0, c.packed);
    prepareChartMoment(&work);
    EXPECT_NEAR(cm.latitudeRad * kDegPerRad, c.deg, 1e-9) << c.packed;
    EXPECT_FALSE(std::isnan(ascendant())) << c.packed;
    EXPECT_FALSE(std::isnan(vertex())) << c.packed;
  }
  // At the clamped north pole the Ascendant is still that of a northern
  // latitude: the same as at 89 degrees 59 minutes.
  ChartInfo pole = ChartOf(3, 21, 2000, 12.00, 0.0, 0.0, 0.0, 90.0);
  ChartInfo near = ChartOf(3, 21, 2000, 12.00, 0.0, 0.0, 0.0, 89.59);
  prepareChartMoment(&pole);
  double ascPole = ascendant();
  prepareChartMoment(&near);
  EXPECT_LE(ArcDeg(ascPole, ascendant()), 1.0);
}

TEST_F(ChartMomentTest, SecondaryProgressionMovesT) {
  const AngleCase &natal = kMeanEquinoxCharts[1];  // default1971
  ChartInfo work = ChartOf(natal);
  prepareChartMoment(&work);
  double natalMoment = cm.dayNumber + cm.utHours / 24.0;
  double natalT = cm.t;

  // Thirty years of life progress the chart by thirty days: the same UT
  // thirty days later.
  ChartInfo later = ChartOf(natal);
  later.month = 12;
  later.day = 19;
  prepareChartMoment(&later);
  double laterT = cm.t, laterAsc = ascendant(), laterMc = midheaven();

  us.progressed = true;
  cm.progressionTarget = natalMoment + 30 * 365.25;
  work = ChartOf(natal);
  prepareChartMoment(&work);
  EXPECT_NEAR(cm.t, laterT, 1e-12);
  EXPECT_LE(ArcDeg(ascendant(), laterAsc), 1e-6);
  EXPECT_LE(ArcDeg(midheaven(), laterMc), 1e-6);
  EXPECT_EQ(cm.dayNumber, dayNumber(natal.month, natal.day, natal.year));

  // _pd sets the days of progression per day.
  us.progressionDays = 1.0;
  work = ChartOf(natal);
  prepareChartMoment(&work);
  EXPECT_NEAR(cm.t, (cm.progressionTarget - kMoment1900) / kDaysPerCentury, 1e-12);

  // Solar arc progressions keep the natal T.
  us.solarArc = true;
  work = ChartOf(natal);
  prepareChartMoment(&work);
  EXPECT_EQ(cm.t, natalT);
}

TEST_F(ChartMomentTest, GeographicHousesTakeTheMeridianFromLongitudeOnly) {
  us.geographicHouses = true;
  struct {
    ChartInfo chart;
    double ramcDeg;
  } cases[] = {
      {ChartOf(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36), 360.0 - (122.0 + 20.0 / 60)},
      {ChartOf(1, 1, 1900, 3.00, 0.0, 0.0, 122.20, -10.00), 360.0 - (122.0 + 20.0 / 60)},
      {ChartOf(6, 1, 2020, 15.00, 0.0, -2.0, -30.00, 0.00), 30.0},
  };
  for (auto &c : cases) {
    ChartInfo work = c.chart;
    prepareChartMoment(&work);
    EXPECT_NEAR(cm.ramcRad * kDegPerRad, c.ramcDeg, 1e-9);
  }
}

}  // namespace
