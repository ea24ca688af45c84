// The themed wheel: every glyph and leader where the library puts its
// object, read back from the PNG by ImageMagick; no two marks overlapping
// and none leaving the picture on crowded wheels; the glyph spreading.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "app/switches.h"
#include "graphics/cairo/render.h"
#include "graphics/cairo/text_painter.h"
#include "graphics/cairo/wheel_layout.h"
#include "graphics/engine/themed_drawings.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "support/run_binary.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The layout the renderer makes of a drawing at a size.
render::WheelLayout Layout(const drawing::WheelDrawing &d, int size) {
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t *cr = cairo_create(s);
  render::WheelLayout l;
  {
    render::TextPainter text(cr);
    l = render::LayoutWheel(d, size, size, text);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return l;
}

std::string RenderPng(const drawing::WheelDrawing &d, int size, const std::string &path,
                      const char *theme = "light") {
  drawing::RenderRequest q;
  q.kind = drawing::DrawingKind::kWheel;
  q.theme = theme;
  q.widthPx = q.heightPx = size;
  q.outputPath = path;
  q.wheel = d;
  return render::Render(q, nullptr);
}

class ThemedWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    ApplyRestrictionDefaults();
    us.noExit = true;
    dir_ = MakeTempDir();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Applies the switches and casts the example chart as the main chart.
  void Cast(const std::string &switches) {
    std::vector<std::string> words = Words("zenotar " + switches);
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (!switches.empty()) {
      ASSERT_NE(ApplySwitches(static_cast<int>(words.size()), argv.data()), 0);
    }
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    castChart(castOptionsOf(us, is));
    ciChart[kMainChart] = ciChart[kCurrentChart];
  }
  std::string dir_;
};

// The screen angle of a longitude with the Ascendant at the left, the zodiac
// running counter-clockwise: from the chart's own cusp, not the renderer's.
double ExpectedAngleDeg(double lonDeg) {
  return std::fmod(180.0 + lonDeg - cp0.cusp[1] + 720.0, 360.0);
}

double AngleOf(double x, double y, double cx, double cy) {
  return std::fmod(std::atan2(cy - y, x - cx) * 180.0 / kPi + 360.0, 360.0);
}

double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The pixels that differ between two pictures of the same size.
std::vector<std::pair<int, int>> Differences(const Picture &a, const Picture &b, int least) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++) {
      const auto p = a.At(x, y), q = b.At(x, y);
      int d = 0;
      for (int c = 0; c < 3; c++) d = std::max(d, std::abs(p[c] - q[c]));
      if (d > least) out.push_back({x, y});
    }
  return out;
}

