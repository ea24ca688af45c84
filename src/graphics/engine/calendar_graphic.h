// The graphic calendar (chart mode 7): the month of the main chart, or with
// _Ky its whole year, as grids of day boxes.
#pragma once

#include <vector>

#include "calc/calendar.h"

// One day's box in a month's grid.
struct CalendarDayBox {
  int day;            // the day number shown
  int column, row;    // 0 Sunday .. 6 Saturday; week row from 0
  int x1, y1, x2, y2; // the box between the grid lines, lines excluded, units
};

// One month laid out in its rectangle.
struct CalendarPanel {
  CalendarMonth month;
  int x0, y0, x1, y1;           // the month's rectangle, units
  int columnWidth, rowHeight;   // w = (x1 - x0) / 8, h = (y1 - y0) / (rows + 2)
  int rows;                     // week rows: 6 in the year form
  int gridLeft, gridTop;        // top-left grid line crossing
  int titleScale;               // glyph scale of the "Month, year" title
  int dayScale;                 // glyph scale of the day numbers
  std::vector<CalendarDayBox> days;
};

// layoutCalendarMonth
// Given:    month        the month as the text calendar lays it out
//           x0..y1       its rectangle, units
//           sixRows      every month six week rows high (the year form)
//           glyphScale, textScale   the device's scales
// Returned: the grid, seven columns of w centred in the rectangle, the title
//           in the top row and a half, the weekday names in the half row
//           above the grid, and the box of every day shown
CalendarPanel layoutCalendarMonth(const CalendarMonth &month, int x0, int y0, int x1, int y1,
                                  bool sixRows, int glyphScale, int textScale);

// layoutCalendar
// Given:    width, height  the chart, units
//           the main chart's month and year, us.charts.calendarYear (_Ky)
// Returned: one panel for the month, or twelve for the year in 4 rows of 3
//           (3 of 4 when the chart is wider than high, 2 of 6 when more than
//           three times as wide, 6 of 2 when more than twice as high), the
//           remainders of the divisions split as margins
std::vector<CalendarPanel> layoutCalendar(int width, int height);

void DrawCalendarGraphic();
