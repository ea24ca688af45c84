// Geometry of the graphic wheel.
#include "graphics/engine/wheel_geometry.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyph_spreading.h"
#include "graphics/engine/primitives.h"

// Turns zodiac longitudes into screen angles, and angles with ring fractions into pixel positions.
// ComputeWheelGeometry sets the centre, radii, house form and rotation base before it asks for an
// angle, because WheelAngle reads the last two from the same struct. PlaceRingObjects then maps
// each object and lets SpreadGlyphAngles move the glyph angles only, so dots keep their true
// place. Results also depend on the settings in us and on the cusps in cp0.
const WheelRings kSingleWheelRings = {0.65, 0.7, 0.75, 0.8, 0.875};
const ObjectRing kSingleWheelObjects = {0.5, 0.52, 0.56, 0.6, 1.0};
const WheelRings kBiWheelRings = {0.7, 0.74, 0.78, 0.82, 0.885};
const ObjectRing kBiWheelInner = {0.43, 0.45, 0.48, 0.52, 1.1};
// The outer chart's dot stands where its pointer starts.
const ObjectRing kBiWheelOuter = {0.58, 0.58, 0.61, 0.65, 1.0};
const WheelRings kMultiWheelRings = {0.745, 0.78, 0.815, 0.84, 0.895};
const ObjectRing kMultiWheelObjects[4] = {
    {0.61, 0.63, 0.66, 0.7, 0.9},
    {0.48, 0.5, 0.53, 0.57, 1.1},
    {0.35, 0.37, 0.4, 0.44, 1.4},
    {0.22, 0.24, 0.27, 0.31, 1.8},
};

namespace {

// Width of the side panel in text-scale units.
constexpr int kSidePanelUnits = 160;
// Glyph spacing: degrees of separation per unit of glyph scale per unit of
// chart height.
constexpr double kGlyphSpacing = 1792.0;
// Vedic format: the left edge sits 60 degrees behind the chart's start.
constexpr double kVedicTurn = -60.0;

// House-form longitude: each house stretched or shrunk to 30 degrees.
double HouseFormLongitude(double lonDeg) {
  // A house from 100 to 140 degrees puts longitude 110 a quarter of the way in, so it lands 7.5
  // degrees past the start of the sign with the house's number. The index h % 12 + 1 closes house
  // 12 with cusp 1, and an empty span yields the house start instead of dividing by zero.
  const int h = houseOf(lonDeg);
  const double start = cp0.cusp[h], end = cp0.cusp[h % 12 + 1];
  const double span = norm360(end - start);
  const double into = norm360(lonDeg - start);
  return norm360(signStartDeg(h) + (span > 0.0 ? kDegPerSign * into / span : 0.0));
}

// Step 2 of the angle mapping alone.
double ScreenAngle(const WheelGeometry &g, double lonDeg) {
  // Negating the longitude reverses the direction of the wheel. In house form RotationBase has
  // already subtracted cusp 1, so taking it off twice here leaves a net turn of plus one cusp.
  if (us.vedicWheel) lonDeg = kVedicTurn - lonDeg - (g.houseForm ? 2.0 * cp0.cusp[1] : 0.0);
  // A longitude equal to the base gives 180, the left edge.
  return norm360(180.0 - lonDeg + g.baseLonDeg);
}

// The longitude at the left edge.
double RotationBase(bool houseForm) {
  // A positive setting brings that object to the left edge. A negative one adds 90, which puts the
  // object at screen angle 270.
  const int o = us.rotateObject;
  double base;
  if (o > 0)
    base = cp0.longitude[o];
  else if (o < 0)
    base = cp0.longitude[-o] + 90.0;
  else
    base = polarState == 2 ? cp0.cusp[7] : cp0.cusp[1];
  // These offsets cancel the turn in ScreenAngle: an object at 100 gives base -160, its longitude
  // becomes -160 there, and 180 + 160 - 160 is again 180.
  if (us.vedicWheel) base = o == 0 ? 0.0 : (o > 0 ? -60.0 : 120.0) - base;
  if (houseForm) base -= cp0.cusp[1];
  return base;
}

}  // namespace

