// The aspect line in its modes, the power of an aspect, the aspect list by
// power with its ties and its bound, the summaries, the midpoint list with
// its aspects, the comparison lists; and a real chart's aspect list checked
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

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "charts/aspect_lists.h"
#include "core/settings.h"
#include "meaning/influences.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

std::string Join(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &l : lines) text += l + "\n";
  return text;
}

struct Placed {
  int obj;
  double lonDeg;
  double speedRadPerDay;
};

class AspectListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    ApplyRestrictionDefaults();
    is.headerPrinted = true;  // the header has tests of its own
  }

  // Only the given objects take part, at the given places.
  static void Only(ChartPositions &cp, const std::vector<Placed> &objects) {
    std::memset(&cp, 0, sizeof cp);
    for (int o = 0; o < kObjectCount; o++) restrictObject[o] = restrictTransit[o] = 1;
    for (const Placed &p : objects) {
      cp.longitude[p.obj] = p.lonDeg;
      cp.velocity[p.obj] = p.speedRadPerDay;
    }
  }
  static void Free(const std::vector<Placed> &objects) {
    for (const Placed &p : objects) restrictObject[p.obj] = 0;
  }
  static void Chart(const std::vector<Placed> &objects) {
    Only(cp0, objects);
    Free(objects);
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  }
};

// ---- The aspect line ------------------------------------------------------

TEST_F(AspectListsTest, AspectLineModesAndSpecialCodes) {
  struct Case {
    const char *id;
    int obj1, sign1, motion1, aspect, obj2, sign2, motion2;
    char mode;
    const char *expected;
  };
  // Expected texts worked out by hand from the line's layout.
  const Case cases[] = {
      {"list", oSun, 5, 1, 1, oVenus, 5, 1, 'a', "    Sun (Leo) Con (Leo) Venus     "},
      {"retro and station", oSaturn, 12, -1, 2, oMercury, 6, 0, 'a',
       " Saturn [Pis] Opp <Vir> Mercury   "},
      {"midpoint", oSun, 12, 1, 0, oMoon, 1, 1, 'm', "    Sun (Pis) & (Ari) Moon      "},
      {"comparison midpoint", oSun, 4, 1, 0, oMoon, 11, 1, 'M', "    Sun (Can) with (Aqu) Moon      "},
      {"comparison", oMoon, 7, 1, 4, oMoon, 11, 1, 'A', "   Moon (Lib) Tri with (Aqu) Moon      "},
      {"sign change", oMoon, 1, 1, -1, 2, 0, 0, 'd', "   Moon (Ari) --> Taurus"},
      {"turning retrograde", oMercury, 6, 0, -2, 1, 0, 0, 'd', "Mercury <Vir> S/R"},
      {"turning direct", oMercury, 6, 0, -2, 0, 0, 0, 'e', "progr Mercury <Vir> S/D"},
      {"transit", oMars, 8, 1, 4, oJupiter, 9, -1, 'T',
       "trans    Mars (Sco) Tri natal [Sag] Jupiter   "},
      {"progression unpadded", oSun, 5, 1, 3, oMoon, 2, 1, 'u', "progr     Sun (Leo) Squ natal (Tau) Moon"},
      {"day search unpadded", oSun, 5, 1, 5, oMoon, 3, 1, 'd', "    Sun (Leo) Sex (Gem) Moon"},
      {"long names cut", oEastPoint, 1, 1, 1, 103, 7, 0, 'a', "East Po (Ari) Con <Lib> Zuben Elge"},
  };
  ASSERT_STREQ(objectName[103], "Zuben Elgen.");
  for (const Case &c : cases) {
    std::string out = Capture([&] {
      PrintAspectLine(c.obj1, c.sign1, c.motion1, c.aspect, c.obj2, c.sign2, c.motion2, c.mode);
    });
    EXPECT_EQ(out, c.expected) << c.id;
  }
}

// ---- The power of one aspect ----------------------------------------------

