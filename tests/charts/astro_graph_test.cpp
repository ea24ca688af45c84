// The astro-graph: meridian lines worked by hand (a culminating object on
// the place's own longitude, 0w and 180w), rising lines against the
// library's rise times, the crossings against the exact lines at their
// latitude, and the table's rows: step 160, " -- " cells, no crossings, the
// same table with and without _sr.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/astro_graph.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/houses.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "charts/astro_graph_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

struct Equatorial {
  int obj;
  double raDeg, decDeg;
};

// Positions stored as right ascension and declination (_sr); the Midheaven
// at 0 Cancer, whose right ascension is 90.
void HandSky(const std::vector<Equatorial> &bodies, double lonPacked) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  cp0 = ChartPositions{};
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = 1;
  for (const Equatorial &b : bodies) {
    restrictObject[b.obj] = 0;
    cp0.longitude[b.obj] = b.raDeg;
    cp0.latitude[b.obj] = b.decDeg;
  }
  us.rightAscension = true;
  ciChart[kCurrentChart].month = -1;
  ciChart[kMainChart] = MakeChartInfo(1, 1, 2000, 12.0, 0.0, 0.0, lonPacked, 50.00);
  cm.midheavenDeg = 90.0;
  cm.siderealOffsetDeg = 0.0;
  polarState = 0;
}

// M = RAMC - RA (within a half turn) + the place's longitude (west
// positive); N = M + 180, both brought into (-180, 180].
TEST(AstroGraph, MeridianLinesByHand) {
  struct Case {
    const char *id;
    double lonPacked;  // place, D.MM west positive
    double raDeg;      // the Sun's right ascension
    const char *midheaven, *nadir;
  } cases[] = {
      {"culminating at 122W20: M = 122.33w, N = 57.67e", 122.20, 90.0, "122w", " 58e"},
      {"culminating at Greenwich: M = 0w, N = 180w", 0.0, 90.0, "  0w", "180w"},
      {"culminating at 100E: M = 100e, N = 80w", -100.0, 90.0, "100e", " 80w"},
      {"half a turn away at Greenwich: d = 180, M = 180w", 0.0, 270.0, "180w", "  0w"},
      {"30 east of the meridian at 170W: M = 140w", 170.0, 120.0, "140w", " 40e"},
      {"30 west of the meridian at 170W: M = 200w = 160e", 170.0, 60.0, "160e", " 20w"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    HandSky({{oSun, c.raDeg, 0.0}}, c.lonPacked);
    std::vector<std::string> lines = Lines(Capture(PrintAstroGraph));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Object : Sun");
    EXPECT_EQ(lines[1], "------ : ###");
    EXPECT_EQ(lines[2], std::string("Midheav: ") + c.midheaven);
    EXPECT_EQ(lines[3], std::string("Nadir  : ") + c.nadir);
    EXPECT_EQ(lines[4], "Zenith :   0n");
  }
}

// Step 160: rows 80n and 80s only. An object of declination 30 neither
// rises nor sets beyond latitude 60 (tan 80 tan 30 > 1): " -- " there. One
// object on the equator makes no crossing, not even with its own meridian
// (its rising line keeps one longitude).
TEST(AstroGraph, LadderRowsAndNoCrossings) {
  HandSky({{oSun, 90.0, 0.0}, {oMoon, 0.0, 30.0}}, 0.0);
  us.astroGraphStep = 160;
  us.charts.astroGraphCrossings = true;
  std::vector<std::string> lines = Lines(Capture(PrintAstroGraph));
  // Greenwich sidereal time G = RAMC + L = 90. The Sun (RA 90, dec 0)
  // rises where local sidereal time is RA - 90 = 0, at G - 0 = 90w, and sets
  // where it is RA + 90 = 180, at 90 - 180 = 90e. The Moon (RA 0)
  // culminates where local sidereal time is 0: 90w.
  std::vector<std::string> expected = {
      "Object : Sun Moo",
      "------ : ### ###",
      "Midheav:   0w 90w",
      "Nadir  : 180w 90e",
      "Zenith :   0n 30n",
      "",
      "Asc@80n:  90w -- ",
      "Dsc@80n:  90e -- ",
      "Asc@80s:  90w -- ",
      "Dsc@80s:  90e -- ",
      "",
      "No latitude crossings.",
  };
  EXPECT_EQ(lines, expected);
}

// The Seattle chart cast with the library.
void CastSeattle(bool rightAscension) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  us.rightAscension = rightAscension;
  ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.00, 122.20, 47.36);
  castChart(castOptionsOf(us, is));
  ciChart[kMainChart] = ciChart[kCurrentChart];
}

