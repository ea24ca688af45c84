// Time of one chart casting with the program's own formulas (ephemeris files
// off) for the default chart, with and without the cusp objects, the uranian
// bodies and the stars (_C, _u, _U).
#include <benchmark/benchmark.h>

#include "calc/casting.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

void PrepareDefaultChart(bool everything) {
  ResetAllState();
  us.useEphemerisFiles = false;
  us.includeCusps = us.includeUranians = everything;
  us.includeStars = everything ? 1 : 0;
  ApplyRestrictionDefaults();
}

void BM_CastChartOwnFormulas(benchmark::State &state) {
  PrepareDefaultChart(false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CastChartOwnFormulas)->Unit(benchmark::kMicrosecond);

void BM_CastChartOwnFormulasWithCuspsUraniansStars(benchmark::State &state) {
  PrepareDefaultChart(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CastChartOwnFormulasWithCuspsUraniansStars)->Unit(benchmark::kMicrosecond);

}  // namespace
