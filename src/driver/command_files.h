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
