// The themed aspect grid: the objects along the diagonal (one chart) or
// along the top and the left (two charts), each cell with its aspect's
// glyph in the aspect's colour and the orb.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics/cairo/painters.h"
#include "graphics/cairo/symbols.h"
#include "graphics/cairo/text_painter.h"
#include "graphics/cairo/wheel_layout.h"

namespace render {

namespace {

std::string OrbText(double orbDeg) {
  const double a = std::fabs(orbDeg);
  int d = static_cast<int>(a);
  int m = static_cast<int>(std::round((a - d) * 60.0));
  if (m == 60) {
    d++;
    m = 0;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d\u00b0%02d", orbDeg < 0 ? "-" : "", d, m);
  return buf;
}

// The sign glyph and degree of an object for the diagonal.
std::string PlaceText(const drawing::RingObject &o) {
  const double lon = std::fmod(std::fmod(o.lonDeg, 360.0) + 360.0, 360.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d\u00b0", static_cast<int>(std::fmod(lon, 30.0)));
  return buf + SymbolText(SymbolKind::kSign, static_cast<int>(lon / 30.0) + 1);
}

}  // namespace

void PaintGrid(cairo_t *cr, const drawing::GridDrawing &d, const Theme &t, double width,
               double height) {
  SetSource(cr, t.background);
  cairo_paint(cr);
  TextPainter text(cr);
  const double side = std::min(width, height);
  const double margin = side * 0.02;
  const double infoPx = std::max(8.0, side * 0.02);
  double y = margin;
  for (size_t i = 0; i < d.infoLines.size(); i++) {
    text.DrawLineWithin(d.infoLines[i], infoPx, margin, y, width - 2 * margin, t.ink, i == 0);
    y += infoPx * 1.35;
  }
  const double top = y + margin;
  // One chart: n cells across with the objects on the diagonal; two: a
  // head row and column more.
  const size_t head = d.comparison ? 1 : 0;
  const size_t across = d.columns.size() + head, down = d.rows.size() + head;
  if (across == 0 || down == 0) return;
  const double cell = std::min((width - 2 * margin) / static_cast<double>(across),
                               (height - top - margin) / static_cast<double>(down));
  const double x0 = (width - cell * static_cast<double>(across)) / 2.0;
  const double y0 = top;
  const double line = std::max(0.5, cell / 40.0) * t.lineScale;
  auto cellX = [&](size_t c) { return x0 + cell * static_cast<double>(c + head); };
  auto cellY = [&](size_t r) { return y0 + cell * static_cast<double>(r + head); };
  // The cells' frames.
  SetSource(cr, t.faint);
  cairo_set_line_width(cr, line);
  for (size_t r = 0; r < d.rows.size(); r++) {
    const size_t columns = d.comparison ? d.columns.size() : r + 1;
    for (size_t c = 0; c < columns; c++) cairo_rectangle(cr, cellX(c), cellY(r), cell, cell);
  }
  cairo_stroke(cr);
  // The objects: on the diagonal, or heading the rows and columns.
  auto object = [&](const drawing::RingObject &o, double x, double yTop, bool place) {
    SetSource(cr, t.houseFill);
    cairo_rectangle(cr, x, yTop, cell, cell);
    cairo_fill(cr);
    const Rgba &ink = o.retrograde ? t.retrograde : t.planet;
    text.DrawCentered(ObjectMark(o), GlyphPx(o, cell * (place ? 0.45 : 0.55)), x + cell / 2,
                      yTop + cell * (place ? 0.36 : 0.5), ink);
    if (place)
      text.DrawCentered(Mark{PlaceText(o), "", false}, cell * 0.24, x + cell / 2,
                        yTop + cell * 0.78, t.ink);
  };
  if (d.comparison) {
    for (size_t c = 0; c < d.columns.size(); c++) object(d.columns[c], cellX(c), y0, true);
    for (size_t r = 0; r < d.rows.size(); r++) object(d.rows[r], x0, cellY(r), true);
  } else {
    for (size_t r = 0; r < d.rows.size(); r++) object(d.rows[r], cellX(r), cellY(r), true);
  }
  for (const drawing::GridCell &g : d.cells) {
    if (g.row < 0 || g.column < 0 || static_cast<size_t>(g.row) >= d.rows.size() ||
        static_cast<size_t>(g.column) >= d.columns.size())
      continue;
    const double x = cellX(static_cast<size_t>(g.column)), yTop = cellY(static_cast<size_t>(g.row));
    const Rgba c = AspectColor(t, g.aspect);
    text.DrawCentered(Mark{SymbolText(SymbolKind::kAspect, g.aspect),
                           StrokeGlyph(SymbolKind::kAspect, g.aspect), true},
                      cell * 0.42, x + cell / 2, yTop + cell * 0.36, c);
    text.DrawCentered(Mark{OrbText(g.orbDeg), "", false}, cell * 0.22, x + cell / 2,
                      yTop + cell * 0.78, t.ink);
  }
}

}  // namespace render
