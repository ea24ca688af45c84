// Command files, the default settings file, the macro table and the rule that decides which switch strings are copied.
#include "app/command_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/scoped_value.h"
#include "core/settings.h"
#include "app/switches.h"
#include "text/text_output.h"

const char *macroText[49];

namespace {

constexpr char kMsgContext[] = "File '%s', line %d: ";
constexpr char kMsgBadCommandFile[] =
    "The command file '%s' is not in any valid format (character %d).";
constexpr char kMsgNoStringMemory[] = "%s: Not enough near memory for string (%d bytes).";
constexpr char kMsgMacroTooDeep[] =
    "Macro %d not run: macros may run other macros only %d deep.";
constexpr char kMsgTooManySwitches[] =
    "Macros and command files may run at most %ld switches in one pass; the rest is not run.";
constexpr char kMsgTooManyChars[] =
    "Macros and command files may run at most %ld characters of switches in one pass; "
    "the rest is not run.";
constexpr char kMsgLineTooLong[] =
    "A line of the command file '%s' is longer than %d characters; reading stops there.";
constexpr char kMsgFileTooDeep[] =
    "Command file '%s' not read: command files may load other command files only %d deep.";

// A command file line holds at most this many characters; a longer line is
// cut and its remainder read as the next line.
constexpr int kCommandLineChars = 255;
// The code a command file's first character is reported with at end of file.
constexpr int kEndOfFileCode = 255;
// The first character of every command file.
constexpr int kCommandFileMark = '@';

int programArgCount = 0;
char **programArgs = nullptr;

int macroDepth = 0;
// Set when a macro run was refused for nesting: every macro run is refused
// until the outermost one returns, so that macros calling themselves several
// times cannot multiply their runs.
bool macroNestingExceeded = false;
int commandFileDepth = 0;
// Set when a file was refused for nesting: every file is refused until the
// outermost one is read, so that files (or macros) loading themselves from
// several lines cannot multiply their reads into hours.
bool fileNestingExceeded = false;

// What the pass's macros and command files ran so far; once the budget is
// spent every further line and macro is refused until the next pass.
long expandedSwitches = 0;
long expandedChars = 0;
bool expansionBudgetSpent = false;

// Counts a line or macro text about to run against the pass's budget. False
// (after the error) when it would exceed it.
bool ChargeExpansion(int switchWords, size_t chars) {
  if (expansionBudgetSpent) return false;
  expandedSwitches += switchWords;
  expandedChars += static_cast<long>(chars > static_cast<size_t>(kMaxExpandedChars)
                                         ? kMaxExpandedChars + 1
                                         : chars);
  if (expandedSwitches <= kMaxExpandedSwitches && expandedChars <= kMaxExpandedChars) return true;
  expansionBudgetSpent = true;
  if (expandedSwitches > kMaxExpandedSwitches)
    PrintError(StringF(kMsgTooManySwitches, kMaxExpandedSwitches).c_str());
  else
    PrintError(StringF(kMsgTooManyChars, kMaxExpandedChars).c_str());
  return false;
}

// Copies made by KeepSwitchString live as long as the process. Each block
// starts with the link to the block kept before it, so that every copy stays
// reachable from keptStrings even after the record that used it moved on.
void *keptStrings = nullptr;

bool IsProgramArgument(const char *word) {
  std::less<const char *> before;
  for (int i = 0; i < programArgCount; i++) {
    const char *arg = programArgs[i];
    if (!arg) continue;
    if (!before(word, arg) && !before(arg + std::strlen(arg), word)) return true;
  }
  return false;
}

// Whether the line's first word has ";" for its switch letter, which makes
// the whole line a comment.
bool IsCommentLine(const char *line) {
  while (*line == ' ' || *line == '\t') line++;
  if (*line == '"') line++;
  if (*line == '-' || *line == '/' || *line == '_' || *line == '=' || *line == ':') line++;
  return *line == ';';
}

void SkipRestOfLine(FILE *f) {
  int c;
  do c = std::fgetc(f);
  while (c != EOF && c >= ' ');
  if (c != EOF) std::ungetc(c, f);
}

// Reads the lines of an open command file and applies each. 1 at the end of
// the file, 0 at the first line whose switches fail. A file in no valid
// format is an error when it was asked for (a chart file), a warning for the
// default settings file.
int ReadSwitchLines(const char *name, FILE *f, bool required) {
  int first = std::fgetc(f);
  if (first != EOF) std::ungetc(first, f);
  if (first != kCommandFileMark) {
    std::string m = StringF(kMsgBadCommandFile, name ? name : "",
                            first == EOF ? kEndOfFileCode : first);
    if (required)
      PrintError(m.c_str());
    else
      PrintWarning(m.c_str());
    return 0;
  }
  // The line number messages name: one more for every line end passed.
  int lineNumber = 1;
  for (;;) {
    int c;
    do {
      c = std::fgetc(f);
      if (c == '\n') lineNumber++;
    } while (c != EOF && c < ' ');
    if (c == EOF) return 1;

    char line[kCommandLineChars + 1];
    int n = 0;
    line[n++] = static_cast<char>(c);
    while (n < kCommandLineChars) {
      c = std::fgetc(f);
      if (c == EOF || c < ' ') break;
      line[n++] = static_cast<char>(c);
    }
    line[n] = 0;
    // The end of this line counts once its switches have run.
    int endsHere = c == '\n' ? 1 : 0;
    bool tooLong = false;
    if (n == kCommandLineChars) {
      c = std::fgetc(f);
      if (c != EOF && c >= ' ') tooLong = true;
      if (c != EOF) std::ungetc(c, f);
    }

    // A comment stays a comment however long it is: the whole line is
    // passed over, and nothing of it is split or applied.
    if (IsCommentLine(line)) {
      if (tooLong) SkipRestOfLine(f);
      lineNumber += endsHere;
      continue;
    }
    // The rest of a longer line is never read as a line of its own, and its
    // cut last word is not applied either.
    if (tooLong) {
      PrintError(StringF(kMsgLineTooLong, name ? name : "", kCommandLineChars).c_str());
      return 0;
    }

    size_t chars = std::strlen(line);
    char *argv[kMaxLineWords];
    int argc = SplitCommandLine(line, argv);
    if (!ChargeExpansion(argc, chars)) return 0;
    std::string outer = SetMessageContext(StringF(kMsgContext, name ? name : "", lineNumber));
    int ok = ApplySwitches(argc, argv);
    SetMessageContext(outer);
    if (!ok) return 0;
    lineNumber += endsHere;
  }
}

}  // namespace