TEST_F(AspectListsTest, PowerUnits) {
  struct Case {
    const char *id;
    double w1, w2;
    int aspect, orbMin;
    double maxOrbDeg;
    bool parallels;
    int expected;
  };
  // By hand: trunc(sqrt(w1 w2) (1 - |orb| / 60 / maxOrb) influence 500).
  const Case cases[] = {
      {"stars con 30'", 2.5, 2.5, 1, 30, 1.2, false, 729},      // 1250 x 0.58333
      {"stars sex -15'", 2.5, 2.5, 5, -15, 1.2, false, 593},    // 750 x 0.79167
      {"planets opp", 30, 20, 2, -120, 9.0, false, 7620},       // 24.495 x 400 x 0.77778
      {"trine", 4, 9, 4, 30, 7.0, false, 1671},                 // 6 x 300 x 0.92857
      {"parallel quarter", 4, 9, 4, 30, 7.0, true, 417},
      {"at the orb", 30, 20, 1, 540, 9.0, false, 0},
      {"negative weight", -30, 20, 1, 0, 9.0, false, -1},
  };
  for (const Case &c : cases) {
    us.charts.parallelAspects = c.parallels;
    EXPECT_EQ(aspectPowerUnits(c.w1, c.w2, c.aspect, c.orbMin, c.maxOrbDeg), c.expected) << c.id;
  }
}

// ---- The aspect list ------------------------------------------------------

// Five stars (weight 2.5 each, orbs capped at 1.2 degrees): ten aspects.
const std::vector<Placed> kStars = {
    {42, 10.0, 0.01},    // Achernar 10 Aries
    {43, 10.5, -0.01},   // Polaris 10 Aries 30, retrograde
    {44, 70.25, 0.0},    // Zeta Retic. 10 Gemini 15
    {45, 190.5625, 0.0}, // Alcyone 10 Libra 34
    {46, 130.0625, 0.0}, // Aldebaran 10 Leo 04
};

TEST_F(AspectListsTest, StarListBySummaryAndConfigurations) {
  Chart(kStars);
  us.charts.aspectSummary = true;
  // Orb values and units by hand (1250 x influence x (1 - |orb| / 72)):
  // Polaris-Alcyone Opp -3 958, Achernar-Polaris Con 30 729, Achernar-
  // Aldebaran Tri 3 718, Zeta-Aldebaran Sex -11 635, Achernar-Zeta and
  // Polaris-Zeta Sex 15 593 (a tie: the smaller inner object first), Zeta-
  // Alcyone Tri 18 562, Achernar-Alcyone Opp -33 541, Polaris-Aldebaran Tri
  // -26 479, Alcyone-Aldebaran Sex 30 437; sum 6245 units. The sextile chains
  // Achernar/Polaris - Zeta - Aldebaran - Alcyone end opposite: two Cradles.
  const std::string expected = Join({
      "  1: Polaris [Ari] Opp <Lib> Alcyone    - orb: -0:03' - power:  1.92",
      "  2: Acherna (Ari) Con [Ari] Polaris    - orb: +0:30' - power:  1.46",
      "  3: Acherna (Ari) Tri <Leo> Aldebaran  - orb: +0:03' - power:  1.44",
      "  4: Zeta Re <Gem> Sex <Leo> Aldebaran  - orb: -0:11' - power:  1.27",
      "  5: Acherna (Ari) Sex <Gem> Zeta Retic - orb: +0:15' - power:  1.19",
      "  6: Polaris [Ari] Sex <Gem> Zeta Retic - orb: -0:15' - power:  1.19",
      "  7: Zeta Re <Gem> Tri <Lib> Alcyone    - orb: +0:18' - power:  1.12",
      "  8: Acherna (Ari) Opp <Lib> Alcyone    - orb: -0:33' - power:  1.08",
      "  9: Polaris [Ari] Tri <Leo> Aldebaran  - orb: -0:26' - power:  0.96",
      " 10: Alcyone <Lib> Sex <Leo> Aldebaran  - orb: +0:30' - power:  0.87",
      "",
      "Sum power: 12.49 - Average power: 1.25",
      "Con:  1   Opp:  2   Squ:  0   Tri:  3   Sex:  4",
      "Ach:  4   Pol:  4   Zet:  4   Alc:  4   Ald:  4",
      "",
      "",
      "Cradle      from Ach: 10Ari00 to  Zet: 10Gem15 to  Ald: 10Leo04 to Alc: 10Lib34",
      "Cradle      from Pol: 10Ari30 to  Zet: 10Gem15 to  Ald: 10Leo04 to Alc: 10Lib34",
  });
  EXPECT_EQ(Capture(PrintAspectList), expected);
}

