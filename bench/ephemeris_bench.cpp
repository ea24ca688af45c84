// The year ephemeris (_Ey) printed to /dev/null against the 365 castings it
// makes, done directly; the ratio of the two is the ephemeris' own cost.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "searches/ephemeris_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

// Both benchmarks start from this state, so their times compare like with like. The reset has to
// come first, or it would undo the settings and charts stored after it.
void PrepareMainChart(bool files) {
  ResetAllState();
  us.useEphemerisFiles = files;
  SetObjectColors();
  ApplyRestrictionDefaults();
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 6.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
}

void BM_EphemerisYear(benchmark::State &state) {
  PrepareMainChart(state.range(0) != 0);
  us.searchYears = 1;
  FILE *sink = std::fopen("/dev/null", "w");
  is.outputStream = sink;
  for (auto _ : state) {
    PrintEphemeris();
    benchmark::ClobberMemory();
  }
  // Output goes back to stdout before the sink is closed, so the global stream is not left
  // pointing at a closed file.
  is.outputStream = stdout;
  std::fclose(sink);
}
// Argument 0 runs with ephemeris files off, 1 with them on; compare rows of equal argument.
BENCHMARK(BM_EphemerisYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_YearOfCastsDirectly(benchmark::State &state) {
  PrepareMainChart(state.range(0) != 0);
  const ChartInfo main = ciChart[kMainChart];
  for (auto _ : state) {
    // 1995 is no leap year, so one iteration makes 365 casts.
    for (int m = 1; m <= 12; m++)
      for (int n = 1; n <= daysInMonth(m, main.year); n = addDays(m, n, main.year, 1)) {
        // Starting from the whole main chart keeps time, zone and place fixed while the date
        // moves.
        ciChart[kCurrentChart] = main;
        ciChart[kCurrentChart].month = static_cast<int16_t>(m);
        ciChart[kCurrentChart].day = static_cast<int16_t>(n);
        benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
      }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_YearOfCastsDirectly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
