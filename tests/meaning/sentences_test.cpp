// The interpretation sentences: the worked cases of the templates (the
// "very" rule, the strength rows, the retrograde clause, the person words,
// the aspects without phrases), the aspect phrases typed by the user as
// text, and the prose of a real chart through the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "meaning/meanings_table.h"
#include "meaning/sentences.h"
#include "support/example_chart.h"
#include "support/run_binary.h"

namespace {

bool Has(const std::vector<std::string> &pieces, const std::string &piece) {
  return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

class SentencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    std::memset(&cp0, 0, sizeof cp0);
    for (int o = 0; o < kObjectCount; o++) restrictObject[o] = 1;
    for (int h = 1; h <= 12; h++) cp0.cusp[h] = (h - 1) * 30.0;
    ciChart[kMainChart].name = "";
  }
  static void Place(int obj, double lonDeg, double velocity = 0.01) {
    restrictObject[obj] = 0;
    cp0.longitude[obj] = lonDeg;
    cp0.velocity[obj] = velocity;
    cp0.house[obj] = static_cast<uint8_t>(static_cast<int>(lonDeg) / 30 + 1);
  }
  // The paragraph of one object in the chart interpretation.
  static Sentence Paragraph(int obj) {
    Sentences all = chartInterpretation();
    for (const Sentence &s : all)
      if (!s.pieces.empty() && s.pieces[0].find(objectName[obj]) != std::string::npos) return s;
    ADD_FAILURE() << "no paragraph for " << objectName[obj];
    return {};
  }
  static void SetCell(int a, int b, int code, int value) {
    ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
    grid->code[gridIndex(a, b)] = static_cast<uint8_t>(code);
    grid->value[gridIndex(a, b)] = static_cast<int16_t>(value);
  }
};

// 9 degrees 59 minutes into a sign is "very" so, 10 degrees is not.
TEST_F(SentencesTest, VeryBelowTenDegreesOfTheSign) {
  struct {
    const char *id;
    double lonDeg;
    bool very;
  } cases[] = {
      {"9Leo59", 120.0 + 9.0 + 59.0 / 60.0, true},
      {"10Leo00", 130.0, false},
      {"0Ari00", 0.0, true},
      {"29Pis59", 359.99, false},
  };
  for (const auto &c : cases) {
    Place(oSun, c.lonDeg);
    EXPECT_EQ(Has(Paragraph(oSun).pieces, "very"), c.very) << c.id;
  }
}

// The first sentence and the whole template for the Sun in Leo in the 5th.
TEST_F(SentencesTest, ChartParagraphTemplate) {
  Place(oSun, 125.0);
  std::vector<std::string> expected = {
      "Sun in Leo", "and 5th House:", "This person's",
      "spirit, ego, image of self, and sense of aliveness", "is", "very",
      "proud, gregarious, dramatic, dignified, and", "desires self expression.",
      "Most often this manifests", "in the area of life dealing with",
      "finding joy, pleasure, and creative expression.",
      "This is a major aspect of their psyche!"};
  EXPECT_EQ(Paragraph(oSun).pieces, expected);
  ciChart[kMainChart].name = "Ada";
  EXPECT_EQ(Paragraph(oSun).pieces[2], "Ada's");
}

// The retrograde clause comes with negative motion, never for the Node.
TEST_F(SentencesTest, RetrogradeClauseNotForTheNode) {
  const std::string clause = "in an independent, backward, introverted manner, and";
  Place(oSaturn, 200.0, -0.001);
  Place(oNode, 205.0, -0.001);
  Sentence saturn = Paragraph(oSaturn), node = Paragraph(oNode);
  EXPECT_TRUE(Has(saturn.pieces, clause));
  EXPECT_EQ(saturn.pieces[0], "Retrograde Saturn in Libra");
  EXPECT_FALSE(Has(node.pieces, clause));
  EXPECT_EQ(node.pieces[0], "Retrograde North Node in Libra");
}

