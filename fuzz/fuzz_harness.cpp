#include "fuzz_harness.h"

#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/tables.h"
#include "core/settings.h"
#include "app/command_files.h"
#include "app/reset_state.h"

// Strings taken by switches live for the rest of the process by design.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

namespace {

// In memory where there is a tmpfs: the chart files are synced to disk as
// they are written, which on a real disk slows every input down.
char workDir[64] = "";

// The directory is emptied first because rmdir refuses one that still has entries.
void RemoveWorkDir() {
  FuzzCleanWorkDir();
  if (chdir("/") == 0) rmdir(workDir);
}

}  // namespace

void FuzzInitialize() {
  std::snprintf(workDir, sizeof workDir, "%s/zenotar-fuzz-XXXXXX",
                access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  // mkdtemp replaces the X's in workDir itself, so later calls see the real path; the exit handler
  // is registered only once the directory exists and is current.
  if (mkdtemp(workDir) && chdir(workDir) == 0)
    std::atexit(RemoveWorkDir);
  else
    std::perror("fuzz working directory");
  for (const char *name : {"ZENO5.41D", "ZENOTAR", "ZENO"}) unsetenv(name);
  if (!std::freopen("/dev/null", "r", stdin)) std::perror("stdin");
  if (!std::freopen("/dev/null", "w", stdout)) std::perror("stdout");
}

void FuzzResetState() {
  ResetAllState();
  // The copies of switch words the last input kept: a pass may keep
  // megabytes of them, and millions of inputs kept gigabytes.
  ReleaseKeptStrings();
  is.outputStream = stdout;
  us.noExit = true;
  us.pageRows = 0;
  is.argStringsInPlace = false;
}

void FuzzCleanWorkDir() {
  DIR *d = opendir(workDir);
  if (!d) return;
  while (dirent *e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    std::string path = std::string(workDir) + "/" + e->d_name;
    // unlink fails on a directory, so rmdir then takes an empty one.
    if (unlink(path.c_str()) != 0) rmdir(path.c_str());
  }
  closedir(d);
}

bool FuzzText(const uint8_t *data, size_t size, std::string *text) {
  text->assign(reinterpret_cast<const char *>(data), size);
  if (text->find("tty") != std::string::npos) return false;
  for (char &c : *text)
    if (c == '/') c = '-';
  return true;
}

void FuzzCheckPositions() {
  for (int i = 0; i <= kLastObject; i++) {
    double lon = cp0.longitude[i];
    // The range test is negated so that NaN, for which both comparisons are false, aborts too;
    // exactly 360 also fails.
    if (!(lon >= 0.0 && lon < 360.0)) {
      std::fprintf(stderr, "object %d at longitude %g\n", i, lon);
      std::abort();
    }
    if (!std::isfinite(cp0.latitude[i])) {
      std::fprintf(stderr, "object %d at latitude %g\n", i, cp0.latitude[i]);
      std::abort();
    }
  }
  for (int h = 1; h <= kSignCount; h++)
    if (!(cp0.cusp[h] >= 0.0 && cp0.cusp[h] < 360.0)) {
      std::fprintf(stderr, "cusp %d at %g\n", h, cp0.cusp[h]);
      std::abort();
    }
}
