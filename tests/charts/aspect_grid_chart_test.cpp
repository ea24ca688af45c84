// The aspect grid chart (rows of four lines, the diagonal, the special
// characters), the configuration search with its kinds and lines, and the
// comparison grid.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "charts/aspect_grid_chart.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

// Ends each line with a newline, the last one too, so the expected text matches only a chart that
// finishes its last row with a newline. An empty list gives an empty string.
std::string Join(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &l : lines) text += l + "\n";
  return text;
}

// One object of a hand-made chart. lonDeg counts from 0 Aries, 30 degrees to a sign, so 100.25 is
// 10 Cancer 15; obj indexes both the longitudes and the restriction arrays.
struct Placed {
  int obj;
  double lonDeg;
};

// Fixture for charts built straight from longitudes. The helpers write to program-wide state (cp0,
// the restrictions, the grid), so a test places the objects, builds the grid, and then changes
// settings or cells that are meant to affect the printing alone.
class AspectGridChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that the colours, restrictions and header flag set after it stand.
    ResetAllState();
    SetObjectColors();
    ApplyRestrictionDefaults();
    is.headerPrinted = true;  // the header has tests of its own
  }

  // Leaves just the listed objects unrestricted. Each call closes all objects again, so when two
  // charts are filled in turn the last list decides for both. restrictTransit stays at 1 even for
  // the listed objects; a test that prints transits has to open its columns itself.
  static void Only(ChartPositions &cp, const std::vector<Placed> &objects) {
    std::memset(&cp, 0, sizeof cp);
    for (int o = 0; o < kObjectCount; o++) restrictObject[o] = restrictTransit[o] = 1;
    for (const Placed &p : objects) {
      cp.longitude[p.obj] = p.lonDeg;
      restrictObject[p.obj] = 0;
    }
  }
  // Places the objects in cp0 and builds the grid from the settings as they are at this call, so
  // orbs and the aspect count must be set before it. A failed ASSERT_TRUE leaves this helper but
  // not the calling test, which goes on with whatever grid there is.
  static void Chart(const std::vector<Placed> &objects) {
    Only(cp0, objects);
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  }
  // Sets the aspect of a pair in the built grid by hand.
  static void SetAspect(int a, int b, int code) {
    // The pair is put in ascending order, because a single chart's aspects are kept in the cell
    // with the lower object first. The call for Venus and Sun thus reaches the Sun-Venus cell.
    if (a > b) std::swap(a, b);
    // Just the aspect code changes; the orb in the cell stays as it was built.
    grid->code[gridIndex(a, b)] = static_cast<uint8_t>(code);
  }
};

// ---- The grid -------------------------------------------------------------

// Sun 10 Aries, Moon 12 Aries 30 (conjunct 2:30), Mercury 10 Cancer 15
// (square the Sun by 0:15, the Moon by -2:15).
const std::vector<Placed> kThree = {{oSun, 10.0}, {oMoon, 12.5}, {oMercury, 100.25}};

TEST_F(AspectGridChartTest, GridRowsPlain) {
  Chart(kThree);
  // Midpoints by hand: Sun-Moon 11Ari15, Sun-Mercury 25Tau07, Moon-Mercury
  // 26Tau22.
  EXPECT_EQ(Capture(PrintAspectGridChart), Join({
                                               "Sun|Ari|Tau",
                                               "10 |11 |25 ",
                                               "Ari|15'|07'",
                                               "---|---|---",
                                               "Con|Moo|Tau",
                                               "+ 2|12 |26 ",
                                               "30'|Ari|22'",
                                               "---|---|---",
                                               "Squ|Squ|Mer",
                                               "+ 0|- 2|10 ",
                                               "15'|15'|Can",
                                           }));
}

TEST_F(AspectGridChartTest, GridRowsWithSpecialCharacters) {
  Chart(kThree);
  // Set after the build, since it changes the drawing and not the values. The degree sign takes
  // the place of the blank after the degrees, so the cells keep their width of three.
  us.specialChars = true;
  EXPECT_EQ(Capture(PrintAspectGridChart), Join({
                                               "Sun│Ari│Tau",
                                               "10°│11°│25°",
                                               "Ari│15'│07'",
                                               "───┼───┼───",
                                               "Con│Moo│Tau",
                                               "+ 2│12°│26°",
                                               "30'│Ari│22'",
                                               "───┼───┼───",
                                               "Squ│Squ│Mer",
                                               "+ 0│- 2│10°",
                                               "15'│15'│Can",
                                           }));
}

