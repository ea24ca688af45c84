// Exact event times: the root of an event's quantity within its step, from
// a Hermite polynomial through the step's ends (values and rates) where that
// is certain to the tolerance, otherwise by safeguarded Newton and secant
// steps on moments cast with only the event's objects.
#include "searches/exact_times.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/ephemeris.h"
#include "calc/horizon.h"
#include "calc/tables.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/signs.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr int kMaxCasts = 40;
// What a polynomial may miss at most for its root to be taken, minutes of
// time: a fifth of the printed second.
constexpr double kModelToleranceMinutes = 0.2 / 60.0;
// The largest error of the Hermite polynomials over [0, 1]: through both
// ends (cubic) 1/384 of the fourth derivative; through both ends and the
// middle (quintic) max |u(u - 1/2)(u - 1)|^2 / 6! of the sixth.
constexpr double kCubicErrorFactor = 1.0 / 384.0;
constexpr double kQuinticErrorFactor = 0.0023148 / 720.0;
// Through the step before, the start and the end: max |(u + 1) u (u - 1)|^2
// over [0, 1] / 6!.
constexpr double kBackQuinticErrorFactor = 0.148148 / 720.0;
// A cubic's miss at the middle, scaled to what the quintic may still miss.
constexpr double kQuinticMissShare = 0.01;

// Bounds of the fourth and sixth time derivatives of an object's geocentric
// longitude, degrees per day^4 and per day^6, generous: the Moon's
// evection and variation, the planets' loops about their oppositions and
// inferior conjunctions, the oscillating true node.
struct Wiggle {
  double d4, d6;
};
Wiggle BaseWiggleOf(int obj) {
  switch (obj) {
    case oEarth:
    case oSun: return {1e-5, 1e-6};
    case oMoon: return {0.08, 0.02};
    case oMercury: return {0.02, 0.005};
    case oVenus: return {2e-3, 2e-4};
    case oMars: return {2e-4, 2e-5};
    // The true node swings with the Moon's orbit; the mean node and the
    // mean apogee move smoothly.
    case oNode: return us.trueNode ? Wiggle{0.05, 0.02} : Wiggle{1e-5, 1e-6};
    case oLilith: return {1e-5, 1e-6};
    default: return obj <= 15 ? Wiggle{1e-4, 1e-5} : Wiggle{1e-5, 1e-6};
  }
}

// The bending of light passing the Sun at a distance of d degrees from
// its centre is about kDeflectionDeg2 / d degrees (1.75 arcseconds at the
// limb, 0.2666 degrees); behind the disk the library tapers it off, which
// kInnermostDeg stands for.
constexpr double kDeflectionDeg2 = 1.75 / 3600.0 * 0.2666;
constexpr double kInnermostDeg = 0.1;

Wiggle WiggleOf(int obj, const ExactEnds &ends) {
  Wiggle w = BaseWiggleOf(obj);
  // The Sun's place unknown: no polynomial is trusted, the moments are cast.
  if (std::isnan(ends.sunDistanceDeg)) return {INFINITY, INFINITY};
  if (std::isinf(ends.sunDistanceDeg)) return w;
  // The derivatives of k / d(t) with d changing at v degrees a day:
  // n! k v^n / d^(n + 1).
  const double d = std::fmax(ends.sunDistanceDeg, kInnermostDeg), v = ends.sunApproachDegPerDay;
  w.d4 += 24.0 * kDeflectionDeg2 * std::pow(v, 4) / std::pow(d, 5);
  w.d6 += 720.0 * kDeflectionDeg2 * std::pow(v, 6) / std::pow(d, 7);
  return w;
}

bool IsAngle(ExactValue v) { return v == kExactLongitude || v == kExactHourAngle; }

// The change from a to b: the short way round for angles.
double Change(ExactValue v, double a, double b) {
  return IsAngle(v) ? signedDifference(a, b) : b - a;
}

// A Hermite interpolant in Newton form over u in [0, 1].
struct Poly {
  int n = 0;
  double z[6], c[6];
  double Value(double u) const {
    double r = c[n - 1];
    for (int i = n - 2; i >= 0; i--) r = r * (u - z[i]) + c[i];
    return r;
  }
  double Slope(double u) const {
    double r = c[n - 1], d = 0.0;
    for (int i = n - 2; i >= 0; i--) {
      d = d * (u - z[i]) + r;
      r = r * (u - z[i]) + c[i];
    }
    return d;
  }
};

