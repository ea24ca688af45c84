// The local horizon and space charts: exact rows of a hand-made chart whose
// azimuths and altitudes follow from the textbook formulas (worked in the
// comments), the column lines of each variant, colours and the special
// characters; and the space chart's heliocentric coordinates against the
// ephemeris library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "charts/horizon_chart.h"
#include "charts/space_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "swephexp.h"

namespace {

// Positions stored as right ascension and declination (_sr), the Midheaven
// at 0 Cancer (right ascension 90), the place at 50 north.
struct Equatorial {
  int obj;
  double raDeg, decDeg;
};

void HandSky(const std::vector<Equatorial> &bodies) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  is.headerPrinted = true;
  cp0 = ChartPositions{};
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = 1;
  for (const Equatorial &b : bodies) {
    restrictObject[b.obj] = 0;
    cp0.longitude[b.obj] = b.raDeg;
    cp0.latitude[b.obj] = b.decDeg;
  }
  us.rightAscension = true;
  ciChart[kCurrentChart].month = -1;
  ciChart[kMainChart] = MakeChartInfo(1, 1, 2000, 12.0, 0.0, 0.0, 0.0, 50.00);
  cm.midheavenDeg = 90.0;
  cm.siderealOffsetDeg = 0.0;
  polarState = 0;
}

// Hour angle H = RAMC - RA, latitude 50:
//   sin alt = sin 50 sin d + cos 50 cos d cos H;
//   azimuth from north A = atan2(-cos d sin H, sin d cos 50 - cos d sin 50 cos H);
//   this program's azimuth counts from the east through the north: 90 - A.
// Sun (90, 0): H 0, alt 40, azimuth 270 (south).
// Moon (180, +20): H -90, alt 15.189, azimuth 13.168 (north of east).
// Mercury (90, -50): on the meridian, alt -10, azimuth 270.
// Venus (300, +10): H 150, alt -24.531, azimuth 122.770.
const std::vector<Equatorial> kSky = {
    {oSun, 90.0, 0.0}, {oMoon, 180.0, 20.0}, {oMercury, 90.0, -50.0}, {oVenus, 300.0, 10.0}};

