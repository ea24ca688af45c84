// Drawing primitives on a small in-memory bitmap: points, lines, blocks,
// boxes, ellipses, clipping and text placement. Expected pixels are worked
// by hand from the rules of the line walk and the ellipse chords.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"
#include "graphics/output/raster_bitmap.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A cleared W x H surface drawn in colour 9.
class Surface {
 public:
  Surface(int w, int h) : buffer_(static_cast<size_t>((w + 1) / 2) * h) {
    gd = GraphicsDevice{};
    gd.output = kOutputBitmap;
    gd.backEnd = &kRasterBackEnd;
    gd.width = w;
    gd.height = h;
    gd.stride = (w + 1) / 2;
    gd.bitmap = buffer_.data();
    gd.colors.background = 0;
    SetDrawColor(9);
  }
  ~Surface() { gd = GraphicsDevice{}; }
  // Every pixel that is not colour 0.
  Pixels Set() const {
    Pixels p;
    for (int y = 0; y < gd.height; y++)
      for (int x = 0; x < gd.width; x++)
        if (RasterPixel(x, y)) p.insert({x, y});
    return p;
  }

 private:
  std::vector<uint8_t> buffer_;
};

TEST(Primitives, PointsOffTheBitmapLandOnItsEdge) {
  Surface s(10, 8);
  DrawPoint(-5, 8 + 3);
  EXPECT_EQ(s.Set(), (Pixels{{0, 7}}));
  DrawPoint(40, -2);
  EXPECT_EQ(s.Set(), (Pixels{{0, 7}, {9, 0}}));
}

TEST(Primitives, PixelNibbles) {
  Surface s(3, 1);
  SetDrawColor(0xA);
  DrawPoint(0, 0);
  SetDrawColor(0x5);
  DrawPoint(1, 0);
  SetDrawColor(0xC);
  DrawPoint(2, 0);
  // Even x in the high nibble, odd x in the low one.
  EXPECT_EQ(gd.bitmap[0], 0xA5);
  EXPECT_EQ(gd.bitmap[1], 0xC0);
}

struct LineCase {
  const char *id;
  int x1, y1, x2, y2, skip;
  Pixels expected;  // worked by hand from the line walk
};

