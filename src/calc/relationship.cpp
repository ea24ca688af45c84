// Relationship charts: synastry, composite, time and space midpoint, date
// difference and biorhythm moments, and the comparisons kept apart
// (two charts, transits and progressions to a chart).
#include "calc/relationship.h"

#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "calc/packed.h"
#include "core/objects.h"
#include "core/scoped_value.h"

RelationshipCharts relationship;

namespace {

// Whether the mode works with the moments of the charts rather than with
// their positions alone.
bool needsMoments(RelationMode mode) {
  return mode == kModeTimeSpaceMidpoint || mode == kModeDateDifference ||
         mode == kModeBiorhythm || mode == kModeProgressions;
}

// Zone of a record in decimal hours; 24 or -24 is the local mean time of
// its longitude, as casting reads it.
double zoneHours(const ChartInfo &ci) {
  if (std::fabs(ci.zone) == kLocalMeanTimeZone) return unpack(ci.longitude) / kDegPerHour;
  return unpack(ci.zone);
}

// A west-positive longitude in degrees into (-180, 180].
double settledPlaceLongitude(double lonDeg) {
  double x = norm360(lonDeg);
  return x > 180.0 ? x - 360.0 : x;
}

// composite
// Given:    cp1, cp2, r   the two charts and the share of chart 2
// Returned: cp0 longitudes, latitudes and velocities of objects 0..115 and
//           the twelve cusps mixed
// Notes:    Each cusp is then turned half a circle when it lies on the far
//           side of where the composite Midheaven puts it (cusp h belongs
//           30 * (h + 2) degrees before cusp 10, within a quarter circle),
//           and each cusp object when it lies more than a quarter circle
//           from its cusp.
void composite(double r) {
  for (int i = 0; i <= kLastObject; i++) {
    cp0.longitude[i] = mixLongitude(cp1.longitude[i], cp2.longitude[i], r);
    cp0.latitude[i] = mixValue(cp1.latitude[i], cp2.latitude[i], r);
    cp0.velocity[i] = mixValue(cp1.velocity[i], cp2.velocity[i], r);
  }
  for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = mixLongitude(cp1.cusp[h], cp2.cusp[h], r);
  for (int h = 1; h <= kSignCount; h++)
    if (arcDistance(cp0.cusp[10], norm360(cp0.cusp[h] - kDegPerSign * (h + 2))) > 90.0)
      cp0.cusp[h] = norm360(cp0.cusp[h] + 180.0);
  for (int h = 1; h <= kSignCount; h++) {
    int obj = cuspObject(h);
    if (arcDistance(cp0.longitude[obj], cp0.cusp[h]) > 90.0)
      cp0.longitude[obj] = norm360(cp0.longitude[obj] + 180.0);
  }
}

// timeSpaceMidpoint
// Given:    ciChart[1], ciChart[2]   the two charts; t1, t2 their T; r
// Returned: ciChart[0] and ciChart[1]   the chart of the moment the share r
//           of the way from T1 to T2, at the zone, daylight offset and
//           place mixed from the two records (packed forms), the local
//           date and time moved across midnight as the zone asks
void timeSpaceMidpoint(double t1, double t2, double r) {
  ChartInfo &rec = ciChart[kCurrentChart];
  const ChartInfo &a = ciChart[kMainChart];
  const ChartInfo &b = ciChart[kSlot2];
  // The moment: day number and universal time of day.
  double jd = kDaysPerCentury * mixValue(t1, t2, r) + 0.5;
  double whole = std::floor(jd);
  long day = static_cast<long>(whole) + static_cast<long>(kJulianEpoch1900);
  double timeHours = (jd - whole) * kHoursPerDay;
  // The local clock time of the mixed zone and daylight offset.
  double zone = mixValue(zoneHours(a), zoneHours(b), r);
  double daylight = mixValue(unpack(a.daylight), unpack(b.daylight), r);
  timeHours += daylight - zone;
  // A record keeps whole minutes: the nearest one, so that 2:59.9999 is 3:00.
  timeHours = std::round(timeHours * 60.0) / 60.0;
  while (timeHours < 0.0) {
    timeHours += kHoursPerDay;
    day--;
  }
  while (timeHours >= kHoursPerDay) {
    timeHours -= kHoursPerDay;
    day++;
  }
  int month, dayOfMonth, year;
  dateOf(static_cast<int32_t>(day), &month, &dayOfMonth, &year);
  // The place: the longitudes along the shorter arc between them.
  double lon1 = unpack(a.longitude), lon2 = unpack(b.longitude);
  double lonDeg = settledPlaceLongitude(lon1 + signedDifference(lon1, lon2) * r);
  double latDeg = mixValue(unpack(a.latitude), unpack(b.latitude), r);

  rec.month = static_cast<int16_t>(month);
  rec.day = static_cast<int16_t>(dayOfMonth);
  rec.year = static_cast<int16_t>(year);
  rec.time = pack(timeHours);
  rec.daylight = pack(daylight);
  rec.zone = pack(zone);
  rec.longitude = pack(lonDeg);
  rec.latitude = pack(latDeg);
  ciChart[kMainChart] = rec;
}

}  // namespace

