// The text printer: counting, clipping, the page pause, ANSI colour and the
// special characters; the message printers; line input; storage blocks.
#include "text/text_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/printf_format.h"

namespace {

constexpr char kPagePausePrompt[] = "Press return to continue scrolling";
constexpr char kPromptMark[] = " > ";
constexpr char kMsgTooFewArgs[] = "Too few options to switch %c%s";
constexpr char kMsgOutOfRange[] = "Value %d passed to switch %c%s out of range.\n";
constexpr char kMsgWordOutOfRange[] = "Value %s passed to switch %c%s out of range.\n";
constexpr char kMsgNotAllowed[] = "The switch %c%s is not allowed now.\n";
constexpr char kMsgUnknownSwitch[] = "Unknown switch '%s'";
TerminationHandler terminationHandler = nullptr;

constexpr char kMsgStdoutFailed[] = "%s: Standard output could not be written completely: %s.\n";

constexpr int kLineLimit = 254;           // characters ReadLine keeps at most
constexpr int kPauseReplySize = 80;
constexpr size_t kPrintChunk = 1024;      // bytes PrintText writes at once
constexpr size_t kLongestUtf8 = 3;        // bytes of the longest special character

struct SpecialChar {
  char code;         // the program's byte
  int pcCode;        // code page 437
  const char *utf8;  // what the terminal is sent
};

const SpecialChar kSpecialChars[] = {
    {kCharDegree, 248, "\xC2\xB0"},          {kCharBoxVertical, 179, "\xE2\x94\x82"},
    {kCharBoxHorizontal, 196, "\xE2\x94\x80"}, {kCharBoxCross, 197, "\xE2\x94\xBC"},
    {kCharBoxTopLeft, 218, "\xE2\x94\x8C"},   {kCharBoxTopRight, 191, "\xE2\x94\x90"},
    {kCharBoxBottomLeft, 192, "\xE2\x94\x94"}, {kCharBoxBottomRight, 217, "\xE2\x94\x98"},
    {kCharBoxTeeUp, 193, "\xE2\x94\xB4"},     {kCharBoxTeeDown, 194, "\xE2\x94\xAC"},
    {kCharBoxTeeLeft, 180, "\xE2\x94\xA4"},   {kCharBoxTeeRight, 195, "\xE2\x94\x9C"},
};

// Where the switches being applied come from ("File 'x', line 3: "), put
// before every warning and error; empty for the command line and the prompt.
std::string messageContext;

// A clipped character's UTF-8 continuation bytes are dropped with it.
bool droppingCharacter = false;
// PrintUserText is printing: no byte is a special character.
bool printingUserText = false;
// A page pause never starts while one is being answered (the exit line of a
// "q" reply must not ask again).
bool pausing = false;
// Whether standard output and standard input are both terminals: -1 not
// asked yet in this pass. Asked once per pass, not once per line (the
// question is a system call), as nothing in a pass moves either of them.
int bothTerminals = -1;

bool IsContinuationByte(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Most texts are short: one formatting pass into a buffer on the stack, a
// second one only for a text that does not fit.
constexpr int kShortText = 256;

std::string VStringF(const char *format, va_list ap) {
  char shortText[kShortText];
  va_list copy;
  va_copy(copy, ap);
  int n = FormatPrintfV(shortText, sizeof shortText, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  if (n < kShortText) return std::string(shortText, static_cast<size_t>(n));
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, ap);
  return std::string(buf.data(), static_cast<size_t>(n));
}

// Ordinary output must reach the terminal before a message on standard error.
void FlushBeforeMessage() {
  std::fflush(is.outputStream);
  if (is.outputStream != stdout) std::fflush(stdout);
}

void PagePause() {
  pausing = true;
  char reply[kPauseReplySize];
  {
    ScopedValue<int> plain(us.ansiLevel, 0);
    ReadLine(kPagePausePrompt, reply, sizeof reply);
  }
  is.lineCount = 0;
  switch (reply[0]) {
    case '.':
    case 'q':
      EndProgram(2);
      break;
    case '8':
      us.clipAt80 = !us.clipAt80;
      break;
    case 'Q':
      us.pageRows = 0;
      break;
    case 'k':
      if (us.ansiLevel) SetAnsiColor(-1);
      us.ansiLevel = us.ansiLevel ? 0 : 1;
      us.specialChars = !us.specialChars;
      break;
    default:
      break;
  }
  pausing = false;
}

}  // namespace

char PcChar(int pcCode) {
  for (const SpecialChar &s : kSpecialChars)
    if (s.pcCode == pcCode) return s.code;
  return '?';
}

const char *SpecialCharUtf8(char c) {
  for (const SpecialChar &s : kSpecialChars)
    if (s.code == c) return s.utf8;
  return nullptr;
}

std::string StringF(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = VStringF(format, ap);
  va_end(ap);
  return s;
}

void ResetTextOutputState() {
  droppingCharacter = false;
  pausing = false;
  bothTerminals = -1;
  messageContext.clear();
}

TerminationHandler SetTerminationHandler(TerminationHandler handler) {
  TerminationHandler previous = terminationHandler;
  terminationHandler = handler;
  return previous;
}

void EndProgram(int code) {
  if (terminationHandler) terminationHandler(code);
}

std::string SetMessageContext(const std::string &context) {
  std::string before = messageContext;
  messageContext = context;
  return before;
}

void ResetPageCount() {
  is.lineCount = 0;
  bothTerminals = -1;
}

bool PagePausePossible() {
  if (is.outputStream != stdout || us.pageRows <= 0) return false;
  if (bothTerminals < 0) bothTerminals = isatty(STDOUT_FILENO) && isatty(STDIN_FILENO);
  return bothTerminals != 0;
}

bool PagePauseDue() { return is.lineCount >= us.pageRows && PagePausePossible(); }

LinePlace CurrentLinePlace() { return LinePlace{is.columnCount, droppingCharacter}; }

void SetLinePlace(const LinePlace &place) {
  is.columnCount = place.column;
  droppingCharacter = place.dropping;
}

void WritePrinted(const char *text, size_t size, int lines, const LinePlace &end) {
  if (size) std::fwrite(text, 1, size, is.outputStream);
  is.lineCount += lines;
  SetLinePlace(end);
}

void PrintText(const char *text) {
  // The text is translated into this chunk and handed to the stream in one
  // write: stdio's per-call cost, not the bytes, is what a character at a
  // time pays for. Nothing stays here after the call, so the stream (and
  // whoever flushes or checks it) sees every character in order, and a page
  // pause finds everything before it written.
  char chunk[kPrintChunk];
  size_t used = 0;
  auto writeChunk = [&]() {
    if (used) std::fwrite(chunk, 1, used, is.outputStream);
    used = 0;
  };
  for (const char *p = text; *p; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x80 && c != '\n') {
      // A run of single-byte characters: each takes a column, and those
      // from the clipping column on are dropped.
      const char *end = p;
      while (static_cast<unsigned char>(*end) < 0x80 && *end && *end != '\n') end++;
      int run = static_cast<int>(end - p);
      int kept = run;
      if (us.clipAt80) {
        int room = us.interpretColumns - 1 - is.columnCount;
        kept = room < 0 ? 0 : room < run ? room : run;
      }
      is.columnCount += run;
      droppingCharacter = us.clipAt80 && is.columnCount >= us.interpretColumns;
      while (kept > 0) {
        size_t room = sizeof chunk - kLongestUtf8 - used;
        size_t n = static_cast<size_t>(kept) < room ? static_cast<size_t>(kept) : room;
        std::memcpy(chunk + used, p, n);
        used += n;
        p += n;
        run -= static_cast<int>(n);
        kept -= static_cast<int>(n);
        if (used >= sizeof chunk - kLongestUtf8) writeChunk();
      }
      p += run - 1;
      continue;
    }
    if (c == '\n') {
      is.lineCount++;
      is.columnCount = 0;
      droppingCharacter = false;
    } else if (IsContinuationByte(c)) {
      if (droppingCharacter) continue;
    } else {
      is.columnCount++;
      droppingCharacter = us.clipAt80 && is.columnCount >= us.interpretColumns;
      if (droppingCharacter) continue;
    }
    // Every special-character byte lies at 0xC0 and above, and the program
    // prints them only with _k0: otherwise such a byte is the user's own
    // (a name or a text file that is not UTF-8) and goes out as given.
    const char *utf8 =
        c >= 0xC0 && us.specialChars && !printingUserText ? SpecialCharUtf8(*p) : nullptr;
    if (utf8) {
      while (*utf8) chunk[used++] = *utf8++;
    } else {
      chunk[used++] = static_cast<char>(c);
    }
    if (used > sizeof chunk - kLongestUtf8) writeChunk();
    if (c == '\n' && !pausing && PagePauseDue()) {
      writeChunk();
      PagePause();
    }
  }
  writeChunk();
}

