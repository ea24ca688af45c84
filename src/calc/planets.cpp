// Positions of the Sun, the planets, Chiron, the asteroids and the uranian
// bodies from mean orbital elements: Kepler's equation, rotation into the
// ecliptic, the outer planets' periodic corrections, then re-centring on the
// chart's centre object with a light-time correction for the Earth.
#include "calc/planets.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "core/settings.h"

namespace {

// Velocity vectors (vx, vy), AU per day, ecliptic frame, of objects 0..41.
double velocityXY[kLastPlanetLike + 1][2];

// c0 + c1 T + c2 T^2.
double poly(const double *c, double t) { return c[0] + c[1] * t + c[2] * t * t; }

// Turns (x, y) by angleRad about the z axis through the polar forms.
void turn(double *x, double *y, double angleRad, bool reduce) {
  double a, r;
  rectToPolar(*x, *y, &a, &r);
  a += angleRad;
  if (reduce) a = norm2pi(a);
  polarToRect(a, r, x, y);
}

// Whether the library overwrites every value of obj (replaced may be null).
bool isReplaced(const bool *replaced, int obj) { return replaced && replaced[obj]; }

// The objects of the own formulas in the order they are computed: the Sun
// (with the Earth's orbit), Mercury..Vesta, and the uranian bodies with _u.
int ownObjects(int *list) {
  int n = 0;
  list[n++] = oSun;
  for (int p = oMercury; p <= oVesta; p++) list[n++] = p;
  if (us.includeUranians)
    for (int p = oFirstUranian; p <= oLastUranian; p++) list[n++] = p;
  return n;
}

// heliocentricBody
// Given:    obj   object 1 (Earth's orbit), 3..15 or 33..41
//           t     Julian centuries from JD 2415020.0
// Returned: spaceXYZ[obj]       heliocentric ecliptic x, y, z, AU
//           velocityXY[obj]     heliocentric vx, vy, AU per day
//           cp0.velocity[obj]   heliocentric motion in longitude, rad/day
//           cp0.longitude/latitude[obj]   degrees, sidereal offset included
// Notes:    Kepler's equation is solved by five fixed-point steps, which is
//           coarse for Chiron's and Pallas's eccentric orbits; the outer
//           planets' corrections move the position but not the velocity.
void heliocentricBody(int obj, double t) {
  const double *el = orbitalElements[orbitRecordOf(obj)];
  double m = norm2pi(poly(el + 0, t) * kRadPerDeg);
  double e = poly(el + 3, t);
  double a = el[6];
  double w = poly(el + 7, t) * kRadPerDeg;
  double node = poly(el + 10, t) * kRadPerDeg;
  double incl = poly(el + 13, t) * kRadPerDeg;

  double ecc = m;
  for (int k = 0; k < 5; k++) ecc = m + e * std::sin(ecc);

  double root = std::sqrt(1.0 - e * e);
  double x = a * (std::cos(ecc) - e);
  double y = a * std::sin(ecc) * root;
  double rate = kGaussK / (std::pow(a, 1.5) * (1.0 - e * std::cos(ecc)));
  double vx = -a * std::sin(ecc) * rate;
  double vy = a * std::cos(ecc) * root * rate;

  turn(&x, &y, w, false);
  double z = y * std::sin(incl);
  y *= std::cos(incl);
  turn(&x, &y, node, true);
  turn(&vx, &vy, w, false);
  vy *= std::cos(incl);
  turn(&vx, &vy, node, true);

  double dx, dy, dz;
  outerPlanetCorrection(obj, t, &dx, &dy, &dz);
  x += dx;
  y += dy;
  z += dz;

  double r2 = x * x + y * y;
  cp0.velocity[obj] = r2 > 0.0 ? (vy * x - vx * y) / r2 : 0.0;
  spaceXYZ[obj][0] = x;
  spaceXYZ[obj][1] = y;
  spaceXYZ[obj][2] = z;
  velocityXY[obj][0] = vx;
  velocityXY[obj][1] = vy;
  zodiacFromSpace(obj, 0.0);
}

}  // namespace

// zodiacFromSpace
// Given:    obj             object 0..41
//           correctionDeg   subtracted from the longitude (light time), degrees
//           spaceXYZ[obj]   ecliptic x, y, z, AU; cm.siderealOffsetDeg
// Returned: cp0.longitude[obj]  degrees [0, 360), sidereal offset included
//           cp0.latitude[obj]   degrees [-90, 90]
void zodiacFromSpace(int obj, double correctionDeg) {
  double x = spaceXYZ[obj][0], y = spaceXYZ[obj][1], z = spaceXYZ[obj][2];
  cp0.longitude[obj] = norm360(angleOf(x, y) * kDegPerRad - correctionDeg + cm.siderealOffsetDeg);
  double lat = angleOf(std::sqrt(x * x + y * y), z) * kDegPerRad;
  while (lat > 90.0) lat -= 180.0;
  while (lat < -90.0) lat += 180.0;
  cp0.latitude[obj] = lat;
}

