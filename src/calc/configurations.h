// The aspect configurations of a chart: stelliums, grand trines, T-squares
// and the rest, found in the aspect grid of the current chart.
#pragma once

#include <vector>

// Kinds of aspect configuration, as numbered in the configuration lines.
enum ConfigurationKind {
  kStellium = 1, kGrandTrine, kTSquare, kYod, kGrandCross, kCradle, kMysticRect, kKite,
};

// One configuration: its kind and its three or four objects in the order the
// search met them (Grand Cross, Cradle, Mystic Rectangle and Kite have four).
struct AspectConfiguration {
  ConfigurationKind kind;
  int objects[4];
  int count;  // 3 or 4
};

// findConfigurations
// Given:    grid (built from cp0 by buildChartGrid), cp0, restrictObject,
//           us.centerObject
// Returned: every configuration among the objects that take part, in the
//           order of the search over object triples (and quadruples); a Kite
//           is listed after its Grand Trine, once for each pair of sextiles
// Notes:    Grand Cross and Cradle need their opposite corners more than
//           150 degrees apart.
std::vector<AspectConfiguration> findConfigurations();
