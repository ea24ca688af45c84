// The position listing: rows and their counters, the cusp column, the count
// block, the wide form with decans, the stars; and a real chart checked
// against swetest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "charts/position_listing.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A hand-made chart: equal houses from 10 Cancer, objects 1..20 as below,
// the cusp objects on their cusps, the uranians every 10 degrees, two stars.
struct Body {
  double lonDeg, latDeg, speedDegPerDay;
};
const Body kBodies[21] = {
    {0, 0, 0},
    {147.5, 0.0, 0.9568416},     // Sun 27 Leo 30, house 2
    {5.25, -4.5, 13.2},          // Moon 5 Aries 15, house 9
    {160.0, 1.25, -0.5},         // Mercury 10 Virgo, retrograde, house 3
    {200.0, 2.0, 1.2},           // Venus
    {285.0, -1.0, 0.7},          // Mars 15 Capricorn, house 7
    {250.0, 0.5, 0.1},           // Jupiter
    {350.0, -2.0, -0.05},        // Saturn
    {290.0, -0.5, -0.03},        // Uranus
    {293.0, 0.7, -0.02},         // Neptune
    {237.0, 14.0, 0.01},         // Pluto
    {185.0, 3.0, 0.06},          // Chiron, direct
    {210.0, -5.0, -0.25},        // Ceres 0 Scorpio, retrograde
    {30.0, 20.0, 0.3},           // Pallas
    {60.0, -10.0, 0.35},         // Juno
    {90.0, 1.0, 0.4},            // Vesta
    {215.0, 0.0, -0.053},        // Node
    {120.0, 0.0, 0.11},          // Lilith
    {320.0, 0.0, 360.0},         // Fortune
    {280.5, 0.0, 360.0},         // Vertex
    {99.0, 0.0, 360.0},          // East Point 9 Cancer, house 12
};

double Norm(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

int EqualHouse(double lonDeg) { return static_cast<int>(Norm(lonDeg - 100.0) / 30.0) + 1; }

void SetObject(int obj, double lonDeg, double latDeg, double speedDegPerDay) {
  cp0.longitude[obj] = lonDeg;
  cp0.latitude[obj] = latDeg;
  cp0.velocity[obj] = speedDegPerDay / kDegPerRad;
  cp0.house[obj] = static_cast<uint8_t>(EqualHouse(lonDeg));
}

// Start-up settings (cusps, uranians and stars left out), the chart above,
// the header already printed so that only the listing itself is caught.
void HandChart() {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  is.headerPrinted = true;
  cp0 = ChartPositions{};
  for (int h = 1; h <= 12; h++) cp0.cusp[h] = Norm(100.0 + 30.0 * (h - 1));
  for (int i = 1; i <= 20; i++) SetObject(i, kBodies[i].lonDeg, kBodies[i].latDeg,
                                          kBodies[i].speedDegPerDay);
  for (int h = 1; h <= 12; h++) {
    SetObject(oFirstCusp + h - 1, cp0.cusp[h], 0.0, 360.0);
    cp0.house[oFirstCusp + h - 1] = static_cast<uint8_t>(h);
  }
  for (int i = oFirstUranian; i <= oLastUranian; i++) SetObject(i, Norm(10.0 * i - 5.0), 0.5, 0.01);
  SetObject(kFirstStar, 345.25, -59.4, 0.0);      // Achernar
  SetObject(kFirstStar + 1, 88.5, 66.1, 0.0);     // Polaris
  for (int i = 0; i < kStarCount; i++) starDisplayOrder[i] = i + 1;
}

const std::string kSunRow = "Sun       : 27Leo30   + 0:00' (R) [ 2nd] [-R] +0.957";
const std::string kMoonRow = "Moon      :  5Ari15   - 4:30' (-) [ 9th] [--] +13.20";
const std::string kMercuryRow = "Mercury   : 10Vir00 R + 1:15' (R) [ 3rd] [RR] -0.500";
const std::string kMarsRow = "Mars      : 15Cap00   - 1:00' (e) [ 7th] [Fe] +0.700";
const std::string kAscendantRow = "Ascendant : 10Can00   _______     [ 1st]      ______";
const std::string kNarrowColumns =
    "Body        Locat. Ret. Lati. Rul. House  Rul. Veloc.    Placidus Houses.";

std::string CuspTail(int h, const char *pos) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "  -  House cusp %2d: %s", h, pos);
  return buf;
}
const char *const kCuspPos[13] = {"",        "10Can00", "10Leo00", "10Vir00", "10Lib00",
                                  "10Sco00", "10Sag00", "10Cap00", "10Aqu00", "10Pis00",
                                  "10Ari00", "10Tau00", "10Gem00"};

