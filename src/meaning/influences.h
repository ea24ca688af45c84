// Object powers and dispositors.
#pragma once

#include "driver/settings.h"

// Position power of each object 0..41 in the current chart (filled by
// computeInfluences).
extern double positionPower[kLastPlanetLike + 1];

// Whether object o rules a sign.
bool isSignRuler(int o);
// Ranks values[1..n] into ranks[1..n] (1 = largest).
void rankValues(const double *values, int *ranks, int n);
// Fills the position power table for the current chart.
void computeInfluences();
// The _j chart; with silent set it only fills the power tables.
void influenceChart(bool silent);