// Through (u[i], g[i]) with slope s[i], i < m (m at most 3).
Poly Hermite(const double *u, const double *g, const double *s, int m) {
  Poly p;
  p.n = 2 * m;
  double q[6][6];
  for (int i = 0; i < p.n; i++) {
    p.z[i] = u[i / 2];
    q[i][0] = g[i / 2];
  }
  for (int i = 1; i < p.n; i++)
    q[i][1] = i % 2 ? s[i / 2] : (q[i][0] - q[i - 1][0]) / (p.z[i] - p.z[i - 1]);
  for (int j = 2; j < p.n; j++)
    for (int i = j; i < p.n; i++) q[i][j] = (q[i][j - 1] - q[i - 1][j - 1]) / (p.z[i] - p.z[i - j]);
  for (int i = 0; i < p.n; i++) p.c[i] = q[i][i];
  return p;
}

// The root of p in [0, 1] where p(0) and p(1) differ in sign.
double PolyRoot(const Poly &p, double g0, double tolU) {
  double a = 0.0, b = 1.0, ga = g0;
  double x = 0.5;
  for (int i = 0; i < 60; i++) {
    double gx = p.Value(x);
    if (gx == 0.0) return x;
    if ((gx < 0.0) == (ga < 0.0)) {
      a = x;
      ga = gx;
    } else {
      b = x;
    }
    double d = p.Slope(x);
    double next = d != 0.0 ? x - gx / d : -1.0;
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    if (std::fabs(next - x) < tolU * 0.01) return next;
    x = next;
  }
  return x;
}

// One event's quantity over its step.
struct Track {
  ExactEvent *e;
  double hDays;        // the step's length
  double g0, g1;       // the quantity at the ends
  bool rates;          // both objects' rates known and consistent
  double s0, s1;       // the quantity's rate at the ends, per unit of u
  bool castMiddle[2];  // the object is cast at the step's middle
  double missMinutes;  // what the objects taken from their cubics may miss
  double uRoot;
};

// An object's own cubic through the step's ends, at the middle: the change
// from the start (degrees) and the slope per unit of u.
void CubicMiddle(const ExactEnds &x, ExactValue v, double hDays, double *change, double *slopeU) {
  double y1 = Change(v, x.value0, x.value1), d0 = x.rate0 * hDays, d1 = x.rate1 * hDays;
  *change = 0.5 * y1 + (d0 - d1) / 8.0;
  *slopeU = 1.5 * y1 - 0.25 * (d0 + d1);
}

bool RatesConsistent(const ExactEnds &x, ExactValue v, double hDays) {
  if (std::isnan(x.rate0) || std::isnan(x.rate1)) return false;
  // The chord of the step agrees with the mean of the end rates to within
  // the curvature a smooth motion has.
  double chord = Change(v, x.value0, x.value1) / hDays;
  double mean = 0.5 * (x.rate0 + x.rate1);
  double big = std::fmax(std::fabs(x.rate0), std::fabs(x.rate1));
  return std::fabs(chord - mean) <= 0.01 * big + 0.01 * hDays;
}

// The estimated time error, in minutes, of a miss of errDeg in the quantity
// whose polynomial p has its root at uRoot.
double MissMinutes(const Track &t, const Poly &p, double uRoot, double errDeg) {
  double slopePerDay = std::fabs(p.Slope(uRoot)) / t.hDays;
  if (slopePerDay == 0.0) return INFINITY;
  return errDeg / slopePerDay * kMinutesPerDay;
}

// The quantity of the event at a cast moment, continued from its value at
// the step's start.
void CastQuantity(const Track &t, double u, const ExactCaster &cast, double *g, double *slopeU) {
  const ExactEvent &e = *t.e;
  int objs[2] = {e.obj1, e.obj2};
  double v[2], r[2];
  int count = e.sign2 != 0 ? 2 : 1;
  cast(e.startMinutes + u * (e.endMinutes - e.startMinutes), e.value, objs, count, v, r);
  *g = t.g0 + e.sign1 * Change(e.value, e.ends1.value0, v[0]);
  double rate = e.sign1 * r[0];
  if (count == 2) {
    *g += e.sign2 * Change(e.value, e.ends2.value0, v[1]);
    rate += e.sign2 * r[1];
  }
  *slopeU = t.rates && std::isfinite(rate) ? rate * t.hDays : NAN;
}

