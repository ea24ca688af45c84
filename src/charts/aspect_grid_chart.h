// The aspect grid chart and the aspect configurations (_g, _g0).
#pragma once

#include "calc/configurations.h"  // the kinds the configuration lines name

void PrintAspectGridChart();   // single chart: header and grid
void PrintConfigurations();    // after the grid with _g0, and after _a0
void PrintComparisonGrid();    // comparison: header and grid