TEST_F(AspectGridChartTest, SunRestrictedStartsWithTheMoon) {
  Chart(kThree);
  // Restricted after the build, so the grid still contains the Sun and the printing has to skip
  // both its row and its column.
  restrictObject[oSun] = 1;
  // The Moon-Mercury orb of -2:15, printed as "- 2" in the plain grid, becomes "a 2" here.
  us.charts.applyingOrbs = true;  // sign characters s and a; the values are as built
  EXPECT_EQ(Capture(PrintAspectGridChart), Join({
                                               "Moo|Tau",
                                               "12 |26 ",
                                               "Ari|22'",
                                               "---|---",
                                               "Squ|Mer",
                                               "a 2|10 ",
                                               "15'|Can",
                                           }));
}

TEST_F(AspectGridChartTest, WideOrbsAndEmptyGrid) {
  // A conjunction orb of 150: the Moon 100 degrees from the Sun is a
  // conjunction of exactly 6000 minutes, printed without a sign; 99:59 keeps
  // the sign.
  aspectOrb[1] = 150.0;
  // line3 and line4 are the degree and minute lines of the Moon's row: first the orb in the Sun's
  // column, then the Moon's own position.
  struct Case {
    double moonDeg;
    const char *line3, *line4;
  };
  // 110 - 10 is 100 degrees, whose three digits fill the cell and leave no room for a sign. 109.99
  // - 10 is 99 degrees 59.4 minutes, which still fits as "+99" and "59'".
  const Case cases[] = {{110.0, "100|20 ", "00'|Can"}, {109.99, "+99|19 ", "59'|Can"}};
  for (const Case &c : cases) {
    Chart({{oSun, 10.0}, {oMoon, c.moonDeg}});
    std::string out = Capture(PrintAspectGridChart);
    EXPECT_NE(out.find(std::string("Con|Moo\n") + c.line3 + "\n" + c.line4 + "\n"),
              std::string::npos)
        << out;
  }
  // With no object open the build must still succeed; it is the printing that reports the empty
  // grid.
  Chart({});
  EXPECT_EQ(Capture(PrintAspectGridChart), "Empty aspect grid.\n");
}

TEST_F(AspectGridChartTest, DiagonalInReverseVideo) {
  Chart(kThree);
  us.ansiLevel = 2;
  std::string out = Capture(PrintAspectGridChart);
  // The colour first, then reverse video (a colour escape would clear it),
  // then the text and the reset.
  std::string sun = "\x1b[" + std::string(objectColor[oSun] > 7 ? "1" : "0") + ";" +
                    std::to_string(30 + objectColor[oSun] % 8) + "m\x1b[7mSun\x1b[0m";
  // A search with rfind from position 0 can match only at the very start, so this tests that the
  // output begins with the Sun's cell.
  EXPECT_EQ(out.rfind(sun, 0), 0u) << out;
}

// ---- The configurations -----------------------------------------------------