// The root from the quintic through the step before the event's, its start
// and its end (values and rates), when the objects' rates there are known
// and it is certain to the model tolerance.
bool BackQuinticRoot(Track *t, double tolU) {
  const ExactEvent &e = *t->e;
  const ExactEnds *ends[2] = {&e.ends1, &e.ends2};
  const int objs[2] = {e.obj1, e.obj2}, signs[2] = {e.sign1, e.sign2};
  double gb = t->g0, sb = 0.0, d6 = 0.0;
  for (int k = 0; k < 2; k++) {
    if (signs[k] == 0) continue;
    const ExactEnds &x = *ends[k];
    if (std::isnan(x.valueBefore) || std::isnan(x.rateBefore)) return false;
    ExactEnds back{x.valueBefore, x.value0, x.rateBefore, x.rate0};
    if (!RatesConsistent(back, e.value, t->hDays)) return false;
    gb -= signs[k] * Change(e.value, x.valueBefore, x.value0);
    sb += signs[k] * x.rateBefore * t->hDays;
    d6 += WiggleOf(objs[k], x).d6;
  }
  const double u[3] = {-1.0, 0.0, 1.0}, g[3] = {gb, t->g0, t->g1}, s[3] = {sb, t->s0, t->s1};
  Poly quintic = Hermite(u, g, s, 3);
  double root = PolyRoot(quintic, t->g0, tolU);
  if (MissMinutes(*t, quintic, root, d6 * std::pow(t->hDays, 6) * kBackQuinticErrorFactor) >=
      kModelToleranceMinutes)
    return false;
  t->uRoot = root;
  return true;
}

// Newton steps where the rate is known, secant steps otherwise, each kept
// inside the bracket that the casts narrow.
double CastRoot(const Track &t, double guess, const ExactCaster &cast, double tolU) {
  double a = 0.0, b = 1.0, ga = t.g0;
  double x = guess > 0.0 && guess < 1.0 ? guess : 0.5;
  double xp = 0.0, gp = t.g0;
  if (std::fabs(t.g1) < std::fabs(t.g0)) xp = 1.0, gp = t.g1;
  for (int i = 0; i < kMaxCasts; i++) {
    double gx, sx;
    CastQuantity(t, x, cast, &gx, &sx);
    if (gx == 0.0) return x;
    if ((gx < 0.0) == (ga < 0.0)) {
      a = x;
      ga = gx;
    } else {
      b = x;
    }
    double next;
    if (std::isfinite(sx) && sx != 0.0)
      next = x - gx / sx;
    else if (gx != gp)
      next = x - gx * (x - xp) / (gx - gp);
    else
      next = -1.0;
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    if (std::fabs(next - x) < tolU || b - a < tolU) return next;
    xp = x;
    gp = gx;
    x = next;
  }
  return x;
}

}  // namespace

