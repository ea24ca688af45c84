// The second horizon form (_Z0) of the Seattle chart (20 August 1995,
// 10:30 pm, zone 5, 122W20 47N36) on 480 x 480 at scale 2: the disc
// hand-worked, each body's point where the library's swe_azalt puts it (and
// with _Ze where its right ascension, declination and swe_sidtime put it),
// the ecliptic's points likewise, the rings and rim labels; the BMP is read
// back by netpbm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/polar_horizon_graphic.h"
#include "support/drawn_chart_fixture.h"
#include "support/picture_files.h"
#include "swephexp.h"

namespace {

constexpr double kPlaceEastDeg = -(122.0 + 20.0 / 60.0);
constexpr double kPlaceLatDeg = 47.0 + 36.0 / 60.0;
constexpr int kLtGray = 7;

// 480 x 480, glyph scale 2, text scale 1, info line on: m = 12; the disc
// may be 480 - 24 - 52 = 404 across and 480 - 10 - 24 - 24 = 422 down, so
// the rim's radius is 202 about (240, 470 / 2).
constexpr int kCx = 240, kCy = 235, kRadius = 202;

// Where a point of azimuth (from the north through the east) and altitude
// lands: (90 - altitude) / 180 of the rim out, the north up, the east left.
void Expected(double azNorthDeg, double altDeg, int *x, int *y) {
  const double r = kRadius * (90.0 - altDeg) / 180.0, a = azNorthDeg * kRadPerDeg;
  *x = kCx - static_cast<int>(std::lround(r * std::sin(a)));
  *y = kCy - static_cast<int>(std::lround(r * std::cos(a)));
}

class PolarHorizonTest : public DrawnChartTest {
 protected:
  void SetUp() override {
    DrawnChartTest::SetUp();
    us.charts.horizonChart = true;
    us.charts.horizonPolar = true;
  }
};

TEST_F(PolarHorizonTest, DiscByHand) {
  const PolarHorizonFrame f = polarHorizonFrame(480, 480, 2, 1, true);
  EXPECT_EQ(f.cx, kCx);
  EXPECT_EQ(f.cy, kCy);
  EXPECT_EQ(f.radius, kRadius);
  // Without the info line the disc is centred on the whole height.
  EXPECT_EQ(polarHorizonFrame(480, 480, 2, 1, false).cy, 240);
  // A wide chart: the height rules, 400 - 10 - 24 - 24 = 342 across.
  EXPECT_EQ(polarHorizonFrame(800, 400, 2, 1, true).radius, 171);
  int x, y;
  polarHorizonPoint(f, 0.0, 90.0, &x, &y);  // the zenith at the centre
  EXPECT_EQ(x, kCx);
  EXPECT_EQ(y, kCy);
  polarHorizonPoint(f, 90.0, 0.0, &x, &y);  // the east point half way out to the left
  EXPECT_EQ(x, kCx - kRadius / 2);
  EXPECT_EQ(y, kCy);
  polarHorizonPoint(f, 180.0, -90.0, &x, &y);  // the nadir on the rim, due south below
  EXPECT_EQ(x, kCx);
  EXPECT_EQ(y, kCy + kRadius);
}

// Each body's point (one unit in its colour) within a unit of where the
// library puts it: swe_azalt's azimuth runs from the south through the west.
TEST_F(PolarHorizonTest, PointsAgreeWithTheLibrary) {
  struct Case {
    const char *id;
    bool equatorial;
  } cases[] = {{"horizon frame about the zenith", false},
               {"equatorial frame about the celestial pole", true}};
  const int bodies[][2] = {{oSun, SE_SUN}, {oMars, SE_MARS}, {oJupiter, SE_JUPITER},
                           {oSaturn, SE_SATURN}, {oUranus, SE_URANUS}, {oPluto, SE_PLUTO}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    us.horizonEquatorial = c.equatorial;
    const Picture pic = Draw(std::string("z0") + (c.equatorial ? "e" : "") + ".bmp");
    ASSERT_EQ(pic.width, 480);
    ASSERT_EQ(pic.height, 480);
    EXPECT_TRUE(us.charts.horizonPolar);  // the text chart keeps its turn
    for (const auto &b : bodies) {
      double xx[6], azNorth, alt;
      char error[256];
      if (c.equatorial) {
        ASSERT_GE(swe_calc_ut(jdUt_, b[1], SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error), 0);
        const double hourAngle = swe_sidtime(jdUt_) * 15.0 + kPlaceEastDeg - xx[0];
        azNorth = std::fmod(hourAngle + 180.0 + 720.0, 360.0);  // the meridian due south
        alt = xx[1];
      } else {
        ASSERT_GE(swe_calc_ut(jdUt_, b[1], SEFLG_SWIEPH, xx, error), 0) << error;
        double geopos[3] = {kPlaceEastDeg, kPlaceLatDeg, 0.0}, hor[3];
        swe_azalt(jdUt_, SE_ECL2HOR, geopos, 0.0, 0.0, xx, hor);
        azNorth = std::fmod(hor[0] + 180.0, 360.0);
        alt = hor[1];
      }
      int x, y;
      Expected(azNorth, alt, &x, &y);
      EXPECT_GT(CountIn(pic, x - 1, y - 1, x + 1, y + 1, objectColor[b[0]]), 0)
          << objectName[b[0]] << " at " << x << "," << y;
    }
  }
}

// The ecliptic's points in light grey where swe_azalt puts the ecliptic of
// date, every 2 degrees of longitude; not drawn with _Ze.
TEST_F(PolarHorizonTest, EclipticAgreesWithTheLibrary) {
  const Picture pic = Draw("ecl.bmp");
  us.horizonEquatorial = true;
  const Picture equatorial = Draw("ecle.bmp");
  double geopos[3] = {kPlaceEastDeg, kPlaceLatDeg, 0.0};
  int lit = 0, litEquatorial = 0, points = 0;
  for (int lon = 0; lon < 360; lon += 2, points++) {
    double ecl[3] = {static_cast<double>(lon), 0.0, 1.0}, hor[3];
    swe_azalt(jdUt_, SE_ECL2HOR, geopos, 0.0, 0.0, ecl, hor);
    int x, y;
    Expected(std::fmod(hor[0] + 180.0, 360.0), hor[1], &x, &y);
    lit += CountIn(pic, x - 1, y - 1, x + 1, y + 1, kLtGray) > 0;
    litEquatorial += CountIn(equatorial, x - 1, y - 1, x + 1, y + 1, kLtGray) > 0;
  }
  EXPECT_GE(lit * 100, points * 90);  // glyphs may cover a few
  // The frame colour is light grey too: labels may stand on a few.
  EXPECT_LE(litEquatorial * 100, points * 10);
}

// The horizon and the rim in the foreground colour to the north-east, the
// rings of 30 degrees in the dim colour, the north letter and the "330"
// degree label just outside the rim in the frame colour.
TEST_F(PolarHorizonTest, RingsAndRimLabels) {
  const Picture pic = Draw("rings.bmp");
  int x, y;
  Expected(45.0, 0.0, &x, &y);
  EXPECT_GT(CountIn(pic, x - 1, y - 1, x + 1, y + 1, gd.colors.foreground), 0);
  Expected(45.0, -90.0, &x, &y);
  EXPECT_GT(CountIn(pic, x - 1, y - 1, x + 1, y + 1, gd.colors.foreground), 0);
  Expected(45.0, 30.0, &x, &y);
  EXPECT_GT(CountIn(pic, x - 1, y - 1, x + 1, y + 1, gd.colors.dim), 0);
  EXPECT_EQ(CountIn(pic, x - 1, y - 1, x + 1, y + 1, gd.colors.foreground), 0);
  // "N": 6 units past the rim and 4 more for half the letter's height.
  EXPECT_GT(CountIn(pic, kCx - 3, kCy - kRadius - 14, kCx + 3, kCy - kRadius - 6, gd.colors.frame),
            3);
  // " 330" and the degree mark, centred 208 + 6 units out at 330 degrees:
  // x = 240 + 0.5 * 214 = 347, y = 235 - 0.866 * 208 - 3.5 = 51.
  EXPECT_GT(CountIn(pic, 336, 46, 362, 56, gd.colors.frame), 15);
  EXPECT_EQ(CountIn(pic, 300, 46, 325, 56, gd.colors.frame), 0);
}

}  // namespace
