// The help lists and the credits box: line colours, the switch character,
// the rows every list must hold in its order, widths, and the box layout;
// the listings end the pass when no chart is given.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <map>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/switch_table.h"
#include "calc/tables.h"
#include "app/dispatcher.h"
#include "core/settings.h"
#include "app/help_listings.h"
#include "support/capture.h"
#include "support/run_binary.h"

namespace {

// Columns of a line of UTF-8 text.
size_t Columns(const std::string &line) {
  size_t n = 0;
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

// Runs the whole program with noInput set, as the listings must finish without reading an answer.
// The pause test needs answers and so goes through RunOnTerminal instead.
RunResult RunListing(const std::vector<std::string> &args) {
  RunOptions options;
  options.noInput = true;
  return RunZenotar(args, options);
}

// Escape sequences of the colours, as the text printer writes them.
const std::string kReset = "\x1b[0m";
// The digit before the semicolon is the intensity: 1 is bright, 0 is normal. Bright and dark green
// therefore share colour 32 and differ only there.
const std::string kRedEsc = "\x1b[1;31m";
const std::string kGreenEsc = "\x1b[1;32m";
const std::string kDkGreenEsc = "\x1b[0;32m";

// One line of help in the form PrintHelpLine takes it, with '_' for the switch character, beside
// the exact bytes it must print.
struct HelpLineCase {
  const char *id;
  const char *line;      // stored form
  std::string expected;  // printed with ANSI on
};

// In these cases a heading is red throughout, a one-letter switch or key row has a bright green
// head, and longer switches and mouse rows have a dark green one. Deeper indented lines get only
// resets. The head ends at the first colon or, in a key row, after the space behind the last
// quoted key.
TEST(PrintHelpLine, ColoursTheHeadAndShowsTheSwitchCharacter) {
  // Source: the colour rule and the two examples of the help printer.
  const HelpLineCase cases[] = {
      {"longer switch row", " _HC: Display names of zodiac signs and houses.",
       kDkGreenEsc + " /HC:" + kReset + " Display names of zodiac signs and houses.\n"},
      {"one-letter row", " _H: Display this help list.",
       kGreenEsc + " /H:" + kReset + " Display this help list.\n"},
      {"one-letter row with arguments", " _w [<rows>]: Display chart in a wheel.",
       kGreenEsc + " /w [<rows>]:" + kReset + " Display chart in a wheel.\n"},
      {"key row", " Press 'p' to toggle pause status on or off.",
       kGreenEsc + " Press 'p' " + kReset + "to toggle pause status on or off.\n"},
      {"key row with several keys", " Press '<' and '>' to decrease/increase the scale size of the",
       kGreenEsc + " Press '<' and '>' " + kReset + "to decrease/increase the scale size of the\n"},
      {"continuation", "     compacted, very compact, Ascii (bmtoa), or Windows bmp.",
       kReset + "     compacted, very compact, Ascii (bmtoa), or Windows bmp." + kReset + "\n"},
      {"continuation with a colon", "       !: seconds, @: minutes,",
       kReset + "       !:" + kReset + " seconds, @: minutes,\n"},
      {"heading", "\nSwitches to access graphics options:",
       kRedEsc + "\nSwitches to access graphics options:" + kReset + "\n"},
      {"only the first colon ends the head", " _V: <25,43,50>: Start up with text mode.",
       kGreenEsc + " /V:" + kReset + " <25,43,50>: Start up with text mode.\n"},
      {"switch character in the description", " _e: Print all (i.e. _v_w_g0).",
       kGreenEsc + " /e:" + kReset + " Print all (i.e. /v/w/g0).\n"},
      {"key row naming switches", "       (_E), world map (_XW).",
       kReset + "       (/E), world map (/XW)." + kReset + "\n"},
      {"mouse row", " Left  mouse button: Draw line strokes.",
       kDkGreenEsc + " Left  mouse button:" + kReset + " Draw line strokes.\n"},
  };
  for (const HelpLineCase &c : cases) {
    // Each case starts from the defaults, and the colour level is set after this call so that the
    // call cannot override it.
    InitializeSettings();
    us.ansiLevel = 1;
    EXPECT_EQ(Capture([&] { PrintHelpLine(c.line); }), c.expected) << c.id;
    us.ansiLevel = 0;
    // The uncoloured text is derived from the coloured one by erasing each escape until none is
    // found. Colour may then add escapes but change no visible character: the row for _H must come
    // out as " /H: Display this help list." and a newline.
    std::string plain = c.expected;
    for (const std::string &esc : {kReset, kRedEsc, kGreenEsc, kDkGreenEsc})
      for (size_t p; (p = plain.find(esc)) != std::string::npos;) plain.erase(p, esc.size());
    EXPECT_EQ(Capture([&] { PrintHelpLine(c.line); }), plain) << c.id << " without ANSI";
  }
}

// The rows of a help list: a space, then a switch (shown with "/").
std::vector<std::string> SwitchRows(const std::string &out) {
  // Continuation lines are dropped because their second character is a space, and rows such as "
  // --json" because theirs is a dash. The size test comes first so that both characters exist.
  std::vector<std::string> rows;
  for (const std::string &line : Lines(out))
    if (line.size() > 2 && line[0] == ' ' && line[1] == '/') rows.push_back(line);
  return rows;
}

// A row shows the form when its head (up to the first colon) is the form
// or the form followed by more arguments.
bool RowShows(const std::string &row, const std::string &form) {
  // The row's leading space is skipped, so the length is one less than the colon's position: in "
  // /H: Display" the colon is at 3 and the head is the 2 characters "/H". A row without a colon,
  // such as the first line of /YE, is compared whole.
  std::string head = row.substr(1, row.find(':') == std::string::npos ? std::string::npos
                                                                      : row.find(':') - 1);
  return head == form || head.rfind(form + " ", 0) == 0;
}

// Must return void, since a failing ASSERT_LT leaves through a plain return. That ends only this
// helper; the calling test goes on with its next checks.
void ExpectFormsInOrder(const std::string &out, const std::vector<std::string> &forms) {
  std::vector<std::string> rows = SwitchRows(out);
  size_t next = 0;
  for (const std::string &stored : forms) {
    // Works on a copy, as the stored spelling with '_' is still needed below to count how often
    // the table lists the form.
    std::string form = stored;
    for (char &c : form)
      if (c == '_') c = '/';
    // The search resumes behind the last match, so a row printed too early is not found and the
    // order is checked. Rows in between that match no form are passed over.
    size_t i = next;
    while (i < rows.size() && !RowShows(rows[i], form)) i++;
    ASSERT_LT(i, rows.size()) << "no row for " << form << " after row " << next;
    next = i + 1;
    // Presence in order would not notice a row printed twice, so totals are compared too. A form
    // listed twice needs two rows. RowShows also accepts added arguments, so a table holding both
    // "_w" and "_w [<rows>]" would count 2 rows against 1 listed and fail.
    size_t listed = 0, shown = 0;
    for (const std::string &f : forms) listed += f == stored;
    for (const std::string &r : rows) shown += RowShows(r, form);
    EXPECT_EQ(shown, listed) << form;
  }
}

// The switch forms of a part of the table of switches, in its order: the
// form up to the end of its first line.
std::vector<std::string> FormsOf(std::initializer_list<const SwitchTable *> tables) {
  // The tables are read in the order passed, which therefore has to be the order in which the help
  // prints them.
  std::vector<std::string> forms;
  for (const SwitchTable *t : tables)
    for (int i = 0; i < t->count; i++) {
      const char *form = t->rows[i].form;
      // Rows with a null form, or one that does not start with '_', add nothing to the expected
      // list. The null test must come first, before form[0] is read.
      if (!form || form[0] != '_') continue;
      // strcspn stops at the first newline, or at the end if there is none. A form spread over
      // several lines is cut to its first, because RowShows compares against a single printed
      // line.
      forms.emplace_back(form, std::strcspn(form, "\n"));
    }
  return forms;
}

// Every row of one family letter names the family's handler, and its form
// begins with that letter: the parser dispatches what the help lists.
TEST(SwitchTable, EveryRowOfALetterHasItsFamilysHandlerAndLetter) {
  // Holds the handler of the first row seen for each key, across all three tables, as the
  // reference for later rows.
  std::map<std::string, SwitchHandler> handlers;
  int rows = 0;
  for (const SwitchTable *t : {&switchTable, &graphicsSwitchTable, &extendedSwitchTable})
    for (int i = 0; i < t->count; i++) {
      const SwitchRow &row = t->rows[i];
      // Rows without a key and rows marked as options stand outside the letter families and are
      // not counted either.
      if (!row.key || row.option) continue;
      rows++;
      ASSERT_NE(row.handler, nullptr) << row.key;
      // emplace leaves an existing entry alone, so this yields the first row's handler and not the
      // current one; the comparison below would otherwise prove nothing.
      auto known = handlers.emplace(row.key, row.handler).first;
      EXPECT_EQ(known->second, row.handler) << row.key << " " << (row.form ? row.form : "");
      // The lookup by character has to agree with the table. The cast keeps a character above 127
      // from turning negative where char is signed.
      EXPECT_EQ(SwitchHandlerOf(static_cast<unsigned char>(row.key[0])), row.handler) << row.key;
      if (row.form) {
        // Position 0 holds the switch character, so the letter is at position 1: a form "_Hc"
        // belongs under the key "H".
        EXPECT_EQ(row.form[1], row.key[0]) << row.form;
      }
    }
  // Guards against an empty or badly shortened table, with which the loop above would pass without
  // checking anything.
  EXPECT_GT(rows, 200);
  // No row, no switch.
  for (unsigned char c : {'N', 'W', '`', '{'}) EXPECT_EQ(SwitchHandlerOf(c), nullptr) << c;
  // A long option is found by its word, with a value only where it takes one.
  ASSERT_NE(LongOptionRow("--jobs=4"), nullptr);
  // The value after '=' is not part of the key. The null check before it must be an ASSERT, as the
  // result is dereferenced here.
  EXPECT_STREQ(LongOptionRow("--jobs=4")->key, "--jobs");
  // A value given to an option that takes none is no match at all, rather than a match with the
  // value ignored; nor does a longer word match by its beginning.
  EXPECT_EQ(LongOptionRow("--json=1"), nullptr);
  EXPECT_EQ(LongOptionRow("--jsonx"), nullptr);
}

// Compares the printed list with the tables themselves, so a form added to the tables without its
// row, or in another place, fails here.
TEST(SwitchHelp, EveryListedFormHasOneRowInOrder) {
  RunResult r = RunListing({"-H"});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with position 0 tries only the start of the text, so nothing may be printed ahead of the
  // title, not even a blank line.
  EXPECT_EQ(r.out.rfind("Zenotar (version 5.41D) command switches:\n /H: Display this help list.\n", 0),
            0u);
  // The graphics forms are searched for after the last general one, so that part of the help must
  // come second.
  ExpectFormsInOrder(r.out, FormsOf({&switchTable, &graphicsSwitchTable}));
  // The rows the help quotes, as quoted.
  for (const char *quoted : {
           " /g0: For comparison charts, show midpoints instead of aspects.\n",
           " /e: Print all charts together (i.e. /v/w/g0/a/m/Z/S/l/K/j0/L0/d/D/E).\n",
           " /t[p]y: <year>: Compute transits/progressions for entire year.\n",
           " /qa <month> <date> <year> <time> <zone> <long> <lat>:\n"
           "     Compute chart automatically given specified data.\n",
           " /os <file>, > <file>: Redirect output of text charts to file.\n",
           " /c <value>: Select a different default system of houses.\n"
           "     (0 = Placidus, 1 = Koch, 2 = Equal, 3 = Campanus,\n"
           "     4 = Meridian, 5 = Regiomontanus, 6 = Porphyry, 7 = Morinus,\n"
           "     8 = Topocentric, 9 = Alcabitius, 10 = Equal (MC),\n"
           "     11 = Neo-Porphyry, 12 = Whole, 13 = Vedic, 14 = None.)\n",
           " /He: Display all info tables together (/Hc/H/Y/HX/HC/HO/HA/HF/HS/HI).\n",
           // The long options beside the switches.
           " --json: Print the cast chart (with /a its aspects) as JSON instead.\n"
           " --help: Print a short usage text and end.\n"
           " --version: Print the program's name and version and end.\n"
           " --json with /d, /t, /Zd or /E: Print their events as one JSON array.\n"
           " --jobs <count>: Worker processes for searches over several months.\n"
           " --exact: Time search events (/d, /t, /Zd) to the second.\n",
           " /V: <25,43,50>: Start up with text mode set to number of rows.\n",
           " /X: Create a graphics chart instead of displaying it as text.\n",
           " /Xb[n,c,v,a,b]: Set bitmap file output mode to X11 normal,\n"
           "     compacted, very compact, Ascii (bmtoa), or Windows bmp.\n",
           "\n\nSwitches which determine the type of chart to display:\n /v:",
           "\n\nSwitches to access graphics options:\n /k:"})
    EXPECT_NE(r.out.find(quoted), std::string::npos) << quoted;
  const std::string last = " /HX: Display list of key press options for screen graphics.\n";
  // Needed before the subtraction below: sizes are unsigned, and a shorter output would wrap round
  // to a huge position and make substr throw.
  ASSERT_GE(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
}

TEST(ExtendedSwitchHelp, EveryListedFormHasOneRowInOrder) {
  RunResult r = RunListing({"-Y"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Zenotar (version 5.41D) obscure command switches:\n"
                        " /Y: Display this help list.\n",
                        0),
            0u);
  // The extended switches have a list of their own and are checked against their own table only,
  // not together with the general ones.
  ExpectFormsInOrder(r.out, FormsOf({&extendedSwitchTable}));
  for (const char *quoted : {
           " /YE <obj> <semi-major axis> <eccentricity (3)> <inclination (3)>\n"
           "     <perihelion (3)> <ascending node (3)> <time offset (3)>\n"
           "     Change orbit of object to be the given elements.\n",
           "     for Capricorn, Uranus, Pluto, and Lilith.\n",
           " /0[o,i,q,X]: Disallow file output, input, exiting, and graphics.\n",
           " /;: Ignore rest of command line and treat it as a comment.\n"})
    EXPECT_NE(r.out.find(quoted), std::string::npos) << quoted;
  // The switches without a help row.
  for (const char *none : {"/YF", "/YH ", "/YOc", "/YPa", "/YSa", "/YU", "/YXc", "/Yr "})
    EXPECT_EQ(r.out.find(std::string(" ") + none), std::string::npos) << none;
}

TEST(KeyHelp, ListsTheKeysThenABlankLineAndTheMouse) {
  RunResult r = RunListing({"-HX"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  // An ASSERT, as fixed positions up to 48 are read below. Adding or removing a key line shifts
  // those positions and this count together.
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[0], "Zenotar graphics screen key press options (version 5.41D):");
  EXPECT_EQ(lines[1], " Press 'H' or '?' to display this list of key options.");
  EXPECT_EQ(lines[34], "       normal (/v), grid (/g), local (/Z), space (/S), sector (/l),");
  EXPECT_EQ(lines[45], " Press 'q' to terminate graphics and the program.");
  EXPECT_EQ(lines[46], "");
  EXPECT_EQ(lines[47], " Left  mouse button: Draw line strokes on chart in screen.");
  EXPECT_EQ(lines[48], " Right mouse button: Set coordinates to pointer on world map.");
}

TEST(HelpLists, EveryLineFitsEightyColumnsAndNoUnderscoreIsShown) {
  for (const char *sw : {"-H", "-Y", "-HX"}) {
    RunResult r = RunListing({sw});
    ASSERT_EQ(r.status, 0) << sw;
    for (const std::string &line : Lines(r.out)) {
      EXPECT_LE(Columns(line), 80u) << sw << ": " << line;
      // The tighter of the two limits: a line of 75 columns still fits the screen but fails here.
      EXPECT_LE(Columns(line), 71u) << sw << " stored line over 71: " << line;
    }
    // Covers descriptions as well as heads: every '_' of the stored text has to be shown as the
    // switch character.
    EXPECT_EQ(r.out.find('_'), std::string::npos) << sw;
  }
}

TEST(HelpLists, ColoursWithAnsiEndWithTheReset) {
  RunResult r = RunListing({"-k", "-H"});
  ASSERT_EQ(r.status, 0);
  // The title and the first two rows in one piece, so that red, bright green and dark green are
  // checked with nothing between them.
  EXPECT_NE(r.out.find(kRedEsc + "Zenotar (version 5.41D) command switches:" + kReset + "\n" +
                       kGreenEsc + " /H:" + kReset + " Display this help list.\n" + kDkGreenEsc +
                       " /Hc:" + kReset),
            std::string::npos);
  // This row has no text behind its colon, so the reset is followed at once by the newline. The
  // continuation then opens and closes with a reset of its own.
  EXPECT_NE(r.out.find(kDkGreenEsc + " /qa <month> <date> <year> <time> <zone> <long> <lat>:" +
                       kReset + "\n" + kReset +
                       "     Compute chart automatically given specified data." + kReset + "\n"),
            std::string::npos);
  // A reset is four bytes, escape, '[', '0' and 'm', so the last 8 bytes are exactly two of them.
  EXPECT_EQ(r.out.substr(r.out.size() - 8), kReset + kReset);  // listing reset, end of program
}

// Credits box rows as printed.
std::vector<std::string> BoxRows(const std::vector<std::string> &args) {
  RunResult r = RunListing(args);
  // An EXPECT, because ASSERT macros cannot be used in a function that returns a value. Callers
  // check the number of rows before they index.
  EXPECT_EQ(r.status, 0);
  return Lines(r.out);
}

TEST(Credits, EveryRowIsSeventySixColumnsWithAndWithoutSpecialCharacters) {
  std::vector<std::string> plain = BoxRows({"-Hc"});
  std::vector<std::string> special = BoxRows({"-k0", "-Hc"});
  ASSERT_EQ(plain.size(), 26u);
  // Lets the loop below use one index for both boxes.
  ASSERT_EQ(special.size(), plain.size());
  for (size_t i = 0; i < plain.size(); i++) {
    EXPECT_EQ(Columns(plain[i]), 76u) << plain[i];
    EXPECT_EQ(Columns(special[i]), 76u) << special[i];
  }
  // 74 dashes and the two border characters make the 76 columns.
  const std::string dashes(74, '-');
  EXPECT_EQ(plain[0], "+" + dashes + "+");
  EXPECT_EQ(plain[4], "|" + dashes + "|");
  EXPECT_EQ(plain[22], "|" + dashes + "|");
  EXPECT_EQ(plain[25], "+" + dashes + "+");
  // Built by appending, since the fill constructor of std::string repeats a single byte and this
  // character has three.
  std::string line;
  for (int i = 0; i < 74; i++) line += "\u2500";
  EXPECT_EQ(special[0], "\u250C" + line + "\u2510");
  EXPECT_EQ(special[4], "\u251C" + line + "\u2524");
  EXPECT_EQ(special[25], "\u2514" + line + "\u2518");
  // The border character is three bytes long in UTF-8, hence the length of 3 for one column.
  EXPECT_EQ(special[1].substr(0, 3), "\u2502");
  // The title, 27 characters: the odd space goes to the left.
  EXPECT_EQ(plain[1], "|" + std::string(24, ' ') + "** Zenotar version 5.41D **" +
                          std::string(23, ' ') + "|");
}

TEST(Credits, RowsHaveTheirColoursInOrder) {
  RunResult r = RunListing({"-k", "-Hc"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 27u);  // the last holds the colour resets after the box
  // With _k the box uses the line-drawing characters too.
  const std::string v = "\u2502";
  // Matches text rows only: border, padding, one colour escape, text without further escapes, then
  // the red of the closing border. No red precedes the left border because the row before left
  // that colour on. Rules start with other characters and do not match.
  const std::regex text("^" + v + " *\x1b\\[([01]);3([0-7])m[^\x1b]*\x1b\\[1;31m" + v + "$");
  std::vector<int> colors;
  for (const std::string &l : lines) {
    std::smatch m;
    // Rebuilds the colour number from the escape: "1;31" gives 8 + 1 = 9 and "0;32" gives 0 + 2 =
    // 2.
    if (std::regex_match(l, m, text))
      colors.push_back((m[1] == "1" ? 8 : 0) + std::stoi(m[2]));
  }
  // One colour for each text row: 26 rows less the 4 rules at 0, 4, 22 and 25 leave 22. A row that
  // misses the pattern is left out and so shows up as a shorter list.
  const std::vector<int> expected = {kWhite, kLtGray, kCyan,   kGreen,  kGreen,  kGreen,
                                     kYellow, kMagenta, kMagenta, kLtGray, kLtGray, kLtGray,
                                     kLtGray, kLtGray, kLtGray, kLtGray, kLtGray, kCyan,  kCyan,
                                     kCyan,   kBlue,   kBlue};
  EXPECT_EQ(colors, expected);
  EXPECT_NE(lines[0].find(kRedEsc + "\u250C"), std::string::npos);
  EXPECT_EQ(lines[26], kReset + kReset);  // the listing's reset, then the program's at its end
}

// The padding is 74 less the length of the text: "abc" leaves 71, split as 36 and 35, while "abcd"
// leaves 70 and an empty text 74, which halve evenly.
TEST(Credits, AnOddTextHasItsExtraSpaceOnTheLeft) {
  InitializeSettings();
  const struct {
    const char *text;
    int left, right;
  } cases[] = {{"abc", 36, 35}, {"abcd", 35, 35}, {"", 37, 37}};
  for (const auto &c : cases) {
    std::string out = Capture([&] { PrintBoxLine({BoxRowKind::kText, c.text, kWhite}); });
    EXPECT_EQ(out, "|" + std::string(static_cast<size_t>(c.left), ' ') + c.text +
                       std::string(static_cast<size_t>(c.right), ' ') + "|\n")
        << c.text;
  }
}

TEST(Credits, NameTheProjectTheSwissEphemerisAndTheLicence) {
  RunResult r = RunListing({"-Hc"});
  // Each phrase must stand unbroken in one row; wrapped over two, it would have padding and
  // borders in its middle and not be found.
  for (const char *words : {"Swiss Ephemeris", "GNU Affero General Public License", "LICENSE",
                            "PostScript", "Thanks to everyone"})
    EXPECT_NE(r.out.find(words), std::string::npos) << words;
}

// The dispatcher: a listing without a chart ends the pass before the chart
// prompts; with a chart the chart follows after a blank line pair.
TEST(InformationPass, AListingWithoutAChartEndsThePassWithoutPrompting) {
  for (const char *sw : {"-H", "-Y", "-HX", "-Hc", "-HC", "-HO", "-HA", "-HF", "-HS"}) {
    RunResult r = RunListing({sw});
    EXPECT_EQ(r.status, 0) << sw << ": " << r.err;
    // Nothing may go to the error stream either, so a complaint about missing chart data would
    // fail here even with a good exit status.
    EXPECT_EQ(r.err, "") << sw;
    EXPECT_EQ(r.out.find("Enter month for chart"), std::string::npos) << sw << " prompted";
    EXPECT_EQ(r.out.find("Invoke as"), std::string::npos) << sw << " prompted";
    EXPECT_EQ(r.out.find("Zenotar 5.41D chart"), std::string::npos) << sw << " cast a chart";
  }
}

TEST(InformationPass, TheDispatcherSkipsTheChartOnlyWhenNoChartWasGiven) {
  for (bool chartGiven : {false, true}) {
    InitializeSettings();
    InitializeTables();
    // The listing is requested through its setting, without parsing a command line, so
    // PrintInformation is tested by itself.
    us.helpAspects = true;
    is.chartGiven = chartGiven;
    bool skip = chartGiven;  // the opposite of what is expected
    std::string out = Capture([&] { skip = PrintInformation(); });
    EXPECT_EQ(skip, !chartGiven);
    EXPECT_TRUE(is.outputStarted);
    EXPECT_EQ(out.rfind("Zenotar aspects:\n", 0), 0u);
  }
}

TEST(InformationPass, ListingsComeInTheirOrderSeparatedByBlankLines) {
  // The expected text is put together from separate runs. Each listing ends its own last line, so
  // the two newlines added between them show as two blank lines.
  std::string joined;
  for (const char *sw : {"-Hc", "-H", "-Y", "-HX", "-HC", "-HO", "-HA", "-HF", "-HS", "-HI"}) {
    RunResult r = RunListing({sw});
    ASSERT_EQ(r.status, 0);
    joined += (joined.empty() ? "" : "\n\n") + r.out;
  }
  RunResult all = RunListing({"-He"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out, joined);
  // The same switches backwards must give the same text: the program fixes the order of the
  // listings, not the command line.
  RunResult reversed = RunListing({"-HI", "-HS", "-HF", "-HA", "-HO", "-HC", "-HX", "-Y", "-H", "-Hc"});
  EXPECT_EQ(reversed.out, joined);
}

TEST(InformationPass, WithAChartTheChartFollowsTheListing) {
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36"};
  std::vector<std::string> args = chart;
  args.push_back("-v");
  // Has to run before "-HA" is added to args, as it supplies the chart without any listing.
  RunResult alone = RunListing(args);
  RunResult help = RunListing({"-HA"});
  args.push_back("-HA");
  RunResult both = RunListing(args);
  ASSERT_EQ(both.status, 0) << both.err;
  // The listing comes first although its switch was given last.
  EXPECT_EQ(both.out, help.out + "\n\n" + alone.out);
}

TEST(InformationPass, OutputFileAndClippingApply) {
  std::string dir = MakeTempDir();
  std::string file = dir + "/help.txt";
  RunResult screen = RunListing({"-H"});
  RunResult redirected = RunListing({"-H", "-os", file});
  EXPECT_EQ(redirected.status, 0);
  // With an output file the screen stays empty; the text moves to the file unchanged instead of
  // being copied there.
  EXPECT_EQ(redirected.out, "");
  EXPECT_EQ(ReadFile(file), screen.out);

  RunResult clipped = RunListing({"-Y8", "-I", "30", "-H"});
  std::vector<std::string> full = Lines(screen.out), cut = Lines(clipped.out);
  ASSERT_EQ(cut.size(), full.size());
  // A width of 30 leaves 29 characters, so a line of 40 loses its last 11. Shorter lines stay
  // whole, as substr stops at the end.
  for (size_t i = 0; i < full.size(); i++) EXPECT_EQ(cut[i], full[i].substr(0, 29)) << full[i];
  // The file goes first, because a directory can be removed only when it is empty.
  std::remove(file.c_str());
  std::remove(dir.c_str());
}

TEST(InformationPass, ListingsPauseAfterEachPageOnATerminal) {
  const std::string pause = "Press return to continue scrolling > ";
  // Taken from a run without a terminal, where no pauses are mixed in, to serve as the reference
  // for the pages.
  std::vector<std::string> lines = Lines(RunListing({"-H"}).out);
  ASSERT_GT(lines.size(), 48u);
  // Joins the lines from "from" up to but not including "to", without a bounds check; the ASSERT
  // above keeps the ranges used below inside the list.
  auto page = [&](size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; i++) text += lines[i] + "\n";
    return text;
  };

  // A "q" at the pause ends the program inside the listing.
  RunResult quit = RunOnTerminal({"-H"}, "q\n");
  EXPECT_EQ(quit.status, 2);
  // Without a page length given, the first pause comes after 24 lines. No later line may appear
  // once "q" is read.
  EXPECT_EQ(quit.out, page(0, 24) + pause + "\nZenotar 5.41D exited.\n");

  // _YQ sets the page length; return goes on to the next page.
  RunResult paged = RunOnTerminal({"-YQ", "12", "-H"}, "\n\nq\n");
  EXPECT_EQ(paged.status, 2);
  EXPECT_EQ(paged.out, page(0, 12) + pause + page(12, 24) + pause + page(24, 36) + pause +
                           "\nZenotar 5.41D exited.\n");
}

}  // namespace
