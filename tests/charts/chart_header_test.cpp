// The chart header: titles, the moment and place lines, the second block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "charts/chart_header.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

ChartInfo Chart(int month, int day, int year, double time, double daylight, double zone,
                double lon, double lat, const char *name, const char *place) {
  return MakeChartInfo(month, day, year, time, daylight, zone, lon, lat, name, place);
}

// The chart of 20 August 1995, 10:30 pm, zone 5, 122W20 47N36 (a Sunday).
ChartInfo Seattle(const char *name = "", const char *place = "", double daylight = 0.0) {
  // The daylight argument follows the same form: half an hour is passed as 0.30, not 0.5.
  return Chart(8, 20, 1995, 22.30, daylight, 5.0, 122.20, 47.36, name, place);
}

// Charts, modes and flags are globals, so a test starts here to keep settings of an earlier one
// out of its header. The flag headerPrinted must be false, because PrintHeader prints nothing
// while it is set.
void Fresh() {
  ResetAllState();
  is.outputStream = stdout;
  is.headerPrinted = false;
}

// Stops before the coordinates, since the cases put a space, a place or a line break there. Zone
// 5.0, west, prints with its sign turned, as -5:00.
const char kSeattleLine[] = "Sun Aug 20, 1995 10:30pm (ST -5:00 GMT)";

// One row of the table: setup fills the globals when the loop calls it, not when the table is
// built, and expected is the whole header including its last line break.
struct HeaderCase {
  const char *id;
  std::function<void()> setup;
  std::string expected;
};

