// The side panel of the wheel: chart data, cusps, objects and counts.
#pragma once

// Aspect powers summed by family while the aspect lines are drawn.
struct AspectTotals {
  double harmonious;  // trines, sextiles, semisextiles, quintiles
  double conjunct;    // conjunctions
  double tense;       // oppositions, squares, inconjuncts, semisquares, sesquiquadrates
  double total;       // every aspect
};
void AddAspectPower(AspectTotals *t, int aspect, double power);

struct SectorChart;

// Writes the panel to the right of x = chartWidth. With the sectors of a
// sector chart each object shows its sector instead of its latitude, and
// only the objects placed in a sector are listed.
void DrawSidePanel(int chartWidth, const AspectTotals &totals,
                   const SectorChart *sectors = nullptr);
