// Calendar dates and day numbers. A day number is the Julian day number of a
// date at 12:00 (1 January 2000 is 2451545); the Julian calendar holds up to
// 4 October 1582, the Gregorian from 15 October 1582 on. Years are
// astronomical (year 0 is 1 BC).
#include "calc/calendar.h"

#include <cmath>

#include "calc/constants.h"
#include "calc/ephemeris.h"
#include "calc/packed.h"

namespace {

// The calendar of a date: Gregorian from 15 October 1582 on.
bool isGregorianDate(int month, int day, int year) {
  if (year != 1582) return year > 1582;
  if (month != 10) return month > 10;
  return day >= 15;
}

}  // namespace

// dayNumber
// Given:    month 1..12, day, year   a calendar date (Julian calendar before
//                                    15 October 1582, Gregorian after)
// Returned: the day number, the Julian day number of the date at 12:00
// Notes:    Days beyond the month's end run on into the next month, as the
//           library's conversion counts them.
int32_t dayNumber(int month, int day, int year) {
  double jd = libraryJulianDay(month, day, year, 12.0, isGregorianDate(month, day, year));
  return static_cast<int32_t>(std::floor(jd + 0.5));
}

// momentOf
// Given:    month, day, year   local calendar date
//           time               local clock time, packed H.MM
//           daylight           daylight offset, packed H.MM (clock ahead)
//           zone               time zone, packed H.MM, west positive
// Returned: the moment in UT: day number + hours from 0:00 UT / 24, that is
//           the Julian date + 0.5
double momentOf(int month, int day, int year, double time, double daylight, double zone) {
  return dayNumber(month, day, year) + (unpack(time) + unpack(zone) - unpack(daylight)) / kHoursPerDay;
}

// dateOf
// Given:    dayNum   a day number
// Returned: *month 1..12, *day, *year   its calendar date (Gregorian from day
//           number 2299161, 15 October 1582, on; Julian before)
void dateOf(int32_t dayNum, int *month, int *day, int *year) {
  double hour;
  libraryCalendarDate(dayNum, dayNum >= kGregorianStart, month, day, year, &hour);
}

// daysInMonth
// Given:    month 1..12, year
// Returned: the number of days in the month: 28 or 29 for February by the
//           calendar in force that year (century years not divisible by 400
//           are common years only after 1582)
int daysInMonth(int month, int year) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2: {
      bool leap = year % 4 == 0;
      if (year > 1582 && year % 100 == 0 && year % 400 != 0) leap = false;
      return leap ? 29 : 28;
    }
    default:
      return 31;
  }
}

// daysInMonthShown
// Given:    month 1..12, year
// Returned: as daysInMonth, but 21 for October 1582, whose days 5..14 were
//           left out at the calendar change
int daysInMonthShown(int month, int year) {
  if (month == 10 && year == 1582) return 31 - 10;
  return daysInMonth(month, year);
}

// addDays
// Given:    month, day, year   a date; delta   days to add
// Returned: day + delta; in October 1582 a result of 5..14 moves on by ten
//           days in the direction of delta, so stepping skips those days
// Notes:    The result may lie outside the month; the caller carries it over.
int addDays(int month, int day, int year, int delta) {
  int result = day + delta;
  if (month == 10 && year == 1582 && result >= 5 && result <= 14)
    result += 10 * static_cast<int>(signum(delta));
  return result;
}

// dayOfWeek
// Given:    month, day, year   a calendar date
// Returned: its weekday, 0 Sunday .. 6 Saturday
int dayOfWeek(int month, int day, int year) {
  int w = static_cast<int>((static_cast<int64_t>(dayNumber(month, day, year)) + 1) % 7);
  return w < 0 ? w + 7 : w;
}

CalendarMonth ComputeCalendarMonth(int month, int year) {
  CalendarMonth m{month, year, dayOfWeek(month, 1, year), {}};
  for (int n = 1; n <= daysInMonth(month, year); n = addDays(month, n, year, 1)) m.days.push_back(n);
  return m;
}

std::vector<CalendarMonth> ComputeCalendarYear(int year) {
  std::vector<CalendarMonth> months;
  int w = dayOfWeek(1, 1, year);
  for (int month = 1; month <= 12; month++) {
    CalendarMonth m = ComputeCalendarMonth(month, year);
    m.startColumn = w % 7;
    w += daysInMonthShown(month, year);
    months.push_back(m);
  }
  return months;
}
