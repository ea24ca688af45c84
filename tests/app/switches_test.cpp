// The switch language: splitting lines, the prefix rule, argument checks and
// messages, and the effect of the main switches on the settings and the
// chart records. Effects that show in the program's output are checked
// through the real binary; the rest on the records themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "app/switches.h"
#include "support/run_binary.h"
#include "app/reset_state.h"

namespace {

// Packed values are compared to well below a minute (0.01 in H.MM / D.MM).
constexpr double kPackedTolerance = 1e-9;
// For values held as plain decimal degrees, such as orbs, aspect angles and the sidereal offset,
// where 10 degrees 30 minutes is 10.5 and not the packed 10.30.
constexpr double kDegreeTolerance = 1e-9;

// What one call of ApplySwitches gave back and printed. The helpers fill it with a braced list in
// the order result, err, out; both texts are strings, so swapping them would still compile.
struct Applied {
  int result;
  std::string err;
  std::string out;
};

// Words handed to ApplySwitches stay alive for the whole test program, as
// the words of a real argument vector do.
std::list<std::vector<char>> wordStorage;

// Gives a writable, null-terminated copy of a word that lives until the test program ends. The
// terminator goes in before data() is taken, because push_back may move the buffer; the list
// itself does not move its elements when later words are added.
char *Keep(const std::string &word) {
  wordStorage.emplace_back(word.begin(), word.end());
  wordStorage.back().push_back(0);
  return wordStorage.back().data();
}

// The pointer arrays are kept as well as the words: ChartFileWords reads is.chartFileExtraArgs
// after Apply has returned, so the array that was passed must still exist then.
std::list<std::vector<char *>> vectorStorage;

// Runs ApplySwitches on words as a program's main would receive them: the program name first, a
// null pointer last, and a count that leaves the null out. {"-w", "0"} therefore gives a count of
// 3. Both output streams are captured around the call, and googletest allows one capture per
// stream at a time, so this must not be called inside another capture.
Applied Apply(const std::vector<std::string> &words) {
  vectorStorage.emplace_back();
  std::vector<char *> &argv = vectorStorage.back();
  argv.push_back(Keep("Zenotar"));
  for (const std::string &w : words) argv.push_back(Keep(w));
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  int result = ApplySwitches(static_cast<int>(words.size()) + 1, argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {result, err, out};
}

// A line as the switch prompt or a command file gives it.
Applied ApplyLine(const std::string &line) {
  // SplitCommandLine takes a writable line, so it gets a kept copy and not the caller's constant
  // string.
  char *buffer = Keep(line);
  // One array serves all calls, so each line overwrites the pointers of the line before. Tests
  // that look at the argument array after the call use Apply, which keeps a new array for each
  // call.
  static char *argv[kMaxLineWords];
  // Capturing starts before the line is split, because the warning about too many words comes from
  // SplitCommandLine and belongs in err.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  int argc = SplitCommandLine(buffer, argv);
  int result = ApplySwitches(argc, argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {result, err, out};
}

// Fixture of the tests that call the switch code inside this process, where the settings are
// global. The SwitchesEndToEnd tests do without it because they start the real program.
class Switches : public ::testing::Test {
 protected:
  // Order matters here: the reset rewrites the macro table and the settings record, so the macros
  // are cleared and noExit is turned on only after it.
  void SetUp() override {
    ResetAllState();
    // Starts each test with no macro defined, so that a non-null entry afterwards can only come
    // from the test's own switches.
    for (const char *&m : macroText) m = nullptr;
    // Errors return instead of ending the test program.
    us.noExit = true;
  }
};

// ---- Splitting lines -----------------------------------------------------

TEST_F(Switches, SplitKeepsQuotedWordsWhole) {
  // A tab inside quotes belongs to the word, while outside quotes it separates words. The count of
  // 6 is the program name plus five words; the null pointer after them is not counted.
  char line[] = "-zi \"John Smith\" \"New\tYork\" x\"y z";
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line, argv);
  ASSERT_EQ(argc, 6);
  EXPECT_STREQ(argv[0], "Zenotar");
  EXPECT_STREQ(argv[1], "-zi");
  EXPECT_STREQ(argv[2], "John Smith");
  EXPECT_STREQ(argv[3], "New\tYork");
  EXPECT_STREQ(argv[4], "x\"y");  // a quote inside a word is an ordinary character
  EXPECT_STREQ(argv[5], "z");
  EXPECT_EQ(argv[6], nullptr);
}

// Two double quotes inside a quoted word stand for one, so that any name
// can be written as one word; outside quotes they stay as they are.
TEST_F(Switches, SplitReadsADoubledQuoteInsideQuotesAsOne) {
  // Quotes are read in pairs from the left. After hi come three: the first two give one quote
  // character and the third closes the word. The next word is six quotes, an outer pair around two
  // doubled ones, so it reads as two quote characters. A bare pair is an empty word that still
  // counts.
  char line[] = "\"He said \"\"hi\"\"\" \"\"\"\"\"\" \"\" a\"\"b \"open \"\"x";
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line, argv);
  ASSERT_EQ(argc, 6);
  EXPECT_STREQ(argv[1], "He said \"hi\"");
  EXPECT_STREQ(argv[2], "\"\"");
  EXPECT_STREQ(argv[3], "");
  EXPECT_STREQ(argv[4], "a\"\"b");
  EXPECT_STREQ(argv[5], "open \"x");  // an open quote runs to the end of the line
  EXPECT_EQ(argv[6], nullptr);
}

// A control character such as the carriage return ends the line even inside an open quote, so -w
// is not seen and the count is 3: the name, -v and the quoted text. A tab is the exception and
// acts as a blank.
TEST_F(Switches, SplitEndsAtControlCharactersAndOpenQuotes) {
  char line[] = "-v \"open quote runs on\r-w";
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line, argv);
  ASSERT_EQ(argc, 3);
  EXPECT_STREQ(argv[2], "open quote runs on");
  EXPECT_EQ(argv[3], nullptr);

  char empty[] = "  \t ";
  EXPECT_EQ(SplitCommandLine(empty, argv), 1);
  EXPECT_EQ(argv[1], nullptr);
}

// A vector has room for 32 entries: the program name, 30 words and the closing null. Thirty words
// fit without a warning; 31 and 40 both give a count of 31 and a single warning.
TEST_F(Switches, SplitTakesThirtyWordsAndWarns) {
  for (int words : {30, 31, 40}) {
    std::string line;
    for (int n = 1; n <= words; n++) line += "w" + std::to_string(n) + " ";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    // Guard entries after the 32 a vector holds: none may be written.
    char *argv[kMaxLineWords + 4];
    // Filled before the split, so that a write past the limit would replace a "guard" and show in
    // the loop at the end.
    for (char *&a : argv) a = Keep("guard");
    testing::internal::CaptureStderr();
    int argc = SplitCommandLine(buffer.data(), argv);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(argc, 31) << words;
    EXPECT_STREQ(argv[30], "w30") << words;
    EXPECT_EQ(argv[31], nullptr) << words;
    for (int n = kMaxLineWords; n < kMaxLineWords + 4; n++) EXPECT_STREQ(argv[n], "guard");
    EXPECT_EQ(err, words > 30 ? "Too many items - rest of line ignored.\n" : "") << words;
  }
}

// Dropping the extra words is a warning and not an error: the 30 words that fit are applied and
// the result is still 1.
TEST_F(Switches, ThirtyFirstWordOfALineIsNotApplied) {
  // 30 toggles of _v leave it off; a 31st would turn it on.
  std::string line;
  for (int n = 0; n < 31; n++) line += "-v ";
  Applied a = ApplyLine(line);
  EXPECT_EQ(a.result, 1);
  EXPECT_FALSE(us.charts.listPositions);
  EXPECT_EQ(a.err, "Too many items - rest of line ignored.\n");
}

// Goes through ApplyLine because the quotes are resolved by the line splitter; Apply would pass
// them on as part of the words.
TEST_F(Switches, QuotedNameAndPlace) {
  Applied a = ApplyLine("-zi \"John Smith\" \"New York\"");
  EXPECT_EQ(a.result, 1);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "John Smith");
  EXPECT_STREQ(ciChart[kCurrentChart].place, "New York");
}

// ---- The prefix rule ----------------------------------------------------

