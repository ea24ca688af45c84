// The ephemeris: a year of daily positions against swetest to the printed
// minute, the column layout of each variant, the heliocentric objects, the
// step across October 1582, and the main chart left in place afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/tables.h"
#include "searches/ephemeris_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "support/run_binary.h"

namespace {

constexpr double kArcminSlack = 0.01;  // arcminutes beyond the printed minute

// A cell "dDSsmm" back to whole minutes of longitude; -1 when not a cell.
int CellMinutes(const std::string &cell) {
  static const char *const kAbbrev[12] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                          "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
  if (cell.size() != 6) return -1;
  int deg = std::atoi(cell.substr(0, 2).c_str()), min = std::atoi(cell.substr(4, 2).c_str());
  for (int s = 0; s < 12; s++)
    if (cell.compare(2, 2, kAbbrev[s]) == 0) return (s * 30 + deg) * 60 + min;
  return -1;
}

TEST(Ephemeris, AYearOfSunToPlutoAgreesWithSwetest) {
  // 2001 at 0:00 UT at Greenwich, with the ephemeris files.
  RunResult r = RunZenotar({"-qa", "Jan", "1", "2001", "0:00", "0", "0E", "0N", "-Ey"});
  ASSERT_EQ(r.status, 0) << r.err;
  FILE *pipe = popen("swetest -b1.1.2001 -ut00:00 -n365 -s1 -p0123456789 -fls -head -g, -edir" ZENOTAR_EPHE_DIR " 2>/dev/null", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<double> lon, speed;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    double l, s;
    if (std::sscanf(line, "%lf,%lf", &l, &s) == 2) {
      lon.push_back(l);
      speed.push_back(s);
    }
  }
  pclose(pipe);
  ASSERT_EQ(lon.size(), 3650u);

  std::istringstream out(r.out);
  std::string text;
  size_t day = 0;
  while (std::getline(out, text)) {
    if (text.size() < 9 || text[2] != '/' || text[0] == 'M') continue;  // headers, blank lines
    ASSERT_LT(day, 365u);
    for (int p = 0; p < 10; p++) {
      std::string cell = text.substr(9 + 7 * p, 6);
      char mark = text[9 + 7 * p + 6];
      int printed = CellMinutes(cell);
      double swe = lon[day * 10 + p] * 60.0;
      EXPECT_GT(swe, printed - kArcminSlack) << "day " << day << " planet " << p << " " << cell;
      EXPECT_LT(swe, printed + 1 + kArcminSlack) << "day " << day << " planet " << p << " " << cell;
      EXPECT_EQ(mark == '.', speed[day * 10 + p] < 0.0) << "day " << day << " planet " << p;
    }
    day++;
  }
  EXPECT_EQ(day, 365u);
}

void MainChart(int month, int day, int year) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  us.useEphemerisFiles = false;
  ciChart[kMainChart] = MakeChartInfo(month, day, year, 6.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
}

TEST(Ephemeris, ColumnsOfEachVariant) {
  struct Case {
    const char *id;
    bool seconds, parallels, dmy;
    const char *header;  // the first three header cells
    size_t cell;         // width of a day cell with its mark
  } cases[] = {
      {"minutes", false, false, false, "Mo/Dy/Yr  Sun    Moon   Merc   ", 7},
      {"seconds", true, false, false, "Mo/Dy/Yr    Sun         Moon        Merc        ", 12},
      {"parallels", false, true, false, "Mo/Dy/Yr  Sun     Moon    Merc    ", 8},
      {"parallels, seconds", true, true, true, "Dy/Mo/Yr    Sun        Moon       Merc       ", 11},
  };
  for (const Case &c : cases) {
    MainChart(8, 20, 1995);
    us.printSeconds = c.seconds;
    us.charts.parallelAspects = c.parallels;
    us.dayMonthYear = c.dmy;
    EphemerisTable table = ComputeEphemeris();
    std::vector<std::string> lines = Lines(Capture(PrintEphemeris));
    ASSERT_EQ(lines.size(), 32u) << c.id;
    size_t n = table.objects.size();
    EXPECT_EQ(lines[0].substr(0, std::strlen(c.header)), c.header) << c.id;
    EXPECT_EQ(lines[0].size(), 8 + n * c.cell) << c.id;
    for (size_t i = 1; i < lines.size(); i++)
      EXPECT_EQ(lines[i].size(), 9 + n * c.cell) << c.id << " " << lines[i];
    EXPECT_EQ(lines[1].substr(0, 9), c.dmy ? " 1- 8-95 " : " 8/ 1/95 ") << c.id;
    EXPECT_EQ(lines[31].substr(0, 9), c.dmy ? "31- 8-95 " : " 8/31/95 ") << c.id;
  }
}

TEST(Ephemeris, ExactCellsOfADay) {
  // The Sun of 1 August 1995 at 6:30 am PDT-less (+5:00): 13:30 UT.
  MainChart(8, 20, 1995);
  EphemerisTable table = ComputeEphemeris();
  ASSERT_EQ(table.objects[0], oSun);
  double sun = table.months[0].days[0].lonDeg[0];
  int whole = static_cast<int>(sun), minutes = static_cast<int>((sun - whole) * 60.0);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%2dLe%02d ", whole - 120, minutes);
  ASSERT_GE(sun, 120.0);
  ASSERT_LT(sun, 150.0);
  std::vector<std::string> lines = Lines(Capture(PrintEphemeris));
  EXPECT_EQ(lines[1].substr(9, 7), expected);
  // Jupiter turned direct in August 1995: the mark shows the retrograde days.
  size_t jupiter = 0;
  while (table.objects[jupiter] != oJupiter) jupiter++;
  EXPECT_TRUE(table.months[0].days[0].retrograde[jupiter]);
  EXPECT_FALSE(table.months[0].days[30].retrograde[jupiter]);
  EXPECT_EQ(lines[1][9 + 7 * jupiter + 6], '.');
  EXPECT_EQ(lines[31][9 + 7 * jupiter + 6], ' ');
}

TEST(Ephemeris, HeliocentricShowsEarthAndNotTheSun) {
  MainChart(8, 20, 1995);
  us.centerObject = oSun;
  restrictObject[oEarth] = 0;
  castChart(castOptionsOf(us, is));
  EphemerisTable table = ComputeEphemeris();
  ASSERT_FALSE(table.objects.empty());
  EXPECT_EQ(table.objects[0], oEarth);
  for (int obj : table.objects) {
    EXPECT_NE(obj, oSun);
    EXPECT_FALSE(obj >= oFortune && obj <= oLastCusp) << obj;
  }
}

TEST(Ephemeris, OctoberOf1582AndWholeYears) {
  MainChart(10, 20, 1582);
  EphemerisTable table = ComputeEphemeris();
  ASSERT_EQ(table.months.size(), 1u);
  ASSERT_EQ(table.months[0].days.size(), 21u);
  EXPECT_EQ(table.months[0].days[3].day, 4);
  EXPECT_EQ(table.months[0].days[4].day, 15);
  // One day apart across the step: the Sun moves about a degree.
  double step = table.months[0].days[4].lonDeg[0] - table.months[0].days[3].lonDeg[0];
  EXPECT_NEAR(step, 1.0, 0.05);

  MainChart(3, 5, 2023);
  us.searchYears = 2;
  table = ComputeEphemeris();
  ASSERT_EQ(table.months.size(), 24u);
  size_t days = 0;
  for (const EphemerisMonth &m : table.months) days += m.days.size();
  EXPECT_EQ(days, 365u + 366u);
  EXPECT_EQ(table.months[23].year, 2024);
  std::vector<std::string> lines = Lines(Capture(PrintEphemeris));
  EXPECT_EQ(lines.size(), 24u + 731u + 23u);  // headers, days, blank lines between months
}

TEST(Ephemeris, ASpanOfYearsEndsWithTheLastYear) {
  // From 19999 the years end with 20000, the last year a chart record
  // holds, however many are asked for (a sum past int once overflowed).
  for (int years : {5, INT_MAX}) {
    MainChart(3, 5, 19999);
    us.searchYears = years;
    EphemerisTable table = ComputeEphemeris();
    ASSERT_EQ(table.months.size(), 24u) << years;
    EXPECT_EQ(table.months[0].year, 19999) << years;
    EXPECT_EQ(table.months[23].year, 20000) << years;
    EXPECT_EQ(table.months[23].month, 12) << years;
    // Printed month by month, the same months.
    std::vector<std::string> lines = Lines(Capture(PrintEphemeris));
    EXPECT_EQ(lines.size(), 24u + 365u + 366u + 23u) << years;
    EXPECT_EQ(lines.back().substr(0, 9), "12/31/ 0 ") << years;
  }
  us.searchYears = 0;
}

TEST(Ephemeris, AChartKnownByItsPositionsHasNoMonths) {
  // Month -1: the date left in the record is not the chart's (the month
  // was once cast as the 31 days of month -1).
  MainChart(8, 20, 1995);
  ciChart[kMainChart].month = -1;
  EXPECT_TRUE(ComputeEphemeris().months.empty());
  us.searchYears = 1;
  EXPECT_TRUE(ComputeEphemeris().months.empty());
  us.searchYears = 0;
}

TEST(Ephemeris, LeavesTheMainChartCurrent) {
  MainChart(8, 20, 1995);
  ChartPositions before = cp0;
  ComputeEphemeris();
  EXPECT_EQ(ciChart[kCurrentChart].day, 20);
  EXPECT_EQ(ciChart[kCurrentChart].month, 8);
  for (int obj = 0; obj <= kLastObject; obj++)
    EXPECT_EQ(cp0.longitude[obj], before.longitude[obj]) << obj;

  // Through the program: the transit-free listing after _E is the one of the
  // chart alone.
  std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36"};
  std::vector<std::string> alone = chart, after = chart;
  alone.push_back("-v");
  after.insert(after.end(), {"-E", "-P"});
  RunResult a = RunZenotar(alone), b = RunZenotar(after);
  ASSERT_EQ(b.status, 0);
  std::vector<std::string> withParts = chart;
  withParts.push_back("-P");
  RunResult c = RunZenotar(withParts);
  // The parts after the ephemeris are those of the main chart.
  size_t at = b.out.find("Num.");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(b.out.substr(at), c.out.substr(c.out.find("Num."))) << a.out.size();
}

TEST(Ephemeris, OutsideTheFilesWarnsOnce) {
  RunResult r = RunZenotar({"-qa", "Jan", "1", "1500", "0:00", "0", "0E", "0N", "-E"});
  EXPECT_EQ(r.status, 0);
  // Told once, for the first day that needed it.
  const std::string told = "Ephemeris library: no ephemeris file covers 1/1/1500 UT (sepl_12.se1";
  size_t first = r.err.find(told);
  ASSERT_EQ(first, 0u) << r.err;
  EXPECT_EQ(r.err.find("Ephemeris library", first + 1), std::string::npos) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 32u);
}

}  // namespace
