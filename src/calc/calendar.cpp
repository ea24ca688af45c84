// Calendar dates and day numbers (placeholder: proleptic conversions).
#include "calc/calendar.h"

#include <cmath>

#include <swephexp.h>

int32_t dayNumber(int month, int day, int year) {
  bool gregorian = !(year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15))));
  double jd = swe_julday(year, month, day, 12.0, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
  return static_cast<int32_t>(std::floor(jd + 0.5));
}

void dateOf(int32_t jd, int *month, int *day, int *year) {
  double hour;
  swe_revjul(jd, jd >= 2299161 ? SE_GREG_CAL : SE_JUL_CAL, year, month, day, &hour);
}