TEST(Primitives, LineWalk) {
  const LineCase cases[] = {
      {"dotted skip 2 sets every third point", 0, 0, 9, 0, 2, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
      {"shallow line", 0, 0, 4, 2, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"the same line walked backwards", 4, 2, 0, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"steep line, y major", 1, 0, 2, 3, 0, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
      {"negative skip is solid", 0, 1, 3, 1, -4, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"zero length is one point", 5, 5, 5, 5, 0, {{5, 5}}},
  };
  for (const LineCase &c : cases) {
    Surface s(10, 10);
    DrawLine(c.x1, c.y1, c.x2, c.y2, c.skip);
    EXPECT_EQ(s.Set(), c.expected) << c.id;
  }
}

TEST(Primitives, EveryLineAndItsReverseCoverTheSamePixels) {
  for (int x2 = 0; x2 < 12; x2++) {
    for (int y2 = 0; y2 < 12; y2++) {
      Pixels forward, backward;
      {
        Surface s(12, 12);
        DrawLine(5, 6, x2, y2, 0);
        forward = s.Set();
      }
      {
        Surface s(12, 12);
        DrawLine(x2, y2, 5, 6, 0);
        backward = s.Set();
      }
      EXPECT_EQ(forward, backward) << "to " << x2 << "," << y2;
    }
  }
}

TEST(Primitives, BlocksAreClippedToTheBitmap) {
  Surface s(6, 4);
  DrawBlock(-3, 2, 1, 9);
  EXPECT_EQ(s.Set(), (Pixels{{0, 2}, {1, 2}, {0, 3}, {1, 3}}));
}

TEST(Primitives, BoxOfGivenThickness) {
  Surface s(6, 6);
  DrawBox(0, 0, 5, 5, 2, 1);
  Pixels expected;
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 6; x++)
      if (y == 0 || y == 5 || x < 2 || x > 3) expected.insert({x, y});
  EXPECT_EQ(s.Set(), expected);
}

TEST(Primitives, EllipseInscribedInItsRectangle) {
  Surface s(12, 8);
  DrawEllipse(0, 0, 10, 6);
  const Pixels set = s.Set();
  // Centre (5, 3), radii 5 and 3: the chord ends at 0, 90, 180 and 270
  // degrees are (5 + trunc(5.5), 3), (5, 3 + trunc(3.5)), (5 - 5, 3), (5, 3 - 3).
  for (auto p : std::vector<std::pair<int, int>>{{10, 3}, {5, 6}, {0, 3}, {5, 0}})
    EXPECT_TRUE(set.count(p)) << p.first << "," << p.second;
  for (auto p : set) {
    EXPECT_LE(p.first, 10);
    EXPECT_LE(p.second, 6);
  }
  // The centre row holds only the two ends.
  int centreRow = 0;
  for (auto p : set) centreRow += p.second == 3;
  EXPECT_EQ(centreRow, 2);
  // Mirror symmetry about the vertical axis.
  for (auto p : set) EXPECT_TRUE(set.count({10 - p.first, p.second})) << p.first << "," << p.second;
}

struct ClipCase {
  const char *id;
  int x1, y1, x2, y2;
  Pixels expected;
};

TEST(Primitives, ClippedLines) {
  // Clip rectangle (1, 1) to (6, 6) on an 8 x 8 surface.
  auto row = [](int y, int from, int to) {
    Pixels p;
    for (int x = from; x <= to; x++) p.insert({x, y});
    return p;
  };
  auto column = [](int x, int from, int to) {
    Pixels p;
    for (int y = from; y <= to; y++) p.insert({x, y});
    return p;
  };
  const ClipCase cases[] = {
      {"across both side edges", -10, 3, 20, 3, row(3, 1, 6)},
      {"diagonal through two corners", -4, -4, 12, 12,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
      {"inside stays whole", 2, 2, 5, 2, row(2, 2, 5)},
      {"wholly left is drawn on the left edge", -3, 2, -3, 5, column(1, 2, 5)},
      {"wholly below is drawn on the bottom edge", 2, 9, 4, 9, row(6, 2, 4)},
  };
  for (const ClipCase &c : cases) {
    Surface s(8, 8);
    DrawClippedLine(c.x1, c.y1, c.x2, c.y2, 1, 1, 6, 6, 0);
    EXPECT_EQ(s.Set(), c.expected) << c.id;
  }
}

TEST(Primitives, CentredTextStartsHalfItsWidthLeft) {
  // Five characters centred at x = 100 at text scale 1 start at
  // 100 + 1 - 3 * 5 = 86; the background block spans 6 * 5 = 30 units.
  Surface s(140, 20);
  gd.colors.background = 3;
  SetDrawColor(12);
  DrawText("ABCDE", 100, 12, kTextBackground);
  int minX = 1000, maxX = -1;
  for (auto p : s.Set()) {
    minX = std::min(minX, p.first);
    maxX = std::max(maxX, p.first);
  }
  EXPECT_EQ(minX, 86);
  EXPECT_EQ(maxX, 115);
  // Raised by 5: the block starts at y = 7 and is 9 rows high.
  EXPECT_EQ(RasterPixel(90, 6), 0);
  EXPECT_NE(RasterPixel(90, 7), 0);
  EXPECT_NE(RasterPixel(90, 15), 0);
  EXPECT_EQ(RasterPixel(90, 16), 0);
  // The text colour is in force again after the block.
  EXPECT_EQ(gd.color, 12);
}

TEST(Primitives, WrapLineCrossesTheStripEdge) {
  // A map strip 0..19: from x 18 to x 1 the line leaves through the right
  // edge and comes back on the left at the same height.
  Surface s(20, 6);
  DrawWrapLine(18, 2, 1, 2, 0, 19);
  EXPECT_EQ(s.Set(), (Pixels{{18, 2}, {19, 2}, {0, 2}, {1, 2}}));
}

}  // namespace
