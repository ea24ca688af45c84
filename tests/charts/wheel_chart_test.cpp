// The text wheel: the filling of the boxes (overflow into the next house, a
// house across 0 Aries, the reversed houses 4..9, cusp objects on their
// cusps, the Vedic sign boxes) worked by hand, and the exact frame of a
// one-row wheel plain, with _k0 characters and with seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/chart_moment.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "charts/wheel_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"

namespace {

struct Body {
  int obj;
  double lonDeg;
  int house;
};

// Equal houses from 0 Aries (house h from 30(h - 1)) unless cusps are given;
// only the bodies listed take part.
void HandChart(const std::vector<Body> &bodies, double firstCuspDeg = 0.0) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  cp0 = ChartPositions{};
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = 1;
  for (int h = 1; h <= 12; h++) cp0.cusp[h] = std::fmod(firstCuspDeg + 30.0 * (h - 1), 360.0);
  for (const Body &b : bodies) {
    restrictObject[b.obj] = 0;
    cp0.longitude[b.obj] = b.lonDeg;
    cp0.house[b.obj] = static_cast<uint8_t>(b.house);
    cp0.velocity[b.obj] = 0.01;
  }
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.00, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  cm.midheavenDeg = 270.0;
  cm.siderealOffsetDeg = 0.0;
  cm.t = (2449950.6458 - 2415020.0) / 36525.0;
  polarState = 0;
}

std::vector<int> Box(const WheelBoxes &b, int house) {
  return std::vector<int>(b.slot[house - 1], b.slot[house - 1] + b.rows);
}

