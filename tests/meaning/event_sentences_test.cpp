// The sentences of the search events: the templates of the daily search
// (aspects, sign changes, stations) and of the transits, the person words,
// what has no sentence; then the searches with _I through the program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "meaning/event_sentences.h"
#include "meaning/meanings_table.h"
#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/sentence_text.h"

namespace {

// Checks the sentences that go with search events, first by calling eventInterpretation and
// transitInterpretation with plain numbers, then by running the program's searches with _I. The
// fixture resets the global state and leaves the main chart nameless, so the texts come from the
// default phrase tables and "the person's" unless a test changes them. Each sentence is compared
// as one joined string, with "(none)" for an event that has no wording. The program tests then
// look at how sentences are wrapped and at their place beside the event lines.
class EventSentencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetObjectColors();
    ciChart[kMainChart].name = "";
  }
};

// Daily search events, worded by the templates with the default tables.
TEST_F(EventSentencesTest, DayEventTemplates) {
  // The meaning of value depends on kind. A positive kind is an aspect and value the other object,
  // so 1, 3, 7 is Sun Square Saturn. Kind -1 is a sign change with value as the sign from 1 to 12,
  // and kind -2 a station, with 1 for turning retrograde and 0 for direct. The rows expecting
  // "(none)" mostly spoil one number of an otherwise good event, such as sign 13, and must be
  // refused.
  struct {
    const char *id;
    int obj, kind, value;
    const char *expected;  // the pieces joined by one blank
  } cases[] = {
      {"Sun Squ Saturn", 1, 3, 7,
       "Energy representing spirit, ego, image of self, and sense of aliveness is in conflict "
       "with energies of part of mind that is disciplined, respectful, and solitary. Adaptation "
       "is required by both sides."},
      {"Moon Con Lilith: the conjunction's own statement", 2, 1, 17,
       "Energy representing emotional nature, moods, feelings, and caring tendencies is connected "
       "and fused together with energies of capacity to let go and accept their natural darker "
       "side. They will affect each other prominently."},
      {"Venus Tri Mars: no statement", 4, 4, 5,
       "Energy representing creativity, tendencies for affection and calmness, and relationship "
       "needs is in harmony with energies of will, energy, activity, and aggressive, assertive "
       "tendencies."},
      {"Mercury Inc Uranian 41", 3, 6, 41,
       "Energy representing thoughts, intellect, and communicative activity is different from "
       "energies of idealistic, honorable side. They can often relate in a discordant way."},
      {"Mercury turning retrograde", 3, -2, 1,
       "Energy representing thoughts, intellect, and communicative activity will tend to "
       "manifest in an independent, backward, introverted manner."},
      {"Mercury turning direct", 3, -2, 0,
       "Energy representing thoughts, intellect, and communicative activity will tend to "
       "manifest in the standard, direct, open manner."},
      {"Sun enters Leo", 1, -1, 5,
       "Energy representing spirit, ego, image of self, and sense of aliveness will be proud, "
       "gregarious, dramatic, dignified, and it desires self expression."},
      {"Ascendant enters Pisces (progressed)", 21, -1, 12,
       "Energy representing personality and outward appearance, as projected to the world will "
       "be imaginative, other worldly, impressionable, and it seeks transcendence of self."},
      {"minor harmonic 12", 1, 12, 2, "(none)"},
      {"aspect 18", 1, 18, 2, "(none)"},
      {"a star", 50, 1, 2, "(none)"},
      {"to a star", 1, 1, 60, "(none)"},
      {"unknown kind", 1, -3, 2, "(none)"},
      {"sign 13", 1, -1, 13, "(none)"},
      {"the 2nd cusp has no phrase", 22, -1, 3, "(none)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Joined(eventInterpretation(c.obj, c.kind, c.value)), c.expected) << c.id;
}

// Aspects take the aspect's colour, sign changes and stations the object's.
TEST_F(EventSentencesTest, DayEventColors) {
  // Both objects take part in the square, but the colour is indexed by the aspect, 3. The station
  // and the sign change below have no aspect, so there the index is the object.
  EXPECT_EQ(eventInterpretation(1, 3, 7)->color, aspectColor[3]);
  EXPECT_EQ(eventInterpretation(3, -2, 1)->color, objectColor[3]);
  EXPECT_EQ(eventInterpretation(1, -1, 5)->color, objectColor[1]);
  // The argument order differs from the daily events: transiting object, aspect, natal object. The
  // 2 in the middle picks the colour.
  EXPECT_EQ(transitInterpretation(5, 2, 1)->color, aspectColor[2]);
}

// Transits: the person word, the return, the statements, the limits.
TEST_F(EventSentencesTest, TransitTemplates) {
  // An object in conjunction with its own natal place is a return and gets a text of its own, with
  // "the same aspect" in place of the natal phrase. The limits are narrower than for daily events:
  // the Ascendant (21) has a sentence when it enters a sign but none as a transiting object, while
  // the East Point (20) still works as a natal one.
  struct {
    const char *id;
    const char *name;
    int transiting, aspect, natal;
    const char *expected;
  } cases[] = {
      {"Mars Squ Sun, no name", "", 5, 3, 1,
       "Energy representing will, energy, activity, and aggressive, assertive tendencies is in "
       "conflict with the person's spirit, ego, image of self, and sense of aliveness. "
       "Adaptation is required by both sides."},
      {"Mars Squ Sun, named", "Ada", 5, 3, 1,
       "Energy representing will, energy, activity, and aggressive, assertive tendencies is in "
       "conflict with Ada's spirit, ego, image of self, and sense of aliveness. Adaptation is "
       "required by both sides."},
      {"Solar return", "Ada", 1, 1, 1,
       "Energy representing spirit, ego, image of self, and sense of aliveness is connected and "
       "fused together with the same aspect inside Ada's makeup. This part of their psyche will "
       "be strongly influenced."},
      {"Jupiter Opp Moon", "", 6, 2, 2,
       "Energy representing enthusiastic, faithful, wise, expansive, spontaneous nature opposes "
       "and creates tension with the person's emotional nature, moods, feelings, and caring "
       "tendencies. Balance is needed."},
      {"Saturn Sex East Point", "", 7, 5, 20,
       "Energy representing part of mind that is disciplined, respectful, and solitary has "
       "opportunity for growth, exchange, and harmony in relation with the person's generalized "
       "projected personality and outward appearance."},
      {"transiting Ascendant", "", 21, 1, 1, "(none)"},
      {"to the natal Midheaven", "", 1, 1, 30, "(none)"},
      {"to a natal star", "", 1, 1, 60, "(none)"},
      {"aspect 12", "", 1, 12, 2, "(none)"},
      {"aspect 0", "", 1, 0, 2, "(none)"},
  };
  for (const auto &c : cases) {
    // Only the natal person is named in a transit, so the main chart's name is all that matters.
    // It is set for every case, including the empty ones, so that "Ada" does not carry over into
    // the next row.
    ciChart[kMainChart].name = c.name;
    EXPECT_EQ(Joined(transitInterpretation(c.transiting, c.aspect, c.natal)), c.expected) << c.id;
  }
}

// A typed aspect phrase is text in the event sentences too.
TEST_F(EventSentencesTest, TypedPhraseIsText) {
  // The phrase is made of printf conversions. If it were ever used as a format string, the output
  // would change or the call would read arguments that do not exist; here it must come out letter
  // for letter. The closing statement depends on the aspect number and so stays the same.
  aspectPhrase[2] = "%n%s%s";
  EXPECT_EQ(Joined(transitInterpretation(6, 2, 2)),
            "Energy representing enthusiastic, faithful, wise, expansive, spontaneous nature "
            "%n%s%s the person's emotional nature, moods, feelings, and caring tendencies. "
            "Balance is needed.");
}

// The day of the chart for the Sun, Moon and Mercury: each event line and
// its sentence at 40 columns.
TEST(EventInterpretationOutputTest, DaySearchAtFortyColumns) {
  // The number after _I is the width in columns. _R0 followed by _R with 1, 2 and 3 leaves the
  // Sun, Moon and Mercury as the objects searched.
  RunResult r = RunZenotar(ExampleChartArgs({"-d", "-I", "40", "-R0", "-R", "1", "2", "3"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so an extra event or blank line fails too. Only sentences are
  // wrapped; the event lines run past 40 columns. The first sentence line has 38 characters and
  // breaks there because " of" would bring it to 41. Continuation lines are indented by two
  // blanks, which count towards the width.
  EXPECT_EQ(r.out,
            "(Sun)  8/20/1995  4:04pm     Sun (Leo) Sex (Gem) Moon\n"
            "Energy representing spirit, ego, image\n"
            "  of self, and sense of aliveness has\n"
            "  opportunity for growth, exchange, and\n"
            "  harmony in relation with energies of\n"
            "  emotional nature, moods, feelings,\n"
            "  and caring tendencies.\n"
            "(Sun)  8/20/1995  9:23pm    Moon (Gem) --> Cancer\n"
            "Energy representing emotional nature,\n"
            "  moods, feelings, and caring\n"
            "  tendencies will be introspective,\n"
            "  emotional, protective, and it wants\n"
            "  inner and outer security.\n");
  EXPECT_EQ(r.err, "");
}

// Mercury's stations of 1995 with their sentences.
TEST(EventInterpretationOutputTest, YearSearchStations) {
  // The year is searched with Mercury as the only object, which leaves no second body to form
  // aspects with.
  RunResult r = RunZenotar(ExampleChartArgs({"-dy", "-I", "-R0", "-R", "3"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The searched text runs across the line end, so the sentence must follow directly on its own
  // station. A swap of the retrograde and direct wording would fail here and in the next check.
  EXPECT_NE(r.out.find("Mercury <Aqu> S/R\n"
                       "Energy representing thoughts, intellect, and communicative activity will tend\n"
                       "  to manifest in an independent, backward, introverted manner.\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Mercury <Aqu> S/D\n"
                       "Energy representing thoughts, intellect, and communicative activity will tend\n"
                       "  to manifest in the standard, direct, open manner.\n"),
            std::string::npos)
      << r.out;
}

// Returns of the Sun and the Moon: the return text, then the sentence with
// the chart's name.
TEST(EventInterpretationOutputTest, ReturnSearchWithName) {
  // The name given with _zi must reach the sentence as "Ada's". _RT0 with _RT 1 and 2 limits the
  // transiting objects to the Sun and the Moon, whose returns the search of August 1996 has to
  // find.
  RunResult r = RunZenotar(ExampleChartArgs(
      {"-zi", "Ada", "Seattle", "-tr", "8", "1996", "-I", "-RT0", "-RT", "1", "2"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Con natal (Leo) Sun (Solar Return)\n"
                       "Energy representing spirit, ego, image of self, and sense of aliveness is\n"
                       "  connected and fused together with the same aspect inside Ada's makeup. This\n"
                       "  part of their psyche will be strongly influenced.\n"),
            std::string::npos)
      << r.out;
  // Stops after the second line of the sentence; the ending is the same as in the solar return
  // above.
  EXPECT_NE(r.out.find("Con natal (Can) Moon (Lunar Return)\n"
                       "Energy representing emotional nature, moods, feelings, and caring tendencies is\n"
                       "  connected and fused together with the same aspect inside Ada's makeup. This\n"),
            std::string::npos)
      << r.out;
}

// Transits by influence: each line followed by its transit's sentence.
TEST(EventInterpretationOutputTest, TransitsByInfluence) {
  // Pluto (10) is the only transiting object, which keeps the list short and puts its square to
  // the natal Sun in first place.
  RunResult r = RunZenotar(ExampleChartArgs({"-T", "9", "1", "1995", "-I", "-RT0", "-RT", "10"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The text ends before the power figure, so the check holds the rank, the pair and the orb but
  // not the calculated strength.
  EXPECT_NE(r.out.find("  1: trans   Pluto (Sco) Squ natal (Leo) Sun       - sep 0:21' - power: "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nEnergy representing destiny, and capacity to transform the self and the outer\n"
                       "  world is in conflict with the person's spirit, ego, image of self, and sense\n"
                       "  of aliveness. Adaptation is required by both sides.\n"),
            std::string::npos)
      << r.out;
  // Without _I the list has no sentences.
  RunResult plain = RunZenotar(ExampleChartArgs({"-T", "9", "1", "1995", "-RT0", "-RT", "10"}));
  // The plain run must succeed first; otherwise a failed run with empty output would pass the
  // check for missing sentences.
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("Energy representing"), std::string::npos);
}

}  // namespace
