// Switch processing (placeholder core: the end switch, the prompt switches
// and unknown switches).
#include "driver/switches.h"

#include <cstring>

#include "driver/main_loop.h"
#include "driver/settings.h"
#include "driver/text_output.h"

// Cuts a typed line into an argument vector and applies the switches in such a vector to the
// shared settings. Words are ended in place, so argv points into line, which must stay writable
// and alive while argv is used. Index 0 holds the program name, which is why ApplySwitches starts
// at 1.
int SplitCommandLine(char *line, char **argv) {
  int argc = 0;
  argv[argc++] = const_cast<char *>(kProgramName);
  char *p = line;
  while (*p && argc < kMaxLineWords) {
    while (*p == ' ' || *p == '\t') p++;
    // Trailing blanks end here; otherwise they would add an empty word.
    if (!*p) break;
    argv[argc++] = p;
    while (*p && *p != ' ' && *p != '\t') p++;
    if (*p) *p++ = 0;
  }
  return argc;
}

int ApplySwitches(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *w = argv[i];
    // Drops one lead character at most: "-Q", "/Q" and "Q" all match "Q", but "--Q" does not.
    const char *s = (*w == '-' || *w == '/' || *w == '_' || *w == '=' || *w == ':') ? w + 1 : w;
    if (std::strcmp(s, ".") == 0) {
      TerminateProgram(2);
    } else if (std::strcmp(s, "Q") == 0) {
      us.promptAfter = !us.promptAfter;
    } else if (std::strcmp(s, "Q0") == 0) {
      us.promptAtStart = !us.promptAtStart;
      // Copies the new state rather than toggling, so both flags agree afterwards even if they
      // differed before.
      us.promptAfter = us.promptAtStart;
    } else if (std::strcmp(s, "0q") == 0) {
      us.noExit = true;
    } else {
      ReportUnknownSwitch(w);
      // Later words are skipped, but switches already applied stay in force.
      return 0;
    }
  }
  return 1;
}

// When several requests are true, set wins over clear and clear over toggle; with none, the flag
// is unchanged.
void SetFlag(bool *flag, bool set, bool clear, bool toggle) {
  if (set)
    *flag = true;
  else if (clear)
    *flag = false;
  else if (toggle)
    *flag = !*flag;
}
