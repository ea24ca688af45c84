// Month and year calendars: weekdays and days of every month against the
// ephemeris library's own calendar (swe_julday, swe_revjul, swe_day_of_week),
// the exact layout of October 1582, of a month ending on a Saturday and of a
// year quarter, and the colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/tables.h"
#include "charts/calendar_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "swephexp.h"

namespace {

constexpr double kGregorianStartJd = 2299160.5;  // 15 October 1582, 0:00

std::string ColorCode(int color) {
  return std::string("\x1b[") + (color > 7 ? "1" : "0") + ";" + std::to_string(30 + color % 8) + "m";
}

void MainChart(int month, int day, int year) {
  ResetAllState();
  SetObjectColors();
  is.outputStream = stdout;
  ciChart[kMainChart] = MakeChartInfo(month, day, year, 12.0, 0.0, 0.0, 0.0, 0.0);
}

// The library's days of a month: from day 1 while the date stays in the
// month, each date in the calendar in force on it.
struct LibraryMonth {
  int weekday;  // 0 Sunday
  std::vector<int> days;
};
LibraryMonth LibraryCalendar(int month, int year) {
  double jd = swe_julday(year, month, 1, 0.0, SE_JUL_CAL);
  if (jd >= kGregorianStartJd) jd = swe_julday(year, month, 1, 0.0, SE_GREG_CAL);
  LibraryMonth m{(swe_day_of_week(jd) + 1) % 7, {}};  // the library counts from Monday
  for (;; jd += 1.0) {
    int y, mo, d;
    double h;
    swe_revjul(jd, jd >= kGregorianStartJd ? SE_GREG_CAL : SE_JUL_CAL, &y, &mo, &d, &h);
    if (mo != month) break;
    m.days.push_back(d);
  }
  return m;
}

TEST(Calendar, MonthsAgreeWithTheLibrary) {
  // Every month from 1500 to 2100 (Julian before the reform), and some far
  // years with their leap rules.
  std::vector<int> years;
  for (int y = 1500; y <= 2100; y++) years.push_back(y);
  for (int y : {-500, 4, 100, 1000, 1100, 2400, 3000, 4000}) years.push_back(y);
  for (int y : years) {
    std::vector<CalendarMonth> year = ComputeCalendarYear(y);
    for (int m = 1; m <= 12; m++) {
      LibraryMonth lib = LibraryCalendar(m, y);
      CalendarMonth own = ComputeCalendarMonth(m, y);
      ASSERT_EQ(own.startColumn, lib.weekday) << m << "/" << y;
      ASSERT_EQ(own.days, lib.days) << m << "/" << y;
      // The year calendar reaches the same weekdays by counting the days shown.
      ASSERT_EQ(year[m - 1].startColumn, lib.weekday) << m << "/" << y;
      ASSERT_EQ(year[m - 1].days, lib.days) << m << "/" << y;
    }
  }
}

TEST(Calendar, KnownWeekdays) {
  struct Case {
    int month, year, weekday;
    const char *source;
  } cases[] = {
      {1, 2000, 6, "1 January 2000 was a Saturday"},
      {10, 1582, 1, "1 October 1582 (Julian) a Monday; 15 October a Friday"},
      {11, 1582, 1, "1 November 1582 a Monday"},
      {7, 1969, 2, "1 July 1969 a Tuesday"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ComputeCalendarMonth(c.month, c.year).startColumn, c.weekday) << c.source;
  CalendarMonth oct = ComputeCalendarMonth(10, 1582);
  ASSERT_EQ(oct.days.size(), 21u);
  EXPECT_EQ(oct.days[3], 4);
  EXPECT_EQ(oct.days[4], 15);
  // 4 October a Thursday (column 4), so 15 October a Friday in column 5.
  EXPECT_EQ((oct.startColumn + 4) % 7, 5);
}

TEST(MonthCalendar, ExactLayout) {
  struct Case {
    const char *id;
    int month, day, year;
    std::string expected;
  } cases[] = {
      {"October 1582: 15 directly after 4", 10, 10, 1582,
       "    October 1582\n"
       "Su Mo Tu We Th Fr Sa\n"
       "--  1  2  3  4 15 16\n"
       "17 18 19 20 21 22 23\n"
       "24 25 26 27 28 29 30\n"
       "31 -- -- -- -- -- --\n"},
      {"a month ending on a Saturday", 10, 3, 2020,
       "    October 2020\n"
       "Su Mo Tu We Th Fr Sa\n"
       "-- -- -- --  1  2  3\n"
       " 4  5  6  7  8  9 10\n"
       "11 12 13 14 15 16 17\n"
       "18 19 20 21 22 23 24\n"
       "25 26 27 28 29 30 31\n"},
      {"February of a leap year from a Saturday", 2, 1, 2020,
       "    February 2020\n"
       "Su Mo Tu We Th Fr Sa\n"
       "-- -- -- -- -- --  1\n"
       " 2  3  4  5  6  7  8\n"
       " 9 10 11 12 13 14 15\n"
       "16 17 18 19 20 21 22\n"
       "23 24 25 26 27 28 29\n"},
  };
  for (const Case &c : cases) {
    MainChart(c.month, c.day, c.year);
    EXPECT_EQ(Capture(PrintMonthCalendar), c.expected) << c.id;
  }
}

TEST(YearCalendar, OctoberQuarterOf1582) {
  MainChart(10, 10, 1582);
  std::vector<std::string> lines = Lines(Capture(PrintYearCalendar));
  // Four quarters of eight lines and the three blank lines between them.
  ASSERT_EQ(lines.size(), 35u);
  const std::vector<std::string> quarter(lines.begin() + 27, lines.end());
  const std::vector<std::string> expected = {
      "    October 1582           November 1582          December 1582",
      "Su Mo Tu We Th Fr Sa   Su Mo Tu We Th Fr Sa   Su Mo Tu We Th Fr Sa",
      "--  1  2  3  4 15 16   --  1  2  3  4  5  6   -- -- --  1  2  3  4",
      "17 18 19 20 21 22 23    7  8  9 10 11 12 13    5  6  7  8  9 10 11",
      "24 25 26 27 28 29 30   14 15 16 17 18 19 20   12 13 14 15 16 17 18",
      "31 -- -- -- -- -- --   21 22 23 24 25 26 27   19 20 21 22 23 24 25",
      "-- -- -- -- -- -- --   28 29 30 -- -- -- --   26 27 28 29 30 31 --",
      "-- -- -- -- -- -- --   -- -- -- -- -- -- --   -- -- -- -- -- -- --",
  };
  EXPECT_EQ(quarter, expected);
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[0], "    January 1582           February 1582           March 1582");
}

TEST(Calendars, Colours) {
  MainChart(10, 7, 2020);
  us.ansiLevel = 1;
  std::string out = Capture(PrintMonthCalendar);
  const std::string weekend = ColorCode(rainbowColor[1]), today = ColorCode(rainbowColor[4]);
  EXPECT_NE(out.find(ColorCode(kWhite) + "    October 2020"), std::string::npos);
  EXPECT_NE(out.find(today + " 7\x1b[0m"), std::string::npos) << out;
  EXPECT_NE(out.find(weekend + " 4\x1b[0m"), std::string::npos) << out;   // a Sunday
  EXPECT_NE(out.find(weekend + "10\x1b[0m"), std::string::npos) << out;   // a Saturday
  EXPECT_NE(out.find("\x1b[0m  5 "), std::string::npos) << out;            // a Monday, plain
  EXPECT_NE(out.find(weekend + "-- \x1b[0m-- -- --"), std::string::npos) << out;

  // The year calendar colours the chart's day only in its own month.
  out = Capture(PrintYearCalendar);
  size_t first = out.find(today + " 7 ");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(today, first + 1), std::string::npos);
}

}  // namespace
