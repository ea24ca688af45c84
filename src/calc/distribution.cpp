// Counting a chart's objects by sign, element, mode, polarity, house and
// hemisphere.
#include "calc/distribution.h"

#include "calc/angles.h"
#include "core/objects.h"
#include "core/settings.h"

DistributionCounts distribution;

namespace {

bool leftOut(int obj) { return restrictObject[obj] || obj == us.centerObject; }

}  // namespace

// Starts from zeroed counts, so repeated calls do not accumulate.
void FillDistributionCounts() {
  DistributionCounts &d = distribution;
  d = DistributionCounts{};
  for (int obj = 0; obj <= kLastObject; obj++) {
    if (leftOut(obj)) continue;
    int sign = signOf(cp0.longitude[obj]);
    // Sign 8 gives element 3 (water) and mode 1 (fixed).
    int element = (sign - 1) % 4, mode = (sign - 1) % 3;
    d.total++;
    d.sign[sign]++;
    d.elementMode[element][mode]++;
    d.element[element]++;
    d.mode[mode]++;
    if (sign % 2 == 1) d.positive++;
    if (sign <= 6) d.firstSixSigns++;
    if (isHouseCusp(obj)) continue;
    int house = cp0.house[obj];
    // Keeps the index inside house[]; an object without a valid house still counts in the sign
    // totals.
    if (house < 1 || house > kSignCount) continue;
    d.withHouse++;
    d.house[house]++;
    d.houseKind[(house - 1) % 3]++;
    if (house >= 7) d.housesAbove++;
    if (house >= 10 || house <= 3) d.housesEast++;
  }
  // Complements are taken after the loop, so each pair adds up to total, or to withHouse for the
  // house halves.
  d.negative = d.total - d.positive;
  d.lastSixSigns = d.total - d.firstSixSigns;
  d.housesBelow = d.withHouse - d.housesAbove;
  d.housesWest = d.withHouse - d.housesEast;
}
