// Time of the searches beside the bare castings they make: a daily search
// of one year (_dy), a transit search of one year (_ty) and the horizon
// events of one day (_Zd), each against castChart called for the same
// moments with the same settings and nothing else. The ratio is the cost of
// the scanning and interpolation around the castings.
#include <benchmark/benchmark.h>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "searches/day_search.h"
#include "searches/horizon_search.h"
#include "searches/transit_search.h"

namespace {

void Prepare(bool files) {
  ResetAllState();
  us.useEphemerisFiles = files;
  // In this process alone: the cost beside the castings, not the speed-up
  // of worker processes (bench/search_jobs.sh measures that).
  us.jobs = 1;
  ApplyRestrictionDefaults();
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
}

void PrepareDayYear(bool files) {
  Prepare(files);
  us.charts.daySearch = true;
  us.charts.daySpan = 2;
  us.searchYears = 1;
  ciChart[kTransitChart].month = 0;
}

void BM_DaySearchYear(benchmark::State &state) {
  PrepareDayYear(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(computeDaySearch(false).events.size());
}
BENCHMARK(BM_DaySearchYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The year search casts 0:00 of the first day, 24:00 of every day and the
// main chart at the end.
void BM_DaySearchYearBareCasts(benchmark::State &state) {
  PrepareDayYear(state.range(0) != 0);
  const ChartInfo main = ciChart[kMainChart];
  for (auto _ : state) {
    ciChart[kCurrentChart] = main;
    ciChart[kCurrentChart].month = 1;
    ciChart[kCurrentChart].day = 1;
    ciChart[kCurrentChart].time = 0.0;
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    for (int month = 1; month <= 12; month++)
      for (int day = 1; day <= daysInMonth(month, main.year); day++) {
        ciChart[kCurrentChart] = main;
        ciChart[kCurrentChart].month = static_cast<int16_t>(month);
        ciChart[kCurrentChart].day = static_cast<int16_t>(day);
        ciChart[kCurrentChart].time = 24.0;
        benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
      }
    ciChart[kCurrentChart] = main;
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
  }
}
BENCHMARK(BM_DaySearchYearBareCasts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void PrepareTransitYear(bool files) {
  Prepare(files);
  us.charts.transitSearch = true;
  ciChart[kTransitChart] = MakeChartInfo(0, 1, 2000, 0.0, 0.0, 0.0, 0.0, 51.29);
}

void BM_TransitSearchYear(benchmark::State &state) {
  PrepareTransitYear(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(computeTransitSearch(false).events.size());
}
BENCHMARK(BM_TransitSearchYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same moments with the objects the search casts (the transiting ones).
void BM_TransitSearchYearBareCasts(benchmark::State &state) {
  PrepareTransitYear(state.range(0) != 0);
  const ChartInfo tc = ciChart[kTransitChart];
  uint8_t ordinary[kObjectCount];
  for (int i = 0; i <= kLastObject; i++) ordinary[i] = restrictObject[i];
  const int steps = us.searchDivisions;
  for (auto _ : state) {
    for (int i = 0; i <= kLastObject; i++)
      restrictObject[i] = i <= kLastPlanetLike ? restrictTransit[i] : 1;
    for (int month = 1; month <= 12; month++) {
      int32_t first = dayNumber(month, 1, tc.year);
      int days = daysInMonth(month, tc.year);
      for (int s = 0; s <= steps; s++) {
        double moment = first + s * static_cast<double>(days) / steps;
        int32_t whole = static_cast<int32_t>(moment);
        int m, d, y;
        dateOf(whole, &m, &d, &y);
        ciChart[kCurrentChart] = tc;
        ciChart[kCurrentChart].month = static_cast<int16_t>(m);
        ciChart[kCurrentChart].day = static_cast<int16_t>(d);
        ciChart[kCurrentChart].year = static_cast<int16_t>(y);
        ciChart[kCurrentChart].time = pack((moment - whole) * 24.0);
        benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
      }
    }
    for (int i = 0; i <= kLastObject; i++) restrictObject[i] = ordinary[i];
    ciChart[kCurrentChart] = ciChart[kMainChart];
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
  }
}
BENCHMARK(BM_TransitSearchYearBareCasts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HorizonSearchDay(benchmark::State &state) {
  Prepare(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(computeHorizonEvents().size());
}
BENCHMARK(BM_HorizonSearchDay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HorizonSearchDayBareCasts(benchmark::State &state) {
  Prepare(state.range(0) != 0);
  const ChartInfo main = ciChart[kMainChart];
  const int steps = 4 * us.searchDivisions;
  for (auto _ : state) {
    for (int k = 0; k <= steps; k++) {
      ciChart[kCurrentChart] = main;
      ciChart[kCurrentChart].time = pack(24.0 * k / steps);
      benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    }
    ciChart[kCurrentChart] = main;
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
  }
}
BENCHMARK(BM_HorizonSearchDayBareCasts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