TEST_F(Switches, FlagRuleOfEachPrefix) {
  struct Case {
    const char *words;
    bool expected;
  };
  // '-', '/', '_' and no prefix at all turn the flag over, '=' turns it on and ':' leaves it as it
  // is. In "=v _v" the flag goes on and then over to off; in "-v :v" it goes on and stays on.
  const Case cases[] = {
      {"-v", true},        {"-v -v", false}, {"-v _v", false}, {"=v", true},
      {"=v =v", true},     {":v", false},    {"-v :v", true},  {"v", true},
      {"/v", true},        {"/v v", false},  {"_v =v", true},  {"=v _v", false},
  };
  for (const Case &c : cases) {
    // Turning a flag over depends on its old value, so each case has to start from off.
    us.charts.listPositions = false;
    ASSERT_EQ(Apply(Words(c.words)).result, 1) << c.words;
    EXPECT_EQ(us.charts.listPositions, c.expected) << c.words;
  }
}

// The three arguments after the pointer mean on, off and turn over; with none of them the flag
// stays. Both old values are tried because from off, "on" and "turn over" give the same result and
// only a flag that is already on tells them apart.
TEST_F(Switches, SetFlagFollowsTheRule) {
  for (bool old : {false, true}) {
    bool f = old;
    SetFlag(&f, true, false, false);
    EXPECT_TRUE(f);
    f = old;
    SetFlag(&f, false, true, false);
    EXPECT_FALSE(f);
    f = old;
    SetFlag(&f, false, false, true);
    EXPECT_EQ(f, !old);
    f = old;
    SetFlag(&f, false, false, false);
    EXPECT_EQ(f, old);
  }
}

// The ephemeris files are on at the start, so a prefix that turns the flag over switches them off.
// InitializeSettings between the groups brings that start back.
TEST_F(Switches, EphemerisAndSecondsFlags) {
  EXPECT_EQ(Apply({"_b"}).result, 1);
  EXPECT_FALSE(us.useEphemerisFiles);
  InitializeSettings();
  Apply({"-b"});
  EXPECT_FALSE(us.useEphemerisFiles);
  Apply({"=b"});
  EXPECT_TRUE(us.useEphemerisFiles);
  Apply({":b"});
  EXPECT_TRUE(us.useEphemerisFiles);

  InitializeSettings();
  // The 0 form handles the files flag by its prefix as _b does, and turns the seconds on as well:
  // -b0 leaves the files off, =b0 leaves them on, and seconds are shown after both.
  Apply({"-b0"});
  EXPECT_FALSE(us.useEphemerisFiles);
  EXPECT_TRUE(us.showSeconds);
  EXPECT_TRUE(us.printSeconds);
  InitializeSettings();
  Apply({"=b0"});
  EXPECT_TRUE(us.useEphemerisFiles);
  EXPECT_TRUE(us.showSeconds);
}

// The steps build on each other. -k turns the level from 0 to 1, and the special characters follow
// it; -k0 turns only the characters over; _k1 sets level 2. The last -k finds a level that is not
// 0 and goes straight to 0, not down to 1.
TEST_F(Switches, AnsiAndSpecialCharacters) {
  Apply({"-k"});
  EXPECT_EQ(us.ansiLevel, 1);
  EXPECT_TRUE(us.specialChars);
  Apply({"-k0"});
  EXPECT_EQ(us.ansiLevel, 1);
  EXPECT_FALSE(us.specialChars);
  Apply({"_k1"});
  EXPECT_EQ(us.ansiLevel, 2);
  EXPECT_TRUE(us.specialChars);
  Apply({"-k"});
  EXPECT_EQ(us.ansiLevel, 0);
  EXPECT_FALSE(us.specialChars);
}

// ---- Messages ------------------------------------------------------------

struct MessageCase {
  // The message field holds only the switch name as the program prints it after the slash. It can
  // be shorter than the switch typed: -dpY is reported as dp, and '>' as o.
  const char *words;
  const char *message;
};

// Each line gives one argument fewer than its switch needs, or none. The program has to notice
// this before it takes a value, since the next entry of the vector is the closing null. This
// message ends in one newline, the range message in two.
TEST_F(Switches, TooFewArguments) {
  const MessageCase cases[] = {
      {"-dY", "dY"},        {"-dp 8", "dp"},       {"-dpy", "dp"},     {"-dpY 2000", "dp"},
      {"-EY", "EY"},        {"-t 8", "t"},         {"-ty", "t"},       {"-tY 2000", "t"},
      {"-tYn", "t"},        {"-T 8 20", "T"},      {"-Tp 8", "T"},     {"-zl 1", "zl"},
      {"-zt", "zt"},        {"-zd", "zd"},         {"-zm", "zm"},      {"-zy", "zy"},
      {"-zi John", "zi"},   {"-q 8 20 1995", "q"}, {"-qd 8 20", "q"},  {"-qm 8", "q"},
      {"-qy", "q"},         {"-qa 8 20 1995 10:30pm 5 122W20", "q"},
      {"-qb 8 20 1995 1 0 5 122W20", "q"},          {"-qj", "q"},       {"-i", "i"},
      {"-i2", "i"},         {"-o", "o"},           {"-o0", "o"},       {"-os", "o"},
      {">", "o"},           {"-A", "A"},           {"-Ao 1", "A"},     {"-Am Sun", "A"},
      {"-c", "c"},          {"-pd", "pd"},         {"-p 8 20", "p"},   {"-p0", "p"},
      {"-x", "x"},          {"-F Sun Leo", "F"},   {"-r a", "r"},      {"-rc0 a b 1", "r"},
      {"-rd a", "r"},       {"-y", "y"},           {"-yp0", "y"},      {"-V", "V"},
      {"-M", "M"},          {"-M0 1", "M"},
  };
  for (const MessageCase &c : cases) {
    Applied a = Apply(Words(c.words));
    EXPECT_EQ(a.result, 0) << c.words;
    EXPECT_EQ(a.err, std::string("Zenotar: Too few options to switch /") + c.message + "\n")
        << c.words;
  }
}

// The value is the whole number the message shows, not always what was typed. Fractions are cut,
// so -360.5 shows as -360 and 10:75 as 10, and numbers too large for an int show as 2147483647.
struct RangeCase {
  const char *words;
  const char *name;
  int value;
};

