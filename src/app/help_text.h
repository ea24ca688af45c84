// The stored texts of the key help list and of the credits box.
//
// Help lines are kept in the form the help printer reads: a row is a space,
// the switch with "_" standing for the switch character, its arguments, a
// colon and the description; a key row is a space and "Press ..."; a line
// starting with several spaces continues the row above; any other line is a
// heading. No stored line is longer than 71 characters.
#pragma once

struct HelpLines {
  const char *const *lines;
  int count;
};

extern const HelpLines keyHelpRows;             // _HX, before the blank line
extern const HelpLines mouseHelpRows;           // _HX, after the blank line

// Credits box rows: a text with its colour, or a border (null text).
struct CreditsLine {
  const char *text;  // null: a separator
  int color;
};
extern const CreditsLine creditsLines[];
extern const int creditsLineCount;
