// Chart input (placeholder: the chart records keep their values).
#include "driver/chart_input.h"

int LoadChart(const char *) { return 1; }

int SaveChartFile() { return 0; }
