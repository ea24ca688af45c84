// Drawing primitives: the device-free forms, and the hand-over to the back
// end for what a device does itself.
#include "graphics/engine/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/constants.h"
#include "core/scoped_value.h"
#include "graphics/engine/cp437_text.h"
#include "graphics/engine/device.h"
#include "graphics/engine/vector_strings.h"

namespace {

// Dereferences gd.backEnd untested, so each caller checks the pointer first. Its point and block
// entries are called without a null test and must be filled in; the others are optional and have a
// fallback here.
const DeviceBackEnd &BackEnd() { return *gd.backEnd; }

}  // namespace

// Keeps the colour in gd.color even with no back end, because DrawText reads it back after
// painting its background block.
void SetDrawColor(int color) {
  gd.color = color;
  if (gd.backEnd && BackEnd().colorChanged) BackEnd().colorChanged(color);
}

void DrawPoint(int x, int y) {
  if (gd.backEnd) BackEnd().point(x, y);
}

void DrawBigPoint(int x, int y) {
  if (!gd.backEnd) return;
  if (BackEnd().bigPoint) {
    BackEnd().bigPoint(x, y);
    return;
  }
  DrawPoint(x, y);
  DrawPoint(x, y - 1);
  DrawPoint(x - 1, y);
  DrawPoint(x + 1, y);
  DrawPoint(x, y + 1);
}

void DrawLine(int x1, int y1, int x2, int y2, int skip) {
  if (!gd.backEnd) return;
  if (skip < 0) skip = 0;
  if (BackEnd().line) {
    BackEnd().line(x1, y1, x2, y2, skip);
    return;
  }
  // Integer walk along the major axis. The start error is lowered by one for
  // even lengths walked backwards so that a line and its reverse set the same
  // pixels.
  const int dx = x2 - x1, dy = y2 - y1;
  const int stepX = dx >= 0 ? 1 : -1, stepY = dy >= 0 ? 1 : -1;
  const bool xMajor = !(std::abs(dy) > std::abs(dx));
  const int major = xMajor ? std::abs(dx) : std::abs(dy);
  const int minor = xMajor ? std::abs(dy) : std::abs(dx);
  const bool backwards = xMajor ? stepX < 0 : stepY < 0;
  // For (0,0) to (4,2) the error starts at 2 and sets (1,1), (2,1), (3,2) between the ends; from
  // (4,2) back it starts at 1 and sets the same three.
  int error = (major >> 1) - (major % 2 == 0 && backwards ? 1 : 0);
  int x = x1, y = y1, dot = 0;
  // Runs to major inclusive so both ends are set; a line of zero length sets one point.
  for (int i = 0; i <= major; i++) {
    if (dot == 0) DrawPoint(x, y);
    dot = dot >= skip ? 0 : dot + 1;
    if (xMajor) x += stepX; else y += stepY;
    error += minor;
    if (error - major >= 0) {
      error -= major;
      if (xMajor) y += stepY; else x += stepX;
    }
  }
}

void DrawBlock(int x1, int y1, int x2, int y2) {
  if (gd.backEnd) BackEnd().block(x1, y1, x2, y2);
}

void DrawBox(int x1, int y1, int x2, int y2, int tx, int ty) {
  if (gd.backEnd && BackEnd().box && tx <= 1 && ty <= 1) {
    BackEnd().box(x1, y1, x2, y2);
    return;
  }
  // The sides stop short of the top and bottom strips, so no corner is painted twice. With y1 = 0,
  // y2 = 9 and ty = 2 the strips take rows 0-1 and 8-9, the sides rows 2-7.
  DrawBlock(x1, y1, x2, y1 + ty - 1);
  DrawBlock(x1, y1 + ty, x1 + tx - 1, y2 - ty);
  DrawBlock(x2 - tx + 1, y1 + ty, x2, y2 - ty);
  DrawBlock(x1, y2 - ty + 1, x2, y2);
}

void DrawEllipse(int x1, int y1, int x2, int y2) {
  if (!gd.backEnd) return;
  if (BackEnd().ellipse) {
    BackEnd().ellipse(x1, y1, x2, y2);
    return;
  }
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const int rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
  int px = cx + rx, py = cy;
  for (int a = 0; a <= 360; a += 2) {
    const double r = a * kRadPerDeg;
    // The cast truncates towards zero, so the added half rounds alike on both sides of the centre:
    // a radius of 10 reaches 10 either way.
    const int nx = cx + static_cast<int>(std::cos(r) * (rx + 0.5));
    const int ny = cy + static_cast<int>(std::sin(r) * (ry + 0.5));
    DrawLine(px, py, nx, ny, 0);
    px = nx;
    py = ny;
  }
}

