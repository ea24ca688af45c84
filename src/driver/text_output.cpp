// Minimal printer: writes through to the output stream. Paging, clipping
// and colour arrive with the full text-output module.
#include "driver/text_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/main_loop.h"
#include "driver/settings.h"

// Sends program text through one printer that keeps the line and column counts in the shared state
// beside the current output stream. The other print calls build their text and hand it to
// PrintText, so the counts stay right whichever is used. Messages bypass this and go to standard
// error, leaving the counts alone. Errors also call TerminateProgram, which can return, so callers
// of the error reports must be ready to carry on.
void PrintText(const char *text) {
  for (const char *p = text; *p; p++) {
    if (*p == '\n') {
      is.lineCount++;
      is.columnCount = 0;
    } else {
      // Counts bytes, so a two-byte UTF-8 character adds 2.
      is.columnCount++;
    }
    std::fputc(*p, is.outputStream);
  }
}

void PrintF(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list copy;
  // The measuring pass uses up its argument list, so the second pass needs one of its own.
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // n leaves out the terminator, hence the extra byte; a negative n, a formatting failure, still
  // gives a valid one-byte buffer.
  std::vector<char> buf(n > 0 ? n + 1 : 1);
  std::vsnprintf(buf.data(), buf.size(), format, ap);
  va_end(ap);
  PrintText(buf.data());
}

void PrintChar(char c) {
  char s[2] = {c, 0};
  PrintText(s);
}

void PrintRepeated(char c, int count) {
  for (int i = 0; i < count; i++) PrintChar(c);
}

void PrintToScreen(const char *text) {
  FILE *saved = is.outputStream;
  is.outputStream = stdout;
  PrintText(text);
  is.outputStream = saved;
}

void SetAnsiColor(int) {}

void PrintNotice(const char *message) { std::fprintf(stderr, "%s\n", message); }

void PrintWarning(const char *message) { std::fprintf(stderr, "%s\n", message); }

void PrintError(const char *message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message);
  TerminateProgram(-1);
}

void ReportTooFewArgs(const char *switchName) {
  std::string m = std::string("Too few options to switch ") + kSwitchChar + switchName;
  PrintError(m.c_str());
}

void ReportOutOfRange(const char *switchName, int value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Value %d passed to switch %c", value, kSwitchChar);
  // The name is joined outside the fixed buffer because its length is not bounded.
  std::string m = std::string(buf) + switchName + " out of range.\n";
  PrintError(m.c_str());
}

void ReportNotAllowed(const char *switchName) {
  std::string m = std::string("The switch ") + kSwitchChar + switchName + " is not allowed now.\n";
  PrintError(m.c_str());
}

void ReportUnknownSwitch(const char *word) {
  std::string m = std::string("Unknown switch '") + word + "'";
  PrintError(m.c_str());
}

void ReportEphemerisFile(const char *fileName, long position) {
  char buf[64];
  // A negative position stands for a file not found; zero or more is the place of the damage.
  if (position < 0) {
    std::string m = std::string("Ephemeris file ") + fileName + " not found.\n";
    PrintWarning(m.c_str());
  } else {
    std::snprintf(buf, sizeof buf, " is damaged at position %ld.\n", position);
    std::string m = std::string("Ephemeris file ") + fileName + buf;
    PrintWarning(m.c_str());
  }
}

void *AllocateBlock(long sizeBytes, bool, const char *purpose) {
  // A size of zero or less gives null without calling malloc, and is warned about like a failed
  // allocation if purpose is set. The caller owns the block and releases it with free.
  void *p = sizeBytes > 0 ? std::malloc(static_cast<size_t>(sizeBytes)) : nullptr;
  if (!p && purpose) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s: Not enough memory for %s (%ld bytes).", kProgramName,
                  purpose, sizeBytes);
    PrintWarning(buf);
  }
  return p;
}

bool ReadLine(const char *prompt, char *buffer, int size) {
  FILE *saved = is.outputStream;
  is.outputStream = stdout;
  PrintText(prompt);
  PrintText(" > ");
  std::fflush(stdout);
  // Leaves room for the terminator: size 80 allows 79 characters, size 1000 allows 254. size must
  // be at least 1.
  int limit = size - 1 < 254 ? size - 1 : 254;
  int n = 0, c;
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF) {
    // Tells an empty line, which succeeds with an empty buffer, from input that ended before any
    // character.
    any = true;
    if (c == '\n') break;
    // Characters past the limit are read and dropped, so the rest of a long line is not taken as
    // the next answer.
    if (n < limit) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = 0;
  is.outputStream = saved;
  // The newline typed by the user was not counted by PrintText, so the column is reset here.
  is.columnCount = 0;
  if (!any) {
    TerminateProgram(2);
    // Exiting is disallowed, but nothing more can ever be read: looping on
    // would spin for ever, so the program ends all the same.
    std::fflush(stdout);
    std::exit(2);
  }
  while (n > 0 && static_cast<unsigned char>(buffer[n - 1]) < 32) buffer[--n] = 0;
  return true;
}
