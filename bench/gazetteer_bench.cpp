// Time of the gazetteer's look-ups on a warm page cache: mapping the table
// and finding one name (what a run with --place pays once), a name found
// in the mapped table, a name with a qualifier, a listing, and the nearest
// names of an unknown name (the error path, which reads every row).
#include <benchmark/benchmark.h>

#include <string>

#include "calc/gazetteer.h"

namespace {

const std::string kTable = std::string(ZENOTAR_SOURCE_DIR) + "/data/places.dat";

void BM_OpenAndFind(benchmark::State &state) {
  for (auto _ : state) {
    Gazetteer g;
    std::string error;
    if (!g.open(kTable, &error)) state.SkipWithError(error.c_str());
    PlaceMatches m = g.exact("Seattle", 0);
    benchmark::DoNotOptimize(g.place(m.rows.empty() ? 0 : m.rows[0]));
  }
}
BENCHMARK(BM_OpenAndFind)->Unit(benchmark::kMicrosecond);

void BM_Find(benchmark::State &state, const char *query) {
  Gazetteer g;
  std::string error;
  if (!g.open(kTable, &error)) state.SkipWithError(error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(g.exact(query, 0));
}
BENCHMARK_CAPTURE(BM_Find, seattle, "Seattle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, paris_texas, "Paris, Texas")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, sao_paulo_accented, "SÃO-PAULO")->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State &state, const char *query) {
  Gazetteer g;
  std::string error;
  if (!g.open(kTable, &error)) state.SkipWithError(error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(g.search(query, 20));
}
BENCHMARK_CAPTURE(BM_Search, new_york_prefix, "New York")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, unknown_nearest, "Atlantiss")->Unit(benchmark::kMillisecond);

}  // namespace
