// The data-file search: where the program finds a data file it is given by
// name (command files, chart files, text passages).
#pragma once

#include <cstdio>
#include <string>

// Open kinds for OpenDataFile. Both open for reading in text mode.
enum DataFileKind {
  kOpenOptional = 0,  // not finding the file is silent
  kOpenRequired = 1,  // not finding the file is an error
};

// Finds name through the data-file search and opens it; null when not found.
// The search tries the name itself, then each of the directories named by
// the environment variables ZENO5.41D, ZENOTAR and ZENO (when set and not
// empty), then the fixed data directory. A directory is never taken for the
// file. With kOpenRequired a failed search is reported as an error.
FILE *OpenDataFile(const char *name, int kind);
// Why the last search that found nothing met a file it could not take
// (errno: EACCES, EISDIR), or 0 when the name exists nowhere.
int LastDataFileSearchReason();
// Finds name through the data-file search; on success stores the path found
// (the name itself, or directory "/" name). Reports nothing.
bool LocateDataFile(const char *name, std::string *pathFound);
