// Month and year calendars: weekends in the first rainbow colour, the
// chart's own day in the fourth.
#include "charts/calendar_chart.h"

#include <cstring>

#include "calc/calendar.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

// Lays out months as rows of seven three-character cells, with columns 0 and 6 as the weekend.
// Both printers get the days and the start column from the calendar calculation and only place and
// colour them. The month calendar prints as many rows as it needs, while the year calendar
// interleaves three months line by line and so needs blocks of equal size. A colour of -1 means
// the default, and a coloured cell sets it back afterwards.
constexpr int kTitleWidth = 16;    // the month name and year centred in it
constexpr int kMonthBlock = 18;    // columns a year-calendar title fills before the gap
// A 31-day month that starts in column 6 takes 6 + 31 = 37 cells, more than five rows hold.
constexpr int kWeekRows = 6;       // every year-calendar quarter has six week rows
constexpr int kWeekendColor = 1;   // rainbow colour of Saturdays and Sundays
constexpr int kChartDayColor = 4;  // rainbow colour of the chart's day

constexpr char kMonthTitle[] = "%s%5d";
constexpr char kWeekdayCell[] = "%c%c%c";
constexpr char kDayCell[] = "%2d";
constexpr char kDayCellEnd[] = "%2d%c";
constexpr char kEmptyCell[] = "-- ";
constexpr char kEmptyCellEnd[] = "--%c";

int NameLength(int month) { return static_cast<int>(std::strlen(monthName[month])); }

bool Weekend(int column) { return column == 0 || column == 6; }

}  // namespace

void PrintMonthCalendar() {
  const ChartInfo &ci = ciChart[kMainChart];
  CalendarMonth m = ComputeCalendarMonth(ci.month, ci.year);
  SetAnsiColor(kWhite);
  PrintRepeated(' ', (kTitleWidth - NameLength(m.month)) / 2);
  PrintF(kMonthTitle, monthName[m.month], m.year);
  PrintText("\n");
  for (int w = 0; w < 7; w++)
    PrintF(kWeekdayCell, dayName[w][0], dayName[w][1], w < 6 ? ' ' : '\n');

  int c = m.startColumn;
  SetAnsiColor(-1);
  // Of the cells before the first day only column 0 can be a weekend, since column 6 is the last
  // one a month can start in.
  for (int i = 0; i < c; i++) {
    if (i == 0) SetAnsiColor(rainbowColor[kWeekendColor]);
    PrintText(kEmptyCell);
    if (i == 0) SetAnsiColor(-1);
  }
  // The numbers come from the list instead of being counted up, so a month with days left out
  // still prints in unbroken columns. The chart's day is tested before the weekend and wins when
  // it is both.
  for (int n : m.days) {
    int color = n == ci.day ? rainbowColor[kChartDayColor]
                : Weekend(c) ? rainbowColor[kWeekendColor] : -1;
    if (color >= 0) SetAnsiColor(color);
    PrintF(kDayCell, n);
    if (color >= 0) SetAnsiColor(-1);
    if (c == 6) {
      PrintText("\n");
      c = 0;
    } else {
      PrintText(" ");
      c++;
    }
  }
  // Fills up the last week. A month that ended in column 6 has c back at 0 and gets no extra row.
  while (c > 0 && c < 7) {
    if (c == 6) SetAnsiColor(rainbowColor[kWeekendColor]);
    c++;
    PrintF(kEmptyCellEnd, c == 7 ? '\n' : ' ');
  }
  SetAnsiColor(-1);
}

void PrintYearCalendar() {
  const ChartInfo &ci = ciChart[kMainChart];
  std::vector<CalendarMonth> months = ComputeCalendarYear(ci.year);
  for (int q = 0; q < 4; q++) {
    const CalendarMonth *row[3] = {&months[3 * q], &months[3 * q + 1], &months[3 * q + 2]};
    SetAnsiColor(kWhite);
    for (int k = 0; k < 3; k++) {
      int len = NameLength(row[k]->month), blanks = (kTitleWidth - len) / 2;
      PrintRepeated(' ', blanks);
      PrintF(kMonthTitle, monthName[row[k]->month], row[k]->year);
      // Brings each title to 23 columns, the width of seven cells and the gap of two. For May: 6
      // blanks, 3 letters, 5 for the year and 18 - 6 - 3 = 9 more blanks.
      if (k < 2) PrintRepeated(' ', kMonthBlock - blanks - len);
    }
    PrintText("\n");
    for (int k = 0; k < 3; k++) {
      for (int w = 0; w < 7; w++)
        PrintF(kWeekdayCell, dayName[w][0], dayName[w][1], k == 2 && w == 6 ? '\n' : ' ');
      if (k < 2) PrintText("  ");
    }

    size_t shown[3] = {0, 0, 0};  // days of each month printed so far
    for (int week = 0; week < kWeekRows; week++) {
      for (int k = 0; k < 3; k++) {
        const CalendarMonth &m = *row[k];
        SetAnsiColor(-1);
        int first = 0;
        if (week == 0) {
          first = m.startColumn;
          for (int i = 0; i < first; i++) {
            if (i == 0) SetAnsiColor(rainbowColor[kWeekendColor]);
            PrintText(kEmptyCell);
            if (i == 0) SetAnsiColor(-1);
          }
          SetAnsiColor(-1);
        }
        for (int col = first; col < 7; col++) {
          // The three months share one output line, so only the last cell of the third one breaks
          // it.
          char end = k == 2 && col == 6 ? '\n' : ' ';
          // Once a month's days are used up its cells print as dashes to the end of the sixth row,
          // which keeps the months to its right in place.
          if (shown[k] < m.days.size()) {
            int n = m.days[shown[k]++];
            // The day number alone would match in all twelve months, so the month is compared too.
            int color = n == ci.day && m.month == ci.month ? rainbowColor[kChartDayColor]
                        : Weekend(col) ? rainbowColor[kWeekendColor] : -1;
            if (color >= 0) SetAnsiColor(color);
            PrintF(kDayCellEnd, n, end);
            if (color >= 0) SetAnsiColor(-1);
          } else {
            if (Weekend(col)) SetAnsiColor(rainbowColor[kWeekendColor]);
            PrintF(kEmptyCellEnd, end);
            if (Weekend(col)) SetAnsiColor(-1);
          }
        }
        if (k < 2) PrintText("  ");
      }
    }
    if (q < 3) PrintText("\n");
  }
  SetAnsiColor(-1);
}
