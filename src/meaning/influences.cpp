// Influences (placeholder).
#include "meaning/influences.h"

double positionPower[kLastPlanetLike + 1];

bool isSignRuler(int) { return false; }
void rankValues(const double *, int *, int) {}
void computeInfluences() {}
void influenceChart(bool) {}
