// Relationship and comparison charts: two charts cast in turn, kept as the
// chart-1 and chart-2 position sets (cp1, cp2), and combined into the
// current positions (cp0) as relationMode asks.
#pragma once

#include "core/cast_options.h"
#include "core/settings.h"

// What a relationship casting leaves beside the positions.
struct RelationshipCharts {
  double t1;             // T of chart 1, Julian centuries from JD 2415020.0 (UT)
  double t2;             // T of chart 2 (the progressed T in mode -5)
  double ratio;          // share of chart 2 in a mixed value: weight1 / (weight1 + weight2)
  double dayDifference;  // modes 4 and 5: |T2 - T1| * 36525, days; 0 otherwise
  bool keepChart1;       // the graphics screen steps chart 2 alone: chart 1 and its powers stay
  ChartInfo chart1;      // chart 1's record as cast (mode 3 replaces the main chart's)
  ChartPositions chart1Cast;  // chart 1's positions as cast, before transits and
                              // progressions hold its objects still
  bool slot2HasPositions;        // chart slot 2 holds a chart known only by its positions
  ChartPositions slot2Positions; // ... and these are they (a positions file loaded into it)
};
extern RelationshipCharts relationship;

// The object powers of the two charts, computed by the layer above as each
// chart is cast: chart1 for the chart just cast (into the position power
// table), chart2 for chart 2 of a comparison (into the chart-2 power table,
// the position powers of chart 1 kept). Either may be null.
struct RelationshipPowers {
  void (*chart1)();
  void (*chart2)();
};

// Outcome of castRelationshipChart.
enum RelationshipStatus {
  kRelationshipCast = 1,       // every step done
  kRelationshipNoGrid = 0,     // the grid storage could not be had; stopped early
  kRelationshipNoMoment = -1,  // a chart without time and place where a moment is needed
  kRelationshipBadWeights = -2 // the weights do not give a share between 0 and 1
};

// mixValue
// Given:    v1, v2   the values of chart 1 and chart 2; r the share of chart 2
// Returned: v1 + (v2 - v1) * r
double mixValue(double v1, double v2, double r);
// mixLongitude
// Given:    lon1Deg, lon2Deg   two longitudes, degrees [0, 360); r as above
// Returned: the point the share r of the way from lon1 to lon2 along the
//           shorter arc between them, degrees [0, 360) (Sun at 350 and 10
//           with equal weights: 0, not 180)
double mixLongitude(double lon1Deg, double lon2Deg, double r);

// castRelationshipChart
// Given:    options, gridOptions   the casting and the aspects; options.relationMode
//                   (not 0) the kind of relationship
//           ciChart[0] the first chart,
//           ciChart[2] the second (relationship.slot2Positions when it is
//           known only by its positions), us.weight1, us.weight2, the
//           transit restrictions (mode -4), relationship.keepChart1
// Returned: the status; on kRelationshipCast:
//           cp1, cp2   the two cast charts (mode -4 and -5: every chart-1
//                      velocity of objects 1..115 is 0)
//           cp0        the combined chart: chart 2's objects in chart 1's
//                      houses (synastry, every comparison), chart 1 (4
//                      and 5), the
//                      mixed chart (composite), the chart of the mixed
//                      moment and place (time-space midpoint)
//           ciChart[0], ciChart[1]   the main chart (in mode 3 the
//                      midpoint chart); relationship: T1, T2, ratio, days
//           cm         the moment of the last casting
// Notes:    The restriction table, _p and the polar state are as before.
//           Modes 3, 4, 5 and -5 need the moment of both charts (mode -5 of
//           chart 1 only): a chart known only by its positions there gives
//           kRelationshipNoMoment before anything is cast. Modes -2 and -3
//           are cast as mode -1 without the chart-2 powers; their further
//           charts belong to the graphic wheel.
RelationshipStatus castRelationshipChart(const RelationshipPowers &powers,
                                         const CastOptions &options, const GridOptions &gridOptions);
