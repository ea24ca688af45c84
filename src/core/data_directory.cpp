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

namespace {

// The data directory beside the running program, or "" when there is none.
// The kernel gives the program's path with every link resolved, so the
// leading "../" steps are taken off it by name.
std::string DataDirectoryBesideProgram() {
  char program[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  if (n <= 0) return std::string();
  program[n] = '\0';
  std::string dir(program);
  std::string rest = ZENOTAR_DATA_DIR_FROM_PROGRAM;
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return std::string();
  dir.resize(slash);
  while (rest.compare(0, 3, "../") == 0 || rest == "..") {
    slash = dir.rfind('/');
    if (slash == std::string::npos) return std::string();
    dir.resize(slash);
    rest.erase(0, rest.size() > 2 ? 3 : 2);
  }
  if (!rest.empty()) dir += "/" + rest;
  struct stat st;
  if (dir.empty() || stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
  return dir;
}

}  // namespace

const std::string &installedDataDirectory() {
  static const std::string directory = [] {
    std::string beside = DataDirectoryBesideProgram();
    return beside.empty() ? std::string(ZENOTAR_DATA_DIR) : beside;
  }();
  return directory;
}
