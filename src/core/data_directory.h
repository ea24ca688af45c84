// Where the program's installed files are: its data directory and its
// helper programs, found beside the running program.
#pragma once

#include <cstddef>
#include <string>

// The installed data directory, searched last for data files. It is looked
// for beside the program first, as the program's own bin directory leads to
// it in the installed tree (<prefix>/bin/../share/zenotar), so that a tree
// installed into another prefix or a staging directory finds its own data;
// failing that it is the directory configured at build time
// (ZENOTAR_DATA_DIR). Found once and kept for the run.
const std::string &installedDataDirectory();

// The path that relativePath (such as "../share/zenotar") names from the
// directory of the running program, when something is there; "" otherwise.
std::string pathBesideProgram(const char *relativePath);

// The first of places (paths relative to the running program's directory)
// that names an executable file: where a helper program lies, installed or
// in the build tree; "" when none does.
std::string helperProgramPath(const char *const *places, size_t count);
template <size_t N>
std::string helperProgramPath(const char *const (&places)[N]) {
  return helperProgramPath(places, N);
}