int ReadSwitchFile(const char *name, FILE *open) {
  if (fileNestingExceeded) return 0;
  if (commandFileDepth >= kMaxCommandFileNesting) {
    fileNestingExceeded = true;
    PrintError(StringF(kMsgFileTooDeep, name ? name : "", kMaxCommandFileNesting).c_str());
    return 0;
  }
  FILE *f = open ? open : OpenDataFile(name, kOpenOptional);
  if (!f) return 0;

  // The words of a file line live in a local buffer: _o records none of them.
  int result;
  {
    ScopedValue<bool> notInPlace(is.argStringsInPlace, false);
    ScopedValue<int> depth(commandFileDepth, commandFileDepth + 1);
    result = ReadSwitchLines(name, f, open != nullptr);
  }
  if (commandFileDepth == 0) fileNestingExceeded = false;

  if (!open) std::fclose(f);
  return result;
}

int RunSwitchString(const char *switches) {
  if (!switches) return 1;
  if (ciChart[kMainChart].month != -1) ciChart[kCurrentChart] = ciChart[kMainChart];

  // The whole text is split, however long: cutting it could change what its
  // last word means.
  size_t chars = std::strlen(switches);
  if (chars > static_cast<size_t>(kMaxExpandedChars)) return ChargeExpansion(0, chars) ? 1 : 0;
  std::vector<char> line(switches, switches + chars + 1);
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line.data(), argv);
  if (!ChargeExpansion(argc, chars)) return 0;

  int result;
  {
    ScopedValue<bool> notInPlace(is.argStringsInPlace, false);
    result = ApplySwitches(argc, argv);
  }

  ciChart[kMainChart] = ciChart[kCurrentChart];
  return result;
}

void DefineMacro(int number, const char *switches) {
  if (number < 1 || number > kMacroCount) return;
  macroText[number] = switches;
}

int RunMacro(int number) {
  if (number < 1 || number > kMacroCount) return 0;
  if (!macroText[number]) return 1;
  if (macroNestingExceeded) return 0;
  if (macroDepth >= kMaxMacroNesting) {
    macroNestingExceeded = true;
    PrintWarning(StringF(kMsgMacroTooDeep, number, kMaxMacroNesting).c_str());
    return 0;
  }
  int result;
  {
    ScopedValue<int> depth(macroDepth, macroDepth + 1);
    result = RunSwitchString(macroText[number]);
  }
  if (macroDepth == 0) macroNestingExceeded = false;
  return result;
}

const char *KeepSwitchString(const char *word) {
  if (!word) return nullptr;
  if (IsProgramArgument(word)) return word;
  size_t size = std::strlen(word) + 1;
  char *block = static_cast<char *>(std::malloc(sizeof keptStrings + size));
  if (!block) {
    int shown = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
    PrintWarning(StringF(kMsgNoStringMemory, kProgramName, shown).c_str());
    return nullptr;
  }
  std::memcpy(block, &keptStrings, sizeof keptStrings);
  keptStrings = block;
  char *copy = block + sizeof keptStrings;
  std::memcpy(copy, word, size);
  return copy;
}

void ReleaseKeptStrings() {
  while (keptStrings) {
    void *earlier;
    std::memcpy(&earlier, keptStrings, sizeof earlier);
    std::free(keptStrings);
    keptStrings = earlier;
  }
}

void ResetCommandFileState() {
  for (const char *&text : macroText) text = nullptr;
  macroDepth = 0;
  macroNestingExceeded = false;
  commandFileDepth = 0;
  fileNestingExceeded = false;
  StartExpansionBudget();
  programArgCount = 0;
  programArgs = nullptr;
}

void RecordProgramArguments(int argc, char **argv) {
  programArgCount = argv ? argc : 0;
  programArgs = argv;
}

void StartExpansionBudget() {
  expandedSwitches = 0;
  expandedChars = 0;
  expansionBudgetSpent = false;
}

const char *ProgramFilePath() {
  return programArgCount > 0 && programArgs ? programArgs[0] : nullptr;
}
