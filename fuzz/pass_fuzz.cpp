// Fuzz target: one line of switches and the whole chart pass behind it
// (casting, every text chart, chart and report files), from the program's
// start-up state each time.
//
// A pass without a chart would prompt for one on standard input, so the
// built-in chart stands in; a graphics file without a name is given one
// for the same reason. Files the switches write land in the private
// working directory, which is emptied after each input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "app/main_loop.h"
#include "app/switches.h"
#include "fuzz_harness.h"

// Years of the longest search or ephemeris one input may ask for.
constexpr int kFuzzMaxYears = 1;
// Steps per day of the searches: finer steps only repeat the same paths more
// slowly, and a dozen a day still meets every kind of event.
constexpr int kFuzzMaxDivisions = 12;
// Harmonic factor: a search's events grow with it (a month of transits of the
// 8000th harmonic before the files' years lists 1.7 million events), and a
// thousandth harmonic already reaches every path.
constexpr int kFuzzMaxHarmonic = 1000;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text;
  if (!FuzzText(data, size, &text)) return 0;
  FuzzResetState();

  std::vector<char> line(text.begin(), text.end());
  line.push_back(0);
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line.data(), argv);
  if (ApplySwitches(argc, argv)) {
    if (!is.chartGiven) is.chartGiven = true;
    // The text charts: the graphic ones have targets of their own.
    us.graphicsMode = false;
    if (us.bitmapOutput && !us.graphicsFileName) us.graphicsFileName = "fuzz.bmp";
    us.pageRows = 0;
    // A search or ephemeris over many years is a long run, not a fault: a
    // span of one year reaches every path within the time limit of one input.
    if (us.searchYears > kFuzzMaxYears) us.searchYears = kFuzzMaxYears;
    if (us.searchYears < -kFuzzMaxYears) us.searchYears = -kFuzzMaxYears;
    if (us.searchDivisions > kFuzzMaxDivisions) us.searchDivisions = kFuzzMaxDivisions;
    if (us.harmonic > kFuzzMaxHarmonic) us.harmonic = kFuzzMaxHarmonic;
    // The transit search over years keeps its count in the transit chart's day.
    ChartInfo &transit = ciChart[kTransitChart];
    if (transit.month == -1 && transit.day > kFuzzMaxYears) transit.day = kFuzzMaxYears;
    if (transit.month == -1 && transit.day < -kFuzzMaxYears) transit.day = -kFuzzMaxYears;
    // In a flipped chart every object circles the wheel each day, and a
    // day's search holds thousands of events: refining each to the second
    // repeats the same few casts, and a month of them outlasts the time
    // limit of one input.
    if (us.flipHouses) us.exactTimes = false;
    // Searches run in this process, where the fuzzer sees their faults and
    // their coverage, not in worker processes.
    us.jobs = 1;
    RunChartPass();
    FuzzCheckPositions();
  }
  FuzzCleanWorkDir();
  return 0;
}
