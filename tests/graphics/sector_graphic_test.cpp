// The graphic sector chart: each body's dot at the angle of the library's
// swe_gauquelin_sector (rise and set of the disc centre), the boundary lines
// of its sector, the plus-zone band following _Yl, the panel's sector
// numbers, and the files as ImageMagick opens them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "driver/reset_state.h"
#include "graphics/engine/device.h"
#include "graphics/engine/graphics_main.h"
#include "graphics/engine/sector_graphic.h"
#include "support/picture_files.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

namespace fs = std::filesystem;

// The wheel left of the 160-unit panel on 640 x 480: centre (239, 239),
// outer base 240.4 on both axes.
constexpr int kCentre = 239;
constexpr double kBase = 240.4;

struct Point {
  int x, y;
};

// A point at the angle of sector count m (0 at the rising, the rising at the
// left, the upper culmination at the top) and fraction f of the base.
Point At(double m, double f) {
  const double a = (180.0 + 10.0 * m) * kRadPerDeg;
  return {kCentre + static_cast<int>(std::cos(a) * kBase * f),
          kCentre + static_cast<int>(std::sin(a) * kBase * f)};
}

int Near(const Picture &pic, Point p, int reach, int color) {
  int found = 0;
  for (int dy = -reach; dy <= reach; dy++)
    for (int dx = -reach; dx <= reach; dx++) found += pic.At(p.x + dx, p.y + dy) == Rgb(color);
  return found;
}

class SectorGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    ApplyRestrictionDefaults();
    us.noExit = true;
    dir_ = MakeTempDir();
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    castChart();
    ciChart[kMainChart] = ciChart[kCurrentChart];
    jdUt_ = kDaysPerCentury * cm.t + kJulianEpoch1900;
    us.charts.sectorChart = true;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    gd = GraphicsDevice{};
  }
  Picture Draw(const std::string &name) {
    const std::string path = dir_ + "/" + name;
    us.bitmapOutput = true;
    us.graphicsFileName = path.c_str();
    testing::internal::CaptureStderr();
    const int ok = GraphicsMain();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, 1) << err;
    return ReadPicture(path);
  }
  std::string dir_;
  double jdUt_ = 0.0;
};

// The bodies' dots at 0.63 of the base where the library's sectors put
// them, within the big point's reach; the sector's first boundary line
// crosses the number ring at 0.9. The chart is cast back to the zodiac.
TEST_F(SectorGraphicTest, DotsAtTheLibrarySectors) {
  const double sunBefore = cp0.longitude[oSun];
  const Picture pic = Draw("l.bmp");
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 480);
  EXPECT_EQ(cp0.longitude[oSun], sunBefore);
  const int bodies[][2] = {{oSun, SE_SUN},         {oMercury, SE_MERCURY}, {oMars, SE_MARS},
                           {oJupiter, SE_JUPITER}, {oSaturn, SE_SATURN},   {oUranus, SE_URANUS},
                           {oNeptune, SE_NEPTUNE}, {oPluto, SE_PLUTO}};
  double geopos[3] = {-(122.0 + 20.0 / 60.0), 47.6, 0.0};
  for (const auto &b : bodies) {
    SCOPED_TRACE(objectName[b[0]]);
    double sector;
    char error[256];
    ASSERT_EQ(swe_gauquelin_sector(jdUt_, b[1], nullptr, SEFLG_SWIEPH, 2, geopos, 0.0, 0.0,
                                   &sector, error),
              0)
        << error;
    const Point dot = At(sector - 1.0, kSectorRings.dot);
    EXPECT_GT(Near(pic, dot, 2, objectColor[b[0]]), 0) << sector << " at " << dot.x << "," << dot.y;
    EXPECT_NEAR(sectorScreenAngle(sector - 1.0), std::fmod(180.0 + 10.0 * (sector - 1.0), 360.0),
                1e-9);
    const Point line = At(std::floor(sector) - 1.0, 0.9);
    EXPECT_GT(Near(pic, line, 1, gd.colors.foreground), 0) << line.x << "," << line.y;
  }
  // The horizon runs through the centre from the rising to the setting.
  EXPECT_EQ(pic.At(kCentre - 100, kCentre), Rgb(gd.colors.frame));
  EXPECT_EQ(pic.At(kCentre + 100, kCentre), Rgb(gd.colors.frame));
}

// Sector 1 is a plus zone and sector 5 not, until _Yl 5 toggles it: the band
// at 0.96 in the middle of the sector.
TEST_F(SectorGraphicTest, PlusZoneBandFollowsTheTable) {
  const int red = rainbowColor[1];
  Picture pic = Draw("l.bmp");
  EXPECT_EQ(pic.At(At(0.5, 0.96).x, At(0.5, 0.96).y), Rgb(red));
  EXPECT_EQ(Near(pic, At(4.5, 0.96), 1, red), 0);
  us.sectorPlusZone[5] = true;
  pic = Draw("l5.bmp");
  EXPECT_EQ(pic.At(At(4.5, 0.96).x, At(4.5, 0.96).y), Rgb(red));
  // The panel's column of sector numbers (x = 485 + 15 characters of 6)
  // holds both zone colours: the Sun in sector 19, a plus zone, and the Moon
  // in a minus one.
  int plus = 0, minus = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 575; x <= 600; x++) {
      plus += pic.At(x, y) == Rgb(red);
      minus += pic.At(x, y) == Rgb(generalColor[5]);
    }
  EXPECT_GT(plus, 10);
  EXPECT_GT(minus, 10);
}

// The sector chart written by the program as BMP and PNG, opened by
// ImageMagick with the size asked for: the panel adds 160 units, _v0 puts the
// info line in its place.
TEST(SectorGraphicFiles, OpenWithTheirSize) {
  struct Case {
    const char *id;
    std::vector<std::string> args;
    const char *size;
  } cases[] = {
      {"with the panel", {"-l"}, "640x480"},
      {"with the info line", {"-l", "-v0"}, "480x480"},
  };
  for (const Case &c : cases) {
    for (const char *ext : {"bmp", "png"}) {
      SCOPED_TRACE(std::string(c.id) + " " + ext);
      const std::string dir = MakeTempDir();
      std::vector<std::string> args = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const std::string file = std::string("l.") + ext;
      args.push_back("-Xo");
      args.push_back(file);
      RunOptions options;
      options.cwd = dir;
      options.noInput = true;
      const RunResult r = RunZenotar(args, options);
      EXPECT_EQ(r.status, 0) << r.err;
      const std::string command = "identify -format '%wx%h' '" + dir + "/" + file + "' 2>&1";
      FILE *p = popen(command.c_str(), "r");
      char buf[256] = "";
      if (!std::fgets(buf, sizeof buf, p)) buf[0] = '\0';
      pclose(p);
      EXPECT_EQ(std::string(buf), c.size);
      fs::remove_all(dir);
    }
  }
}

}  // namespace
