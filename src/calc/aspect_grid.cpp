// The aspect and midpoint grid: the orb rule, the admission of aspects, the
// aspect tests by longitude and by declination, and the two builders (one
// chart against itself, one chart against another).
#include "calc/aspect_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/memory.h"
#include "core/settings.h"

AspectGrid *grid = nullptr;

namespace {

// Name under which a failed allocation of the grid is reported.
constexpr char kGridPurpose[] = "grid";

constexpr int kParallelAspects = 2;  // parallel and contraparallel

// Opposite, Sextile, Semisextile, Sesquiquadrate: aspects an angle or the
// Node repeats from the point opposite.
bool isMirroredAspect(int k) {
  return k == kOpposition || k == kSextile || k == kSemisextile || k == kSesquiquadrate;
}

double maxOrbOf(int o) { return isStar(o) ? us.starMaxOrb : objectMaxOrb[o]; }

// Obtains the grid storage on first use; false when it cannot be had.
bool ensureGrid() {
  if (grid) return true;
  grid = static_cast<AspectGrid *>(AllocateBlock(sizeof(AspectGrid), true, kGridPurpose));
  if (!grid) return false;
  // Cells no build visits (restricted or central objects) read as empty.
  std::memset(grid, 0, sizeof(AspectGrid));
  return true;
}

// Midpoint cell of two longitudes: the sign of the midpoint and its
// position within that sign in arc minutes.
void setMidpointCell(int index, double aDeg, double bDeg) {
  double m = norm360(midpoint(aDeg, bDeg));
  int sign = static_cast<int>(m) / 30 + 1;
  grid->code[index] = static_cast<uint8_t>(sign);
  grid->value[index] = static_cast<int16_t>((m - signStartDeg(sign)) * 60.0);
}

// Aspect cell of a (from position set pa) and b (from pb), by declination
// when parallels are on, else by longitude.
void setAspectCell(int index, int a, const ChartPositions &pa, int b, const ChartPositions &pb,
                   const GridOptions &options) {
  int value = 0, code;
  if (options.parallels)
    code = aspectByDeclination(a, b, pa.longitude[a], pa.latitude[a], pb.longitude[b],
                               pb.latitude[b], options, &value);
  else
    code = aspectByLongitude(a, b, pa.longitude[a], pb.longitude[b], pa.velocity[a],
                             pb.velocity[b], options, &value);
  grid->code[index] = static_cast<uint8_t>(code);
  grid->value[index] = static_cast<int16_t>(value);
}

}  // namespace

// orb
// Given:    a, b   objects 0..115
//           k      aspect 1..18
//           options     parallels (divided by us.parallelOrbDivisor, _YOp),
//                       comparisonOrbs (divided by us.comparisonOrbDivisor,
//                       _YOc)
//           aspectOrb, objectMaxOrb, objectOrbAdd, us.starMaxOrb (_YUo)
// Returned: the largest orb allowed for aspect k between a and b, degrees
// Notes:    A star's orb is only capped, never widened or divided.
double orb(int a, int b, int k, const GridOptions &options) {
  double o = aspectOrb[k];
  o = std::min(o, maxOrbOf(a));
  o = std::min(o, maxOrbOf(b));
  if (isStar(a) || isStar(b)) return o;
  o += objectOrbAdd[a] + objectOrbAdd[b];
  if (options.parallels)
    o /= us.parallelOrbDivisor;
  else if (options.comparisonOrbs)
    o /= us.comparisonOrbDivisor;
  return o;
}