// The reported name tells which part was refused: for full charts a bad date, time or daylight
// offset is reported as q, a bad zone, longitude or latitude as a. For _F the value is the whole
// position: Pisces 30 is (12 - 1) * 30 + 30 = 360, and sign 0 with 10 degrees is (0 - 1) * 30 + 10
// = -20.
TEST_F(Switches, ValuesOutOfRange) {
  const RangeCase cases[] = {
      {"-w 12", "w", 12},
      {"-L 7", "L", 7},
      {"-L -5", "L", -5},
      {"-L 320", "L", 320},
      {"-d 2881", "d", 2881},
      {"-dY 0", "dY", 0},
      {"-dp 13 2000", "dp", 13},
      {"-dp 8 20001", "dp", 20001},
      {"-dpY 2000 0", "dp", 0},
      {"-EY 0", "EY", 0},
      // An ephemeris of more than 20000 years (once any int) is a run of
      // hours; the transit search counts as many.
      {"-EY 20001", "EY", 20001},
      {"-EY 2000000000", "EY", 2000000000},
      {"-t 13 2000", "t", 13},
      {"-t Aug 99999", "t", 99999},
      {"-T 2 30 2000", "T", 30},
      {"-T 2 29 1900", "T", 29},
      {"-T 13 1 2000", "T", 13},
      {"-T 1 1 -20001", "T", -20001},
      {"-P 178", "P", 178},
      {"-I 10", "I", 10},
      {"-I 201", "I", 201},
      {"-z 25", "z", 25},
      {"-z0 30", "z0", 30},
      {"-zl 200 0", "zl", 200},
      {"-zl 0 95", "zl", 95},
      {"-zt 24", "zt", 24},
      {"-zt 10:60", "zt", 10},
      {"-zt -2", "zt", -2},
      {"-zd 32", "zd", 32},
      {"-zd 0", "zd", 0},
      {"-zm 13", "zm", 13},
      {"-zy 30000", "zy", 30000},
      {"-q 13 1 2000 0", "q", 13},
      {"-q 2 29 1900 0", "q", 29},
      {"-q 2 30 1995 10:00", "q", 30},
      {"-q 8 20 20001 0", "q", 20001},
      {"-q 8 20 1995 24:00", "q", 24},
      {"-q 8 20 1995 10:75", "q", 10},
      {"-qb 8 20 1995 10:30 25 5 122W20 47N36", "q", 25},
      {"-qa 8 20 1995 10:30pm 30 122W20 47N36", "a", 30},
      {"-qa 8 20 1995 10:30pm 5 190W00 47N36", "a", 190},
      {"-qa 8 20 1995 10:30pm 5 122W20 91N00", "a", 91},
      {"-qj 1e300", "q", 2147483647},
      {"-R 116", "R", 116},
      {"-R Sun -3", "R", -3},
      {"-RA 6", "RA", 6},
      {"-RA Squ Qui Nov", "RA", 10},
      {"-A 19", "A", 19},
      {"-A -1", "A", -1},
      {"-Ao 19 1", "A", 19},
      {"-Ao 1 400", "A", 400},
      {"-Am 42 1", "A", 42},
      {"-Ad Sun -361", "A", -361},
      {"-c 15", "c", 15},
      {"-c -1", "c", -1},
      {"-s 400", "s", 400},
      {"-s -360.5", "s", -360},
      {"-h 2", "h", 2},
      {"-h Moon", "h", 2},
      {"-h 16", "h", 16},
      {"-h 42", "h", 42},
      {"-pd 0", "pd", 0},
      {"-p 13 1 2000", "p", 13},
      {"-p 2 29 2001", "p", 29},
      {"-x 0", "x", 0},
      {"-x 30001", "x", 30001},
      {"-x 99999999999", "x", 2147483647},
      {"-1 116", "1", 116},
      {"-2 -5", "2", -5},
      {"-F 116 1 0", "F", 116},
      {"-F Sun Pisces 30", "F", 360},
      {"-F Sun 0 10", "F", -20},
      {"-rc0 a b 30001 1", "r", 30001},
      {"-rm0 a b 2 -2", "r", -2},
      {"-V 30", "V", 30},
      {"-M 49", "M", 49},
      {"-M 0", "M", 0},
      {"-M0 0 -v", "M", 0},
      {"-+ 99999999", "+", 99999999},
      {"--y 50000", "-", 50000},
  };
  for (const RangeCase &c : cases) {
    // A case can change settings before it reaches its bad value, so each one starts afresh.
    // noExit must be set after this call, or the expected error would end the test program.
    InitializeSettings();
    us.noExit = true;
    Applied a = Apply(Words(c.words));
    EXPECT_EQ(a.result, 0) << c.words;
    EXPECT_EQ(a.err, "Zenotar: Value " + std::to_string(c.value) + " passed to switch /" +
                         c.name + " out of range.\n\n")
        << c.words;
  }
  // A word that is no time or place at all is shown as typed.
  const struct {
    // NaN and infinity are in this list because the standard number parsing accepts such words as
    // numbers, and a NaN compares false with both ends of a range. They have to be refused
    // explicitly, and are shown in the typed spelling because they have no whole number to print.
    const char *words, *name, *word;
  } wordCases[] = {
      {"-zl ? 0", "zl", "?"},
      {"-q 8 20 1995 xyz", "q", "xyz"},
      {"-qa 8 20 1995 12:00 5 NaN 47N36", "a", "NaN"},
      {"-qa 8 20 1995 12:00 5 122W20 inf", "a", "inf"},
      {"-qa 8 20 1995 nan 5 122W20 47N36", "q", "nan"},
      {"-zt noonish", "zt", "noonish"},
      {"-s nan", "s", "nan"},
      {"-qj x", "q", "x"},
      {"-Aa Con xyz", "A", "xyz"},
      {"-pd x", "pd", "x"},
      {"-F Sun Ari deg", "F", "deg"},
      {"-YXc nan", "YXc", "nan"},
      {"-YXp0 1 x", "YXp0", "x"},
  };
  for (const auto &c : wordCases) {
    InitializeSettings();
    us.noExit = true;
    Applied a = Apply(Words(c.words));
    EXPECT_EQ(a.result, 0) << c.words;
    EXPECT_EQ(a.err, std::string("Zenotar: Value ") + c.word + " passed to switch /" + c.name +
                         " out of range.\n\n")
        << c.words;
  }
}

// The letters after _0 take effect at once, for the switches that follow in the same vector. One
// letter covers every form of its switch tried here: i refuses -i and -i3; o refuses -o, -os, -o0
// and '>'.
TEST_F(Switches, RefusedSwitches) {
  const MessageCase cases[] = {
      {"-0i -i chart.dat", "i"}, {"-0i -i3 chart.dat", "i"}, {"-0o -o chart.dat", "o"},
      {"-0o -os out.txt", "o"},  {"-0o > out.txt", "o"},     {"-0o -o0 pos.dat", "o"},
      {"-0X -Xb", "X"},
  };
  for (const MessageCase &c : cases) {
    // The refusals are settings that stay in force, so without this the i refused by the first
    // case would still be refused in the later ones.
    InitializeSettings();
    us.noExit = true;
    Applied a = Apply(Words(c.words));
    EXPECT_EQ(a.result, 0) << c.words;
    EXPECT_EQ(a.err, std::string("Zenotar: The switch /") + c.message + " is not allowed now.\n\n")
        << c.words;
  }
  EXPECT_EQ(is.chartFileName, nullptr);
}

// The message repeats the typed word with its prefix, and bytes outside ASCII come back unchanged.
// --m2 is refused because the count of a day offset is a word of its own, as in "--m 2".
TEST_F(Switches, UnknownSwitches) {
  // A day offset takes m or y and nothing else: a mistyped long option is
  // no day back.
  for (std::string word : {"-N", "-{", "_~", "=|", "W", "-4", "-8xyz", "\x80", "-\xc3\xa9", "--jsno",
                           "--jason", "--mm", "--m2", "-+x", "_-yy", "--\xc3\xa9"}) {
    Applied a = Apply({word});
    EXPECT_EQ(a.result, 0) << word;
    EXPECT_EQ(a.err, "Zenotar: Unknown switch '" + word + "'\n") << word;
  }
  // A 300-character word is named whole.
  std::string longWord = "-N" + std::string(298, 'x');
  Applied a = Apply({longWord});
  EXPECT_EQ(a.err, "Zenotar: Unknown switch '" + longWord + "'\n");
}

// There is no rolling back. -v has already been applied when -x refuses 0, the harmonic keeps its
// old value 1, and -w is not reached.
TEST_F(Switches, SwitchesBeforeAFailingOneKeepTheirEffect) {
  Applied a = Apply({"-v", "-x", "0", "-w"});
  EXPECT_EQ(a.result, 0);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_FALSE(us.charts.wheelChart);
  EXPECT_EQ(us.harmonic, 1);
}

// ---- Chart types ---------------------------------------------------------

TEST_F(Switches, OptionalNumbers) {
  // '-w 0': the 0 is not taken; read as the _0 switch with no letters it
  // sets nothing.
  Applied a = Apply({"-w", "0"});
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(us.wheelRows, 4);
  EXPECT_TRUE(us.charts.wheelChart);
  EXPECT_FALSE(us.noFileOutput || us.noFileInput || us.noGraphics);

  // Each number here is in range and is taken by the switch before it, unlike the 0 above.
  Apply({"-w0", "7", "-L", "8", "-d", "96", "-P", "10", "-I", "120"});
  // _w0 also turns the plain wheel flag over. The first call had turned it on, so now it is off
  // while the reversed flag is on.
  EXPECT_FALSE(us.charts.wheelChart);
  EXPECT_TRUE(us.charts.wheelReversed);
  EXPECT_EQ(us.wheelRows, 7);
  EXPECT_TRUE(us.charts.astroGraph);
  EXPECT_EQ(us.astroGraphStep, 8);
  EXPECT_EQ(us.searchDivisions, 96);
  EXPECT_EQ(us.partsCount, 10);
  EXPECT_NE(us.partsOrder, 0);
  EXPECT_EQ(us.interpretColumns, 120);
  EXPECT_TRUE(us.interpret);
  EXPECT_EQ(us.interpretKind, 0);
}

// The letters after a switch combine in any order, and each sets a flag beside the main one: -ga0
// gives the grid, its applying orbs and its configurations.
TEST_F(Switches, ChartTypeVariants) {
  Apply({"-ga0", "-a0p", "-m0a", "-Zde", "-l0", "-j0", "-L0", "-Ky", "-v0"});
  EXPECT_TRUE(us.charts.aspectGrid && us.charts.gridConfigurations && us.charts.applyingOrbs);
  EXPECT_TRUE(us.charts.aspectList && us.charts.aspectSummary && us.charts.parallelAspects);
  EXPECT_TRUE(us.charts.midpointList && us.charts.midpointSummary && us.charts.midpointAspects);
  EXPECT_TRUE(us.charts.horizonChart && us.horizonEquatorial);
  EXPECT_FALSE(us.charts.risingSearch);  // "d" followed by "e" is not _Zd
  EXPECT_TRUE(us.charts.sectorChart && us.charts.sectorPlacidus);
  EXPECT_TRUE(us.charts.influenceChart && us.charts.influenceSigns);
  EXPECT_TRUE(us.charts.astroGraph && us.charts.astroGraphCrossings);
  EXPECT_TRUE(us.charts.calendar && us.charts.calendarYear);
  EXPECT_TRUE(us.charts.listPositions && us.charts.velocityRelative);

  InitializeSettings();
  // -Zd and -Z0 each turn the horizon flag over, so together they leave it off, yet the flags of
  // their own letters stay on. -aa and -gp reach the same two orb and parallel flags that -ga0 and
  // -a0p set above, so the list and the grid share them.
  Apply({"-Zd", "-Z0", "-aa", "-gp"});
  EXPECT_TRUE(us.charts.risingSearch);
  EXPECT_FALSE(us.charts.horizonChart);  // toggled twice
  EXPECT_TRUE(us.charts.horizonPolar);
  EXPECT_TRUE(us.charts.applyingOrbs && us.charts.parallelAspects);
}

