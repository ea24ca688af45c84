// Command files, the default settings file, data-file search and macros.
#pragma once

#include <cstdio>
#include <string>

// Open kinds for OpenDataFile.
enum DataFileKind { kOpenTextRead = 0, kOpenBinaryRead = 1 };

// Finds name through the data-file search and opens it; null when not found.
FILE *OpenDataFile(const char *name, int kind);
// Finds name through the data-file search; on success stores the path found.
bool LocateDataFile(const char *name, std::string *pathFound);
// Reads a command file (or continues the open stream). 1 when the whole file
// was processed, 0 otherwise.
int ReadSwitchFile(const char *name, FILE *open);
// Applies a string of switches; 1 when the string is null.
int RunSwitchString(const char *switches);

// The 48 macros (_M0 defines, _M runs); entries 1..48, null when undefined.
extern const char *macroText[49];
void DefineMacro(int number, const char *switches);
// Runs macro 1..48 (restoring the main chart into the current chart first
// when it is not empty); the result of ApplySwitches, 1 when undefined.
int RunMacro(int number);
// A string taken from a switch word that must outlive the word: words of the
// process's own argument vector are kept in place, others are copied.
const char *KeepSwitchString(const char *word);
