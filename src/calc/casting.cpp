// Chart casting (placeholder).
#include "calc/casting.h"

double forcedPosition[kObjectCount];
int starDisplayOrder[kStarCount];

double castChart() { return 0.0; }
void placeObjects() {}
double decan(double lonDeg) { return lonDeg; }
double navamsa(double lonDeg) { return lonDeg; }
