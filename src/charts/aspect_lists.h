// Aspect and midpoint lists, the aspect line shared with the searches and
// the interpretation, and the power of one aspect.
#pragma once

// One power unit is this much printed power.
constexpr double kPowerPerUnit = 0.002;
// Aspects of this many units or more are never listed.
constexpr int kPowerBoundUnits = 30000;
// Weight of a fixed star (objects 42..115) in an aspect's power.
constexpr double kStarWeight = 2.5;

// Prints one aspect line: object 1, its sign (1..12) and motion (positive,
// 0 or negative: the sign of its velocity), the aspect code (1..18; 0 a
// midpoint conjunction; -1 a sign change, object 2 then carrying the new
// sign; -2 a change of direction, object 2 then carrying 1 for turning
// retrograde and 0 for turning direct), object 2, its sign and motion, and a
// mode letter: a (aspect list), A (comparison list), m (midpoint list),
// M (comparison midpoints), D (aspects by influence), d (day search),
// e (progressed day search), T/t (transits), U/u (progressions).
void PrintAspectLine(int obj1, int sign1, int motion1, int aspect, int obj2, int sign2,
                     int motion2, char mode);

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

void PrintAspectList();            // _a, single chart
void PrintComparisonAspectList();  // _a, comparison
void PrintMidpointList();          // _m, single chart
void PrintComparisonMidpointList();// _m, comparison
