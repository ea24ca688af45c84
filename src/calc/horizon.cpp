// The horizon transform: stored chart positions to right ascension and
// declination, and on to azimuth and altitude at the chart's place.
#include "calc/horizon.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/tables.h"
#include "calc/packed.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "core/settings.h"

void equatorialOfStored(double lonDeg, double latDeg, double zodiacShiftDeg, double *raRad,
                        double *decRad) {
  *raRad = (lonDeg - zodiacShiftDeg) * kRadPerDeg;
  *decRad = latDeg * kRadPerDeg;
  rotateSpherical(raRad, decRad, kFixedObliquityRad);
}

void horizonOfEquatorial(double raRad, double decRad, double placeLatDeg, double ramcRad,
                         bool equatorialFrame, double *azimuthDeg, double *altitudeDeg) {
  double hourRad = norm360(90.0 - raRad * kDegPerRad + ramcRad * kDegPerRad) * kRadPerDeg;
  double alt = decRad;
  if (!equatorialFrame) rotateSpherical(&hourRad, &alt, (90.0 - placeLatDeg) * kRadPerDeg);
  *azimuthDeg = norm360(360.0 - hourRad * kDegPerRad);
  *altitudeDeg = alt * kDegPerRad;
}

namespace {

double zodiacShiftDeg() { return cm.siderealOffsetDeg - us.siderealOffset; }

}  // namespace

void horizonOfStored(double lonDeg, double latDeg, double placeLatDeg, double ramcRad,
                     double *azimuthDeg, double *altitudeDeg) {
  double ra, dec;
  if (us.rightAscension) {
    ra = lonDeg * kRadPerDeg;
    dec = latDeg * kRadPerDeg;
  } else {
    equatorialOfStored(lonDeg, latDeg, zodiacShiftDeg(), &ra, &dec);
  }
  horizonOfEquatorial(ra, dec, placeLatDeg, ramcRad, false, azimuthDeg, altitudeDeg);
}

void chartEquatorial(int obj, double *raRad, double *decRad) {
  if (obj == oMidheaven) {
    equatorialOfStored(cm.midheavenDeg, 0.0, zodiacShiftDeg(), raRad, decRad);
  } else if (us.rightAscension) {
    *raRad = cp0.longitude[obj] * kRadPerDeg;
    *decRad = cp0.latitude[obj] * kRadPerDeg;
  } else {
    equatorialOfStored(cp0.longitude[obj], cp0.latitude[obj], zodiacShiftDeg(), raRad, decRad);
  }
}

double chartRamcRad() {
  double ra, dec;
  chartEquatorial(oMidheaven, &ra, &dec);
  // Some house systems turn the Midheaven of a polar chart by half a turn
  // (with _YH), Placidus and Koch never do: the turn is undone wherever it
  // happened, seen against the meridian itself. A chart of positions only
  // has no meridian of its own.
  if (polarState != 0 && ciChart[kCurrentChart].month != -1 &&
      std::fabs(signedDifference(ra * kDegPerRad, cm.ramcRad * kDegPerRad)) > 90.0)
    ra = norm2pi(ra + kPi);
  return ra;
}

namespace {

// The object shown at display position n: objects up to 41 by number, the
// stars in their display order.
int ObjectAt(int position) {
  if (position <= kLastPlanetLike) return position;
  int star = starDisplayOrder[position - kFirstStar];
  if (star < 1 || star > kStarCount) star = position - kLastPlanetLike;
  return kLastPlanetLike + star;
}

}  // namespace

HorizonChart ComputeHorizonChart(bool polar) {
  HorizonChart chart{};
  int last = us.includeStars ? kLastObject : kLastPlanetLike;
  double placeLatDeg = unpack(ciChart[kMainChart].latitude);
  double ramc = chartRamcRad();
  double az[kObjectCount] = {}, alt[kObjectCount] = {};
  for (int obj = 0; obj <= last; obj++) {
    // The Sun and the Moon are the reference of every row's offsets.
    if (restrictObject[obj] && obj != oSun && obj != oMoon) continue;
    double ra, dec;
    chartEquatorial(obj, &ra, &dec);
    horizonOfEquatorial(ra, dec, placeLatDeg, ramc, us.horizonEquatorial, &az[obj], &alt[obj]);
    if (polar) {
      // Turned a quarter circle about the polar centre.
      double a = az[obj] * kRadPerDeg, b = alt[obj] * kRadPerDeg;
      rotateSpherical(&a, &b, kHalfPi);
      az[obj] = a * kDegPerRad;
      alt[obj] = b * kDegPerRad;
    }
  }
  chart.sunAzimuthDeg = az[oSun];
  chart.sunAltitudeDeg = alt[oSun];
  chart.moonAzimuthDeg = az[oMoon];
  chart.moonAltitudeDeg = alt[oMoon];
  for (int position = 1; position <= last; position++) {
    int obj = ObjectAt(position);
    if (restrictObject[obj] || isComputedPoint(obj)) continue;
    chart.rows.push_back(HorizonRow{obj, alt[obj], az[obj]});
  }
  return chart;
}