TEST_F(Switches, EverythingTogglesTheSeventeenCharts) {
  // Starts on, so that -e turns it off. This shows that -e turns each chart over and does not
  // simply switch it on. With the sixteen flags in the loop below it makes up the seventeen; the
  // transit search is not among them.
  us.charts.spaceChart = true;
  Apply({"-e"});
  for (bool f : {us.charts.listPositions, us.charts.wheelChart, us.charts.aspectGrid, us.charts.aspectList, us.charts.midpointList,
                 us.charts.horizonChart, us.charts.sectorChart, us.charts.calendar, us.charts.influenceChart, us.charts.astroGraph,
                 us.charts.daySearch, us.charts.daySearchByInfluence, us.charts.ephemeris, us.charts.gridConfigurations,
                 us.charts.influenceSigns, us.charts.astroGraphCrossings})
    EXPECT_TRUE(f);
  EXPECT_FALSE(us.charts.spaceChart);
  EXPECT_FALSE(us.charts.transitSearch);
}

// The kind letters are stored as numbers, 1 for a and 6 for d, and 0 means no kind. A bare -I does
// follow the flag rule: here it turns interpretations off and clears the kind too.
TEST_F(Switches, InterpretationKinds) {
  Apply({"-Ia"});
  EXPECT_TRUE(us.interpret);
  EXPECT_EQ(us.interpretKind, 1);
  Apply({"_Id"});  // a kind letter turns interpretations on whatever the prefix
  EXPECT_TRUE(us.interpret);
  EXPECT_EQ(us.interpretKind, 6);
  Apply({"-I"});
  EXPECT_FALSE(us.interpret);
  EXPECT_EQ(us.interpretKind, 0);
}

// The order field is a flag and a letter in one: 0 is off, 1 is on without a letter, and otherwise
// it holds the letter's character code. Code that tests it for on must compare with 0, not with 1.
TEST_F(Switches, PartsOrder) {
  Apply({"-Pn0"});
  EXPECT_EQ(us.partsOrder, 'n');
  EXPECT_TRUE(us.charts.partsReversed);
  Apply({"-P"});
  EXPECT_EQ(us.partsOrder, 0);
  Apply({"-P0", "25"});
  EXPECT_EQ(us.partsOrder, 1);
  EXPECT_FALSE(us.charts.partsReversed);
  EXPECT_EQ(us.partsCount, 25);
}

// _EY takes the number of years from the next word, while _Ey stands for one year.
TEST_F(Switches, EphemerisYears) {
  Applied a = Apply({"-EY", "5", "-v"});
  EXPECT_EQ(a.result, 1);
  EXPECT_TRUE(us.charts.ephemeris);
  EXPECT_EQ(us.searchYears, 5);
  EXPECT_TRUE(us.charts.listPositions);  // the 5 was consumed, -v is a switch again
  // Turning the ephemeris off also sets the years to 0, and turning it on again with the small y
  // gives 1, not the earlier 5.
  Apply({"-Ey"});
  EXPECT_FALSE(us.charts.ephemeris);
  EXPECT_EQ(us.searchYears, 0);
  Apply({"-Ey"});
  EXPECT_EQ(us.searchYears, 1);
}

// Three spans share the one daySpan flag, so the month of the transit chart tells them apart: 1
// after -dm, and 0 after -dy and -dY, where searchYears says how many years are covered.
TEST_F(Switches, DaySearchSpans) {
  Apply({"-dm"});
  EXPECT_TRUE(us.charts.daySearch);
  EXPECT_NE(us.charts.daySpan, 0);
  EXPECT_EQ(ciChart[kTransitChart].month, 1);

  InitializeSettings();
  Apply({"-dy"});
  EXPECT_NE(us.charts.daySpan, 0);
  EXPECT_EQ(us.searchYears, 1);
  EXPECT_EQ(ciChart[kTransitChart].month, 0);

  InitializeSettings();
  Apply({"-dY", "3"});
  EXPECT_TRUE(us.charts.daySearch);
  EXPECT_NE(us.charts.daySpan, 0);
  EXPECT_EQ(us.searchYears, 3);
  EXPECT_EQ(ciChart[kTransitChart].month, 0);
}

// The switches run from left to right, so the place given by -zl is already the default when -dp0
// fills the transit chart. The chart takes its zone, daylight offset and place from the defaults,
// as the switch itself names only a month and a year.
TEST_F(Switches, ProgressedDaySearch) {
  us.defaultZone = 5.0;
  us.defaultDaylight = 1.0;
  Apply({"-zl", "122W20", "47N36", "-dp0", "Aug", "44BC"});
  const ChartInfo &tc = ciChart[kTransitChart];
  EXPECT_TRUE(us.charts.daySearch);
  EXPECT_NE(us.charts.daySpan, 0);
  EXPECT_TRUE(is.progressedSearch);
  EXPECT_TRUE(us.solarArc);
  EXPECT_EQ(tc.month, 8);
  // Years are counted with a year 0, so a BC year n is stored as 1 - n: 44BC becomes -43.
  EXPECT_EQ(tc.year, -43);
  EXPECT_NEAR(tc.zone, 5.0, kPackedTolerance);
  EXPECT_NEAR(tc.daylight, 1.0, kPackedTolerance);
  EXPECT_NEAR(tc.longitude, 122.20, kPackedTolerance);
  EXPECT_NEAR(tc.latitude, 47.36, kPackedTolerance);

  InitializeSettings();
  // Set on first to show that the form without the 0 clears it; otherwise the setting of an
  // earlier -dp0 would stay in force.
  us.solarArc = true;
  Apply({"-dpY", "2001", "3"});
  EXPECT_FALSE(us.solarArc);
  EXPECT_EQ(ciChart[kTransitChart].month, 0);
  EXPECT_EQ(ciChart[kTransitChart].year, 2001);
  EXPECT_EQ(us.searchYears, 3);
  Apply({"-dpy", "1999"});
  EXPECT_EQ(us.searchYears, 1);
  EXPECT_EQ(ciChart[kTransitChart].year, 1999);
}

TEST_F(Switches, TransitSearchForms) {
  us.defaultZone = 8.0;
  Apply({"-t", "Aug", "2000"});
  const ChartInfo &tc = ciChart[kTransitChart];
  EXPECT_TRUE(us.charts.transitSearch);
  EXPECT_EQ(tc.month, 8);
  EXPECT_EQ(tc.year, 2000);
  EXPECT_NEAR(tc.zone, 8.0, kPackedTolerance);
  // The place at the start, packed as D.MM with west positive: 26 degrees 43 minutes east is
  // stored as -26.43.
  EXPECT_NEAR(tc.longitude, -26.43, kPackedTolerance);
  EXPECT_FALSE(is.progressedSearch);

  // Four letters in one word: p for a progressed search, 0 for solar arc, r for returns and y for
  // a whole year, which is stored as month 0. The search flag itself goes off because the -t
  // before it had turned it on.
  Apply({"-tp0ry", "2001"});
  EXPECT_FALSE(us.charts.transitSearch);
  EXPECT_TRUE(is.progressedSearch);
  EXPECT_TRUE(is.returnSearch);
  EXPECT_TRUE(us.solarArc);
  EXPECT_EQ(tc.month, 0);
  EXPECT_EQ(tc.year, 2001);

  // A run of years is stored in the date fields: month -1 marks it and the day holds the count.
  // The count may be negative, so "-5" is read here as a number and not as a switch.
  Apply({"-tY", "1990", "-5"});
  EXPECT_EQ(tc.month, -1);
  EXPECT_EQ(tc.day, -5);
  EXPECT_EQ(tc.year, 1990);
}

// The order is month, day, year, and month names are read without regard to case. The day is
// checked against its month and year, so 29 February passes for 2000 but is refused for 1900.
TEST_F(Switches, TransitsByInfluence) {
  Apply({"-Tpr", "feb", "29", "2000"});
  const ChartInfo &tc = ciChart[kTransitChart];
  EXPECT_TRUE(us.charts.transitInfluence);
  EXPECT_TRUE(is.progressedSearch);
  EXPECT_TRUE(is.returnSearch);
  EXPECT_EQ(tc.month, 2);
  EXPECT_EQ(tc.day, 29);
  EXPECT_EQ(tc.year, 2000);
  // The Julian calendar before 1582 has 29 February 1500.
  EXPECT_EQ(Apply({"-T", "2", "29", "1500"}).result, 1);
}

