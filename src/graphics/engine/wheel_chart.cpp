// The graphic wheel of a single chart: the frame of rings, ticks, sign and
// house glyphs, the objects with their pointers and dots, and the aspect
// lines; then the side panel.
#include "graphics/engine/wheel_chart.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "charts/aspect_lists.h"
#include "core/scoped_value.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/side_panel.h"
#include "graphics/engine/wheel_geometry.h"
#include "meaning/influences.h"

namespace {

// Dotted-line spacing of the monochrome axes, minor ticks and inner cusps.
constexpr int kDottedSkip = 1;
constexpr int kMinorTickSkip = 2;
// Dotting of the aspect lines: one skip step per this many fifteenths of the
// allowed orb; the modified form's weakest lines.
constexpr double kOrbSkipDivisor = 15.0;
constexpr int kWeakAspectSkip = 20;
constexpr double kWeakAspectPower = 0.05;
constexpr double kPowerSkipScale = 8.0;

// Draws a glyph with the glyph scale one step smaller (when above 1).
template <typename Fn>
void Smaller(Fn draw) {
  const int scale = gd.glyphScale;
  if (scale > 1) gd.glyphScale = scale - 1;
  draw();
  gd.glyphScale = scale;
}

void DrawFrame(const WheelGeometry &g, const WheelRings &r) {
  const GraphicColors &c = gd.colors;
  const bool mono = !us.colorGraphics;
  const bool fileLines = gd.output == kOutputPostScript || gd.output == kOutputMetafile;

  SetDrawColor(c.frame);
  DrawWheelLine(g, g.cuspAngle[1], kAxisLines, true, g.cuspAngle[7], kAxisLines, true,
                mono ? kDottedSkip : 0);
  DrawWheelLine(g, g.cuspAngle[10], kAxisLines, true, g.cuspAngle[4], kAxisLines, true,
                mono ? kDottedSkip : 0);

  for (int i = 0; i < 360; i++) {
    const bool major = i % 5 == 0;
    SetDrawColor(major ? c.foreground : c.dim);
    const double a = WheelAngle(g, i);
    DrawWheelLine(g, a, r.tickInner, true, a, r.tickOuter, false,
                  !major && (mono || fileLines) ? kMinorTickSkip : 0);
  }

  SetDrawColor(c.foreground);
  DrawWheelCircle(g, kOuterCircle);
  DrawWheelCircle(g, r.tickOuter);
  DrawWheelCircle(g, r.tickInner);
  DrawWheelCircle(g, r.inner);

  for (int i = 1; i <= 12; i++) {
    const int i2 = i % 12 + 1;
    SetDrawColor(c.foreground);
    DrawWheelLine(g, g.signAngle[i], kOuterCircle, false, g.signAngle[i], r.tickOuter, true, 0);
    DrawWheelLine(g, g.cuspAngle[i], r.tickInner, false, g.cuspAngle[i], r.inner, true, 0);
    if (!mono && i % 3 != 1) {
      SetDrawColor(c.dim);
      const WheelPoint p = PointOnWheel(g, g.cuspAngle[i], r.inner, false);
      DrawLine(g.cx, g.cy, p.x, p.y, kDottedSkip);
    }
    SetDrawColor(c.element[(i - 1) % 4]);
    const double signMid = midpoint(g.signAngle[i], g.signAngle[i2]);
    WheelPoint p = PointOnWheel(g, signMid, r.signGlyphs, true);
    DrawSignGlyph(i, p.x, p.y);
    p = PointOnWheel(g, midpoint(g.signAngle[i], signMid), r.signGlyphs, true);
    Smaller([&] { DrawObjectGlyph(signRuler[i], p.x, p.y); });

    const double houseMid = midpoint(g.cuspAngle[i], g.cuspAngle[i2]);
    p = PointOnWheel(g, houseMid, r.houseNumbers, true);
    DrawHouseNumber(i, p.x, p.y);
    // The ruler of the sign on the cusp rules the house.
    p = PointOnWheel(g, midpoint(g.cuspAngle[i], houseMid), r.houseNumbers, true);
    const int cuspSign = signOf(cp0.cusp[i]);
    Smaller([&] { DrawObjectGlyph(signRuler[cuspSign], p.x, p.y); });
  }
}

// The pointers and glyphs of one ring's objects.
void DrawLabels(const WheelGeometry &g, const ObjectRing &ring, const RingObjects &r,
                const ChartPositions &cp) {
  if (!us.showLabels) return;
  const GraphicColors &c = gd.colors;
  for (int n = kLastObject; n >= 0; n--) {
    if (!r.shown[n]) continue;
    const bool retrograde = cp.velocity[n] < 0.0;
    SetDrawColor(retrograde ? c.dim : c.foreground);
    DrawWheelLine(g, r.trueAngle[n], ring.pointerStart, true, r.glyphAngle[n], ring.pointerEnd,
                  true, retrograde && !us.colorGraphics ? kDottedSkip : 0);
    const WheelPoint p = PointOnWheel(g, r.glyphAngle[n], ring.glyph, true);
    DrawObjectGlyph(n, p.x, p.y);
  }
}

// The dots of one ring's objects at their true angles; the lower objects
// are drawn last and stay on top.
void DrawDots(const WheelGeometry &g, const ObjectRing &ring, const RingObjects &r) {
  for (int n = kLastObject; n >= 0; n--) {
    if (!r.shown[n]) continue;
    SetDrawColor(gd.colors.object[n]);
    const WheelPoint d = PointOnWheel(g, r.trueAngle[n], ring.dot, true);
    DrawBigPoint(d.x, d.y);
  }
}

// The influence of an object in the power of an aspect.
double Influence(int o, const double *power) { return o > kLastPlanetLike ? kStarWeight : power[o]; }

// One aspect line between two points of the wheel, its dotting by the orb
// (or, in the modified form, by the aspect's power); the power is summed.
void AspectLine(const WheelGeometry &g, int i, double angleI, const double *powerI, int j,
                double angleJ, const double *powerJ, int cell, double endFraction,
                AspectTotals *totals) {
  const int k = grid->code[cell];
  const double orbMin = std::abs(static_cast<double>(grid->value[cell]));
  const double allowedDeg = orb(i, j, k, gridOptionsOf(us, is));
  double power = (1.0 - orbMin / allowedDeg / 60.0) * aspectInfluence[k] *
                 std::sqrt(std::max(0.0, Influence(i, powerI) * Influence(j, powerJ)));
  if (us.charts.parallelAspects) power /= 4.0;
  AddAspectPower(totals, k, power);
  int skip;
  if (us.modifiedChart)
    skip = power <= kWeakAspectPower ? kWeakAspectSkip : static_cast<int>(kPowerSkipScale / power);
  else
    skip = static_cast<int>(orbMin / allowedDeg / kOrbSkipDivisor);
  SetDrawColor(gd.colors.aspect[k]);
  DrawWheelLine(g, angleI, endFraction, true, angleJ, endFraction, true, skip);
}

void DrawAspectLines(const WheelGeometry &g, const RingObjects &r, AspectTotals *totals) {
  for (int i = 0; i < kObjectCount; i++) {
    if (!r.shown[i]) continue;
    for (int j = i + 1; j < kObjectCount; j++) {
      const int cell = gridIndex(i, j);
      const int k = grid->code[cell];
      if (!r.shown[j] || k < 1 || k > kAspectCount) continue;
      AspectLine(g, i, r.trueAngle[i], positionPower, j, r.trueAngle[j], positionPower, cell,
                 kAspectLineEnds, totals);
    }
  }
}

// Aspects between the outer chart's objects (the first of a cell) and the
// inner chart's (the second).
void DrawComparisonAspectLines(const WheelGeometry &g, const RingObjects &outer,
                               const RingObjects &inner, AspectTotals *totals) {
  for (int i = 0; i < kObjectCount; i++) {
    if (!outer.shown[i]) continue;
    for (int j = 0; j < kObjectCount; j++) {
      const int cell = gridIndex(i, j);
      const int k = grid->code[cell];
      if (!inner.shown[j] || k < 1 || k > kAspectCount) continue;
      AspectLine(g, i, outer.trueAngle[i], chart2Power, j, inner.trueAngle[j], positionPower,
                 cell, kBiWheelAspectLineEnds, totals);
    }
  }
}

// The decoration round the wheel when interpretation is on: curves of
// straight lines in the four corners for an even column count, stripes
// along the edges for an odd one.
void DrawDecoration(int width, int height) {
  const int c = us.interpretColumns;
  if (c % 2 == 0) {
    SetDrawColor(gd.colors.dim);
    const int n = 3 * c / 20;
    const int qx = width / 4, qy = height / 4;
    for (int p = 1; p < n; p++) {
      const int y = qy * p / n, x = qx - qx * p / n;
      DrawLine(0, y, x, 0, 0);
      DrawLine(width - 1, y, width - 1 - x, 0, 0);
      DrawLine(0, height - 1 - y, x, height - 1, 0);
      DrawLine(width - 1, height - 1 - y, width - 1 - x, height - 1, 0);
    }
    return;
  }
  for (int i = 0; i < c / 10; i++) {
    SetDrawColor(i % 2 == 0 ? gd.colors.dim : gd.colors.background);
    DrawBox(i, i, width - 1 - i, height - 1 - i, 1, 1);
  }
}

// Option A of the single wheel: a ring of dots at a quarter of the radius
// and round it the aspect influence that a point at each longitude would
// receive from the chart's objects, sampled every tenth of a degree.
// Negative option values turn the curve inwards; hard aspects count
// against it unless the option is above 1.
void DrawInfluenceCurve(const WheelGeometry &g, const RingObjects &r) {
  constexpr double kRingFraction = 0.25;
  constexpr double kCurveScale = 1.0 / 120.0;
  constexpr double kSmallestFraction = 0.02;  // the curve never runs through the centre
  constexpr double kLargestFraction = kAspectLineEnds;
  constexpr int kRingDots = 180;
  constexpr int kSamples = 3600;
  SetDrawColor(gd.colors.foreground);
  for (int i = 0; i < kRingDots; i++) {
    const WheelPoint p = PointOnWheel(g, i * 2.0, kRingFraction, true);
    DrawPoint(p.x, p.y);
  }
  const int option = us.graphicsOptionA;
  const double direction = option < 0 ? -1.0 : 1.0;
  WheelPoint previous = {0, 0};
  SetDrawColor(gd.colors.frame);
  for (int i = 0; i <= kSamples; i++) {
    const double lonDeg = (i % kSamples) * 0.1;
    double sum = 0.0;
    for (int o = 0; o <= kLastPlanetLike; o++) {
      if (!r.shown[o]) continue;
      const double apart = arcDistance(lonDeg, cp0.longitude[o]);
      for (int k = 1; k <= us.aspectCount; k++) {
        const double allowed = orb(o, o, k, gridOptionsOf(us, is));
        const double off = std::fabs(apart - aspectAngle[k]);
        if (allowed <= 0.0 || off >= allowed) continue;
        const bool hard = k == 2 || k == 3 || k == 6 || k == 8 || k == 9;
        const double weight = (1.0 - off / allowed) * aspectInfluence[k] * positionPower[o];
        sum += hard && option <= 1 ? -weight : weight;
      }
    }
    const double f =
        std::clamp(kRingFraction + direction * sum * kCurveScale, kSmallestFraction, kLargestFraction);
    const WheelPoint p = PointOnWheel(g, WheelAngle(g, lonDeg), f, true);
    if (i > 0) DrawLine(previous.x, previous.y, p.x, p.y, 0);
    previous = p;
  }
}

}  // namespace

