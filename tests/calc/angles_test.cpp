// Angle normalisation, arcs between longitudes, polar conversions and the
// rotations between ecliptic and equatorial coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/angles.h"
#include "calc/constants.h"

namespace {

constexpr double kTight = 1e-12;                   // degrees or radians: rounding only
constexpr double kSwetestDigits = 2e-7;            // degrees: swetest prints 7 decimals
double Dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// The range is 0 up to 360: 1e6 is 2777 turns plus 280, and -1e6 wraps to 80. The tiny negative
// input has to land just under 360, as 0 would fail. Doubles near 1e6 lie about 1.2e-10 apart, so
// kTight would leave no room for a rounded step there.
TEST(AnglesTest, Norm360) {
  struct {
    double in, out;
  } cases[] = {
      {-30.0, 330.0}, {720.5, 0.5}, {360.0, 0.0}, {0.0, 0.0},      {359.5, 359.5},
      {-360.0, 0.0},  {-720.0, 0.0}, {1e6, 280.0}, {-1e6, 80.0},   {-1e-13, 360.0 - 1e-13},
  };
  for (const auto &c : cases) EXPECT_NEAR(norm360(c.in), c.out, 1e-9) << c.in;
  EXPECT_TRUE(std::isnan(norm360(INFINITY)));
}

// The last case is 1000 whole turns and one radian below zero, which leaves kTwoPi - 1.
TEST(AnglesTest, Norm2pi) {
  struct {
    double in, out;
  } cases[] = {
      {-kHalfPi, 3 * kHalfPi}, {kTwoPi, 0.0},         {5 * kPi, kPi},
      {0.0, 0.0},              {-1000 * kTwoPi - 1.0, kTwoPi - 1.0},
  };
  for (const auto &c : cases) EXPECT_NEAR(norm2pi(c.in), c.out, 1e-9) << c.in;
  // Infinite input ends (with NaN) instead of looping.
  EXPECT_TRUE(std::isnan(norm2pi(INFINITY)));
  EXPECT_TRUE(std::isnan(norm2pi(-INFINITY)));
}

// The difference runs from a to b and is negative when the shorter way goes backwards; an exact
// opposition counts as -180. The midpoint lies on the shorter arc: 0 and 181 are 179 apart through
// 360, so it is 270.5, not 90.5. The comparison is plain, so a midpoint of 0 returned as 360 would
// fail.
TEST(AnglesTest, ArcsBetweenLongitudes) {
  struct {
    double a, b, distance, difference, mid;
  } cases[] = {
      {350.0, 10.0, 20.0, 20.0, 0.0},     {10.0, 350.0, 20.0, -20.0, 0.0},
      {10.0, 20.0, 10.0, 10.0, 15.0},     {20.0, 10.0, 10.0, -10.0, 15.0},
      {0.0, 179.0, 179.0, 179.0, 89.5},   {0.0, 181.0, 179.0, -179.0, 270.5},
      {100.0, 100.0, 0.0, 0.0, 100.0},    {300.0, 60.0, 120.0, 120.0, 0.0},
      {359.0, 1.0, 2.0, 2.0, 0.0},        {90.0, 270.0, 180.0, -180.0, 0.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
    EXPECT_NEAR(arcDistance(c.a, c.b), c.distance, kTight);
    EXPECT_NEAR(signedDifference(c.a, c.b), c.difference, kTight);
    EXPECT_NEAR(midpoint(c.a, c.b), c.mid, kTight);
  }
}

// The origin has no direction and is pinned to kHalfPi. For (2, -1e-300), adding kTwoPi to the
// tiny negative angle would round to kTwoPi itself, outside the half-open range checked below, so
// 0 is expected.
TEST(AnglesTest, AngleOfEveryQuadrantAndAxis) {
  struct {
    double x, y, angle;
  } cases[] = {
      {0.0, 0.0, kHalfPi},     {1.0, 0.0, 0.0},          {-1.0, 0.0, kPi},
      {0.0, 1.0, kHalfPi},     {0.0, -1.0, 3 * kHalfPi}, {1.0, 1.0, kPi / 4},
      {-1.0, 1.0, 3 * kPi / 4}, {-1.0, -1.0, 5 * kPi / 4}, {1.0, -1.0, 7 * kPi / 4},
      {2.0, -1e-300, 0.0},     {-3.0, std::sqrt(3.0), 5 * kPi / 6},
  };
  for (const auto &c : cases) {
    double a = angleOf(c.x, c.y);
    EXPECT_NEAR(a, c.angle, kTight) << c.x << ", " << c.y;
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, kTwoPi);
  }
}

TEST(AnglesTest, PolarConversions) {
  double x, y, a, r;
  polarToRect(kPi / 3, 2.0, &x, &y);
  EXPECT_NEAR(x, 1.0, kTight);
  EXPECT_NEAR(y, std::sqrt(3.0), kTight);
  rectToPolar(x, y, &a, &r);
  EXPECT_NEAR(a, kPi / 3, kTight);
  EXPECT_NEAR(r, 2.0, kTight);
  // A zero angle or ordinate is nudged off the axis.
  polarToRect(0.0, 1.0, &x, &y);
  // With radius 1 the ordinate is exactly the sine of the nudge that replaced the zero angle.
  EXPECT_EQ(y, std::sin(kNudgeRad));
  rectToPolar(-1.0, 0.0, &a, &r);
  EXPECT_NEAR(a, kPi - kNudgeRad, kTight);
  rectToPolar(0.0, 0.0, &a, &r);
  // The nudged ordinate turns the origin into a point straight up at distance kNudgeRad, hence the
  // right angle and the nonzero radius.
  EXPECT_EQ(a, kHalfPi);
  EXPECT_EQ(r, kNudgeRad);
}

// swetest -b21.8.1995 -ut3:30 -p1 -fPlbRadX -head -edir/usr/share/libswe/ephe
//   Moon 90.5475721 -4.4839382 0.002703769 90.5771878 18.9526187
//   -0.000025760 0.002695370 -0.000211380
// swetest -b21.8.1995 -ut3:30 -p5 -fPlbRadX -head -edir/usr/share/libswe/ephe
//   Jupiter 246.0456183 0.5460709 5.070932120 244.2637284 -20.7769891
//   -2.058751375 -4.633957235 0.048328983
// swetest -b21.8.1995 -ut3:30 -pe: "Epsilon (t/m) 23°26'15.5543" (true
// obliquity, the one swetest's right ascensions use).
struct BodyCase {
  const char *id;
  // x, y and z are ecliptic coordinates in AU, so they follow from longitude, latitude and
  // distance, not from raDeg and decDeg.
  double lonDeg, latDeg, distanceAu, raDeg, decDeg, x, y, z;
};
constexpr BodyCase kBodies[] = {
    {"Moon", 90.5475721, -4.4839382, 0.002703769, 90.5771878, 18.9526187, -0.000025760,
     0.002695370, -0.000211380},
    {"Jupiter", 246.0456183, 0.5460709, 5.070932120, 244.2637284, -20.7769891, -2.058751375,
     -4.633957235, 0.048328983},
};

TEST(AnglesTest, EclipticToEquatorialAgainstSwetest) {
  double eps = Dms(23, 26, 15.5543) * kRadPerDeg;
  for (const auto &c : kBodies) {
    SCOPED_TRACE(c.id);
    double a = c.lonDeg * kRadPerDeg, b = c.latDeg * kRadPerDeg;
    // Works in place and in radians; a and b now hold right ascension and declination, which the
    // reverse rotation below starts from.
    rotateSpherical(&a, &b, eps);
    EXPECT_NEAR(a * kDegPerRad, c.raDeg, kSwetestDigits);
    EXPECT_NEAR(b * kDegPerRad, c.decDeg, kSwetestDigits);
    // Latitude comes first here, the opposite order to rotateSpherical, and only the rotated
    // longitude is returned.
    EXPECT_NEAR(rotateLongitude(c.latDeg * kRadPerDeg, c.lonDeg * kRadPerDeg, eps) * kDegPerRad,
                c.raDeg, kSwetestDigits);
    // And back again.
    rotateSpherical(&a, &b, -eps);
    // This round trip starts from unrounded results, so it can be held to 1e-9; the
    // rotateLongitude check below starts from swetest's rounded figures and cannot.
    EXPECT_NEAR(a * kDegPerRad, c.lonDeg, 1e-9);
    EXPECT_NEAR(b * kDegPerRad, c.latDeg, 1e-9);
    EXPECT_NEAR(rotateLongitude(c.decDeg * kRadPerDeg, c.raDeg * kRadPerDeg, -eps) * kDegPerRad,
                c.lonDeg, kSwetestDigits);
    double x, y, z;
    sphericalToRect(c.distanceAu, c.lonDeg, c.latDeg, &x, &y, &z);
    // The angular rounding grows with distance, and 1e-9 covers the printed decimals of x, y and
    // z. For Jupiter this gives about 1.9e-8 AU; for the Moon the fixed part dominates.
    double tolAu = c.distanceAu * kSwetestDigits * kRadPerDeg + 1e-9;
    EXPECT_NEAR(x, c.x, tolAu);
    EXPECT_NEAR(y, c.y, tolAu);
    EXPECT_NEAR(z, c.z, tolAu);
  }
}

// The ecliptic pole ends at declination 90 - 23.5 = 66.5, and its right ascension of 270 is
// defined even though longitude means nothing at the pole itself.
TEST(AnglesTest, RotationsAtTheSolsticeAndThePoles) {
  double eps = 23.5 * kRadPerDeg;
  struct {
    const char *id;
    double lon, lat, ra, dec;  // degrees
  } cases[] = {
      {"summer solstice", 90.0, 0.0, 90.0, 23.5},
      {"winter solstice", 270.0, 0.0, 270.0, -23.5},
      {"equinox", 0.0, 0.0, 0.0, 0.0},
      {"ecliptic pole", 0.0, 90.0, 270.0, 66.5},
      {"south ecliptic pole", 0.0, -90.0, 90.0, -66.5},
  };
  for (const auto &c : cases) {
    double a = c.lon * kRadPerDeg, b = c.lat * kRadPerDeg;
    rotateSpherical(&a, &b, eps);
    // Without the small offset, an equinox result rounded just below zero would wrap to nearly 360
    // and miss the expected 0.
    EXPECT_NEAR(norm360(a * kDegPerRad + 1e-9), c.ra, 1e-6) << c.id;
    EXPECT_NEAR(b * kDegPerRad, c.dec, 1e-9) << c.id;
    EXPECT_FALSE(std::isnan(b)) << c.id;
  }
  // Points that the rotation carries onto a pole stay inside asin's domain
  // whatever the rounding.
  for (int i = 1; i <= 2000; ++i) {
    // Tilts run from 0.0007 to 1.4 radians. At longitude 90 degrees the rotation adds e to the
    // latitude, so each starting point should reach the pole.
    double e = i * 0.0007;
    double a = kHalfPi, b = kHalfPi - e;
    rotateSpherical(&a, &b, e);
    ASSERT_FALSE(std::isnan(b)) << e;
    // The tolerance is loose because asin is steep near 1: a sine short by 1.1e-16 already moves
    // the angle by about 1.5e-8.
    ASSERT_NEAR(b, kHalfPi, 1e-7) << e;
  }
}

}  // namespace
