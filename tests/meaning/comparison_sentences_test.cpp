// The sentences of two charts: synastry paragraphs, the aspects and the
// midpoints between two charts kept apart, with the person words of each
// template; then the relationship charts with _I through the program.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "meaning/comparison_sentences.h"
#include "support/run_binary.h"
#include "support/sentence_text.h"

namespace {

// Checks the sentences on two charts, first by calling the sentence functions directly, then by
// running the program and reading its output. The fixture tests work on global state: SetUp clears
// it, restricts the objects and empties the comparison grid, and each test writes in the
// positions, cells, velocities and names it needs before it asks for a sentence. Joined makes one
// string of a sentence's pieces, or "(none)" where there is no sentence. The program tests write
// two chart files and compare the output under _I with literal text, three of them also with the
// plain listing of the same charts.
class ComparisonSentencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    std::memset(&cp0, 0, sizeof cp0);
    std::memset(&cp1, 0, sizeof cp1);
    std::memset(&cp2, 0, sizeof cp2);
    // Starting with everything restricted means that the functions which walk over the objects see
    // just those a test opens, so sizes such as 6, 3 and 1 below can be stated exactly.
    for (int o = 0; o < kObjectCount; o++) restrictObject[o] = 1;
    // Empty names give the words Person1 and Person2. Tests that need real names set them per
    // case.
    ciChart[kMainChart].name = "";
    ciChart[kSlot2].name = "";
    // The grid must exist before it is cleared on the next line, so a failed build ends the test
    // here instead of going on to a write through the pointer.
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
    // Clears codes and values together. A code of 0 means no aspect, so a pair that a test does
    // not fill in has no sentence.
    std::memset(grid, 0, sizeof *grid);
  }
  // An object of the synastry chart (the second person's, in the first
  // person's houses).
  static void Place(int obj, double lonDeg, int house, double velocity = 0.01) {
    // Placing an object also opens it, otherwise it would stay out of the synastry paragraphs. The
    // default velocity is positive, which reads as direct motion; a negative one puts "Retrograde"
    // at the head of the paragraph.
    restrictObject[obj] = 0;
    cp0.longitude[obj] = lonDeg;
    cp0.velocity[obj] = velocity;
    cp0.house[obj] = static_cast<uint8_t>(house);
  }
  // The comparison cell of chart-1 object a and chart-2 object b.
  static void SetCell(int a, int b, int code, int value) {
    // The chart-2 object comes first in the index although the helper takes the chart-1 object
    // first. Swapping them would fill the cell of the reversed pair, which is a different
    // comparison.
    grid->code[gridIndex(b, a)] = static_cast<uint8_t>(code);
    // The value is in minutes: a signed orb in the aspect tests, the position within the sign in
    // the midpoint tests, where the code is the sign number.
    grid->value[gridIndex(b, a)] = static_cast<int16_t>(value);
  }
  static std::string Synastry(int obj) {
    // The paragraph is found by its heading, anywhere in the first piece, since "Retrograde " may
    // stand before the name. "Node in " is found in "Retrograde North Node in Libra" the same way.
    // The list also holds a blank line, hence the test for empty pieces before the first one is
    // read.
    for (const Sentence &s : synastryInterpretation())
      if (!s.pieces.empty() && s.pieces[0].find(std::string(objectName[obj]) + " in ") !=
                                   std::string::npos)
        return Joined(s);
    return "(none)";
  }
};

