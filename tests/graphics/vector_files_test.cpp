// The Seattle chart's wheel (20 August 1995, 10:30 pm, zone 5, 122W20 47N36)
// written as PostScript, SVG and a metafile, rendered to pictures of the chart's size
// by the formats' own readers, and measured against the BMP: each object's
// dot must lie where the bitmap has it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
// How far a rendered dot may lie from the bitmap's, in pixels.
constexpr double kDotTolerancePixels = 3.0;
// How far an anti-aliased or rounded colour may be from the palette's, per
// channel.
constexpr int kColourTolerance = 40;

bool Near(const std::vector<uint8_t> &rgb, int colour) {
  for (int i = 0; i < 3; i++)
    if (std::abs(rgb[i] - kRgbColor[colour][i]) > kColourTolerance) return false;
  return true;
}

// The distance from (x, y) to the nearest pixel of the colour within r; a
// large value when there is none.
double NearestOfColour(const Picture &p, int x, int y, int colour, int r) {
  double best = 1e9;
  for (int dy = -r; dy <= r; dy++)
    for (int dx = -r; dx <= r; dx++) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
      if (Near(p.At(px, py), colour)) best = std::min(best, std::hypot(dx, dy));
    }
  return best;
}

class VectorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeSettings();
    InitializeTables();
    InitializeOrbitalElements();
    SetObjectColors();
    ApplyRestrictionDefaults();
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    castChart(castOptionsOf(us, is));
    dir_ = MakeTempDir();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes the wheel with the switches and renders it with the command;
  // the picture.
  Picture Render(const std::vector<std::string> &switches, const std::string &render,
                 const std::string &picture) {
    const RunResult r = RunExampleChartIn(dir_, switches);
    EXPECT_EQ(r.status, 0) << r.err;
    if (!render.empty()) {
      EXPECT_EQ(Shell(dir_, render + " && echo rendered"), "rendered\n");
    }
    return ReadPictureByImageMagick(dir_ + "/" + picture);
  }
  std::string dir_;
};

struct FormatCase {
  const char *id;
  std::vector<std::string> switches;
  const char *render;   // the reader that makes the picture
  const char *picture;
};

TEST_F(VectorFiles, DotsLieWhereTheBitmapHasThem) {
  const Picture bmp = Render({"-Xo", "w.bmp"}, "", "w.bmp");
  ASSERT_EQ(bmp.width, 640);
  ASSERT_EQ(bmp.height, 480);
  // The dots of the wheel: half the outer base radius out from the centre
  // (239, 239), the Ascendant at the left.
  struct Dot {
    int obj, x, y;
  };
  std::vector<Dot> dots;
  for (int o = 0; o < kObjectCount; o++) {
    if (restrictObject[o] || o == us.centerObject) continue;
    const double a = (180.0 - cp0.longitude[o] + cp0.cusp[1]) * kPi / 180.0;
    const Dot d{o, 239 + static_cast<int>(std::cos(a) * 240.4 * 0.5),
                239 + static_cast<int>(std::sin(a) * 240.4 * 0.5)};
    // Where dots touch another object's, the colour belongs to either.
    bool alone = true;
    for (const Dot &e : dots) alone = alone && std::abs(e.x - d.x) + std::abs(e.y - d.y) > 4;
    if (alone && Near(bmp.At(d.x, d.y), objectColor[o])) dots.push_back(d);
  }
  ASSERT_GE(dots.size(), 12u);

  const FormatCase cases[] = {
      {"encapsulated PostScript", {"-Xp", "-Xo", "w.eps"},
       "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=w.png w.eps "
       "-c showpage",
       "w.png"},
      {"SVG", {"-Xo", "w.svg"}, "rsvg-convert -o w.png w.svg", "w.png"},
      // 1280 file units an inch, 12 a chart unit: a pixel a unit at 106 2/3 dpi.
      {"metafile", {"-XM", "-Xo", "w.wmf"},
       "convert -density 106.6667 w.wmf -crop 640x480+0+0 +repage w.png", "w.png"},
  };
  for (const FormatCase &c : cases) {
    const Picture pic = Render(c.switches, c.render, c.picture);
    ASSERT_EQ(pic.width, 640) << c.id;
    ASSERT_EQ(pic.height, 480) << c.id;
    for (const Dot &d : dots)
      EXPECT_LE(NearestOfColour(pic, d.x, d.y, objectColor[d.obj], 6), kDotTolerancePixels)
          << c.id << ": " << objectName[d.obj] << " at " << d.x << ", " << d.y;
  }
}

}  // namespace