WheelPoint PointOnWheel(const WheelGeometry &g, double aDeg, double f, bool outerBase) {
  // The casts truncate toward the centre on both sides, which keeps opposite points symmetrical.
  const double r = aDeg * kRadPerDeg;
  const double bx = outerBase ? g.outerX : g.innerX, by = outerBase ? g.outerY : g.innerY;
  return {g.cx + static_cast<int>(std::cos(r) * bx * f),
          g.cy + static_cast<int>(std::sin(r) * by * f)};
}

void DrawWheelLine(const WheelGeometry &g, double a1Deg, double f1, bool outer1, double a2Deg,
                   double f2, bool outer2, int skip) {
  const WheelPoint p = PointOnWheel(g, a1Deg, f1, outer1), q = PointOnWheel(g, a2Deg, f2, outer2);
  DrawLine(p.x, p.y, q.x, q.y, skip);
}

void DrawWheelCircle(const WheelGeometry &g, double f) {
  const int rx = static_cast<int>(g.cx * f + 0.5), ry = static_cast<int>(g.cy * f + 0.5);
  DrawEllipse(g.cx - rx, g.cy - ry, g.cx + rx, g.cy + ry);
}

double WheelAngle(const WheelGeometry &g, double lonDeg) {
  return ScreenAngle(g, g.houseForm ? HouseFormLongitude(lonDeg) : lonDeg);
}

void SpreadGlyphAngles(double *angle, const bool *shown, double minSep, int maxPasses) {
  for (int pass = 0; pass < maxPasses; pass++) {
    bool moved = false;
    for (int q = 0; q < kObjectCount; q++) {
      if (!shown[q]) continue;
      // Values of 10000 either way stand for no neighbour on that side.
      double next = 10000.0, prev = -10000.0;
      for (int r = 0; r < kObjectCount; r++) {
        if (r == q || !shown[r]) continue;
        double d = angle[r] - angle[q];
        // Differences are folded into -180..180, so glyphs at 359 and 2 count as 3 degrees apart.
        if (d > 180.0) d -= 360.0;
        if (d < -180.0) d += 360.0;
        if (d > 0.0 && d < next) next = d;
        // An equal angle counts as a previous neighbour at distance 0.
        if (d <= 0.0 && d > prev) prev = d;
      }
      double step;
      if (!glyphSpreadStep(prev, next, minSep, &step)) continue;
      // Angles change in place, so later glyphs of the same pass already see this move.
      angle[q] = norm360(angle[q] + step);
      moved = true;
    }
    if (!moved) break;
  }
}

void ComputeWheelGeometry(WheelGeometry *g, int width, int height, bool houseForm,
                          bool sidePanel) {
  g->chartWidth = sidePanel ? width - kSidePanelUnits * gd.textScale : width;
  g->cx = g->chartWidth / 2 - 1;
  g->cy = height / 2 - 1;
  // With cx 299 and fraction 0.95 the circle's radius rounds to 284, while a horizontal point
  // reaches 285 on the outer base and 283 on the inner.
  g->outerX = g->cx + 1.4;
  g->outerY = g->cy + 1.4;
  g->innerX = g->cx - 0.3;
  g->innerY = g->cy - 0.3;
  g->houseForm = houseForm;
  g->baseLonDeg = RotationBase(houseForm);
  for (int i = 1; i <= 12; i++) {
    g->signAngle[i] = WheelAngle(*g, signStartDeg(i));
    // In house form the start of sign i already is the start of house i, so the house stretching
    // of WheelAngle must not be applied again.
    g->cuspAngle[i] = houseForm ? ScreenAngle(*g, signStartDeg(i)) : WheelAngle(*g, cp0.cusp[i]);
  }
  PlaceRingObjects(*g, cp0, restrictObject, kSingleWheelObjects.avoidance, height, &g->objects);
}

void PlaceRingObjects(const WheelGeometry &g, const ChartPositions &cp,
                      const uint8_t *restriction, double avoidance, int height, RingObjects *r) {
  for (int o = 0; o < kObjectCount; o++) {
    r->shown[o] = !restriction[o] && o != us.centerObject;
    r->trueAngle[o] = r->glyphAngle[o] = WheelAngle(g, cp.longitude[o]);
  }
  // Glyph scale 2, height 896 and factor 1.0 give 4 degrees; the cast forces a floating-point
  // division.
  const double minSep = static_cast<double>(gd.glyphScale) / height * kGlyphSpacing * avoidance;
  SpreadGlyphAngles(r->glyphAngle, r->shown, minSep, 2 * us.searchDivisions);
}
