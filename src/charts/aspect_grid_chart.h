// The aspect grid chart and the aspect configurations (_g, _g0).
#pragma once

void PrintAspectGridChart();   // single chart
void PrintConfigurations();    // after the grid with _g0
void PrintComparisonGrid();    // comparison
