// Graphic horizon and space charts: the objects of the text charts placed
// on a rectangle of azimuth and altitude, or on the ecliptic plane about
// the centre, with their glyphs kept from covering each other.
#include "graphics/engine/sky_charts_graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "calc/horizon.h"
#include "charts/space_chart.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr int kGlyphUnits = 12;       // glyph height in glyph-scale units
constexpr int kLtGray = 7;            // colour index of the ecliptic
constexpr int kEclipticPoints = 180;
constexpr const char *kQuarterNames[3] = {"East", "South", "West"};

// The steps add up: 90 gives 5, 20 gives 3 and 45 gives 2, each times the text scale.
int TickLength(int deg) {
  int n = deg % 30 == 0 ? 4 : 2;
  if (deg % 10 == 0) n++;
  return n * gd.textScale;
}

}  // namespace

void DrawPlacedObjects(const std::vector<PlacedObject> &placed, int left, int top, int right,
                int bottom) {
  // Sorting a copy leaves the caller's list in its order. With the highest number drawn first, the
  // lowest ends up on top where glyphs overlap.
  std::vector<PlacedObject> order = placed;
  std::sort(order.begin(), order.end(),
            [](const PlacedObject &a, const PlacedObject &b) { return a.obj > b.obj; });
  // The test is on the point, edges included, not on the glyph, so both passes below leave out the
  // same objects.
  auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  for (const PlacedObject &p : order)
    if (inside(p.x, p.y)) DrawObjectGlyph(p.obj, p.glyphX, p.glyphY);
  for (const PlacedObject &p : order) {
    if (!inside(p.x, p.y)) continue;
    SetDrawColor(gd.colors.object[p.obj]);
    if (us.modifiedChart)
      DrawBigPoint(p.x, p.y);
    else
      DrawPoint(p.x, p.y);
  }
}

void SpreadGlyphs(std::vector<PlacedObject> *objects, int glyphUnits, const GlyphFrame *frame) {
  const int half = glyphUnits / 2;
  auto inFrame = [&](const PlacedObject &p) {
    return !frame || (p.x >= frame->left && p.x <= frame->right && p.y >= frame->top &&
                      p.y <= frame->bottom);
  };
  // Whether a glyph of object i at (x, y) stands clear of those placed before.
  auto clear = [&](size_t i, int x, int y) {
    for (size_t j = 0; j < i; j++) {
      const PlacedObject &q = (*objects)[j];
      if (inFrame(q) && std::abs(q.glyphX - x) < glyphUnits && std::abs(q.glyphY - y) < glyphUnits)
        return false;
    }
    return true;
  };
  // Objects are settled in list order and an earlier one is not moved again, so the order of the
  // list decides who keeps the place next to its point.
  for (size_t i = 0; i < objects->size(); i++) {
    PlacedObject &p = (*objects)[i];
    // Set before the frame test, so even an object that takes no part leaves with a defined glyph
    // position. With y growing downwards, a point at (100, 50) and a 12-unit glyph give (100, 56).
    p.glyphX = p.x;
    p.glyphY = p.y + half;
    if (!inFrame(p)) continue;
    // Lowest and highest are meant as seen on the screen, so lowest is the larger y.
    int lowest = p.glyphY, highest = p.glyphY;  // the centres the frame allows
    if (frame) {
      lowest = frame->bottom - half;
      highest = frame->top + half;
      // std::clamp needs its lower bound not above its upper one; a frame smaller than a glyph
      // skips the clamping.
      if (frame->left + half <= frame->right - half)
        p.glyphX = std::clamp(p.glyphX, frame->left + half, frame->right - half);
      if (highest <= lowest) p.glyphY = std::clamp(p.glyphY, highest, lowest);
    }
    const int start = p.glyphY;
    // Each move can meet another glyph; there are at most i of them.
    for (size_t tries = 0; tries <= i; tries++) {
      bool moved = false;
      for (size_t j = 0; j < i; j++) {
        const PlacedObject &q = (*objects)[j];
        if (inFrame(q) && std::abs(q.glyphX - p.glyphX) < glyphUnits &&
            std::abs(q.glyphY - p.glyphY) < glyphUnits) {
          p.glyphY -= glyphUnits;
          moved = true;
        }
      }
      if (!moved) break;
    }
    // Without a frame the upward result stands, even if it runs off the drawing.
    if (!frame || p.glyphY >= highest) continue;
    // Out of the top: the first clear place below the point, else where it
    // started.
    p.glyphY = start;
    // With a frame from 10 to 100 and 12-unit glyphs, centres may lie from 16 to 94. A glyph
    // starting on a taken 20 would go up to 8, so it returns to 20 and tries 32, 44 and so on.
    for (int y = start + glyphUnits; y <= lowest; y += glyphUnits)
      if (clear(i, p.glyphX, y)) {
        p.glyphY = y;
        break;
      }
  }
}