// Each dignity's closing sentence, the retrograde clause (never for the
// Node), "very" below ten degrees, the person words with and without names.
TEST_F(ComparisonSentencesTest, SynastryTemplates) {
  // 125 degrees is 5 degrees into Leo (120 to 150), so the Sun gets "very". Mars at 100 is exactly
  // 10 degrees into Cancer and must not get it, which pins the limit as below ten.
  Place(oSun, 125.0, 5);
  Place(oMars, 100.0, 4);
  Place(oVenus, 15.0, 1);
  // A velocity just below zero is enough to count as retrograde. The Node gets the same velocity,
  // so its missing clause comes from the object and not from its motion.
  Place(oSaturn, 200.0, 7, -0.001);
  Place(oNode, 205.0, 7, -0.001);
  struct {
    const char *id;
    int obj;
    const char *first, *second;
    const char *expected;
  } cases[] = {
      {"Sun in Leo, rules it", oSun, "", "",
       "Sun in Leo, in their 5th House: Person2's spirit, ego, image of self, and sense of "
       "aliveness is very proud, gregarious, dramatic, dignified, and desires self expression. "
       "This affects Person1 in the area of life dealing with finding joy, pleasure, and "
       "creative expression. This is a major aspect of Person2's psyche!"},
      {"Mars in Cancer at 10 degrees, its fall", oMars, "", "",
       "Mars in Cancer, in their 4th House: Person2's will, energy, activity, and aggressive, "
       "assertive tendencies is introspective, emotional, protective, and wants inner and outer "
       "security. This affects Person1 in the area of life dealing with imagination, fantasies, "
       "inner feelings, and domestic life. Person1 is affected discordantly in this way."},
      {"Venus in Aries, its detriment", oVenus, "Ada", "Bo",
       "Venus in Aries, in their 1st House: Bo's creativity, tendencies for affection and "
       "calmness, and relationship needs is forceful, energetic, direct, courageous, and seeks "
       "adventure and challenge. This affects Ada in the area of life dealing with establishment "
       "of personal identity. (This bit plays only a minor part in Bo's psyche.)"},
      {"retrograde Saturn in Libra, exalted", oSaturn, "Ada", "Bo",
       "Retrograde Saturn in Libra, in their 7th House: Bo's part of mind that is disciplined, "
       "respectful, and solitary is affectionate, tolerant, often indecisive, appreciates "
       "beauty, and seeks balance, relationship, and calmness. This manifests in an independent, "
       "backward, introverted manner, and affects Ada in the area of life dealing with personal "
       "relationships and intimacy. Ada is affected harmoniously in this way."},
      {"retrograde Node: no clause", oNode, "", "Bo",
       "Retrograde North Node in Libra, in their 7th House: Bo's karmic goals, and best "
       "direction of evolutionary growth is affectionate, tolerant, often indecisive, "
       "appreciates beauty, and seeks balance, relationship, and calmness. This affects Person1 "
       "in the area of life dealing with personal relationships and intimacy."},
  };
  // The five objects stay placed for all the cases; only the names change. The first name is the
  // person affected, the second the owner of the planet, and each falls back to its Person word by
  // itself, as the Node case shows with only the second name given.
  for (const auto &c : cases) {
    ciChart[kMainChart].name = c.first;
    ciChart[kSlot2].name = c.second;
    EXPECT_EQ(Synastry(c.obj), c.expected) << c.id;
  }
  // The cusps have no paragraph of their own.
  Place(oAscendant, 10.0, 1);
  // The Ascendant has just been opened and placed like the others, so a paragraph for it would
  // make this 7.
  EXPECT_EQ(synastryInterpretation().size(), 6u);  // the blank line and five objects
}

// The strength words by orb, the statements, the cell of the pair (chart 2
// first), and the aspects and objects without sentences.
TEST_F(ComparisonSentencesTest, AspectTemplates) {
  // The orb's sign must not matter, only its size. 149 minutes is 2:29 and still gives
  // "irreconcilably", -150 is 2:30 and gives no strength word, and 300 minutes already gives
  // "somewhat". The last four rows each expect no sentence: an aspect without wording, a code of
  // 0, and two objects that have no phrases here.
  struct {
    const char *id;
    const char *first, *second;
    int a, b, code, orbMin;
    const char *expected;
  } cases[] = {
      {"Sun Squ Mars 2:29", "", "", oSun, oMars, 3, 149,
       "Sun Square Mars: Person1's spirit, ego, image of self, and sense of aliveness is "
       "irreconcilably in conflict with Person2's will, energy, activity, and aggressive, "
       "assertive tendencies. Adaptation is required by both sides."},
      {"Sun Squ Mars 2:30", "", "", oSun, oMars, 3, -150,
       "Sun Square Mars: Person1's spirit, ego, image of self, and sense of aliveness is in "
       "conflict with Person2's will, energy, activity, and aggressive, assertive tendencies. "
       "Adaptation is required by both sides."},
      {"Venus Tri Moon 5:00, no statement", "", "", oVenus, oMoon, 4, 300,
       "Venus Trine Moon: Person1's creativity, tendencies for affection and calmness, and "
       "relationship needs is somewhat in harmony with Person2's emotional nature, moods, "
       "feelings, and caring tendencies."},
      {"Moon Con Jupiter, named", "Ada", "Bo", oMoon, oJupiter, 1, -30,
       "Moon Conjunct Jupiter: Ada's emotional nature, moods, feelings, and caring tendencies is "
       "always connected and fused together with Bo's enthusiastic, faithful, wise, expansive, "
       "spontaneous nature. These parts affect each other prominently."},
      {"aspect 12", "", "", oSun, oMars, 12, 10, "(none)"},
      {"no aspect", "", "", oSun, oMars, 0, 0, "(none)"},
      {"the Ascendant", "", "", oAscendant, oMars, 1, 10, "(none)"},
      {"a star", "", "", oSun, 60, 1, 10, "(none)"},
  };
  // The objects are still restricted from SetUp, yet sentences are expected: asking for a single
  // pair does not look at restrictions, only the walk over the whole grid does.
  for (const auto &c : cases) {
    ciChart[kMainChart].name = c.first;
    ciChart[kSlot2].name = c.second;
    SetCell(c.a, c.b, c.code, c.orbMin);
    EXPECT_EQ(Joined(comparisonAspectInterpretation(c.a, c.b)), c.expected) << c.id;
    // Emptying the cell again leaves at most one filled at a time, so a sentence can come only
    // from the pair that was asked for.
    SetCell(c.a, c.b, 0, 0);
  }
  // The pair's own cell: chart-2 Sun with chart-1 Mars is another cell.
  SetCell(oSun, oMars, 3, 100);
  // Asks for chart-1 Mars with chart-2 Sun while only chart-1 Sun with chart-2 Mars is filled. A
  // mixed-up index would find the square and return a sentence.
  EXPECT_EQ(Joined(comparisonAspectInterpretation(oMars, oSun)), "(none)");
  EXPECT_EQ(comparisonAspectInterpretation(oSun, oMars)->color, aspectColor[3]);
}

