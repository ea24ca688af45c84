// Adapter to the Swiss Ephemeris (placeholder: only the calendar routines).
#include "calc/ephemeris.h"

#include <swephexp.h>

bool bodyPosition(int, double, bool, double *, double *, double *, double *) { return false; }

bool starPosition(int, double, double *, double *) { return false; }

double libraryJulianDay(int month, int day, int year, double hour, bool gregorian) {
  return swe_julday(year, month, day, hour, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
}

void libraryCalendarDate(double julianDay, bool gregorian, int *month, int *day, int *year,
                         double *hour) {
  swe_revjul(julianDay, gregorian ? SE_GREG_CAL : SE_JUL_CAL, year, month, day, hour);
}

void computeLibraryPlanets() {}