void PrintUserText(const char *text) {
  ScopedValue<bool> user(printingUserText, true);
  PrintText(text);
}

void PrintF(const char *format, ...) {
  char shortText[kShortText];
  va_list ap, copy;
  va_start(ap, format);
  va_copy(copy, ap);
  int n = FormatPrintfV(shortText, sizeof shortText, format, copy);
  va_end(copy);
  if (n >= 0 && n < kShortText) {
    va_end(ap);
    PrintText(shortText);
    return;
  }
  std::string s = VStringF(format, ap);
  va_end(ap);
  PrintText(s.c_str());
}

void PrintChar(char c) {
  char s[2] = {c, 0};
  PrintText(s);
}

void PrintRepeated(char c, int count) {
  if (count <= 0) return;
  PrintText(std::string(static_cast<size_t>(count), c).c_str());
}

void PrintToScreen(const char *text) {
  ScopedValue<FILE *> screen(is.outputStream, stdout);
  PrintText(text);
}

namespace {

// The escape sequence that selects a colour (-1 the normal one, -2 reverse
// video), or nothing when colours are off.
std::string AnsiEscape(int color) {
  if (us.ansiLevel == 0 || color < -2 || (color == -2 && us.ansiLevel < 2)) return "";
  if (color == -1) return StringF("%c[0m", 27);
  if (color == -2) return StringF("%c[7m", 27);
  return StringF("%c[%c;%dm", 27, color > 7 ? '1' : '0', 30 + color % 8);
}

}  // namespace

