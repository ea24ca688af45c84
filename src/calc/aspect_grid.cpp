// Aspect grid (placeholder: no storage held yet).
#include "calc/aspect_grid.h"

AspectGrid *grid = nullptr;

double orb(int, int, int) { return 0.0; }
bool admissible(int, int, int) { return false; }
bool buildChartGrid() { return false; }
bool buildComparisonGrid(bool) { return false; }
void ReleaseAspectGrid() {}
