// The ephemeris (_E, _Ey, _EY): a chart cast for every day of the main
// chart's month or of whole years, one line of positions per day.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "searches/parallel_search.h"

// One day's positions of the shown objects (in the order of
// EphemerisTable::objects).
struct EphemerisDay {
  int day;
  std::vector<double> lonDeg;   // zodiac longitude, degrees [0, 360)
  std::vector<double> latDeg;   // latitude (declination under _sr), degrees
  std::vector<bool> retrograde; // the daily motion is negative
};

struct EphemerisMonth {
  int month, year;
  std::vector<EphemerisDay> days;  // 1..4 and 15..31 in October 1582
};

struct EphemerisTable {
  std::vector<int> objects;  // shown objects, ascending
  std::vector<EphemerisMonth> months;
  std::string failure;       // why a split run failed (no months then); "" when it ran
};

// Writes one month of the table, its objects those of EphemerisTable.
using EphemerisMonthWriter =
    std::function<void(const std::vector<int> &objects, const EphemerisMonth &month)>;
// Writes, where the output stands, what a worker wrote of its months.
using EphemerisTextCopier = std::function<void(const SpooledText &text)>;

// Casts the main chart's moment of day and place for every day of its month
// (us.searchYears 0) or of the years from its year on (us.searchYears > 0,
// ending with year 20000), the months of several split over the --jobs
// workers.
// The current chart is the main chart again, cast, when it returns.
EphemerisTable ComputeEphemeris();
// The same span written month by month in order with write: split over
// workers, each worker writes its months with write into a text of its own
// and the parent hands the texts to copy in order. Gives why a split run
// failed (nothing written then), or "".
std::string WriteEphemeris(const EphemerisMonthWriter &write, const EphemerisTextCopier &copy);
// Prints the same span, cast and printed a batch of months at a time.
void PrintEphemeris();
