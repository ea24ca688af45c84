// The graphic aspect grid, its comparison form, and the graphic horizon and
// space charts of the Seattle chart (20 August 1995, 10:30 pm, zone 5,
// 122W20 47N36): cells read back from the BMP by netpbm against the grid's
// codes, points against the library's swe_azalt and rectangular positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/biorhythm_graphic.h"
#include "graphics/engine/dispositor_chart.h"
#include "graphics/engine/sky_charts_graphic.h"
#include "calc/relationship.h"
#include "support/drawn_chart_fixture.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "swephexp.h"

namespace {

class GraphicChartsTest : public DrawnChartTest {
 protected:
  std::vector<int> Shown(int n) const {
    std::vector<int> objects;
    for (int o = 1; o <= kLastObject && static_cast<int>(objects.size()) < n; o++)
      if (!restrictObject[o] && o != us.centerObject) objects.push_back(o);
    return objects;
  }
};

// 8 cells of 28 units: every cell below the diagonal holds its aspect's
// colour exactly when the grid has an aspect there; above it the midpoint
// sign's element colour; the diagonal cells are framed.
TEST_F(GraphicChartsTest, AspectGridCellsFollowTheGrid) {
  us.charts.aspectGrid = true;
  us.gridCells = 8;
  const Picture pic = Draw("grid.bmp");
  ASSERT_EQ(pic.width, 8 * 28 + 1);
  ASSERT_EQ(pic.height, 8 * 28 + 1);
  const std::vector<int> objects = Shown(8);
  ASSERT_EQ(objects.size(), 8u);
  int aspects = 0, empty = 0;
  for (int i = 1; i <= 8; i++) {
    for (int k = 1; k <= 8; k++) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(k));
      const int x1 = (k - 1) * 28 + 2, y1 = (i - 1) * 28 + 2, x2 = k * 28 - 2, y2 = i * 28 - 2;
      const int lo = std::min(objects[i - 1], objects[k - 1]);
      const int hi = std::max(objects[i - 1], objects[k - 1]);
      if (i == k) {
        EXPECT_EQ(pic.At((k - 1) * 28, (i - 1) * 28 + 14), Rgb(gd.colors.frame));
        EXPECT_GT(CountIn(pic, x1, y1, x2, y2, objectColor[objects[i - 1]]), 5);
      } else if (k < i) {
        const int code = grid->code[gridIndex(lo, hi)];
        const int lit = (x2 - x1 + 1) * (y2 - y1 + 1) -
                        CountIn(pic, x1, y1, x2, y2, gd.colors.background);
        if (code == 0) {
          if (i < 8) {  // the info line runs over the last row
            EXPECT_EQ(lit, 0);
          }
          empty++;
        } else {
          EXPECT_GT(CountIn(pic, x1, y1, x2, y2, aspectColor[code]), 5) << code;
          aspects++;
        }
      } else {
        const int sign = grid->code[gridIndex(hi, lo)];
        EXPECT_GT(CountIn(pic, x1, y1, x2, y2, elementColor[(sign - 1) % 4]), 5) << sign;
      }
    }
  }
  EXPECT_GT(aspects, 0);
  EXPECT_GT(empty, 0);
  // A grid line between two cells in the dim colour.
  EXPECT_EQ(pic.At(56, 3 * 28 + 14 - 13), Rgb(gd.colors.dim));
}

// The size of the grid and when the texts show: _YXg 5 at scale 2 is 141
// units; at scale 3 the texts appear under the glyphs.
TEST_F(GraphicChartsTest, GridTextsOnlyWithRoom) {
  us.charts.aspectGrid = true;
  us.gridCells = 5;
  const Picture small = Draw("g2.bmp");
  ASSERT_EQ(small.width, 141);
  us.graphicScale = 300;
  const Picture large = Draw("g3.bmp");
  ASSERT_EQ(large.width, 5 * 42 + 1);
  // The diagonal cell of the Sun at scale 3: its glyph raised by 5 and its
  // position text under it, in the Sun's colour, rows 36..40 below the
  // glyph's reach.
  EXPECT_GT(CountIn(large, 2, 36, 40, 40, objectColor[oSun]), 5);
}