// ---- The current chart and the defaults --------------------------------

TEST_F(Switches, FullChartFromQa) {
  // Time, zone and place are stored packed, with the minutes as hundredths: 10:30pm is 22.30 and
  // not 22.5, and 47N36 is 47.36. West is positive. _qa has no word for the daylight offset, so it
  // comes from the default, here 0; _qb takes one.
  Applied a = Apply(Words("-qa Aug 20 1995 10:30pm 5 122W20 47N36"));
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.err, "");
  const ChartInfo &ci = ciChart[kCurrentChart];
  EXPECT_EQ(ci.month, 8);
  EXPECT_EQ(ci.day, 20);
  EXPECT_EQ(ci.year, 1995);
  EXPECT_NEAR(ci.time, 22.30, kPackedTolerance);
  EXPECT_NEAR(ci.daylight, 0.0, kPackedTolerance);
  EXPECT_NEAR(ci.zone, 5.00, kPackedTolerance);
  EXPECT_NEAR(ci.longitude, 122.20, kPackedTolerance);
  EXPECT_NEAR(ci.latitude, 47.36, kPackedTolerance);
  EXPECT_TRUE(is.chartGiven);
}

// A zone or daylight offset of zero is a value like any other: written as a
// number or as a name it is taken (it once counted as no value, so "-z 0"
// moved the zone an hour east, "-z GMT" did that and ran "GMT" as _G, and
// "-z0 0" turned daylight saving on). Words that are switches stay switches.
TEST_F(Switches, ZeroZonesAndOffsetsAreValues) {
  struct Case {
    const char *words;  // applied after "-qa 8 20 1995 22:30 5 122W20 47N36"
    double zone, daylight;
    bool geographic;    // _G ran
  } cases[] = {
      {"-z 0", 0.0, 0.0, false},
      {"-z 0:00", 0.0, 0.0, false},
      {"-z +0:00", 0.0, 0.0, false},
      {"-z GMT", 0.0, 0.0, false},
      {"-z wet", 0.0, 0.0, false},
      {"-z 3", 3.0, 0.0, false},
      {"-z", 4.0, 0.0, false},           // an hour east
      {"-z -G", 4.0, 0.0, true},         // a switch, not a zone
      {"-z0 1 -z0 0", 5.0, 0.0, false},
      {"-z0 1 -z0 ST", 5.0, 0.0, false},
      {"-z0 DT", 5.0, 1.0, false},
      {"-z0", 5.0, 1.0, false},          // the flag rule: off becomes on
  };
  for (const Case &c : cases) {
    // A zone or offset given with _z or _z0 also becomes the default, and _G is turned over, so
    // one case would change the next without a full reset.
    ResetAllState();
    us.noExit = true;
    std::string words = std::string("-qa 8 20 1995 22:30 5 122W20 47N36 ") + c.words;
    Applied a = Apply(Words(words));
    EXPECT_EQ(a.result, 1) << c.words;
    EXPECT_EQ(a.err, "") << c.words;
    const ChartInfo &ci = ciChart[kCurrentChart];
    EXPECT_NEAR(ci.zone, c.zone, kPackedTolerance) << c.words;
    EXPECT_NEAR(ci.daylight, c.daylight, kPackedTolerance) << c.words;
    EXPECT_EQ(us.geographicHouses, c.geographic) << c.words;
  }
}

TEST_F(Switches, ChartFormsTakeDefaults) {
  // These set the defaults that the shorter chart forms below fall back on. 2E21 is east, so it is
  // stored as -2.21.
  Apply(Words("-z 6 -z0 1 -zl 2E21 48N52"));
  EXPECT_NEAR(us.defaultZone, 6.0, kPackedTolerance);
  EXPECT_NEAR(us.defaultDaylight, 1.0, kPackedTolerance);
  EXPECT_NEAR(us.defaultLongitude, -2.21, kPackedTolerance);
  EXPECT_NEAR(us.defaultLatitude, 48.52, kPackedTolerance);
  const ChartInfo &ci = ciChart[kCurrentChart];

  struct Case {
    const char *words;
    int month, day, year;
    double time;
  };
  // Each form fills in what it is not given: _qd uses noon, _qm the first of the month at 0:00,
  // and _qy 1 January at 0:00.
  const Case cases[] = {
      {"-q 3 4 1980 6:15pm", 3, 4, 1980, 18.15},
      {"-qd 3 4 1980", 3, 4, 1980, 12.0},
      {"-qm 3 1980", 3, 1, 1980, 0.0},
      {"-qy 1980", 1, 1, 1980, 0.0},
      {"-q 12 25 44BC noon", 12, 25, -43, 12.0},
  };
  for (const Case &c : cases) {
    // Cleared so that each form has to set it by itself; otherwise the first case would satisfy
    // the check for all the others.
    is.chartGiven = false;
    ASSERT_EQ(Apply(Words(c.words)).result, 1) << c.words;
    EXPECT_EQ(ci.month, c.month) << c.words;
    EXPECT_EQ(ci.day, c.day) << c.words;
    EXPECT_EQ(ci.year, c.year) << c.words;
    EXPECT_NEAR(ci.time, c.time, kPackedTolerance) << c.words;
    EXPECT_NEAR(ci.daylight, 1.0, kPackedTolerance) << c.words;
    EXPECT_NEAR(ci.zone, 6.0, kPackedTolerance) << c.words;
    EXPECT_NEAR(ci.longitude, -2.21, kPackedTolerance) << c.words;
    EXPECT_NEAR(ci.latitude, 48.52, kPackedTolerance) << c.words;
    EXPECT_TRUE(is.chartGiven) << c.words;
  }

  // _qb names its own daylight offset, zone and place, so none of the defaults set above may show.
  // DT as a word means an offset of one hour.
  Apply(Words("-qb 11 19 1971 11:01am DT +8:00 122:20W 47:36N"));
  EXPECT_NEAR(ci.time, 11.01, kPackedTolerance);
  EXPECT_NEAR(ci.daylight, 1.0, kPackedTolerance);
  EXPECT_NEAR(ci.zone, 8.0, kPackedTolerance);
  EXPECT_NEAR(ci.longitude, 122.20, kPackedTolerance);
  EXPECT_NEAR(ci.latitude, 47.36, kPackedTolerance);
}

TEST_F(Switches, JulianDayChart) {
  // Julian day 2451545.0 is noon of 1 January 2000; 2451545.25 is 18:00.
  Apply({"-qj", "2451545.25"});
  // _qj gives a moment in universal time, so zone and daylight offset are 0 and only the place
  // comes from the defaults.
  const ChartInfo &ci = ciChart[kCurrentChart];
  EXPECT_EQ(ci.month, 1);
  EXPECT_EQ(ci.day, 1);
  EXPECT_EQ(ci.year, 2000);
  EXPECT_NEAR(ci.time, 18.00, kPackedTolerance);
  EXPECT_NEAR(ci.zone, 0.0, kPackedTolerance);
  EXPECT_NEAR(ci.daylight, 0.0, kPackedTolerance);
  EXPECT_NEAR(ci.longitude, -26.43, kPackedTolerance);
  EXPECT_NEAR(is.julianDay, 2451545.25, 1e-9);
  EXPECT_TRUE(is.chartGiven);
  // A quarter past midnight: fraction 0.0104166.. of a day is 0:15.
  Apply({"-qj", "2451544.5104166667"});
  // The tolerance is wider than elsewhere: near 2.45 million a double steps by about 5e-10 of a
  // day, which is roughly 7e-9 in packed hours and so already more than kPackedTolerance.
  EXPECT_NEAR(ci.time, 0.15, 1e-6);
}

TEST_F(Switches, CurrentChartFields) {
  const ChartInfo &ci = ciChart[kCurrentChart];
  Apply(Words("-zm Feb -zy 2000 -zd 29 -zt 6:30pm"));
  EXPECT_EQ(ci.month, 2);
  EXPECT_EQ(ci.year, 2000);
  EXPECT_EQ(ci.day, 29);
  EXPECT_NEAR(ci.time, 18.30, kPackedTolerance);

  // Without a number _z moves the current chart's zone one hour east and
  // _z0 turns the daylight offset on or off.
  Apply({"-z"});
  // West is positive, so an hour east is one less: 8 becomes 7. The bare switch moves only the
  // current chart; the default zone keeps its value.
  EXPECT_NEAR(ci.zone, 7.0, kPackedTolerance);
  EXPECT_NEAR(us.defaultZone, -2.0, kPackedTolerance);
  // Unlike the bare _z, this form writes the default as well as the current chart.
  Apply({"-z0"});
  EXPECT_NEAR(ci.daylight, 1.0, kPackedTolerance);
  EXPECT_NEAR(us.defaultDaylight, 1.0, kPackedTolerance);
  Apply({"-z0"});
  EXPECT_NEAR(ci.daylight, 0.0, kPackedTolerance);
  // With a value, _z sets both the current chart's zone and the default used for later charts.
  Apply({"-z", "ET"});
  EXPECT_NEAR(ci.zone, 5.0, kPackedTolerance);
  EXPECT_NEAR(us.defaultZone, 5.0, kPackedTolerance);
}

