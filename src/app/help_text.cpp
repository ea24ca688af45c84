// The key help list and the credits box, as stored texts (the switches'
// help rows are in the table of switches, app/switch_table.cpp).
#include "app/help_text.h"

#include "calc/tables.h"

namespace {

// Holds the fixed texts of the key help and the credits box and exposes them as pointer and count
// pairs. The help rows are private arrays that Lines wraps into HelpLines, taking the count from
// the array type, so a row can be added or removed without touching a number. ComputeKeyHelp
// copies both lists into one listing, and ComputeCredits walks the credits lines by index up to
// their count. The wording is also data for the printer: leading spaces, the first colon and the
// word "to" decide how a help row is coloured and split.
template <int N>
constexpr HelpLines Lines(const char *const (&lines)[N]) {
  // Only the pointer is stored, not the texts, so the array passed in must outlive the result. The
  // arrays below have static storage and meet that; a local array would leave the pointer
  // dangling.
  return HelpLines{lines, N};
}

// A row that names keys must begin with one space and "Press", and have no colon and no other word
// starting with "t" before its "to", because PrintHelpLine ends the green part there. " Press 'p'
// to toggle pause status" prints " Press 'p' " in green and the rest plain. Continuations start
// with at least two spaces and stay plain, even "       !: seconds" with its colon. An underscore
// in any row, as in (_v), is shown as the switch character.
const char *const kKeyRows[] = {
    " Press 'H' or '?' to display this list of key options.",
    " Press 'p' to toggle pause status on or off.",
    " Press 'x' to toggle fg/bg colors on screen.",
    " Press 'm' to toggle color/monochrome display on screen.",
    " Press 'i' to toggle status of the minor chart modification.",
    " Press 't' to toggle header info on current chart on screen.",
    " Press 'b' to toggle drawing of a border around the chart.",
    " Press 'l' to toggle labeling of object points in chart.",
    " Press 'j' to toggle not clearing screen between chart updates.",
    " Press 'v' to display current chart positions on text screen.",
    " Press 'R', 'C', 'u', 'U' to toggle restriction status of minor",
    "       objects, minor house cusps, uranian planets, and stars.",
    " Press 'c' to toggle relationship comparison chart mode.",
    " Press 's', 'h', 'f', 'g', 'z', 'y' to toggle status of sidereal",
    "       zodiac, heliocentric charts, domal charts, decan charts,",
    "       vedic format wheel charts, and navamsa charts.",
    " Press 'O' and 'o' to recall/store a previous chart from memory.",
    " Press 'B' to resize chart display to full size of screen.",
    " Press 'Q' to resize chart display to a square.",
    " Press '<' and '>' to decrease/increase the scale size of the",
    "       glyphs and the size of world map.",
    " Press '[' and ']' to decrease/increase tilt in globe display.",
    " Press '+' and '-' to add/subtract a day from current chart.",
    " Press 'n' to set chart information to current time now.",
    " Press 'N' to toggle animation status on or off. Charts will",
    "       be updated to current status and globe will rotate.",
    " Press '!'-'(' to begin updating current chart by adding times.",
    "       !: seconds, @: minutes, #: hours, $: days, %: months,",
    "       ^: years, &: years*10, *: years*100, (: years*1000.",
    " Press 'r' to reverse direction of time-lapse or animation.",
    " Press '1'-'9' to set rate of animation to 'n' degrees, etc.",
    " Press '1'-'9' to determine section of chart to show if clipped.",
    " Press 'V','A','Z','S','M','K','J','L','E','W','G','P' to switch to",
    "       normal (_v), grid (_g), local (_Z), space (_S), sector (_l),",
    "       calendar (_K), dispositor (_j), astro-graph (_L), ephemeris",
    "       (_E), world map (_XW), globe (_XG), and polar (_XP) modes.",
    " Press 'Y' to switch to biorhythm relation chart mode.",
    " Press '0' to toggle between _Z,_Z0 & _XW,_XW0 & _E,_Ey modes.",
    " Press 'F' to toggle between world and constellation map modes.",
    " Press 'F1'..'F12' [plus Shift,Ctrl,Alt] to run macros 1..48.",
    " Press 'space' to force redraw of current graphics display.",
    " Press 'del' to clear the graphics screen and not redraw.",
    " Press 'tab' to toggle between graphics resolutions.",
    " Press 'enter' to input a command line of general switches.",
    " Press 'q' to terminate graphics and the program.",
};

// These rows do not start with "P", so they are split at the colon rather than before "to". Their
// fourth characters, "f" in " Left" and "g" in " Right", are neither a space nor a colon, which
// makes the part up to the colon dark green instead of the green of the key rows.
const char *const kMouseRows[] = {
    " Left  mouse button: Draw line strokes on chart in screen.",
    " Right mouse button: Set coordinates to pointer on world map.",
};

}  // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in the included header is what lets other files link to it. The value is a constant
// expression, so it is ready before any start-up code runs.
const HelpLines keyHelpRows = Lines(kKeyRows);
// Kept as a list of its own because ComputeKeyHelp puts the blank line between the two; neither
// array stores it.
const HelpLines mouseHelpRows = Lines(kMouseRows);

// The title row comes first and is formatted with the program's name and
// version; the rows below follow it in this order.
const CreditsLine creditsLines[] = {
    {"Released in December 2026 by the developers of Zenotar", kLtGray},
    {"(Problems and suggestions: the project's issue tracker)", kCyan},
    {nullptr, 0},
    {"The program's own planet formulas are computed from published", kGreen},
    {"orbital elements and periodic perturbation terms, evaluated as", kGreen},
    {"constant, linear and quadratic terms in time.", kGreen},
    {"PostScript graphics are written by Zenotar's own PostScript output.", kYellow},
    {"The extended calculations use the Swiss Ephemeris library, where it", kMagenta},
    {"is installed (Debian packages libswe-dev and swe-basic-data).", kMagenta},
    {"Zenotar is free software: you may run, study, share and change it", kLtGray},
    {"under the GNU Affero General Public License as published by the Free", kLtGray},
    {"Software Foundation, version 3 or (at your option) any later version.", kLtGray},
    {"It comes with NO WARRANTY, not even of MERCHANTABILITY or FITNESS FOR", kLtGray},
    {"A PARTICULAR PURPOSE. Whoever passes it on, changed or not, or lets", kLtGray},
    {"others use it over a network, must offer them its complete source", kLtGray},
    {"code under the same licence. The Swiss Ephemeris library it links is", kLtGray},
    {"under the GNU AGPL too. The file LICENSE holds the full licence text.", kLtGray},
    {"The places of --place are GeoNames data (geonames.org, CC BY 4.0);", kCyan},
    {"their time zones come from timezone-boundary-builder's boundaries", kCyan},
    {"(OpenStreetMap data, ODbL 1.0) through the npm package geo-tz.", kCyan},
    {nullptr, 0},
    {"Thanks to everyone who has reported problems with the program and", kBlue},
    {"to everyone who has suggested new features for it.", kBlue},
};
// Has to be computed beside the array: the header declares it without a size, so sizeof would not
// compile elsewhere. Separators count as entries too. The 23 entries here, 2 of them separators,
// become 26 box rows once ComputeCredits has added the top border, the title and the bottom
// border.
const int creditsLineCount = sizeof creditsLines / sizeof creditsLines[0];
