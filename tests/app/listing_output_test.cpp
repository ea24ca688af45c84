// Whole listings as printed, exactly: plain, with ANSI colour, and into the
// _os file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

// Runs the real program with its listing switches and compares what it prints, byte for byte, with
// texts held here as constants. A table of cases pairs the switches with the expected text and
// says whether that text should arrive on standard output or in a file named on the command line.
// One loop then starts the program once per case, checks its exit status and error output,
// compares the text and removes what the run left on disk. Because the match is exact, a change to
// a column width, a trailing newline or a colour code in the program needs the same change in
// these constants.
const std::string kSignTable =
    "Zenotar signs and houses:\n"
    "Sign        English name      House Traditional name                   Ruler\n"
    "\n"
    "Aries       the Ram            1st  House of Personality               Mars\n"
    "Taurus      the Bull           2nd  House of Money                     Venus\n"
    "Gemini      the Twins          3rd  House of Communication             Mercury\n"
    "Cancer      the Crab           4th  House of Home                      Moon\n"
    "Leo         the Lion           5th  House of Children                  Sun\n"
    "Virgo       the Virgin         6th  House of Servants                  Mercury\n"
    "Libra       the Scales         7th  House of Marriage                  Venus\n"
    "Scorpio     the Scorpion       8th  House of Death                     Pluto\n"
    "Sagittarius the Archer         9th  House of Long Journeys Over Water  Jupiter\n"
    "Capricorn   the Sea Goat      10th  House of Career                    Saturn\n"
    "Aquarius    the Water Bearer  11th  House of Friends                   Uranus\n"
    "Pisces      the Fishes        12th  House of Troubles                  Neptune\n";

// The rows in their element colours (fire red, earth yellow, air green,
// water blue), the listing's colour reset, then the program's at its end.
const std::string kSignTableColoured =
    "\x1b[0m"
    "Zenotar signs and houses:\n"
    "Sign        English name      House Traditional name                   Ruler\n"
    "\n"
    "\x1b[1;31mAries       the Ram            1st  House of Personality               Mars\n"
    "\x1b[1;33mTaurus      the Bull           2nd  House of Money                     Venus\n"
    "\x1b[1;32mGemini      the Twins          3rd  House of Communication             Mercury\n"
    "\x1b[1;34mCancer      the Crab           4th  House of Home                      Moon\n"
    "\x1b[1;31mLeo         the Lion           5th  House of Children                  Sun\n"
    "\x1b[1;33mVirgo       the Virgin         6th  House of Servants                  Mercury\n"
    "\x1b[1;32mLibra       the Scales         7th  House of Marriage                  Venus\n"
    "\x1b[1;34mScorpio     the Scorpion       8th  House of Death                     Pluto\n"
    "\x1b[1;31mSagittarius the Archer         9th  House of Long Journeys Over Water  Jupiter\n"
    "\x1b[1;33mCapricorn   the Sea Goat      10th  House of Career                    Saturn\n"
    "\x1b[1;32mAquarius    the Water Bearer  11th  House of Friends                   Uranus\n"
    "\x1b[1;34mPisces      the Fishes        12th  House of Troubles                  Neptune\n"
    "\x1b[0m\x1b[0m";

// The angles are fractions of the full circle rounded to two decimals, which helps when checking a
// row: the sevenths are 360/7 = 51.43, 720/7 = 102.86 and 1080/7 = 154.29, and the ninths are 40,
// 80 and 160. Number and angle are right-aligned, so " 1" and "  0.00" carry padding that the
// comparison counts.
const std::string kAspectTable =
    "Zenotar aspects:\n"
    "No. Name         Abbrev. Angle    Orb          Description of glyph\n"
    "\n"
    " 1 Conjunct       (Con)   0.00 +/- 7 degrees - Circle with extending line\n"
    " 2 Opposite       (Opp) 180.00 +/- 7 degrees - Two circles joined by line\n"
    " 3 Square         (Squ)  90.00 +/- 7 degrees - Quadrilateral\n"
    " 4 Trine          (Tri) 120.00 +/- 7 degrees - Triangle\n"
    " 5 Sextile        (Sex)  60.00 +/- 6 degrees - Six pointed asterisk\n"
    " 6 Inconjunct     (Inc) 150.00 +/- 3 degrees - 'K' rotated right\n"
    " 7 Semisextile    (SSx)  30.00 +/- 3 degrees - 'K' rotated left\n"
    " 8 Semisquare     (SSq)  45.00 +/- 3 degrees - Acute angle\n"
    " 9 Sesquiquadrate (Ses) 135.00 +/- 3 degrees - Square with extending lines\n"
    "10 Quintile       (Qui)  72.00 +/- 2 degrees - Letter 'Q'\n"
    "11 Biquintile     (BQn) 144.00 +/- 2 degrees - '+' over '-'\n"
    "12 Semiquintile   (SQn)  36.00 +/- 1 degrees - '-' over '+'\n"
    "13 Septile        (Sep)  51.43 +/- 1 degrees - Number '7'\n"
    "14 Novile         (Nov)  40.00 +/- 1 degrees - Number '9'\n"
    "15 Binovile       (BNv)  80.00 +/- 1 degrees - '9' under Roman 'II'\n"
    "16 Biseptile      (BSp) 102.86 +/- 1 degrees - '7' under Roman 'II'\n"
    "17 Triseptile     (TSp) 154.29 +/- 1 degrees - '7' under Roman 'III'\n"
    "18 Quatronovile   (QNv) 160.00 +/- 1 degrees - '9' under Roman 'IV'\n";