TEST(HorizonChart, RowsOfAHandMadeSky) {
  struct Case {
    const char *id;
    bool seconds;
    std::vector<std::string> expected;
    const char *source;
    bool polar = false;  // _Z0
  } cases[] = {
      {"minutes",
       false,
       {"",
        "Body    Altitude Azimuth  Azi. Vector    Sun Vector    Moon Vector",
        "",
        "Sun    : +40:00' 270:00' (1.00s 0.00w) [   0.0   0.0] [ 103.2 -24.8]",
        "Moon   : +15:11'  13:10' (0.23n 1.00e) [-103.2  24.8] [   0.0   0.0]",
        "Mercury: -10:00' 270:00' (1.00s 0.00w) [   0.0  50.0] [ 103.2  25.2]",
        "Venus  : -24:32' 122:46' (1.00n 0.64w) [ 147.2  64.5] [-109.6  39.7]"},
       "formulas above, minutes rounded (24.531 = 24:32'); offsets = Sun or Moon less the object, azimuths within a half turn"},
      {"seconds",
       true,
       {"",
        "Body      Altitude    Azimuth    Azi. Vector     Sun Vector      Moon Vector",
        "",
        "Sun    : +40:00'00\" 270:00'00\" (1.000s 0.000w) [   0.00   0.00] [ 103.17 -24.81]",
        "Moon   : +15:11'20\"  13:10'04\" (0.234n 1.000e) [-103.17  24.81] [   0.00   0.00]",
        "Mercury: -10:00'00\" 270:00'00\" (1.000s 0.000w) [   0.00  50.00] [ 103.17  25.19]",
        "Venus  : -24:31'53\" 122:46'10\" (1.000n 0.644w) [ 147.23  64.53] [-109.60  39.72]"},
       "the same with seconds: 15.18892 = 15:11'20\", 13.16783 = 13:10'04\", "
       "24.53135 = 24:31'53\", 122.76954 = 122:46'10\""},
      {"polar turn",
       false,
       {"",
        "Body    Altitude Azimuth  Azi. Vector    Sun Vector    Moon Vector",
        "",
        "Sun    : -50:00' 270:00' (1.00u 0.00w) [   0.0   0.0] [  74.4  62.7]",
        "Moon   : +12:42' 344:25' (0.28u 1.00e) [ -74.4 -62.7] [   0.0   0.0]",
        "Mercury: -80:00'  90:00' (1.00d 0.00w) [ 180.0  30.0] [-105.6  92.7]",
        "Venus  : +49:54' 139:52' (0.84d 1.00w) [ 130.1 -99.9] [-155.4 -37.2]"},
       "the quarter turn about the x axis: y' = -sin alt, z' = sin az cos alt (Moon: alt "
       "asin 0.2198 = 12.70, az atan2(-0.262, 0.9397) = 344.42; Venus: alt 49.90, az 139.86); "
       "a sine of the azimuth below 0 points up (u), 0 or more down (d)",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    HandSky(kSky);
    us.printSeconds = c.seconds;
    us.charts.horizonPolar = c.polar;
    EXPECT_EQ(Lines(Capture(PrintHorizonChart)), c.expected) << c.source;
  }
}

// _Ze keeps the equatorial frame: the "azimuth" is 360 less the hour
// position 90 - RA + RAMC, the "altitude" the declination. _Z0 turns the
// horizon pair a quarter circle about the x axis. The Sun at azimuth 270,
// altitude 40: x = cos 40 cos 270 = 0, y = cos 90 sin 270 cos 40 - sin 90
// sin 40 = -0.643, z = cos 90 sin 40 + sin 90 sin 270 cos 40 = -0.766, so
// azimuth 270 and altitude -50 ("u" for a sine of the azimuth below 0).
TEST(HorizonChart, EquatorialFrameAndPolarTurn) {
  HandSky({{oSun, 90.0, 0.0}, {oMoon, 180.0, 20.0}});
  us.horizonEquatorial = true;
  std::vector<std::string> lines = Lines(Capture(PrintHorizonChart));
  ASSERT_EQ(lines.size(), 5u);
  // Sun: hour position 90, "azimuth" 270; Moon: hour position 0, azimuth 0.
  EXPECT_EQ(lines[3].substr(0, 24), "Sun    : + 0:00' 270:00'");
  EXPECT_EQ(lines[4].substr(0, 24), "Moon   : +20:00'   0:00'");

  HandSky({{oSun, 90.0, 0.0}, {oMoon, 180.0, 20.0}});
  us.charts.horizonPolar = true;
  lines = Lines(Capture(PrintHorizonChart));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(0, 38), "Sun    : -50:00' 270:00' (1.00u 0.00w)");
}

TEST(HorizonChart, ColoursAndStarsAndUranians) {
  HandSky({{oSun, 90.0, 0.0}, {oMoon, 180.0, 20.0}, {oFirstUranian, 90.0, 0.0},
           {kFirstStar + 2, 90.0, 0.0}});
  us.includeStars = 1;
  for (int i = 0; i < kStarCount; i++) starDisplayOrder[i] = i + 1;
  std::vector<std::string> lines = Lines(Capture(PrintHorizonChart));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5].substr(lines[5].size() - 10), "  Uran. #1");
  EXPECT_EQ(lines[6].substr(lines[6].size() - 10), "  Star # 3");

  HandSky({{oSun, 90.0, 0.0}});
  us.ansiLevel = 1;
  std::string out = Capture(PrintHorizonChart);
  char sunColour[16];
  std::snprintf(sunColour, sizeof sunColour, "\033[%d;%dm", objectColor[oSun] > 7 ? 1 : 0,
                30 + objectColor[oSun] % 8);
  EXPECT_NE(out.find(std::string(sunColour) + "Sun    : "), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 4), "\033[0m");
}

TEST(HorizonChart, DegreeMarkUnderSpecialCharacters) {
  HandSky({{oSun, 90.0, 0.0}});
  us.specialChars = true;
  std::vector<std::string> lines = Lines(Capture(PrintHorizonChart));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(0, 26), "Sun    : +40\u00b000' 270\u00b000'");
}