// At the place (rising longitude, row latitude) the library's rise of the
// body falls on the chart moment. The program rotates with a fixed
// obliquity and its own sidereal time and ignores refraction and the disc;
// the rise is asked for the disc centre without refraction. Measured worst
// over Sun, Mercury..Pluto, latitudes 60n..60s, rising and setting: 0.095
// minutes of time.
TEST(AstroGraph, RisingLinesAgreeWithLibraryRiseTimes) {
  constexpr double kRiseTolMinutes = 0.25;
  CastSeattle(false);
  double jdUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
  AstroGraph g = computeAstroGraph(unpack(ciChart[kMainChart].longitude), 10, false);
  const int kBody[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                         SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  double worst = 0.0;
  int checked = 0;
  for (const AstroGraphRow &row : g.rows) {
    if (std::fabs(row.latDeg) > 60.0) continue;
    for (size_t i = 0; i < g.objects.size(); i++) {
      int obj = g.objects[i].obj;
      // The Moon's parallax moves its topocentric rise by minutes.
      if (obj == oMoon || obj > oPluto || std::isnan(row.risingLonDeg[i])) continue;
      for (int setting = 0; setting < 2; setting++) {
        double lonDeg = setting ? row.settingLonDeg[i] : row.risingLonDeg[i];
        double geopos[3] = {-lonDeg, row.latDeg, 0.0};
        double tret;
        char error[256];
        int flags = (setting ? SE_CALC_SET : SE_CALC_RISE) | SE_BIT_DISC_CENTER |
                    SE_BIT_NO_REFRACTION;
        ASSERT_EQ(swe_rise_trans(jdUt - 0.3, kBody[obj], nullptr, SEFLG_SWIEPH, flags, geopos,
                                 0.0, 0.0, &tret, error),
                  0)
            << error;
        double offMinutes = std::fabs(tret - jdUt) * 1440.0;
        worst = std::fmax(worst, offMinutes);
        checked++;
        EXPECT_LT(offMinutes, kRiseTolMinutes)
            << "object " << obj << (setting ? " setting" : " rising") << " at " << row.latDeg;
      }
    }
  }
  EXPECT_GT(checked, 100);
  RecordProperty("worstRiseMinutes", std::to_string(worst));
}

// Every crossing lies on both of its lines: the exact line at the
// crossing's latitude passes within the interpolation bound of the
// crossing's longitude. Between rows 5 degrees apart a line's curvature
// bounds the linear error. It grows without bound where a line ends (tan lat
// tan dec near 1): beyond 60 degrees of latitude it reached 7 degrees of
// longitude in this chart, so the bound is checked up to 60; measured worst
// there: 0.36 deg.
TEST(AstroGraph, CrossingsLieOnTheirLines) {
  constexpr double kInterpolationTolDeg = 0.5;
  CastSeattle(false);
  double placeLonDeg = unpack(ciChart[kMainChart].longitude);
  AstroGraph g = computeAstroGraph(placeLonDeg, 5, true);
  ASSERT_GT(g.crossings.size(), 20u);
  double ramc, mcDec;
  chartEquatorial(oMidheaven, &ramc, &mcDec);
  double greenwichDeg = norm360(ramc * kDegPerRad + placeLonDeg + (placeLonDeg < 0 ? 360 : 0));
  // The line of an object at a latitude from the textbook formulas: the
  // body rises where local sidereal time is RA - 90 - asin(tan lat tan dec).
  auto exactLine = [&](int obj, AstroGraphLine line, double latDeg) {
    for (const AstroGraphObject &o : g.objects) {
      if (o.obj != obj) continue;
      if (line == kLineMidheaven) return o.midheavenLonDeg;
      if (line == kLineNadir) return o.nadirLonDeg;
      double a = std::asin(std::tan(latDeg * kRadPerDeg) * std::tan(o.decRad)) * kDegPerRad;
      double localSidereal = line == kLineRising ? o.raRad * kDegPerRad - 90.0 - a
                                                 : o.raRad * kDegPerRad + 90.0 + a;
      return signedDifference(0.0, greenwichDeg - localSidereal);
    }
    return static_cast<double>(NAN);
  };
  double worst = 0.0;
  double lastLat = 90.0;
  for (const AstroGraphCrossing &c : g.crossings) {
    EXPECT_LE(c.latDeg, lastLat) << "sorted north first";
    lastLat = c.latDeg;
    if (std::fabs(c.latDeg) > 60.0) continue;
    double first = exactLine(c.firstObj, c.firstLine, c.latDeg);
    double second = exactLine(c.secondObj, c.secondLine, c.latDeg);
    double off = std::fmax(std::fabs(signedDifference(first, c.lonDeg)),
                           std::fabs(signedDifference(second, c.lonDeg)));
    worst = std::fmax(worst, off);
    EXPECT_LT(off, kInterpolationTolDeg)
        << c.firstObj << " line " << c.firstLine << " x " << c.secondObj << " line "
        << c.secondLine << " at " << c.latDeg << ", " << c.lonDeg;
  }
  RecordProperty("worstCrossingDeg", std::to_string(worst));
}

// _sr stores right ascension and declination; the astro-graph converts
// what it needs from the zodiac and prints the same table.
TEST(AstroGraph, SameWithAndWithoutEquatorialPositions) {
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36", "-L0"};
  RunResult plain = RunZenotar(chart);
  std::vector<std::string> withSr = chart;
  withSr.push_back("-sr");
  RunResult equatorial = RunZenotar(withSr);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(equatorial.status, 0) << equatorial.err;
  EXPECT_NE(plain.out.find("crosses"), std::string::npos);
  EXPECT_EQ(plain.out, equatorial.out);
}

}  // namespace