// Distances and diameters in units of the Earth's, densities from mass and
// diameter (mass x 5.974e21 / ((diameter x 500)^3 x 4 pi / 3)), worked by
// hand from the solar-system table.
const std::string kSolarSystem =
    "Zenotar planets:\n"
    "   Name: Distance   Year Diameter     Day       Mass Density  Axis Satellites\n"
    "\n"
    "  Earth:    1.000   1.00    1.000   24.00      1.000    5.50 23.50          1\n"
    "    Sun:    0.000   0.00  109.125  720.00 322946.000    1.37  0.00          9\n"
    "   Moon:    0.003   0.07    0.272  655.73      0.012    3.34  6.70          0\n"
    "Mercury:    0.387   0.24    0.382 1407.60      0.055    5.44  2.00          0\n"
    "  Venus:    0.723   0.62    0.949 5832.24      0.815    5.25  2.70          0\n"
    "   Mars:    1.524   1.88    0.532   24.62      0.107    3.92 25.19          2\n"
    "Jupiter:    5.203  11.86   11.209    9.84    317.938    1.24  3.12         16\n"
    " Saturn:    9.539  29.46    9.449   10.23     95.181    0.62 26.73         18\n"
    " Uranus:   19.191  84.01    4.007   17.90     14.531    1.24 82.14         15\n"
    "Neptune:   30.061 164.79    3.883   19.20     17.135    1.61 29.60          8\n"
    "  Pluto:   39.529 248.54    0.180  153.29      0.002    2.06 57.54          1\n"
    " Chiron:   13.670  51.00    0.025\n"
    "  Ceres:    2.767   4.60    0.075\n"
    " Pallas:    2.770   4.61    0.042\n"
    "   Juno:    2.669   4.36    0.018\n"
    "  Vesta:    2.361   3.63    0.039\n";

// The key help as its lines are given, "_" shown as "/".
std::string KeyHelp() {
  // Switch names are written here with "_" and turned into "/" below, so an underscore cannot
  // stand for itself in this text. The version number in the heading is part of the expected
  // output and must follow the program's.
  std::string text =
      "Zenotar graphics screen key press options (version 5.41D):\n"
      " Press 'H' or '?' to display this list of key options.\n"
      " Press 'p' to toggle pause status on or off.\n"
      " Press 'x' to toggle fg/bg colors on screen.\n"
      " Press 'm' to toggle color/monochrome display on screen.\n"
      " Press 'i' to toggle status of the minor chart modification.\n"
      " Press 't' to toggle header info on current chart on screen.\n"
      " Press 'b' to toggle drawing of a border around the chart.\n"
      " Press 'l' to toggle labeling of object points in chart.\n"
      " Press 'j' to toggle not clearing screen between chart updates.\n"
      " Press 'v' to display current chart positions on text screen.\n"
      " Press 'R', 'C', 'u', 'U' to toggle restriction status of minor\n"
      "       objects, minor house cusps, uranian planets, and stars.\n"
      " Press 'c' to toggle relationship comparison chart mode.\n"
      " Press 's', 'h', 'f', 'g', 'z', 'y' to toggle status of sidereal\n"
      "       zodiac, heliocentric charts, domal charts, decan charts,\n"
      "       vedic format wheel charts, and navamsa charts.\n"
      " Press 'O' and 'o' to recall/store a previous chart from memory.\n"
      " Press 'B' to resize chart display to full size of screen.\n"
      " Press 'Q' to resize chart display to a square.\n"
      " Press '<' and '>' to decrease/increase the scale size of the\n"
      "       glyphs and the size of world map.\n"
      " Press '[' and ']' to decrease/increase tilt in globe display.\n"
      " Press '+' and '-' to add/subtract a day from current chart.\n"
      " Press 'n' to set chart information to current time now.\n"
      " Press 'N' to toggle animation status on or off. Charts will\n"
      "       be updated to current status and globe will rotate.\n"
      " Press '!'-'(' to begin updating current chart by adding times.\n"
      "       !: seconds, @: minutes, #: hours, $: days, %: months,\n"
      "       ^: years, &: years*10, *: years*100, (: years*1000.\n"
      " Press 'r' to reverse direction of time-lapse or animation.\n"
      " Press '1'-'9' to set rate of animation to 'n' degrees, etc.\n"
      " Press '1'-'9' to determine section of chart to show if clipped.\n"
      " Press 'V','A','Z','S','M','K','J','L','E','W','G','P' to switch to\n"
      "       normal (_v), grid (_g), local (_Z), space (_S), sector (_l),\n"
      "       calendar (_K), dispositor (_j), astro-graph (_L), ephemeris\n"
      "       (_E), world map (_XW), globe (_XG), and polar (_XP) modes.\n"
      " Press 'Y' to switch to biorhythm relation chart mode.\n"
      " Press '0' to toggle between _Z,_Z0 & _XW,_XW0 & _E,_Ey modes.\n"
      " Press 'F' to toggle between world and constellation map modes.\n"
      " Press 'F1'..'F12' [plus Shift,Ctrl,Alt] to run macros 1..48.\n"
      " Press 'space' to force redraw of current graphics display.\n"
      " Press 'del' to clear the graphics screen and not redraw.\n"
      " Press 'tab' to toggle between graphics resolutions.\n"
      " Press 'enter' to input a command line of general switches.\n"
      " Press 'q' to terminate graphics and the program.\n"
      "\n"
      " Left  mouse button: Draw line strokes on chart in screen.\n"
      " Right mouse button: Set coordinates to pointer on world map.\n";
  // Walks the text by reference and changes it in place, one character for one, so line lengths
  // and columns stay as typed: "(_XW)" becomes "(/XW)". Slashes already present, as in "fg/bg",
  // are left alone.
  for (char &c : text)
    if (c == '_') c = '/';
  return text;
}