TEST(ChartHeader, TextOfEveryKindOfChart) {
  const std::string title = "Zenotar 5.41D chart ";
  const std::string dual = "Zenotar 5.41D  dual chart ";
  const std::string synastry = "Zenotar 5.41D synastry chart, houses ";
  const std::string seattle = kSeattleLine;
  // Slot 2 keeps its start-up chart: 11 September 1991 (a Wednesday), 0:01, zone 0.
  const std::string slot2 = "Wed Sep 11, 1991 12:01am (ST +0:00 GMT) 122:20W 47:36N\n";
  // The rows pin where the line breaks fall. A name ends the title line and moves the date below
  // it; with an empty name the date stays on the title line, and a place then starts a line of its
  // own. Rows that set a two-chart mode without filling slot 2 rely on the reset for the second
  // block.
  const HeaderCase cases[] = {
      {"single chart, no name, no place", [] { ciChart[kMainChart] = Seattle(); },
       title + "for " + seattle + " 122:20W 47:36N\n"},
      {"name and place", [] { ciChart[kMainChart] = Seattle("Jane", "Seattle"); },
       title + "for Jane\n" + seattle + " Seattle 122:20W 47:36N\n"},
      {"empty name with a place: the date on the title line, the place below",
       [] { ciChart[kMainChart] = Seattle("", "Seattle"); },
       title + "for " + seattle + "\nSeattle 122:20W 47:36N\n"},
      {"name without a place", [] { ciChart[kMainChart] = Seattle("Jane", ""); },
       title + "for Jane\n" + seattle + " 122:20W 47:36N\n"},
      {"daylight 1 is D", [] { ciChart[kMainChart] = Seattle("", "", 1.0); },
       title + "for Sun Aug 20, 1995 10:30pm (DT -5:00 GMT) 122:20W 47:36N\n"},
      {"daylight 0.5 is A", [] { ciChart[kMainChart] = Seattle("", "", 0.30); },
       title + "for Sun Aug 20, 1995 10:30pm (AT -5:00 GMT) 122:20W 47:36N\n"},
      {"east and south", [] {
         // Negative values turn the letters and the sign: zone -10.0 gives +10:00, longitude
         // -151.13 gives 151:13E and latitude -33.52 gives 33:52S.
         ciChart[kMainChart] = Chart(1, 1, 2000, 12.0, 0.0, -10.0, -151.13, -33.52, "", "");
       },
       title + "for Sat Jan  1, 2000 12:00pm (ST +10:00 GMT) 151:13E 33:52S\n"},
      {"no time or space", [] { ciChart[kMainChart].month = -1; },
       title + "(No time or space)\n"},
      {"composite", [] {
         // The main chart is filled, yet neither its moment nor its place may show up in a
         // composite header.
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeComposite;
       },
       title + "(Composite)\n"},
      {"time and space midpoint", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeTimeSpaceMidpoint;
       },
       // The main chart is the midpoint chart: its moment and place follow.
       title + "(Time end space midpoint)\nSun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\n"},
      {"dual chart with slot 2", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeComparison;
       },
       dual + "for " + seattle + " 122:20W 47:36N\nand\n" + slot2},
      {"synastry", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeSynastry;
       },
       synastry + "for " + seattle + " 122:20W 47:36N\nplanets for\n" + slot2},
      {"tri-wheel", [] {
         // Unlike the comparison, this mode keeps the single-chart title and adds no second block.
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeTriWheel;
       },
       title + "for " + seattle + " 122:20W 47:36N\n"},
      {"transits to natal, with the listing", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeTransits;
         // The listing flag selects the longer wording about natal houses; without it the line is
         // just "Transits for".
         us.charts.listPositions = true;
       },
       title + "for " + seattle + " 122:20W 47:36N\nNatal houses, transit planets for\n" +
           slot2},
      {"transits to natal, with the listing interpreted", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeTransits;
         us.charts.listPositions = true;
         // Interpretation wins over the listing flag and brings back the short wording.
         us.interpret = true;
       },
       title + "for " + seattle + " 122:20W 47:36N\nTransits for\n" + slot2},
      {"transits to natal, other charts", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeTransits;
       },
       title + "for " + seattle + " 122:20W 47:36N\nTransits for\n" + slot2},
      {"progressions to natal, with influences", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeProgressions;
         us.charts.influenceChart = true;
       },
       title + "for " + seattle + " 122:20W 47:36N\nNatal houses, planets progressed to\n" +
           slot2},
      {"progressions to natal, other charts", [] {
         ciChart[kMainChart] = Seattle();
         is.relationMode = kModeProgressions;
       },
       title + "for " + seattle + " 122:20W 47:36N\nProgressions for\n" + slot2},
      {"progressed chart: as entered, then the progression date", [] {
         // With us.progressed set, the natal chart is read from kCurrentChart, while the main slot
         // holds the moment progressed to.
         ciChart[kCurrentChart] = Seattle("Jane", "Seattle");
         // Degrees of longitude fill three columns, so 26:43E is preceded by two spaces where
         // 122:20W has one. Time 0.0 prints as 12:00am.
         ciChart[kMainChart] = Chart(1, 1, 2000, 0.0, 0.0, -2.0, -26.43, 58.23, "Jane", "");
         us.progressed = true;
       },
       title + "for Jane\n" + seattle +
           " Seattle 122:20W 47:36N\nChart progressed to\n"
           "Sat Jan  1, 2000 12:00am (ST +2:00 GMT)  26:43E 58:23N\n"},
      {"transits by influence show the transit chart", [] {
         ciChart[kMainChart] = Seattle();
         // The second block comes from kTransitChart here, not from slot 2.
         ciChart[kTransitChart] = Chart(1, 1, 2000, 12.0, 0.0, 5.0, 122.2, 47.36, "", "");
         us.charts.transitInfluence = true;
       },
       title + "for " + seattle +
           " 122:20W 47:36N\nTransits for\nSat Jan  1, 2000 12:00pm (ST -5:00 GMT) 122:20W "
           "47:36N\n"},
      {"second chart with a place but no name", [] {
         ciChart[kMainChart] = Seattle();
         ciChart[kSlot2] = Seattle("", "Tacoma");
         is.relationMode = kModeComparison;
       },
       dual + "for " + seattle + " 122:20W 47:36N\nand\n" + seattle +
           "\nTacoma 122:20W 47:36N\n"},
      {"local horizon", [] {
         ciChart[kMainChart] = Seattle();
         us.charts.horizonChart = true;
       },
       title + "for " + seattle + " 122:20W 47:36N\nLocal Horizon\n"},
      {"prime vertical", [] {
         ciChart[kMainChart] = Seattle();
         us.charts.horizonChart = true;
         // Changes the extra line only together with horizonChart, which the row therefore sets as
         // well.
         us.charts.horizonPolar = true;
       },
       title + "for " + seattle + " 122:20W 47:36N\nPrime Vertical\n"},
      {"degree sign under _k0", [] {
         ciChart[kMainChart] = Seattle();
         us.specialChars = true;
       },
       title + "for " + seattle + " 122\u00b020W 47\u00b036N\n"},
  };
  for (const HeaderCase &c : cases) {
    // Must come before setup, or it would wipe out what the row has just set.
    Fresh();
    c.setup();
    // A copy by value, taken after setup, so that a header which swaps charts for printing is
    // caught if it fails to put the main one back.
    ChartInfo mainBefore = ciChart[kMainChart];
    EXPECT_EQ(Capture(PrintHeader), c.expected) << c.id;
    EXPECT_TRUE(is.headerPrinted) << c.id;
    // The main chart is as it was.
    EXPECT_EQ(ciChart[kMainChart].month, mainBefore.month) << c.id;
    EXPECT_EQ(ciChart[kMainChart].year, mainBefore.year) << c.id;
    // Exact comparison of doubles is right here: the value has to be untouched, not recomputed.
    EXPECT_EQ(ciChart[kMainChart].time, mainBefore.time) << c.id;
  }
}

