// Object powers and dispositors.
#pragma once

#include "core/settings.h"

// Position power of each object 0..41 in the current chart (filled by
// computeInfluences).
extern double positionPower[kLastPlanetLike + 1];
// Position powers of the second chart of a comparison (relationMode -1),
// filled by the relationship casting.
extern double chart2Power[kLastPlanetLike + 1];
// Position + aspect + parallel power of each eligible object, filled by the
// influence chart (also when silent).
extern double totalPower[kLastPlanetLike + 1];

// Dispositor depth of each object 1..41 by sign, by house and by the sign on
// the house cusp, as the last computeInfluences found them: 0 rules no sign,
// 1 on a cycle of dispositors, n + 1 disposed of by an object of depth n.
extern int signDispositorDepth[kLastPlanetLike + 1];
extern int houseDispositorDepth[kLastPlanetLike + 1];
extern int cuspDispositorDepth[kLastPlanetLike + 1];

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
// The _j chart; with silent set it only fills the power tables.
void influenceChart(bool silent);
