// The graphic ephemeris: each body's track at the pixel where the library's
// swe_calc_ut longitude of that day puts it, a track through 0 degrees
// leaving at one side and coming back at the other, the glyph spreading,
// and the files as ImageMagick opens them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/ephemeris_graphic.h"
#include "support/drawn_chart_fixture.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "swephexp.h"

namespace {

constexpr int kBodies[][2] = {{oSun, SE_SUN},         {oMars, SE_MARS},   {oJupiter, SE_JUPITER},
                              {oSaturn, SE_SATURN},   {oPluto, SE_PLUTO}, {oUranus, SE_URANUS}};

// The library's geocentric longitude at 10:30 pm in zone 5 (3:30 UT the next
// day) of a date.
double LibraryLongitude(int body, int month, int day, int year) {
  const double jd = swe_julday(year, month, day, 22.5 + 5.0, SE_GREG_CAL);
  double xx[6];
  char error[256];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, error), 0) << error;
  return xx[0];
}

class EphemerisGraphicTest : public DrawnChartTest {
 protected:
  void SetUp() override {
    DrawnChartTest::SetUp();
    us.charts.ephemeris = true;
  }
};

// August 1995 on 480 x 480 at glyph scale 2 with the info line: b = 24, so
// longitude runs from x = 24 to 456, 1.2 units a degree; the days from y =
// 12 x 2 + 8 x 2 = 40 down to 479 - 24 - 10 = 445, 405 / 30 = 13.5 units a
// day.
TEST_F(EphemerisGraphicTest, TracksAtTheLibraryLongitudes) {
  const Picture pic = Draw("e.bmp");
  ASSERT_EQ(pic.width, 480);
  ASSERT_EQ(pic.height, 480);
  const EphemerisFrame f = ephemerisFrame(480, 480, false, true, 2, 1, 31);
  EXPECT_EQ(f.left, 24);
  EXPECT_EQ(f.right, 456);
  EXPECT_EQ(f.top, 40);
  EXPECT_EQ(f.bottom, 445);
  for (const auto &b : kBodies) {
    for (int day : {1, 11, 20, 31}) {
      SCOPED_TRACE(std::string(objectName[b[0]]) + " on the " + std::to_string(day));
      const double lon = LibraryLongitude(b[1], 8, day, 1995);
      const int x = 24 + static_cast<int>(lon * 432.0 / 360.0);
      const int y = 40 + static_cast<int>((day - 1) * 405.0 / 30.0);
      EXPECT_EQ(ephemerisX(f, lon), x);
      EXPECT_EQ(ephemerisY(f, day - 1), y);
      EXPECT_GT(CountNear(pic, x, y, 1, objectColor[b[0]]), 0) << x << "," << y;
    }
  }
  // A sign boundary, dotted in the dim colour: Cancer starts at x = 24 + 3 x 36.
  EXPECT_GT(CountIn(pic, 132, 100, 132, 200, gd.colors.dim), 20);
}

// The Moon passes 0 degrees in mid-August 1995: its track leaves at the right
// edge and comes back at the left; nothing of it runs across the middle
// (x 130..290, clear of Neptune and Pluto, the other bodies of its colour).
TEST_F(EphemerisGraphicTest, TrackThroughAriesWrapsAtTheEdges) {
  const Picture pic = Draw("e.bmp");
  const EphemerisFrame f = ephemerisFrame(480, 480, false, true, 2, 1, 31);
  int before = 0;
  for (int day = 1; day < 31; day++) {
    if (LibraryLongitude(SE_MOON, 8, day, 1995) > 300.0 &&
        LibraryLongitude(SE_MOON, 8, day + 1, 1995) < 60.0)
      before = day;
  }
  ASSERT_GT(before, 0);
  const int moon = objectColor[oMoon];
  const int y1 = ephemerisY(f, before - 1), y2 = ephemerisY(f, before);
  int across = 0, atRight = 0, atLeft = 0;
  for (int y = y1; y <= y2; y++) {
    for (int x = 130; x <= 290; x++) across += pic.At(x, y) == Rgb(moon);
    atRight += pic.At(f.right, y) == Rgb(moon);
    atLeft += pic.At(f.left, y) == Rgb(moon);
  }
  EXPECT_EQ(across, 0);
  EXPECT_GT(atRight, 0);
  EXPECT_GT(atLeft, 0);
}

// The year form: b = 30 and a row for each of the 365 days; Saturn on 1 July
// 1995 (day 182) at the library's longitude.
TEST_F(EphemerisGraphicTest, YearFormRowsPerDay) {
  us.searchYears = 1;
  const Picture pic = Draw("ey.bmp");
  ASSERT_EQ(pic.width, 480);
  const EphemerisFrame f = ephemerisFrame(480, 480, true, true, 2, 1, 365);
  EXPECT_EQ(f.left, 30);
  for (const auto &b : kBodies) {
    SCOPED_TRACE(objectName[b[0]]);
    const double lon = LibraryLongitude(b[1], 7, 1, 1995);
    const int x = 30 + static_cast<int>(lon * 420.0 / 360.0);
    const int y = 40 + static_cast<int>(181 * 405 / 364);
    EXPECT_GT(CountNear(pic, x, y, 1, objectColor[b[0]]), 0) << x << "," << y;
  }
}

// Two glyph centres 2 units apart are pushed apart to the separation asked
// for, each by less than that; one far away stays.
TEST(SpreadAlongAxis, CloseCentresMoveApart) {
  std::vector<double> x = {100.0, 102.0, 300.0};
  spreadAlongAxis(&x, 10.0, 96);
  EXPECT_GE(x[1] - x[0], 9.5);
  EXPECT_GT(x[0], 90.0);
  EXPECT_LT(x[1], 112.0);
  EXPECT_EQ(x[2], 300.0);
}

// The month and the year ephemeris written by the program as BMP and PNG,
// opened by ImageMagick with the size asked for.
TEST(EphemerisGraphicFiles, OpenWithTheirSize) {
  ExpectChartFilesOpenWithTheirSize("e", {
      {"month", {"-E"}, "480x480"},
      {"year", {"-Ey", "-Xw", "600", "800"}, "600x800"},
  });
}

// Every day of the span is held while it is drawn: a span of thousands of
// years would take gigabytes, so the graphic form stops at a century with an
// error and writes no file, while the text ephemeris takes the same span.
TEST(EphemerisGraphicFiles, RefusesSpansOverACentury) {
  const std::string dir = MakeTempDir();
  RunResult r = RunExampleChartIn(dir, {"-EY", "20000", "-Xb", "-Xo", "long.bmp"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Zenotar: The graphic ephemeris covers at most 100 years; the text ephemeris "
            "(without /X) covers more.\n");
  EXPECT_FALSE(std::ifstream(dir + "/long.bmp").good());
  RunResult text = RunExampleChartIn(dir, {"-EY", "101", "-R0", "-R", "1"});
  EXPECT_EQ(text.status, 0) << text.err;
  // One heading a month: 101 years from 1995 on.
  size_t months = 0;
  for (size_t at = text.out.find("Mo/Dy/Yr"); at != std::string::npos;
       at = text.out.find("Mo/Dy/Yr", at + 1))
    months++;
  EXPECT_EQ(months, 101u * 12u);
  std::filesystem::remove_all(dir);
}

}  // namespace