void SetAnsiColor(int color) {
  const std::string escape = AnsiEscape(color);
  if (escape.empty()) return;
  // The escape sequence takes no room on the line.
  ScopedValue<int> column(is.columnCount, 0);
  PrintText(escape.c_str());
}

// A message carries its colour on its own stream: neither an _os file nor a
// piped standard output gets escapes for text that went to standard error.
namespace {
MessageCatcher messageCatcher = nullptr;
}  // namespace

MessageCatcher SetMessageCatcher(MessageCatcher catcher) {
  MessageCatcher previous = messageCatcher;
  messageCatcher = catcher;
  return previous;
}

void PrintNotice(const char *message) {
  if (messageCatcher) return messageCatcher(0, message);
  FlushBeforeMessage();
  std::fprintf(stderr, "%s%s%s\n", AnsiEscape(kYellow).c_str(), message, AnsiEscape(-1).c_str());
}

void PrintWarning(const char *message) {
  if (messageCatcher) return messageCatcher(1, (messageContext + message).c_str());
  FlushBeforeMessage();
  std::fprintf(stderr, "%s%s%s%s\n", AnsiEscape(kRed).c_str(), messageContext.c_str(), message,
               AnsiEscape(-1).c_str());
}

void PrintError(const char *message) {
  if (messageCatcher) {
    messageCatcher(2, (messageContext + message).c_str());
    return EndProgram(-1);
  }
  FlushBeforeMessage();
  std::fprintf(stderr, "%s%s: %s%s%s\n", AnsiEscape(kRed).c_str(), kProgramName,
               messageContext.c_str(), message, AnsiEscape(-1).c_str());
  EndProgram(-1);
}

void ReportTooFewArgs(const char *switchName) {
  PrintError(StringF(kMsgTooFewArgs, kSwitchChar, switchName).c_str());
}

void ReportWordOutOfRange(const char *switchName, const char *word) {
  PrintError(StringF(kMsgWordOutOfRange, word ? word : "", kSwitchChar, switchName).c_str());
}

void ReportOutOfRange(const char *switchName, int value) {
  PrintError(StringF(kMsgOutOfRange, value, kSwitchChar, switchName).c_str());
}

void ReportNotAllowed(const char *switchName) {
  PrintError(StringF(kMsgNotAllowed, kSwitchChar, switchName).c_str());
}

void ReportUnknownSwitch(const char *word) {
  PrintError(StringF(kMsgUnknownSwitch, word).c_str());
}

int FinishStandardOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  int error = errno ? errno : EIO;
  std::fprintf(stderr, kMsgStdoutFailed, kProgramName, std::strerror(error));
  return 1;
}

FILE *PromptStream() { return us.charts.json ? stderr : stdout; }

bool ReadLine(const char *prompt, char *buffer, int size) {
  int limit = size - 1 < kLineLimit ? size - 1 : kLineLimit;
  int n = 0, c;
  bool any = false;
  {
    ScopedValue<FILE *> screen(is.outputStream, PromptStream());
    PrintText(prompt);
    SetAnsiColor(kYellow);
    PrintText(kPromptMark);
    SetAnsiColor(-1);
    std::fflush(is.outputStream);

    // A longer line is read to its end so that its tail is not taken for
    // the next reply.
    while ((c = std::fgetc(stdin)) != EOF) {
      any = true;
      if (c == '\n') break;
      if (n < limit) buffer[n++] = static_cast<char>(c);
    }
    if (size > 0) buffer[n] = 0;
  }
  is.columnCount = 0;
  if (!any) {
    EndProgram(2);
    // Exiting is disallowed, but nothing more can ever be read: looping on
    // would spin for ever, so the program ends all the same.
    std::exit(FinishStandardOutput(2));
  }
  while (n > 0 && (static_cast<unsigned char>(buffer[n - 1]) < 32 || buffer[n - 1] == 127))
    buffer[--n] = 0;
  return true;
}
