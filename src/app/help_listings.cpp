// The help lists and the credits box.
#include "app/help_listings.h"

#include <cstring>
#include <string>
#include <utility>

#include "calc/tables.h"
#include "core/settings.h"
#include "app/help_text.h"
#include "app/switch_table.h"
#include "text/text_output.h"

namespace {

// Gathers the help lists and the credits box into plain values first and prints them afterwards.
// The Compute functions collect rows from the switch tables and the stored key and credits texts;
// the Show functions pass each result to its printer. Help lines keep their stored form until
// PrintHelpLine, which picks the colours from that form and only then puts in the switch
// character. The box rows depend on each other through the printer's current colour, so they must
// be printed from the top row down.
constexpr char kSwitchHelpTitle[] = "%s (version %s) command switches:";
constexpr char kExtendedHelpTitle[] = "%s (version %s) obscure command switches:";
constexpr char kKeyHelpTitle[] = "%s graphics screen key press options (version %s):";
constexpr char kCreditsTitle[] = "** %s version %s **";

// Columns between the two side borders. It must stay even: the padding in PrintBoxLine balances
// odd texts on that assumption, and with an odd width every text row would miss the right edge by
// one.
constexpr int kBoxInnerWidth = 74;

void Append(HelpListing &listing, const HelpLines &lines) {
  for (int i = 0; i < lines.count; i++) listing.lines.emplace_back(lines.lines[i]);
}

// The help lines of the table's rows, in its order.
void AppendRows(HelpListing &listing, const SwitchTable &table) {
  for (int i = 0; i < table.count; i++)
    for (std::string &line : HelpLinesOf(table.rows[i])) listing.lines.push_back(std::move(line));
}

// The stored text with its placeholder shown as the switch character.
std::string Shown(const char *text, size_t length) {
  std::string s(text, length);
  for (char &c : s)
    if (c == '_') c = kSwitchChar;
  return s;
}

// Judges the stored form by its first four characters. " _H: ..." has a colon at index 3 and is
// green, while " _Hc ..." has a letter there and is dark green. Two leading spaces mark a
// continuation, which gets -1, the plain colour.
int HelpLineColor(const char *s, size_t length) {
  if (s[0] != ' ') return kRed;
  if (length < 2 || s[1] == ' ') return -1;
  if (s[1] == 'P' || (length >= 4 && (s[3] == ' ' || s[3] == ':'))) return kGreen;
  return kDkGreen;
}

struct BoxChars {
  char vertical, horizontal;
  char topLeft, topRight, bottomLeft, bottomRight, teeRight, teeLeft;
};

// Both sets are filled by position, so their order must follow the fields of BoxChars.
BoxChars CurrentBoxChars() {
  if (us.specialChars)
    return {kCharBoxVertical,   kCharBoxHorizontal,  kCharBoxTopLeft, kCharBoxTopRight,
            kCharBoxBottomLeft, kCharBoxBottomRight, kCharBoxTeeRight, kCharBoxTeeLeft};
  return {'|', '-', '+', '+', '+', '+', '|', '|'};
}

void PrintBorder(char left, char fill, char right) {
  PrintChar(left);
  PrintRepeated(fill, kBoxInnerWidth);
  PrintChar(right);
  PrintChar('\n');
}

}  // namespace

HelpListing ComputeGraphicsSwitchHelp() {
  HelpListing listing;
  AppendRows(listing, graphicsSwitchTable);
  return listing;
}

HelpListing ComputeSwitchHelp() {
  HelpListing listing;
  listing.lines.push_back(StringF(kSwitchHelpTitle, kProgramName, kVersion));
  AppendRows(listing, switchTable);
  AppendRows(listing, graphicsSwitchTable);
  return listing;
}

HelpListing ComputeExtendedSwitchHelp() {
  HelpListing listing;
  listing.lines.push_back(StringF(kExtendedHelpTitle, kProgramName, kVersion));
  AppendRows(listing, extendedSwitchTable);
  return listing;
}

HelpListing ComputeKeyHelp() {
  HelpListing listing;
  listing.lines.push_back(StringF(kKeyHelpTitle, kProgramName, kVersion));
  Append(listing, keyHelpRows);
  listing.lines.emplace_back();
  Append(listing, mouseHelpRows);
  return listing;
}

