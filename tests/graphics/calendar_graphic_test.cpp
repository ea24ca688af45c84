// The graphic calendar: day boxes read back from the BMP by netpbm at the
// places the grid rule gives (weekdays from the library's swe_julday, not
// from our calendar), the leap February, a month needing six week rows, the
// year forms, and the files as ImageMagick opens them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/calendar_graphic.h"
#include "graphics/engine/device.h"
#include "support/drawn_chart_fixture.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "swephexp.h"

namespace {

// 0 Sunday .. 6 Saturday from the library's Julian day.
int LibraryWeekday(int month, int day, int year) {
  const double jd = swe_julday(year, month, day, 12.0, SE_GREG_CAL);
  return static_cast<int>(std::floor(jd + 1.5)) % 7;
}

class CalendarGraphicTest : public DrawnChartTest {
 protected:
  void SetUp() override {
    DrawnChartTest::SetUp();
    us.charts.calendar = true;
  }
};

// August 1995 on 480 x 480: the rectangle inside a margin of 4 is 472
// square, w = 472 / 8 = 59; 31 days from a Tuesday take (31 + 2 + 6) / 7 = 5
// week rows, h = 472 / 7 = 67; the grid starts at x = 4 + (472 - 413) / 2 =
// 33, y = 4 + 2 h = 138. The 20th, a Sunday, is in row 3 of column 0.
TEST_F(CalendarGraphicTest, DayBoxesWhereTheGridPutsThem) {
  const Picture pic = Draw("k.bmp");
  ASSERT_EQ(pic.width, 480);
  ASSERT_EQ(pic.height, 480);
  const int w = 59, h = 67, left = 33, top = 138;
  const int first = LibraryWeekday(8, 1, 1995);
  ASSERT_EQ(first, 2);
  const std::vector<CalendarPanel> panels = layoutCalendar(480, 480);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].rows, 5);
  for (int day = 1; day <= 31; day++) {
    SCOPED_TRACE(day);
    const int column = LibraryWeekday(8, day, 1995), row = (day - 1 + first) / 7;
    const int x1 = left + column * w + 1, y1 = top + row * h + 1;
    const int x2 = x1 + w - 2, y2 = y1 + h - 2;
    const CalendarDayBox &b = panels[0].days[day - 1];
    EXPECT_EQ(b.day, day);
    EXPECT_EQ(b.x1, x1);
    EXPECT_EQ(b.y1, y1);
    const int green = CountIn(pic, x1, y1, x2, y2, rainbowColor[4]);
    const int red = CountIn(pic, x1, y1, x2, y2, rainbowColor[1]);
    const int grey = CountIn(pic, x1, y1, x2, y2, gd.colors.frame);
    if (day == 20) {
      EXPECT_GT(green, 10);
      EXPECT_EQ(red + grey, 0);
    } else if (column == 0 || column == 6) {
      EXPECT_GT(red, 10);
      EXPECT_EQ(green + grey, 0);
    } else {
      EXPECT_GT(grey, 10);
      EXPECT_EQ(green + red, 0);
    }
  }
  // Eight vertical and six horizontal grid lines, nothing of the grid's
  // colour beside them.
  for (int c = 0; c <= 7; c++) {
    EXPECT_EQ(pic.At(left + c * w, top + h / 2), Rgb(rainbowColor[5])) << c;
    EXPECT_NE(pic.At(left + c * w + 2, top + h / 2), Rgb(rainbowColor[5])) << c;
  }
  for (int r = 0; r <= 5; r++) EXPECT_EQ(pic.At(left + w / 2, top + r * h), Rgb(rainbowColor[5]));
  EXPECT_NE(pic.At(left + w / 2, top + 5 * h + 2), Rgb(rainbowColor[5]));
  // The weekday names in their colour in the half row above the grid.
  EXPECT_GT(CountIn(pic, left, top - h / 2, left + 7 * w, top - 1, rainbowColor[3]), 100);
}