TEST(PositionListing, ColumnHeaders) {
  struct Case {
    const char *id;
    int system;
    bool rightAscension, seconds;
    const char *expected;
  } cases[] = {
      {"Placidus", 0, false, false, kNarrowColumns.c_str()},
      {"Koch under _sr", 1, true, false,
       "Body        Locat. Ret. Decl. Rul. House  Rul. Veloc.    Koch Houses."},
      {"Equal (MC)", 10, false, false,
       "Body        Locat. Ret. Lati. Rul. House  Rul. Veloc.    Equal (MC) Houses."},
      {"Null", 14, false, false,
       "Body        Locat. Ret. Lati. Rul. House  Rul. Veloc.    Null Houses."},
      {"wide", 0, false, true, "Body         Location  Ret. Latitude Rul. House Rul.  Velocity"},
      {"wide under _sr", 0, true, true,
       "Body         Location  Ret. Declin.  Rul. House Rul.  Velocity"},
  };
  for (const Case &c : cases) {
    HandChart();
    us.houseSystem = c.system;
    us.rightAscension = c.rightAscension;
    us.printSeconds = c.seconds;
    std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
    ASSERT_GE(lines.size(), 2u) << c.id;
    EXPECT_EQ(lines[0], c.expected) << c.id;
    // Neither a name nor a place: a blank line stands in for them.
    EXPECT_EQ(lines[1], "") << c.id;
  }
}

TEST(PositionListing, NoBlankLineWhenTheChartHasANameOrPlace) {
  struct Case {
    const char *id;
    const char *name, *place;
    bool progressed;
  } cases[] = {
      {"a name", "Jane", "", false},
      {"a place", "", "Seattle", false},
      // A progressed chart's header names the chart as entered.
      {"progressed", "Jane", "", true},
  };
  for (const Case &c : cases) {
    HandChart();
    ChartInfo &named = ciChart[c.progressed ? kCurrentChart : kMainChart];
    named.name = c.name;
    named.place = c.place;
    us.progressed = c.progressed;
    std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], kSunRow + CuspTail(1, kCuspPos[1])) << c.id;
  }
}

TEST(PositionListing, WholeNarrowRows) {
  HandChart();
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  // Column header, blank line, rows 1..20 (objects 1..20); cusps and
  // uranians are left out, so row 21 and rows 32..41 do not appear.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[2], kSunRow + CuspTail(1, kCuspPos[1]));
  EXPECT_EQ(lines[3], kMoonRow + CuspTail(2, kCuspPos[2]));
  EXPECT_EQ(lines[4], kMercuryRow + CuspTail(3, kCuspPos[3]));
  EXPECT_EQ(lines[6], kMarsRow + CuspTail(5, kCuspPos[5]));
  // Row 13 has no right part.
  EXPECT_EQ(lines[14], "Pallas    :  0Tau00   +20:00' (-) [10th] [e-] +0.300");
  // Row 20: East Point, no latitude or motion of its own, then the signs 1..6 count.
  EXPECT_EQ(lines[21],
            "East Point:  9Can00   _______ (d) [12th] [--] ______" + Blanks(23) + "<: 8");
  for (size_t i = 2; i < lines.size(); i++) {
    if (i == 14) continue;  // row 13
    EXPECT_GT(lines[i].size(), 52u) << lines[i];
  }
}

TEST(PositionListing, VelocityColumn) {
  struct Case {
    const char *id;
    int obj;
    double radPerDay;
    bool ephemerisFiles;
    std::string expectedTail;  // the last six columns of the left part
  } cases[] = {
      {"Moon with ephemeris files", oMoon, 13.2 / kDegPerRad, true, "+13.20"},
      {"Moon without ephemeris files", oMoon, 13.2 / kDegPerRad, false, "______"},
      {"Node without ephemeris files", oNode, -0.053 / kDegPerRad, false, "______"},
      {"Node with ephemeris files", oNode, -0.053 / kDegPerRad, true, "-0.053"},
      {"Lilith without ephemeris files", oLilith, 0.11 / kDegPerRad, false, "______"},
      {"Sun without ephemeris files", oSun, 0.9568416 / kDegPerRad, false, "+0.957"},
      {"just below 10 degrees", oVenus, 9.9994 / kDegPerRad, true, "+9.999"},
      {"a standing object", oVenus, 0.0, true, "+0.000"},
  };
  for (const Case &c : cases) {
    HandChart();
    us.useEphemerisFiles = c.ephemerisFiles;
    cp0.velocity[c.obj] = c.radPerDay;
    std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
    const std::string &row = lines[1 + c.obj];
    ASSERT_GE(row.size(), 52u) << c.id;
    EXPECT_EQ(row.substr(0, 10), std::string(objectName[c.obj]) +
                                     Blanks(10 - static_cast<int>(strlen(objectName[c.obj]))))
        << c.id;
    EXPECT_EQ(row.substr(46, 6), c.expectedTail) << c.id;
  }
}

