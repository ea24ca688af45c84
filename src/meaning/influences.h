// Object powers and dispositors.
#pragma once

#include "core/settings.h"

// Position power of each object 0..41 in the current chart (filled by
// computeInfluences).
extern double positionPower[kLastPlanetLike + 1];
// Position powers of the second chart of a comparison (relationMode -1),
// filled by the relationship casting.
extern double chart2Power[kLastPlanetLike + 1];
// Position + aspect + parallel power of each eligible object, filled by
// computeInfluenceTable.
extern double totalPower[kLastPlanetLike + 1];

// Dispositor depth of each object 1..41 by sign, by house and by the sign on
// the house cusp, as the last computeInfluences found them: 0 rules no sign,
// 1 on a cycle of dispositors, n + 1 disposed of by an object of depth n.
extern int signDispositorDepth[kLastPlanetLike + 1];
extern int houseDispositorDepth[kLastPlanetLike + 1];
extern int cuspDispositorDepth[kLastPlanetLike + 1];

// The dispositors of objects 1..41 by sign (kind 0), by house (1) and by the
// sign on the house cusp (2), and their depths as above; 0 where an object
// has none.
struct Dispositors {
  int of[3][kLastPlanetLike + 1];
  int depth[3][kLastPlanetLike + 1];
};
// Casts the chart with every ruling object computed (uranians on, stars
// off) and finds the dispositors; cp0, the restrictions and _u are as
// before on return.
Dispositors computeDispositors();

// Whether object o rules a sign.
bool isSignRuler(int o);
// Whether object o takes part in the power tables: 1..41, unrestricted, not
// Fortune, Vertex, East Point or a cusp object.
bool isEligibleObject(int o);
// Ranks values[1..n] into ranks[1..n] (1 = largest; equal values by lower
// index). With n = 12 all twelve take part, otherwise only eligible objects
// (the others keep rank -1).
void rankValues(const double *values, int *ranks, int n);
// Fills the position power table for the current chart.
void computeInfluences();
// The twelve powers of the signs or of the houses in the influence chart.
struct TwelvePowers {
  double power[kSignCount + 1];  // 1..12, scaled to add up to the grand total
  int rank[kSignCount + 1];      // 1 the strongest
  double element[4];             // fire, earth, air, water: signs 1, 5, 9 and on
  double mode[3];                // cardinal, fixed, mutable: signs 1, 4, 7, 10 and on
};

// The aspect balance of one object: the powers of its aspects.
struct AspectBalance {
  double harmony;      // trines and sextiles
  double tension;      // oppositions and squares, negative
  double sum;          // harmony + tension
  double conjunction;  // conjunctions
  double all;          // every aspect
};

// The tables of the influence chart (_j; _j0 adds the signs, houses and
// balance). Per-object entries 1..41 are filled for eligible objects
// (isEligibleObject); the balance for every unrestricted object 1..41.
struct InfluenceTable {
  double position[kLastPlanetLike + 1];  // position power
  double aspect[kLastPlanetLike + 1];    // aspect power
  double parallel[kLastPlanetLike + 1];  // parallel power
  double total[kLastPlanetLike + 1];     // the three added
  int rankPosition[kLastPlanetLike + 1], rankAspect[kLastPlanetLike + 1];
  int rankParallel[kLastPlanetLike + 1], rankTotal[kLastPlanetLike + 1];
  double sumPosition, sumAspect, sumParallel;
  double grand;                          // all powers of all objects
  bool withSigns;                        // the tables below are filled
  TwelvePowers signs, houses;
  AspectBalance balance[kLastPlanetLike + 1];
  AspectBalance balanceTotal;
};
// Fills *t for the current chart (and totalPower), with the sign, house and
// balance tables when withSigns is set; false when the aspect grid could not
// be had.
bool computeInfluenceTable(InfluenceTable *t, bool withSigns);
// The powers of chart 2 of a comparison, the current chart: computed into
// the chart-2 power table, the position power table kept as it was.
void computeChart2Influences();