void refineStepEvents(ExactEvent *events, size_t count, const ExactCaster &cast) {
  if (count == 0) return;
  std::vector<Track> tracks;
  tracks.reserve(count);
  std::vector<int> middleObjs;
  auto wantMiddle = [&](int obj) {
    for (int o : middleObjs)
      if (o == obj) return;
    middleObjs.push_back(obj);
  };

  for (size_t i = 0; i < count; i++) {
    ExactEvent &e = events[i];
    Track t{};
    t.e = &e;
    t.hDays = (e.endMinutes - e.startMinutes) / kMinutesPerDay;
    if (!(t.hDays > 0.0)) continue;
    double g = e.sign1 * e.ends1.value0 + e.sign2 * e.ends2.value0 - e.targetDeg;
    t.g0 = IsAngle(e.value) ? signedDifference(0.0, norm360(g)) : g;
    t.g1 = t.g0 + e.sign1 * Change(e.value, e.ends1.value0, e.ends1.value1) +
           e.sign2 * Change(e.value, e.ends2.value0, e.ends2.value1);
    // Only a quantity that changes sign over the step has a root in it.
    if ((t.g0 < 0.0) == (t.g1 < 0.0) && t.g1 != 0.0) continue;
    t.rates = e.value == kExactLongitude && RatesConsistent(e.ends1, e.value, t.hDays) &&
              (e.sign2 == 0 || RatesConsistent(e.ends2, e.value, t.hDays));
    if (t.rates) {
      t.s0 = (e.sign1 * e.ends1.rate0 + e.sign2 * e.ends2.rate0) * t.hDays;
      t.s1 = (e.sign1 * e.ends1.rate1 + e.sign2 * e.ends2.rate1) * t.hDays;
      const double tolU = kExactToleranceMinutes / (t.hDays * kMinutesPerDay);
      const double u[2] = {0.0, 1.0}, gs[2] = {t.g0, t.g1}, ss[2] = {t.s0, t.s1};
      Poly cubic = Hermite(u, gs, ss, 2);
      t.uRoot = PolyRoot(cubic, t.g0, tolU);
      // What each object's own cubic may miss, as time at the root.
      double miss[2] = {WiggleOf(e.obj1, e.ends1).d4,
                        e.sign2 != 0 ? WiggleOf(e.obj2, e.ends2).d4 : 0.0};
      for (double &m : miss)
        m = MissMinutes(t, cubic, t.uRoot, m * std::pow(t.hDays, 4) * kCubicErrorFactor);
      if (miss[0] + miss[1] < kModelToleranceMinutes) {
        e.minutes = e.startMinutes + t.uRoot * (e.endMinutes - e.startMinutes);
        continue;
      }
      // A quintic through the step before, where the search kept it.
      if (BackQuinticRoot(&t, tolU)) {
        e.minutes = e.startMinutes + t.uRoot * (e.endMinutes - e.startMinutes);
        continue;
      }
      // The objects whose cubic may miss too much are cast at the middle.
      for (int k = 0; k < 2; k++) {
        t.castMiddle[k] = miss[k] >= 0.5 * kModelToleranceMinutes;
        if (!t.castMiddle[k]) t.missMinutes += miss[k];
      }
      if (t.castMiddle[0]) wantMiddle(e.obj1);
      if (t.castMiddle[1]) wantMiddle(e.obj2);
    }
    tracks.push_back(t);
  }
  if (tracks.empty()) return;

  // One cast of the objects that need it at the step's middle serves every
  // event of the step.
  std::vector<double> midValue(middleObjs.size()), midRate(middleObjs.size());
  if (!middleObjs.empty()) {
    const ExactEvent &e = *tracks.front().e;
    cast(0.5 * (e.startMinutes + e.endMinutes), kExactLongitude, middleObjs.data(),
         static_cast<int>(middleObjs.size()), midValue.data(), midRate.data());
  }
  auto middleOf = [&](int obj, double *v, double *r) {
    for (size_t k = 0; k < middleObjs.size(); k++)
      if (middleObjs[k] == obj) {
        *v = midValue[k];
        *r = midRate[k];
      }
  };

  for (Track &t : tracks) {
    ExactEvent &e = *t.e;
    const double tolU = kExactToleranceMinutes / (t.hDays * kMinutesPerDay);
    double guess = t.g0 / (t.g0 - t.g1);
    if (t.rates) {
      guess = t.uRoot;
      // The quantity at the middle from the cast objects and the cubics of
      // the others.
      double gm = t.g0, sm = 0.0, castMissDeg = 0.0;
      const ExactEnds *ends[2] = {&e.ends1, &e.ends2};
      const int objs[2] = {e.obj1, e.obj2}, signs[2] = {e.sign1, e.sign2};
      for (int k = 0; k < 2; k++) {
        if (signs[k] == 0) continue;
        double change, slopeU;
        CubicMiddle(*ends[k], e.value, t.hDays, &change, &slopeU);
        if (t.castMiddle[k]) {
          double v = 0.0, r = NAN;
          middleOf(objs[k], &v, &r);
          double castChange = Change(e.value, ends[k]->value0, v);
          // What the quintic may still miss: its own bound, or a share of
          // what the cubic missed where it was cast.
          castMissDeg +=
              std::fmax(WiggleOf(objs[k], *ends[k]).d6 * std::pow(t.hDays, 6) * kQuinticErrorFactor,
                        std::fabs(castChange - change) * kQuinticMissShare);
          change = castChange;
          slopeU = r * t.hDays;
        }
        gm += signs[k] * change;
        sm += signs[k] * slopeU;
      }
      if (std::isfinite(sm)) {
        const double u3[3] = {0.0, 0.5, 1.0}, g3[3] = {t.g0, gm, t.g1}, s3[3] = {t.s0, sm, t.s1};
        Poly quintic = Hermite(u3, g3, s3, 3);
        t.uRoot = PolyRoot(quintic, t.g0, tolU);
        guess = t.uRoot;
        if (t.missMinutes + MissMinutes(t, quintic, t.uRoot, castMissDeg) <
            kModelToleranceMinutes) {
          e.minutes = e.startMinutes + t.uRoot * (e.endMinutes - e.startMinutes);
          continue;
        }
      }
    }
    double u = CastRoot(t, guess, cast, tolU);
    e.minutes = e.startMinutes + u * (e.endMinutes - e.startMinutes);
  }
}