TEST(PositionListing, VelocityOfExactlyTenDegreesPerDayHasTwoDecimals) {
  HandChart();
  double rad = 10.0 / kDegPerRad;
  while (std::fabs(rad) * kDegPerRad < 10.0) rad = std::nextafter(rad, 1.0);
  ASSERT_EQ(rad * kDegPerRad, 10.0);
  cp0.velocity[oVenus] = rad;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  EXPECT_EQ(lines[5], "Venus     : 20Lib00   + 2:00' (R) [ 4th] [-R] +10.00" + CuspTail(4, kCuspPos[4]));
}

TEST(PositionListing, ChironLeftOutMovesCeresUp) {
  HandChart();
  restrictObject[oChiron] = 1;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[12], "Ceres     :  0Sco00 R - 5:00' (F) [ 4th] [e-] -0.250" +
                           CuspTail(11, kCuspPos[11]));
  // Row 19 shows East Point; row 20 has run out of objects but keeps its count.
  EXPECT_EQ(lines[20].substr(0, 11), "East Point:");
  EXPECT_EQ(lines[20].substr(52), "  TOT  8   7   4  19   D:12");
  EXPECT_EQ(lines[21], Blanks(52 + 23) + "<: 8");
}

TEST(PositionListing, CuspObjectsFillRowsUpTo21AndThe12thCuspRow32) {
  HandChart();
  us.includeCusps = true;
  for (int i = oFirstCusp; i <= oLastCusp; i++) restrictObject[i] = 0;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  ASSERT_EQ(lines.size(), 2u + 21u + 1u);
  for (int row = 1; row <= 21; row++) {
    std::string name = objectName[row];
    EXPECT_EQ(lines[1 + row].substr(0, name.size()), name) << row;
  }
  EXPECT_EQ(lines[22], "Ascendant : 10Can00   _______     [ 1st]      ______");
  EXPECT_EQ(lines[23], "12th Cusp : 10Gem00   _______     [12th]      ______");
}

TEST(PositionListing, UranianRowsCarryTheirLabel) {
  HandChart();
  us.includeUranians = true;
  for (int i = oFirstUranian; i <= oLastUranian; i++) restrictObject[i] = 0;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  ASSERT_EQ(lines.size(), 2u + 20u + 9u);
  EXPECT_EQ(lines[22], "Cupido    : 25Aqu00   + 0:30' (-) [ 8th] [--] +0.010  Uranian #1");
  EXPECT_EQ(lines[30].substr(0, 11), "Proserpina:");
  EXPECT_EQ(lines[30].substr(52), "  Uranian #9");
}

TEST(PositionListing, FewObjectsKeepTheCuspAndCountColumns) {
  HandChart();
  for (int i = 0; i <= kLastObject; i++) restrictObject[i] = 1;
  for (int i : {oSun, oMoon, oMercury, oMars, oAscendant}) restrictObject[i] = 0;
  std::vector<std::string> expected = {
      kNarrowColumns,
      "",
      kSunRow + CuspTail(1, kCuspPos[1]),
      kMoonRow + CuspTail(2, kCuspPos[2]),
      kMercuryRow + CuspTail(3, kCuspPos[3]),
      kMarsRow + CuspTail(4, kCuspPos[4]),
      kAscendantRow + CuspTail(5, kCuspPos[5]),
  };
  for (int h = 6; h <= 12; h++) expected.push_back(Blanks(52) + CuspTail(h, kCuspPos[h]));
  expected.push_back(Blanks(52));
  expected.push_back(Blanks(52) + "     Car Fix Mut TOT   +: 2");
  expected.push_back(Blanks(52) + "  Fir  1   1   0   2   -: 3");
  expected.push_back(Blanks(52) + "  Ear  1   0   1   2   M: 2");
  expected.push_back(Blanks(52) + "  Air  0   0   0   0   N: 2");
  expected.push_back(Blanks(52) + "  Wat  1   0   0   1   A: 2");
  expected.push_back(Blanks(52) + "  TOT  3   1   1   5   D: 2");
  expected.push_back(Blanks(52 + 23) + "<: 4");
  EXPECT_EQ(Lines(Capture(PrintPositionListing)), expected);
}

