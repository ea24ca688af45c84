// The natal interpretation report, computed.
#include "meaning/natal_report.h"

#include <cmath>
#include <cstdlib>

#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/aspects.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "meaning/influences.h"
#include "meaning/meanings_table.h"

namespace {

// The objects the report speaks of: 1..41, cusps included, unrestricted.
bool Reported(int obj) { return !restrictObject[obj] && obj != us.centerObject; }

}  // namespace

// Fills *r from cp0, the position and total powers and the aspect grid. A false return comes
// before anything is written, so *r then keeps its earlier contents.
bool computeNatalReport(NatalReport *r) {
  // Must be set before the grid is built below: it gives the orbs their sign, negative for
  // applying.
  ScopedValue<bool> applying(us.charts.applyingOrbs, true);
  // The totals are computed here whether or not the influence chart is
  // printed, which in this pass comes after the report.
  static InfluenceTable influences;
  if (!computeInfluenceTable(&influences, false)) return false;
  // computeInfluenceTable builds its last grid for parallels, so the aspects need a fresh one.
  if (!buildChartGrid(gridOptionsOf(us, is))) return false;

  for (int o = 1; o <= kLastPlanetLike; o++) {
    r->sign[o] = signOf(cp0.longitude[o]);
    r->house[o] = wrapSign(cp0.house[o]);
    r->totalPower[o] = totalPower[o];
  }
  r->objects.clear();
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!Reported(o)) continue;
    ReportObject ro{o, r->sign[o], r->house[o], cp0.velocity[o], positionPower[o], totalPower[o], {}};
    for (int other = 1; other <= kLastPlanetLike; other++) {
      if (other == o || !Reported(other)) continue;
      // The grid is read with the lower object first. Each pair comes up twice, so its aspect is
      // listed under both objects.
      int lo = o < other ? o : other, hi = o < other ? other : o;
      int k = grid->code[gridIndex(lo, hi)];
      int v = grid->value[gridIndex(lo, hi)];
      if (k < 1 || k > kInterpretedAspects) continue;
      double maxOrb = orb(o, other, k, gridOptionsOf(us, is));
      // The sign of v is dropped here but kept in the list. With v = -120 and maxOrb 8, closeness
      // is 1 - 2/8 = 0.75; position powers 16 and 25 then give 20 * 0.75 = 15 times the aspect's
      // influence.
      double closeness = maxOrb > 0.0 ? 1.0 - std::abs(v) / 60.0 / maxOrb : 0.0;
      double power = std::sqrt(positionPower[o] * positionPower[other]) * closeness *
                     aspectInfluence[k];
      ro.aspects.push_back({other, k, v, power});
    }
    r->objects.push_back(std::move(ro));
  }
  for (int h = 1; h <= kSignCount; h++) {
    ReportHouse &house = r->houses[h];
    house.cuspSign = signOf(cp0.cusp[h]);
    // If sign 5 is on the cusp of house 1, this is the ruler of sign 5, while natural is the ruler
    // of sign 1.
    house.situative = signRuler[house.cuspSign];
    house.natural = signRuler[h];
    house.objects.clear();
    for (int o = 1; o <= kLastPlanetLike; o++)
      if (Reported(o) && !isHouseCusp(o) && r->house[o] == h) house.objects.push_back(o);
  }
  // Cleared before the early return, so a reused report keeps no old stars.
  r->stars.clear();
  if (!us.includeStars) return true;
  for (int position = 1; position <= kStarCount; position++) {
    int star = starDisplayOrder[position - 1];
    if (star < 1 || star > kStarCount) star = position;  // no order yet: the catalogue's
    int obj = kLastPlanetLike + star;
    if (restrictObject[obj]) continue;
    ReportStar rs{obj, star, position, {}};
    for (int o = 1; o <= kLastPlanetLike; o++) {
      if (!Reported(o)) continue;
      // Star objects start at 42, above every o, so the index needs no swap.
      int k = grid->code[gridIndex(o, obj)];
      if (k < kConjunction || k > kSextile) continue;  // the five major aspects
      rs.aspects.push_back({o, k, grid->value[gridIndex(o, obj)]});
    }
    r->stars.push_back(std::move(rs));
  }
  return true;
}