// All aspects between objects that take part, chart-1 object outer.
TEST_F(ComparisonSentencesTest, GridOrderAndRestrictions) {
  for (int o : {oSun, oMoon, oMars}) restrictObject[o] = 0;
  // The cells are filled with Mars first on purpose. The result must follow the chart-1 object's
  // number (Sun, Moon, Mars) and not the order of filling.
  SetCell(oMars, oSun, 2, 10);
  SetCell(oSun, oMoon, 1, 10);
  SetCell(oMoon, oMars, 4, 10);
  Sentences all = comparisonGridInterpretation();
  // Stops the test on a wrong count, because the next lines index the first three sentences.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].pieces[0], "Sun Conjunct Moon: Person1's");
  EXPECT_EQ(all[1].pieces[0], "Moon Trine Mars: Person1's");
  EXPECT_EQ(all[2].pieces[0], "Mars Opposite Sun: Person1's");
  restrictObject[oMoon] = 1;
  // The Moon drops out on both sides: as the chart-2 partner of the Sun and as the chart-1 partner
  // of Mars. Only Mars Opposite Sun is left.
  EXPECT_EQ(comparisonGridInterpretation().size(), 1u);
}

// Midpoints: "very" below 10 degrees into the sign, the retrograde clause
// from the two charts' motions, never with the Node.
TEST_F(ComparisonSentencesTest, MidpointTemplates) {
  // Ends in "is " with its blank, so that each expected text can be built by adding "very " or the
  // sign's words directly.
  const std::string head =
      "Sun midpoint Moon in Aries: The merging of Person1's spirit, ego, image of self, and "
      "sense of aliveness with Person2's emotional nature, moods, feelings, and caring "
      "tendencies is ";
  const std::string aries = "forceful, energetic, direct, courageous, and seeks adventure and challenge.";
  const std::string clause = " Most often this manifests in an independent, backward, introverted manner.";
  // Minutes into the sign bracket the limit: 599 is 9:59 and gets "very", 600 is 10:00 and does
  // not.
  struct {
    const char *id;
    int b;
    int valueMin;
    double velocity1, velocity2;
    std::string expected;
  } cases[] = {
      {"9:59 very", oMoon, 599, 0.01, 0.2, head + "very " + aries},
      {"10:00 not", oMoon, 600, 0.01, 0.2, head + aries},
      {"backward", oMoon, 900, 0.01, -0.2, head + aries + clause},
      {"forward on the whole", oMoon, 900, 0.3, -0.2, head + aries},
  };
  for (const auto &c : cases) {
    SetCell(oSun, c.b, 1, c.valueMin);
    // The chart-1 object's motion is read from cp1 and the chart-2 object's from cp2, and the two
    // count together. 0.01 with -0.2 is backward on the whole and adds the clause; 0.3 with -0.2
    // stays forward, although the Moon alone is retrograde.
    cp1.velocity[oSun] = c.velocity1;
    cp2.velocity[c.b] = c.velocity2;
    EXPECT_EQ(Joined(comparisonMidpointInterpretation(oSun, c.b)), c.expected) << c.id;
  }
  SetCell(oSun, oNode, 7, 0);
  // The Sun keeps 0.3 from the last case, so with -0.5 the pair moves backward on the whole. Only
  // the presence of the Node can keep the clause away. Code 7 is Libra, and value 0 brings in
  // "very".
  cp2.velocity[oNode] = -0.5;
  EXPECT_EQ(Joined(comparisonMidpointInterpretation(oSun, oNode)),
            "Sun midpoint Node in Libra: The merging of Person1's spirit, ego, image of self, and "
            "sense of aliveness with Person2's karmic goals, and best direction of evolutionary "
            "growth is very affectionate, tolerant, often indecisive, appreciates beauty, and "
            "seeks balance, relationship, and calmness.");
  // The colour follows the element of the midpoint's sign: Libra is 6 when counted from 0, and 6
  // modulo 4 is 2.
  EXPECT_EQ(comparisonMidpointInterpretation(oSun, oNode)->color, elementColor[2]);  // air
  // Sign code 0 stands for an empty cell, which must give no sentence instead of one about a sign
  // that does not exist.
  SetCell(oSun, oMoon, 0, 0);
  EXPECT_FALSE(comparisonMidpointInterpretation(oSun, oMoon));
}

