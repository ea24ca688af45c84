// Transits by influence: one moment's moving chart against the natal chart,
// every aspect between them with its power.
#include "searches/transits_by_influence.h"

#include <cmath>
#include <cstring>

#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/tables.h"
#include "text/aspect_line.h"
#include "charts/chart_header.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/aspect_ranking.h"
#include "meaning/influences.h"
#include "searches/event_lines.h"
#include "searches/search_warnings.h"

namespace {

constexpr char kMsgEmpty[] = "Empty transit list.\n";

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

}  // namespace

std::vector<TransitInfluenceAspect> computeTransitsByInfluence(bool progressed) {
  OnceWarnings warnings;
  std::vector<TransitInfluenceAspect> list;
  // Both are copied first: the current chart slot is overwritten below, and main is what puts it
  // back at the end.
  const ChartInfo main = ciChart[kMainChart];
  const ChartInfo tc = ciChart[kTransitChart];
  ScopedValue<bool> progression(us.progressed);
  computeInfluences();
  cp1 = cp0;

  uint8_t natalRestricted[kObjectCount];
  std::memcpy(natalRestricted, restrictObject, sizeof natalRestricted);
  {
    ScopedValue<decltype(restrictObject)> restrictions(restrictObject);
    // Just the planet-like entries take the transit restrictions; higher objects keep the natal
    // ones. The scope restores the array.
    std::memcpy(restrictObject, restrictTransit, (kLastPlanetLike + 1) * sizeof restrictObject[0]);
    // A progressed run casts the natal chart again with the transit moment as its target;
    // otherwise the transit chart is cast as it stands.
    if (progressed) {
      ciChart[kCurrentChart] = main;
      us.progressed = true;
      cm.progressionTarget = momentOf(tc.month, tc.day, tc.year, tc.time, tc.daylight, tc.zone);
    } else {
      ciChart[kCurrentChart] = tc;
    }
    castChart(castOptionsOf(us, is));
    cp2 = cp0;
  }
  // Put back here and not at return, so the grid and the closing cast run under the caller's own
  // setting.
  us.progressed = progression.saved();

  bool built;
  {
    // Natal objects stand still: applying and separating follow the transit.
    ScopedValue<ChartPositions> natal(cp1);
    // The saved cp1 comes back when the scope ends, so the printer still sees the natal objects'
    // real direction.
    for (int i = 0; i <= kLastObject; i++) cp1.velocity[i] = 0.0;
    ScopedValue<decltype(restrictObject)> restrictions(restrictObject);
    // One array serves both sides of the grid, so a planet-like object is left out just when both
    // sides restrict it. The loops below then drop the unwanted side.
    for (int i = 0; i <= kLastObject; i++)
      restrictObject[i] = restrictObject[i] && (i > kLastPlanetLike || restrictTransit[i]);
    ScopedValue<bool> applying(us.charts.applyingOrbs, true);
    built = buildComparisonGrid(false, gridOptionsOf(us, is));
  }

  if (built) {
    for (int t = 0; t <= kLastPlanetLike; t++) {
      if (restrictTransit[t] || t == us.centerObject) continue;
      for (int n = 0; n <= kLastObject; n++) {
        if (natalRestricted[n] || n == us.centerObject) continue;
        if (is.returnSearch && n != t) continue;
        int cell = gridIndex(t, n);
        int asp = grid->code[cell];
        if (asp < 1) continue;
        int orbMin = grid->value[cell];
        double wt = progressed ? positionPower[t] : transitInfluence[t];
        double wn = isStar(n) ? kStarWeight : positionPower[n];
        // Geometric mean of the two weights, reduced linearly as the orb nears its limit. Weights
        // 40 and 10 give 20; an orb of 90 minutes against a limit of 6 degrees leaves 0.75 of
        // that, 15, before the aspect's own factor.
        double power = std::sqrt(wt * wn) * (1.0 - (std::abs(orbMin) / 60.0) / orb(t, n, asp, gridOptionsOf(us, is))) *
                       aspectInfluence[asp];
        TransitInfluenceAspect a{t, n, asp, orbMin, power};
        // Insertion from the back, past strictly weaker entries, so aspects of equal power keep
        // the order in which they were found.
        auto at = list.end();
        while (at != list.begin() && (at - 1)->power < power) --at;
        list.insert(at, a);
      }
    }
  }

  ciChart[kCurrentChart] = main;
  castChart(castOptionsOf(us, is));
  return list;
}

void PrintTransitsByInfluence(bool progressed) {
  PrintHeader();
  std::vector<TransitInfluenceAspect> list = computeTransitsByInfluence(progressed);
  const char degree = us.specialChars ? kCharDegree : ':';
  int rank = 0;
  for (const TransitInfluenceAspect &a : list) {
    PrintF("%3d: ", ++rank);
    // Signs and directions come from cp1 and cp2 as the computation left them, so nothing may
    // recast those two before the list is printed.
    PrintAspectLine(a.transitObj, signOf(cp2.longitude[a.transitObj]),
                    sgn(cp2.velocity[a.transitObj]), a.aspect, a.natalObj,
                    signOf(cp1.longitude[a.natalObj]), sgn(cp1.velocity[a.natalObj]),
                    progressed ? 'U' : 'T');
    // The sign becomes the word and the size is split: -95 prints as "app" with 1 and 35. An exact
    // aspect, 0, counts as separating.
    int m = std::abs(a.orbMin);
    SetAnsiColor(a.orbMin < 0 ? kWhite : kLtGray);
    PrintF("- %s%2d%c%02d'", a.orbMin < 0 ? "app" : "sep", m / 60, degree, m % 60);
    SetAnsiColor(kDkGreen);
    PrintF(" - power:%6.2f", a.power);
    if (a.aspect == kConjunction && a.transitObj == a.natalObj) {
      SetAnsiColor(kWhite);
      PrintText(" R");
    }
    PrintText("\n");
    if (us.interpret) interpretTransit(a.transitObj, a.aspect, a.natalObj);
    SetAnsiColor(-1);
  }
  if (list.empty()) PrintText(kMsgEmpty);
}