TEST_F(AspectListsTest, EqualPowersFollowTheScanOrder) {
  // Two conjunctions of 15': (Polaris, Zeta) has the smaller outer object
  // (44) than (Achernar, Alcyone) (45), so it comes first although its
  // inner object is the larger.
  Chart({{42, 0.0, 0}, {43, 100.0, 0}, {44, 100.25, 0}, {45, 0.25, 0}});
  // 1250 x (1 - 15 / 72) = 989.6 units each.
  EXPECT_EQ(Capture(PrintAspectList),
            Join({"  1: Polaris <Can> Con <Can> Zeta Retic - orb: +0:15' - power:  1.98",
                  "  2: Acherna <Ari> Con <Ari> Alcyone    - orb: +0:15' - power:  1.98"}));
}

TEST_F(AspectListsTest, PowerBoundAndZero) {
  Chart({{42, 10.0, 0}, {43, 10.5, 0}, {44, 70.25, 0}});
  // Achernar-Polaris Con 30' and Polaris-Zeta Sex -15'; Achernar-Zeta Sex 15'.
  struct Case {
    const char *id;
    double conInfluence;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // 1250 x 41 x 0.58333 = 29895.8 units: 59.79, still listed.
      {"just below 60", 41.0,
       {"  1: Acherna <Ari> Con <Ari> Polaris    - orb: +0:30' - power: 59.79",
        "  2: Acherna <Ari> Sex <Gem> Zeta Retic - orb: +0:15' - power:  1.19",
        "  3: Polaris <Ari> Sex <Gem> Zeta Retic - orb: -0:15' - power:  1.19"}},
      // 1250 x 42 x 0.58333 = 30625 units: never listed.
      {"60 or more", 42.0,
       {"  1: Acherna <Ari> Sex <Gem> Zeta Retic - orb: +0:15' - power:  1.19",
        "  2: Polaris <Ari> Sex <Gem> Zeta Retic - orb: -0:15' - power:  1.19"}},
      // Power 0.00 is listed, last.
      {"zero", 0.0,
       {"  1: Acherna <Ari> Sex <Gem> Zeta Retic - orb: +0:15' - power:  1.19",
        "  2: Polaris <Ari> Sex <Gem> Zeta Retic - orb: -0:15' - power:  1.19",
        "  3: Acherna <Ari> Con <Ari> Polaris    - orb: +0:30' - power:  0.00"}},
  };
  for (const Case &c : cases) {
    aspectInfluence[1] = c.conInfluence;
    EXPECT_EQ(Capture(PrintAspectList), Join(c.expected)) << c.id;
  }
}

TEST_F(AspectListsTest, ApplyingOrbsAndParallels) {
  // Applying orbs: Polaris moves away from Achernar behind it: separating.
  Chart({{42, 10.0, 0.0}, {43, 10.5, 0.01}});
  us.charts.applyingOrbs = true;
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  us.charts.aspectSummary = true;
  EXPECT_EQ(Capture(PrintAspectList),
            Join({"  1: Acherna <Ari> Con (Ari) Polaris    - orb: s0:30' - power:  1.46", "",
                  "Sum power: 1.46 - Average power: 1.46",
                  "Con:  1   Opp:  0   Squ:  0   Tri:  0   Sex:  0", "Ach:  1   Pol:  1", "", "",
                  "No major configurations in aspect grid."}));

  // Parallels: the summary counts only the first two aspects, powers are a
  // quarter. Equal declinations at 0 latitude: 10 and 170 degrees.
  us.charts.applyingOrbs = false;
  us.charts.parallelAspects = true;
  aspectAbbrev[1] = "Par";
  aspectAbbrev[2] = "CPr";
  Chart({{42, 10.0, 0.0}, {43, 170.0, 0.0}});
  std::string out = Capture(PrintAspectList);
  // Exact parallel: 1250 units, a quarter 312: 0.62.
  EXPECT_EQ(out, Join({"  1: Acherna <Ari> Par <Vir> Polaris    - orb: +0:00' - power:  0.62", "",
                       "Sum power: 0.62 - Average power: 0.62", "Par:  1   CPr:  0",
                       "Ach:  1   Pol:  1", "", "", "No major configurations in aspect grid."}));
}

TEST_F(AspectListsTest, EmptyListSummaryStillSearchesConfigurations) {
  Chart({{42, 10.0, 0}, {43, 40.0, 0}});
  us.charts.aspectSummary = true;
  EXPECT_EQ(Capture(PrintAspectList),
            "No aspects in list.\n\n\nNo major configurations in aspect grid.\n");
}