double mixValue(double v1, double v2, double r) { return v1 + (v2 - v1) * r; }

double mixLongitude(double lon1Deg, double lon2Deg, double r) {
  return norm360(lon1Deg + signedDifference(lon1Deg, lon2Deg) * r);
}

RelationshipStatus castRelationshipChart(const RelationshipPowers &powers,
                                         const CastOptions &options, const GridOptions &gridOptions) {
  const RelationMode mode = options.relationMode;
  if (!(us.weight1 > 0 && us.weight2 > 0)) return kRelationshipBadWeights;
  if (needsMoments(mode) &&
      (ciChart[kCurrentChart].month == -1 || ciChart[kSlot2].month == -1))
    return kRelationshipNoMoment;
  relationship.ratio = static_cast<double>(us.weight1) / (us.weight1 + us.weight2);
  relationship.dayDifference = 0.0;
  const double r = relationship.ratio;
  const bool transits = mode == kModeTransits, progressions = mode == kModeProgressions;

  // 1. Chart 1: the current chart becomes the main chart and is cast.
  if (!relationship.keepChart1) {
    ciChart[kMainChart] = ciChart[kCurrentChart];
    relationship.t1 = castChart(options);
    relationship.chart1 = ciChart[kCurrentChart];
    relationship.chart1Cast = cp0;
    cp1 = cp0;
    // Natal positions do not move under transits and progressions.
    if (transits || progressions)
      for (int i = oSun; i <= kLastObject; i++) cp1.velocity[i] = 0.0;
    if (!buildChartGrid(gridOptions)) return kRelationshipNoGrid;
    if (powers.chart1) powers.chart1();
  }

  // 2.-6. Chart 2, with the polar state of chart 1 kept: transits with the
  // transit restrictions, progressions as chart 1 progressed to chart 2's
  // moment.
  {
    ScopedValue<int> polar(polarState);
    ciChart[kCurrentChart] = ciChart[kSlot2];
    if (ciChart[kCurrentChart].month == -1 && relationship.slot2HasPositions)
      cp0 = relationship.slot2Positions;
    ScopedValue<decltype(restrictObject)> restrictions(restrictObject);
    if (transits) std::memcpy(restrictObject, restrictTransit, sizeof restrictObject);
    ScopedValue<bool> progressed(us.progressed);
    if (progressions) {
      const ChartInfo &c2 = ciChart[kCurrentChart];
      us.progressed = true;
      cm.progressionTarget = momentOf(c2.month, c2.day, c2.year, c2.time, c2.daylight, c2.zone);
      ciChart[kCurrentChart] = ciChart[kMainChart];
    }
    relationship.t2 = castChart(options);
    cp2 = cp0;

    // 7. The powers of chart 2 of a plain comparison.
    if (mode == kModeComparison && !relationship.keepChart1) {
      if (!buildChartGrid(gridOptions)) return kRelationshipNoGrid;
      if (powers.chart2) powers.chart2();
    }
  }

  // 8. The main chart is current again.
  ciChart[kCurrentChart] = ciChart[kMainChart];

  // 9. The combined chart.
  switch (mode) {
    case kModeComposite:
      composite(r);
      break;
    case kModeTimeSpaceMidpoint:
      timeSpaceMidpoint(relationship.t1, relationship.t2, r);
      castChart(options);
      break;
    case kModeDateDifference:
    case kModeBiorhythm:
      // No chart combines two dates: the main chart is the one shown.
      relationship.dayDifference = std::fabs(relationship.t2 - relationship.t1) * kDaysPerCentury;
      cp0 = cp1;
      break;
    default:
      // Synastry and every comparison: chart 2's objects in chart 1's houses.
      break;
  }
  if (mode == kModeSynastry || isComparison(mode))
    for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = cp1.cusp[h];

  // 10. The house of every object from the cusps now current.
  placeObjects();
  return kRelationshipCast;
}