TEST(DistributionCounts, CountsBySignElementModeAndHouse) {
  HandChart();
  for (int i = 0; i <= kLastObject; i++) restrictObject[i] = 1;
  for (int i : {oSun, oMoon, oMercury, oMars, oAscendant}) restrictObject[i] = 0;
  FillDistributionCounts();
  const DistributionCounts &d = distribution;
  EXPECT_EQ(d.total, 5);
  EXPECT_EQ(d.sign[5], 1);   // Sun in Leo
  EXPECT_EQ(d.sign[1], 1);   // Moon in Aries
  EXPECT_EQ(d.sign[6], 1);   // Mercury in Virgo
  EXPECT_EQ(d.sign[10], 1);  // Mars in Capricorn
  EXPECT_EQ(d.sign[4], 1);   // Ascendant in Cancer
  EXPECT_EQ(d.elementMode[kFire][0], 1);
  EXPECT_EQ(d.elementMode[kFire][1], 1);
  EXPECT_EQ(d.elementMode[kEarth][0], 1);
  EXPECT_EQ(d.elementMode[kEarth][2], 1);
  EXPECT_EQ(d.elementMode[kWater][0], 1);
  EXPECT_EQ(d.element[kFire], 2);
  EXPECT_EQ(d.element[kAir], 0);
  EXPECT_EQ(d.mode[0], 3);
  EXPECT_EQ(d.mode[1], 1);
  EXPECT_EQ(d.mode[2], 1);
  EXPECT_EQ(d.positive, 2);
  EXPECT_EQ(d.negative, 3);
  EXPECT_EQ(d.firstSixSigns, 4);
  EXPECT_EQ(d.lastSixSigns, 1);
  // The Ascendant is not counted by house.
  EXPECT_EQ(d.withHouse, 4);
  EXPECT_EQ(d.house[2] + d.house[3] + d.house[7] + d.house[9], 4);
  EXPECT_EQ(d.house[1], 0);
  EXPECT_EQ(d.houseKind[0], 1);  // Mars in the 7th
  EXPECT_EQ(d.houseKind[1], 1);  // Sun in the 2nd
  EXPECT_EQ(d.houseKind[2], 2);  // Mercury in the 3rd, Moon in the 9th
  EXPECT_EQ(d.housesAbove, 2);
  EXPECT_EQ(d.housesBelow, 2);
  EXPECT_EQ(d.housesEast, 2);
  EXPECT_EQ(d.housesWest, 2);

  // The central object is never counted; Earth is when it is not central.
  restrictObject[oEarth] = 0;
  cp0.longitude[oEarth] = Norm(cp0.longitude[oSun] + 180.0);
  cp0.house[oEarth] = static_cast<uint8_t>(EqualHouse(cp0.longitude[oEarth]));
  us.centerObject = oSun;
  FillDistributionCounts();
  EXPECT_EQ(d.total, 5);
  EXPECT_EQ(d.sign[5], 0);
  EXPECT_EQ(d.sign[11], 1);  // Earth in Aquarius
}

TEST(PositionListing, WideFormWithDecans) {
  HandChart();
  us.printSeconds = true;
  cp0.longitude[oSun] = 147.5125;  // 27 Leo 30'45"
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  ASSERT_EQ(lines.size(), 22u);
  // 27 Leo 30'45" is in the third decan of Leo: (7.5125 x 3) into Aries.
  EXPECT_EQ(lines[2],
            "Sun       : 27Leo30'45\"   + 0:00'00\" (R) [ 2nd] [-R] +0.9568416 Decan: 22Ari32");
  // 15 Aries, first decan.
  EXPECT_EQ(lines[3].substr(63), " Decan: 15Ari45");
  // 9 Cancer: 27 Cancer.
  EXPECT_EQ(lines[21],
            "East Point:  9Can00'00\"   __________ (d) [12th] [--] __________ Decan: 27Can00");
  // Velocities from 10 degrees a day on have one decimal less.
  EXPECT_EQ(lines[3].substr(53, 10), "+13.200000");
  // The seconds display is back on after each decan.
  EXPECT_TRUE(us.printSeconds);
}

TEST(PositionListing, StarsInDisplayOrder) {
  struct Case {
    const char *id;
    bool seconds;
    std::vector<std::string> expected;
  } cases[] = {
      {"minutes",
       false,
       {"Polaris   : 28Gem30   +66:06'     [12th]       alUMi  Star #73:  2.02",
        "Achernar  : 15Pis15   -59:24'     [ 9th]       alEri  Star #74:  0.46"}},
      {"seconds",
       true,
       {"Polaris   : 28Gem30'00\"   +66:06'00\"     [12th]          alUMi  Star #73:  2.02",
        "Achernar  : 15Pis15'00\"   -59:24'00\"     [ 9th]          alEri  Star #74:  0.46"}},
  };
  for (const Case &c : cases) {
    HandChart();
    us.includeStars = 1;
    us.printSeconds = c.seconds;
    restrictObject[kFirstStar] = restrictObject[kFirstStar + 1] = 0;
    // Reversed order: star 74 first, star 1 last.
    for (int i = 0; i < kStarCount; i++) starDisplayOrder[i] = kStarCount - i;
    std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
    ASSERT_EQ(lines.size(), 22u + 2u) << c.id;
    EXPECT_EQ(lines[22], c.expected[0]) << c.id;
    EXPECT_EQ(lines[23], c.expected[1]) << c.id;
  }
}