// Two chart files without names, in a fresh working directory.
struct TwoCharts {
  std::string dir, first, second;
};

// The birth data are fixed, because the tests below expect literal positions and list entries from
// them. The first chart has an empty name and appears as Person1, while the second is named Bea,
// so one run shows both kinds of person word.
TwoCharts WriteTwoCharts() {
  TwoCharts t;
  t.dir = MakeTempDir();
  t.first = WriteFile(t.dir + "/one.dat",
                      "@0102\n/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n/zi \"\" \"\"\n");
  t.second = WriteFile(t.dir + "/two.dat",
                       "@0102\n/qb Mar 3 1990 6:15am ST +0:00 0:07W 51:30N\n/zi \"Bea\" \"London\"\n");
  return t;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty lines are kept, but text after the last newline is dropped: "a\n\nb" gives "a" and "".
  for (size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(text.substr(start, at - start));
  return lines;
}

// The synastry listing: the second person's planets in the first person's
// houses, as the plain listing of the same charts has them.
TEST(ComparisonInterpretationOutputTest, SynastryListing) {
  TwoCharts t = WriteTwoCharts();
  RunResult r = RunZenotar({"-r", t.first, t.second, "-I"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nSun in Pisces, in their 1st House: Bea's spirit, ego, image of self, and sense\n"
                       "  of aliveness is imaginative, other worldly, impressionable, and seeks\n"
                       "  transcendence of self. This affects Person1 in the area of life dealing with\n"
                       "  establishment of personal identity.\n"),
            std::string::npos)
      << r.out;
  // The run without _I ties the sentence to the calculated chart: 12 degrees of Pisces and the 1st
  // house are what the paragraph put into words.
  RunResult plain = RunZenotar({"-r", t.first, t.second});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("Sun       : 12Pis"), std::string::npos);
  EXPECT_NE(plain.out.find("[ 1st]"), std::string::npos);
}