// February 2024 has 29 day numbers and starts on a Thursday: five rows, the
// 29th a Thursday in the last; a month starting on a Saturday (September
// 2018) needs six.
TEST_F(CalendarGraphicTest, LeapFebruaryAndSixWeekRows) {
  SetChart(2, 10, 2024);
  std::vector<CalendarPanel> panels = layoutCalendar(480, 480);
  ASSERT_EQ(panels[0].days.size(), 29u);
  EXPECT_EQ(panels[0].days.back().day, 29);
  EXPECT_EQ(panels[0].days.back().column, LibraryWeekday(2, 29, 2024));
  EXPECT_EQ(panels[0].rows, 5);
  const Picture feb = Draw("feb.bmp");
  const CalendarDayBox &last = panels[0].days.back();
  EXPECT_GT(CountIn(feb, last.x1, last.y1, last.x2, last.y2, gd.colors.frame), 10);

  SetChart(9, 1, 2018);
  ASSERT_EQ(LibraryWeekday(9, 1, 2018), 6);
  panels = layoutCalendar(480, 480);
  EXPECT_EQ(panels[0].rows, 6);
  // h = 472 / 8 = 59, the grid from y = 4 + 118 = 122 to 122 + 6 h = 476.
  EXPECT_EQ(panels[0].rowHeight, 59);
  const Picture sep = Draw("sep.bmp");
  for (int r = 0; r <= 6; r++) EXPECT_EQ(sep.At(240, 122 + r * 59), Rgb(rainbowColor[5])) << r;
  // The 30th, a Sunday, alone in the sixth row.
  const CalendarDayBox &end = panels[0].days.back();
  EXPECT_EQ(end.row, 5);
  EXPECT_EQ(end.column, 0);
  EXPECT_GT(CountIn(sep, end.x1, end.y1, end.x2, end.y2, rainbowColor[1]), 10);
}

// The year: 4 rows of 3 on a square, 3 rows of 4 when wider than high, 2 of
// 6 when more than three times as wide, 6 of 2 when more than twice as
// high; August's panel holds the chart's day. The weekday names are as long
// as their columns (w = panel width / 8) let them be: the whole name when
// more than 8 characters of 6 units fit, three letters when 3 fit, else
// two; a letter is 5 units wide and 1 apart, so the name's ink spans 6 n - 1
// units. The names leave a blank row above the grid's top line.
TEST_F(CalendarGraphicTest, YearFormsAndTheChartDay) {
  us.charts.calendarYear = true;
  struct Case {
    int width, height, columns;
    int sundayLetters;  // "Sunday" is 6
  } cases[] = {{480, 480, 3, 3},  {800, 480, 4, 3},   {800, 200, 6, 2},
               {200, 480, 2, 2},  {1400, 1400, 3, 6}, {300, 300, 3, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<CalendarPanel> panels = layoutCalendar(c.width, c.height);
    ASSERT_EQ(panels.size(), 12u);
    const int pw = (c.width - 8) / c.columns, ph = (c.height - 8) / (12 / c.columns);
    EXPECT_EQ(panels[1].x0 - panels[0].x0, pw);
    EXPECT_EQ(panels[c.columns].y0 - panels[0].y0, ph);
    for (const CalendarPanel &p : panels) {
      EXPECT_EQ(p.rows, 6);
      EXPECT_EQ(p.days.front().column, LibraryWeekday(p.month.month, 1, 1995));
      EXPECT_LE(p.x1, c.width - 4);
      EXPECT_LE(p.gridTop + 6 * p.rowHeight, c.height - 4);
    }
    us.graphicWidth = c.width;
    us.graphicHeight = c.height;
    const Picture pic = Draw("ky" + std::to_string(c.width) + ".bmp");
    ASSERT_EQ(pic.width, c.width);
    for (const CalendarPanel &p : panels) {
      const int right = p.gridLeft + 7 * p.columnWidth;
      EXPECT_EQ(CountIn(pic, p.gridLeft, p.gridTop - 1, right, p.gridTop - 1, rainbowColor[3]), 0)
          << "month " << p.month.month;
      int first = -1, last = -1;
      for (int x = p.gridLeft; x < p.gridLeft + p.columnWidth; x++)
        if (CountIn(pic, x, p.y0, x, p.gridTop - 1, rainbowColor[3]) > 0) {
          if (first < 0) first = x;
          last = x;
        }
      EXPECT_EQ(last - first + 1, 6 * c.sundayLetters - 1) << "month " << p.month.month;
    }
  }
  us.graphicWidth = us.graphicHeight = 480;
  const Picture pic = Draw("ky.bmp");
  const std::vector<CalendarPanel> panels = layoutCalendar(480, 480);
  const CalendarDayBox &b = panels[7].days[19];
  ASSERT_EQ(b.day, 20);
  EXPECT_GT(CountIn(pic, b.x1, b.y1, b.x2, b.y2, rainbowColor[4]), 5);
  // Only there: the 20th of the other months is not marked.
  const CalendarDayBox &july = panels[6].days[19];
  EXPECT_EQ(CountIn(pic, july.x1, july.y1, july.x2, july.y2, rainbowColor[4]), 0);
}

// The month and the year calendar written by the program as BMP and PNG,
// opened by ImageMagick with the size asked for.
TEST(CalendarGraphicFiles, OpenWithTheirSize) {
  ExpectChartFilesOpenWithTheirSize("k", {
      {"month", {"-K"}, "480x480"},
      {"year", {"-Ky"}, "480x480"},
      {"wide year", {"-Ky", "-Xw", "800", "300"}, "800x300"},
  });
}

}  // namespace
