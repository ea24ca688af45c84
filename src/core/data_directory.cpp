/*
 * Finds installed files from the running program's own location, so the answer does not depend on
 * the working directory. Both lookups go through pathBesideProgram, where an empty string means
 * nothing usable was found.
 */
#include "core/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#ifndef ZENOTAR_DATA_DIR
#define ZENOTAR_DATA_DIR "/usr/local/share/zenotar"
#endif
// The data directory relative to the directory that holds the program.
#ifndef ZENOTAR_DATA_DIR_FROM_PROGRAM
#define ZENOTAR_DATA_DIR_FROM_PROGRAM "../share/zenotar"
#endif

// The kernel gives the program's path with every link resolved, so the
// leading "../" steps are taken off it by name.
std::string pathBesideProgram(const char *relativePath) {
  char program[PATH_MAX];
  // readlink writes no terminator, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  if (n <= 0) return std::string();
  program[n] = '\0';
  std::string path(program);
  std::string rest = relativePath;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  path.resize(slash);
  // With /opt/z/bin/zenotar and ../share/zenotar, path shrinks from /opt/z/bin to /opt/z and rest
  // becomes share/zenotar, giving /opt/z/share/zenotar.
  while (rest.compare(0, 3, "../") == 0 || rest == "..") {
    slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    path.resize(slash);
    rest.erase(0, rest.size() > 2 ? 3 : 2);
  }
  if (!rest.empty()) path += "/" + rest;
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::string();
  return path;
}

const std::string &installedDataDirectory() {
  static const std::string directory = [] {
    std::string beside = pathBesideProgram(ZENOTAR_DATA_DIR_FROM_PROGRAM);
    struct stat st;
    // A plain file of that name does not count; the configured directory is returned without a
    // check that it exists.
    if (!beside.empty() && stat(beside.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return beside;
    return std::string(ZENOTAR_DATA_DIR);
  }();
  return directory;
}

std::string helperProgramPath(const char *const *places, size_t count) {
  for (size_t i = 0; i < count; i++) {
    std::string p = pathBesideProgram(places[i]);
    if (!p.empty() && access(p.c_str(), X_OK) == 0) return p;
  }
  return std::string();
}
