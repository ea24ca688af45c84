// House systems: the twelve cusps of a chart in each of the fifteen systems,
// the polar-latitude handling, and the house a longitude falls in.

#include "calc/houses.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "core/settings.h"

int polarState = 0;

namespace {

const char *const kPolarHousesWarning =
    "The %s system of houses is not defined at extreme latitudes.";

// Placidus needs a nonzero latitude in its tangent.
constexpr double kPlacidusEquatorRad = 0.0001;
// Offset that keeps the Campanus prime-vertical angle off an exact 90.
constexpr double kCampanusNudgeDeg = 0.000001;
// Half an arc second: a point exactly on a cusp belongs to the house that
// starts there.
constexpr double kCuspNudgeDeg = 1.0 / 7200.0;

double clampUnit(double x) {
  return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
}

// atan(v) placed in [0, 2 pi): pi added when negative, and pi again when the
// reference angle lies in the lower half (sin < 0).
double atanInQuadrant(double tanValue, double refRad) {
  double a = std::atan(tanValue);
  if (a < 0.0) a += kPi;
  if (std::sin(refRad) < 0.0) a += kPi;
  return a;
}

// Every cusp of a reversed polar chart turned through 180 degrees.
void turnAllCusps(double *cusp) {
  for (int i = 1; i <= 12; ++i) cusp[i] = norm360(cusp[i] - 180.0);
}

// Cusps 7..12 opposite cusps 1..6.
void oppositeCusps(double *cusp) {
  for (int i = 1; i <= 6; ++i) cusp[i + 6] = norm360(cusp[i] + 180.0);
}

// The common polar step: Ascendant turned, and with _YH the Midheaven too.
void turnAngles() {
  cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
  if (us.polarHouses) cm.midheavenDeg = norm360(cm.midheavenDeg - 180.0);
}

/*
**  placidusSemiArc
**
**  Given:
**     hDeg     double  house angle from the meridian, degrees (30, 60, 120, 150)
**     f        double  fraction divisor of the semi-arc (3 or 1.5)
**     upper    bool    true for cusps 2 and 3 (nocturnal arc below the east),
**                      false for cusps 11 and 12 (diurnal arc)
**     ramcRad  double  RAMC, radians
**     eclRad   double  obliquity, radians
**     latRad   double  latitude, radians, north positive
**
**  Returned:
**              double  tropical ecliptic longitude of the cusp, degrees
**                      [0, 360) (cusps 11 and 12 come out as cusps 5 and 6
**                      less 180)
**
**  Notes:
**  1) The right ascension r of the cusp solves r = RAMC + (semi-arc at r)/f
**     (or RAMC + pi - (semi-arc)/f), started at RAMC + h. Plain fixed-point
**     iteration contracts slowly near the polar circle (the ratio
**     approaches 1/f), so each step is a Newton step on r - g(r) wherever
**     the derivative of the arc cosine is finite (a plain step elsewhere),
**     until a step is below kPlacidusStepRad, at most kPlacidusMaxSteps
**     times; that takes a handful of steps at any latitude.
**  2) Beyond the latitude where tan(e) tan(phi) > 1 the cosine of the
**     semi-arc would leave [-1, 1]; it is held at the bound (the circumpolar
**     point's full or empty arc) instead of giving NaN.
*/
double placidusSemiArc(double hDeg, double f, bool upper, double ramcRad,
                       double eclRad, double latRad) {
  double r = hDeg * kRadPerDeg + ramcRad;
  const double s = upper ? 1.0 : -1.0;
  const double q = latRad == 0.0 ? kPlacidusEquatorRad : latRad;
  const double k = std::tan(eclRad) * std::tan(q);
  for (int n = 0; n < kPlacidusMaxSteps; ++n) {
    const double sinR = std::sin(r);
    const double x = s * sinR * k;
    const double a = std::acos(clampUnit(x));
    double next = (upper ? kPi - a / f : a / f) + ramcRad;
    // Newton's step on r - g(r) = 0 where the derivative of g is finite: it
    // reaches the same fixed point in a few steps where plain iteration
    // needs dozens near the polar circle.
    const double w = 1.0 - x * x;
    if (w > kPlacidusNewtonMinW) {
      const double dA = -s * k * std::cos(r) / std::sqrt(w);  // da/dr
      const double dG = (upper ? -dA : dA) / f;                // dg/dr
      next = r - (r - next) / (1.0 - dG);
    }
    const double step = std::fabs(next - r);
    r = next;
    if (step < kPlacidusStepRad) break;
  }
  return atanInQuadrant(std::tan(r) / std::cos(eclRad), r) * kDegPerRad;
}

void placidusHouses(double *cusp, double latRad) {
  const double r = cm.ramcRad, e = cm.obliquityRad, off = cm.siderealOffsetDeg;
  cusp[1] = norm360(cm.ascendantDeg - off);
  cusp[4] = norm360(180.0 - off + cm.midheavenDeg);
  cusp[5] = placidusSemiArc(30.0, 3.0, false, r, e, latRad) + 180.0;
  cusp[6] = placidusSemiArc(60.0, 1.5, false, r, e, latRad) + 180.0;
  cusp[2] = placidusSemiArc(120.0, 1.5, true, r, e, latRad);
  cusp[3] = placidusSemiArc(150.0, 3.0, true, r, e, latRad);
  for (int i = 1; i <= 6; ++i) cusp[i] = norm360(cusp[i] + off);
  oppositeCusps(cusp);
}

// Koch: each cusp is the rising (or setting) point for the oblique ascension
// of the Midheaven moved by a fraction of its ascensional difference D.
void kochHouses(double *cusp, double latRad) {
  const double r0 = cm.ramcRad, e = cm.obliquityRad;
  // Held in [-1, 1] for latitudes just beyond 90 - e (clamped charts before
  // about 1950 have a larger obliquity than the polar limit allows for).
  const double d =
      std::asin(clampUnit(std::sin(r0) * std::tan(e) * std::tan(latRad)));
  for (int i = 1; i <= 12; ++i) {
    const double a = norm360(30.0 * i + 60.0);
    double k, s;
    if (a < 180.0) {
      k = a / 90.0 - 1.0;
      s = 1.0;
    } else {
      k = a / 90.0 - 3.0;
      s = -1.0;
    }
    const double r = norm360(d * kDegPerRad * k + r0 * kDegPerRad + a) * kRadPerDeg;
    cusp[i] = norm360(angleOf(std::cos(r) * std::cos(e) -
                                  s * std::tan(latRad) * std::sin(e),
                              std::sin(r)) * kDegPerRad +
                      cm.siderealOffsetDeg);
  }
}

void equalHouses(double *cusp, bool reversed) {
  const double a = cm.ascendantDeg;
  for (int i = 1; i <= 12; ++i)
    cusp[i] = reversed ? norm360(a + 30.0 - 30.0 * i) : norm360(a + 30.0 * (i - 1));
}

// Campanus and Regiomontanus: inside the polar circle, with the Ascendant on
// the western side, these cusps already run backwards from the Descendant, so
// a reversed chart only turns them through 180 degrees (numbering them in the
// reversed order again would make them run forwards).
void campanusHouses(double *cusp, double latRad) {
  const double e = cm.obliquityRad;
  for (int i = 1; i <= 12; ++i) {
    const double h = (30.0 * i + 60.0 + kCampanusNudgeDeg) * kRadPerDeg;
    const double t = atanInQuadrant(std::tan(h) * std::cos(latRad), h);
    const double r = t + cm.ramcRad;
    cusp[i] = norm360(angleOf(std::cos(r) * std::cos(e) -
                                  std::sin(t) * std::tan(latRad) * std::sin(e),
                              std::sin(r)) * kDegPerRad +
                      cm.siderealOffsetDeg);
  }
}

void meridianHouses(double *cusp, bool reversed) {
  const double e = cm.obliquityRad;
  for (int i = 1; i <= 12; ++i) {
    const double hDeg = reversed ? 300.0 - 30.0 * i : 30.0 * i + 60.0;
    const double r = hDeg * kRadPerDeg + cm.ramcRad;
    cusp[i] = norm360(angleOf(std::cos(r) * std::cos(e), std::sin(r)) * kDegPerRad +
                      cm.siderealOffsetDeg);
    if (reversed) cusp[i] = norm360(cusp[i] - 180.0);
  }
}

void regiomontanusHouses(double *cusp, double latRad) {
  const double e = cm.obliquityRad;
  for (int i = 1; i <= 12; ++i) {
    const double h = (30.0 * i + 60.0) * kRadPerDeg;
    const double r = h + cm.ramcRad;
    cusp[i] = norm360(angleOf(std::cos(r) * std::cos(e) -
                                  std::sin(h) * std::tan(latRad) * std::sin(e),
                              std::sin(r)) * kDegPerRad +
                      cm.siderealOffsetDeg);
  }
}

void porphyryHouses(double *cusp, bool reversed) {
  const double a = cm.ascendantDeg, m = cm.midheavenDeg;
  const double dir = reversed ? -1.0 : 1.0;
  double d = (a - m) * dir;
  if (d < 0.0) d += 360.0;
  const double q = d / 3.0;
  for (int i = 1; i <= 2; ++i) cusp[4 + i] = norm360(180.0 + m + dir * i * q);
  double d2 = (norm360(m + 180.0) - a) * dir;
  if (d2 < 0.0) d2 += 360.0;
  const double q2 = d2 / 3.0;
  cusp[1] = a;
  for (int i = 1; i <= 3; ++i) cusp[1 + i] = norm360(a + dir * i * q2);
  oppositeCusps(cusp);
}

void morinusHouses(double *cusp, bool reversed) {
  const double e = cm.obliquityRad;
  for (int i = 1; i <= 12; ++i) {
    const double hDeg = reversed ? 120.0 - 30.0 * i : 30.0 * i + 60.0;
    const double r = hDeg * kRadPerDeg + cm.ramcRad;
    cusp[i] = norm360(angleOf(std::cos(r), std::sin(r) * std::cos(e)) * kDegPerRad +
                      cm.siderealOffsetDeg);
  }
}

/*
**  topocentricCusp
**
**  Given:
**     hDeg     double  house angle from the meridian, degrees
**     poleRad  double  pole height of the cusp, radians
**
**  Returned:
**              double  tropical ecliptic longitude, radians [0, 2 pi)
*/
double topocentricCusp(double hDeg, double poleRad) {
  const double e = cm.obliquityRad;
  const double r = norm2pi(hDeg * kRadPerDeg + cm.ramcRad);
  const double t = std::atan(std::tan(poleRad) / std::cos(r));
  return atanInQuadrant(std::tan(r) * std::cos(t) / std::cos(t + e), r);
}

void topocentricHouses(double *cusp, double latRad, bool reversed) {
  const double p1 = std::atan(std::tan(latRad) / 3.0);
  const double p2 = std::atan(std::tan(latRad) * 2.0 / 3.0);
  const double p3 = latRad;
  const double off = cm.siderealOffsetDeg;
  cusp[4] = norm2pi((180.0 - off + cm.midheavenDeg) * kRadPerDeg);
  if (!reversed) {
    cusp[5] = topocentricCusp(30.0, p1) + kPi;
    cusp[6] = topocentricCusp(60.0, p2) + kPi;
    cusp[1] = topocentricCusp(90.0, p3);
    cusp[2] = topocentricCusp(120.0, p2);
    cusp[3] = topocentricCusp(150.0, p1);
  } else {
    polarState = 2;
    cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
    cusp[3] = topocentricCusp(30.0, p1) + kPi;
    cusp[2] = topocentricCusp(60.0, p2) + kPi;
    cusp[1] = topocentricCusp(90.0, p3) + kPi;
    cusp[6] = topocentricCusp(120.0, p2);
    cusp[5] = topocentricCusp(150.0, p1);
  }
  for (int i = 1; i <= 6; ++i) cusp[i] = norm360(cusp[i] * kDegPerRad + off);
  oppositeCusps(cusp);
}

// Alcabitius: the diurnal and nocturnal semi-arcs of the Ascendant divided in
// three along the equator from the meridian.
void alcabitiusHouses(double *cusp, double latRad, bool reversed) {
  const double e = cm.obliquityRad;
  // The declination belongs to the tropical Ascendant.
  const double ascRad = (cm.ascendantDeg - cm.siderealOffsetDeg) * kRadPerDeg;
  const double dec = std::asin(std::sin(e) * std::sin(ascRad));
  // Held in [-1, 1]: inside the polar circle the Ascendant may be circumpolar.
  const double dsa = std::acos(clampUnit(-std::tan(dec) * std::tan(latRad))) * kDegPerRad;
  const double nsa = 180.0 - dsa;
  const double r0 = cm.ramcRad * kDegPerRad;
  const double ra[6] = {r0 - nsa, r0 - nsa * 2.0 / 3.0, r0 - nsa / 3.0,
                        r0,       r0 + dsa / 3.0,       r0 + dsa * 2.0 / 3.0};
  for (int j = 0; j < 6; ++j) {
    const double raRad = ra[j] * kRadPerDeg;
    const double lon = atanInQuadrant(std::tan(raRad) / std::cos(e), raRad);
    cusp[7 + j] = norm360(lon * kDegPerRad + cm.siderealOffsetDeg);
  }
  for (int i = 1; i <= 6; ++i) cusp[i] = norm360(cusp[i + 6] + 180.0);
  if (reversed) {
    cm.midheavenDeg = norm360(cm.midheavenDeg - 180.0);
    for (int i = 2; i <= 6; ++i) {
      const double c = cusp[i];
      cusp[i] = cusp[14 - i];
      cusp[14 - i] = c;
    }
  }
}

void equalMcHouses(double *cusp, bool reversed) {
  const double m = cm.midheavenDeg;
  for (int i = 1; i <= 12; ++i)
    cusp[i] = reversed ? norm360(m - 30.0 * (i - 1) - 90.0)
                       : norm360(m + 30.0 * (i - 1) - 270.0);
}

// Neo-Porphyry: the quadrants divided in houses that grow or shrink
// sinusoidally by a quarter of the quadrant's excess d over 90 degrees.
// The angles carry the sidereal offset already.
void neoPorphyryHouses(double *cusp, bool reversed) {
  const double a = cm.ascendantDeg, m = cm.midheavenDeg;
  cusp[7] = norm360(a + 180.0);
  cusp[10] = m;
  if (!reversed) {
    const double d = (arcDistance(m, a) - 90.0) / 4.0;
    cusp[11] = norm360(m + 30.0 + d);
    cusp[12] = norm360(cusp[11] + 30.0 + 2.0 * d);
    cusp[9] = norm360(m - 30.0 + d);
    cusp[8] = norm360(cusp[9] - 30.0 + 2.0 * d);
  } else {
    const double d = (90.0 - arcDistance(m, a)) / 4.0;
    cusp[11] = norm360(m - 30.0 + d);
    cusp[12] = norm360(cusp[11] - 30.0 + 2.0 * d);
    cusp[9] = norm360(m + 30.0 + d);
    cusp[8] = norm360(cusp[9] + 30.0 + 2.0 * d);
  }
  for (int i = 1; i <= 6; ++i) cusp[i] = norm360(cusp[i + 6] - 180.0);
}

void wholeHouses(double *cusp) {
  // The start of the Ascendant's sign, in floating point: no integer
  // conversion of an angle.
  const double signStart = 30.0 * std::floor(cm.ascendantDeg / 30.0);
  for (int i = 1; i <= 12; ++i) cusp[i] = norm360(30.0 * (i - 1) + signStart);
}

void vedicHouses(double *cusp) {
  for (int i = 1; i <= 12; ++i) cusp[i] = norm360(30.0 * (i - 1) - 15.0 + cm.ascendantDeg);
}

void nullHouses(double *cusp) {
  if (polarState != 0) {
    cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
    cm.midheavenDeg = norm360(cm.midheavenDeg - 180.0);
  }
  for (int i = 1; i <= 12; ++i) cusp[i] = norm360(30.0 * (i - 1));
}

}  // namespace

