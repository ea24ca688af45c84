// The aspects of a chart ranked by power and its midpoints in zodiac order,
// with the counts their summaries show: what the aspect and midpoint lists
// print and the JSON chart writes, computed once from the aspect grid.
#pragma once

#include <vector>

#include "core/settings.h"

// One power unit is this much printed power.
constexpr double kPowerPerUnit = 0.002;
// Aspects of this many units or more are never listed.
constexpr int kPowerBoundUnits = 30000;
// Weight of a fixed star (objects 42..115) in an aspect's power.
constexpr double kStarWeight = 2.5;

// aspectPowerUnits
// Given:    weight1, weight2   the two objects' weights (object powers)
//           aspect             aspect 1..18
//           orbMin             the grid's orb value, arc minutes (signed)
//           maxOrbDeg          the largest orb allowed for the pair, degrees
//           aspectInfluence, us.charts.parallelAspects (_gp, _ap)
// Returned: trunc(sqrt(weight1 * weight2) * (1 - |orb| / maxOrb) *
//           influence * 500), divided by 4 (truncating) for parallels; one
//           unit is kPowerPerUnit of printed power. A weight product below 0
//           gives -1 (never listed); results are kept within +-1e9.
int aspectPowerUnits(double weight1, double weight2, int aspect, int orbMin, double maxOrbDeg);

// Whether object o stays out of the lists of the current (or first) chart:
// restricted or the centre object.
bool leftOutOfLists(int o);
// The same for the second chart of a comparison, where transits follow the
// transit restrictions.
bool chart2LeftOutOfLists(int o);

// One aspect of a list.
struct RankedAspect {
  int obj1;        // object of the current chart (chart 1 in a comparison)
  int obj2;        // the other object (of chart 2 in a comparison)
  int aspect;      // 1..18
  int orbMin;      // the grid's orb, arc minutes: negative applying with _aa
  int powerUnits;  // power in kPowerPerUnit
  bool applying;   // the objects' motions bring the aspect towards exact
                   // (false for parallels, which have no such sense here)
};

// What the aspect summary (_a0) counts over the listed aspects.
struct AspectCounts {
  int count = 0;
  double power = 0.0;                 // printed power summed
  int perAspect[kAspectCount + 1] = {};
  int perObject[kObjectCount] = {};   // each object of an aspect once
};

struct AspectRanking {
  std::vector<RankedAspect> aspects;  // strongest first
  AspectCounts counts;
};

// The aspects of the grid built from cp0 (buildChartGrid), strongest first,
// the object powers computed afresh (computeInfluences).
AspectRanking rankChartAspects();
// The aspects of the comparison grid (buildComparisonGrid(false, gridOptionsOf(us, is))) between
// cp1 and cp2, strongest first.
AspectRanking rankComparisonAspects();

// An aspect that an object makes to a midpoint (_ma).
struct MidpointAspect {
  int object;      // the object aspecting the midpoint
  int aspect;      // 1..18
  int orbMin;      // arc minutes, truncated; signed as applying orbs with _aa
  int powerUnits;  // aspectPowerUnits of the object and the midpoint, which
                   // weighs the geometric mean of its two objects' weights
};

// One midpoint of a list.
struct ListedMidpoint {
  int obj1, obj2;  // object 1 of the current (or first) chart, object 2
  int zodiacMin;   // the midpoint's longitude, whole arc minutes
  int sign;        // its sign 1..12
  int spanMin;     // distance between the two objects, whole arc minutes
  std::vector<MidpointAspect> aspects;  // with _ma, single charts only
};

// What the midpoint summary (_m0) counts.
struct MidpointCounts {
  int count = 0;
  long spanMin = 0;                   // spans summed, arc minutes
  int perSign[kSignCount + 1] = {};
};

struct MidpointListing {
  std::vector<ListedMidpoint> midpoints;  // in zodiac order
  MidpointCounts counts;
};

// The midpoints of the grid built from cp0, with the aspects to them when
// withAspects is set (the object powers computed afresh for their powers).
MidpointListing listChartMidpoints(bool withAspects);
// The midpoints of the comparison grid (buildComparisonGrid(true, gridOptionsOf(us, is))).
MidpointListing listComparisonMidpoints();