// computeOwnPlanets
// Given:    cm.t, cm.siderealOffsetDeg   the chart moment
//           orbitalElements, restrictObject, us.includeUranians (_u),
//           us.centerObject (_h)
//           relativeSpeeds   _v0
// Returned: cp0.longitude, latitude (degrees) and velocity (rad/day), and
//           spaceXYZ (AU, ecliptic, centred on the chart's centre), for
//           objects 0, 1, 3..15 and with _u 33..41
// Notes:    The Sun is computed from the Earth's orbit: afterwards object 0
//           holds the Earth's heliocentric position and the Sun sits at the
//           origin (its velocity value stays the Earth's). Restricted
//           objects above 1 are skipped. For a centre other than the Sun
//           every body is re-centred (the Moon's coordinates excepted) and
//           its motion taken relative to the centre's; a geocentric chart
//           subtracts light time, the motion times the distance. With _v0
//           velocities become ratios to the heliocentric motion, scaled so
//           that printing in degrees shows the ratio. The centre keeps its
//           heliocentric longitude and latitude.
//           replaced (may be null) marks objects 0..41 whose every value the
//           ephemeris library overwrites afterwards: their positions are
//           not computed, except the Earth's orbit and the centre, which
//           the others are computed from. What the other objects receive
//           does not depend on it.
void computeOwnPlanets(bool relativeSpeeds, const bool *replaced) {
  for (int i = 0; i <= kLastPlanetLike; i++) {
    spaceXYZ[i][0] = spaceXYZ[i][1] = spaceXYZ[i][2] = 0.0;
    velocityXY[i][0] = velocityXY[i][1] = 0.0;
  }
  int order[kLastPlanetLike + 1];
  int count = ownObjects(order);
  int c = us.centerObject;
  if (c < 0 || c > kLastPlanetLike) c = oEarth;
  double t = cm.t;
  for (int k = 0; k < count; k++) {
    int p = order[k];
    if (p > oSun && restrictObject[p]) continue;
    if (p != oSun && p != c && isReplaced(replaced, p)) continue;
    heliocentricBody(p, t);
  }

  // The Earth's orbit gave the Earth's place; the Sun is the origin.
  cp0.longitude[oEarth] = cp0.longitude[oSun];
  cp0.latitude[oEarth] = cp0.latitude[oSun];
  cp0.velocity[oEarth] = cp0.velocity[oSun];
  for (int j = 0; j < 3; j++) {
    spaceXYZ[oEarth][j] = spaceXYZ[oSun][j];
    spaceXYZ[oSun][j] = 0.0;
  }
  for (int j = 0; j < 2; j++) {
    velocityXY[oEarth][j] = velocityXY[oSun][j];
    velocityXY[oSun][j] = 0.0;
  }
  cp0.longitude[oSun] = cp0.latitude[oSun] = 0.0;

  if (c == oSun) {
    if (relativeSpeeds)
      for (int i = 0; i <= kLastPlanetLike; i++) cp0.velocity[i] = kRadPerDeg;
    return;
  }

  double meanSpeed[kLastPlanetLike + 1];
  double centre[3] = {spaceXYZ[c][0], spaceXYZ[c][1], spaceXYZ[c][2]};
  for (int i = 0; i <= kLastPlanetLike; i++) {
    meanSpeed[i] = cp0.velocity[i];
    if (i == oMoon || i == c) continue;
    for (int j = 0; j < 3; j++) spaceXYZ[i][j] -= centre[j];
  }

  int recentre[kLastPlanetLike + 2];
  recentre[0] = oEarth;
  for (int k = 0; k < count; k++) recentre[k + 1] = order[k];
  for (int k = 0; k <= count; k++) {
    int l = recentre[k];
    if ((l > oSun && restrictObject[l]) || l == c || isReplaced(replaced, l)) continue;
    double x = spaceXYZ[l][0], y = spaceXYZ[l][1], z = spaceXYZ[l][2];
    double r2 = x * x + y * y;
    double v = 0.0;
    if (r2 > 0.0)
      v = ((velocityXY[l][1] - velocityXY[c][1]) * x - (velocityXY[l][0] - velocityXY[c][0]) * y) /
          r2;
    double correctionDeg =
        c == oEarth ? v * kDegPerRad * std::sqrt(r2 + z * z) * kLightTimeDaysPerAu : 0.0;
    zodiacFromSpace(l, correctionDeg);
    if (relativeSpeeds && meanSpeed[l] != 0.0) v = v / meanSpeed[l] * kRadPerDeg;
    cp0.velocity[l] = v;
  }
  spaceXYZ[c][0] = spaceXYZ[c][1] = spaceXYZ[c][2] = 0.0;
}
