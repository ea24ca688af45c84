// Graphic sector chart: a wheel of the daily circle instead of the zodiac,
// its 36 sectors numbered in the diurnal direction from the rising, the plus
// zones marked outside, and the objects where the sector chart places them.
#include "graphics/engine/sector_graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/angles.h"
#include "calc/constants.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/side_panel.h"

const SectorRings kSectorRings = {0.99, 0.97, 0.95, 0.88, 0.81, 0.75, 0.71, 0.67, 0.65, 0.63};

namespace {

constexpr int kDottedSkip = 1;
constexpr int kMinorTickSkip = 2;
constexpr int kArcSegments = 10;      // chords per sector of the plus band
constexpr int kPlusColor = 1;         // rainbow colour of the plus zones, as in the text chart
constexpr int kMinusColor = 5;        // general colour of the other sectors
constexpr int kSectorsPerGroup = 3;
constexpr double kDegPerSector = 10.0;
constexpr int kInwardPerScale = 8;    // text-scale units the objects move in per glyph scale above 2
constexpr char kNumber[] = "%d";

// Screen angle of the start of sector s (1..36).
double SectorStart(int s) { return sectorScreenAngle(s - 1); }

// A number centred on a point at scale k.
void Number(int n, const WheelPoint &p, int k) {
  const int scale = gd.glyphScale;
  gd.glyphScale = k;
  const std::string text = StringF(kNumber, n);
  DrawText(text.c_str(), p.x, p.y + 3 * k / 2, kTextGlyphScale);
  gd.glyphScale = scale;
}

// The largest scale up to the glyph scale at which two digits fit in a
// ring of the given thickness, a whole multiple of the text scale.
int NumberScale(double thickness, double arc) {
  const int ts = gd.textScale;
  int k = gd.glyphScale / ts;
  while (k > 1 && (8 * k + 2 > thickness / ts || 12 * k + 2 > arc / ts)) k--;
  return std::max(k, 1) * ts;
}

void DrawFrame(const WheelGeometry &g, const SectorRings &r) {
  const GraphicColors &c = gd.colors;
  const bool mono = !us.colorGraphics;
  const bool fileLines = gd.output == kOutputPostScript || gd.output == kOutputMetafile;
  // The horizon and the meridian.
  SetDrawColor(c.frame);
  DrawWheelLine(g, SectorStart(1), r.axes, true, SectorStart(19), r.axes, true,
                mono ? kDottedSkip : 0);
  DrawWheelLine(g, SectorStart(10), r.axes, true, SectorStart(28), r.axes, true,
                mono ? kDottedSkip : 0);
  // The plus zones: a band outside the outer circle, filled with arcs half a
  // unit apart.
  SetDrawColor(c.rainbow[kPlusColor]);
  const int arcs = std::max(1, static_cast<int>(2.0 * (r.plusBand - r.outer) * std::max(g.cx, g.cy)));
  for (int s = 1; s <= kSectorCount; s++) {
    if (!us.sectorPlusZone[s]) continue;
    for (int j = 0; j <= arcs; j++) {
      const double f = r.outer + (r.plusBand - r.outer) * j / arcs;
      for (int i = 0; i < kArcSegments; i++)
        DrawWheelLine(g, SectorStart(s) + kDegPerSector * i / kArcSegments, f, true,
                      SectorStart(s) + kDegPerSector * (i + 1) / kArcSegments, f, true, 0);
    }
  }
  // Tenths of a sector.
  for (int i = 0; i < 360; i++) {
    const bool major = i % 5 == 0;
    SetDrawColor(major ? c.foreground : c.dim);
    const double a = sectorScreenAngle(i / kDegPerSector);
    DrawWheelLine(g, a, r.ticks, true, a, r.numbers, false,
                  !major && (mono || fileLines) ? kMinorTickSkip : 0);
  }
  SetDrawColor(c.foreground);
  DrawWheelCircle(g, r.outer);
  DrawWheelCircle(g, r.numbers);
  DrawWheelCircle(g, r.ticks);
  DrawWheelCircle(g, r.groups);
  const double numbersThick = (r.outer - r.numbers) * std::min(g.cy, g.cx);
  const double numbersArc = kDegPerSector * kRadPerDeg * r.numbers * std::min(g.cx, g.cy);
  const int k = NumberScale(numbersThick, numbersArc);
  const double groupsThick = (r.ticks - r.groups) * std::min(g.cy, g.cx);
  const int kGroup = NumberScale(groupsThick, 3 * numbersArc);
  for (int s = 1; s <= kSectorCount; s++) {
    SetDrawColor(c.foreground);
    DrawWheelLine(g, SectorStart(s), r.outer, false, SectorStart(s), r.ticks, true, 0);
    SetDrawColor(us.sectorPlusZone[s] ? c.rainbow[kPlusColor] : c.general[kMinusColor]);
    Number(s, PointOnWheel(g, SectorStart(s) + kDegPerSector / 2, (r.outer + r.numbers) / 2, true), k);
  }
  for (int grp = 1; grp <= kSectorCount / kSectorsPerGroup; grp++) {
    const int s = (grp - 1) * kSectorsPerGroup + 1;
    SetDrawColor(c.foreground);
    DrawWheelLine(g, SectorStart(s), r.ticks, false, SectorStart(s), r.groups, true, 0);
    if (!mono && grp % 3 != 1) {
      SetDrawColor(c.dim);
      const WheelPoint p = PointOnWheel(g, SectorStart(s), r.groups, false);
      DrawLine(g.cx, g.cy, p.x, p.y, kDottedSkip);
    }
    SetDrawColor(c.element[(grp - 1) % 4]);
    Number(grp,
           PointOnWheel(g, SectorStart(s) + kSectorsPerGroup * kDegPerSector / 2,
                        (r.ticks + r.groups) / 2, true),
           kGroup);
  }
}

}  // namespace

