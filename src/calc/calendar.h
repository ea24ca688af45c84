// Calendar dates and day numbers.
#pragma once

#include <cstdint>

// Integer Julian day number of a calendar date (Gregorian from 15 Oct 1582,
// Julian before).
int32_t dayNumber(int month, int day, int year);
// Calendar date of a day number.
void dateOf(int32_t jd, int *month, int *day, int *year);
