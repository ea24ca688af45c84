// Fuzz target: the command file reader on arbitrary contents (as the
// default settings file, which may load others with _i), then the chart it
// sets up cast, from the program's start-up state each time. The charts
// behind it are the pass target's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/casting.h"
#include "core/settings.h"
#include "app/command_files.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text;
  if (!FuzzText(data, size, &text)) return 0;
  FuzzResetState();
  if (FILE *f = std::fopen("zenotar.dat", "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  if (ReadSwitchFile("zenotar.dat", nullptr) && is.relationMode == 0) {
    castChart(castOptionsOf(us, is));
    FuzzCheckPositions();
  }
  FuzzCleanWorkDir();
  return 0;
}
