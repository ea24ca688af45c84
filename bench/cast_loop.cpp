// The C++ side of bench/python_cast_vs_cpp.py: castChart() in a loop over the
// charts given on standard input, one a line as the words of _qb give them
// ("month day year time daylight zone longitude latitude", the time, daylight,
// zone and place in the program's packed form), in the state a pass of those words alone casts
// in (start-up settings, ephemeris files, Placidus houses).
//
//   cast_loop ROUNDS < charts
//
// prints for each round the microseconds per cast, then "sum" and the sum of
// the longitudes of the listed objects and of the cusps of every chart (for
// the driver to check that both sides cast the same charts).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/main_loop.h"
#include "app/reset_state.h"
#include "calc/casting.h"
#include "core/cast_options.h"
#include "core/settings.h"
#include "meaning/aspect_ranking.h"
#include "text/value_parsing.h"

int main(int argc, char **argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<ChartInfo> charts;
  int month, day, year;
  char time[64], daylightWord[64], zone[64], lon[64], lat[64];
  while (std::scanf("%d %d %d %63s %63s %63s %63s %63s", &month, &day, &year, time,
                    daylightWord, zone, lon, lat) == 8) {
    ChartInfo ci{};
    ci.month = static_cast<int16_t>(month);
    ci.day = static_cast<int16_t>(day);
    ci.year = static_cast<int16_t>(year);
    ci.time = ParseReal(time, kRealTime);
    ci.daylight = ParseReal(daylightWord, kRealDaylight);
    ci.zone = ParseReal(zone, kRealZone);
    ci.longitude = ParseReal(lon, kRealLongitude);
    ci.latitude = ParseReal(lat, kRealLatitude);
    charts.push_back(ci);
  }
  if (charts.empty()) {
    std::fprintf(stderr, "cast_loop: no charts on standard input\n");
    return 1;
  }
  ResetAllState();
  PreparePassTables();
  const CastOptions options = castOptionsOf(us, is);
  double sum = 0.0;
  for (int r = 0; r < rounds; r++) {
    sum = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (const ChartInfo &chart : charts) {
      ChartInfo &ci = ciChart[kCurrentChart];
      ci.month = chart.month;
      ci.day = chart.day;
      ci.year = chart.year;
      ci.time = chart.time;
      ci.daylight = chart.daylight;
      ci.zone = chart.zone;
      ci.longitude = chart.longitude;
      ci.latitude = chart.latitude;
      castChart(options);
      sum += cp0.longitude[oSun];
    }
    const auto stop = std::chrono::steady_clock::now();
    std::printf("%.3f\n", std::chrono::duration<double, std::micro>(stop - start).count() /
                              static_cast<double>(charts.size()));
  }
  // The checksum of the last round, outside the timing.
  sum = 0.0;
  for (const ChartInfo &chart : charts) {
    ciChart[kCurrentChart] = chart;
    ciChart[kCurrentChart].name = ciChart[kCurrentChart].place = "";
    castChart(options);
    for (int o = 0; o <= kLastObject; o++)
      if (!leftOutOfLists(o)) sum += cp0.longitude[o];
    for (int h = 1; h <= 12; h++) sum += cp0.cusp[h];
  }
  std::printf("sum %.9f\n", sum);
  return 0;
}
