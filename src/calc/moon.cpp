// The Moon and the lunar node from a short trigonometric series in the mean
// lunar and solar arguments.
#include <cmath>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/planets.h"
#include "core/settings.h"

namespace {

// Sine of an angle in degrees.
double sind(double deg) { return std::sin(deg * kRadPerDeg); }

}  // namespace

// computeLunarSeries
// Given:    cm.t                 Julian centuries from JD 2415020.0 (the
//                                chart's universal time, used as is)
//           cm.siderealOffsetDeg added to both longitudes, degrees
//           us.trueNode          _Yn: the true instead of the mean node
// Returned: cp0.longitude[oMoon], cp0.latitude[oMoon]   geocentric ecliptic
//                                longitude [0, 360) and latitude, degrees
//           cp0.longitude[oNode], cp0.latitude[oNode]   ascending node
//                                longitude [0, 360), latitude 0, degrees
// Notes:    Mean arguments in arc seconds; thirteen longitude terms with a
//           group of three small ones, eleven latitude terms, five for the
//           true node. Good to a few arc minutes; velocities are left to the
//           caller.
void computeLunarSeries() {
  double t = cm.t, t2 = t * t;
  // Mean longitude, node and perigee, arc seconds.
  double lArcsec = 973563.0 + 1732564379.0 * t - 4.0 * t2;
  double nodeArcsec = 933060.0 - 6962911.0 * t + 7.5 * t2;
  double perigeeArcsec = 1203586.0 + 14648523.0 * t - 37.0 * t2;
  // Mean anomaly, elongation, Sun's mean anomaly, argument of latitude, degrees.
  double mm = (lArcsec - perigeeArcsec) / 3600.0;
  double d = (1262655.0 + 1602961611.0 * t - 5.0 * t2) / 3600.0;
  double ms = (lArcsec - d * 3600.0 - 6189.0 * t - 1012395.0) / 3600.0;
  double f = (lArcsec - nodeArcsec) / 3600.0;

  double lonSum = 22639.6 * sind(mm) - 4586.4 * sind(mm - 2 * d) + 2369.9 * sind(2 * d) +
                  769.0 * sind(2 * mm) - 669.0 * sind(ms) - 411.6 * sind(2 * f) -
                  212.0 * sind(2 * mm - 2 * d) - 206.0 * sind(mm + ms - 2 * d) +
                  192.0 * sind(mm + 2 * d) + 148.0 * sind(mm - ms) - 125.0 * sind(d) +
                  40.0 * sind(mm - 2 * f) - 45.0 * sind(mm + 2 * f) +
                  55.0 * (-3.0 * sind(ms - 2 * d) - 2.0 * sind(mm + ms) - sind(2 * f - 2 * d));
  cp0.longitude[oMoon] = norm360((lArcsec + lonSum) / 3600.0 + cm.siderealOffsetDeg);

  double latSum = 18461.5 * sind(f) + 1010.0 * sind(f + mm) - 999.0 * sind(f - mm) -
                  624.0 * sind(f - 2 * d) + 199.0 * sind(f + 2 * d - mm) -
                  167.0 * sind(f - 2 * d + mm) + 117.0 * sind(f + 2 * d) +
                  62.0 * sind(2 * mm + f) - 33.0 * sind(f - 2 * d - mm) -
                  32.0 * sind(f - 2 * mm) - 30.0 * sind(f - 2 * d + ms);
  double turns = std::fabs(latSum) / 3600.0 / 360.0;
  cp0.latitude[oMoon] = signum(latSum) * 360.0 * (turns - std::floor(turns));

  if (us.trueNode)
    nodeArcsec += 5392.0 * sind(2 * f - 2 * d) - 442.0 * sind(2 * d) - 541.0 * sind(ms) -
                  291.0 * sind(2 * mm - 2 * f) + 423.0 * sind(2 * f);
  cp0.longitude[oNode] = norm360(nodeArcsec / 3600.0 + cm.siderealOffsetDeg);
  cp0.latitude[oNode] = 0.0;
}
