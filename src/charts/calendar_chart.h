// The month and year calendars (_K, _Ky) of the main chart's date.
#pragma once

#include <vector>

// One month as the calendar lays it out.
struct CalendarMonth {
  int month;              // 1..12
  int year;
  int startColumn;        // weekday column of the first day, 0 Sunday .. 6 Saturday
  std::vector<int> days;  // the day numbers shown, in order (1..4, 15..31 in October 1582)
};

// A month: its first day's weekday from the calendar in force.
CalendarMonth ComputeCalendarMonth(int month, int year);
// The twelve months of a year, each starting where the days shown before it
// leave off from the weekday of 1 January.
std::vector<CalendarMonth> ComputeCalendarYear(int year);

void PrintMonthCalendar();
void PrintYearCalendar();
