// Graphic aspect grid: the cells of the text grid drawn as glyphs, one cell
// 14 glyph-scale units square, with the orb or position under each glyph
// when there is room.
#include "graphics/engine/aspect_grid_graphic.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"

namespace {

// Cells count from 1, so cell (i, k) has its right and bottom edges at k and i times the cell
// side. At glyph scale 3 the side is 42 units.
constexpr int kCellGlyphUnits = 14;  // cell side in glyph-scale units
constexpr char kOrbText[] = "%c%d %02d'";
constexpr char kPositionText[] = "%2d %02d'";
// Three letters of the sign and whole degrees; the minutes are dropped here, while the comparison
// grid keeps them by using kPositionText.
constexpr char kMidpointText[] = "%c%c%c %02d";

// Signs run from 1, so 1, 5 and 9 share element 0. A sign of 0 would index before the table, which
// is why callers check the range first.
int SignColor(int sign) { return gd.colors.element[(sign - 1) % 4]; }

// The objects of the rows and columns: the first n shown, in index order.
std::vector<int> ShownObjects(const uint8_t *restriction, int n) {
  std::vector<int> objects;
  // Restricted objects and the central one use up no place, and the list comes out shorter than n
  // when the objects run out.
  for (int o = 1; o <= kLastObject && static_cast<int>(objects.size()) < n; o++)
    if (!restriction[o] && o != us.centerObject) objects.push_back(o);
  return objects;
}

// Geometry of the cells.
struct GridLayout {
  int cell;        // c: cell side, units
  int glyphRaise;  // f: glyphs moved up to leave room for the text
  bool texts;      // orbs and positions under the glyphs
};

GridLayout Layout() {
  GridLayout l;
  l.cell = kCellGlyphUnits * gd.glyphScale;
  // Whole-number division, so "at least 3" and "more than 2" below agree. Glyph scale 3 over text
  // scale 1 raises glyphs by 5 units; scale 2 over 1 leaves them centred without text. The raise
  // stays even with labels switched off.
  const int ratio = gd.glyphScale / gd.textScale;
  l.glyphRaise = ratio >= 3 ? 5 * gd.textScale : 0;
  l.texts = ratio > 2 && us.showLabels;
  return l;
}

void DrawCellText(const GridLayout &l, int i, int k, const std::string &text) {
  if (!l.texts || text.empty()) return;
  DrawText(text.c_str(), k * l.cell - l.cell / 2, i * l.cell - 3 * gd.textScale, kTextRaised);
}

char OrbSign(int valueMin) {
  // The sign of the value carries the applying or separating state, so callers pass it signed and
  // print the magnitude separately.
  if (us.charts.applyingOrbs) return valueMin < 0 ? 'a' : 's';
  return valueMin < 0 ? '-' : '+';
}

// An aspect cell (code 0: empty).
void DrawAspectCell(const GridLayout &l, int i, int k, int code, int valueMin) {
  // Also keeps the code within the aspect colour table read below.
  if (code < 1 || code > kAspectCount) return;
  const int x = k * l.cell - l.cell / 2, y = i * l.cell - l.cell / 2 - l.glyphRaise;
  SetDrawColor(gd.colors.aspect[code]);
  DrawAspectGlyph(code, x, y);
  const int orbMin = std::abs(valueMin);
  SetDrawColor(gd.colors.aspect[code]);
  // The magnitude is split, not the signed value, so -75 gives 1 degree 15 minutes after its sign
  // and no negative remainder.
  DrawCellText(l, i, k, StringF(kOrbText, OrbSign(valueMin), orbMin / 60, orbMin % 60));
}

void DrawMidpointCell(const GridLayout &l, int i, int k, int sign, int valueMin) {
  if (sign < 1 || sign > kSignCount) return;
  const int x = k * l.cell - l.cell / 2, y = i * l.cell - l.cell / 2 - l.glyphRaise;
  SetDrawColor(SignColor(sign));
  DrawSignGlyph(sign, x, y);
  SetDrawColor(SignColor(sign));
  const char *name = signName[sign];
  DrawCellText(l, i, k, StringF(kMidpointText, name[0], name[1], name[2], valueMin / 60));
}

// A framed cell with an object's glyph and its degree and minute in its sign.
void DrawObjectCell(const GridLayout &l, int i, int k, int obj, double lonDeg) {
  SetDrawColor(gd.colors.frame);
  DrawBox((k - 1) * l.cell, (i - 1) * l.cell, k * l.cell, i * l.cell, gd.textScale, gd.textScale);
  const int x = k * l.cell - l.cell / 2, y = i * l.cell - l.cell / 2 - l.glyphRaise;
  DrawObjectGlyph(obj, x, y);
  // Longitude 45.5 lies 15.5 degrees into the sign starting at 30, which becomes 930 minutes and
  // prints as 15 30'. Minutes are cut, not rounded, so a position just short of the next sign
  // stays at 29 59'.
  const double inSign = lonDeg - signStartDeg(signOf(lonDeg));
  const int minutes = static_cast<int>(inSign * 60.0);
  SetDrawColor(gd.colors.object[obj]);
  DrawCellText(l, i, k, StringF(kPositionText, minutes / 60, minutes % 60));
}

void DrawGridLines(const GridLayout &l, int cells) {
  SetDrawColor(gd.colors.dim);
  const int skip = us.colorGraphics ? 0 : 1;
  const int size = cells * l.cell;
  // One line more than there are cells, to close the right and bottom edges.
  for (int n = 0; n <= cells; n++) {
    DrawLine(n * l.cell, 0, n * l.cell, size, skip);
    DrawLine(0, n * l.cell, size, n * l.cell, skip);
  }
}

void DrawSingleGrid(const GridLayout &l) {
  // Must run before the cells are read, since it prepares the grid they come from; on failure
  // nothing is drawn.
  if (!buildChartGrid(gridOptionsOf(us, is))) return;
  const std::vector<int> objects = ShownObjects(restrictObject, us.gridCells);
  const int n = static_cast<int>(objects.size());
  // Spans the full cell setting even when fewer objects are shown, leaving the rest blank.
  DrawGridLines(l, us.gridCells);
  for (int i = 1; i <= n; i++) {
    for (int k = 1; k <= n; k++) {
      const int r = objects[i - 1], c = objects[k - 1];
      if (i == k) {
        DrawObjectCell(l, i, k, r, cp0.longitude[r]);
        continue;
      }
      const int lo = std::min(r, c), hi = std::max(r, c);
      // Aspects go below the diagonal, or above it in the modified chart. Both halves share one
      // grid: for objects 2 and 5 the aspect is read at (2, 5) and the midpoint at (5, 2).
      const bool aspectSide = us.modifiedChart ? k > i : k < i;
      if (aspectSide) {
        const int cell = gridIndex(lo, hi);
        DrawAspectCell(l, i, k, grid->code[cell], grid->value[cell]);
      } else {
        const int cell = gridIndex(hi, lo);
        DrawMidpointCell(l, i, k, grid->code[cell], grid->value[cell]);
      }
    }
  }
}

void DrawComparisonGrid(const GridLayout &l) {
  // Acts as an exclusive or: midpoints appear when exactly one of the two settings is on.
  const bool midpoints = us.charts.gridConfigurations != us.modifiedChart;
  if (!buildComparisonGrid(midpoints, gridOptionsOf(us, is))) return;
  const bool transits = is.relationMode == kModeTransits;
  const std::vector<int> rows = ShownObjects(restrictObject, us.gridCells);
  // Rows and columns can differ in length and content when transits have their own restrictions.
  const std::vector<int> cols =
      ShownObjects(transits ? restrictTransit : restrictObject, us.gridCells);
  // The extra row and column hold the object headings, hence the offset of 2 from list index to
  // cell.
  DrawGridLines(l, us.gridCells + 1);
  for (size_t k = 0; k < cols.size(); k++)
    DrawObjectCell(l, 1, static_cast<int>(k) + 2, cols[k], cp2.longitude[cols[k]]);
  for (size_t i = 0; i < rows.size(); i++) {
    const int ii = static_cast<int>(i) + 2;
    DrawObjectCell(l, ii, 1, rows[i], cp1.longitude[rows[i]]);
    for (size_t k = 0; k < cols.size(); k++) {
      // The order matters: column object (second chart) first, row object (first chart) second.
      const int cell = gridIndex(cols[k], rows[i]);
      const int kk = static_cast<int>(k) + 2;
      if (midpoints) {
        const int sign = grid->code[cell], valueMin = grid->value[cell];
        if (sign < 1 || sign > kSignCount) continue;
        const int x = kk * l.cell - l.cell / 2, y = ii * l.cell - l.cell / 2 - l.glyphRaise;
        SetDrawColor(SignColor(sign));
        DrawSignGlyph(sign, x, y);
        SetDrawColor(SignColor(sign));
        DrawCellText(l, ii, kk, StringF(kPositionText, valueMin / 60, valueMin % 60));
      } else {
        DrawAspectCell(l, ii, kk, grid->code[cell], grid->value[cell]);
      }
    }
  }
}

}  // namespace

// The layout is worked out afresh from the device scales on each call, so these must be set
// beforehand.
void DrawAspectGridChart(bool comparison) {
  const GridLayout l = Layout();
  if (comparison)
    DrawComparisonGrid(l);
  else
    DrawSingleGrid(l);
}