double exactLongitudeRate(int obj, double velocityRadPerDay) {
  const bool libraryBody = obj <= oLilith || (obj > oLastCusp && obj <= kLastPlanetLike);
  if (!us.useEphemerisFiles || us.progressed || us.harmonic > 1 || us.decanChart ||
      us.navamsaChart || us.rightAscension || !libraryBody ||
      velocityRadPerDay == kUnknownSpeedRadPerDay ||
      velocityRadPerDay == kSeriesNodeSpeedRadPerDay || !std::isfinite(velocityRadPerDay))
    return NAN;
  return velocityRadPerDay * kDegPerRad;
}

namespace {

double DeclinationOfStored(double lonDeg, double latDeg) {
  if (us.rightAscension) return latDeg;
  return declinationOf(norm360(lonDeg - cm.siderealOffsetDeg + us.siderealOffset), latDeg);
}

// Right ascension and declination of a stored position (the horizon
// search leaves no sidereal offset), radians, on the equator of obliquity
// obliquityRad (NaN: the fixed one).
void EquatorialOf(double lonDeg, double latDeg, double obliquityRad, double *raRad,
                  double *decRad) {
  if (std::isnan(obliquityRad)) {
    equatorialOfStored(lonDeg, latDeg, 0.0, raRad, decRad);
    return;
  }
  *raRad = lonDeg * kRadPerDeg;
  *decRad = latDeg * kRadPerDeg;
  rotateSpherical(raRad, decRad, obliquityRad);
}

double AltitudeOf(double lonDeg, double latDeg, double placeLatDeg, double ramcRad,
                  double obliquityRad) {
  double az, alt;
  if (std::isnan(obliquityRad)) {
    horizonOfStored(lonDeg, latDeg, placeLatDeg, ramcRad, &az, &alt);
    return alt;
  }
  double ra, dec;
  EquatorialOf(lonDeg, latDeg, obliquityRad, &ra, &dec);
  horizonOfEquatorial(ra, dec, placeLatDeg, ramcRad, false, &az, &alt);
  return alt;
}

double HourAngleOf(double lonDeg, double latDeg, double ramcRad, double obliquityRad) {
  double ra, dec;
  EquatorialOf(lonDeg, latDeg, obliquityRad, &ra, &dec);
  return norm360((ramcRad - ra) * kDegPerRad);
}

// One object's value at a step of a search.
double ValueAt(ExactValue v, const ExactStepView &s, int obj, double placeLatDeg) {
  switch (v) {
    case kExactLongitude: return s.lon[obj];
    case kExactSpeed: return s.vel[obj] * kDegPerRad;
    case kExactDeclination: return s.dec[obj];
    case kExactAltitude:
      return AltitudeOf(s.lon[obj], s.lat[obj], placeLatDeg, s.ramcRad, s.obliquityRad);
    case kExactHourAngle: return HourAngleOf(s.lon[obj], s.lat[obj], s.ramcRad, s.obliquityRad);
  }
  return 0.0;
}

// Within this distance of the Sun (degrees of longitude) the bending of a
// planet's light by the Sun changes fast enough to spoil the polynomials:
// about 0.5 arcseconds at 1 degree, falling with the fifth power of the
// distance in the fourth derivative.
constexpr double kNearSunDeg = 3.0;

// Where the planet is seen within kNearSunDeg of the Sun at either end of
// the step, or passes it in longitude within the step: its smallest
// distance from the Sun and how fast that changes (see ExactEnds).
void NearSun(const ExactStepView &a, const ExactStepView &b, int obj, double hDays,
             ExactEnds *ends) {
  const bool bent = (obj >= oMercury && obj <= 15) || (obj > oLastCusp && obj <= kLastPlanetLike);
  if (!bent) return;
  if (!a.sunKnown || !b.sunKnown) {
    ends->sunDistanceDeg = NAN;
    return;
  }
  double d0 = signedDifference(a.lon[oSun], a.lon[obj]);
  double d1 = signedDifference(b.lon[oSun], b.lon[obj]);
  const bool passes = (d0 < 0.0) != (d1 < 0.0) && std::fabs(d0) < 90.0;
  const double nearest = passes ? 0.0 : std::fmin(std::fabs(d0), std::fabs(d1));
  if (nearest >= kNearSunDeg) return;
  ends->sunDistanceDeg = nearest;
  // The velocities where the search has them, else twice the chord.
  double v = 2.0 * std::fabs(d1 - d0) / hDays;
  const double va = (a.vel[obj] - a.vel[oSun]) * kDegPerRad, vb = (b.vel[obj] - b.vel[oSun]) * kDegPerRad;
  if (std::isfinite(va) && std::isfinite(vb)) v = std::fmax(v, std::fmax(std::fabs(va), std::fabs(vb)));
  ends->sunApproachDegPerDay = v;
}

ExactEnds EndsOf(ExactValue v, const ExactStepView &a, const ExactStepView &b, int obj,
                 double placeLatDeg, double hDays) {
  ExactEnds e{ValueAt(v, a, obj, placeLatDeg), ValueAt(v, b, obj, placeLatDeg), NAN, NAN};
  if (v == kExactLongitude) {
    e.rate0 = exactLongitudeRate(obj, a.vel[obj]);
    e.rate1 = exactLongitudeRate(obj, b.vel[obj]);
    if (a.earlier) {
      e.valueBefore = a.earlier->lon[obj];
      e.rateBefore = exactLongitudeRate(obj, a.earlier->vel[obj]);
    }
    NearSun(a, b, obj, hDays, &e);
  }
  return e;
}

// The quantity at the two ends, for choosing between the targets an event
// may have (an aspect on either side): the one whose sign changes.
bool Brackets(const ExactEvent &e) {
  double g = e.sign1 * e.ends1.value0 + e.sign2 * e.ends2.value0 - e.targetDeg;
  double g0 = IsAngle(e.value) ? signedDifference(0.0, norm360(g)) : g;
  double g1 = g0 + e.sign1 * Change(e.value, e.ends1.value0, e.ends1.value1) +
              e.sign2 * Change(e.value, e.ends2.value0, e.ends2.value1);
  return ((g0 < 0.0) != (g1 < 0.0) || g1 == 0.0) && std::fabs(g0) < 90.0 && std::fabs(g1) < 90.0;
}

// The first of the targets (degrees) with which the event brackets a root.
bool ChooseTarget(ExactEvent *e, double t1, double t2) {
  e->targetDeg = t1;
  if (Brackets(*e)) return true;
  e->targetDeg = t2;
  return Brackets(*e);
}

// Runs the refinement over the built events and copies their times back.
template <typename Event>
void Finish(std::vector<ExactEvent> *built, std::vector<size_t> *index, std::vector<Event> *events,
            const ExactCaster &cast) {
  refineStepEvents(built->data(), built->size(), cast);
  for (size_t k = 0; k < built->size(); k++) (*events)[(*index)[k]].minutes = (*built)[k].minutes;
}

}  // namespace