// Heliocentric (_h 1) x, y, z of the bodies against the library's
// heliocentric ecliptic cartesian positions of date.
TEST(SpaceChart, HeliocentricCoordinatesAgreeWithLibrary) {
  // The library's heliocentric positions are of date and the program's the
  // same library values: printed to 0.001 AU, so the print rounding bounds it.
  constexpr double kPrintedAu = 0.0005 + 1e-9;
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  us.centerObject = oSun;
  ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.00, 122.20, 47.36);
  castChart(castOptionsOf(us, is));
  double jdUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
  std::vector<std::string> lines = Lines(Capture(PrintSpaceChart));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Body    Angle    X axis    Y axis    Z axis    Length");
  struct Body {
    const char *label;
    int body;
  } bodies[] = {{"Eart", SE_EARTH}, {"Merc", SE_MERCURY}, {"Mars", SE_MARS},
                {"Satu", SE_SATURN}, {"Plut", SE_PLUTO}};
  for (const Body &b : bodies) {
    SCOPED_TRACE(b.label);
    const std::string *row = nullptr;
    for (const std::string &l : lines)
      if (l.compare(0, 4, b.label) == 0) row = &l;
    ASSERT_NE(row, nullptr);
    double lon, x, y, z, r;
    ASSERT_EQ(std::sscanf(row->c_str() + 6, "[%lf] [%lf] [%lf] [%lf] [%lf]", &lon, &x, &y, &z, &r),
              5)
        << *row;
    double xx[6];
    char error[256];
    ASSERT_GE(swe_calc_ut(jdUt, b.body, SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_XYZ, xx, error), 0);
    EXPECT_NEAR(x, xx[0], kPrintedAu) << *row;
    EXPECT_NEAR(y, xx[1], kPrintedAu) << *row;
    EXPECT_NEAR(z, xx[2], kPrintedAu) << *row;
    EXPECT_NEAR(r, std::sqrt(xx[0] * xx[0] + xx[1] * xx[1] + xx[2] * xx[2]), kPrintedAu);
  }
}

// Without the ephemeris files the Moon, the Node and Lilith have no distance
// and are left out; uranians carry their label; seconds widen every field.
TEST(SpaceChart, RowsAndWidths) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  us.includeUranians = true;
  ApplyRestrictionDefaults();
  cp0 = ChartPositions{};
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = 1;
  for (int obj : {oSun, oMoon, oNode, oLilith, oFirstUranian}) restrictObject[obj] = 0;
  cp0.longitude[oSun] = 147.5;
  spaceXYZ[oSun][0] = -0.8;
  spaceXYZ[oSun][1] = 0.6;
  spaceXYZ[oSun][2] = 0.0;
  cp0.longitude[oFirstUranian] = 10.25;
  spaceXYZ[oFirstUranian][0] = 3.0;
  spaceXYZ[oFirstUranian][1] = 0.0;
  spaceXYZ[oFirstUranian][2] = -4.0;
  struct Case {
    const char *id;
    bool files, seconds;
    std::vector<std::string> expected;
  } cases[] = {
      {"own formulas",
       false,
       false,
       {"Body    Angle    X axis    Y axis    Z axis    Length",
        "Sun : [147.500] [ -0.800] [  0.600] [  0.000] [  1.000]",
        "Cupi: [ 10.250] [  3.000] [  0.000] [ -4.000] [  5.000]  Uranian #1"}},
      {"seconds",
       false,
       true,
       {"Body     Angle         X axis        Y axis        Z axis        Length",
        "Sun : [147.5000000] [ -0.8000000] [  0.6000000] [  0.0000000] [  1.0000000]",
        "Cupi: [ 10.2500000] [  3.0000000] [  0.0000000] [ -4.0000000] [  5.0000000]"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    us.useEphemerisFiles = c.files;
    us.printSeconds = c.seconds;
    EXPECT_EQ(Lines(Capture(PrintSpaceChart)), c.expected);
  }
  // With the files the Moon, the Node and Lilith are listed too.
  us.useEphemerisFiles = true;
  us.printSeconds = false;
  EXPECT_EQ(Lines(Capture(PrintSpaceChart)).size(), 6u);
}

}  // namespace