// The comparison aspect list: one sentence per listed aspect, in the list's
// order.
TEST(ComparisonInterpretationOutputTest, AspectListInListOrder) {
  TwoCharts t = WriteTwoCharts();
  // The plain list supplies the expected order and the run with _I is measured against it, so the
  // pairs need not be written out by hand.
  RunResult plain = RunZenotar({"-r0", t.first, t.second, "-a"});
  RunResult r = RunZenotar({"-r0", t.first, t.second, "-a", "-I"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(r.status, 0) << r.err;
  // "  1:    Moon (Can) Con with (Can) Jupiter   - orb: ...": the first name
  // in seven columns, the second in ten.
  auto trimmed = [](std::string w) {
    // A text of blanks only is handled too: it is emptied here, and on the next line npos + 1
    // wraps to 0, which is a valid place to erase from.
    w.erase(0, w.find_first_not_of(" "));
    w.erase(w.find_last_not_of(" ") + 1);
    return w;
  };
  // The match must cover the whole line, which also fixes the columns cut out below. After a
  // five-character number such as "  1: " the first name starts at 5, the aspect at 19 and the
  // second name at 34.
  const std::regex listLine(R"( *\d+: .{7} \S{5} \w\w\w with \S{5} .{10}.*- orb: .*)");
  std::vector<std::string> expected;
  for (const std::string &l : Lines(plain.out)) {
    if (!std::regex_match(l, listLine)) continue;
    const std::map<std::string, std::string> names = {
        {"Con", "Conjunct"}, {"Opp", "Opposite"}, {"Squ", "Square"}, {"Tri", "Trine"},
        {"Sex", "Sextile"}};
    auto found = names.find(l.substr(19, 3));
    // Only the five aspects in the table are expected in the list; another abbreviation ends the
    // test and shows the line.
    ASSERT_NE(found, names.end()) << l;
    const std::string &name = found->second;
    expected.push_back(trimmed(l.substr(5, 7)) + " " + name + " " + trimmed(l.substr(34, 10)));
  }
  // Without a minimum, a changed list layout would match nothing and two empty lists would compare
  // as equal.
  ASSERT_GT(expected.size(), 10u);
  // Only the first output line of a sentence can match, since it needs the heading and the person
  // word together; wrapped lines are passed over.
  const std::regex head(R"((.+) (Conjunct|Opposite|Square|Trine|Sextile) (.+): Person1's.*)");
  std::vector<std::string> heads;
  for (const std::string &l : Lines(r.out)) {
    std::smatch m;
    if (!std::regex_match(l, m, head)) continue;
    // The list cuts names to its column widths and the sentences do not, so names from the
    // sentences are cut to 7 and 10 characters before comparing.
    heads.push_back(trimmed(m[1].str().substr(0, 7)) + " " + m[2].str() + " " +
                    m[3].str().substr(0, 10));
  }
  EXPECT_EQ(heads, expected);
  EXPECT_NE(r.out.find("Moon Conjunct Jupiter: Person1's emotional nature, moods, feelings, and caring\n"
                       "  tendencies is always connected and fused together with Bea's enthusiastic,\n"
                       "  faithful, wise, expansive, spontaneous nature. These parts affect each other\n"
                       "  prominently.\n"),
            std::string::npos)
      << r.out;
  // The power figure belongs to the list lines, so its absence shows that the sentences replace
  // the list and are not added to it.
  EXPECT_EQ(r.out.find("power:"), std::string::npos);
}

// The comparison grid with _I: the sentences instead of the grid; with _g0
// (midpoints) the grid stays.
TEST(ComparisonInterpretationOutputTest, GridGivesWayToSentences) {
  TwoCharts t = WriteTwoCharts();
  RunResult r = RunZenotar({"-r0", t.first, t.second, "-g", "-I"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nSun Opposite Mercury: Person1's spirit, ego, image of self, and sense of\n"
                       "  aliveness always opposes and creates tension with Bea's thoughts, intellect,\n"
                       "  and communicative activity. Balance is needed.\n"),
            std::string::npos)
      << r.out;
  // A vertical bar serves as the mark of a drawn grid, as the sentences contain none. The run with
  // _g0 below must show one.
  EXPECT_EQ(r.out.find("|"), std::string::npos);
  RunResult midpoints = RunZenotar({"-r0", t.first, t.second, "-g0", "-I"});
  ASSERT_EQ(midpoints.status, 0) << midpoints.err;
  EXPECT_NE(midpoints.out.find("|"), std::string::npos);
}

// The comparison midpoint list: sentences in the list's order.
TEST(ComparisonInterpretationOutputTest, MidpointList) {
  TwoCharts t = WriteTwoCharts();
  RunResult plain = RunZenotar({"-r0", t.first, t.second, "-m"});
  RunResult r = RunZenotar({"-r0", t.first, t.second, "-m", "-I"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(r.status, 0) << r.err;
  // The pair ranked first in the plain list must open the output under _I. Its midpoint is at 2
  // degrees of Aries, so the sentence names Aries, not Taurus or Aquarius, and says "very".
  EXPECT_NE(plain.out.find("   1:  2Ari09 Fortune (Tau) with (Aqu) Mercury "), std::string::npos)
      << plain.out;
  // With a start position of 0, rfind can match only at the very beginning, so this also proves
  // that nothing is printed before the first sentence.
  EXPECT_EQ(r.out.rfind("Fortune midpoint Mercury in Aries: The merging of Person1's place where\n"
                        "  opportunity and success can be found with Bea's thoughts, intellect, and\n"
                        "  communicative activity is very forceful, energetic, direct, courageous, and\n"
                        "  seeks adventure and challenge.\n",
                        0),
            0u)
      << r.out;
}

}  // namespace