ExactHorizonFrame exactHorizonFrame() {
  ExactHorizonFrame frame{chartRamcRad(), NAN};
  double obliquityRad, ramcRad;
  if (us.useEphemerisFiles && libraryEquatorOfChart(&obliquityRad, &ramcRad))
    frame = ExactHorizonFrame{ramcRad, obliquityRad};
  return frame;
}

void readExactValues(ExactValue value, const int *objs, int count, double placeLatDeg,
                     double *values, double *rates) {
  const ExactHorizonFrame frame = value == kExactAltitude || value == kExactHourAngle
                                      ? exactHorizonFrame()
                                      : ExactHorizonFrame{0.0, NAN};
  for (int i = 0; i < count; i++) {
    const int o = objs[i];
    rates[i] = NAN;
    switch (value) {
      case kExactLongitude:
        values[i] = cp0.longitude[o];
        rates[i] = exactLongitudeRate(o, cp0.velocity[o]);
        break;
      case kExactSpeed: values[i] = cp0.velocity[o] * kDegPerRad; break;
      case kExactDeclination:
        values[i] = DeclinationOfStored(cp0.longitude[o], cp0.latitude[o]);
        break;
      case kExactAltitude:
        values[i] = AltitudeOf(cp0.longitude[o], cp0.latitude[o], placeLatDeg, frame.ramcRad,
                               frame.obliquityRad);
        break;
      case kExactHourAngle:
        values[i] = HourAngleOf(cp0.longitude[o], cp0.latitude[o], frame.ramcRad,
                                frame.obliquityRad);
        break;
    }
  }
}

