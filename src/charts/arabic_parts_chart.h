// The Arabic parts chart (_P): each listed part with its position, house,
// formula, night reversal and kind, and the aspects objects make to it.
#pragma once

#include <vector>

#include "calc/arabic_parts.h"

// An object in aspect to a part.
struct PartAspect {
  int aspect;     // 1..18
  int obj;        // 1..114
  double orbDeg;  // object-to-part distance minus the aspect angle, degrees
};

// One listed part.
struct PartRow {
  int part;       // 1..177
  double lonDeg;  // position, degrees [0, 360)
  int house;      // 1..12
  std::vector<PartAspect> aspects;
};

// The parts of the current chart that the aspect filter (_YPa, _YPo) lets
// through, in display order, with their aspect lines (_YPs).
std::vector<PartRow> ComputePartsChart();
void PrintPartsChart();