// With width 640 and margin 12 the span is 615, so azimuth 180 gives x = 12 + 307 = 319. Azimuth
// 360 gives 627, the frame's right edge, which the tick loop relies on.
void horizonChartPoint(double azimuthDeg, double altitudeDeg, int width, int height, int margin,
                       int *x, int *y) {
  *x = margin + static_cast<int>(azimuthDeg * (width - 2 * margin - 1) / 360.0);
  *y = margin + static_cast<int>((90.0 - altitudeDeg) * (height - 2 * margin - 1) / 180.0);
}

std::vector<PlacedObject> placeHorizonObjects(int margin) {
  std::vector<PlacedObject> placed;
  for (const HorizonRow &row : ComputeHorizonChart(us.charts.horizonPolar).rows) {
    // The text chart counts azimuth from the east through the north.
    double az = 90.0 - row.azimuthDeg;
    // East, 0 in the text chart, becomes 90; north, 90, becomes 0; west, 180, becomes -90 and
    // wraps to 270.
    if (az < 0.0) az += 360.0;
    if (az >= 360.0) az -= 360.0;
    PlacedObject p{row.obj, 0, 0, 0, 0};
    horizonChartPoint(az, row.altitudeDeg, gd.width, gd.height, margin, &p.x, &p.y);
    placed.push_back(p);
  }
  // No frame is passed, so glyphs may reach into the margin.
  SpreadGlyphs(&placed, kGlyphUnits * gd.glyphScale);
  return placed;
}

std::vector<PlacedObject> placeSpaceObjects(int margin, double scaleAu, const GlyphFrame &frame) {
  std::vector<PlacedObject> placed;
  const int cx = gd.width / 2, cy = gd.height / 2;
  for (const SpaceRow &row : ComputeSpaceChart()) {
    PlacedObject p{row.obj, 0, 0, 0, 0};
    // scaleAu falls on the margin: with width 640, margin 12 and a scale of 30, an x of 15 AU
    // gives 320 - 154 = 166. Positive x runs left and positive y down, each axis with its own
    // scale. Objects farther out land outside the frame and are dropped later.
    p.x = cx - static_cast<int>(row.xyz[0] * (cx - margin) / scaleAu);
    p.y = cy + static_cast<int>(row.xyz[1] * (cy - margin) / scaleAu);
    placed.push_back(p);
  }
  SpreadGlyphs(&placed, kGlyphUnits * gd.glyphScale, &frame);
  return placed;
}

