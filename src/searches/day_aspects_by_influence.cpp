// The aspects of the current moment ordered by influence (_D): every aspect
// of the chart's grid with a power from the transit influences.
#include <cmath>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "text/aspect_line.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/aspect_ranking.h"
#include "searches/day_search.h"

namespace {

constexpr char kMsgNoAspects[] = "Empty transit aspect list.\n";

// Stars share one weight, so the table is read by object number for the other objects alone.
double WeightOf(int obj) { return isStar(obj) ? kStarWeight : transitInfluence[obj]; }

bool TakesPart(int obj) { return !restrictObject[obj] && obj != us.centerObject; }

}  // namespace

// Visits each unordered pair once, lower number first, which gives InfluenceAspect its obj1 <
// obj2.
std::vector<InfluenceAspect> computeDayAspectsByInfluence() {
  std::vector<InfluenceAspect> list;
  {
    // The grid has to be built under this setting, because the sign of its orbs is later read as
    // applying (negative) or separating; the user's own setting returns when the block ends.
    ScopedValue<bool> applying(us.charts.applyingOrbs, true);
    // A grid that cannot be built gives an empty list, which prints as kMsgNoAspects.
    if (!buildChartGrid(gridOptionsOf(us, is))) return list;
  }
  for (int i = 1; i <= kLastObject; i++) {
    if (!TakesPart(i)) continue;
    for (int j = 0; j < i; j++) {
      if (!TakesPart(j)) continue;
      int cell = gridIndex(j, i);
      int asp = grid->code[cell];
      if (asp < 1) continue;
      int orbMin = grid->value[cell];
      // The geometric mean of the two weights, scaled down linearly from an exact aspect to
      // nothing at the full orb, then by the aspect's influence. Weights 4 and 9 give 6; 90
      // minutes off with an orb of 6 degrees leaves 0.75 of it, 4.5.
      double power = std::sqrt(WeightOf(j) * WeightOf(i)) *
                     (1.0 - (std::abs(orbMin) / 60.0) / orb(j, i, asp, gridOptionsOf(us, is))) * aspectInfluence[asp];
      InfluenceAspect a{j, i, asp, orbMin, power};
      // Stable insertion: after every aspect of the same or higher power.
      auto at = list.end();
      while (at != list.begin() && (at - 1)->power < power) --at;
      list.insert(at, a);
    }
  }
  return list;
}

void PrintDayAspectsByInfluence() {
  std::vector<InfluenceAspect> list = computeDayAspectsByInfluence();
  const char degree = us.specialChars ? kCharDegree : ':';
  int rank = 0;
  for (const InfluenceAspect &a : list) {
    PrintF("%3d: ", ++rank);
    PrintAspectLine(a.obj1, signOf(cp0.longitude[a.obj1]),
                    (cp0.velocity[a.obj1] > 0.0) - (cp0.velocity[a.obj1] < 0.0), a.aspect,
                    a.obj2, signOf(cp0.longitude[a.obj2]),
                    (cp0.velocity[a.obj2] > 0.0) - (cp0.velocity[a.obj2] < 0.0), 'D');
    // The sign goes into the word and the size into degrees and minutes: -75 prints as "app
    // 1:15'", and an exact 0 counts as "sep".
    int m = std::abs(a.orbMin);
    SetAnsiColor(a.orbMin < 0 ? kWhite : kLtGray);
    PrintF("- %s%2d%c%02d'", a.orbMin < 0 ? "app" : "sep", m / 60, degree, m % 60);
    SetAnsiColor(kDkGreen);
    PrintF(" - power:%6.2f", a.power);
    // Under parallels the aspect numbers mean parallel and contraparallel, so no moon phase
    // applies.
    if (a.obj1 == oSun && a.obj2 == oMoon && !us.charts.parallelAspects) {
      const char *phase = a.aspect == kConjunction ? " (New Moon)"
                          : a.aspect == kOpposition ? " (Full Moon)"
                          : a.aspect == kSquare     ? " (Half Moon)"
                                                    : nullptr;
      if (phase) {
        SetAnsiColor(kWhite);
        PrintText(phase);
      }
    }
    PrintText("\n");
    SetAnsiColor(-1);
  }
  if (list.empty()) PrintText(kMsgNoAspects);
}
