// The world map, globes, constellation map and graphic astro-graph of the
// Seattle chart (20 August 1995, 10:30 pm, zone 5, 122W20 47N36): the
// projections hand-worked, the astro-graph's meridian columns against the
// library's right ascension and sidereal time, its rising curve against the
// library's rise times, coastline pixels read back from the BMP by netpbm,
// and every mode written as BMP and PNG and opened by ImageMagick.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/astro_graph_map.h"
#include "graphics/engine/device.h"
#include "graphics/engine/map_data.h"
#include "graphics/engine/world_map.h"
#include "support/drawn_chart_fixture.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

double Wrap360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0.0 ? x + 360.0 : x;
}

class WorldMapTest : public DrawnChartTest {
 protected:
  MapProjection Flat(int rotationDeg) const {
    MapProjection p{};
    p.kind = kFlatMap;
    p.rotationDeg = rotationDeg;
    p.scale = 2;
    p.width = 720;
    p.height = 360;
    return p;
  }
};

// Hand-worked: x = s (r - west longitude + 181), y = s (90 - latitude);
// the elliptical row at 60N is round(sqrt(90^2 - 30^2)) = 67 degrees half
// wide; the globe's north pole at tilt 0 is the top of the outline and at
// tilt -90 its centre; the polar globe's pole is its centre.
TEST_F(WorldMapTest, ProjectionsByHand) {
  struct Case {
    const char *id;
    MapProjection p;
    double x, y;
    int sx, sy;
    bool visible;
  } cases[] = {
      {"flat: a map point is s times its degrees", Flat(0), 181, 38, 362, 76, true},
      {"elliptical 60N at the left edge: 180 - 180 * 67 / 90 = 46", {kFlatMap, 0, 0, 2, true, false, 720, 360}, 0, 30, 92, 60, true},
      {"elliptical: the centre column stays", {kFlatMap, 0, 0, 2, true, false, 720, 360}, 180, 10, 360, 20, true},
      {"globe tilt 0: the north pole at the top", {kGlobe, 0, 0.0, 2, false, false, 480, 480}, 0, 0, 240, 1, true},
      {"globe: longitude 90 on the equator is the centre", {kGlobe, 0, 0.0, 2, false, false, 480, 480}, 90, 90, 240, 240, true},
      {"globe: rotation adds to the longitude", {kGlobe, 45, 0.0, 2, false, false, 480, 480}, 45, 90, 240, 240, true},
      {"globe: beyond 180 hidden", {kGlobe, 0, 0.0, 2, false, false, 480, 480}, 181, 90, 479, 240, false},
      {"globe tilt -90: the north pole at the centre", {kGlobe, 0, -90.0, 2, false, false, 480, 480}, 0, 0, 240, 240, true},
      {"globe tilt -90: the south pole hidden", {kGlobe, 0, -90.0, 2, false, false, 480, 480}, 0, 180, 240, 240, false},
      {"polar: the north pole at the centre", {kPolarGlobe, 0, 0.0, 2, false, false, 480, 480}, 0, 0, 240, 240, true},
      {"polar: b = 270 - 0 - 0 puts x 0 on the equator at the top", {kPolarGlobe, 0, 0.0, 2, false, false, 480, 480}, 0, 90, 240, 1, true},
      {"polar: south of the equator hidden", {kPolarGlobe, 0, 0.0, 2, false, false, 480, 480}, 0, 100, 240, 5, false},
      {"polar south view: the north hidden", {kPolarGlobe, 0, 0.0, 2, false, true, 480, 480}, 0, 80, 240, 240, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    const MapScreenPoint q = projectMapPoint(c.p, c.x, c.y);
    EXPECT_EQ(q.visible, c.visible);
    if (!c.visible) continue;
    EXPECT_EQ(q.x, c.sx);
    EXPECT_EQ(q.y, c.sy);
  }
  EXPECT_EQ(mapColumnDeg(0.0, 0), 181);   // the prime meridian at rotation 0
  EXPECT_EQ(mapColumnDeg(0.0, 90), 271);  // and with _XW 90
  EXPECT_EQ(mapColumnDeg(122.0, 0), 59);
}

// The coastline of England holds its colour where the Greenwich meridian
// crosses it (the data puts the coast at 51N, 53N and 54N there), and no
// coastline runs across the whole map where it crosses the edge.
TEST_F(WorldMapTest, CoastlinesDrawnFromTheData) {
  for (int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    us.graphicsChartMode = 11;
    us.mapDegrees = rotation;
    const Picture pic = Draw("w" + std::to_string(rotation) + ".bmp");
    ASSERT_EQ(pic.width, 720);
    ASSERT_EQ(pic.height, 360);
    const int x = 2 * (181 + rotation) % 720;
    for (int lat : {51, 53, 54}) EXPECT_EQ(pic.At(x, 2 * (90 - lat)), Rgb(rainbowColor[5])) << lat;
    // The longest run of lit pixels in a row: a line across the edge would
    // be most of the map's width.
    int longest = 0;
    for (int y = 2; y < 358; y++) {
      int run = 0;
      for (int xx = 2; xx < 718; xx++) {
        run = pic.At(xx, y) == Rgb(gd.colors.background) ? 0 : run + 1;
        longest = std::max(longest, run);
      }
    }
    EXPECT_LT(longest, 300);
  }
}

// At tilt -90 the north pole faces the viewer: Antarctica (rainbow colour 7)
// is on the far side; at tilt 0 part of it shows.
TEST_F(WorldMapTest, GlobeTiltHidesTheFarPole) {
  us.graphicsChartMode = 12;
  us.globeTilt = 0.0;
  const Picture upright = Draw("g0.bmp");
  ASSERT_EQ(upright.width, 480);
  ASSERT_EQ(upright.height, 480);
  EXPECT_GT(CountColor(upright, rainbowColor[7]), 50);
  us.globeTilt = -90.0;
  const Picture tilted = Draw("g90.bmp");
  EXPECT_EQ(CountColor(tilted, rainbowColor[7]), 0);
  EXPECT_GT(CountColor(tilted, rainbowColor[1]), 200);  // North America faces us
  // The outline: the leftmost and topmost points of the ellipse.
  EXPECT_EQ(tilted.At(0, 239), Rgb(gd.colors.foreground));
  EXPECT_EQ(tilted.At(239, 0), Rgb(gd.colors.foreground));
}

// The culminating line of each body lies at the east longitude where its
// right ascension is the local sidereal time (library: swe_calc_ut and
// swe_sidtime), within one map degree; the bitmap column holds the earth
// colour from band to band except where other lines cross it.
TEST_F(WorldMapTest, MidheavenColumnsAgreeWithTheLibrary) {
  const int bodies[][2] = {{oSun, SE_SUN}, {oMars, SE_MARS}, {oJupiter, SE_JUPITER},
                           {oSaturn, SE_SATURN}};
  for (int rotation : {0, 100}) {
    SCOPED_TRACE(rotation);
    us.mapDegrees = rotation;
    const AstroGraphMap g = computeAstroGraphMap(Flat(rotation));
    us.charts.astroGraph = true;
    const Picture pic = Draw("ag" + std::to_string(rotation) + ".bmp");
    ASSERT_EQ(pic.width, 720);
    const double gastDeg = swe_sidtime(jdUt_) * 15.0;
    for (const auto &b : bodies) {
      double xx[6];
      char error[256];
      ASSERT_GE(swe_calc_ut(jdUt_, b[1], SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error), 0) << error;
      const double eastDeg = xx[0] - gastDeg;
      const double expected = 2.0 * Wrap360(rotation + eastDeg + 181.0);
      const AstroGraphMapObject *o = nullptr;
      for (const AstroGraphMapObject &m : g.objects)
        if (m.obj == b[0]) o = &m;
      ASSERT_NE(o, nullptr);
      double off = std::fabs(o->midheavenX - expected);
      off = std::min(off, 720.0 - off);
      EXPECT_LE(off, 1.0) << objectName[b[0]];  // half a map degree
      int earth = 0, rows = 0;
      for (int y = g.topBandY + 1; y < g.bottomBandY; y++, rows++)
        earth += pic.At(o->midheavenX, y) == Rgb(elementColor[1]);
      EXPECT_GT(earth, rows * 9 / 10) << objectName[b[0]];
      // The anti-culminating line half the map away, in the water colour.
      EXPECT_EQ((o->midheavenX + 360) % 720, o->nadirX);
      EXPECT_EQ(pic.At(o->nadirX, 2 * (90 - 20)), Rgb(elementColor[3])) << objectName[b[0]];
    }
  }
}

// With _Xi each body stands where it is overhead: the Sun's big dot at the
// library's subsolar point (east longitude RA - GAST, latitude the
// declination), within a map degree.
TEST_F(WorldMapTest, OverheadSunAtTheSubsolarPoint) {
  us.graphicsChartMode = 11;
  us.modifiedChart = true;
  const Picture pic = Draw("wi.bmp");
  double xx[6];
  char error[256];
  ASSERT_GE(swe_calc_ut(jdUt_, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error), 0) << error;
  const double eastDeg = xx[0] - swe_sidtime(jdUt_) * 15.0;
  const int x = static_cast<int>(std::lround(2.0 * Wrap360(eastDeg + 181.0)));
  const int y = static_cast<int>(std::lround(2.0 * (90.0 - xx[1])));
  // The big dot is five points.
  EXPECT_GE(CountNear(pic, x, y, 2, objectColor[oSun]), 3) << x << "," << y;
}

// At latitude 40N the rising curve's column is a place where the library
// says the body rises at the chart moment: one unit of the map is 2
// minutes of time at scale 2.
TEST_F(WorldMapTest, RisingCurveAgreesWithLibraryRiseTimes) {
  constexpr double kTolMinutes = 2.5;
  const AstroGraphMap g = computeAstroGraphMap(Flat(0));
  us.charts.astroGraph = true;
  const Picture pic = Draw("ag.bmp");
  const int bodies[][2] = {{oSun, SE_SUN}, {oVenus, SE_VENUS}, {oJupiter, SE_JUPITER}};
  const int row = 2 * (90 - 40);
  for (const auto &b : bodies) {
    for (const AstroGraphMapObject &m : g.objects) {
      if (m.obj != b[0]) continue;
      for (int setting = 0; setting < 2; setting++) {
        const std::vector<AstroGraphCurvePoint> &curve = setting ? m.setting : m.rising;
        const AstroGraphCurvePoint *at = nullptr;
        for (const AstroGraphCurvePoint &q : curve)
          if (q.y == row && q.x >= 0) at = &q;
        ASSERT_NE(at, nullptr);
        const double eastDeg = at->x / 2.0 - 181.0;
        double geopos[3] = {eastDeg, 40.0, 0.0};
        double tret;
        char error[256];
        const int flags = (setting ? SE_CALC_SET : SE_CALC_RISE) | SE_BIT_DISC_CENTER |
                          SE_BIT_NO_REFRACTION;
        ASSERT_EQ(swe_rise_trans(jdUt_ - 0.3, b[1], nullptr, SEFLG_SWIEPH, flags, geopos, 0.0,
                                 0.0, &tret, error),
                  0)
            << error;
        EXPECT_LT(std::fabs(tret - jdUt_) * 1440.0, kTolMinutes)
            << objectName[b[0]] << (setting ? " setting" : " rising");
        EXPECT_EQ(pic.At(at->x, row), Rgb(elementColor[setting ? 2 : 0])) << objectName[b[0]];
      }
    }
  }
}

// Where a body neither rises nor sets (|tan lat tan dec| > 1) its curves
// have no points; the chart's place is marked from its coordinates.
TEST_F(WorldMapTest, CircumpolarLatitudesHaveNoCurve) {
  const AstroGraphMap g = computeAstroGraphMap(Flat(0));
  int checked = 0;
  for (const AstroGraphMapObject &m : g.objects) {
    double ra, dec;
    chartEquatorial(m.obj, &ra, &dec);
    for (int lat = -60; lat <= 75; lat++) {
      const bool rises = std::fabs(std::tan(lat * kRadPerDeg) * std::tan(dec)) <= 1.0;
      bool found = false;
      for (const AstroGraphCurvePoint &q : m.rising) found |= q.x >= 0 && q.y == 2 * (90 - lat);
      EXPECT_EQ(found, rises) << objectName[m.obj] << " " << lat;
      checked += !rises;
    }
  }
  EXPECT_GT(checked, 0);  // the chart has a body circumpolar within 75N..60S
  // 122W20 47N36: x = 2 (181 - 122.333) = 117.3, y = 2 (90 - 47.6) = 84.8.
  EXPECT_EQ(g.placeX, 117);
  EXPECT_EQ(g.placeY, 85);
}

// The chart's latitude is drawn across the astro-graph (122W20 47N36: row
// 2 (90 - 47.6) = 85) in rainbow colour 7 only when the crossings are asked
// for; the object lines drawn later cover it where they cross it.
TEST_F(WorldMapTest, LatitudeLineWithTheCrossings) {
  const struct {
    bool crossings;
    int minPixels, maxPixels;  // of the row's 720 in the line's colour
  } cases[] = {
      {false, 0, 0},
      {true, 600, 720},
  };
  us.charts.astroGraph = true;
  for (const auto &c : cases) {
    us.charts.astroGraphCrossings = c.crossings;
    const Picture pic = Draw(c.crossings ? "l0.bmp" : "l.bmp");
    ASSERT_EQ(pic.width, 720);
    int line = 0;
    for (int x = 0; x < pic.width; x++) line += pic.At(x, 85) == Rgb(rainbowColor[7]);
    EXPECT_GE(line, c.minPixels) << c.crossings;
    EXPECT_LE(line, c.maxPixels) << c.crossings;
    // The rows above and below keep their colours.
    int beside = 0;
    for (int x = 0; x < pic.width; x++) beside += pic.At(x, 84) == Rgb(rainbowColor[7]);
    EXPECT_EQ(beside, 0) << c.crossings;
  }
}

// With _XP0 each coastline record's region name goes to standard output in
// the record's colour as the map is drawn (the first six records are those
// of the map data's description: Europe, England, Ireland, Iceland,
// Svalbard, the Middle East; England's digit 5 is rainbow colour 5, Cyan,
// ANSI bright 36), once per file even when the bitmap is drawn in bands.
TEST(RegionNames, ListedWithTheVariantSwitch) {
  RunOptions options;
  options.noInput = true;
  auto run = [&](std::vector<std::string> args) {
    args.push_back("-Xo");
    args.push_back("m.bmp");
    const RunResult r = RunZenotar(ExampleChartArgs(args), options);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  std::string names;
  for (int i = 0; i < kWorldMapRecords; i++) names += std::string(kWorldMap[i].label + 1) + "\n";
  EXPECT_EQ(names.substr(0, 52), "EUROPE\nENGLAND\nIRELAND\nICELAND\nSVALBARD\nMIDDLE EAST\n");
  EXPECT_EQ(run({"-XP0"}), names);
  EXPECT_EQ(run({"-XP"}), "");
  const std::string colored = run({"-XP0", "-k"});
  EXPECT_NE(colored.find("\x1b[1;36mENGLAND\n"), std::string::npos) << colored.substr(0, 80);
  EXPECT_EQ(colored.substr(colored.size() - 4), "\x1b[0m");
  // A world map drawn after the switch lists them too.
  EXPECT_EQ(run({"-XP0", "-XW"}), names);
}

TEST_F(WorldMapTest, RegionNamesOnceForABandedBitmap) {
  us.graphicsChartMode = 13;
  us.polarGlobeVariant = true;
  const long limit = gd.bitmapMemoryLimit;
  gd.bitmapMemoryLimit = 240 * 100;  // a fifth of the 480 x 480 chart
  testing::internal::CaptureStdout();
  const Picture pic = Draw("banded.bmp");
  const std::string out = testing::internal::GetCapturedStdout();
  gd.bitmapMemoryLimit = limit;
  EXPECT_EQ(pic.width, 480);
  EXPECT_NE(err_.find("multiple stages"), std::string::npos) << err_;
  size_t lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, static_cast<size_t>(kWorldMapRecords));
  EXPECT_EQ(out.rfind("EUROPE\n", 0), 0u);
}

// Every map, grid and sky mode written by the program as BMP and PNG, opened by
// ImageMagick with the size the mode gives.
TEST(GraphicFiles, EveryModeOpensWithItsSize) {
  ExpectChartFilesOpenWithTheirSize("m", {
      {"astro-graph", {"-L"}, "720x360"},
      {"world map", {"-XW"}, "720x360"},
      {"elliptical world map", {"-XW0"}, "720x360"},
      {"world map at scale 3", {"-XW", "-Xs", "300"}, "1080x540"},
      {"world map with the planetary grid", {"-XW", "-Xi"}, "720x360"},
      {"globe with tilt", {"-XG", "30", "-45"}, "480x480"},
      {"polar globe", {"-XP"}, "480x480"},
      {"constellations", {"-XF", "-Xs", "300"}, "1080x540"},
      {"aspect grid of 20 cells", {"-g"}, "561x561"},
      {"aspect grid of 5 cells", {"-g", "-YXg", "5"}, "141x141"},
      {"horizon chart", {"-Z"}, "480x480"},
      {"second horizon form", {"-Z0"}, "480x480"},
      {"second horizon form, equatorial", {"-Z0e", "-Xw", "600", "400"}, "600x400"},
      {"space chart", {"-S", "-Xw", "400", "300"}, "400x300"},
  });
}

}  // namespace
