// Time of one chart casting with the ephemeris library (ephemeris files on)
// for the default chart, beside the bare library calls that casting makes
// for it: one delta T and one swe_calc per body asked, with the same bodies,
// flags and moment. The ratio of the two is the cost of everything casting
// does around the library.
//
// The library keeps what it read for the last moment, so asking again for
// the same moment costs about a third of a fresh one; the "Moving" pair
// steps the chart by a day each time (28 days in turn) so that every call
// starts afresh.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <vector>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

constexpr int kMovingDays = 28;

void PrepareDefaultChart() {
  ResetAllState();
  us.useEphemerisFiles = true;
  ApplyRestrictionDefaults();
}

// Library body of each object the library stage asks for in the default
// chart, in its order.
std::vector<int> BodiesAsked() {
  std::vector<int> bodies;
  for (int i = oSun; i < oLastUranian; i++) {
    if (i >= oFortune && i <= oLastCusp) continue;
    if (i > oMoon && restrictObject[i]) continue;
    if (i <= oPluto) bodies.push_back(i - 1);
    else if (i == oChiron) bodies.push_back(SE_CHIRON);
    else if (i <= oVesta) bodies.push_back(i + SE_CERES - oCeres);
    else if (i == oNode) bodies.push_back(us.trueNode ? SE_TRUE_NODE : SE_MEAN_NODE);
    else if (i == oLilith) bodies.push_back(SE_MEAN_APOG);
    else bodies.push_back(i + SE_CUPIDO - oFirstUranian);
  }
  return bodies;
}

// The Julian day (UT) casting hands to the library for the chart as it is.
double CastJulianDay() {
  castChart(castOptionsOf(us, is));
  return kDaysPerCentury * cm.t + kJulianEpoch1900;
}

void BareCalls(const std::vector<int> &bodies, double julianDayUt) {
  double julianDayEt = julianDayUt + swe_deltat(julianDayUt);
  double xx[6];
  char error[AS_MAXCH];
  for (int body : bodies) benchmark::DoNotOptimize(swe_calc(julianDayEt, body, SEFLG_SPEED, xx, error));
}

void BM_CastChartLibrary(benchmark::State &state) {
  PrepareDefaultChart();
  castChart(castOptionsOf(us, is));
  for (auto _ : state) {
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CastChartLibrary)->Unit(benchmark::kMicrosecond);

void BM_BareLibraryCalls(benchmark::State &state) {
  PrepareDefaultChart();
  double julianDayUt = CastJulianDay();
  std::vector<int> bodies = BodiesAsked();
  state.counters["bodies"] = static_cast<double>(bodies.size());
  for (auto _ : state) {
    BareCalls(bodies, julianDayUt);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareLibraryCalls)->Unit(benchmark::kMicrosecond);

void BM_CastChartLibraryMoving(benchmark::State &state) {
  PrepareDefaultChart();
  ChartInfo base = ciChart[kCurrentChart];
  int step = 0;
  for (auto _ : state) {
    ciChart[kCurrentChart].day = static_cast<int16_t>(1 + step++ % kMovingDays);
    benchmark::DoNotOptimize(castChart(castOptionsOf(us, is)));
    benchmark::ClobberMemory();
  }
  ciChart[kCurrentChart] = base;
}
BENCHMARK(BM_CastChartLibraryMoving)->Unit(benchmark::kMicrosecond);

void BM_BareLibraryCallsMoving(benchmark::State &state) {
  PrepareDefaultChart();
  std::vector<double> moments;
  for (int d = 1; d <= kMovingDays; d++) {
    ciChart[kCurrentChart].day = static_cast<int16_t>(d);
    moments.push_back(CastJulianDay());
  }
  std::vector<int> bodies = BodiesAsked();
  int step = 0;
  for (auto _ : state) {
    BareCalls(bodies, moments[step++ % kMovingDays]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareLibraryCallsMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