TEST_F(ThemedWheelTest, GlyphsAndLeadersStandAtTheLibrarysLongitudes) {
  Cast("");
  drawing::WheelDrawing d;
  ASSERT_TRUE(ThemedWheel(false, &d));
  d.aspects.clear();  // the lines would mark the objects too
  constexpr int kSize = 900;
  const render::WheelLayout l = Layout(d, kSize);
  const std::string whole = dir_ + "/whole.png";
  ASSERT_EQ(RenderPng(d, kSize, whole), "");
  const Picture all = ReadPictureByImageMagick(whole);
  ASSERT_EQ(all.width, kSize);
  const std::vector<drawing::RingObject> &objects = d.rings[0].objects;
  ASSERT_GE(objects.size(), 15u);
  int glyphsChecked = 0;
  for (size_t k = 0; k < objects.size(); k++) {
    const drawing::RingObject &o = objects[k];
    SCOPED_TRACE(objectName[o.object]);
    // The picture without the object: what differs is the object's. Objects
    // within a fifth of a degree of it (the Sun and Venus of this chart) share
    // its leader's end and go with it.
    drawing::WheelDrawing without = d;
    std::vector<drawing::RingObject> &left = without.rings[0].objects;
    left.erase(std::remove_if(left.begin(), left.end(),
                              [&](const drawing::RingObject &x) {
                                return AngleApart(x.lonDeg, o.lonDeg) < 0.2;
                              }),
               left.end());
    const std::string path = dir_ + "/without.png";
    ASSERT_EQ(RenderPng(without, kSize, path), "");
    const Picture rest = ReadPictureByImageMagick(path);
    // Strong differences only for the leader: a neighbour whose glyph moves
    // turns its own leader a little, which shades the edge's pixels anew.
    const std::vector<std::pair<int, int>> diff = Differences(all, rest, 40);
    const std::vector<std::pair<int, int>> strong = Differences(all, rest, 120);
    ASSERT_FALSE(diff.empty());
    const double expected = ExpectedAngleDeg(cp0.longitude[o.object]);
    const render::RingBand &band = l.rings[0];
    // The leader's end: the changed pixels on the ring's outer edge.
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (auto [x, y] : strong) {
      const double r = std::hypot(x + 0.5 - l.cx, y + 0.5 - l.cy);
      if (std::fabs(r - band.outer) > 1.5) continue;
      const double a = AngleOf(x + 0.5, y + 0.5, l.cx, l.cy) * kPi / 180.0;
      sx += std::cos(a);
      sy += std::sin(a);
      n++;
    }
    ASSERT_GT(n, 0);
    const double leader = std::fmod(std::atan2(sy, sx) * 180.0 / kPi + 360.0, 360.0);
    EXPECT_LE(AngleApart(leader, expected), 0.25) << leader << " " << expected;
    // The glyph, where no neighbour crowds it: the changed pixels round the
    // glyph's radius, their box's centre.
    bool alone = true;
    for (const drawing::RingObject &other : objects)
      if (&other != &o && AngleApart(other.lonDeg, o.lonDeg) < 9.0) alone = false;
    if (!alone) continue;
    int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
    for (auto [x, y] : diff) {
      const double r = std::hypot(x + 0.5 - l.cx, y + 0.5 - l.cy);
      if (std::fabs(r - band.glyphR) > band.glyphPx * 0.55) continue;
      if (AngleApart(AngleOf(x + 0.5, y + 0.5, l.cx, l.cy), expected) > 8.0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    ASSERT_GE(x1, 0);
    const double gx = (x0 + x1 + 1) / 2.0, gy = (y0 + y1 + 1) / 2.0;
    const double a = expected * kPi / 180.0;
    const double ex = l.cx + band.glyphR * std::cos(a), ey = l.cy - band.glyphR * std::sin(a);
    const double halfWidth = (x1 + 1 - x0) / 2.0;
    EXPECT_LE(std::hypot(gx - ex, gy - ey), halfWidth) << gx << "," << gy << " " << ex << "," << ey;
    glyphsChecked++;
  }
  EXPECT_GE(glyphsChecked, 3);
}

// Every box of every mark: within the picture, and apart from every other.
void ExpectNoOverlaps(const drawing::WheelDrawing &d, int size) {
  const render::WheelLayout l = Layout(d, size);
  std::vector<render::Box> boxes;
  for (const render::PlacedMark &m : l.marks) {
    boxes.push_back(m.glyphBox);
    boxes.push_back(m.labelBox);
    boxes.push_back(m.minutesBox);
  }
  size_t expected = 0;
  for (const drawing::ChartRing &r : d.rings) expected += 3 * r.objects.size();
  ASSERT_EQ(boxes.size(), expected);
  for (size_t i = 0; i < boxes.size(); i++) {
    const render::Box &b = boxes[i];
    EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= size && b.y1 <= size) << "box " << i;
    EXPECT_GT(b.x1 - b.x0, 0.5) << "box " << i << " has no ink";
    for (size_t j = i + 1; j < boxes.size(); j++)
      EXPECT_FALSE(render::Overlap(b, boxes[j])) << "boxes " << i << " and " << j;
  }
}

TEST_F(ThemedWheelTest, NoMarksOverlapOnCrowdedWheels) {
  struct Case {
    const char *id;
    std::string switches;
    int rings;  // 0: a single chart with a stellium put in
  };
  const Case cases[] = {
      {"stellium of six within 8 degrees", "", 0},
      {"uranians", "-u", 1},
      {"fixed stars", "-U", 1},
      {"uranians and stars", "-u -U", 1},
      {"bi-wheel", "", 2},
      {"quad-wheel with the uranians", "-u", 4},
  };
  for (const Case &c : cases) {
    for (int size : {500, 900}) {
      SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(size));
      SetUp();
      Cast(c.switches);
      drawing::WheelDrawing d;
      if (c.rings >= 2) {
        CastComparisonPartner();
        is.relationMode = c.rings == 4 ? kModeQuadWheel : kModeComparison;
        ciChart[kSlot3] = MakeChartInfo(3, 1, 2001, 12.0, 0.0, 0.0, 0.0, 51.3);
        ciChart[kSlot4] = MakeChartInfo(12, 24, 1968, 6.0, 0.0, -1.0, -13.24, 52.31);
      }
      ASSERT_TRUE(ThemedWheel(false, &d));
      ASSERT_EQ(d.rings.size(), static_cast<size_t>(std::max(1, c.rings)));
      if (c.rings == 0) {
        // Six objects within 8 degrees of each other.
        const double at[] = {100.0, 101.2, 103.0, 104.9, 106.5, 108.0};
        int put = 0;
        for (drawing::RingObject &o : d.rings[0].objects)
          if (o.object >= oMercury && o.object <= oSaturn && put < 6) o.lonDeg = at[put++];
        ASSERT_EQ(put, 5);
        d.rings[0].objects[0].lonDeg = 107.3;
      }
      ExpectNoOverlaps(d, size);
      TearDown();
    }
  }
}