void DrawWheelChart(bool houseForm) {
  const bool panel = us.showInfoPanel && !us.charts.velocityRelative;
  const RelationMode mode = is.relationMode;
  WheelGeometry g;
  ComputeWheelGeometry(&g, gd.width, gd.height, houseForm, panel);
  AspectTotals totals = {};
  if (!isComparison(mode)) {
    DrawFrame(g, kSingleWheelRings);
    DrawLabels(g, kSingleWheelObjects, g.objects, cp0);
    DrawDots(g, kSingleWheelObjects, g.objects);
    if (!buildChartGrid(gridOptionsOf(us, is))) return;
    computeInfluences();
    DrawAspectLines(g, g.objects, &totals);
    if (us.graphicsOptionA != 0) DrawInfluenceCurve(g, g.objects);
  } else if (mode == kModeTriWheel || mode == kModeQuadWheel) {
    // The two charts of the comparison, then each further slot cast in turn.
    // The glyphs of an inner ring reach out to the dots of the ring outside
    // it: every ring's labels first, then the dots over them.
    const int rings = mode == kModeQuadWheel ? 4 : 3;
    DrawFrame(g, kMultiWheelRings);
    RingObjects objects[4];
    for (int ring = 0; ring < rings; ring++) {
      ChartPositions cast;
      if (ring >= 2) castChartSlot(kSlot2 + ring - 1, castOptionsOf(us, is), &cast);
      const ChartPositions &cp = ring == 0 ? cp1 : ring == 1 ? cp2 : cast;
      PlaceRingObjects(g, cp, restrictObject, kMultiWheelObjects[ring].avoidance, gd.height,
                       &objects[ring]);
      DrawLabels(g, kMultiWheelObjects[ring], objects[ring], cp);
    }
    for (int ring = 0; ring < rings; ring++)
      DrawDots(g, kMultiWheelObjects[ring], objects[ring]);
  } else {
    // Bi-wheel: the first chart inside, the second (transits with their own
    // restrictions) outside.
    DrawFrame(g, kBiWheelRings);
    RingObjects inner, outer;
    PlaceRingObjects(g, cp1, restrictObject, kBiWheelInner.avoidance, gd.height, &inner);
    PlaceRingObjects(g, cp2, mode == kModeTransits ? restrictTransit : restrictObject,
                     kBiWheelOuter.avoidance, gd.height, &outer);
    DrawLabels(g, kBiWheelInner, inner, cp1);
    DrawLabels(g, kBiWheelOuter, outer, cp2);
    DrawDots(g, kBiWheelInner, inner);
    DrawDots(g, kBiWheelOuter, outer);
    if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return;
    DrawComparisonAspectLines(g, outer, inner, &totals);
  }
  if (us.interpret) DrawDecoration(g.chartWidth, gd.height);
  if (panel) DrawSidePanel(g.chartWidth, totals);
}
