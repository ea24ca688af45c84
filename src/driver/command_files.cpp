// Command files (placeholder: nothing found yet).
#include "driver/command_files.h"

// Macro texts live as bare pointers in a table indexed by macro number, while the file and
// switch-string calls return fixed results.
FILE *OpenDataFile(const char *, int) { return nullptr; }

bool LocateDataFile(const char *, std::string *) { return false; }

int ReadSwitchFile(const char *, FILE *) { return 0; }

int RunSwitchString(const char *) { return 1; }

const char *macroText[49];

// Keeps the pointer, not a copy, so the text must outlive its entry; number must be within 0..48.
void DefineMacro(int number, const char *switches) { macroText[number] = switches; }

int RunMacro(int) { return 1; }

const char *KeepSwitchString(const char *word) { return word; }