// One run of the program and what it must produce. The expected text is an owned string rather
// than a pointer because KeyHelp() returns a temporary, which would be gone before the loop reads
// it; the two pointer fields are given string literals, which last for the whole run.
struct OutputCase {
  const char *id;
  // Only the switches that choose the listing; the loop adds the output file arguments itself,
  // since the path is not known until the run.
  std::vector<std::string> args;
  std::string expected;  // standard output, or with toFile the _os file
  bool toFile;
  // Where the expected text comes from. It is printed when the listing differs and takes no part
  // in the comparison.
  const char *source;
};

// The checks are EXPECT, not ASSERT, so a failing case neither stops the later ones nor skips its
// own clean-up.
TEST(ListingOutput, WholeListingsExactly) {
  // The sign and aspect listings appear both on screen and in the file with the same constant,
  // which shows that redirecting leaves the text unchanged. In the coloured case the numbers 9,
  // 11, 10 and 12 match the codes 31, 33, 32 and 34 in row order: 9 - 8 gives the 1 of 31, 11 - 8
  // the 3 of 33.
  const OutputCase cases[] = {
      {"signs", {"-HC"}, kSignTable, false, "sign, English, house and ruler tables"},
      {"signs in colour", {"-k", "-HC"}, kSignTableColoured, false, "element colours 9 11 10 12"},
      {"signs into the file", {"-HC"}, kSignTable, true, "_os takes the listing"},
      {"aspects", {"-HA"}, kAspectTable, false, "aspect tables; all 18 with _A 5"},
      {"aspects into the file", {"-HA"}, kAspectTable, true, "_os takes the listing"},
      {"solar system", {"-HS"}, kSolarSystem, false, "solar-system table, worked by hand"},
      {"key help", {"-HX"}, KeyHelp(), false, "the key help lines as given"},
  };
  for (const OutputCase &c : cases) {
    std::string dir = MakeTempDir();
    std::string file = dir + "/listing.txt";
    // A copy, because the case is const and the file arguments are appended below.
    std::vector<std::string> args = c.args;
    // The switch and its path go in as two separate arguments, in that order, so {"-HC"} becomes
    // "-HC", "-os" and the path.
    if (c.toFile) {
      args.push_back("-os");
      args.push_back(file);
    }
    RunOptions options;
    // A listing has to finish without anything to read. If the program went to its switch prompt
    // instead, end of input there would give status 2, which the check for 0 below catches.
    options.noInput = true;
    RunResult r = RunZenotar(args, options);
    // The error output is added to the message so that a bad status also shows the program's own
    // explanation.
    EXPECT_EQ(r.status, 0) << c.id << ": " << r.err;
    // Checked apart from the status, so a warning printed by a run that otherwise succeeds fails
    // the case too.
    EXPECT_EQ(r.err, "") << c.id;
    if (c.toFile) {
      // With the listing sent to the file nothing may reach the screen, not even a heading or a
      // colour reset.
      EXPECT_EQ(r.out, "") << c.id;
      EXPECT_EQ(ReadFile(file), c.expected) << c.id << " (" << c.source << ")";
      // Must come after the file has been read back and before the directory is removed, which
      // works only once it is empty.
      std::remove(file.c_str());
    } else {
      EXPECT_EQ(r.out, c.expected) << c.id << " (" << c.source << ")";
    }
    // On POSIX systems std::remove also deletes an empty directory. The result is ignored, so a
    // directory left behind does not fail the test.
    std::remove(dir.c_str());
  }
}

}  // namespace