// admissible
// Given:    a, b   objects 0..115
//           k      aspect 1..18
//           aspectOrb, us.skipMinorCuspAspects (_YC), us.useEphemerisFiles (_b)
// Returned: whether aspect k may be formed between a and b
// Notes:    A negative orb takes an aspect out of use. The insignificant
//           cusp filter lets minor cusps form conjunctions only and keeps the
//           angles, and without ephemeris files the Node and Lilith, from
//           aspects that merely repeat another from the opposite point.
bool admissible(int a, int k, int b) {
  if (!(aspectOrb[k] > 0.0)) return false;
  if (!us.skipMinorCuspAspects) return true;
  if ((isMinorCusp(a) || isMinorCusp(b)) && k > kConjunction) return false;
  if (isAngle(a) || isAngle(b)) {
    if (isMirroredAspect(k)) return false;
    if (k == kSquare && (a == oDescendant || b == oDescendant || a == oNadir || b == oNadir))
      return false;
  }
  if (!us.useEphemerisFiles) {
    if ((a == oNode || b == oNode) && isMirroredAspect(k)) return false;
    if ((a == oLilith || b == oLilith) && (isMirroredAspect(k) || k == kSquare)) return false;
  }
  return true;
}

// applyingOrb
// Given:    eDeg          distance between the objects less the aspect
//                         angle, degrees (positive: wider than exact)
//           laDeg, lbDeg  longitudes of a and b, degrees [0, 360)
//           vaRadPerDay, vbRadPerDay   their daily motions, radians per day
// Returned: |e| in degrees, negative when the aspect is applying (the
//           relative motion brings it towards exact), positive when
//           separating
double applyingOrb(double eDeg, double laDeg, double lbDeg, double vaRadPerDay,
                   double vbRadPerDay) {
  double f1 = vbRadPerDay - vaRadPerDay >= 0.0 ? 1.0 : -1.0;
  double f2 = signedDifference(laDeg, lbDeg) >= 0.0 ? 1.0 : -1.0;
  double f3 = eDeg >= 0.0 ? 1.0 : -1.0;
  return std::fabs(eDeg) * f1 * f2 * f3;
}

// signedOrb
// Given:    as applyingOrb; applying   applying orbs (_ga, _aa)
// Returned: the orb in degrees as the grid keeps it: e, or with applying
//           orbs on the applying orb
double signedOrb(double eDeg, double laDeg, double lbDeg, double vaRadPerDay,
                 double vbRadPerDay, bool applying) {
  if (!applying) return eDeg;
  return applyingOrb(eDeg, laDeg, lbDeg, vaRadPerDay, vbRadPerDay);
}

// declinationOf
// Given:    lonDeg, latDeg   ecliptic longitude and latitude, degrees
// Returned: the declination, degrees [-90, 90]
// Notes:    The fixed obliquity 0.4092062118580066 radians is used for every
//           date.
double declinationOf(double lonDeg, double latDeg) {
  double lonRad = lonDeg * kRadPerDeg, latRad = latDeg * kRadPerDeg;
  rotateSpherical(&lonRad, &latRad, kFixedObliquityRad);
  return latRad * kDegPerRad;
}

// aspectByLongitude
// Given:    a, b          objects 0..115 (for the orb and the admission)
//           laDeg, lbDeg  their longitudes, degrees [0, 360)
//           vaRadPerDay, vbRadPerDay   their daily motions, radians per day
//           options       the orbs (orb) and applying orbs (signedOrb)
//           us.aspectCount (_A), the aspect angle table
// Returned: the aspect 1.._A (0 none) and *valueMin, the orb in arc minutes
//           (signedOrb), truncated towards zero; 0 without an aspect
// Notes:    Every aspect is tried from the highest number down, so when
//           several orbs hold the distance the lowest aspect number wins.
int aspectByLongitude(int a, int b, double laDeg, double lbDeg, double vaRadPerDay,
                      double vbRadPerDay, const GridOptions &options, int *valueMin) {
  int code = 0;
  *valueMin = 0;
  double d = arcDistance(laDeg, lbDeg);
  for (int k = us.aspectCount; k >= 1; k--) {
    if (!admissible(a, k, b)) continue;
    double e = d - aspectAngle[k];
    if (orb(a, b, k, options) > std::fabs(e)) {
      code = k;
      *valueMin = static_cast<int>(
          60.0 * signedOrb(e, laDeg, lbDeg, vaRadPerDay, vbRadPerDay, options.applyingOrbs));
    }
  }
  return code;
}

