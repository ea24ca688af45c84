// The date difference and biorhythm charts: the sine cycles against their
// formula at chosen day counts, the label widths up to 99 days, the rounding
// of a half day, colours; from two chart files through the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/relationship.h"
#include "charts/date_charts.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "support/example_chart.h"
#include "support/run_binary.h"

namespace {

void Days(double days, int span) {
  ResetAllState();
  is.outputStream = stdout;
  relationship.dayDifference = days;
  us.biorhythmDays = span;
}

TEST(Biorhythm, ExactLines) {
  struct Case {
    const char *id;
    double days;
    int span;
    std::vector<std::string> expected;
    const char *source;
  } cases[] = {
      // 10.5 days is taken to day 11: sin(2 pi 11/23) = +0.136, sin(2 pi 11/28)
      // = +0.623, sin(2 pi 11/33) = +0.866.
      {"half a day rounds up", 10.5, 1,
       {"T+0 Days: Physical at + 14% :|, Emotional at + 62% :), Intellectual at + 87% :)"},
       "python math.sin"},
      // Day 0: every cycle at its start; day 1 reads "Day" and a blank;
      // day -1: sin(-2 pi/23) = -0.270, sin(-2 pi/28) = -0.223, sin(-2 pi/33) = -0.189.
      {"around birth", 0.2, 3,
       {"T-1 Day : Physical at - 27% :|, Emotional at - 22% :|, Intellectual at - 19% :|",
        "T+0 Days: Physical at + 0% :|, Emotional at + 0% :|, Intellectual at + 0% :|",
        "T+1 Day : Physical at + 27% :|, Emotional at + 22% :|, Intellectual at + 19% :|"},
       "python math.sin"},
  };
  for (Case &c : cases) {
    // "%3.0f" of 0 is "  0".
    for (std::string &line : c.expected) {
      size_t at;
      while ((at = line.find("+ 0%")) != std::string::npos) line.replace(at, 4, "+  0%");
    }
    Days(c.days, c.span);
    EXPECT_EQ(Lines(Capture(PrintBiorhythm)), c.expected) << c.id << " " << c.source;
  }
}

TEST(Biorhythm, ValuesFollowTheCycles) {
  // 199 days: 99 each side of day 5000, every value sin(2 pi d / period).
  Days(5000.2, 199);
  std::vector<BiorhythmDay> days = ComputeBiorhythm(relationship.dayDifference, us.biorhythmDays);
  ASSERT_EQ(days.size(), 199u);
  const double periods[3] = {23, 28, 33};
  for (const BiorhythmDay &d : days)
    for (int k = 0; k < 3; k++)
      EXPECT_NEAR(d.cycle[k], 100.0 * std::sin(2.0 * M_PI * (5000 + d.offset) / periods[k]), 1e-9);
  std::vector<std::string> lines = Lines(Capture(PrintBiorhythm));
  ASSERT_EQ(lines.size(), 199u);
  EXPECT_EQ(lines.front().substr(0, 10), "T-99Days: ");
  EXPECT_EQ(lines[89].substr(0, 10), "T-10Days: ");
  EXPECT_EQ(lines[90].substr(0, 10), "T-9 Days: ");
  EXPECT_EQ(lines.back().substr(0, 10), "T+99Days: ");
}

TEST(Biorhythm, DayZeroInWhite) {
  Days(0.0, 3);
  us.ansiLevel = 1;
  std::vector<std::string> lines = Lines(Capture(PrintBiorhythm));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 16), "\x1b[1;37mT+0 Days:");
  EXPECT_EQ(lines[2].substr(0, 13), "\x1b[0mT+1 Day :");
  EXPECT_NE(lines[0].find("\x1b[1;31mPhysical\x1b[0m at"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\x1b[1;34mEmotional"), std::string::npos);
  EXPECT_NE(lines[0].find("\x1b[1;32mIntellectual"), std::string::npos);
  EXPECT_NE(lines[0].find("\x1b[0;35m :|"), std::string::npos);
}

// The two chart files are 12955.927083 days apart (1995-08-21 3:30 UT and
// 1960-03-01 5:15 UT, the difference worked with Python's datetime).
TEST(DateCharts, FromTwoChartFiles) {
  std::string dir = MakeTempDir();
  WriteTwoChartFiles(dir);
  RunOptions o;
  o.cwd = dir;
  struct Case {
    const char *id;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"difference", {"-rd", "a.dat", "b.dat"},
       "Differences between the dates in the two charts:\n"
       "Years  : 35\nMonths : 426\nWeeks  : 1851\nDays   : 12956\nHours  : 310942\n"
       "Minutes: 18656535\nSeconds: 1119392100\n"},
      // Day 12956: 12956 mod 23 = 7, mod 28 = 20, mod 33 = 20.
      {"biorhythm of one day", {"-rb", "a.dat", "b.dat", "-Yb", "1"},
       "T+0 Days: Physical at + 94% :), Emotional at - 97% :(, Intellectual at - 62% :(\n"},
      {"difference in place of the positions only", {"-rd", "a.dat", "b.dat", "-K"}, ""},
  };
  for (const Case &c : cases) {
    RunResult r = RunZenotar(c.args, o);
    EXPECT_EQ(r.status, 0) << c.id;
    EXPECT_EQ(r.err, "") << c.id;
    if (!c.expected.empty())
      EXPECT_EQ(r.out, c.expected) << c.id;
    else
      EXPECT_EQ(r.out.find("Differences"), std::string::npos) << c.id << r.out;
  }
}

}  // namespace
