// The moment of a chart: universal time, T, obliquity, sidereal term and
// offset, sidereal time (RAMC), and the four chart angles.
#pragma once

#include "core/settings.h"

// Chart moment state, rewritten by every chart preparation.
struct ChartMoment {
  double dayNumber;          // chart day number (integer valued)
  double utHours;            // universal time of day, decimal hours
  double t;                  // Julian centuries of 36525 days since JD 2415020.0
  double obliquityRad;       // obliquity of the ecliptic, radians
  double siderealTermDeg;    // sidereal term A, degrees
  double siderealOffsetDeg;  // added to every zodiac longitude, degrees
  double ramcRad;            // right ascension of the meridian, radians [0, 2 pi)
  double longitudeDeg;       // chart longitude, decimal degrees, west positive
  double latitudeRad;        // chart latitude, radians, north positive, within +-89.9999 deg
  double progressionTarget;  // progression target moment (day number + fraction)
  double ascendantDeg;       // current Ascendant, degrees [0, 360)
  double midheavenDeg;       // current Midheaven, degrees [0, 360)
};
extern ChartMoment cm;

// Prepares the moment of a working copy of a chart record: on return the
// copy's time holds UT in decimal hours, its longitude decimal degrees (west
// positive) and its latitude radians; cm holds day number, T, obliquity,
// sidereal offset and RAMC. Returns the sidereal term A in degrees.
double prepareChartMoment(ChartInfo *work);
// The offset casting adds to the longitudes of a chart record (packed as
// casting takes it), degrees; cm is left as it was.
double zodiacOffsetOfChart(const ChartInfo &ci);
// The shift of the catalogue stars' longitudes at a moment of sidereal term
// A (degrees): -A when tropical, the zodiac's offset less A when sidereal.
double catalogueStarShiftDeg(double siderealTermDeg);
// The chart angles for cm, degrees [0, 360), sidereal offset included.
double midheaven();
double ascendant();
double eastPoint();
double vertex();