TEST(WheelBoxes, FillingByHand) {
  struct Case {
    const char *id;
    std::vector<Body> bodies;
    double firstCuspDeg;
    int rows;
    bool reversedOff;  // _w0
    bool vedic;        // _J
    int house;
    std::vector<int> expected;
  } cases[] = {
      // Sun, Moon and Mercury all in house 1: one row each, two overflow.
      {"rows 1, house 1 keeps the first", {{1, 10, 1}, {2, 5, 1}, {3, 20, 1}}, 0, 1, false, false, 1,
       {1}},
      {"rows 1, the second goes to house 2", {{1, 10, 1}, {2, 5, 1}, {3, 20, 1}}, 0, 1, false, false,
       2, {2}},
      {"rows 1, the third to house 3", {{1, 10, 1}, {2, 5, 1}, {3, 20, 1}}, 0, 1, false, false, 3,
       {3}},
      // House 1 from 340 to 10: 350 comes before 5.
      {"house across 0 Aries", {{1, 5, 1}, {2, 350, 1}, {3, 345, 1}}, 340, 4, false, false, 1,
       {3, 2, 1, -1}},
      {"ordinary house ascending", {{1, 45, 2}, {2, 35, 2}}, 0, 4, false, false, 2, {2, 1, -1, -1}},
      // Houses 4..9 descend, empty slots on top, unless _w0.
      {"house 5 reversed", {{1, 125, 5}, {2, 135, 5}}, 0, 4, false, false, 5, {-1, -1, 2, 1}},
      {"house 5 with _w0", {{1, 125, 5}, {2, 135, 5}}, 0, 4, true, false, 5, {1, 2, -1, -1}},
      // The Ascendant object exactly on cusp 1 is left out; the Midheaven
      // object 20 seconds of arc from cusp 10 too; 2 minutes away it stays.
      {"cusp objects on their cusps",
       {{oAscendant, 0.0, 1}, {oMidheaven, 270.0 + 20.0 / 3600.0, 10}, {22, 30.0 + 2.0 / 60.0, 2}},
       0, 4, false, false, 1, {-1, -1, -1, -1}},
      {"a cusp object off its cusp",
       {{oAscendant, 0.0, 1}, {oMidheaven, 270.0 + 20.0 / 3600.0, 10}, {22, 30.0 + 2.0 / 60.0, 2}},
       0, 4, false, false, 2, {22, -1, -1, -1}},
      {"no Midheaven object in house 10",
       {{oAscendant, 0.0, 1}, {oMidheaven, 270.0 + 20.0 / 3600.0, 10}}, 0, 4, false, false, 10,
       {-1, -1, -1, -1}},
      // Vedic: Aries in box 10, Taurus 9, Pisces 11; slots reversed, and
      // boxes 4..9 reversed once more without _w0.
      {"Vedic Aries box", {{1, 10, 3}, {2, 20, 7}}, 0, 3, false, true, 10, {-1, 2, 1}},
      {"Vedic Taurus box, reversed twice", {{1, 40, 3}, {2, 50, 7}}, 0, 3, false, true, 9,
       {1, 2, -1}},
      {"Vedic Pisces box", {{1, 340, 1}}, 0, 3, false, true, 11, {-1, -1, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    HandChart(c.bodies, c.firstCuspDeg);
    us.charts.wheelReversed = c.reversedOff;
    us.vedicWheel = c.vedic;
    EXPECT_EQ(Box(FillWheelBoxes(c.rows), c.house), c.expected);
  }
}

// More than rows x 12 objects: the last ones are not shown.
TEST(WheelBoxes, OnlyRowsTimesTwelve) {
  std::vector<Body> bodies;
  for (int obj = 1; obj <= 13; obj++) bodies.push_back({obj, 2.0 * obj, 1});
  HandChart(bodies);
  WheelBoxes b = FillWheelBoxes(1);
  std::vector<int> shown;
  for (int h = 1; h <= 12; h++) shown.push_back(b.slot[h - 1][0]);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// The frame of a one-row wheel as laid out, 61 columns wide; the centre's
// three lines without name and place: an empty line, the title, the date.
TEST(WheelChart, OneRowFrames) {
  struct Case {
    const char *id;
    bool special, seconds;
    std::vector<std::string> expected;
  } cases[] = {
      {"plain",
       false,
       false,
       {"+-------<11> 0Aqu00----<10> 0Cap00-----<9> 0Sag00-----------+",
        "|              |              |              |              |",
        "<12> 0Pis00----|-----------------------------|----- 0Sco00<8>",
        "|              |                             |              |",
        "<1> 0Ari00-----|     Zenotar 5.41D chart     |----- 0Lib00<7>",
        "| Sun 10Ari00  |   Sun Aug 20 1995 10:30pm   | Moo 15Vir00  |",
        "<2> 0Tau00-----|-----------------------------|----- 0Vir00<6>",
        "|              |              |              |              |",
        "+----------- 0Gem00<3>----- 0Can00<4>----- 0Leo00<5>--------+"}},
      {"_k0",
       true,
       false,
       {"┌───────<11> 0Aqu00────<10> 0Cap00─────<9> 0Sag00───────────┐",
        "│              │              │              │              │",
        "<12> 0Pis00────┼──────────────┴──────────────┼───── 0Sco00<8>",
        "│              │                             │              │",
        "<1> 0Ari00─────┤     Zenotar 5.41D chart     ├───── 0Lib00<7>",
        "│ Sun 10Ari00  │   Sun Aug 20 1995 10:30pm   │ Moo 15Vir00  │",
        "<2> 0Tau00─────┼──────────────┬──────────────┼───── 0Vir00<6>",
        "│              │              │              │              │",
        "└─────────── 0Gem00<3>───── 0Can00<4>───── 0Leo00<5>────────┘"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    HandChart({{oSun, 10.0, 1}, {oMoon, 165.0, 6}});
    us.specialChars = c.special;
    us.printSeconds = c.seconds;
    us.wheelRows = 1;
    EXPECT_EQ(Lines(Capture(PrintWheelChart)), c.expected);
  }
}

// With seconds the cells are 18 wide and the wheel 77; four rows give the
// whole centre panel: title, date, zone and place, UT and sidereal time,
// houses, zodiac and centre, Julian day (no name, no place: the first line
// is empty).
TEST(WheelChart, CentrePanelAndWidths) {
  HandChart({{oSun, 10.0, 1}, {oMoon, 165.0, 6}});
  us.printSeconds = true;
  std::vector<std::string> lines = Lines(Capture(PrintWheelChart));
  ASSERT_EQ(lines.size(), 21u);
  for (const std::string &l : lines) EXPECT_EQ(l.size(), 77u) << l;
  std::vector<std::string> centre;
  for (int i : {6, 7, 8, 9, 10, 11, 12, 13, 14}) centre.push_back(lines[i].substr(20, 37));
  // The Midheaven at 0 Capricorn: right ascension 270, sidereal time 18:00.
  std::vector<std::string> expected = {
      "                                     ",
      "         Zenotar 5.41D chart         ",
      "       Sun Aug 20 1995 10:30pm       ",
      "      ST -05:00, 122:20W 47:36N      ",
      "       UT:  3:30, Sid.T: 18:00       ",
      "           Placidus Houses           ",
      "        Tropical / Geocentric        ",
      "      Julian Day = 2449950.6458      ",
      "                                     ",
  };
  EXPECT_EQ(centre, expected);
}

}  // namespace