TEST(PositionListing, ColoursWithAnsi) {
  HandChart();
  us.ansiLevel = 1;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\x1b[0m" + kNarrowColumns);
  // Sun red (it rules fire), its sign's element red, the 2nd house yellow
  // (earth), the 1st cusp label red and its position blue (water).
  EXPECT_EQ(lines[2],
            "\x1b[1;31mSun       : \x1b[1;31m27Leo30\x1b[0m   + 0:00' (R)\x1b[1;33m [ 2nd] "
            "\x1b[0m[-R] +0.957  -  \x1b[1;31mHouse cusp  1: \x1b[1;34m10Can00\x1b[0m");
}

TEST(PositionListing, DegreeSignUnderSpecialCharacters) {
  HandChart();
  us.specialChars = true;
  std::vector<std::string> lines = Lines(Capture(PrintPositionListing));
  EXPECT_EQ(lines[2].substr(0, 34), "Sun       : 27Leo30   + 0\u00b000' (R)");
}

// ---- A real chart against swetest ----------------------------------------

constexpr double kArcsecDeg_ = kArcsecDeg;
// swetest prints seven decimals.
constexpr double kSwetestDigitsDeg = 0.5e-7;
// The houses and the computed points use the mean obliquity and mean
// sidereal time, as swetest -nonut does; the two programs' formulas for them
// differ by at most this (measured 1.85 arc seconds over four charts from
// 1950 to 2030 and nine house systems).
constexpr double kAngleModelDeg = 2.0 * kArcsecDeg;
constexpr char kSwetest[] = "swetest -edir/usr/share/libswe/ephe -head ";

std::string Popen(const std::string &command) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// The last three numbers of each swetest line (-fPlbs): longitude, latitude, speed.
std::vector<std::vector<double>> SwetestBodies(const std::string &moment, const std::string &bodies) {
  std::vector<std::vector<double>> rows;
  for (const std::string &line : Lines(Popen(kSwetest + moment + " -p" + bodies + " -fPlbs"))) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 4) continue;
    size_t n = words.size();
    rows.push_back({std::stod(words[n - 3]), std::stod(words[n - 2]), std::stod(words[n - 1])});
  }
  return rows;
}

std::vector<double> SwetestCusps(const std::string &moment, const std::string &houses) {
  std::vector<double> cusps(13, 0.0);
  for (const std::string &line : Lines(Popen(kSwetest + moment + " -p -house" + houses + " -fPl"))) {
    int h = 0;
    double lon = 0;
    if (std::sscanf(line.c_str(), "house %d %lf", &h, &lon) == 2 && h >= 1 && h <= 12)
      cusps[h] = lon;
  }
  return cusps;
}

// Every line of a swetest -house listing by its label ("house  1", "Vertex",
// "equat. Asc.", ...).
std::map<std::string, double> SwetestHouseLines(const std::string &moment,
                                                const std::string &houses) {
  std::map<std::string, double> values;
  for (const std::string &line : Lines(Popen(kSwetest + moment + " -p -house" + houses + " -fPl"))) {
    size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    size_t start = line.find_last_of(' ', end);
    if (start == std::string::npos) continue;
    std::string label = line.substr(0, start);
    label.erase(label.find_last_not_of(' ') + 1);
    values[label] = std::stod(line.substr(start + 1, end - start));
  }
  return values;
}

// "27Leo30'45"" or "27Leo30" back to degrees.
double ParseZodiac(const std::string &text) {
  static const char *const kAbbrevs[12] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                           "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};
  int sign = -1;
  for (int i = 0; i < 12; i++)
    if (text.substr(2, 3) == kAbbrevs[i]) sign = i;
  EXPECT_GE(sign, 0) << text;
  double deg = std::stoi(text.substr(0, 2)) + std::stoi(text.substr(5, 2)) / 60.0;
  if (text.size() >= 10) deg += std::stoi(text.substr(8, 2)) / 3600.0;
  return sign * 30.0 + deg;
}

// "+13:22'36"" back to degrees (the degree mark is ':').
double ParseAngle(const std::string &text) {
  double deg = std::stoi(text.substr(1, 2)) + std::stoi(text.substr(4, 2)) / 60.0;
  if (text.size() >= 9 && text[7] != ' ') deg += std::stoi(text.substr(7, 2)) / 3600.0;
  return text[0] == '-' ? -deg : deg;
}

double ArcDiff(double a, double b) {
  double d = std::fabs(Norm(a) - Norm(b));
  return d > 180.0 ? 360.0 - d : d;
}

const std::vector<std::string> kSeattleChart = {"-qa",    "Aug", "20",    "1995",
                                                 "10:30pm", "5",  "122W20", "47N36"};
// 10:30 pm at zone 5 is 3:30 UT the next day.
const char kSeattleMoment[] = "-b21.8.1995 -ut3:30";