TEST_F(Switches, BareZoneTakesTheHourOffHoursAndMinutes) {
  // Zones packed H.MM, west positive; one hour east, worked by hand.
  const struct {
    // The hour has to be taken off in minutes, not from the packed number. 0.36 is 36 minutes
    // west; less 60 that is -24 minutes, packed -0.24, where plain subtraction would give -0.64.
    // In the same way -0.45 goes to -105 minutes, packed -1.45.
    const char *zone;
    double expected;
  } cases[] = {{"0.36", -0.24}, {"5.30", 4.30}, {"-3.30", -4.30}, {"0.30", -0.30},
               {"1.00", 0.00},  {"-0.45", -1.45}};
  for (const auto &c : cases) {
    // Two separate calls, so that the second _z has no word after it that could be read as a zone.
    // The first shows that a word starting with '-' is taken as a zone when it is a number.
    Apply({"-z", c.zone});
    Apply({"-z"});
    EXPECT_NEAR(ciChart[kCurrentChart].zone, c.expected, kPackedTolerance) << c.zone;
  }
}

// ---- Restrictions and objects ------------------------------------------

TEST_F(Switches, RestrictObjectList) {
  // With a list, only the objects named are changed and the built-in choice is not applied, which
  // is why 11 to 20 stay free here.
  Apply({"-R", "Moon", "Sun"});
  EXPECT_EQ(restrictObject[oMoon], 1);
  EXPECT_EQ(restrictObject[oSun], 1);
  for (int obj = 11; obj <= 20; obj++) EXPECT_EQ(restrictObject[obj], 0) << obj;

  InitializeSettings();
  // Without a list the switch restricts a built-in set: 11 to 15 and 17 to 20. Object 16 is left
  // out of it.
  Apply({"-R"});
  for (int obj = 1; obj <= 25; obj++) {
    bool expected = (obj >= 11 && obj <= 15) || (obj >= 17 && obj <= 20);
    EXPECT_EQ(restrictObject[obj], expected ? 1 : 0) << obj;
  }

  InitializeSettings();
  // The 0 restricts everything first, and the names that follow then turn Sun and Moon back to
  // free. T directs all this to the transit table, so Mars stays free in the ordinary one. The
  // list ends at -v, which is applied as a switch.
  Apply({"-RT0", "Sun", "Moon", "-v"});
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_EQ(restrictTransit[oSun], 0);
  EXPECT_EQ(restrictTransit[oMoon], 0);
  for (int obj = 3; obj <= kLastObject; obj++) EXPECT_EQ(restrictTransit[obj], 1) << obj;
  EXPECT_EQ(restrictObject[oMars], 0);

  // Clearing the table alone would not be enough: the cusps, Uranians and stars also have include
  // settings, and this form turns those on too.
  Apply({"-R1"});
  for (int obj = 1; obj <= kLastObject; obj++) EXPECT_EQ(restrictObject[obj], 0) << obj;
  EXPECT_TRUE(us.includeCusps && us.includeUranians);
  EXPECT_NE(us.includeStars, 0);

  InitializeSettings();
  Apply({"-RC", "_Ru"});
  for (int obj = oFirstCusp; obj <= oLastCusp; obj++) EXPECT_EQ(restrictObject[obj], 1) << obj;
  for (int obj = oFirstUranian; obj <= oLastUranian; obj++)
    EXPECT_EQ(restrictObject[obj], 0) << obj;
  // '=' turns the restriction on, so these objects become hidden from transits, not included in
  // them.
  Apply({"=RTU"});
  for (int obj = kFirstStar; obj <= kLastObject; obj++) EXPECT_EQ(restrictTransit[obj], 1) << obj;
}

TEST_F(Switches, RestrictAspects) {
  // -A has to come first: at the start only five aspects are in use, and _RA refuses a number
  // above the current count, as "-RA 6" shows in ValuesOutOfRange.
  Apply({"-A", "10", "-RA", "Squ", "9", "-v"});
  // A restricted aspect has no flag of its own; its orb is overwritten with -180. The orb it had
  // before is no longer in this table, so an aspect that is to be used again needs a new orb.
  EXPECT_EQ(aspectOrb[3], -180.0);
  EXPECT_EQ(aspectOrb[9], -180.0);
  EXPECT_EQ(aspectOrb[4], 7.0);
  EXPECT_TRUE(us.charts.listPositions);
}

TEST_F(Switches, AspectTables) {
  // The letter after A picks the table: o the aspect's orb, a its angle, m an object's largest orb
  // and d the amount an object adds to orbs. That amount may be negative, so "-1.5" is taken as a
  // value and not as a switch.
  Apply(Words("-A 18 -Ao Tri 8.5 -Aa 10 73 -Am Moon 12 -Ad Sun -1.5"));
  EXPECT_EQ(us.aspectCount, 18);
  EXPECT_NEAR(aspectOrb[4], 8.5, kDegreeTolerance);
  EXPECT_NEAR(aspectAngle[10], 73.0, kDegreeTolerance);
  EXPECT_NEAR(objectMaxOrb[oMoon], 12.0, kDegreeTolerance);
  EXPECT_NEAR(objectOrbAdd[oSun], -1.5, kDegreeTolerance);
}

TEST_F(Switches, StarsAndCentre) {
  // Like the order of the parts, this setting is a flag and a letter in one: 0 is off, 1 is on
  // without a letter, and a letter's code is on with that order.
  Apply({"-Ul"});
  EXPECT_EQ(us.includeStars, 'l');
  Apply({"-U"});
  EXPECT_EQ(us.includeStars, 0);
  Apply({"=U"});
  EXPECT_EQ(us.includeStars, 1);

  // Without an object the switch goes back and forth between centre 1 and centre 0. With one it
  // sets that object, by number or by name.
  Apply({"-h"});
  EXPECT_EQ(us.centerObject, 1);
  Apply({"-h"});
  EXPECT_EQ(us.centerObject, 0);
  Apply({"-h", "Mars"});
  EXPECT_EQ(us.centerObject, oMars);
  Apply({"-h", "Kronos"});
  EXPECT_EQ(us.centerObject, 36);
}

TEST_F(Switches, HouseSystemSiderealHarmonic) {
  Apply(Words("-c Koch -x 7"));
  EXPECT_EQ(us.houseSystem, 1);
  EXPECT_EQ(us.harmonic, 7);
  Apply({"-c", "Placidus"});
  EXPECT_EQ(us.houseSystem, 0);

  Apply({"-s", "12.5"});
  EXPECT_TRUE(us.sidereal);
  EXPECT_NEAR(us.siderealOffset, 12.5, kDegreeTolerance);
  // -s turned sidereal on in the call before, so giving it again with an offset of 0 turns it off
  // as well as storing the 0. The letter forms -sr and -sh change only how positions are shown and
  // leave the zodiac flag alone.
  Applied a = Apply({"-s", "0", "-sr", "-sh"});
  EXPECT_EQ(a.result, 1);
  EXPECT_FALSE(us.sidereal);
  EXPECT_NEAR(us.siderealOffset, 0.0, kDegreeTolerance);
  EXPECT_TRUE(us.rightAscension);
  EXPECT_EQ(us.positionFormat, 1);
  Apply({"-sd", "-v"});
  EXPECT_EQ(us.positionFormat, 2);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_FALSE(us.sidereal);
}

TEST_F(Switches, ObjectsOnAnglesAndForcedPositions) {
  // Two switches share one field: _1 stores the object as a positive number, _2 as a negative one,
  // and 0 means neither. Without an object, object 1 is used.
  Apply({"-1"});
  EXPECT_EQ(us.objectOnAngle, 1);
  Apply({"-2", "Moon"});
  EXPECT_EQ(us.objectOnAngle, -2);
  // The setting was on, so the switch turns it off and the object given with it is not stored.
  Apply({"_1", "5"});
  EXPECT_EQ(us.objectOnAngle, 0);

  // Venus forced to 10 Leo 30: (5 - 1) * 30 + 10.5 degrees, stored plus 360.
  Apply({"-F", "Venus", "Leo", "10.30"});
  // The degrees are typed packed, so 10.30 means 10.5. Because 360 is added, even a position at
  // the very start of Aries is stored as 360 and stays different from an entry of 0.
  EXPECT_NEAR(forcedPosition[oVenus], 130.5 + 360.0, kDegreeTolerance);
}

