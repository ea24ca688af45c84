// Fuzz target: arbitrary lines through SplitCommandLine and ApplySwitches.
//
// Exiting is disallowed (_0q), so errors return instead of ending the
// process. Input that could make the switches read the terminal or files
// outside the working directory is kept out: a "tty" chart source would
// prompt on standard input, and "/" (which as a switch prefix acts like "-")
// is turned into "-" so that no word can name a path. Standard input is
// empty and the working directory is a fresh empty one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "calc/tables.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "app/switches.h"
#include "app/reset_state.h"

// Strings taken by switches live for the rest of the process by design.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

// The empty working directory, removed again at the end.
char workDir[] = "/tmp/zenotar-fuzz-XXXXXX";

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (mkdtemp(workDir) && chdir(workDir) == 0)
    std::atexit([] { rmdir(workDir); });
  else
    std::perror("fuzz working directory");
  for (const char *name : {"ZENO5.41D", "ZENOTAR", "ZENO"}) unsetenv(name);
  if (!std::freopen("/dev/null", "r", stdin)) std::perror("stdin");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  if (text.find("tty") != std::string::npos) return 0;
  for (char &c : text)
    if (c == '/') c = '-';

  ResetAllState();
  for (const char *&m : macroText) m = nullptr;
  us.noExit = true;
  us.pageRows = 0;
  is.argStringsInPlace = false;

  std::vector<char> line(text.begin(), text.end());
  line.push_back(0);
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line.data(), argv);
  if (argc < 1 || argc >= kMaxLineWords || argv[argc] != nullptr) std::abort();
  ApplySwitches(argc, argv);
  return 0;
}