void DrawText(const char *s, int x, int y, int flags) {
  ScopedValue<int> scale(gd.glyphScale);
  // DrawTurtle is passed no scale, so the one for this call goes into gd.glyphScale.
  if (!(flags & kTextGlyphScale)) gd.glyphScale = gd.textScale;
  const int k = gd.glyphScale;
  const int len = Cp437Length(s);
  x += k;
  // Cells are 6k wide, hence half a cell back per character. Three characters at x = 100 with k =
  // 2 start at 84 and end at 119, the span the background block covers.
  if (!(flags & kTextLeft)) x -= 3 * k * len;
  if (flags & kTextRaised)
    y -= 7 * k;
  else if (!(flags & kTextNotLowered))
    y -= 5 * k;
  const int color = gd.color;
  if (flags & kTextBackground) {
    SetDrawColor(gd.colors.background);
    DrawBlock(x, y, x + 6 * k * len - 1, y + 8 * k);
  }
  SetDrawColor(color);
  // A false return from the back end's text falls through to the vector font.
  if (us.systemFonts && gd.backEnd && BackEnd().text && BackEnd().text(s, x, y, k)) return;
  const char *p = s;
  while (const int c = NextCp437Char(&p)) {
    DrawTurtle(FontCharacter(c), x, y);
    x += 6 * k;
  }
}

void DrawClippedLine(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom,
                     int skip) {
  // Moves the end (x, y) onto the vertical edge e, along the line to (ox, oy).
  auto toVertical = [](int *x, int *y, int ox, int oy, int e) {
    // From (-10,0) towards (10,20) with e = 0, y becomes 20 * 10 / 20 = 10. The test prevents a
    // division by zero when both ends share an x.
    if (ox != *x) *y += static_cast<int>(static_cast<int32_t>(oy - *y) * (e - *x) / (ox - *x));
    *x = e;
  };
  auto toHorizontal = [](int *x, int *y, int ox, int oy, int e) {
    if (oy != *y) *x += static_cast<int>(static_cast<int32_t>(ox - *x) * (e - *y) / (oy - *y));
    *y = e;
  };
  // A line parallel to an edge outside it is laid onto that edge whole.
  if (x1 == x2) x1 = x2 = std::clamp(x1, left, right);
  if (y1 == y2) y1 = y2 = std::clamp(y1, top, bottom);
  // Each move uses the other end as already moved, so the order of these steps matters.
  if (x1 < left) toVertical(&x1, &y1, x2, y2, left);
  if (x2 < left) toVertical(&x2, &y2, x1, y1, left);
  if (y1 < top) toHorizontal(&x1, &y1, x2, y2, top);
  if (y2 < top) toHorizontal(&x2, &y2, x1, y1, top);
  if (x1 > right) toVertical(&x1, &y1, x2, y2, right);
  if (x2 > right) toVertical(&x2, &y2, x1, y1, right);
  if (y1 > bottom) toHorizontal(&x1, &y1, x2, y2, bottom);
  if (y2 > bottom) toHorizontal(&x2, &y2, x1, y1, bottom);
  DrawLine(x1, y1, x2, y2, skip);
}

void DrawWrapLine(int x1, int y1, int x2, int y2, int left, int right) {
  if (x1 < 0) {
    DrawPoint(x2, y2);
    return;
  }
  // A negative left is a flag: a split line then always leaves at the right and enters at the
  // left. With left = -10 and right = 210, rightward lines stay whole below 165 units, leftward
  // ones only below 15.
  const bool flag = left < 0;
  if (flag) left = -left;
  const int half = (right - left) / 2;
  const int limit = flag ? (x2 > x1 ? 7 * half : half) / 4 : half;
  if (std::abs(x2 - x1) < limit - left) {
    DrawLine(x1, y1, x2, y2, 0);
    return;
  }
  const bool exitLeft = !flag && x1 < half;
  const bool enterLeft = flag || x2 < half;
  const int d = exitLeft ? x1 - x2 : x2 - x1;
  // The length of the path round the edge. With edges 1 and 358, x from 340 to 20 gives 357 - 320
  // + 1 = 38, of which e = 18 precede the edge; y from 100 to 140 crosses at 119.
  int span = right - left + d + 1;
  if (span == 0) span = 1;
  const int e = exitLeft ? x1 - left : right - x1;
  const int ym = y1 + static_cast<int>(static_cast<double>(y2 - y1) / span * e + 0.5);
  DrawLine(x1, y1, exitLeft ? left : right, ym, 0);
  DrawLine(enterLeft ? left : right, ym, x2, y2, 0);
}