// The comparison grid: one more row and column of framed header cells.
TEST_F(GraphicChartsTest, ComparisonGridHasHeaderCells) {
  CastComparisonPartner();
  is.relationMode = kModeComparison;
  us.charts.aspectGrid = true;
  us.gridCells = 6;
  const Picture pic = Draw("cmp.bmp", true);
  ASSERT_EQ(pic.width, 7 * 28 + 1);
  const std::vector<int> objects = Shown(6);
  for (int k = 2; k <= 7; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pic.At((k - 1) * 28 + 14, 28), Rgb(gd.colors.frame));  // under the top header
    EXPECT_GT(CountIn(pic, (k - 1) * 28 + 2, 2, k * 28 - 2, 26, objectColor[objects[k - 2]]), 5);
    EXPECT_GT(CountIn(pic, 2, (k - 1) * 28 + 2, 26, k * 28 - 2, objectColor[objects[k - 2]]), 5);
  }
  int aspects = 0;
  for (int i = 2; i <= 7; i++)
    for (int k = 2; k <= 7; k++) {
      const int code = grid->code[gridIndex(objects[k - 2], objects[i - 2])];
      if (code == 0) continue;
      aspects++;
      EXPECT_GT(CountIn(pic, (k - 1) * 28 + 2, (i - 1) * 28 + 2, k * 28 - 2, i * 28 - 2,
                        aspectColor[code]),
                5);
    }
  EXPECT_GT(aspects, 0);
}

// The horizon chart: each body's point where the library's swe_azalt puts
// it (azimuth from the south turned to one from the north), within a unit.
TEST_F(GraphicChartsTest, HorizonPointsAgreeWithTheLibrary) {
  us.charts.horizonChart = true;
  const Picture pic = Draw("z.bmp");
  ASSERT_EQ(pic.width, 480);
  const int m = 12;
  EXPECT_EQ(pic.At(m, 200), Rgb(gd.colors.foreground));  // the frame's left side
  const int bodies[][2] = {{oSun, SE_SUN}, {oMars, SE_MARS}, {oJupiter, SE_JUPITER},
                           {oSaturn, SE_SATURN}, {oPluto, SE_PLUTO}};
  double geopos[3] = {-(122.0 + 20.0 / 60.0), 47.6, 0.0};
  for (const auto &b : bodies) {
    double xx[6];
    char error[256];
    ASSERT_GE(swe_calc_ut(jdUt_, b[1], SEFLG_SWIEPH, xx, error), 0) << error;
    double hor[3];
    swe_azalt(jdUt_, SE_ECL2HOR, geopos, 0.0, 0.0, xx, hor);
    const double az = std::fmod(hor[0] + 180.0, 360.0);
    int x, y;
    horizonChartPoint(az, hor[1], 480, 480, m, &x, &y);
    EXPECT_GT(CountNear(pic, x, y, 1, objectColor[b[0]]), 0)
        << objectName[b[0]] << " at " << x << "," << y;
  }
}

// The space chart at scale 2 (distance scale 30 AU): Jupiter and Saturn at
// their geocentric ecliptic x, y from the library.
TEST_F(GraphicChartsTest, SpacePointsAgreeWithTheLibrary) {
  us.charts.spaceChart = true;
  const Picture pic = Draw("s.bmp");
  ASSERT_EQ(pic.width, 480);
  const int bodies[][2] = {{oJupiter, SE_JUPITER}, {oSaturn, SE_SATURN}, {oUranus, SE_URANUS}};
  for (const auto &b : bodies) {
    double xx[6];
    char error[256];
    ASSERT_GE(swe_calc_ut(jdUt_, b[1], SEFLG_SWIEPH | SEFLG_XYZ, xx, error), 0) << error;
    const int x = 240 - static_cast<int>(xx[0] * 228 / 30.0);
    const int y = 240 + static_cast<int>(xx[1] * 228 / 30.0);
    EXPECT_GT(CountNear(pic, x, y, 1, objectColor[b[0]]), 0)
        << objectName[b[0]] << " at " << x << "," << y;
  }
  // A direction line of the zodiac: longitude 0 runs to the left of the centre.
  EXPECT_GT(CountIn(pic, 20, 230, 200, 250, gd.colors.dim), 20);
  // Between the border (row and column 0 and 479) and the frame (margin 12,
  // drawn from 12 to 467) only the background: the glyphs stacked over the
  // Sun's stay inside.
  EXPECT_EQ(CountIn(pic, 1, 1, 478, 11, gd.colors.background), 478 * 11) << "above the frame";
  EXPECT_EQ(CountIn(pic, 1, 1, 11, 467, gd.colors.background), 11 * 467) << "left of the frame";
  EXPECT_EQ(CountIn(pic, 468, 1, 478, 467, gd.colors.background), 11 * 467)
      << "right of the frame";
}