CreditsBox ComputeCredits() {
  CreditsBox box;
  box.rows.push_back({BoxRowKind::kTop, "", 0});
  box.rows.push_back({BoxRowKind::kText, StringF(kCreditsTitle, kProgramName, kVersion), kWhite});
  for (int i = 0; i < creditsLineCount; i++) {
    const CreditsLine &l = creditsLines[i];
    if (l.text)
      box.rows.push_back({BoxRowKind::kText, l.text, l.color});
    else
      box.rows.push_back({BoxRowKind::kSeparator, "", 0});
  }
  box.rows.push_back({BoxRowKind::kBottom, "", 0});
  return box;
}

void PrintHelpLine(const char *line) {
  size_t length = std::strlen(line);
  bool keyRow = length >= 2 && line[0] == ' ' && line[1] == 'P';
  // The head ends at the first colon, or in a key row at the space before
  // "to"; the character it ends at still belongs to it.
  size_t head = 0;
  // For " Press 'H' or '?' to display" the space before "or" is passed over and the one before
  // "to" ends the head. Reading one past head is fine at the last character, where it meets the
  // terminator.
  while (head < length && line[head] != ':' &&
         !(keyRow && line[head] == ' ' && line[head + 1] == 't'))
    head++;
  // Without a colon or "to" the head is already the whole line; stepping further would make the
  // length of the rest wrap around.
  if (head < length) head++;
  SetAnsiColor(HelpLineColor(line, length));
  PrintText(Shown(line, head).c_str());
  SetAnsiColor(-1);
  PrintText(Shown(line + head, length - head).c_str());
  PrintChar('\n');
}

void PrintHelpListing(const HelpListing &listing) {
  for (const std::string &line : listing.lines) {
    // HelpLineColor would take an empty line for a heading, as its first character is not a space.
    if (line.empty())
      PrintChar('\n');
    else
      PrintHelpLine(line.c_str());
  }
  SetAnsiColor(-1);
}

void PrintBoxLine(const CreditsRow &row) {
  const BoxChars b = CurrentBoxChars();
  switch (row.kind) {
    case BoxRowKind::kTop:
      SetAnsiColor(kRed);
      PrintBorder(b.topLeft, b.horizontal, b.topRight);
      break;
    case BoxRowKind::kSeparator:
      // Sets no colour: the red comes from the top row or from the end of the text row before.
      PrintBorder(b.teeRight, b.horizontal, b.teeLeft);
      break;
    case BoxRowKind::kBottom:
      PrintBorder(b.bottomLeft, b.horizontal, b.bottomRight);
      break;
    case BoxRowKind::kText: {
      int length = static_cast<int>(row.text.size());
      // Cutting comes before the padding is computed, so pad cannot go negative. A text of 69
      // gives pad 2: 3 spaces, 69 characters and 2 spaces fill the 74 columns.
      if (length > kBoxInnerWidth) length = kBoxInnerWidth;
      int pad = (kBoxInnerWidth - length) / 2;
      PrintChar(b.vertical);
      // An odd text leaves one space over: it goes on the left.
      PrintRepeated(' ', pad + (length % 2));
      SetAnsiColor(row.color);
      PrintText(row.text.substr(0, static_cast<size_t>(length)).c_str());
      PrintRepeated(' ', pad);
      // Back to red for this border and also for the row that follows.
      SetAnsiColor(kRed);
      PrintChar(b.vertical);
      PrintChar('\n');
      break;
    }
  }
}

void PrintCreditsBox(const CreditsBox &box) {
  for (const CreditsRow &row : box.rows) PrintBoxLine(row);
  // The bottom border leaves red switched on, which would otherwise colour whatever is printed
  // next.
  SetAnsiColor(-1);
}

// Each call computes its listing afresh, so nothing is kept between calls.
void ShowSwitchHelp() { PrintHelpListing(ComputeSwitchHelp()); }
void ShowGraphicsSwitchHelp() { PrintHelpListing(ComputeGraphicsSwitchHelp()); }
void ShowExtendedSwitchHelp() { PrintHelpListing(ComputeExtendedSwitchHelp()); }
void ShowKeyHelp() { PrintHelpListing(ComputeKeyHelp()); }
void ShowCredits() { PrintCreditsBox(ComputeCredits()); }
