// The transit interpretation report, computed.
#include "meaning/transit_report.h"

#include <cmath>
#include <cstdlib>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/objects.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "core/signs.h"
#include "meaning/influences.h"
#include "meaning/meanings_table.h"

// On failure the report stays as it was, because the old objects are cleared only after the grid
// is built.
bool computeTransitReport(TransitReport *r) {
  ScopedValue<bool> applying(us.charts.applyingOrbs, true);
  if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return false;
  r->objects.clear();
  for (int p = 1; p <= kLastPlanetLike; p++) {
    if (restrictTransit[p] || p == us.centerObject) continue;
    TransitReportObject ro{p, signOf(cp2.longitude[p]), wrapSign(cp0.house[p]), cp2.velocity[p],
                           {}};
    for (int n = 1; n <= kLastPlanetLike; n++) {
      if (restrictObject[n] || n == us.centerObject) continue;
      int cell = gridIndex(p, n);  // the transiting object first
      int k = grid->code[cell];
      int v = grid->value[cell];
      if (k < 1 || k > kInterpretedAspects) continue;
      double maxOrb = orb(p, n, k, gridOptionsOf(us, is));
      // An exact aspect scores 1 and one at its limit 0: with a maximum orb of 6 degrees, v = -90
      // gives 1 - 1.5 / 6 = 0.75. A maximum of zero yields 0 instead of a division by zero.
      double closeness = maxOrb > 0.0 ? 1.0 - std::abs(v) / 60.0 / maxOrb : 0.0;
      double weights = positionPower[n] * transitInfluence[p];
      double power = (weights > 0.0 ? std::sqrt(weights) : 0.0) * closeness * aspectInfluence[k];
      ro.aspects.push_back({n, k, v, power});
    }
    // An object without aspects is kept, with an empty list.
    r->objects.push_back(std::move(ro));
  }
  return true;
}
