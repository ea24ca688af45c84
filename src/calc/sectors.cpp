// Sector placement by stepping the chart through a 36-hour window and
// interpolating each object's horizon crossings.
#include "calc/sectors.h"

#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "core/reporting.h"
#include "core/scoped_value.h"
#include "core/settings.h"

namespace {

constexpr double kChartMinute = 1080.0;     // the chart moment, minutes into the window
constexpr double kWindowMinutes = 2160.0;   // the window's length, minutes
constexpr double kHalfWindowHours = 18.0;

// Record 0 as the chart record moved by a number of hours.
void setMoment(const ChartInfo &base, double offsetHours) {
  ChartInfo rec = base;
  double hours = unpack(base.time) + offsetHours;
  double days = std::floor(hours / 24.0);
  hours -= days * 24.0;
  int month, day, year;
  dateOf(dayNumber(base.month, base.day, base.year) + static_cast<int32_t>(days), &month, &day,
         &year);
  rec.month = static_cast<int16_t>(month);
  rec.day = static_cast<int16_t>(day);
  rec.year = static_cast<int16_t>(year);
  rec.time = pack(hours);
  ciChart[kCurrentChart] = rec;
}

bool takesPart(int obj) {
  return !restrictObject[obj] && obj != us.centerObject && !isComputedPoint(obj);
}

void horizonOfAll(double placeLatDeg, double *az, double *alt) {
  double ramc = chartRamcRad();
  for (int obj = 0; obj <= kLastObject; obj++)
    if (takesPart(obj))
      horizonOfStored(cp0.longitude[obj], cp0.latitude[obj], placeLatDeg, ramc, &az[obj],
                      &alt[obj]);
}

}  // namespace

int placeInSectors(const CastOptions &options) {
  ScopedValue<ChartInfo> record(ciChart[kCurrentChart]);
  if (options.sectorsByPlacidus) {
    ScopedValue<int> system(us.houseSystem, kPlacidus);
    ScopedValue<bool> housesAsSigns(us.flipHouses, !us.flipHouses);
    castChart(options);
    return 0;
  }
  ScopedValue<bool> sidereal(us.sidereal, false);
  ScopedValue<bool> equatorial(us.rightAscension, false);
  ScopedValue<bool> polar(us.polarHouses, false);
  const ChartInfo base = ciChart[kMainChart];
  double placeLatDeg = unpack(base.latitude);
  int steps = 4 * (us.searchDivisions > 0 ? us.searchDivisions : 48);

  double az0[kObjectCount], alt0[kObjectCount], az1[kObjectCount], alt1[kObjectCount];
  SectorEvent events[kMaxSectorEvents];
  int count = 0;
  setMoment(base, -kHalfWindowHours);
  castChart(options);
  horizonOfAll(placeLatDeg, az0, alt0);
  // The later casts repeat the first one's warnings (a polar place, a
  // missing file) once per step: they are not handed on again.
  WarningSink sink = SetWarningSink(nullptr);
  for (int k = 1; k <= steps; k++) {
    setMoment(base, -kHalfWindowHours + kSectorWindowHours * k / steps);
    castChart(options);
    horizonOfAll(placeLatDeg, az1, alt1);
    for (int obj = 0; obj <= kLastObject; obj++) {
      if (!takesPart(obj)) continue;
      // On the horizon counts as below it.
      bool above0 = alt0[obj] > 0.0, above1 = alt1[obj] > 0.0;
      if (above0 != above1 && count < kMaxSectorEvents) {
        double a0 = std::fabs(alt0[obj]), a1 = std::fabs(alt1[obj]);
        double f = a0 + a1 > 0.0 ? a0 / (a0 + a1) : 0.0;
        double azDeg = norm360(az0[obj] + f * signedDifference(az0[obj], az1[obj]));
        // Azimuth 180 is the west point: a setting.
        int kind = arcDistance(azDeg, 180.0) < 90.0 ? 2 : 1;
        events[count++] = SectorEvent{obj, kind, (k - 1 + f) / steps * kWindowMinutes};
      }
      az0[obj] = az1[obj];
      alt0[obj] = alt1[obj];
    }
  }
  SetWarningSink(sink);
  // By time, equal times as found.
  for (int i = 1; i < count; i++) {
    SectorEvent e = events[i];
    int j = i;
    for (; j > 0 && events[j - 1].minutes > e.minutes; j--) events[j] = events[j - 1];
    events[j] = e;
  }
  for (int obj = 0; obj <= kLastObject; obj++) {
    if (!takesPart(obj)) continue;
    const SectorEvent *before = nullptr, *after = nullptr;
    for (int i = 0; i < count; i++) {
      if (events[i].obj != obj) continue;
      if (events[i].minutes < kChartMinute) {
        before = &events[i];
      } else {
        after = &events[i];
        break;
      }
    }
    if (!before || !after) {
      restrictObject[obj] = 1;
      continue;
    }
    double b = (kChartMinute - before->minutes) / (after->minutes - before->minutes) * 180.0;
    if (before->kind == 2) b += 180.0;
    cp0.longitude[obj] = norm360(360.0 - b);
  }
  return count;
}

SectorChart ComputeSectorChart(const CastOptions &options) {
  SectorChart chart{};
  uint8_t restrictions[kObjectCount];
  std::memcpy(restrictions, restrictObject, sizeof restrictions);
  const ChartPositions zodiac = cp0;
  for (int s = 1; s <= kSectorCount; s++) chart.plusZones += us.sectorPlusZone[s] ? 1 : 0;
  placeInSectors(options);
  for (int obj = 0; obj <= kLastObject; obj++) {
    if (restrictObject[obj] || obj == us.centerObject || isComputedPoint(obj)) continue;
    // 0 at the rising; 36 sectors against the diurnal motion.
    double m = std::fmod(360.0 - cp0.longitude[obj], 360.0) / 10.0;
    int sector = static_cast<int>(m) + 1;
    if (sector > kSectorCount) sector = kSectorCount;
    SectorRow row{obj, sector, m, us.sectorPlusZone[sector], zodiac.house[obj],
                  zodiac.longitude[obj], zodiac.latitude[obj], zodiac.velocity[obj]};
    chart.perSector[sector]++;
    if (row.plusZone) chart.inPlusZones++;
    chart.rows.push_back(row);
  }
  std::memcpy(restrictObject, restrictions, sizeof restrictions);
  // The chart as it was cast before: its warnings have been given.
  WarningSink sink = SetWarningSink(nullptr);
  castChart(options);
  SetWarningSink(sink);
  return chart;
}
