// The themed wheel: the sign band with its glyphs, the degree ticks, the
// houses and axes, the rings of objects with their glyphs, degrees, leaders
// and retrograde marks, the aspect lines, and the chart data above.
#include <algorithm>
#include <cmath>

#include "core/aspects.h"
#include "graphics/cairo/painters.h"
#include "graphics/cairo/symbols.h"
#include "graphics/cairo/text_painter.h"
#include "graphics/cairo/wheel_layout.h"

namespace render {

namespace {

// Draws a wheel on a cairo context. PaintWheel fills the background, has LayoutWheel compute the
// positions with the same TextPainter that later draws the texts, and then runs one painter each
// for signs, houses, aspects, marks and chart data. The small path helpers only add to cairo's
// current path; the painters set colour and width and then stroke or fill, which clears the path
// for the next shape. Line widths are multiplied by the layout's scale and the theme's lineScale,
// so they grow with the picture.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;

// The new sub-path keeps cairo from joining the previous point to the start of the arc with a
// line, so several circles can share one stroke.
void Circle(cairo_t *cr, const WheelLayout &l, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, l.cx, l.cy, r, 0.0, 2.0 * kPi);
}

void Radial(cairo_t *cr, const WheelLayout &l, double aDeg, double r1, double r2) {
  double x, y;
  PolarPoint(l, aDeg, r1, &x, &y);
  cairo_move_to(cr, x, y);
  PolarPoint(l, aDeg, r2, &x, &y);
  cairo_line_to(cr, x, y);
}

// The annulus between r1 and r2 from screen angle a1 to a2 (counter-clockwise).
void Sector(cairo_t *cr, const WheelLayout &l, double a1Deg, double a2Deg, double r1, double r2) {
  // Screen angles turn counter-clockwise with y up; cairo's y runs down.
  cairo_new_sub_path(cr);
  // Negating the angles turns them into cairo's sense. The outer arc runs from a1 to a2 and the
  // inner one back, and cairo_arc adds the edge between them itself. Cairo also shifts the end
  // angle by whole turns, so a sector from 350 to 20 covers 30 degrees, not 330.
  cairo_arc_negative(cr, l.cx, l.cy, r2, -a1Deg * kRadPerDeg, -a2Deg * kRadPerDeg);
  cairo_arc(cr, l.cx, l.cy, r1, -a2Deg * kRadPerDeg, -a1Deg * kRadPerDeg);
  cairo_close_path(cr);
}

// The added 720 keeps the difference positive across 0 degrees: from 350 to 20 the span is 30 and
// the middle 5.
double MidAngle(double a1, double a2) {
  double span = std::fmod(a2 - a1 + 720.0, 360.0);
  return std::fmod(a1 + span / 2.0, 360.0);
}

double Span(double a1, double a2) { return std::fmod(a2 - a1 + 720.0, 360.0); }

void PaintSigns(cairo_t *cr, const drawing::WheelDrawing &d, const WheelLayout &l, const Theme &t,
                TextPainter &text) {
  for (int s = 1; s <= 12; s++) {
    const double a1 = WheelAngleDeg(d, (s - 1) * 30.0), a2 = WheelAngleDeg(d, s * 30.0);
    Sector(cr, l, a1, a2, l.signInner, l.radius);
    SetSource(cr, t.signFill[(s - 1) % 4]);
    cairo_fill(cr);
    Mark m{SymbolText(SymbolKind::kSign, s), StrokeGlyph(SymbolKind::kSign, s), true};
    double x, y;
    PolarPoint(l, MidAngle(a1, a2), l.signGlyphR, &x, &y);
    text.DrawCentered(m, l.signPx, x, y, t.signInk[(s - 1) % 4]);
  }
  // The lines come after all the fills, since a neighbour's fill would otherwise cover half of a
  // shared border.
  SetSource(cr, t.ink);
  cairo_set_line_width(cr, 1.0 * l.scale * t.lineScale);
  for (int s = 1; s <= 12; s++) Radial(cr, l, WheelAngleDeg(d, (s - 1) * 30.0), l.signInner, l.radius);
  Circle(cr, l, l.radius);
  Circle(cr, l, l.signInner);
  cairo_stroke(cr);
  // Degree ticks: every degree, longer every five and ten.
  const double R = l.radius;
  for (int i = 0; i < 360; i++) {
    const double length = i % 10 == 0 ? l.signInner - l.tickInner : i % 5 == 0 ? 0.024 * R : 0.012 * R;
    Radial(cr, l, WheelAngleDeg(d, i), l.signInner - length, l.signInner);
  }
  SetSource(cr, t.ink);
  cairo_set_line_width(cr, 0.6 * l.scale * t.lineScale);
  cairo_stroke(cr);
}

void PaintHouses(cairo_t *cr, const drawing::WheelDrawing &d, const WheelLayout &l, const Theme &t,
                 TextPainter &text) {
  if (d.rings.empty()) return;
  const std::array<double, 12> &c = d.rings[0].cuspDeg;
  // Nearly a full turn, so this fills the whole band. The two arcs run in opposite directions,
  // which leaves the circle inside the band unfilled.
  Sector(cr, l, 0.0, 359.999, l.houseInner, l.houseOuter);
  SetSource(cr, t.houseFill);
  cairo_fill(cr);
  SetSource(cr, t.faint);
  cairo_set_line_width(cr, 0.8 * l.scale * t.lineScale);
  for (const RingBand &b : l.rings) Circle(cr, l, b.outer);
  cairo_stroke(cr);
  SetSource(cr, t.ink);
  cairo_set_line_width(cr, 1.0 * l.scale * t.lineScale);
  Circle(cr, l, l.houseOuter);
  Circle(cr, l, l.houseInner);
  cairo_stroke(cr);
  const char *const angleNames[4] = {"AC", "IC", "DC", "MC"};
  for (int h = 0; h < 12; h++) {
    const double a = WheelAngleDeg(d, c[h]);
    // Houses 1, 4, 7 and 10 begin at the axes, and h / 3 below picks the name. Their lines cross
    // the degree ticks up to the sign band, while the other cusps stop at the ticks' inner end.
    const bool axis = h % 3 == 0;
    if (axis) {
      Radial(cr, l, a, l.houseInner, l.signInner);
      SetSource(cr, t.angle);
      cairo_set_line_width(cr, 2.2 * l.scale * t.lineScale);
    } else {
      Radial(cr, l, a, l.houseInner, l.tickInner);
      SetSource(cr, t.faint);
      cairo_set_line_width(cr, 0.8 * l.scale * t.lineScale);
    }
    cairo_stroke(cr);
  }
  // The axes' names just after their cusps, the house numbers in the middle
  // of the room the house leaves.
  const double r = (l.houseInner + l.houseOuter) / 2.0;
  for (int h = 0; h < 12; h++) {
    const double a1 = WheelAngleDeg(d, c[h]), a2 = WheelAngleDeg(d, c[(h + 1) % 12]);
    double from = a1;
    if (h % 3 == 0) {
      const Mark name{angleNames[h / 3], "", false};
      const InkSize s = text.Measure(name, l.housePx);
      // Half the name's diagonal plus a little padding, as an angle at radius r: 10 units at
      // radius 200 are 0.05 radians, about 2.86 degrees. The name is centred that far past the
      // cusp plus 0.6, and the room for the number starts after twice that.
      const double half = (std::hypot(s.width, s.height) / 2.0 + 0.1 * l.housePx) / r / kRadPerDeg;
      double x, y;
      PolarPoint(l, a1 + half + 0.6, r, &x, &y);
      text.DrawCentered(name, l.housePx, x, y, t.angle);
      from = a1 + 2.0 * half + 0.6;
    }
    const Mark number{std::to_string(h + 1), "", false};
    const InkSize s = text.Measure(number, l.housePx * 0.9);
    const double need = (std::hypot(s.width, s.height) + 0.2 * l.housePx) / r / kRadPerDeg;
    // The second test catches a house narrower than its axis name. With the house 4 degrees wide
    // and from 6 degrees past a1, Span(from, a2) wraps to 358 and would pass the first test, but 4
    // is less than 6, so the number is left out.
    if (Span(from, a2) < need || Span(a1, a2) < Span(a1, from)) continue;
    double x, y;
    PolarPoint(l, MidAngle(from, a2), r, &x, &y);
    text.DrawCentered(number, l.housePx * 0.9, x, y, t.ink);
  }
}

bool MinorAspect(int k) { return k > kSextile && k != kSemisquare && k != kSesquiquadrate; }

void PaintAspects(cairo_t *cr, const drawing::WheelDrawing &d, const WheelLayout &l,
                  const Theme &t) {
  const double r = l.houseInner * 0.985;
  // Many lines (the stars' aspects) are drawn thinner, so that they do not
  // fill the circle.
  const double thinning = std::min(1.0, std::sqrt(60.0 / std::max(1.0, static_cast<double>(d.aspects.size()))));
  for (const drawing::AspectLink &a : d.aspects) {
    if (a.ringA < 0 || a.ringB < 0 || a.ringA >= static_cast<int>(d.rings.size()) ||
        a.ringB >= static_cast<int>(d.rings.size()))
      continue;
    const auto &oa = d.rings[a.ringA].objects, &ob = d.rings[a.ringB].objects;
    if (a.indexA < 0 || a.indexB < 0 || a.indexA >= static_cast<int>(oa.size()) ||
        a.indexB >= static_cast<int>(ob.size()))
      continue;
    const double strength = std::clamp(a.strength, 0.0, 1.0);
    double x1, y1, x2, y2;
    // The ends use the true longitudes, not the spread angles of the glyphs, and lie on one circle
    // inside the house band whichever ring the objects belong to.
    PolarPoint(l, WheelAngleDeg(d, oa[a.indexA].lonDeg), r, &x1, &y1);
    PolarPoint(l, WheelAngleDeg(d, ob[a.indexB].lonDeg), r, &x2, &y2);
    Rgba c = AspectColor(t, a.aspect);
    c.a *= 0.3 + 0.7 * strength;
    SetSource(cr, c);
    // Before thinning and scaling, the width runs from 0.5 at strength 0 to 2.5 at strength 1,
    // while the colour's opacity rises from 30 percent to all of its own.
    cairo_set_line_width(cr, (0.5 + 2.0 * strength) * thinning * l.scale * t.lineScale);
    if (MinorAspect(a.aspect)) {
      const double dash[2] = {4.0 * l.scale, 3.0 * l.scale};
      cairo_set_dash(cr, dash, 2, 0.0);
    }
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    // The dash pattern stays set in the context, so without this the next major aspect would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
}

void PaintMarks(cairo_t *cr, const drawing::WheelDrawing &d, const WheelLayout &l, const Theme &t,
                TextPainter &text) {
  const bool several = d.rings.size() > 1;
  for (const PlacedMark &m : l.marks) {
    // The indices are used unchecked, so the layout must have been made from this same drawing.
    const drawing::RingObject &o = d.rings[m.ring].objects[m.index];
    const RingBand &band = l.rings[m.ring];
    SetSource(cr, t.leader);
    cairo_set_line_width(cr, 0.8 * l.scale * t.lineScale);
    cairo_move_to(cr, m.leaderX, m.leaderY);
    cairo_line_to(cr, m.leaderInX, m.leaderInY);
    cairo_stroke(cr);
    SetSource(cr, t.ink);
    cairo_new_sub_path(cr);
    cairo_arc(cr, m.leaderX, m.leaderY, 1.6 * l.scale * t.lineScale, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    // Retrograde outranks the ring's colour, and ring colours are used only when there are several
    // charts.
    const Rgba &ink = o.retrograde ? t.retrograde : several ? t.ringInk[m.ring % 4] : t.planet;
    text.DrawCentered(ObjectMark(o), GlyphPx(o, band.glyphPx), m.glyphX, m.glyphY, ink,
                      &t.background);
    const Rgba &label = o.retrograde ? t.retrograde : t.ink;
    text.DrawCentered(Mark{DegreeLabel(o), "", false}, band.labelPx, m.labelX, m.labelY, label,
                      &t.background);
    text.DrawCentered(Mark{MinutesLabel(o), "", false}, band.minutesPx, m.minutesX, m.minutesY,
                      label, &t.background);
  }
}

void PaintInfo(const drawing::WheelDrawing &d, const WheelLayout &l, const Theme &t,
               TextPainter &text, double width) {
  double y = l.infoTop;
  const double margin = width * 0.015;
  for (size_t i = 0; i < d.infoLines.size(); i++) {
    // With several charts the first lines take the ink of the ring with the same index, so
    // infoLines must begin with one line per ring, in ring order, for the colours to match.
    const Rgba &c = d.rings.size() > 1 && i < d.rings.size() ? t.ringInk[i % 4] : t.ink;
    text.DrawLineWithin(d.infoLines[i], l.infoPx, margin, y, width - 2 * margin, c, i == 0);
    y += l.infoPx * 1.35;
  }
}

}  // namespace

void PaintWheel(cairo_t *cr, const drawing::WheelDrawing &d, const Theme &t, double width,
                double height) {
  SetSource(cr, t.background);
  cairo_paint(cr);
  TextPainter text(cr);
  const WheelLayout l = LayoutWheel(d, width, height, text);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  PaintSigns(cr, d, l, t, text);
  PaintHouses(cr, d, l, t, text);
  PaintAspects(cr, d, l, t);
  PaintMarks(cr, d, l, t, text);
  PaintInfo(d, l, t, text, width);
}

}  // namespace render
