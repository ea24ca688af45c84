// Where an object stands in the local sky: the ecliptic-to-equatorial step
// with the fixed obliquity and the turn into the horizon frame. The local
// horizon chart, the sector placement, the horizon event search and the
// graphic charts share them.
#pragma once

#include <vector>

// equatorialOfStored
// Given:    lonDeg, latDeg   a stored chart position, degrees (zodiac
//                            longitude with the sidereal offset of the
//                            chart moment included, latitude)
//           zodiacShiftDeg   what casting added to every longitude less the
//                            _s extra offset, degrees (cm.siderealOffsetDeg
//                            - us.siderealOffset)
// Returned: *raRad    right ascension, radians [0, 2 pi)
//           *decRad   declination, radians [-pi/2, pi/2]
// Notes:    The obliquity is the fixed kFixedObliquityRad, as for the stars
//           and _sr.
void equatorialOfStored(double lonDeg, double latDeg, double zodiacShiftDeg, double *raRad,
                        double *decRad);

// horizonOfEquatorial
// Given:    raRad, decRad   right ascension and declination, radians
//           placeLatDeg     geographic latitude, degrees, north positive
//           ramcRad         right ascension of the Midheaven, radians
//           equatorialFrame true (_Ze): stay in the equatorial frame
// Returned: *azimuthDeg    azimuth, degrees [0, 360), counted from the east
//                          point through the north (90 north, 180 west,
//                          270 south); swetest's azimuth S (from the south
//                          through the west) is 270 - S here
//           *altitudeDeg   altitude above the horizon, degrees [-90, 90],
//                          geometric (no refraction)
// Notes:    The hour position 90 deg - RA + RAMC is turned by the
//           co-latitude. In the equatorial frame the "azimuth" is 360 less
//           the hour position and the "altitude" the declination.
void horizonOfEquatorial(double raRad, double decRad, double placeLatDeg, double ramcRad,
                         bool equatorialFrame, double *azimuthDeg, double *altitudeDeg);

// horizonOfStored
// Given:    lonDeg, latDeg   a stored position of the current chart, degrees
//                            (right ascension and declination under _sr)
//           placeLatDeg      geographic latitude, degrees
//           ramcRad          right ascension of the Midheaven, radians
//           cm.siderealOffsetDeg, us.siderealOffset, us.rightAscension
// Returned: *azimuthDeg, *altitudeDeg   as horizonOfEquatorial, horizon frame
void horizonOfStored(double lonDeg, double latDeg, double placeLatDeg, double ramcRad,
                     double *azimuthDeg, double *altitudeDeg);

// chartEquatorial
// Given:    obj   object 0..115 of the current chart (cp0)
//           cm, us.siderealOffset, us.rightAscension
// Returned: *raRad, *decRad   radians
// Notes:    Under _sr the stored position already is right ascension and
//           declination. The Midheaven (object 30) is taken from
//           cm.midheavenDeg, which stays a zodiac longitude in every mode and
//           is not moved by harmonics or progressions, so that the RAMC is
//           the same with and without _sr.
void chartEquatorial(int obj, double *raRad, double *decRad);

// chartRamcRad
// Given:    the current chart (cm.midheavenDeg, cm.ramcRad), polarState
// Returned: the right ascension of the Midheaven, radians [0, 2 pi)
// Notes:    A polar chart whose house system turned the Midheaven by half a
//           turn (_YH) gets the turn undone, so that the RAMC always stands
//           on the upper meridian.
double chartRamcRad();

// One listed object.
struct HorizonRow {
  int obj;             // object number
  double altitudeDeg;  // altitude (declination with _Ze), degrees
  double azimuthDeg;   // azimuth, degrees from the east point through north (hour frame with _Ze)
};

// The chart's numbers, before printing.
struct HorizonChart {
  std::vector<HorizonRow> rows;   // in display order
  double sunAzimuthDeg, sunAltitudeDeg;    // of object 1 (Sun, or Earth when heliocentric)
  double moonAzimuthDeg, moonAltitudeDeg;  // of object 2
};

// ComputeHorizonChart
// Given:    polar   true (_Z0): the frame turned a quarter circle about the
//                   polar centre
//           the current chart (cp0), the main chart's place, the object
//           restrictions and display order
// Returned: the shown objects' altitude and azimuth in display order, and
//           those of the Sun and the Moon (object 1 and 2), degrees
HorizonChart ComputeHorizonChart(bool polar);