double sectorScreenAngle(double sectorCount) { return norm360(180.0 + kDegPerSector * sectorCount); }

void DrawSectorGraphic() {
  const bool panel = us.showInfoPanel && !us.charts.velocityRelative;
  const SectorChart chart = ComputeSectorChart(castOptionsOf(us, is));
  WheelGeometry g;
  ComputeWheelGeometry(&g, gd.width, gd.height, false, panel);
  // Larger glyphs than at scale 2 take the objects' rings inwards, clear of
  // the circle under the group numbers.
  SectorRings r = kSectorRings;
  const int ratio = gd.glyphScale / gd.textScale;
  if (ratio > 2) {
    const double inward = (ratio - 2) * kInwardPerScale * gd.textScale / std::min(g.cx, g.cy);
    r.glyph -= inward;
    r.pointerEnd -= inward;
    r.pointerStart -= inward;
    r.dot -= inward;
  }
  DrawFrame(g, r);
  // The objects on the ring, their glyphs kept apart as on the wheel.
  RingObjects ring = {};
  double velocity[kObjectCount] = {};
  for (const SectorRow &row : chart.rows) {
    ring.shown[row.obj] = true;
    ring.trueAngle[row.obj] = ring.glyphAngle[row.obj] = sectorScreenAngle(row.sectorPart);
    velocity[row.obj] = row.velocity;
  }
  const double minSep = static_cast<double>(gd.glyphScale) / gd.height * 1792.0;
  SpreadGlyphAngles(ring.glyphAngle, ring.shown, minSep, 2 * us.searchDivisions);
  const GraphicColors &c = gd.colors;
  if (us.showLabels) {
    for (int n = kLastObject; n >= 0; n--) {
      if (!ring.shown[n]) continue;
      const bool retrograde = velocity[n] < 0.0;
      SetDrawColor(retrograde ? c.dim : c.foreground);
      DrawWheelLine(g, ring.trueAngle[n], r.pointerStart, true, ring.glyphAngle[n], r.pointerEnd,
                    true, retrograde && !us.colorGraphics ? kDottedSkip : 0);
      const WheelPoint p = PointOnWheel(g, ring.glyphAngle[n], r.glyph, true);
      DrawObjectGlyph(n, p.x, p.y);
    }
  }
  for (int n = kLastObject; n >= 0; n--) {
    if (!ring.shown[n]) continue;
    SetDrawColor(c.object[n]);
    const WheelPoint d = PointOnWheel(g, ring.trueAngle[n], r.dot, true);
    DrawBigPoint(d.x, d.y);
  }
  if (panel) DrawSidePanel(g.chartWidth, AspectTotals{}, &chart);
}
