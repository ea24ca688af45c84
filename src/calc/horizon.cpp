// The horizon transform: stored chart positions to right ascension and
// declination, and on to azimuth and altitude at the chart's place.
#include "calc/horizon.h"

#include <cmath>

#include "calc/angles.h"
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