void refineDayStep(std::vector<DayEvent> *events, size_t from, const ExactStepView &a,
                   const ExactStepView &b, double startMinutes, double endMinutes, bool parallels,
                   const ExactCaster &cast) {
  const double hDays = (endMinutes - startMinutes) / kMinutesPerDay;
  std::vector<ExactEvent> built;
  std::vector<size_t> index;
  for (size_t i = from; i < events->size(); i++) {
    const DayEvent &d = (*events)[i];
    ExactEvent e{};
    e.startMinutes = startMinutes;
    e.endMinutes = endMinutes;
    e.minutes = d.minutes;
    e.obj1 = d.obj1;
    e.sign1 = 1;
    bool ok = true;
    if (d.kind == kEventSignChange) {
      // The boundary of 30 degrees that the longitude crossed.
      e.value = kExactLongitude;
      e.ends1 = EndsOf(e.value, a, b, d.obj1, 0.0, hDays);
      double p = e.ends1.value0, q = e.ends1.value1;
      double boundary =
          std::floor((signedDifference(p, q) >= 0.0 ? q : p) / kDegPerSign) * kDegPerSign;
      ok = ChooseTarget(&e, boundary, boundary);
    } else if (d.kind == kEventDirection) {
      e.value = kExactSpeed;
      e.ends1 = EndsOf(e.value, a, b, d.obj1, 0.0, hDays);
      ok = ChooseTarget(&e, 0.0, 0.0);
    } else if (parallels) {
      // Equal declinations, or opposite ones for a contraparallel.
      e.value = kExactDeclination;
      e.obj2 = d.value2;
      e.sign1 = d.kind == 1 ? -1 : 1;
      e.sign2 = 1;
      e.ends1 = EndsOf(e.value, a, b, d.obj1, 0.0, hDays);
      e.ends2 = EndsOf(e.value, a, b, d.value2, 0.0, hDays);
      ok = ChooseTarget(&e, 0.0, 0.0);
    } else {
      // The second object's distance ahead of the first, at the aspect's
      // angle on one side or the other.
      e.value = kExactLongitude;
      e.obj2 = d.value2;
      e.sign1 = -1;
      e.sign2 = 1;
      e.ends1 = EndsOf(e.value, a, b, d.obj1, 0.0, hDays);
      e.ends2 = EndsOf(e.value, a, b, d.value2, 0.0, hDays);
      ok = ChooseTarget(&e, aspectAngle[d.kind], -aspectAngle[d.kind]);
    }
    if (!ok) continue;
    built.push_back(e);
    index.push_back(i);
  }
  Finish(&built, &index, events, cast);
}