TEST_F(AspectListsTest, SummaryItemsEightToALine) {
  // Nine stars in a stellium within 1.2 degrees: every pair is a conjunction.
  std::vector<Placed> stars;
  for (int n = 0; n < 9; n++) stars.push_back({42 + n, 100.0 + n * 0.0625, 0});
  Chart(stars);
  us.charts.aspectSummary = true;
  std::vector<std::string> lines = Lines(Capture(PrintAspectList));
  ASSERT_GE(lines.size(), 40u);
  // 36 aspects, blank, sum, aspect counts, then the objects: 8 and 1.
  EXPECT_EQ(lines[36], "");
  EXPECT_EQ(lines[38], "Con: 36   Opp:  0   Squ:  0   Tri:  0   Sex:  0");
  EXPECT_EQ(lines[39], "Ach:  8   Pol:  8   Zet:  8   Alc:  8   Ald:  8   Cap:  8   Rig:  8   Bel:  8");
  EXPECT_EQ(lines[40], "Eln:  8");
  EXPECT_EQ(lines[41], "");
  EXPECT_EQ(lines[42], "");
  // C(9, 3) = 84 Stellium lines follow.
  EXPECT_EQ(lines.size(), 43u + 84u);
}

// ---- The midpoint list ----------------------------------------------------

TEST_F(AspectListsTest, MidpointListInZodiacOrderWithSummary) {
  // Sun 350 and Moon 10 meet at 0 Aries (key 0, first). Sun-Mercury and
  // Moon-Venus share 15 Taurus: the pair scanned first (Sun) comes first.
  Chart({{oSun, 350.0, 0.0172}, {oMoon, 10.0, 0.2}, {oMercury, 100.0, -0.01}, {oVenus, 80.0, 0.0}});
  us.charts.midpointSummary = true;
  us.printSeconds = true;  // the list is kept to minutes all the same
  EXPECT_EQ(Capture(PrintMidpointList),
            Join({"   1:  0Ari00     Sun (Pis) & (Ari) Moon      -  20:00' degree span.",
                  "   2:  5Tau00     Sun (Pis) & <Gem> Venus     -  90:00' degree span.",
                  "   3: 15Tau00     Sun (Pis) & [Can] Mercury   - 110:00' degree span.",
                  "   4: 15Tau00    Moon (Ari) & <Gem> Venus     -  70:00' degree span.",
                  "   5: 25Tau00    Moon (Ari) & [Can] Mercury   -  90:00' degree span.",
                  "   6:  0Can00 Mercury [Can] & <Gem> Venus     -  20:00' degree span.",
                  "", "Average span:  66:40'",
                  "Ari:  1   Tau:  4   Gem:  0   Can:  1   Leo:  0   Vir:  0",
                  "Lib:  0   Sco:  0   Sag:  0   Cap:  0   Aqu:  0   Pis:  0"}));
  EXPECT_TRUE(us.printSeconds);
}

TEST_F(AspectListsTest, MidpointAspects) {
  // Worked by hand: the Sun-Moon midpoint 0Ari11 is square Mars at 90.3125
  // by 7.75'; the Moon-Mars midpoint 20Tau09 is sextile the Sun at 350.37,
  // 13.2' short of exact.
  Chart({{oSun, 350.37, 0.0172}, {oMoon, 10.0, 0.2}, {oMars, 90.3125, 0.01}});
  us.charts.midpointAspects = true;
  const std::string expected = Join({
      "   1:  0Ari11     Sun (Pis) & (Ari) Moon      -  19:37' degree span.",
      "      Midpoint  0Ari11 makes Squ to Mars      - orb: +0:07'",
      "   2: 10Tau20     Sun (Pis) & (Can) Mars      -  99:56' degree span.",
      "   3: 20Tau09    Moon (Ari) & (Can) Mars      -  80:18' degree span.",
      "      Midpoint 20Tau09 makes Sex to Sun       - orb: -0:13'",
  });
  EXPECT_EQ(Capture(PrintMidpointList), expected);

  // Applying: the Sun (0.0172) is slower than the Moon-Mars mean (0.105)
  // and behind the midpoint: s1 + , s2 + , short of exact: applying.
  us.charts.applyingOrbs = true;
  std::string out = Capture(PrintMidpointList);
  EXPECT_NE(out.find("      Midpoint 20Tau09 makes Sex to Sun       - orb: a0:13'\n"),
            std::string::npos)
      << out;
}