// Orbs of 2:29 take the close word, 2:30 the empty one, 5:00 the wide one;
// the sign of the orb does not matter.
TEST_F(SentencesTest, StrengthRowsByOrb) {
  Place(oSun, 10.0);
  Place(oMars, 100.0);
  struct {
    const char *id;
    int orbMin;
    const char *phrase;
  } cases[] = {
      {"2:29", 149, "is irreconcilably in conflict with"},
      {"-2:29 applying", -149, "is irreconcilably in conflict with"},
      {"2:30", 150, "is in conflict with"},
      {"4:59", 299, "is in conflict with"},
      {"5:00", 300, "is somewhat in conflict with"},
      {"9:00", 540, "is somewhat in conflict with"},
  };
  for (const auto &c : cases) {
    SetCell(oSun, oMars, 3, c.orbMin);
    std::optional<Sentence> s = aspectInterpretation(oSun, oMars);
    ASSERT_TRUE(s) << c.id;
    ASSERT_GE(s->pieces.size(), 4u);
    EXPECT_EQ(s->pieces[0], "Sun Square Mars: This person's") << c.id;
    EXPECT_EQ(s->pieces[2], c.phrase) << c.id;
    EXPECT_EQ(s->pieces.back(), "Adaptation is required by both sides.") << c.id;
  }
}

// The minor harmonics 12..18 and the cusps have no sentences.
TEST_F(SentencesTest, NoSentenceBeyondAspectElevenOrForCusps) {
  Place(oSun, 10.0);
  Place(oMars, 50.0);
  Place(oAscendant, 20.0);
  for (int k = 12; k <= kAspectCount; k++) {
    SetCell(oSun, oMars, k, 10);
    EXPECT_FALSE(aspectInterpretation(oSun, oMars)) << "aspect " << k;
  }
  SetCell(oSun, oMars, 0, 0);
  EXPECT_FALSE(aspectInterpretation(oSun, oMars));
  SetCell(oSun, oAscendant, 1, 10);
  EXPECT_FALSE(aspectInterpretation(oSun, oAscendant));
  EXPECT_TRUE(gridInterpretation().empty());
}

// The Earth of a heliocentric chart speaks in its aspects and midpoints as
// every other body does, with its own phrase.
TEST_F(SentencesTest, TheEarthOfAHeliocentricChartSpeaks) {
  us.centerObject = oSun;  // _h
  Place(oEarth, 10.0);
  Place(oMoon, 100.0);
  SetCell(oEarth, oMoon, 3, 20);
  std::optional<Sentence> aspect = aspectInterpretation(oEarth, oMoon);
  ASSERT_TRUE(aspect);
  ASSERT_GE(aspect->pieces.size(), 2u);
  EXPECT_EQ(aspect->pieces[0], "Earth Square Moon: This person's");
  EXPECT_EQ(aspect->pieces[1], objectMeaning[oEarth]);
  std::optional<Sentence> midpoint = midpointInterpretation(oEarth, oMoon);
  ASSERT_TRUE(midpoint);
  ASSERT_GE(midpoint->pieces.size(), 2u);
  EXPECT_EQ(midpoint->pieces[0], "Earth midpoint Moon in Taurus: The merging of the person's");
  EXPECT_EQ(midpoint->pieces[1], objectMeaning[oEarth]);
}

// With an empty name the midpoint speaks of "the person".
TEST_F(SentencesTest, MidpointPersonWordAndVery) {
  Place(oSun, 10.0);
  Place(oMoon, 30.0, -0.3);
  ASSERT_TRUE(buildChartGrid(gridOptionsOf(us, is)));
  std::optional<Sentence> s = midpointInterpretation(oSun, oMoon);
  ASSERT_TRUE(s);
  std::vector<std::string> expected = {
      "Sun midpoint Moon in Aries: The merging of the person's",
      "spirit, ego, image of self, and sense of aliveness", "with their",
      "emotional nature, moods, feelings, and caring tendencies", "is",
      "forceful, energetic, direct, courageous, and", "seeks adventure and challenge.",
      "Most often this manifests in", "an independent, backward, introverted manner, and",
      "the area of life dealing with", "establishment of personal identity."};
  EXPECT_EQ(s->pieces, expected);  // 20Ari00: not "very"
}

