// Day numbers, calendar dates and weekdays on both sides of the 1582
// calendar change.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calendar.h"
#include "calc/constants.h"

namespace {

struct DateCase {
  int month, day, year;
  int32_t dayNum;
  int weekday;  // 0 Sunday .. 6 Saturday
};

// Day numbers by the standard integer algorithms (Gregorian: proleptic
// ordinal + 1721425; Julian: Fliegel and Van Flandern), each confirmed by
// `swetest -b<d>.<m>.<y> -ut12 -p0` (its "UT:" line); weekdays from
// (day number + 1) mod 7 and the historical record (Hastings on a Saturday,
// 4 October 1582 a Thursday followed by Friday 15 October).
constexpr DateCase kDates[] = {
    {1, 1, 2000, 2451545, 6},     {10, 15, 1582, 2299161, 5},   {10, 4, 1582, 2299160, 4},
    {10, 1, 1582, 2299157, 1},    {11, 1, 1582, 2299178, 1},    {3, 1, 1600, 2305508, 3},
    {7, 4, 1776, 2369916, 4},     {11, 17, 1858, 2400001, 3},   {1, 1, 1900, 2415021, 1},
    {3, 1, 1900, 2415080, 4},     {8, 20, 1995, 2449950, 0},    {9, 11, 2001, 2452164, 2},
    {2, 28, 2100, 2488128, 0},    {10, 14, 1066, 2110701, 6},   {1, 1, 1, 1721424, 6},
    {12, 31, 0, 1721423, 5},      {1, 1, -4712, 0, 1},          {3, 1, 1500, 2268993, 0},
    {2, 29, 1500, 2268992, 6},    {1, 1, 3000, 2816788, 3},     {1, 1, -4713, -365, 0},
};

TEST(CalendarTest, DayNumbersAndWeekdays) {
  for (const auto &c : kDates) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
    EXPECT_EQ(dayNumber(c.month, c.day, c.year), c.dayNum);
    EXPECT_EQ(dayOfWeek(c.month, c.day, c.year), c.weekday);
    int m = 0, d = 0, y = 0;
    dateOf(c.dayNum, &m, &d, &y);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(y, c.year);
  }
}

// Every day number around the calendar change and across many centuries
// maps to a date that maps back to it, one day after the previous one.
TEST(CalendarTest, DateOfInvertsDayNumber) {
  auto check = [](int32_t first, int32_t last, int32_t step) {
    for (int32_t n = first; n <= last; n += step) {
      int m, d, y;
      dateOf(n, &m, &d, &y);
      ASSERT_EQ(dayNumber(m, d, y), n) << m << "/" << d << "/" << y;
      ASSERT_GE(d, 1);
      ASSERT_LE(d, daysInMonth(m, y));
    }
  };
  check(kGregorianStart - 400, kGregorianStart + 400, 1);
  check(-1000000, 5000000, 997);
}

TEST(CalendarTest, MomentOfIsJulianDatePlusHalf) {
  // swetest -b21.8.1995 -ut3:30 -p0: "UT:  2449950.645833333"; local 10:30pm
  // on 20 August in zone 5 is 3:30 UT on the 21st.
  EXPECT_NEAR(momentOf(8, 20, 1995, 22.30, 0.0, 5.0), 2449950.645833333 + 0.5, 1e-9);
  // swetest -b19.11.1971 -ut18:01 -p0: "UT:  2441275.250694444"; 11:01 in
  // zone 8 with an hour of daylight saving.
  EXPECT_NEAR(momentOf(11, 19, 1971, 11.01, 1.0, 8.0), 2441275.250694444 + 0.5, 1e-9);
  // swetest -b31.12.1999 -ut22:30 -p0: "UT:  2451544.437500000"; 1:30 local
  // east of Greenwich (zone -3) is 22:30 UT the day before.
  EXPECT_NEAR(momentOf(1, 1, 2000, 1.30, 0.0, -3.0), 2451544.4375 + 0.5, 1e-9);
}

TEST(CalendarTest, DaysInMonth) {
  struct {
    int month, year, days, shown;
  } cases[] = {
      {2, 1900, 28, 28}, {2, 2000, 29, 29}, {2, 1500, 29, 29}, {2, 1700, 28, 28},
      {2, 1600, 29, 29}, {2, 1582, 28, 28}, {2, 1996, 29, 29}, {2, 1997, 28, 28},
      {2, -4, 29, 29},   {2, 0, 29, 29},    {2, -1, 28, 28},   {10, 1582, 31, 21},
      {10, 1583, 31, 31}, {4, 1582, 30, 30}, {6, 2024, 30, 30}, {9, 1995, 30, 30},
      {11, 1, 30, 30},   {1, 2000, 31, 31}, {12, 1582, 31, 31}, {8, 1066, 31, 31},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(daysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    EXPECT_EQ(daysInMonthShown(c.month, c.year), c.shown) << c.month << "/" << c.year;
  }
}

TEST(CalendarTest, AddDaysSkipsTheMissingDaysOf1582) {
  struct {
    int month, day, year, delta, result;
  } cases[] = {
      {10, 4, 1582, 1, 15},  {10, 15, 1582, -1, 4}, {10, 3, 1582, 2, 15},  {10, 16, 1582, -2, 4},
      {10, 1, 1582, 3, 4},   {10, 15, 1582, 1, 16}, {10, 4, 1582, 12, 16}, {10, 20, 1582, -10, 0},  // 0: 30 September
      {10, 4, 1583, 1, 5},   {9, 4, 1582, 1, 5},    {10, 31, 1582, 1, 32}, {3, 1, 2000, -1, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(addDays(c.month, c.day, c.year, c.delta), c.result)
        << c.month << "/" << c.day << "/" << c.year << " + " << c.delta;
  // Stepping day by day through October 1582 visits 21 days, each one day
  // number after the last.
  int visited = 0;
  int32_t previous = dayNumber(9, 30, 1582);
  for (int d = 1; d <= 31; d = addDays(10, d, 1582, 1)) {
    EXPECT_EQ(dayNumber(10, d, 1582), previous + 1) << d;
    previous = dayNumber(10, d, 1582);
    ++visited;
  }
  EXPECT_EQ(visited, daysInMonthShown(10, 1582));
}

}  // namespace
