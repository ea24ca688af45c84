// Adapter to the Swiss Ephemeris library: object mapping, ephemeris time,
// flags and the library's data path.
#pragma once

// Position of a chart object from the library at a moment in UT. Returns
// false when the library could not deliver it.
bool bodyPosition(int obj, double julianDayUt, bool heliocentric, double *lonDeg,
                  double *latDeg, double *speedDegPerDay, double *distanceAu);
// Position of catalogue star 1..74 at a moment in UT; replaces its name,
// designation and magnitude from the star file. False when not found.
bool starPosition(int starNumber, double julianDayUt, double *lonDeg, double *latDeg);
// The library's Julian day of a calendar date and hour (UT).
double libraryJulianDay(int month, int day, int year, double hour, bool gregorian);
// The library's calendar date of a Julian day.
void libraryCalendarDate(double julianDay, bool gregorian, int *month, int *day, int *year,
                         double *hour);
// The library stage of casting: replaces the own positions in cp0 by the
// library's for every body it delivers (re-centred for _h).
void computeLibraryPlanets();
