// Start-up, the main loop and one chart pass.
#pragma once

#include <cstdio>

// Program entry: reads the default settings file, applies the arguments and
// runs passes until the program ends. Returns only when exiting was refused
// at every end (never in practice).
int ZenotarMain(int argc, char **argv);
// Runs one chart pass with the current settings.
void RunChartPass();
// What a pass sets up from the settings before it casts: the object colours
// and names (object 17 the south node without the files), the parallels'
// aspect names and the restrictions of the cusps, uranians and stars.
void PreparePassTables();
// The stream a pass writes to when no _os file redirects it: standard
// output, or the memory stream of a program that embeds the passes (the
// Python module). Returns the stream it replaces.
FILE *SetPassStream(FILE *stream);
// Clears the per-pass settings before another pass of the prompt loop.
void ResetPassOptions();
// Forgets the prompt line and that the south node stands in for object 17
// (the object table is reset with it).
void ResetMainLoopState();
// Prints the banner, reads a line of switches into line (256 bytes) and splits
// it into argv (32 entries); returns the word count.
int PromptCommandLine(char *line, char **argv);
// Code 0 normal end, 2 user-requested exit (prints the exit line), -1 error.
// Returns without ending when _0q is set, or for -1 while the prompt loop runs.
void TerminateProgram(int code);
