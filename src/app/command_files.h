// Command files, the default settings file and macros.
#pragma once

#include <cstdio>
#include <string>

#include "text/data_files.h"

// The default settings file read at start-up.
constexpr const char *kDefaultSettingsFile = "zenotar.dat";
// Macro numbers run 1..kMacroCount (settings.h).
// Macros running macros, and command files loading command files, stop at
// these depths.
constexpr int kMaxMacroNesting = 16;
constexpr int kMaxCommandFileNesting = 16;
// The work macros and command files may cause in one pass, however they
// nest: the switches of the lines and macro texts they run, and the
// characters of those texts (which bound the copies their switches keep).
constexpr long kMaxExpandedSwitches = 100000;
constexpr long kMaxExpandedChars = 16L << 20;

// Reads a command file (or continues the open stream, positioned at its
// first character; the caller closes a stream it passed). 1 when the whole
// file was processed, 0 otherwise. A file opened here (the default settings
// file) that is in no valid format is warned about; a stream passed in is a
// chart file asked for, and its failures are errors.
int ReadSwitchFile(const char *name, FILE *open);
// Applies a string of switches with the main chart as the current chart, and
// makes the resulting current chart the main chart; 1 when the string is null.
int RunSwitchString(const char *switches);

// The 48 macros (_M0 defines, _M runs); entries 1..48, null when undefined.
extern const char *macroText[49];
void DefineMacro(int number, const char *switches);
// Runs macro 1..48 (restoring the main chart into the current chart first
// when it is not empty); the result of ApplySwitches, 1 when undefined, 0
// for a number out of range or a run refused for nesting too deep.
int RunMacro(int number);
// A string taken from a switch word that must outlive the word: words of the
// process's own argument vector are kept in place, others are copied. Null
// (after a warning) when the copy cannot be allocated; null for null.
const char *KeepSwitchString(const char *word);

// Records the process's own argument vector, whose words KeepSwitchString
// references in place. Called once at start-up.
// Forgets the macros and the macro and command file nesting. The copies made
// by KeepSwitchString stay allocated, as they do for the whole process.
void ResetCommandFileState();

// Frees every copy made by KeepSwitchString. Only right after
// ResetAllState, which resets every record that could hold one: the fuzz
// targets start each input so, and would otherwise keep each input's copies.
void ReleaseKeptStrings();

void RecordProgramArguments(int argc, char **argv);
// Starts the budget of expanded switches and characters afresh: once for
// each pass, and for each macro a key runs.
void StartExpansionBudget();
// The first word of the recorded argument vector, or null when none.
const char *ProgramFilePath();
