// The table of switches: one row per switch form, with the family letter
// (or long option) that selects its handler, the handler, and its help form
// and text. The parser's dispatch and the help lists _H and _Y are made from
// it, in its order.
#pragma once

#include <string>
#include <vector>

struct Scan;

// Applies the switch at the scan's word: 1 when processing goes on, 0 at an
// error, -1 when the rest of the vector is to be ignored.
using SwitchHandler = int (*)(Scan &s);
// Applies a long option (the word, and the word after it or null): the
// number of words used, 0 at an error or when the run is to stop, -1 when
// the word is not a form the handler takes after all.
using LongOptionHandler = int (*)(const char *word, const char *next);

struct SwitchRow {
  // The letter after the prefix character that selects the handler, or
  // the long option ("--jobs"); null for a heading or a help-only row.
  const char *key;
  SwitchHandler handler;
  // The form as the help shows it, "_" standing for the switch character
  // ("_w [<rows>]"); null for a heading or a row never listed.
  const char *form;
  // The description after "form: ", continued on lines of its own after
  // "\n"; the whole line of a heading; null when the form says it all.
  const char *text;
  // For a long option: its handler, and whether "--option=value" is taken.
  LongOptionHandler option = nullptr;
  bool takesValue = false;
};

struct SwitchTable {
  const SwitchRow *rows;
  int count;
};

extern const SwitchTable switchTable;          // the rows of _H up to its graphics part
extern const SwitchTable graphicsSwitchTable;  // the graphics part of _H (_X and _HX)
extern const SwitchTable extendedSwitchTable;  // the rows of _Y

// The handler of the family letter c, or null for no switch.
SwitchHandler SwitchHandlerOf(unsigned char c);
// The row of the long option word is ("--name" or "--name=value"), or null.
const SwitchRow *LongOptionRow(const char *word);
// The help lines of a row: " form: text" and its continuation lines, or the
// heading; none for a row never listed.
std::vector<std::string> HelpLinesOf(const SwitchRow &row);