// The biorhythm of two charts 11500 days apart (500 physical cycles of 23)
// over 14 days each side on 480 x 480: a = 36, the chart date at
// x = 14 * 408 / 28 + 36 = 240; the physical curve crosses the axis there,
// y = trunc(100 * 452 * 0.005) + 14 = 240; the emotional one stands at
// 11500 mod 28 = 20 days of its cycle, 100 sin(2 pi 20 / 28) = -97.49,
// y = trunc(197.49 * 2.26) + 14 = 460.
TEST_F(GraphicChartsTest, BiorhythmCurvesByHand) {
  is.relationMode = kModeBiorhythm;
  relationship.dayDifference = 11500.0;
  const Picture pic = Draw("bio.bmp");
  ASSERT_EQ(pic.width, 480);
  ASSERT_EQ(pic.height, 480);
  EXPECT_EQ(pic.At(240, 240), Rgb(elementColor[0]));
  EXPECT_EQ(pic.At(240, 460), Rgb(elementColor[3]));
  // The dotted axis away from the curves, and a grid point at day -13, +90%:
  // x = 1 * 408 / 28 + 36 = 50, y = trunc(10 * 2.26) + 14 = 36.
  EXPECT_EQ(pic.At(50, 36), Rgb(gd.colors.dim));
  const BiorhythmPoint p = biorhythmPoint(-13, 90.0, 480, 480, 14);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 36);
}

// The dispositor chart with its side panel, 640 x 480: panels r = 213 by
// q = 240. The Sun in Leo disposes of itself: on the sign wheel it is the
// first ruler, at angle 180: x = 106 - trunc(213 * 0.4) = 21, y = 240 + 120
// = 360, circled in the foreground colour whose leftmost chord point is
// 21 - trunc(14.5) = 7. Ten signs have rulers of their own, so the wheel
// turns 36 degrees a step. The chart is cast back as it was.
TEST_F(GraphicChartsTest, DispositorChartByHand) {
  us.charts.influenceChart = true;
  const double sunBefore = cp0.longitude[oSun];
  const Picture pic = Draw("j.bmp");
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 480);
  EXPECT_EQ(cp0.longitude[oSun], sunBefore);
  EXPECT_EQ(pic.At(7, 360), Rgb(gd.colors.foreground));
  EXPECT_GT(CountIn(pic, 11, 350, 31, 370, objectColor[oSun]), 10);
  // The panel borders.
  EXPECT_EQ(pic.At(213, 100), Rgb(gd.colors.frame));
  EXPECT_EQ(pic.At(426, 100), Rgb(gd.colors.frame));
  EXPECT_EQ(pic.At(300, 240), Rgb(gd.colors.frame));
  const DispositorLayout l = computeDispositorLayout(640, 480);
  ASSERT_EQ(l.panel[0][1].size(), 10u);
  EXPECT_EQ(l.panel[0][1][0].obj, oSun);
  EXPECT_EQ(l.panel[0][1][0].x, 21);
  EXPECT_EQ(l.panel[0][1][0].y, 360);
  // The second ruler (the Moon) 36 degrees on: 180 - 36 = 144 degrees.
  EXPECT_EQ(l.panel[0][1][1].x, 106 + static_cast<int>(std::cos(144.0 * kRadPerDeg) * 213 * 0.4));
  EXPECT_EQ(l.panel[0][1][1].y, 360 + static_cast<int>(std::sin(144.0 * kRadPerDeg) * 240 * 0.35));
  // The Sun in Leo is its own sign dispositor, on a cycle of one.
  EXPECT_EQ(l.panel[0][1][0].dispositor, oSun);
  EXPECT_EQ(l.panel[0][1][0].depth, 1);
}