void refineTransitStep(std::vector<TransitEvent> *events, size_t from, const ExactStepView &a,
                       const ExactStepView &b, const double *natalLon, const double *natalDec,
                       double startMinutes, double endMinutes, bool parallels,
                       const ExactCaster &cast) {
  const double hDays = (endMinutes - startMinutes) / kMinutesPerDay;
  std::vector<ExactEvent> built;
  std::vector<size_t> index;
  for (size_t i = from; i < events->size(); i++) {
    const TransitEvent &t = (*events)[i];
    ExactEvent e{};
    e.startMinutes = startMinutes;
    e.endMinutes = endMinutes;
    e.minutes = t.minutes;
    e.obj1 = t.transitObj;
    e.sign1 = 1;
    bool ok;
    if (parallels) {
      e.value = kExactDeclination;
      e.ends1 = EndsOf(e.value, a, b, t.transitObj, 0.0, hDays);
      double n = natalDec[t.natalObj];
      ok = ChooseTarget(&e, t.kind == 1 ? n : -n, t.kind == 1 ? n : -n);
    } else {
      // The transit at the natal place plus or minus the aspect's angle.
      e.value = kExactLongitude;
      e.ends1 = EndsOf(e.value, a, b, t.transitObj, 0.0, hDays);
      double L = natalLon[t.natalObj], A = aspectAngle[t.kind];
      ok = ChooseTarget(&e, norm360(L + A), norm360(L - A));
    }
    if (!ok) continue;
    built.push_back(e);
    index.push_back(i);
  }
  Finish(&built, &index, events, cast);
}

void refineHorizonStep(std::vector<HorizonEvent> *events, size_t from, const ExactStepView &a,
                       const ExactStepView &b, double placeLatDeg, double startMinutes,
                       double endMinutes, const ExactCaster &cast) {
  const double hDays = (endMinutes - startMinutes) / kMinutesPerDay;
  std::vector<ExactEvent> built;
  std::vector<size_t> index;
  for (size_t i = from; i < events->size(); i++) {
    const HorizonEvent &h = (*events)[i];
    ExactEvent e{};
    e.startMinutes = startMinutes;
    e.endMinutes = endMinutes;
    e.minutes = h.minutes;
    e.obj1 = h.obj;
    e.sign1 = 1;
    bool ok;
    if (h.kind == kRises || h.kind == kSets) {
      e.value = kExactAltitude;
      e.ends1 = EndsOf(e.value, a, b, h.obj, placeLatDeg, hDays);
      ok = ChooseTarget(&e, 0.0, 0.0);
    } else {
      // On the upper or the lower meridian: hour angle 0 or 180.
      e.value = kExactHourAngle;
      e.ends1 = EndsOf(e.value, a, b, h.obj, placeLatDeg, hDays);
      ok = ChooseTarget(&e, 0.0, 180.0);
    }
    if (!ok) {
      // The step found the event in the horizon chart's frame; in the
      // library's its moment may lie a little beyond the step's ends: the
      // step and its neighbours (within the day) are searched for it.
      const double length = endMinutes - startMinutes;
      e.startMinutes = std::fmax(0.0, startMinutes - length);
      e.endMinutes = std::fmin(kMinutesPerDay, endMinutes + length);
      double r;
      cast(e.startMinutes, e.value, &e.obj1, 1, &e.ends1.value0, &r);
      cast(e.endMinutes, e.value, &e.obj1, 1, &e.ends1.value1, &r);
      e.ends1.sunDistanceDeg = INFINITY;
      if (!(e.value == kExactAltitude ? ChooseTarget(&e, 0.0, 0.0) : ChooseTarget(&e, 0.0, 180.0)))
        continue;
      refineStepEvents(&e, 1, cast);
      (*events)[i].minutes = e.minutes;
      continue;
    }
    built.push_back(e);
    index.push_back(i);
  }
  Finish(&built, &index, events, cast);
}

void castWithOnly(const int *objs, int count, const std::function<void()> &castIt) {
  uint8_t kept[kObjectCount];
  std::memcpy(kept, restrictObject, sizeof kept);
  std::memset(restrictObject, 1, sizeof restrictObject);
  for (int i = 0; i < count; i++) restrictObject[objs[i]] = 0;
  castIt();
  std::memcpy(restrictObject, kept, sizeof kept);
}
