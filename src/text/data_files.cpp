// The data-file search: a file named by itself, then in the directories
// the environment names, then in the installed data directory.
#include "text/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/data_directory.h"
#include "text/text_output.h"

namespace {

constexpr char kMsgNotFound[] = "File '%s' not found.";
constexpr char kMsgCannotRead[] = "File '%s' can not be read: %s.";

// Environment variables naming data directories, searched in this order.
const char *const kDataDirVariables[] = {"ZENO5.41D", "ZENOTAR", "ZENO"};

// The file at path opened for reading, unless it does not open or is a
// directory.
// Why the file is not there for reading when it exists (errno: EACCES,
// EISDIR), or 0 when it does not exist.
FILE *TryOpen(const std::string &path, int *whyNot) {
  *whyNot = 0;
  FILE *f = std::fopen(path.c_str(), "r");
  if (!f) {
    if (errno != ENOENT && errno != ENOTDIR) *whyNot = errno;
    return nullptr;
  }
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    *whyNot = EISDIR;
    return nullptr;
  }
  return f;
}

// The reason the last failed search met first (0: the file exists nowhere).
int lastSearchReason = 0;

std::string JoinPath(const char *dir, const char *name) {
  std::string path(dir);
  if (path.back() != '/') path += '/';
  return path + name;
}

// The data-file search: the open file and the path it was found under.
FILE *SearchDataFile(const char *name, std::string *pathFound) {
  lastSearchReason = 0;
  if (!name || !*name) return nullptr;
  std::vector<std::string> candidates;
  candidates.push_back(name);
  for (const char *variable : kDataDirVariables) {
    const char *dir = std::getenv(variable);
    if (dir && *dir) candidates.push_back(JoinPath(dir, name));
  }
  const std::string &dataDir = installedDataDirectory();
  if (!dataDir.empty()) candidates.push_back(JoinPath(dataDir.c_str(), name));
  for (const std::string &path : candidates) {
    int whyNot;
    if (FILE *f = TryOpen(path, &whyNot)) {
      lastSearchReason = 0;
      if (pathFound) *pathFound = path;
      return f;
    }
    if (!lastSearchReason) lastSearchReason = whyNot;
  }
  return nullptr;
}

}  // namespace

FILE *OpenDataFile(const char *name, int kind) {
  FILE *f = SearchDataFile(name, nullptr);
  if (!f && kind == kOpenRequired) {
    if (lastSearchReason)
      PrintError(StringF(kMsgCannotRead, name ? name : "", std::strerror(lastSearchReason)).c_str());
    else
      PrintError(StringF(kMsgNotFound, name ? name : "").c_str());
  }
  return f;
}

int LastDataFileSearchReason() { return lastSearchReason; }

bool LocateDataFile(const char *name, std::string *pathFound) {
  std::string path;
  FILE *f = SearchDataFile(name, &path);
  if (!f) return false;
  std::fclose(f);
  if (pathFound) *pathFound = path;
  return true;
}