// Glyphs closer than a glyph's height are pushed up; within a frame they
// stay inside it (a glyph of 24 units reaches 12 from its centre): pushed
// out of the top they go down from their point instead, and an object
// outside the frame, whose glyph is not drawn, pushes none. Worked by hand.
TEST(SpreadGlyphs, CloseGlyphsMoveUp) {
  const GlyphFrame frame = {0, 0, 300, 300};
  const struct {
    const char *id;
    const GlyphFrame *frame;
    std::vector<PlacedObject> objects;     // glyph centres unset
    std::vector<std::pair<int, int>> glyphs;  // the centres expected
  } cases[] = {
      {"no frame",
       nullptr,
       {{1, 100, 100, 0, 0}, {2, 105, 104, 0, 0}, {3, 200, 100, 0, 0}},
       {{100, 112}, {105, 116 - 48}, {200, 112}}},  // 92 is still within 24 of 112
      {"no frame, above the picture",
       nullptr,
       {{1, 100, 10, 0, 0}, {2, 100, 10, 0, 0}, {3, 100, 10, 0, 0}},
       {{100, 22}, {100, -2}, {100, -26}}},
      {"out of the top: down from the point",
       &frame,
       {{1, 100, 10, 0, 0}, {2, 100, 10, 0, 0}, {3, 100, 10, 0, 0}},
       {{100, 22}, {100, 46}, {100, 70}}},
      {"within the frame as without",
       &frame,
       {{1, 100, 100, 0, 0}, {2, 105, 104, 0, 0}, {3, 200, 100, 0, 0}},
       {{100, 112}, {105, 68}, {200, 112}}},
      {"in from the edges",
       &frame,
       {{1, 3, 295, 0, 0}, {2, 298, 100, 0, 0}},
       {{12, 288}, {288, 112}}},
      {"an object outside pushes none",
       &frame,
       {{1, 150, -20, 0, 0}, {2, 150, 0, 0, 0}},
       {{150, -8}, {150, 12}}},
  };
  for (const auto &c : cases) {
    std::vector<PlacedObject> p = c.objects;
    SpreadGlyphs(&p, 24, c.frame);
    ASSERT_EQ(p.size(), c.glyphs.size()) << c.id;
    for (size_t i = 0; i < p.size(); i++) {
      EXPECT_EQ(p[i].glyphX, c.glyphs[i].first) << c.id << ", object " << i;
      EXPECT_EQ(p[i].glyphY, c.glyphs[i].second) << c.id << ", object " << i;
    }
  }
}

// Arrows of the dispositor chart at glyph scale 2: pulled in 16 units at
// each end, barbs of 9 (trunc(9 cos 135) = -6); between glyphs 30 apart
// (Saturn and Neptune, each the other's dispositor) only (30 - 13.5) / 2 =
// 8.25 at each end, so that the shaft keeps its direction and room for two
// heads. Worked by hand.
TEST(DispositorArrows, PulledInAsFarAsTheirLengthAllows) {
  const struct {
    const char *id;
    int from[2], to[2], scale;
    int shaft[4], barbs[2][2];
  } cases[] = {
      {"long", {0, 0}, {100, 0}, 2, {16, 0, 84, 0}, {{78, -6}, {78, 6}}},
      {"3-4-5 at scale 1", {0, 0}, {60, 80}, 1, {4, 6, 56, 74}, {{56, 70}, {52, 74}}},
      {"30 apart", {0, 0}, {30, 0}, 2, {8, 0, 22, 0}, {{16, -6}, {16, 6}}},
      {"30 apart, back", {30, 0}, {0, 0}, 2, {22, 0, 8, 0}, {{14, 6}, {14, -6}}},
      {"on one place", {5, 5}, {5, 5}, 2, {5, 5, 5, 5}, {{-1, -1}, {-1, 11}}},
  };
  for (const auto &c : cases) {
    const DispositorArrow a = dispositorArrow(c.from[0], c.from[1], c.to[0], c.to[1], c.scale);
    for (int i = 0; i < 4; i++) EXPECT_EQ(a.shaft[i], c.shaft[i]) << c.id << ", shaft " << i;
    for (int b = 0; b < 2; b++)
      for (int i = 0; i < 2; i++)
        EXPECT_EQ(a.barbs[b][i], c.barbs[b][i]) << c.id << ", barb " << b << " " << i;
    // The shaft points the way of the arrow.
    EXPECT_GE((a.shaft[2] - a.shaft[0]) * (c.to[0] - c.from[0]) +
                  (a.shaft[3] - a.shaft[1]) * (c.to[1] - c.from[1]),
              0)
        << c.id;
  }
}

}  // namespace