TEST_F(AspectListsTest, MidpointAspectToTheLastStar) {
  // Sun 100 and Moon 160 meet at 130 (10Leo00); the Apex, the last star
  // (object 115), at 130.5 is conjunct that midpoint by 0:30, within the
  // star orb of 1.2 degrees.
  Chart({{oSun, 100.0, 0.0172}, {oMoon, 160.0, 0.2}, {kLastObject, 130.5, 0.0}});
  us.charts.midpointAspects = true;
  std::string out = Capture(PrintMidpointList);
  EXPECT_NE(out.find("   2: 10Leo00     Sun (Can) & (Vir) Moon      -  60:00' degree span.\n"
                     "      Midpoint 10Leo00 makes Con to Apex      - orb: +0:30'\n"),
            std::string::npos)
      << out;
}

TEST_F(AspectListsTest, EmptyMidpointSummary) {
  Chart({{oSun, 10.0, 0}});
  us.charts.midpointSummary = true;
  EXPECT_EQ(Capture(PrintMidpointList), "No midpoints in list.\n");
}

// ---- The comparison lists -------------------------------------------------

class ComparisonListsTest : public AspectListsTest {
 protected:
  void SetUp() override {
    AspectListsTest::SetUp();
    // Chart 1: Sun 10 Cancer, Moon 20 Libra; chart 2: Sun 11 Cancer 30,
    // Moon 18 Aquarius 45.
    Only(cp1, {{oSun, 100.0, 0.0172}, {oMoon, 200.0, 0.2}});
    Only(cp2, {{oSun, 101.5, 0.0172}, {oMoon, 318.75, 0.2}});
    for (int o : {oSun, oMoon}) restrictObject[o] = restrictTransit[o] = 0;
    positionPower[oSun] = 32;
    positionPower[oMoon] = 20;
    chart2Power[oSun] = 40;
    chart2Power[oMoon] = 5;
  }
};

TEST_F(ComparisonListsTest, AspectListWeightsByMode) {
  // Orbs divided by 2.5: Sun-Sun Con 1:30' of 3.6, Moon-Moon Tri -1:15' of
  // 3.6. Units = sqrt(w1 w2) x factor x 500 with the chart-2 weight by mode.
  struct Case {
    const char *id;
    int mode;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // sqrt(32 x 40) x 0.58333 x 500 = 10435.0; sqrt(20 x 5) x 0.65278 x 300 = 1958.3.
      {"comparison: chart-2 powers", -1,
       {"  1:     Sun (Can) Con with (Can) Sun       - orb: +1,30' - power: 20.87",
        "  2:    Moon (Lib) Tri with (Aqu) Moon      - orb: -1,15' - power:  3.92"}},
      // Transit influences (Sun 10); the Moon is left out as a transiting body.
      {"transits", -4, {"  1:     Sun (Can) Con with (Can) Sun       - orb: +1,30' - power: 10.43"}},
      // Chart 1's powers: 32 x 0.58333 x 500 = 9333.3; 20 x 0.65278 x 300 = 3916.7.
      {"progressions", -5,
       {"  1:     Sun (Can) Con with (Can) Sun       - orb: +1,30' - power: 18.67",
        "  2:    Moon (Lib) Tri with (Aqu) Moon      - orb: -1,15' - power:  7.83"}},
      // The base influences (Sun 30, Moon 25): 9037.0 and sqrt(500) x 195.83 = 4379.0.
      {"tri-wheel", -2,
       {"  1:     Sun (Can) Con with (Can) Sun       - orb: +1,30' - power: 18.07",
        "  2:    Moon (Lib) Tri with (Aqu) Moon      - orb: -1,15' - power:  8.76"}},
  };
  for (const Case &c : cases) {
    is.relationMode = static_cast<RelationMode>(c.mode);
    restrictTransit[oMoon] = c.mode == -4;
    ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
    EXPECT_EQ(Capture(PrintComparisonAspectList), Join(c.expected)) << c.id;
  }
}