// aspectByDeclination
// Given:    a, b          objects 0..115
//           laDeg, baDeg  longitude and latitude of a, degrees
//           lbDeg, bbDeg  longitude and latitude of b, degrees
//           options       the orbs (orb)
//           us.aspectCount (_A)
// Returned: 1 parallel (equal declinations), 2 contraparallel (equal
//           distances from the equator), 0 none; *valueMin the difference in
//           arc minutes, unsigned, truncated
// Notes:    Only the first two aspects exist here, whatever _A says.
int aspectByDeclination(int a, int b, double laDeg, double baDeg, double lbDeg, double bbDeg,
                        const GridOptions &options, int *valueMin) {
  int code = 0;
  *valueMin = 0;
  double da = declinationOf(laDeg, baDeg), db = declinationOf(lbDeg, bbDeg);
  for (int k = std::min(us.aspectCount, kParallelAspects); k >= 1; k--) {
    if (!admissible(a, k, b)) continue;
    double x = k == kConjunction ? da - db : std::fabs(da) - std::fabs(db);
    if (orb(a, b, k, options) > std::fabs(x)) {
      code = k;
      *valueMin = static_cast<int>(60.0 * std::fabs(x));
    }
  }
  return code;
}

// buildChartGrid
// Given:    options   the aspects' orbs and kind
//           cp0, restrictObject, us.centerObject (_h), the orb settings
// Returned: true, with grid filled for every pair of unrestricted objects
//           other than the centre: aspects for b > a, midpoints for b < a,
//           the object's sign and degree on the diagonal; false when the
//           grid storage cannot be obtained (the allocation has warned)
bool buildChartGrid(const GridOptions &options) {
  if (!ensureGrid()) return false;
  for (int a = 0; a <= kLastObject; a++) {
    if (restrictObject[a] || a == us.centerObject) continue;
    for (int b = 0; b <= kLastObject; b++) {
      if (restrictObject[b] || b == us.centerObject) continue;
      int index = gridIndex(a, b);
      if (b > a) {
        setAspectCell(index, a, cp0, b, cp0, options);
      } else if (b < a) {
        setMidpointCell(index, cp0.longitude[a], cp0.longitude[b]);
      } else {
        double lon = cp0.longitude[a];
        int sign = static_cast<int>(lon) / 30 + 1;
        grid->code[index] = static_cast<uint8_t>(sign);
        grid->value[index] = static_cast<int16_t>(lon - signStartDeg(sign));
      }
    }
  }
  return true;
}

// buildComparisonGrid
// Given:    midpoints   fill midpoints instead of aspects
//           options     the aspects' orbs and kind
//           cp2 (first object of a cell), cp1 (second object),
//           restrictObject, restrictTransit, us.centerObject (_h), the orb
//           settings
// Returned: true, with grid filled for every pair of objects that are not
//           left out by both restriction tables and are not the centre;
//           false when the grid storage cannot be obtained
bool buildComparisonGrid(bool midpoints, const GridOptions &options) {
  if (!ensureGrid()) return false;
  auto skipped = [](int o) {
    return (restrictObject[o] && restrictTransit[o]) || o == us.centerObject;
  };
  for (int a = 0; a <= kLastObject; a++) {
    if (skipped(a)) continue;
    for (int b = 0; b <= kLastObject; b++) {
      if (skipped(b)) continue;
      int index = gridIndex(a, b);
      if (midpoints)
        setMidpointCell(index, cp2.longitude[a], cp1.longitude[b]);
      else
        setAspectCell(index, a, cp2, b, cp1, options);
    }
  }
  return true;
}

// ReleaseAspectGrid
// Returned: the grid storage freed; grid is null until the next build
void ReleaseAspectGrid() {
  FreeBlock(grid);
  grid = nullptr;
}