// A phrase typed with _YIA is text: "%n" and "%s" print as typed.
TEST_F(SentencesTest, TypedAspectPhrasesAreText) {
  const char *typed[] = {"%n%s%s", "%s%s%s", "100% %d", "plain"};
  for (const char *t : typed) {
    aspectPhrase[3] = t;
    EXPECT_EQ(aspectPhraseWith(3, "always "), t);
  }
  aspectPhrase[3] = "clashes %swith";
  EXPECT_EQ(aspectPhraseWith(3, "always "), "clashes always with");
}

// The position listing's prose at 40 columns, exactly (Sun and Moon only:
// the other objects restricted); no line over 39 characters.
TEST(InterpretationOutputTest, PositionListingAtFortyColumns) {
  RunResult r = RunZenotar(ExampleChartArgs({"-I", "40", "-R0", "-R", "1", "2"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const char *expected =
      "\n"
      "Sun in Leo and 6th House: This\n"
      "  person's spirit, ego, image of self,\n"
      "  and sense of aliveness is proud,\n"
      "  gregarious, dramatic, dignified, and\n"
      "  desires self expression. Most often\n"
      "  this manifests in the area of life\n"
      "  dealing with work and feeling\n"
      "  talented and useful. This is a major\n"
      "  aspect of their psyche!\n"
      "Moon in Cancer and 4th House: This\n"
      "  person's emotional nature, moods,\n"
      "  feelings, and caring tendencies is\n"
      "  very introspective, emotional,\n"
      "  protective, and wants inner and outer\n"
      "  security. Most often this manifests\n"
      "  in the area of life dealing with\n"
      "  imagination, fantasies, inner\n"
      "  feelings, and domestic life. This is\n"
      "  a major aspect of their psyche!\n";
  size_t at = r.out.find('\n');
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(r.out.substr(at + 1), expected);
  EXPECT_EQ(r.err, "");
}

// Typed aspect texts with printf conversions print as typed in the aspect
// list (under the sanitizers in the checking build).
TEST(InterpretationOutputTest, TypedAspectTextPrintsAsTyped) {
  RunResult r =
      RunZenotar(ExampleChartArgs({"-YIA", "1", "%n%s%s", "-YIA0", "1", "%s%s%s", "-I", "-a"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Sun Conjunct Venus: This person's spirit, ego, image of self, and sense of\n"
                       "  aliveness %n%s%s their creativity, tendencies for affection and calmness, and\n"
                       "  relationship needs. %s%s%s.\n"),
            std::string::npos)
      << r.out;
}

// The glossary: headings, and the aspects in use, at most eleven.
TEST(InterpretationOutputTest, GlossaryListsAspectsInUseUpToEleven) {
  RunResult all = RunZenotar({"-A", "18", "-HI"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("When planets are Biquintile"), std::string::npos);
  EXPECT_EQ(all.out.find("When planets are Semiquintile"), std::string::npos);
  RunResult r = RunZenotar({"-HI"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Signs of the zodiac represent psychological characteristics.\n\n"
                        "Aries is forceful, energetic, direct, courageous, and seeks adventure and\n"
                        "  challenge.\n", 0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("The 1st House is the area of life dealing with establishment of personal\n"
                       "  identity.\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("The North Node represents one's karmic goals, and best direction of\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Pallas Athena represents one's"), std::string::npos);
  EXPECT_NE(r.out.find("When planets are Conjunct, one is connected and fused together with another.\n"
                       "  Both parts are prominent in their psyche.\n"),
            std::string::npos);
  size_t aspects = r.out.find("Aspects are different relationships between planets.");
  ASSERT_NE(aspects, std::string::npos);
  int count = 0;
  for (size_t at = aspects; (at = r.out.find("When planets are", at)) != std::string::npos; at++)
    count++;
  EXPECT_EQ(count, 5);  // the five major aspects by default
}

}  // namespace
