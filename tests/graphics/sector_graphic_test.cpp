// The graphic sector chart: each body's dot at the angle of the library's
// swe_gauquelin_sector (rise and set of the disc centre), the boundary lines
// of its sector, the plus-zone band following _Yl, the panel's sector
// numbers, and the files as ImageMagick opens them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/sector_graphic.h"
#include "support/drawn_chart_fixture.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "swephexp.h"

namespace {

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

class SectorGraphicTest : public DrawnChartTest {
 protected:
  void SetUp() override {
    DrawnChartTest::SetUp();
    us.charts.sectorChart = true;
  }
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
    EXPECT_GT(CountNear(pic, dot.x, dot.y, 2, objectColor[b[0]]), 0)
        << sector << " at " << dot.x << "," << dot.y;
    EXPECT_NEAR(sectorScreenAngle(sector - 1.0), std::fmod(180.0 + 10.0 * (sector - 1.0), 360.0),
                1e-9);
    const Point line = At(std::floor(sector) - 1.0, 0.9);
    EXPECT_GT(CountNear(pic, line.x, line.y, 1, gd.colors.foreground), 0)
        << line.x << "," << line.y;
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
  EXPECT_EQ(CountNear(pic, At(4.5, 0.96).x, At(4.5, 0.96).y, 1, red), 0);
  us.sectorPlusZone[5] = true;
  pic = Draw("l5.bmp");
  EXPECT_EQ(pic.At(At(4.5, 0.96).x, At(4.5, 0.96).y), Rgb(red));
  // The panel's column of sector numbers (x = 485 + 15 characters of 6)
  // holds both zone colours: the Sun in sector 19, a plus zone, and the Moon
  // in a minus one.
  EXPECT_GT(CountIn(pic, 575, 0, 600, 479, red), 10);
  EXPECT_GT(CountIn(pic, 575, 0, 600, 479, generalColor[5]), 10);
}

// The sector chart written by the program as BMP and PNG, opened by
// ImageMagick with the size asked for: the panel adds 160 units, _v0 puts the
// info line in its place.
TEST(SectorGraphicFiles, OpenWithTheirSize) {
  ExpectChartFilesOpenWithTheirSize("l", {
      {"with the panel", {"-l"}, "640x480"},
      {"with the info line", {"-l", "-v0"}, "480x480"},
  });
}

}  // namespace
