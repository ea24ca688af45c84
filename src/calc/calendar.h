// Calendar dates and day numbers. A day number is the Julian day number of
// the date at 12:00; the Gregorian calendar holds from 15 October 1582
// (day number 2299161), the Julian calendar before.
#pragma once

#include <cstdint>
#include <vector>

// Integer day number of a calendar date.
int32_t dayNumber(int month, int day, int year);
// Day number plus the fraction of the day from 0:00 UT of a local clock
// time; time, daylight and zone packed H.MM, zone west positive.
double momentOf(int month, int day, int year, double time, double daylight, double zone);
// Calendar date of a day number.
void dateOf(int32_t dayNum, int *month, int *day, int *year);
// Days in a month (leap years by the calendar in force that year).
int daysInMonth(int month, int year);
// As daysInMonth, but October 1582 has 21 days.
int daysInMonthShown(int month, int year);
// day + delta, skipping 5..14 October 1582.
int addDays(int month, int day, int year, int delta);
// 0 Sunday .. 6 Saturday.
int dayOfWeek(int month, int day, int year);

// One month as the calendar lays it out.
struct CalendarMonth {
  int month;              // 1..12
  int year;
  int startColumn;        // weekday column of the first day, 0 Sunday .. 6 Saturday
  std::vector<int> days;  // the day numbers shown, in order (1..4, 15..31 in October 1582)
};

// ComputeCalendarMonth
// Given:    month, year   1..12, astronomical year
// Returned: the month's layout: the weekday column of its first day (0
//           Sunday) and the day numbers shown, in the calendar in force
//           (1..4, 15..31 in October 1582)
CalendarMonth ComputeCalendarMonth(int month, int year);
// ComputeCalendarYear
// Given:    year   astronomical year
// Returned: the twelve months, each starting where the days shown before it
//           leave off from the weekday of 1 January
std::vector<CalendarMonth> ComputeCalendarYear(int year);
