// Moving a chart by whole units of time: hand-worked calendar cases.
#include <gtest/gtest.h>

#include "calc/chart_time_step.h"

namespace {

// Runs a table of calendar steps through stepChartTime and compares the date and time it leaves in
// the chart with values worked out by hand. Each row holds a start, a step and the expected
// result, and one loop builds a chart from it, steps it in place and checks every field. A new
// case needs only a new row.
struct StepCase {
  const char *id;
  int month, day, year;
  // Minutes sit in the decimals, so 22.30 is half past ten; 12.0098333 is 0.98333 minutes, or 59
  // seconds, past twelve.
  double time;  // packed H.MM
  int unit, count;
  // Where this is 0, the wanted fields repeat the start, so a refused step must leave the chart
  // unchanged.
  int ok;
  int wantMonth, wantDay, wantYear;
  double wantTime;  // packed H.MM, within one second
  const char *source;
};

// Months carry into years both ways: 11 + 14 = 25 is January two years on, 2 - 3 = -1 is November
// of the year before.
const StepCase kCases[] = {
    {"day", 8, 20, 1995, 22.30, kStepDays, 1, 1, 8, 21, 1995, 22.30, "calendar"},
    {"fiveDaysBack", 8, 2, 1995, 22.30, kStepDays, -5, 1, 7, 28, 1995, 22.30, "July has 31 days"},
    {"minuteCarriesTheYear", 12, 31, 1999, 23.59, kStepMinutes, 1, 1, 1, 1, 2000, 0.0,
     "23:59 + 1 minute"},
    {"hoursBackOverMidnight", 3, 1, 2000, 1.00, kStepHours, -2, 1, 2, 29, 2000, 23.00,
     "2000 is a leap year"},
    {"secondOverTheMinute", 1, 1, 2000, 12.0098333, kStepSeconds, 1, 1, 1, 1, 2000, 12.01,
     "12:00:59 (0.983 minutes) + 1 s"},
    {"monthPastTheLastDay", 1, 31, 2001, 12.0, kStepMonths, 1, 1, 3, 3, 2001, 12.0,
     "31 February 2001 is 3 March"},
    {"monthsCarryYears", 11, 15, 1995, 12.0, kStepMonths, 14, 1, 1, 15, 1997, 12.0,
     "November + 14 months"},
    {"monthsBackCarryYears", 2, 15, 1995, 12.0, kStepMonths, -3, 1, 11, 15, 1994, 12.0,
     "February - 3 months"},
    {"leapDayPlusYear", 2, 29, 2000, 12.0, kStepYears, 1, 1, 3, 1, 2001, 12.0,
     "29 February 2001 is 1 March"},
    {"decades", 8, 20, 1995, 22.30, kStepDecades, -2, 1, 8, 20, 1975, 22.30, "2 decades"},
    {"centuries", 8, 20, 1995, 22.30, kStepCenturies, 3, 1, 8, 20, 2295, 22.30, "3 centuries"},
    {"millennia", 8, 20, 1995, 22.30, kStepMillennia, -1, 1, 8, 20, 995, 22.30, "1 millennium"},
    {"acrossTheCalendarChange", 10, 4, 1582, 12.0, kStepDays, 1, 1, 10, 15, 1582, 12.0,
     "Julian 4 October 1582 is followed by Gregorian 15 October"},
    {"unknownUnitIsDays", 8, 20, 1995, 22.30, 0, 3, 1, 8, 23, 1995, 22.30, "days by default"},
    {"beyondTheYears", 8, 20, 19995, 12.0, kStepMillennia, 1, 0, 8, 20, 19995, 12.0,
     "records hold years to 20000"},
    {"noDate", -1, 1, 1995, 12.0, kStepDays, 1, 0, -1, 1, 1995, 12.0, "a chart of positions"},
};

TEST(ChartTimeStep, Cases) {
  for (const StepCase &c : kCases) {
    // A fresh zeroed chart for each row, since the step overwrites its input.
    ChartInfo ci{};
    ci.month = static_cast<int16_t>(c.month);
    ci.day = static_cast<int16_t>(c.day);
    ci.year = static_cast<int16_t>(c.year);
    ci.time = c.time;
    // Must run before the field checks, which read the stepped chart.
    EXPECT_EQ(stepChartTime(&ci, c.unit, c.count), c.ok) << c.id;
    EXPECT_EQ(ci.month, c.wantMonth) << c.id << " (" << c.source << ")";
    EXPECT_EQ(ci.day, c.wantDay) << c.id << " (" << c.source << ")";
    EXPECT_EQ(ci.year, c.wantYear) << c.id << " (" << c.source << ")";
    // The packed form holds minutes and their decimals: 0.00005 is 0.3 s.
    EXPECT_NEAR(ci.time, c.wantTime, 0.00005) << c.id << " (" << c.source << ")";
  }
}

}  // namespace