/*
**  computeHouses
**
**  Given:
**     system   int     house system 0..14 (_c); any other value is Placidus
**     cm               RAMC, obliquity, latitude (radians), sidereal offset,
**                      Ascendant and Midheaven (degrees, offset included)
**     polarState       1 when casting found a polar chart, else 0
**     us.polarHouses   _YH: a polar chart also turns the Midheaven and
**                      numbers the houses backwards
**
**  Returned:
**     cp0.cusp[1..12]  cusps, degrees [0, 360), sidereal offset included
**     cm               Ascendant and Midheaven, turned by 180 degrees in a
**                      polar chart as the system requires
**     polarState       2 when the system turned the chart
**
**  Notes:
**  1) Placidus and Koch beyond the polar limit warn and work at the limit
**     latitude; cm.latitudeRad itself is left alone.
**  2) Vedic houses first bring an Ascendant that lies west of the
**     Midheaven round to the east.
**  3) When the moment or the angles are not numbers, every cusp is left
**     not a number and nothing else is touched.
*/
void computeHouses(int system) {
  if (system < 0 || system >= kHouseSystemCount) system = kPlacidus;
  double *cusp = cp0.cusp;
  // Angles that are not numbers give no houses (and must not reach the
  // whole-sign arithmetic): the cusps are left not a number for casting.
  if (!std::isfinite(cm.ascendantDeg) || !std::isfinite(cm.midheavenDeg) ||
      !std::isfinite(cm.ramcRad) || !std::isfinite(cm.latitudeRad) ||
      !std::isfinite(cm.obliquityRad)) {
    for (int i = 1; i <= 12; ++i) cusp[i] = NAN;
    return;
  }
  double latRad = cm.latitudeRad;
  if (std::fabs(latRad) > kPolarLimitRad && (system == kPlacidus || system == kKoch)) {
    ReportWarningF(kPolarHousesWarning, houseSystemName[system]);
    latRad = latRad >= 0.0 ? kPolarLimitRad : -kPolarLimitRad;
  }
  if (system == kVedic && signedDifference(cm.midheavenDeg, cm.ascendantDeg) < 0.0)
    cm.ascendantDeg = norm360(cm.ascendantDeg + 180.0);

  const bool polar = polarState != 0;
  const bool reversed = polar && us.polarHouses;
  switch (system) {
    case kPlacidus:
      placidusHouses(cusp, latRad);
      break;
    case kKoch:
      kochHouses(cusp, latRad);
      break;
    case kEqual:
      if (polar) {
        turnAngles();
        polarState = 2;
      }
      equalHouses(cusp, reversed);
      break;
    case kCampanus:
      if (polar) {
        cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
        polarState = 2;
      }
      campanusHouses(cusp, latRad);
      if (reversed) {
        cm.midheavenDeg = norm360(cm.midheavenDeg - 180.0);
        turnAllCusps(cusp);
      }
      break;
    case kMeridian:
      if (polar) {
        turnAngles();
        if (us.polarHouses) polarState = 2;
      }
      meridianHouses(cusp, reversed);
      break;
    case kRegiomontanus:
      if (polar) {
        cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
        polarState = 2;
      }
      regiomontanusHouses(cusp, latRad);
      if (reversed) {
        cm.midheavenDeg = norm360(cm.midheavenDeg - 180.0);
        turnAllCusps(cusp);
      }
      break;
    case kPorphyry:
      if (polar) {
        turnAngles();
        polarState = 2;
      }
      porphyryHouses(cusp, reversed);
      break;
    case kMorinus:
      if (polar) {
        turnAngles();
        polarState = 2;
      }
      morinusHouses(cusp, reversed);
      break;
    case kTopocentric:
      topocentricHouses(cusp, latRad, reversed);
      break;
    case kAlcabitius:
      if (polar) {
        cm.ascendantDeg = norm360(cm.ascendantDeg - 180.0);
        polarState = 2;
      }
      alcabitiusHouses(cusp, latRad, reversed);
      break;
    case kEqualMc:
      if (polar) {
        turnAngles();
        if (us.polarHouses) polarState = 2;
      }
      equalMcHouses(cusp, reversed);
      break;
    case kNeoPorphyry:
      if (polar) {
        turnAngles();
        polarState = 2;
      }
      neoPorphyryHouses(cusp, reversed);
      break;
    case kWholeSign:
      if (polar) turnAngles();
      wholeHouses(cusp);
      break;
    case kVedic:
      vedicHouses(cusp);
      break;
    case kNoHouses:
      nullHouses(cusp);
      break;
  }
}