TEST_F(ComparisonListsTest, AspectSummaryHasNoConfigurations) {
  is.relationMode = kModeComparison;
  us.charts.aspectSummary = true;
  ASSERT_TRUE(buildComparisonGrid(false, gridOptionsOf(us, is)));
  std::vector<std::string> lines = Lines(Capture(PrintComparisonAspectList));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "Sum power: 24.78 - Average power: 12.39");
  EXPECT_EQ(lines[4], "Con:  1   Opp:  0   Squ:  0   Tri:  1   Sex:  0");
  EXPECT_EQ(lines[5], "Sun:  2   Moo:  2");
}

TEST_F(ComparisonListsTest, MidpointList) {
  is.relationMode = kModeComparison;
  us.charts.midpointSummary = true;
  ASSERT_TRUE(buildComparisonGrid(true, gridOptionsOf(us, is)));
  EXPECT_EQ(Capture(PrintComparisonMidpointList),
            Join({"   1: 29Ari22     Sun (Can) with (Aqu) Moon      - 141:15' degree span.",
                  "   2: 10Can45     Sun (Can) with (Can) Sun       -   1:30' degree span.",
                  "   3:  0Vir45    Moon (Lib) with (Can) Sun       -  98:30' degree span.",
                  "   4: 19Sag22    Moon (Lib) with (Aqu) Moon      - 118:45' degree span.",
                  "", "Average span:  90:00'",
                  "Ari:  1   Tau:  0   Gem:  0   Can:  1   Leo:  0   Vir:  1",
                  "Lib:  0   Sco:  0   Sag:  1   Cap:  0   Aqu:  0   Pis:  0"}));
}

// ---- A real chart against swetest ------------------------------------------

// Longitude and speed (degrees per day) of objects 1..17 from swetest, in
// the order Sun..Pluto, mean node, mean apogee (Lilith), Chiron, Ceres,
// Pallas, Juno, Vesta.
std::map<int, std::pair<double, double>> SwetestPositions() {
  const char *command =
      "swetest -edir/usr/share/libswe/ephe -head -b21.8.1995 -ut3:30 "
      "-p0123456789mADFGHI -fls 2>/dev/null";
  const int objects[] = {oSun,  oMoon,   oMercury, oVenus,  oMars,   oJupiter,
                         oSaturn, oUranus, oNeptune, oPluto, oNode,   oLilith,
                         oChiron, oCeres,  oPallas,  oJuno,  oVesta};
  std::map<int, std::pair<double, double>> result;
  FILE *p = popen(command, "r");
  if (!p) return result;
  char line[256];
  int n = 0;
  while (n < 17 && std::fgets(line, sizeof line, p)) {
    double lon, speed;
    if (std::sscanf(line, "%lf %lf", &lon, &speed) == 2) result[objects[n++]] = {lon, speed};
  }
  pclose(p);
  return result;
}

