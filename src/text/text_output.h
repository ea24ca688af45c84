// The one text printer and its companions: line and column counting, page
// pause, clipping and ANSI colour; the message printers; line input; storage
// blocks.
//
// Special characters (_k0). With the special-characters flag on, charts use
// the PC degree mark and line-drawing characters instead of ':', '|', '-'
// and '+'. In the program's strings each of them is ONE byte, one of the
// kChar... constants below, so that a string's length stays its width in
// columns and printf field widths ("%-10s") pad it right. PrintText alone
// turns these bytes into their Unicode characters (UTF-8) as it writes them
// and counts each as one column. Write them only through the constants (or
// PcChar of the code page 437 number), never as literal PC codes: apart from
// the degree mark (248), └ (192) and ┴ (193) the byte values differ from code
// page 437, because those codes clash with UTF-8 text such as place names.
//
//   PrintChar(us.specialChars ? kCharBoxVertical : '|');
//   PrintRepeated(us.specialChars ? kCharBoxHorizontal : '-', 12);
//   PrintF("%c", PcChar(248));
//
// Other text is taken as UTF-8: a multi-byte character counts one column and
// is clipped whole.
#pragma once

#include <cstddef>
#include <string>

#include "core/memory.h"
#include "core/reporting.h"

constexpr char kCharDegree = static_cast<char>(0xF8);           // °  PC 248
constexpr char kCharBoxVertical = static_cast<char>(0xF5);      // │  PC 179
constexpr char kCharBoxHorizontal = static_cast<char>(0xF6);    // ─  PC 196
constexpr char kCharBoxCross = static_cast<char>(0xF7);         // ┼  PC 197
constexpr char kCharBoxTopLeft = static_cast<char>(0xF9);       // ┌  PC 218
constexpr char kCharBoxTopRight = static_cast<char>(0xFA);      // ┐  PC 191
constexpr char kCharBoxBottomLeft = static_cast<char>(0xC0);    // └  PC 192
constexpr char kCharBoxBottomRight = static_cast<char>(0xFB);   // ┘  PC 217
constexpr char kCharBoxTeeUp = static_cast<char>(0xC1);         // ┴  PC 193
constexpr char kCharBoxTeeDown = static_cast<char>(0xFC);       // ┬  PC 194
constexpr char kCharBoxTeeLeft = static_cast<char>(0xFD);       // ┤  PC 180
constexpr char kCharBoxTeeRight = static_cast<char>(0xFE);      // ├  PC 195

// The program's byte for a code page 437 special character (248, 179, 196,
// 197, 218, 191, 192, 217, 193, 194, 180, 195); '?' for any other code.
char PcChar(int pcCode);
// The UTF-8 text PrintText writes for a special-character byte, or null when
// the byte is not one of them.
const char *SpecialCharUtf8(char c);

// Prints text to the output stream with counting, clipping and paging.
void PrintText(const char *text);
// PrintText of the user's own text (a chart's name or place, a text file's
// line): its bytes go out as given, never taken for special characters.
void PrintUserText(const char *text);
// printf-style form of PrintText; any length.
void PrintF(const char *format, ...) __attribute__((format(printf, 1, 2)));
void PrintChar(char c);
void PrintRepeated(char c, int count);
// PrintText with the output stream temporarily set to standard output.
void PrintToScreen(const char *text);
// Colour index 0..15, -1 reset, -2 reverse video; only when ANSI is on.
void SetAnsiColor(int color);
// True when the newline just printed completes a page that must pause: the
// output goes to standard output, _YQ is positive and reached, and standard
// output and standard input are both terminals (a pipe or a file never
// pauses).
bool PagePauseDue();
// The conditions of PagePauseDue apart from the line count: a pause may
// come in this pass. Whether both ends are terminals is asked once per
// pass.
bool PagePausePossible();
// Starts the page's line count again and asks anew whether both ends are
// terminals (at the start of a pass).
void ResetPageCount();

// Where the printer stands on its line: the columns taken and whether the
// rest of a clipped character is being dropped. What PrintText does with the
// next character depends on nothing else.
struct LinePlace {
  int column;
  bool dropping;
  bool operator==(const LinePlace &o) const {
    return column == o.column && dropping == o.dropping;
  }
};
LinePlace CurrentLinePlace();
void SetLinePlace(const LinePlace &place);
// Writes text that PrintText made earlier into another stream from the
// place this printer stands at (special characters translated, lines
// clipped) as it stands: lines is the newlines in it, end the place it left
// the printer at. The caller makes sure no page pause could fall inside it.
void WritePrinted(const char *text, size_t size, int lines, const LinePlace &end);
// Forgets a half-clipped character and a page pause in progress.
void ResetTextOutputState();

// printf into a string of any length (messages built before printing).
std::string StringF(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Messages to standard error. While a command file is read, each warning
// and error starts with the file and line it comes from.
//
// Sets that start ("File 'zenotar.dat', line 3: ", or "" for none) and
// returns the one before, for the caller to put back.
std::string SetMessageContext(const std::string &context);
void PrintNotice(const char *message);
// A program that embeds the printer (the Python module) takes the notices,
// warnings and errors in place of standard error: kind 0 a notice, 1 a
// warning, 2 an error, the message without colours or the program's name.
// Null (the start-up state) prints them. Returns the catcher it replaces.
using MessageCatcher = void (*)(int kind, const char *message);
MessageCatcher SetMessageCatcher(MessageCatcher catcher);
void PrintWarning(const char *message);
// Prints "Zenotar: message" and ends the program (status 1) unless the
// prompt loop runs or exiting is disallowed.
void PrintError(const char *message);
void ReportTooFewArgs(const char *switchName);
void ReportOutOfRange(const char *switchName, int value);
// The range message with the word as typed, for a word that is no value of
// the switch at all ("NaN" for a longitude).
void ReportWordOutOfRange(const char *switchName, const char *word);
void ReportNotAllowed(const char *switchName);
void ReportUnknownSwitch(const char *word);
// ReportEphemerisFile (core/reporting.h) and AllocateBlock (core/memory.h)
// warn through the sink the application installs: PrintWarning.

// Ending the program: the printer asks the handler the application installs
// (ResetAllState installs TerminateProgram) with code 0 for a normal end, 2
// for an exit the user asked for and -1 after an error; the handler may
// return without ending. With no handler installed nothing ends.
using TerminationHandler = void (*)(int code);
// Installs handler (null: none); returns the one it replaces.
TerminationHandler SetTerminationHandler(TerminationHandler handler);
// Hands code to the installed handler.
void EndProgram(int code);

// Flushes everything printed to standard output. Returns status, or 1 after
// "Zenotar: Standard output could not be written completely: <reason>."
// when standard output failed (a full disk, /dev/full): the program's exit
// status at its end.
int FinishStandardOutput(int status);

// Where prompts and the text around them go: standard output, or standard
// error while standard output holds a JSON document (--json).
FILE *PromptStream();
// Prints the prompt and " > " on PromptStream, reads one line into buffer (at most
// min(254, size - 1) characters; the rest of a longer line is read and
// dropped), strips trailing control characters and returns true. At end of
// input ends the program with status 2, even when exiting is disallowed:
// nothing more can ever be read.
bool ReadLine(const char *prompt, char *buffer, int size);
