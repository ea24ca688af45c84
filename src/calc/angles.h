// Angle and coordinate helpers. Zodiac angles in degrees, trigonometric
// angles in radians, as each routine states.
#pragma once

// Degrees into [0, 360).
double norm360(double deg);
// Radians into [0, 2 pi).
double norm2pi(double rad);
// Shorter arc between two longitudes, degrees [0, 180].
double arcDistance(double aDeg, double bDeg);
// b - a along the shorter arc, degrees (-180, 180); positive when b is ahead.
double signedDifference(double aDeg, double bDeg);
// Midpoint of two longitudes on the shorter arc, degrees [0, 360).
double midpoint(double aDeg, double bDeg);
// Polar angle of (x, y), radians [0, 2 pi); the origin gives pi/2.
double angleOf(double x, double y);
// (radius cos a, radius sin a); an angle of exactly 0 is nudged to 1.7453e-09.
void polarToRect(double angleRad, double radius, double *x, double *y);
// (angleOf(x, y), hypot); a y of exactly 0 is nudged to 1.7453e-09.
void rectToPolar(double x, double y, double *angleRad, double *radius);
// Rotates the spherical point (lon a, lat b), radians, about the x axis by e.
void rotateSpherical(double *aRad, double *bRad, double eRad);
// Longitude (radians, [0, 2 pi)) of the point (lon, lat) rotated about the x
// axis by e, by two polar conversions.
double rotateLongitude(double latRad, double lonRad, double eRad);
// Rectangular coordinates of (r, lon, lat), lon and lat in degrees.
void sphericalToRect(double r, double lonDeg, double latDeg, double *x, double *y, double *z);
