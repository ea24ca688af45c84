// Aspect grid chart (placeholder).
#include "charts/aspect_grid_chart.h"

void PrintAspectGridChart() {}
void PrintConfigurations() {}
void PrintComparisonGrid() {}