std::vector<std::string> Args(std::vector<std::string> extra) {
  std::vector<std::string> args = kSeattleChart;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Rows of the listing by object name (the first ten columns, trimmed).
std::map<std::string, std::string> RowsByName(const std::string &out) {
  std::map<std::string, std::string> rows;
  for (const std::string &line : Lines(out)) {
    if (line.size() < 12 || line[10] != ':') continue;
    std::string name = line.substr(0, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    rows[name] = line;
  }
  return rows;
}

TEST(PositionListingRun, SeattleChartPrintsHeaderAndListing) {
  RunResult r = RunZenotar(Args({"-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 22u);
  EXPECT_EQ(lines[0],
            "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N");
  EXPECT_EQ(lines[1], kNarrowColumns);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3].substr(0, 12), "Sun       : ");
  // The default chart is the same listing.
  EXPECT_EQ(RunZenotar(kSeattleChart).out, r.out);
}

TEST(PositionListingRun, SecondsAgreeWithSwetest) {
  // swetest -edir/usr/share/libswe/ephe -head -b21.8.1995 -ut3:30
  //         -p0123456789DFGHImAJKLMNOPQ -fPlbs   (run here)
  std::vector<std::vector<double>> truth =
      SwetestBodies(kSeattleMoment, "0123456789DFGHImAJKLMNOPQ");
  ASSERT_EQ(truth.size(), 25u) << "swetest gave no positions";
  RunResult r = RunZenotar(Args({"=b0", "-u", "-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> rows = RowsByName(r.out);
  // Proserpina has no body in the library; the program's own formulas give it.
  const char *const names[25] = {"Sun",    "Moon",   "Mercury", "Venus",   "Mars",
                                 "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
                                 "Chiron", "Ceres",  "Pallas",  "Juno",    "Vesta",
                                 "Node",   "Lilith", "Cupido",  "Hades",   "Zeus",
                                 "Kronos", "Apollon", "Admetos", "Vulkanus", "Poseidon"};
  // Printed to the nearest second: within half a second, and a hair for the
  // decimal forms of both programs.
  const double tolDeg = 0.5 * kArcsecDeg_ + kSwetestDigitsDeg;
  for (int i = 0; i < 25; i++) {
    ASSERT_TRUE(rows.count(names[i])) << names[i] << "\n" << r.out;
    const std::string &row = rows[names[i]];
    ASSERT_GE(row.size(), 78u) << row;
    EXPECT_LE(ArcDiff(ParseZodiac(row.substr(12, 11)), truth[i][0]), tolDeg) << row;
    EXPECT_EQ(row[24] == 'R', truth[i][2] < 0.0) << row;
    EXPECT_NEAR(ParseAngle(row.substr(26, 10)), truth[i][1], tolDeg) << row;
    double speed = std::stod(row.substr(54, 9)) * (row[53] == '-' ? -1.0 : 1.0);
    // Seven decimals below 10 degrees a day, six from there on.
    double tolSpeed = (std::fabs(speed) < 10.0 ? 0.5e-7 : 0.5e-6) + kSwetestDigitsDeg;
    EXPECT_NEAR(speed, truth[i][2], tolSpeed) << row;
  }
}

TEST(PositionListingRun, CuspObjectsPointsAndStarsAgreeToTheSecond) {
  InitializeTables();
  // swetest -edir/usr/share/libswe/ephe -head -b21.8.1995 -ut3:30 -p -nonut
  //         -house-122.3333333,47.6,P -fPl   (run here)
  std::map<std::string, double> houses =
      SwetestHouseLines(std::string(kSeattleMoment) + " -nonut", "-122.3333333333,47.6,P");
  ASSERT_TRUE(houses.count("house 12") && houses.count("Vertex") && houses.count("equat. Asc."));
  std::vector<std::vector<double>> sunMoon = SwetestBodies(kSeattleMoment, "01");
  ASSERT_EQ(sunMoon.size(), 2u);
  RunResult r = RunZenotar(Args({"=b0", "-C", "-U", "-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> rows = RowsByName(r.out);
  const double tolDeg = 0.5 * kArcsecDeg_ + kAngleModelDeg;
  for (int h = 1; h <= 12; h++) {
    const char *name = objectName[oFirstCusp + h - 1];
    ASSERT_TRUE(rows.count(name)) << name;
    char label[16];
    std::snprintf(label, sizeof label, "house %2d", h);
    EXPECT_LE(ArcDiff(ParseZodiac(rows[name].substr(12, 11)), houses[label]), tolDeg) << name;
  }
  EXPECT_LE(ArcDiff(ParseZodiac(rows["Vertex"].substr(12, 11)), houses["Vertex"]), tolDeg);
  EXPECT_LE(ArcDiff(ParseZodiac(rows["East Point"].substr(12, 11)), houses["equat. Asc."]),
            tolDeg);
  // The Sun is below the horizon (house 6): Fortune is Ascendant + Sun - Moon.
  ASSERT_EQ(rows["Sun"].substr(40, 8), " [ 6th] ");
  EXPECT_LE(ArcDiff(ParseZodiac(rows["Fortune"].substr(12, 11)),
                    houses["Ascendant"] + sunMoon[0][0] - sunMoon[1][0]),
            tolDeg);

  // Each star against the library's star file, by its designation.
  int stars = 0;
  for (const std::string &line : Lines(r.out)) {
    size_t at = line.find("  Star #");
    if (at == std::string::npos) continue;
    std::string designation = line.substr(at - 8, 8);
    designation.erase(0, designation.find_first_not_of(' '));
    // swetest -edir/usr/share/libswe/ephe -head -b21.8.1995 -ut3:30 -pf
    //         -xf,<designation> -fPlbs   (run here)
    std::vector<std::vector<double>> truth =
        SwetestBodies(std::string(kSeattleMoment) + " -xf," + designation, "f");
    ASSERT_EQ(truth.size(), 1u) << designation;
    EXPECT_LE(ArcDiff(ParseZodiac(line.substr(12, 11)), truth[0][0]),
              0.5 * kArcsecDeg_ + kSwetestDigitsDeg)
        << line;
    EXPECT_NEAR(ParseAngle(line.substr(26, 10)), truth[0][1], 0.5 * kArcsecDeg_ + kSwetestDigitsDeg)
        << line;
    stars++;
  }
  EXPECT_EQ(stars, kStarCount);
}

TEST(PositionListingRun, CuspsAgreeWithSwetestAndHoldTheirObjects) {
  struct Case {
    const char *id;
    std::vector<std::string> extra;
    const char *letter;
    const char *systemName;
  } cases[] = {
      {"Placidus", {}, "P", "Placidus"},
      {"Koch", {"-c", "1"}, "K", "Koch"},
      {"Equal", {"-c", "2"}, "E", "Equal"},
      {"Campanus", {"-c", "3"}, "C", "Campanus"},
      {"Regiomontanus", {"-c", "5"}, "R", "Regiomontanus"},
      {"Porphyry", {"-c", "6"}, "O", "Porphyry"},
      {"Whole", {"-c", "12"}, "W", "Whole"},
  };
  for (const Case &c : cases) {
    // swetest -edir/usr/share/libswe/ephe -head -b21.8.1995 -ut3:30 -p -nonut
    //         -house-122.3333333,47.6,<letter> -fPl   (run here)
    std::vector<double> truth = SwetestCusps(std::string(kSeattleMoment) + " -nonut",
                                             std::string("-122.3333333333,47.6,") + c.letter);
    ASSERT_NE(truth[1], 0.0) << c.id;
    std::vector<std::string> extra = c.extra;
    extra.push_back("-v");
    RunResult r = RunZenotar(Args(extra));
    ASSERT_EQ(r.status, 0) << c.id << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 15u) << c.id;
    EXPECT_NE(lines[1].find(std::string(c.systemName) + " Houses."), std::string::npos) << c.id;
    double cusp[13] = {0};
    for (int h = 1; h <= 12; h++) {
      const std::string &row = lines[2 + h];
      ASSERT_GE(row.size(), 79u) << c.id << row;
      char label[32];
      std::snprintf(label, sizeof label, "  -  House cusp %2d: ", h);
      ASSERT_EQ(row.substr(52, 20), label) << c.id;
      cusp[h] = ParseZodiac(row.substr(72, 7));
      // To the nearest minute.
      EXPECT_LE(ArcDiff(cusp[h], truth[h]), 0.5 * kArcminDeg + kAngleModelDeg) << c.id << " " << h;
    }
    // Every object lies within the printed bounds of its house.
    for (const auto &entry : RowsByName(r.out)) {
      const std::string &row = entry.second;
      if (row.size() < 52) continue;
      double lon = ParseZodiac(row.substr(12, 7));
      int house = std::stoi(row.substr(35, 2));
      ASSERT_GE(house, 1) << row;
      double start = cusp[house], end = cusp[house % 12 + 1];
      double span = Norm(end - start), into = Norm(lon - start);
      // A minute of slack for the rounding of both printed values.
      EXPECT_TRUE(into <= span + 1.0 / 60.0 || into >= 360.0 - 1.0 / 60.0)
          << c.id << ": " << row;
    }
  }
}

TEST(PositionListingRun, RightAscensionColumnHeader) {
  RunResult r = RunZenotar(Args({"-sr", "-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Body        Locat. Ret. Decl. Rul. House  Rul. Veloc.    Placidus Houses.");
}

TEST(PositionListingRun, MoonVelocityNeedsEphemerisFiles) {
  // swetest ... -b21.8.1995 -ut3:30 -p1 -fPlbs: Moon speed 11.8832187 deg/day
  RunResult withFiles = RunZenotar(Args({"-v"}));
  RunResult without = RunZenotar(Args({"-b", "-v"}));
  ASSERT_EQ(withFiles.status, 0);
  ASSERT_EQ(without.status, 0);
  std::map<std::string, std::string> a = RowsByName(withFiles.out), b = RowsByName(without.out);
  ASSERT_TRUE(a.count("Moon") && b.count("Moon"));
  EXPECT_EQ(a["Moon"].substr(46, 6), "+11.88");
  EXPECT_EQ(b["Moon"].substr(46, 6), "______");
  ASSERT_TRUE(b.count("S.Node"));
  EXPECT_EQ(b["S.Node"].substr(46, 6), "______");
  EXPECT_EQ(b["Node"].substr(46, 6), "______");
}

TEST(PositionListingRun, ChironLeftOut) {
  RunResult r = RunZenotar(Args({"-R", "11", "-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 14u);
  // Row 11 is the 14th line: header, columns, blank line, rows 1..10.
  EXPECT_EQ(lines[13].substr(0, 12), "Ceres     : ");
  // swetest ... -pF: Ceres moves direct at 0.4417549 deg/day.
  EXPECT_EQ(lines[13].substr(46, 6), "+0.442");
}

TEST(PositionListingRun, CuspsIncluded) {
  InitializeTables();
  RunResult r = RunZenotar(Args({"-C", "-v"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u + 21u + 1u);
  for (int row = 1; row <= 21; row++)
    EXPECT_EQ(lines[2 + row].substr(0, std::string(objectName[row]).size()),
              std::string(objectName[row]))
        << row;
  EXPECT_EQ(lines[24].substr(0, 12), "12th Cusp : ");
  EXPECT_EQ(lines[24].size(), 52u);
}

// The star rows of a listing: name, longitude, latitude, magnitude, in order.
struct StarRow {
  std::string name;
  double lonDeg, latDeg, magnitude;
  int position;
};

std::vector<StarRow> StarRows(const std::string &out) {
  std::vector<StarRow> stars;
  for (const std::string &line : Lines(out)) {
    size_t at = line.find("  Star #");
    if (at == std::string::npos) continue;
    StarRow s;
    s.name = line.substr(0, 10);
    s.name.erase(s.name.find_last_not_of(' ') + 1);
    s.lonDeg = ParseZodiac(line.substr(12, 7));
    s.latDeg = ParseAngle(line.substr(22, 7));
    s.position = std::stoi(line.substr(at + 8, 2));
    s.magnitude = std::stod(line.substr(at + 12));
    stars.push_back(s);
  }
  return stars;
}

TEST(PositionListingRun, StarOrders) {
  struct Case {
    const char *letter;
    std::function<bool(const StarRow &, const StarRow &)> inOrder;
  } cases[] = {
      {"", [](const StarRow &, const StarRow &) { return true; }},
      {"r", [](const StarRow &, const StarRow &) { return true; }},
      {"z", [](const StarRow &a, const StarRow &b) { return a.lonDeg <= b.lonDeg; }},
      {"l", [](const StarRow &a, const StarRow &b) { return a.latDeg >= b.latDeg; }},
      {"n", [](const StarRow &a, const StarRow &b) { return a.name <= b.name; }},
      {"b", [](const StarRow &a, const StarRow &b) { return a.magnitude <= b.magnitude; }},
      {"p", [](const StarRow &, const StarRow &) { return true; }},
  };
  std::vector<StarRow> catalogue;
  for (const Case &c : cases) {
    RunResult r = RunZenotar(Args({std::string("-U") + c.letter, "-v"}));
    ASSERT_EQ(r.status, 0) << c.letter << r.err;
    std::vector<StarRow> stars = StarRows(r.out);
    ASSERT_EQ(stars.size(), 74u) << c.letter;
    for (size_t i = 0; i < stars.size(); i++) {
      EXPECT_EQ(stars[i].position, static_cast<int>(i) + 1) << c.letter;
      if (i > 0) {
        EXPECT_TRUE(c.inOrder(stars[i - 1], stars[i]))
            << "-U" << c.letter << ": " << stars[i - 1].name << " before " << stars[i].name;
      }
    }
    if (catalogue.empty()) {
      catalogue = stars;
    } else if (c.letter[0] == 'r') {
      // "r" keeps the catalogue order of a plain -U.
      for (size_t i = 0; i < stars.size(); i++) EXPECT_EQ(stars[i].name, catalogue[i].name);
    } else {
      // Every order lists the same 74 stars at the same places.
      std::map<std::string, double> where;
      for (const StarRow &s : catalogue) where[s.name] = s.lonDeg;
      for (const StarRow &s : stars) {
        ASSERT_TRUE(where.count(s.name)) << c.letter << s.name;
        EXPECT_EQ(where[s.name], s.lonDeg) << c.letter << s.name;
      }
    }
  }
}

}  // namespace