TEST_F(AspectGridChartTest, ConfigurationKinds) {
  struct Case {
    const char *id;
    std::vector<Placed> objects;
    // Pairs that get the sextile code after the build, for configurations the longitudes alone
    // would not give.
    std::vector<std::pair<int, int>> sextiles;  // set by hand in the grid
    std::vector<std::string> expected;
  };
  // The expected lines also fix the order of the search. A Kite is listed once for each pair of
  // trine points its tip is sextile to: Venus at 70 is 60 from the Sun and the Moon, one pair and
  // one line, while Mars with three sextiles has three pairs and so three equal lines. In the Yod,
  // Mercury at 220 is 150 from the Moon and 210, or 150 the short way, from the Sun.
  const Case cases[] = {
      {"four conjunctions: every ascending triple",
       {{oSun, 10}, {oMoon, 11}, {oMercury, 12}, {oVenus, 13}},
       {},
       {"Stellium    with Sun: 10Ari00 and Moo: 11Ari00 and Mer: 12Ari00",
        "Stellium    with Sun: 10Ari00 and Moo: 11Ari00 and Ven: 13Ari00",
        "Stellium    with Sun: 10Ari00 and Mer: 12Ari00 and Ven: 13Ari00",
        "Stellium    with Moo: 11Ari00 and Mer: 12Ari00 and Ven: 13Ari00"}},
      {"grand trine, Venus sextile two points",
       {{oSun, 10}, {oMoon, 130}, {oMercury, 250}, {oVenus, 70}},
       {},
       {"Grand Trine with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00",
        "Kite        with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00 to Ven: 10Gem00"}},
      {"grand trine, Mars sextile all three",
       {{oSun, 10}, {oMoon, 130}, {oMercury, 250}, {oMars, 25}},
       {{oMars, oSun}, {oMars, oMoon}, {oMars, oMercury}},
       {"Grand Trine with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00",
        "Kite        with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00 to Mar: 25Ari00",
        "Kite        with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00 to Mar: 25Ari00",
        "Kite        with Sun: 10Ari00 and Moo: 10Leo00 and Mer: 10Sag00 to Mar: 25Ari00"}},
      {"grand cross and its four T-squares",
       {{oSun, 10}, {oMoon, 100}, {oMercury, 190}, {oVenus, 280}},
       {},
       {"Grand Cross with Sun: 10Ari00 to  Moo: 10Can00 to  Mer: 10Lib00 to Ven: 10Cap00",
        "T-Square    from Sun: 10Ari00 to  Moo: 10Can00 and Ven: 10Cap00",
        "T-Square    from Moo: 10Can00 to  Sun: 10Ari00 and Mer: 10Lib00",
        "T-Square    from Mer: 10Lib00 to  Moo: 10Can00 and Ven: 10Cap00",
        "T-Square    from Ven: 10Cap00 to  Sun: 10Ari00 and Mer: 10Lib00"}},
      {"yod: the apex inconjunct a sextile",
       {{oSun, 10}, {oMoon, 70}, {oMercury, 220}},
       {},
       {"Yod         from Mer: 10Sco00 to  Sun: 10Ari00 and Moo: 10Gem00"}},
      {"cradle: three sextiles whose ends are opposite",
       {{oSun, 10}, {oMoon, 70}, {oMercury, 130}, {oVenus, 190}},
       {},
       {"Cradle      from Sun: 10Ari00 to  Moo: 10Gem00 to  Mer: 10Leo00 to Ven: 10Lib00"}},
      {"mystic rectangle",
       {{oSun, 10}, {oMoon, 190}, {oMercury, 130}, {oVenus, 310}},
       {},
       {"Mystic Rect with Sun: 10Ari00 to  Moo: 10Lib00 to  Mer: 10Leo00 to Ven: 10Aqu00"}},
      {"nothing", {{oSun, 10}, {oMoon, 40}}, {}, {"No major configurations in aspect grid."}},
  };
  for (const Case &c : cases) {
    // Must precede Chart, which takes the aspects to look for from the settings.
    us.aspectCount = 6;  // the inconjunct for the Yod
    Chart(c.objects);
    // Code 5 is the sextile. This follows the build, which fills the cells itself: Mars at 25 is
    // 15, 105 and 135 degrees from the other three, so no sextile would come from the positions.
    for (auto [a, b] : c.sextiles) SetAspect(a, b, 5);
    EXPECT_EQ(Capture(PrintConfigurations), Join(c.expected)) << c.id;
  }
}

TEST_F(AspectGridChartTest, SquaresWithNarrowDiagonalsAreNoGrandCross) {
  // Four squares around, but the diagonals only 140 degrees apart.
  Chart({{oSun, 10}, {oMoon, 80}, {oMercury, 150}, {oVenus, 220}});
  // Clears all six pairs, so that the four squares set below are the only aspects the search can
  // find.
  for (int a = oSun; a <= oVenus; a++)
    for (int b = a + 1; b <= oVenus; b++) SetAspect(a, b, 0);
  SetAspect(oSun, oMoon, 3);
  SetAspect(oMoon, oMercury, 3);
  SetAspect(oMercury, oVenus, 3);
  // This closes the ring. Each corner is now square to both neighbours, but no pair is in
  // opposition, so neither a Grand Cross nor a T-Square may be reported.
  SetAspect(oVenus, oSun, 3);
  EXPECT_EQ(Capture(PrintConfigurations), "No major configurations in aspect grid.\n");
}