TEST(ThemedGlyphs, TheFontsGlyphsAndTheStrokeGlyphWhereTheFontsHaveNone) {
  // The symbols Unicode has come from the fonts; the uranians', which it
  // lacks, from the program's own strokes, with ink of a glyph's size.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  cairo_t *cr = cairo_create(s);
  {
    render::TextPainter text(cr);
    struct Case {
      int object;
      bool stroke;
    };
    for (const Case c : {Case{oSun, false}, Case{oChiron, false}, Case{oPallas, false},
                         Case{oNode, false}, Case{oLilith, false}, Case{oFirstUranian, true},
                         Case{oLastUranian, true}}) {
      SCOPED_TRACE(c.object);
      drawing::RingObject o;
      o.object = c.object;
      const render::InkSize ink = text.Measure(render::ObjectMark(o), 40.0);
      EXPECT_EQ(text.usedStroke(), c.stroke);
      EXPECT_GT(ink.width, 10.0);
      EXPECT_LT(ink.width, 60.0);
      EXPECT_GT(ink.height, 10.0);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

TEST(SpreadOnCircle, KeepsNeighboursApartAndClustersOnTheirDegrees) {
  struct Case {
    const char *id;
    std::vector<double> at;
    double sepDeg;
  };
  const Case cases[] = {
      {"far apart stay", {10.0, 100.0, 200.0}, 10.0},
      {"a pair", {50.0, 52.0}, 6.0},
      {"over the start of the circle", {357.0, 359.0, 1.0, 3.0}, 5.0},
      {"a stellium", {100.0, 101.0, 102.0, 103.0, 104.0, 108.0}, 6.0},
      {"two clusters meeting", {10.0, 11.0, 22.0, 23.0}, 6.0},
      {"full circle", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 30.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<double> out = render::SpreadOnCircle(c.at, c.sepDeg);
    ASSERT_EQ(out.size(), c.at.size());
    for (size_t i = 0; i < out.size(); i++)
      for (size_t j = i + 1; j < out.size(); j++)
        EXPECT_GE(AngleApart(out[i], out[j]), c.sepDeg - 1e-6) << i << " " << j;
    // An object far from every other stays where it is; a cluster's
    // displacements sum to nothing (it stands centred on its degrees).
    double sum = 0.0;
    for (size_t i = 0; i < out.size(); i++) {
      double d = std::fmod(out[i] - c.at[i] + 540.0, 360.0) - 180.0;
      sum += d;
    }
    if (std::string(c.id) != "full circle") {
      EXPECT_NEAR(sum, 0.0, 1e-6);
    }
  }
  const std::vector<double> apart = render::SpreadOnCircle({10.0, 100.0, 200.0}, 10.0);
  EXPECT_DOUBLE_EQ(apart[1], 100.0);
}

}  // namespace