void DrawHorizonGraphic() {
  const int w = gd.width, h = gd.height, ts = gd.textScale;
  const int m = std::max(6 * gd.glyphScale, 12);
  int x, y;
  // Ticks on the four edges, the quarter letters above the top.
  SetDrawColor(gd.colors.frame);
  // 360 is included so that the right edge gets its tick too.
  for (int az = 0; az <= 360; az += 5) {
    horizonChartPoint(az, 90.0, w, h, m, &x, &y);
    const int n = TickLength(az);
    DrawLine(x, m - 1, x, m - n, 0);
    DrawLine(x, h - m, x, h - m - 1 + n, 0);
  }
  for (int alt = -90; alt <= 90; alt += 5) {
    horizonChartPoint(0.0, alt, w, h, m, &x, &y);
    const int n = TickLength(std::abs(alt));
    DrawLine(m - 1, y, m - n, y, 0);
    DrawLine(w - m, y, w - m - 1 + n, y, 0);
  }
  // The letters stand at 90, 180 and 270; north falls on both side edges and gets none.
  for (int q = 1; q <= 3; q++) {
    horizonChartPoint(90.0 * q, 90.0, w, h, m, &x, &y);
    const char letter[2] = {kQuarterNames[q - 1][0], '\0'};
    DrawText(letter, x, m - 5 * ts, 0);
  }
  // Centre and quarter lines, the frame, the horizon.
  SetDrawColor(gd.colors.dim);
  for (int q = 1; q <= 3; q++) {
    horizonChartPoint(90.0 * q, 90.0, w, h, m, &x, &y);
    DrawLine(x, m, x, h - m - 1, 1);
  }
  SetDrawColor(gd.colors.foreground);
  DrawBox(m, m, w - m - 1, h - m - 1, 1, 1);
  horizonChartPoint(0.0, 0.0, w, h, m, &x, &y);
  SetDrawColor(gd.colors.dim);
  DrawLine(m, y, w - m - 1, y, 1);
  // The ecliptic.
  if (!us.horizonEquatorial) {
    SetDrawColor(us.colorGraphics ? kLtGray : gd.colors.foreground);
    const double placeLatDeg = unpack(ciChart[kMainChart].latitude);
    const double ramc = chartRamcRad();
    // 180 points put one at every 2 degrees of ecliptic longitude, at latitude 0.
    for (int i = 0; i < kEclipticPoints; i++) {
      double ra, dec, az, alt;
      equatorialOfStored(i * 360.0 / kEclipticPoints, 0.0, 0.0, &ra, &dec);
      horizonOfEquatorial(ra, dec, placeLatDeg, ramc, false, &az, &alt);
      // The same turn of azimuth as in placeHorizonObjects, so the curve and the objects agree.
      az = 90.0 - az;
      if (az < 0.0) az += 360.0;
      horizonChartPoint(az, alt, w, h, m, &x, &y);
      DrawPoint(x, y);
    }
  }
  DrawPlacedObjects(placeHorizonObjects(m), 0, 0, w - 1, h - 1);
}

void DrawSpaceGraphic() {
  const int w = gd.width, h = gd.height, ts = gd.textScale;
  const int m = std::max(us.showInfoPanel ? 12 : 0, 6 * gd.glyphScale);
  // Whole-number division: a glyph scale of 5 over a text scale of 2 gives 2, hence 30 AU. Larger
  // glyphs relative to the text mean a closer view.
  const int ratio = gd.glyphScale / ts;
  const double scaleAu = ratio <= 1 ? 90.0 : ratio == 2 ? 30.0 : ratio == 3 ? 6.0 : 1.0;
  SetDrawColor(gd.colors.frame);
  DrawBox(m, m, w - 1 - m, h - 1 - m, ts, ts);
  // The directions of every 30 degrees of zodiac longitude.
  SetDrawColor(gd.colors.dim);
  const int cx = w / 2, cy = h / 2;
  // Each ray ends well outside the drawing and is cut at the frame, so it reaches the edge in
  // every direction. The signs match placeSpaceObjects: longitude 0 points left and 90 down.
  for (int i = 0; i < 12; i++) {
    const double a = i * 30.0 * kRadPerDeg;
    const int x = cx - static_cast<int>(std::cos(a) * w * 2);
    const int y = cy + static_cast<int>(std::sin(a) * h * 2);
    DrawClippedLine(cx, cy, x, y, m + ts, m + ts, w - 1 - m - ts, h - 1 - m - ts, 1);
  }
  // One line thickness inside the box, the same limits the rays are cut to, so that glyphs and
  // points do not run over the frame line.
  const GlyphFrame inner = {m + ts, m + ts, w - 1 - m - ts, h - 1 - m - ts};
  DrawPlacedObjects(placeSpaceObjects(m, scaleAu, inner), inner.left, inner.top, inner.right,
                    inner.bottom);
}
