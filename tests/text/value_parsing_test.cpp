// The value parsers: names, the program's notations for years, times,
// zones and coordinates, and words that are neither.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "calc/tables.h"
#include "core/settings.h"
#include "text/value_parsing.h"
#include "app/reset_state.h"

namespace {

// Packed values are compared to well below a minute (0.01 in H.MM / D.MM).
constexpr double kPackedTolerance = 1e-9;

// Each TEST_F below runs on a fresh instance of this fixture. The parsers look words up in tables
// that a running program can alter, such as objectName, so the tests share global state and must
// not depend on the order they run in.
class ValueParsing : public ::testing::Test {
 protected:
  // Runs before each test body, so a test starts from reset state whatever the previous one set.
  void SetUp() override {
    ResetAllState();
  }
};

// One row of an integer table. The strings are literals, so the bare pointers stay valid for the
// whole run.
struct IntegerCase {
  const char *id;
  const char *word;
  // Selects the name tables and notations that apply to the word: "44BC" is -43 as a year but 44
  // as a plain integer.
  int kind;
  int expected;
};

// A word is tried as a name first and then as a number. Names match from three letters in either
// case, so "Au" is no month and, having no digits, gives 0. Some kinds go on to a further table:
// "Aries" as a house system gives its sign number 1, and "Yellow" as a sign gives its colour
// number 11.
TEST_F(ValueParsing, IntegerWords) {
  // BC years use astronomical counting, which has a year 0: n BC becomes 1 - n, so 44BC is 1 - 44
  // = -43 and 1BC is 0. A result of 0 is ambiguous, since "Black" and "xyz" both give it. Numbers
  // too long for an int stop at INT_MAX or INT_MIN instead of wrapping.
  const IntegerCase cases[] = {
      {"month name", "Aug", kIntMonth, 8},
      {"month lower case", "aug", kIntMonth, 8},
      {"month upper case", "AUGUST", kIntMonth, 8},
      {"month number", "8", kIntMonth, 8},
      {"two letters are a number", "Au", kIntMonth, 0},
      {"month May vs March", "may", kIntMonth, 5},
      {"object Moon", "Moon", kIntObject, 2},
      {"object three letters", "moo", kIntObject, 2},
      {"object Lilith", "Lilith", kIntObject, 17},
      {"south node name", "S.node", kIntObject, 17},
      {"object number", "30", kIntObject, 30},
      {"house cusp object", "Midheaven", kIntObject, 30},
      {"uranian", "Poseidon", kIntObject, 40},
      {"house Koch", "Koch", kIntHouseSystem, 1},
      {"house Vedic", "Vedic", kIntHouseSystem, 13},
      {"house Whole", "Whole", kIntHouseSystem, 12},
      {"Placidus falls through to 0", "Placidus", kIntHouseSystem, 0},
      {"house number", "10", kIntHouseSystem, 10},
      {"house falls through to signs", "Aries", kIntHouseSystem, 1},
      {"aspect abbreviation", "Tri", kIntAspect, 4},
      {"aspect lower case", "squ", kIntAspect, 3},
      {"aspect number", "11", kIntAspect, 11},
      {"sign name", "Leo", kIntSign, 5},
      {"sign lower case", "pisces", kIntSign, 12},
      {"sign falls through to colours", "Yellow", kIntSign, 11},
      {"colour", "Red", kIntColor, 9},
      {"colour with capital inside", "dkgreen", kIntColor, 2},
      {"colour Black is 0", "Black", kIntColor, 0},
      {"year BC", "44BC", kIntYear, -43},
      {"year B.C.", "44B.C.", kIntYear, -43},
      {"year bc", "44bc", kIntYear, -43},
      {"year 1 BC is year 0", "1BC", kIntYear, 0},
      {"year", "1995", kIntYear, 1995},
      {"negative year", "-500", kIntYear, -500},
      {"BC only for years", "44BC", kIntPlain, 44},
      {"leading digits", "12abc", kIntPlain, 12},
      {"plus sign", "+7", kIntPlain, 7},
      {"spaces trimmed", "  42 \t", kIntPlain, 42},
      {"no digits", "xyz", kIntPlain, 0},
      {"empty", "", kIntPlain, 0},
      {"object name is no plain number", "Moon", kIntPlain, 0},
      {"overlong number stays large", "99999999999999999999", kIntPlain, INT_MAX},
      {"overlong negative stays large", "-99999999999999999999", kIntPlain, INT_MIN},
  };
  // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
  for (const IntegerCase &c : cases)
    EXPECT_EQ(ParseInteger(c.word, c.kind), c.expected) << c.id << ": '" << c.word << "'";
}

TEST_F(ValueParsing, ObjectSeventeenAnswersToBothNames) {
  // Without ephemeris files object 17 is renamed to the south node; both
  // names still find it.
  objectName[oLilith] = "S.Node";
  // Three letters are enough here too, and the case differs from the table's "S.Node".
  EXPECT_EQ(ParseInteger("S.n", kIntObject), 17);
  // The table no longer holds "Lilith" at this point, so this match cannot come from the current
  // entry alone.
  EXPECT_EQ(ParseInteger("Lil", kIntObject), 17);
  // Puts the usual name back and also sets up the opposite case, where the south node is the name
  // missing from the table.
  objectName[oLilith] = "Lilith";
  EXPECT_EQ(ParseInteger("S.n", kIntObject), 17);
  EXPECT_EQ(ParseInteger("Lilith", kIntObject), 17);
}

// Every word here is 300 characters long. Text past the significant part must neither be cut off
// wrongly nor change the result.
TEST_F(ValueParsing, LongWordsAreReadWithoutLimit) {
  std::string digits(300, '7');
  EXPECT_EQ(ParseInteger(digits.c_str(), kIntPlain), INT_MAX);
  // Only the start of the word has to match the name; the 296 trailing letters are ignored.
  std::string name = "Moon" + std::string(296, 'x');
  EXPECT_EQ(ParseInteger(name.c_str(), kIntObject), 2);
  // The zeros after the W are all minutes digits and add nothing, so the value stays at 122
  // degrees.
  std::string coordinate = "122W" + std::string(296, '0');
  EXPECT_NEAR(ParseReal(coordinate.c_str(), kRealLongitude), 122.0, kPackedTolerance);
  std::string letters(300, 'q');
  // An exact comparison works because kNotANumber is an ordinary value that equals itself, unlike
  // an IEEE NaN.
  EXPECT_EQ(ParseReal(letters.c_str(), kRealZone), kNotANumber);
}

struct RealCase {
  const char *id;
  const char *word;
  int kind;
  // Packed as H.MM or D.MM for times, zones and coordinates: 18.30 is half past six, not 18.3
  // hours. West and north are positive, east and south negative, and zones follow the same sense,
  // so ET is 5.00 and IST is -5.30.
  double expected;
};

// The suffix pm adds 12 except to hour 12, and am turns hour 12 into 0, so 12:15am is 0.15.
// Letters depend on the kind: "m" is midnight as a time but Mountain time as a zone. A word that
// starts like a number gives 0 when no digits follow, as "-v" does, while "abc" and the empty word
// give kNotANumber.
TEST_F(ValueParsing, RealWords) {
  // A second is 1/60 of a minute and a minute is 0.01, so seconds are divided by 6000: 7:11:22pm
  // is 19.11 + 22/6000. The sign covers the whole value and must survive a zero hour, so -0:00:06
  // is -0.001. Coordinates drop seconds: 122W20:15 is 122.20.
  const RealCase cases[] = {
      {"pm time", "6:30pm", kRealTime, 18.30},
      {"midnight hour am", "12:00am", kRealTime, 0.00},
      {"after midnight am", "12:15am", kRealTime, 0.15},
      {"noon pm stays", "12:30pm", kRealTime, 12.30},
      {"p.m.", "10:30p.m.", kRealTime, 22.30},
      {"24-hour time", "18:30", kRealTime, 18.30},
      {"noon word", "noon", kRealTime, 12.0},
      {"midnight letter", "m", kRealTime, 0.0},
      {"negative time", "-1:30", kRealTime, -1.30},
      {"daylight yes", "y", kRealDaylight, 1.0},
      {"daylight DT", "DT", kRealDaylight, 1.0},
      {"daylight true", "true", kRealDaylight, 1.0},
      {"standard time", "ST", kRealDaylight, 0.0},
      {"daylight no", "no", kRealDaylight, 0.0},
      {"daylight false", "F", kRealDaylight, 0.0},
      {"daylight number", "1", kRealDaylight, 1.0},
      {"zone ET", "ET", kRealZone, 5.00},
      {"zone lower case", "et", kRealZone, 5.00},
      {"zone IST", "IST", kRealZone, -5.30},
      {"zone LMT", "LMT", kRealZone, 24.00},
      {"zone unknown", "XYZ", kRealZone, kNotANumber},
      {"zone number", "-5:30", kRealZone, -5.30},
      {"zone signed", "+8:00", kRealZone, 8.00},
      // Seconds after the minutes, as chart files write local mean time.
      {"zone seconds", "-0:49:56", kRealZone, -(0.49 + 56.0 / 6000.0)},
      {"zone seconds west", "+7:40:32", kRealZone, 7.40 + 32.0 / 6000.0},
      {"zone seconds below an hour", "-0:00:06", kRealZone, -0.001},
      {"daylight seconds", "+0:20:07", kRealDaylight, 0.20 + 7.0 / 6000.0},
      {"time seconds pm", "7:11:22pm", kRealTime, 19.11 + 22.0 / 6000.0},
      {"negative time seconds", "-1:30:15", kRealTime, -(1.30 + 15.0 / 6000.0)},
      {"longitude keeps its form", "122W20:15", kRealLongitude, 122.20},
      {"longitude west", "122W20", kRealLongitude, 122.20},
      {"longitude east", "122E20", kRealLongitude, -122.20},
      {"latitude lower case", "47n36", kRealLatitude, 47.36},
      {"longitude east small", "2E21", kRealLongitude, -2.21},
      {"latitude south", "33S52", kRealLatitude, -33.52},
      {"chart file form", "122:20W", kRealLongitude, 122.20},
      {"plain number", "3.25", kRealPlain, 3.25},
      {"exponent", "1e3", kRealPlain, 1000.0},
      {"point first", ".5", kRealPlain, 0.5},
      {"not a number", "abc", kRealPlain, kNotANumber},
      {"sign without digits", "-v", kRealPlain, 0.0},
      {"no NaN from text", "-nan", kRealPlain, 0.0},
      {"decimal only", "0x10", kRealPlain, 0.0},
      {"empty", "", kRealPlain, kNotANumber},
  };
  // One second is about 0.00017 in packed form, far above the tolerance, so a lost second fails
  // the row.
  for (const RealCase &c : cases)
    EXPECT_NEAR(ParseReal(c.word, c.kind), c.expected, kPackedTolerance)
        << c.id << ": '" << c.word << "'";
}

// Reordering the zone table can change what a short word means, because a single letter may also
// begin other names. Offsets here run from 10.30 to -12.00; the 24.00 for "L", the same as for
// "LMT", lies outside that range and so cannot be confused with a real offset.
TEST_F(ValueParsing, ZoneNamesInTableOrder) {
  // The single letters come after the longer names of their zone, so the
  // first match is the one that counts: "M" is Mountain time, not midnight.
  const RealCase cases[] = {
      {"H", "H", kRealZone, 10.30},   {"CAT", "CAT", kRealZone, 10.00},
      {"HDT", "HDT", kRealZone, 9.30}, {"Y", "Y", kRealZone, 9.00},
      {"P", "P", kRealZone, 8.00},     {"M", "M", kRealZone, 7.00},
      {"C", "C", kRealZone, 6.00},     {"E", "E", kRealZone, 5.00},
      {"A", "A", kRealZone, 4.00},     {"B", "B", kRealZone, 3.00},
      {"BDT", "BDT", kRealZone, 2.00}, {"WAT", "WAT", kRealZone, 1.00},
      {"G", "G", kRealZone, 0.00},     {"WET", "WET", kRealZone, 0.00},
      {"CET", "CET", kRealZone, -1.00}, {"EET", "EET", kRealZone, -2.00},
      {"UZ3", "UZ3", kRealZone, -4.00}, {"UZ4", "UZ4", kRealZone, -5.00},
      {"I", "I", kRealZone, -5.30},    {"UZ5", "UZ5", kRealZone, -6.00},
      {"NST", "NST", kRealZone, -6.30}, {"SST", "SST", kRealZone, -7.00},
      {"CCT", "CCT", kRealZone, -8.00}, {"J", "J", kRealZone, -9.00},
      {"SAS", "SAS", kRealZone, -9.30}, {"GST", "GST", kRealZone, -10.00},
      {"UZ1", "UZ1", kRealZone, -11.00}, {"Z", "Z", kRealZone, -11.30},
      {"IDL", "IDL", kRealZone, -12.00}, {"L", "L", kRealZone, 24.00},
  };
  // The id repeats the word in these rows, so printing it alone identifies a failure.
  for (const RealCase &c : cases)
    EXPECT_NEAR(ParseReal(c.word, c.kind), c.expected, kPackedTolerance) << c.id;
}

}  // namespace