/*
**  houseOf
**
**  Given:
**     lonDeg           zodiac longitude, degrees (any value)
**     cp0.cusp[1..12]  cusps, degrees [0, 360)
**     polarState, us.polarHouses  backwards order when 2 and _YH on
**
**  Returned:
**              int     house 1..12
**
**  Notes:
**  1) A longitude exactly on a cusp (within half an arc second) belongs to
**     the house that starts there, in either order.
*/
int houseOf(double lonDeg) {
  const double *c = cp0.cusp;
  if (polarState >= 2 && us.polarHouses) {
    // Houses run backwards: house i spans from cusp i down to cusp i + 1, so
    // the nudge goes backwards too to keep a point on a cusp in its house.
    const double x = norm360(lonDeg - kCuspNudgeDeg);
    for (int i = 1; i <= 11; ++i) {
      const int n = i + 1;
      if (c[n] < x && x <= c[i]) return i;
      if (c[n] > c[i] && (x <= c[i] || x > c[n])) return i;
    }
    return 12;
  }
  const double x = norm360(lonDeg + kCuspNudgeDeg);
  for (int i = 1; i <= 11; ++i) {
    const int n = i + 1;
    if (c[i] <= x && x < c[n]) return i;
    if (c[n] < c[i] && (x >= c[i] || x < c[n])) return i;
  }
  return 12;
}