TEST_F(Switches, ProgressedChart) {
  us.defaultZone = 5.0;
  // The target date goes into the main chart record, whose zone and place come from the defaults,
  // and is.progressionJulian gets the same moment in universal time. The three numbers are
  // consumed, so -v works as a switch again.
  Apply({"-p0", "Aug", "20", "2000", "-v"});
  EXPECT_TRUE(us.progressed);
  EXPECT_TRUE(us.solarArc);
  EXPECT_TRUE(us.charts.listPositions);
  const ChartInfo &mc = ciChart[kMainChart];
  EXPECT_EQ(mc.month, 8);
  EXPECT_EQ(mc.day, 20);
  EXPECT_EQ(mc.year, 2000);
  EXPECT_NEAR(mc.longitude, -26.43, kPackedTolerance);
  // Day number 2451777 is 20 August 2000; 0:00 at zone 5 west is 5 hours
  // later in universal time.
  EXPECT_NEAR(is.progressionJulian, 2451777.0 + 5.0 / 24.0, 1e-9);

  Apply({"_p", "1", "2", "3"});
  EXPECT_FALSE(us.progressed);
  Apply({"-pd", "30.4"});
  // A plain decimal count of days, not a packed value: 30.4 is stored as typed.
  EXPECT_NEAR(us.progressionDays, 30.4, 1e-12);
}

TEST_F(Switches, DayOffsets) {
  struct Case {
    const char *words;
    int days;
  };
  // A month counts as 30 days and a year as 365, so "--m 2" is -60 and "-+y 2" is 730. Several
  // offsets in one line add up. A 0 is not taken as a count, so "-+ 0" still moves by one day.
  const Case cases[] = {
      {"-", -1},      {"/", -1},        {"- 3", -3},   {"--m 2", -60}, {"-+y 2", 730},
      {"-+ 3 -- 3", 0}, {"-+m", 30},    {"_ 2", -2},   {"-+ 0", 1},
  };
  for (const Case &c : cases) {
    // Offsets add to what is already there, so the sum must start from 0 for each case.
    is.dayOffset = 0;
    Applied a = Apply(Words(c.words));
    EXPECT_EQ(a.result, 1) << c.words;
    EXPECT_EQ(is.dayOffset, c.days) << c.words;
  }
}

// ---- Relationship charts and files -------------------------------------

TEST_F(Switches, RelationModes) {
  struct Case {
    const char *words;
    int mode;
  };
  const Case cases[] = {
      {"-r nul nul", 1},   {"-rc nul nul", 2}, {"-rm nul nul", 3}, {"-rd nul nul", 4},
      {"-rb nul nul", 5},  {"-r0 nul nul", -1}, {"-rt nul nul", -4}, {"-rp nul nul", -5},
      {"-r1", 0},          {"-r2", -1},         {"-r3", -2},        {"-r4", -3},
      {"-y nul", -1},      {"-yd nul", 4},      {"-yb nul", 5},     {"-yt nul", -4},
      {"-yp nul", -5},
  };
  for (const Case &c : cases) {
    // No real mode has this value, so a switch that sets nothing cannot pass by leaving an earlier
    // case's mode behind.
    is.relationMode = static_cast<RelationMode>(99);
    ASSERT_EQ(Apply(Words(c.words)).result, 1) << c.words;
    EXPECT_EQ(is.relationMode, c.mode) << c.words;
  }
  // The 0 after the letter makes the two numbers behind the file names the weights of the charts.
  Apply(Words("-rc0 nul nul 3 1"));
  EXPECT_EQ(us.weight1, 3);
  EXPECT_EQ(us.weight2, 1);
  // Equal weights are stored as 1 and 1, whatever number was typed.
  Apply(Words("-rm0 nul nul 2 2"));
  EXPECT_EQ(us.weight1, 1);
  EXPECT_EQ(us.weight2, 1);
  // For the progressed forms the 0 means solar arc instead, and the form without it clears the
  // setting again.
  Apply(Words("-rp0 nul nul"));
  EXPECT_TRUE(us.solarArc);
  Apply(Words("-yp nul"));
  EXPECT_FALSE(us.solarArc);
}

TEST_F(Switches, ChartFilesIntoTheCurrentChartAndTheSlots) {
  std::string dir = MakeTempDir();
  std::string first = WriteFile(dir + "/first.dat",
                                "@0102  ; Zenotar chart info.\n"
                                "/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n"
                                "/zi \"First\" \"Seattle\"\n");
  std::string second = WriteFile(dir + "/second.dat",
                                 "@0102  ; Zenotar chart info.\n"
                                 "/qb Mar 4 1980 6:15am DT -1:00 2:21E 48:52N\n");
  // A copy and not a reference, because it has to keep the values from before the files are read.
  ChartInfo before = ciChart[kCurrentChart];

  // A slot takes the file; the current chart stays as it was.
  ASSERT_EQ(Apply({"-i3", second}).result, 1);
  EXPECT_EQ(ciChart[kSlot3].month, 3);
  EXPECT_EQ(ciChart[kSlot3].year, 1980);
  EXPECT_NEAR(ciChart[kSlot3].daylight, 1.0, kPackedTolerance);
  EXPECT_NEAR(ciChart[kSlot3].longitude, -2.21, kPackedTolerance);
  EXPECT_EQ(ciChart[kCurrentChart].month, before.month);
  EXPECT_EQ(ciChart[kCurrentChart].year, before.year);

  ASSERT_EQ(Apply({"-i", first}).result, 1);
  EXPECT_EQ(ciChart[kCurrentChart].month, 8);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "First");
  EXPECT_TRUE(is.chartGiven);

  // _r: the second file into slot 2, the first into the current chart.
  InitializeSettings();
  us.noExit = true;
  // The files are given in one order and stored in two places: the first becomes the current
  // chart, the second goes to slot 2, and the weights follow both names.
  ASSERT_EQ(Apply({"-rc0", first, second, "3", "1"}).result, 1);
  EXPECT_EQ(is.relationMode, 2);
  EXPECT_EQ(ciChart[kCurrentChart].month, 8);
  EXPECT_EQ(ciChart[kCurrentChart].day, 20);
  EXPECT_EQ(ciChart[kSlot2].month, 3);
  EXPECT_EQ(ciChart[kSlot2].day, 4);
  EXPECT_EQ(us.weight1, 3);

  // "nul" keeps what slot 2 held.
  ASSERT_EQ(Apply({"-r", "nul", "nul"}).result, 1);
  EXPECT_EQ(ciChart[kSlot2].month, 3);

  // A file that is not there stops the switches with the chart input's error.
  Applied a = Apply({"-i", dir + "/missing.dat", "-v"});
  // A failed read ends the whole vector like a bad value does, so the -v after it has no effect.
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.err, "Zenotar: File '" + dir + "/missing.dat' not found.\n");
  EXPECT_FALSE(us.charts.listPositions);
}

TEST_F(Switches, NowCharts) {
  // As after _z or _z0: the system's own zone name does not apply.
  us.defaultZoneChosen = true;
  // n reads the system clock and y moves the moment back to 0:00 on 1 January of that year. The
  // year can only be checked against a lower bound.
  ASSERT_EQ(Apply({"-ny"}).result, 1);
  const ChartInfo &ci = ciChart[kCurrentChart];
  EXPECT_EQ(ci.month, 1);
  EXPECT_EQ(ci.day, 1);
  EXPECT_NEAR(ci.time, 0.0, kPackedTolerance);
  EXPECT_GE(ci.year, 2024);
  EXPECT_NEAR(ci.zone, us.defaultZone, kPackedTolerance);
  EXPECT_TRUE(is.chartGiven);

  // "now" for the transit chart leaves the current chart and chartGiven alone.
  InitializeSettings();
  us.noExit = true;
  ASSERT_EQ(Apply({"-tyn"}).result, 1);
  // In the transit chart y is stored as month 0, meaning the whole year, while the current chart
  // above got month 1.
  EXPECT_EQ(ciChart[kTransitChart].month, 0);
  EXPECT_GE(ciChart[kTransitChart].year, 2024);
  // The year of the current chart at the start, which InitializeSettings brought back after -ny
  // had changed it.
  EXPECT_EQ(ciChart[kCurrentChart].year, 1971);
  EXPECT_FALSE(is.chartGiven);
}

