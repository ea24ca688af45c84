// Fuzz target: the chart file reader (chart info and chart positions files,
// current and old style) on arbitrary file contents, then casting. A chart
// the reader accepts must cast to finite positions and must be written
// (_o) and read back (_i) as the same chart.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/casting.h"
#include "core/settings.h"
#include "app/chart_input.h"
#include "fuzz_harness.h"

namespace {

constexpr char kFileName[] = "chart.dat";
constexpr char kCopyName[] = "copy.dat";

constexpr char kSecondCopyName[] = "copy2.dat";

std::string Contents(const char *name) {
  std::string s;
  if (FILE *f = std::fopen(name, "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

// The main chart written to name as a chart info file.
void Save(const char *name) {
  ciChart[kMainChart] = ciChart[kCurrentChart];
  is.chartFileName = name;
  is.chartFilePositions = false;
  is.chartFileExtraArgs = nullptr;
  if (!SaveChartFile()) {
    std::fprintf(stderr, "an accepted chart could not be written\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text;
  if (!FuzzText(data, size, &text)) return 0;
  FuzzResetState();
  if (FILE *f = std::fopen(kFileName, "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  if (LoadChart(kFileName)) {
    ChartInfo &cur = ciChart[kCurrentChart];
    castChart(castOptionsOf(us, is));
    FuzzCheckPositions();
    // A timed chart read back from the file it writes.
    // Written, read back and written again, it gives the same file.
    if (cur.month >= 1 && cur.month <= 12 && !us.noFileOutput) {
      us.oldStyleFiles = false;
      Save(kCopyName);
      if (!LoadChart(kCopyName)) {
        std::fprintf(stderr, "a written chart was refused\n");
        std::abort();
      }
      Save(kSecondCopyName);
      if (Contents(kCopyName) != Contents(kSecondCopyName)) {
        std::fprintf(stderr, "a chart read back is not the chart written\n");
        std::abort();
      }
    }
  }
  FuzzCleanWorkDir();
  return 0;
}
