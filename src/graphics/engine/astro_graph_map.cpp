// Graphic astro-graph: the meridian lines as columns, the rising and setting
// lines as curves over the latitudes the map shows, bands with ticks at the
// top and bottom, each line's glyph in both bands.
#include "graphics/engine/astro_graph_map.h"

#include <cmath>

#include "calc/astro_graph.h"
#include "calc/packed.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr int kTopBandDeg = 16;      // map rows above this are the top band
constexpr int kBottomBandDeg = 151;  // and below this the bottom band
constexpr int kNorthmostLatDeg = 75; // the curves and ticks span 75 N ..
constexpr int kSouthmostLatDeg = -60;  // .. 60 S
constexpr int kLatitudeLineRainbow = 7;

// Chart column of a west longitude, to the unit.
int ColumnUnits(const MapProjection &p, double lonWestDeg) {
  double x = std::fmod(p.rotationDeg - lonWestDeg + 181.0, 360.0);
  if (x < 0.0) x += 360.0;
  return static_cast<int>(std::lround(x * p.scale)) % (360 * p.scale);
}

int RowUnits(const MapProjection &p, double latDeg) {
  return static_cast<int>(std::lround((90.0 - latDeg) * p.scale));
}

// Tick length in units: 2, 4 at multiples of 30, one more at multiples of
// 10 (and of 90 for the longitude ticks).
int TickLength(int deg, bool longitude) {
  int n = deg % 30 == 0 ? 4 : 2;
  if (deg % 10 == 0) n++;
  if (longitude && deg % 90 == 0) n++;
  return n * gd.textScale;
}

void DrawCurve(const std::vector<AstroGraphCurvePoint> &curve, int color) {
  SetDrawColor(color);
  int lastX = -1, lastY = 0;
  for (const AstroGraphCurvePoint &q : curve) {
    if (q.x >= 0) DrawWrapLine(lastX, lastY, q.x, q.y, 1, gd.width - 2);
    lastX = q.x;
    lastY = q.y;
  }
}

}  // namespace

AstroGraphMap computeAstroGraphMap(const MapProjection &p) {
  AstroGraphMap g;
  g.topBandY = kTopBandDeg * p.scale;
  g.bottomBandY = kBottomBandDeg * p.scale;
  const ChartInfo &ci = ciChart[kMainChart];
  const double placeLonDeg = unpack(ci.longitude), placeLatDeg = unpack(ci.latitude);
  g.placeX = ColumnUnits(p, placeLonDeg);
  g.placeY = RowUnits(p, placeLatDeg);
  const AstroGraph lines = computeAstroGraph(placeLonDeg, 1, false);
  for (size_t i = 0; i < lines.objects.size(); i++) {
    const AstroGraphObject &o = lines.objects[i];
    AstroGraphMapObject m;
    m.obj = o.obj;
    m.midheavenX = ColumnUnits(p, o.midheavenLonDeg);
    m.nadirX = ColumnUnits(p, o.nadirLonDeg);
    const double decDeg = o.decRad * 180.0 / 3.14159265358979323846;
    m.declinationY =
        decDeg >= kSouthmostLatDeg && decDeg <= kNorthmostLatDeg ? RowUnits(p, decDeg) : -1;
    bool broken = true;
    for (const AstroGraphRow &row : lines.rows) {
      if (row.latDeg > kNorthmostLatDeg || row.latDeg < kSouthmostLatDeg) continue;
      const double rise = row.risingLonDeg[i], set = row.settingLonDeg[i];
      if (std::isnan(rise) || std::isnan(set)) {
        broken = true;
        continue;
      }
      const int y = RowUnits(p, row.latDeg);
      if (broken) {
        m.rising.push_back({-1, y});
        m.setting.push_back({-1, y});
      }
      m.rising.push_back({ColumnUnits(p, rise), y});
      m.setting.push_back({ColumnUnits(p, set), y});
      broken = false;
    }
    g.objects.push_back(m);
  }
  return g;
}

void DrawAstroGraphMap(const MapProjection &p, const AstroGraphMap &g) {
  const int s = p.scale, w = gd.width, h = gd.height;
  // Bands.
  SetDrawColor(gd.colors.background);
  DrawBlock(1, 1, w - 2, g.topBandY - 1);
  DrawBlock(1, g.bottomBandY + 1, w - 2, h - 2);
  SetDrawColor(gd.colors.frame);
  DrawLine(0, h / 2, w - 1, h / 2, 4);
  SetDrawColor(gd.colors.foreground);
  DrawLine(0, g.topBandY, w - 1, g.topBandY, 0);
  DrawLine(0, g.bottomBandY, w - 1, g.bottomBandY, 0);
  // Ticks.
  SetDrawColor(gd.colors.frame);
  for (int lat = kSouthmostLatDeg; lat <= kNorthmostLatDeg; lat += 5) {
    const int y = RowUnits(p, lat), n = TickLength(std::abs(lat), false);
    DrawLine(0, y, n, y, 0);
    DrawLine(w - 1 - n, y, w - 1, y, 0);
  }
  for (int lon = -180; lon < 180; lon += 5) {
    const int x = ColumnUnits(p, lon), n = TickLength(std::abs(lon), true);
    DrawLine(x, g.topBandY + 1, x, g.topBandY + n, 0);
    DrawLine(x, g.bottomBandY - n, x, g.bottomBandY - 1, 0);
  }
  // With the crossings asked for, the chart's latitude across the map.
  if (us.charts.astroGraphCrossings) {
    SetDrawColor(gd.colors.rainbow[kLatitudeLineRainbow]);
    DrawLine(0, g.placeY, w - 1, g.placeY, 0);
  }
  // Meridian lines, declination marks and the curves.
  for (const AstroGraphMapObject &o : g.objects) {
    SetDrawColor(gd.colors.element[1]);
    DrawLine(o.midheavenX, g.topBandY, o.midheavenX, g.bottomBandY, 0);
    if (o.declinationY >= 0) {
      SetDrawColor(gd.colors.frame);
      DrawBlock(o.midheavenX - s, o.declinationY - s, o.midheavenX + s, o.declinationY + s);
      SetDrawColor(gd.colors.background);
      DrawPoint(o.midheavenX, o.declinationY);
    }
    if (us.modifiedChart) continue;
    SetDrawColor(gd.colors.element[3]);
    DrawLine(o.nadirX, g.topBandY, o.nadirX, g.bottomBandY, 0);
    DrawCurve(o.rising, gd.colors.element[0]);
    DrawCurve(o.setting, gd.colors.element[2]);
  }
  // The place.
  SetDrawColor(gd.colors.general[8]);
  DrawBox(g.placeX - 2 * s, g.placeY - 2 * s, g.placeX + 2 * s, g.placeY + 2 * s, 1, 1);
  // Labels: each meridian line's glyph in both bands.
  const int glyphHalf = 6 * gd.glyphScale;
  for (const AstroGraphMapObject &o : g.objects) {
    DrawObjectGlyph(o.obj, o.midheavenX, g.topBandY - glyphHalf - 1);
    DrawObjectGlyph(o.obj, o.midheavenX, g.bottomBandY + glyphHalf + 1);
    if (us.modifiedChart) continue;
    DrawObjectGlyph(o.obj, o.nadirX, g.topBandY - glyphHalf - 1);
    DrawObjectGlyph(o.obj, o.nadirX, g.bottomBandY + glyphHalf + 1);
  }
}