TEST_F(Switches, ChartFileWords) {
  // From the program's own words the words after the file name go with it.
  is.argStringsInPlace = true;
  // The extra words run up to the next word that starts with a switch prefix, so there are two of
  // them and -v is still applied.
  Applied a = Apply(Words("-o chart.dat first second -v"));
  EXPECT_EQ(a.result, 1);
  EXPECT_STREQ(is.chartFileName, "chart.dat");
  EXPECT_EQ(is.chartFileExtraCount, 2);
  ASSERT_NE(is.chartFileExtraArgs, nullptr);
  // The first extra word is found through chartFileExtraPos, not at index 0 of the array.
  EXPECT_STREQ(is.chartFileExtraArgs[is.chartFileExtraPos], "first");
  EXPECT_TRUE(us.charts.listPositions);

  // Strings taken by switches live for the rest of the process; the ones
  // replaced below stay referenced here.
  [[maybe_unused]] static const char *volatile replaced[3];
  replaced[0] = is.chartFileName;

  // From a command file only the file name is consumed.
  InitializeSettings();
  us.noExit = true;
  is.argStringsInPlace = false;
  // The v has no prefix, yet it is read as a switch: in this mode the words after the file name
  // are not collected, so it turns the list of positions on.
  a = Apply(Words("-o0 pos.dat v"));
  EXPECT_EQ(a.result, 1);
  EXPECT_STREQ(is.chartFileName, "pos.dat");
  EXPECT_TRUE(is.chartFilePositions);
  EXPECT_EQ(is.chartFileExtraCount, 0);
  EXPECT_TRUE(us.charts.listPositions);

  replaced[1] = is.chartFileName;
  // A file name is already set, so _o turns the output off; the name given with it is consumed but
  // not stored.
  Apply({"_o", "other.dat"});
  EXPECT_EQ(is.chartFileName, nullptr);
  Apply({"-os", "out.txt"});
  EXPECT_STREQ(is.outputFileName, "out.txt");
  replaced[2] = is.outputFileName;
  // '>' is another spelling of _os, and a second name replaces the first instead of turning the
  // output off.
  Apply({">", "other.txt"});
  EXPECT_STREQ(is.outputFileName, "other.txt");
}

// ---- Program control -----------------------------------------------------

TEST_F(Switches, HelpFlags) {
  // Unlike the single letters below, e turns on every help table in the list at once.
  Apply({"-He"});
  for (bool f : {us.helpCredits, us.helpSwitches, us.helpObscure, us.helpGraphicsKeys,
                 us.helpSigns, us.helpObjects, us.helpAspects, us.helpConstellations,
                 us.helpSolarSystem, us.helpMeanings})
    EXPECT_TRUE(f);
  InitializeSettings();
  Apply({"-HY", "-HO", "-Hq"});
  EXPECT_TRUE(us.helpObscure);
  EXPECT_TRUE(us.helpObjects);
  EXPECT_TRUE(us.helpSwitches);
  EXPECT_FALSE(us.helpCredits);
}

TEST_F(Switches, PromptDisallowAndRows) {
  // The 0 asks for a prompt before the first chart in addition to the one after each pass; the
  // prompt tests further down rely on this.
  Apply({"-Q0", "-V", "43"});
  EXPECT_TRUE(us.promptAfter);
  EXPECT_TRUE(us.promptAtStart);
  EXPECT_EQ(us.textRows, 43);
  Apply({"-0oiXz"});
  EXPECT_TRUE(us.noFileOutput && us.noFileInput && us.noGraphics && us.noExit);
}

TEST_F(Switches, SemicolonEndsTheLineAndAtSignIsIgnored) {
  // "-{" is an unknown switch, so the empty error text shows that nothing after the semicolon is
  // even looked at.
  Applied a = ApplyLine("@0102 -v ; -w -{ anything");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.err, "");
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_FALSE(us.charts.wheelChart);
}

TEST_F(Switches, MacroDefinition) {
  // The quotes make the switches one word, which is stored as text under the macro's number.
  Applied a = ApplyLine("-M0 1 \"-v -w\"");
  EXPECT_EQ(a.result, 1);
  ASSERT_NE(macroText[1], nullptr);
  EXPECT_STREQ(macroText[1], "-v -w");
}

// With noExit on, "-." only rings the bell, which accounts for the second \a, and the switches
// after it still run. DotEndsTheProgram shows the same switch with exiting allowed.
TEST_F(Switches, BellAndDotWhenExitingIsDisallowed) {
  Applied a = Apply({"-B", "-.", "-v"});
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.out, "\a\a");
  EXPECT_TRUE(us.charts.listPositions);
}

TEST_F(Switches, EmptyWordsAreSkipped) {
  Applied a = ApplyLine("\"\" -v \"\"");
  EXPECT_EQ(a.result, 1);
  EXPECT_TRUE(us.charts.listPositions);
}

// ---- Through the program -------------------------------------------------

struct EndToEndCase {
  const char *id;
  std::vector<std::string> args;
  int status;
  const char *err;
};

// In the real program noExit is off, so the same errors end it with status 1. The messages go to
// the error stream, and standard output stays empty because no chart is drawn once a switch has
// failed.
TEST(SwitchesEndToEnd, MessagesAndStatus) {
  const EndToEndCase cases[] = {
      {"astro-graph step", {"-L", "7"}, 1,
       "Zenotar: Value 7 passed to switch /L out of range.\n\n"},
      {"zone of a full chart",
       {"-qa", "8", "20", "1995", "10:30pm", "30", "122W20", "47N36"}, 1,
       "Zenotar: Value 30 passed to switch /a out of range.\n\n"},
      {"too few", {"-v", "-zi", "John"}, 1, "Zenotar: Too few options to switch /zi\n"},
      {"refused", {"-0i", "-i", "x.dat"}, 1, "Zenotar: The switch /i is not allowed now.\n\n"},
      {"unknown", {"-Nx"}, 1, "Zenotar: Unknown switch '-Nx'\n"},
      {"interpretation width", {"-I", "10"}, 1,
       "Zenotar: Value 10 passed to switch /I out of range.\n\n"},
  };
  for (const EndToEndCase &c : cases) {
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, c.status) << c.id;
    EXPECT_EQ(r.err, c.err) << c.id;
    EXPECT_EQ(r.out, "") << c.id;
  }
}

// The switch takes effect while the words are still being read, so the chart asked for by -v is
// not printed. Status 2 marks an exit by request, as against 1 for an error.
TEST(SwitchesEndToEnd, DotEndsTheProgram) {
  RunResult r = RunZenotar({"-v", "-."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "\nZenotar 5.41D exited.\n");
  EXPECT_EQ(r.err, "");
}

TEST(SwitchesEndToEnd, BellGoesToStandardOutput) {
  RunResult r = RunZenotar({"-B", "-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36",
                            "-."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "\a\nZenotar 5.41D exited.\n");
}

TEST(SwitchesEndToEnd, LongLineAtThePrompt) {
  // 40 words: the first 30 are applied (the 30th is "."), the rest ignored.
  std::string line;
  // The dot sits exactly at the limit as word 30. Were it dropped too, the program would go on
  // prompting; were the words after it applied, each would report an unknown switch.
  for (int n = 0; n < 29; n++) line += "-v ";
  line += ". -{ -{ -{ -{ -{ -{ -{ -{ -{ -{\n";
  RunOptions o;
  o.input = line;
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Too many items - rest of line ignored.\n");
}

// _o stays in force from pass to pass, and so do the words recorded with
// it, though the next prompt line is read over the one they came from.
TEST(SwitchesEndToEnd, ChartFileWordsOutliveThePromptLine) {
  std::string dir = MakeTempDir();
  const std::string chart = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";
  RunOptions o;
  o.cwd = dir;
  // Each line gives a full chart, so both passes write the file. The second line is read over the
  // place where f.dat and its extra words stood, so mere pointers into the old line would put
  // other text into the file. The last line ends the program.
  o.input = chart + " -o f.dat hello there\n" + chart + " -S -S -S -S -S\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(dir + "/f.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n"
            "/zi \"\" \"\"\n"
            "; hello\n"
            "; there\n");
}

TEST(SwitchesEndToEnd, ErrorsInThePromptLoopSkipTheRestOfTheLine) {
  RunOptions o;
  // In the first line the refused 0 stops the words, so "-." is not reached and the prompt comes
  // back. In the second the open quote runs to the end of the line, so the whole text is one
  // unknown word and -x is not read as a switch. Only the third line ends the program, which gives
  // status 2.
  o.input = "-x 0 -.\n\"{unterminated -x\n-.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "Zenotar: Value 0 passed to switch /x out of range.\n\n"
            "Zenotar: Unknown switch '{unterminated -x'\n");
}

}  // namespace
