// The aspect grid chart and the aspect configurations (_g, _g0).
#pragma once

// Kinds of aspect configuration, as numbered in the configuration lines.
enum ConfigurationKind {
  kStellium = 1, kGrandTrine, kTSquare, kYod, kGrandCross, kCradle, kMysticRect, kKite,
};

void PrintAspectGridChart();   // single chart: header and grid
void PrintConfigurations();    // after the grid with _g0, and after _a0
void PrintComparisonGrid();    // comparison: header and grid