TEST(AspectListEndToEnd, TypicalRequestMatchesSwetest) {
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-a"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Zenotar 5.41D chart for ", 0), 0u) << lines[0];

  InitializeTables();  // the object names
  auto truth = SwetestPositions();
  ASSERT_EQ(truth.size(), 17u) << "swetest gave no positions";

  std::map<std::string, int> number;
  for (int o = 1; o <= oEastPoint; o++) number[objectName[o]] = o;
  // Default orbs of aspects 1..5, the Sun's and Moon's orb addition of 1
  // and the maximum orb 3 of the Node and Lilith.
  const double angle[6] = {0, 0, 180, 90, 120, 60};
  const double aspectOrbDeg[6] = {0, 7, 7, 7, 7, 6};
  const char *abbrev[6] = {"", "Con", "Opp", "Squ", "Tri", "Sex"};
  auto orbOf = [&](int a, int b, int k) {
    double o = aspectOrbDeg[k];
    for (int x : {a, b})
      if (x == oNode || x == oLilith) o = std::min(o, 3.0);
    for (int x : {a, b})
      if (x == oSun || x == oMoon) o += 1.0;
    return o;
  };
  const char *signs[13] = {"",    "Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                           "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};

  // The expected aspects among objects 1..17: the lowest aspect number whose
  // orb holds the distance; the orb in minutes, truncated.
  struct Expected {
    int aspect;
    double orbMin;
  };
  std::map<std::pair<int, int>, Expected> expected;
  std::map<std::pair<int, int>, bool> doubtful;  // within 0.1" of an orb edge
  for (auto &[a, pa] : truth) {
    for (auto &[b, pb] : truth) {
      if (b <= a) continue;
      double d = std::fabs(pa.first - pb.first);
      if (d > 180) d = 360 - d;
      for (int k = 5; k >= 1; k--) {
        double e = d - angle[k];
        if (std::fabs(std::fabs(e) - orbOf(a, b, k)) < 3e-5) doubtful[{a, b}] = true;
        if (orbOf(a, b, k) > std::fabs(e)) expected[{a, b}] = {k, 60.0 * e};
      }
    }
  }

  // One line of the list, by its columns: "%3d: ", the aspect line of
  // mode a (7-letter name, sign, aspect, sign, 10-letter name), the orb and
  // the power.
  struct Parsed {
    int number = 0;
    std::string name1, open1, sign1, aspect, open2, sign2, name2;
    char orbSign = 0;
    int orbDeg = 0, orbMin = 0;
    double power = 0;
  };
  auto parse = [](const std::string &line, Parsed *p) {
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    if (line.size() < 60 || line.compare(3, 2, ": ") != 0 || line.compare(39, 8, " - orb: ") != 0)
      return false;
    p->number = std::atoi(line.substr(0, 3).c_str());
    p->name1 = trim(line.substr(5, 7));
    p->open1 = line.substr(13, 1);
    p->sign1 = line.substr(14, 3);
    p->aspect = line.substr(19, 3);
    p->open2 = line.substr(23, 1);
    p->sign2 = line.substr(24, 3);
    p->name2 = trim(line.substr(29, 10));
    return std::sscanf(line.c_str() + 47, "%c%d:%d' - power:%lf", &p->orbSign, &p->orbDeg,
                       &p->orbMin, &p->power) == 4;
  };
  int listed = 0;
  double previousPower = 1e9;
  std::pair<int, int> previousPair{-1, -1};
  std::map<std::pair<int, int>, bool> seen;
  for (size_t n = 1; n < lines.size(); n++) {
    Parsed m;
    ASSERT_TRUE(parse(lines[n], &m)) << lines[n];
    EXPECT_EQ(m.number, static_cast<int>(n)) << lines[n];
    ASSERT_TRUE(number.count(m.name1) && number.count(m.name2)) << lines[n];
    int a = number.at(m.name1), b = number.at(m.name2);
    EXPECT_LT(a, b) << lines[n];
    // Strongest first; equal powers in scan order (outer object, then inner).
    double power = m.power;
    EXPECT_LE(power, previousPower) << lines[n];
    if (power == previousPower) {
      EXPECT_GT(std::make_pair(b, a), previousPair) << lines[n];
    }
    previousPower = power;
    previousPair = {b, a};
    if (a > oLilith || b > oLilith) continue;  // computed points: not in swetest

    listed++;
    seen[{a, b}] = true;
    auto it = expected.find({a, b});
    if (it == expected.end()) {
      EXPECT_TRUE(doubtful.count({a, b})) << "not an aspect: " << lines[n];
      continue;
    }
    EXPECT_EQ(m.aspect, abbrev[it->second.aspect]) << lines[n];
    double orbMin = it->second.orbMin;
    int printedMin = m.orbDeg * 60 + m.orbMin;
    int wantMin = static_cast<int>(std::fabs(orbMin));
    // Within 0.02' of a whole minute either side may be printed.
    double fraction = std::fabs(orbMin) - wantMin;
    if (fraction > 0.02 && fraction < 0.98) {
      EXPECT_EQ(printedMin, wantMin) << lines[n];
    } else {
      EXPECT_LE(std::abs(printedMin - static_cast<int>(std::round(std::fabs(orbMin)))), 1)
          << lines[n];
    }
    EXPECT_EQ(m.orbSign, orbMin < 0 ? '-' : '+') << lines[n];
    // Signs and motion marks of both objects.
    for (auto [obj, open, sign] : {std::make_tuple(a, m.open1, m.sign1),
                                   std::make_tuple(b, m.open2, m.sign2)}) {
      const auto &[lon, speed] = truth.at(obj);
      EXPECT_EQ(sign, signs[static_cast<int>(lon / 30) + 1]) << lines[n];
      EXPECT_EQ(open, speed < 0 ? "[" : "(") << lines[n];
    }
  }
  for (auto &[pair, e] : expected) {
    if (doubtful.count(pair)) continue;
    EXPECT_TRUE(seen.count(pair)) << "missing " << objectName[pair.first] << " "
                                  << abbrev[e.aspect] << " " << objectName[pair.second];
  }
  EXPECT_GE(listed, 40);
}

}  // namespace
