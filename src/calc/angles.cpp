// Angle and coordinate helpers: normalisation, arcs between zodiac
// longitudes, polar and spherical conversions and rotations about the x axis
// (the equinox direction), which turn ecliptic, equatorial and horizon
// coordinates into one another.
#include "calc/angles.h"

#include <cmath>

#include "calc/constants.h"
#include "calc/packed.h"

// norm360
// Given:    deg   an angle, degrees
// Returned: the same direction in [0, 360), degrees
// Notes:    One turn is added or taken away directly; larger angles go
//           through floor. Infinite or NaN input gives NaN. A tiny negative
//           angle, which a turn added would round up to 360, gives 0.
double norm360(double deg) {
  double x = deg;
  if (x >= 360.0)
    x -= 360.0;
  else if (x < 0.0)
    x += 360.0;
  if (x >= 0.0 && x < 360.0) return x;
  x = deg - 360.0 * std::floor(deg / 360.0);
  return x >= 360.0 ? 0.0 : x;
}

// norm2pi
// Given:    rad   an angle, radians
// Returned: the same direction in [0, 2 pi), radians
// Notes:    Turns are taken away one at a time; angles of many turns (and
//           infinities, which give NaN) are first reduced by fmod, so the
//           loops always end.
double norm2pi(double rad) {
  if (!(std::fabs(rad) < 64.0 * kTwoPi)) rad = std::fmod(rad, kTwoPi);
  while (rad >= kTwoPi) rad -= kTwoPi;
  while (rad < 0.0) rad += kTwoPi;
  return rad;
}

// arcDistance
// Given:    aDeg, bDeg   two longitudes in [0, 360), degrees
// Returned: the length of the shorter arc between them, degrees [0, 180]
double arcDistance(double aDeg, double bDeg) {
  double d = std::fabs(aDeg - bDeg);
  return d >= 180.0 ? 360.0 - d : d;
}

// signedDifference
// Given:    aDeg, bDeg   two longitudes in [0, 360), degrees
// Returned: b - a along the shorter arc, degrees (-180, 180): positive when
//           b lies ahead of a in the zodiac (exactly opposite points: -180)
double signedDifference(double aDeg, double bDeg) {
  double d = bDeg - aDeg;
  if (std::fabs(d) >= 180.0) d = (std::fabs(d) - 360.0) * signum(d);
  return d;
}

// midpoint
// Given:    aDeg, bDeg   two longitudes in [0, 360), degrees
// Returned: the midpoint on the shorter arc between them, degrees [0, 360)
double midpoint(double aDeg, double bDeg) {
  double m = (aDeg + bDeg) / 2.0;
  if (arcDistance(aDeg, m) >= 90.0) m = norm360(m + 180.0);
  return m;
}

// angleOf
// Given:    x, y   a point in the plane
// Returned: its polar angle, radians [0, 2 pi); the origin gives pi/2
// Notes:    Built on atan with the quadrants worked out by hand; a tiny
//           negative y that rounds the angle up to a full turn gives 0.
double angleOf(double x, double y) {
  double a;
  if (x == 0.0)
    a = y >= 0.0 ? kHalfPi : -kHalfPi;
  else if (y == 0.0)
    a = x > 0.0 ? 0.0 : kPi;
  else
    a = std::atan(y / x);
  if (a < 0.0) a += kPi;
  if (y < 0.0) a += kPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// polarToRect
// Given:    angleRad   polar angle, radians; radius   distance
// Returned: *x = radius cos(angle), *y = radius sin(angle)
// Notes:    An angle of exactly 0 is taken as 1.7453e-09 radians, so that y
//           is never exactly zero for a non-zero radius.
void polarToRect(double angleRad, double radius, double *x, double *y) {
  if (angleRad == 0.0) angleRad = kNudgeRad;
  *x = radius * std::cos(angleRad);
  *y = radius * std::sin(angleRad);
}

// rectToPolar
// Given:    x, y   a point in the plane
// Returned: *angleRad = angleOf(x, y), radians [0, 2 pi); *radius its
//           distance from the origin
// Notes:    A y of exactly 0 is taken as 1.7453e-09 for both results.
void rectToPolar(double x, double y, double *angleRad, double *radius) {
  if (y == 0.0) y = kNudgeRad;
  *angleRad = angleOf(x, y);
  *radius = std::sqrt(x * x + y * y);
}

// rotateSpherical
// Given:    *aRad, *bRad   longitude and latitude of a point, radians
//           eRad           rotation about the x axis, radians
// Returned: *aRad   the rotated longitude, radians [0, 2 pi)
//           *bRad   the rotated latitude, radians [-pi/2, pi/2]
// Notes:    e = +obliquity turns ecliptic into equatorial coordinates,
//           e = -obliquity equatorial into ecliptic; with the co-latitude it
//           turns equatorial into horizon coordinates.
void rotateSpherical(double *aRad, double *bRad, double eRad) {
  double sa = std::sin(*aRad), ca = std::cos(*aRad);
  double sb = std::sin(*bRad), cb = std::cos(*bRad);
  double se = std::sin(eRad), ce = std::cos(eRad);
  double z = ce * sb + se * sa * cb;
  if (z > 1.0) z = 1.0;  // rounding must not make asin fail at the poles
  if (z < -1.0) z = -1.0;
  *aRad = angleOf(ca * cb, ce * sa * cb - se * sb);
  *bRad = std::asin(z);
}

// rotateLongitude
// Given:    latRad, lonRad   latitude and longitude of a point, radians
//           eRad             rotation about the x axis, radians
// Returned: the longitude of the rotated point, radians [0, 2 pi)
// Notes:    The same rotation as rotateSpherical, done by two polar
//           conversions; it gives the longitude only.
double rotateLongitude(double latRad, double lonRad, double eRad) {
  double x1, y1, x2, y2, x3, y3, a, r;
  polarToRect(latRad, 1.0, &x1, &y1);
  polarToRect(lonRad, x1, &x2, &y2);
  rectToPolar(y2, y1, &a, &r);
  polarToRect(a + eRad, r, &x3, &y3);
  double result = angleOf(x2, x3);
  if (result < 0.0) result += kTwoPi;
  return result;
}

// sphericalToRect
// Given:    r        distance
//           lonDeg   longitude, degrees; latDeg   latitude, degrees
// Returned: *x, *y, *z   rectangular coordinates in the same frame and unit
//           of distance, x towards longitude 0, z towards latitude +90
void sphericalToRect(double r, double lonDeg, double latDeg, double *x, double *y, double *z) {
  double lon = lonDeg * kRadPerDeg, lat = latDeg * kRadPerDeg;
  *x = r * std::cos(lat) * std::cos(lon);
  *y = r * std::cos(lat) * std::sin(lon);
  *z = r * std::sin(lat);
}
