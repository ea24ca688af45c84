// Planet positions from the program's own formulas: orbital elements with
// periodic corrections, re-centring, and the lunar series.
#pragma once

constexpr int kOrbitRecords = 23;  // 0 Earth orbit, 1..13 Mercury..Vesta, 14..22 uranians

// Element table (_YE overwrites a record). Layout per record: M0 M1 M2 (deg),
// e0 e1 e2, a (AU), w0 w1 w2 (deg), N0 N1 N2 (deg), i0 i1 i2 (deg).
extern double orbitalElements[kOrbitRecords][16];
// Record of an object (0, 1, 3..15, 33..41), or -1 when it has none.
int orbitRecordOf(int obj);
// Puts the element table back to its defaults.
void InitializeOrbitalElements();
// Periodic corrections (AU) of the heliocentric ecliptic x, y, z of
// Jupiter..Pluto (objects 6..10) at T centuries; zero for other objects.
void outerPlanetCorrection(int obj, double t, double *dx, double *dy, double *dz);

// Heliocentric stage and re-centring on the _h centre for the chart moment in
// cm: fills longitude, latitude, velocity of cp0 and spaceXYZ for objects
// 0, 1, 3..15 and (with _u) 33..41. Objects marked in replaced[0..41] (when
// given) are left out where the library overwrites them anyway.
// relativeSpeeds (_v0): velocities as ratios to the mean motion.
void computeOwnPlanets(bool relativeSpeeds, const bool *replaced = nullptr);
// Lunar series for the chart moment in cm: Moon longitude/latitude and the
// node longitude (mean, or true with _Yn) into cp0, degrees.
void computeLunarSeries();
// cp0 longitude (less correctionDeg, sidereal offset added, [0, 360)) and
// latitude (folded into [-90, 90]) of obj from its spaceXYZ, degrees.
void zodiacFromSpace(int obj, double correctionDeg);