// The flag alone decides: a second call prints nothing, and clearing it brings back the identical
// text.
TEST(ChartHeader, PrintedOncePerPass) {
  Fresh();
  ciChart[kMainChart] = Seattle();
  std::string first = Capture(PrintHeader);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Capture(PrintHeader), "");
  is.headerPrinted = false;
  EXPECT_EQ(Capture(PrintHeader), first);
}

// The colour code stands once at the start, and the exact comparison also shows that no reset code
// follows the text.
TEST(ChartHeader, WhiteWithAnsiColour) {
  Fresh();
  ciChart[kMainChart] = Seattle();
  us.ansiLevel = 1;
  EXPECT_EQ(Capture(PrintHeader),
            "\x1b[1;37mZenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) "
            "122:20W 47:36N\n");
}

// Arguments for a run of the program itself; firstLine has no line break, as the test cuts the
// output before it.
struct RunCase {
  const char *id;
  std::vector<std::string> args;
  std::string firstLine;
};

// Checks the path from command line to header. The switch -qb takes a daylight value between time
// and zone, which -qa leaves out; 0:30 and 0.5 are both half an hour and both print AT.
TEST(ChartHeader, FirstLineOfARealPass) {
  const RunCase cases[] = {
      {"the chart of 20 August 1995",
       {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-v"},
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N"},
      {"daylight 0:30",
       {"-qb", "Aug", "20", "1995", "10:30pm", "0:30", "5", "122W20", "47N36", "-v"},
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (AT -5:00 GMT) 122:20W 47:36N"},
      {"daylight 0.5",
       {"-qb", "Aug", "20", "1995", "10:30pm", "0.5", "5", "122W20", "47N36", "-v"},
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (AT -5:00 GMT) 122:20W 47:36N"},
      {"daylight 1",
       {"-qb", "Aug", "20", "1995", "10:30pm", "1", "5", "122W20", "47N36", "-v"},
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (DT -5:00 GMT) 122:20W 47:36N"},
  };
  for (const RunCase &c : cases) {
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, 0) << c.id << r.err;
    // If the output has no line break, find returns npos and the whole output is compared.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.firstLine) << c.id;
  }
}

// The expected text runs on into "Body ", so a stray or missing line between the header and the
// listing fails too.
TEST(ChartHeader, NameAndPlaceOfARealPass) {
  struct Case {
    const char *id;
    const char *name, *place;
    std::string lines;  // the header and the column header after it
  } cases[] = {
      {"an empty name with a place", "", "Seattle",
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT)\n"
       "Seattle 122:20W 47:36N\nBody "},
      {"a name without a place", "Jane", "",
       "Zenotar 5.41D chart for Jane\n"
       "Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\nBody "},
      {"both", "Jane", "Seattle",
       "Zenotar 5.41D chart for Jane\n"
       "Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) Seattle 122:20W 47:36N\nBody "},
  };
  for (const Case &c : cases) {
    // An empty name or place is still passed as an argument of its own, which keeps the two values
    // after -zi in position.
    RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36",
                              "-zi", c.name, c.place, "-v"});
    EXPECT_EQ(r.status, 0) << c.id << r.err;
    // Output shorter than expected is compared as it is, since substr clamps the length, so the
    // check fails without throwing.
    EXPECT_EQ(r.out.substr(0, c.lines.size()), c.lines) << c.id;
  }
}

}  // namespace