TEST_F(AspectGridChartTest, CentralObjectTakesNoPart) {
  Chart({{oSun, 10}, {oMoon, 11}, {oMercury, 12}});
  // Three objects within two degrees would otherwise make a Stellium. The Sun is still in the
  // built grid, so the search itself has to pass over it, which leaves two objects.
  us.centerObject = oSun;
  EXPECT_EQ(Capture(PrintConfigurations), "No major configurations in aspect grid.\n");
}

// ---- The comparison grid --------------------------------------------------

TEST_F(AspectGridChartTest, ComparisonGrid) {
  // Chart 1: Sun 10 Cancer, Moon 20 Libra; chart 2: Sun 11 Cancer 30, Moon
  // 18 Aquarius 45. Orbs divided by 2.5 (3.6 for Sun and Moon): Sun-Sun Con
  // 1:30, Moon-Moon Tri -1:15.
  Only(cp1, {{oSun, 100.0}, {oMoon, 200.0}});
  // This call closes and reopens the restrictions once more; both charts list the same two
  // objects, so nothing from the first is lost.
  Only(cp2, {{oSun, 101.5}, {oMoon, 318.75}});
  is.relationMode = kModeComparison;
  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  // Columns are chart 2 and rows chart 1. The heading gives degrees and sign without minutes, so
  // 11 Cancer 30 shows as 11 Can.
  const std::string heading = Join({" 2>|Sun|Moo", "1  |11 |18 ", "V  |Can|Aqu"});
  EXPECT_EQ(Capture(PrintComparisonGrid), heading + Join({
                                                        "---|---|---",
                                                        "Sun|Con|   ",
                                                        "10 |+ 1|   ",
                                                        "Can|30'|   ",
                                                        "---|---|---",
                                                        "Moo|   |Tri",
                                                        "20 |   |- 1",
                                                        "Lib|   |15'",
                                                    }));

  // With _g0 the cells hold the midpoints: 10Can45, 29Ari22, 0Vir45, 19Sag22.
  us.charts.gridConfigurations = true;
  // The first argument asks for midpoints, which lie on the shorter arc: the Sun at 100 and the
  // Moon at 318.75 average 209.375, but they are 218.75 apart, so the opposite point 29.375, 29
  // Aries 22, is taken.
  ASSERT_TRUE(buildComparisonGrid(true, gridOptionsOf(us, is)));
  EXPECT_EQ(Capture(PrintComparisonGrid), heading + Join({
                                                        "---|---|---",
                                                        "Sun|Can|Ari",
                                                        "10 |10 |29 ",
                                                        "Can|45'|22'",
                                                        "---|---|---",
                                                        "Moo|Vir|Sag",
                                                        "20 | 0 |19 ",
                                                        "Lib|45'|22'",
                                                    }));

  // Transits: the columns follow the transit restrictions.
  us.charts.gridConfigurations = false;
  is.relationMode = kModeTransits;
  // Only left every transit restricted, so opening the Sun gives a single column, while the rows
  // follow restrictObject and keep both Sun and Moon.
  restrictTransit[oSun] = 0;
  us.specialChars = true;
  // Built again because the grid still holds the midpoints.
  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  EXPECT_EQ(Capture(PrintComparisonGrid), Join({
                                              " 2>│Sun",
                                              "1  │11°",
                                              "V  │Can",
                                              "───┼───",
                                              "Sun│Con",
                                              "10°│+ 1",
                                              "Can│30'",
                                              "───┼───",
                                              "Moo│   ",
                                              "20°│   ",
                                              "Lib│   ",
                                          }));
}

// ---- Speed with every object ------------------------------------------------

TEST(AspectGridChartEndToEnd, AllObjectsWithConfigurations) {
  // Runs the program as a separate process, so none of the state set by the tests above reaches
  // it.
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-C",
                            "-u", "-U", "-g0"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 115 objects: 1 header line and 115 rows of four lines less the first
  // rule, then the blank line before the configurations.
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // More than 461 lines means at least one line follows the blank one, and that the indices used
  // below exist.
  ASSERT_GT(lines.size(), 1u + 115u * 4u);
  EXPECT_EQ(lines[1].rfind("Sun|", 0), 0u);
  EXPECT_EQ(lines[1u + 115u * 4u - 1u], "");
  // The Stellium of the Sun, Venus and Pallas within a few degrees of 28 Leo.
  EXPECT_NE(r.out.find("Stellium    with Sun: 27Leo38 and Ven: 27Leo40 and Pal: 28Leo44\n"),
            std::string::npos);
}

}  // namespace
