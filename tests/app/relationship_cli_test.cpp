// The relationship switches run as a user runs them: bad chart files and
// weights refused with their message and status 1, the headers of the
// two-chart forms, the positions of a chart known only by them, and the
// comparison aspect list against the pairs within orb of swetest's
// positions of the two charts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/example_chart.h"
#include "support/run_binary.h"

namespace {

// Universal times of the two charts of WriteTwoChartFiles, Julian days.
constexpr double kJdA = 2449950.6458333333;  // 21 Aug 1995 3:30 UT
constexpr double kJdB = 2436994.71875;       // 1 Mar 1960 5:15 UT

// The files of a run directory.
std::string Directory() {
  std::string dir = MakeTempDir();
  WriteTwoChartFiles(dir);
  WriteFile(dir + "/bad.dat", "xyz\n");
  WriteFile(dir + "/old.dat", "13\n20\n1995\n22.30\n5.00\n122.20\n47.36\n");
  // A positions file: only the Sun and the cusps (1 January 2000, noon UT).
  RunOptions o;
  o.cwd = dir;
  RunZenotar({"-qa", "1", "1", "2000", "12:00", "0", "0E", "51N30", "-o0", "p.dat"}, o);
  return dir;
}

std::vector<std::string> Words(const std::string &line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

TEST(RelationshipCliTest, BadInputIsRefusedWithItsMessage) {
  const std::string dir = Directory();
  const std::string kNoMoment =
      "Zenotar: This relationship chart needs the date, time and place of both charts; a chart "
      "of positions only has none.\n";
  struct Case {
    const char *id;
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"first chart missing", "-r missing.dat b.dat", 1,
       "Zenotar: File 'missing.dat' not found.\n"},
      {"second chart missing", "-rc a.dat missing.dat", 1,
       "Zenotar: File 'missing.dat' not found.\n"},
      {"first chart of no format", "-r0 bad.dat b.dat", 1,
       "Zenotar: The chart info file 'bad.dat' is not in any valid format (character 120).\n"},
      {"second chart of no format", "-rt a.dat bad.dat", 1,
       "Zenotar: The chart info file 'bad.dat' is not in any valid format (character 120).\n"},
      {"old style chart out of range", "-rm old.dat b.dat", 1,
       "Zenotar: Values in old style chart info file 'old.dat' are out of range.\n"},
      {"a directory for a chart", "-rp a.dat .", 1,
       "Zenotar: File '.' can not be read: Is a directory.\n"},
      {"now chart from a missing file", "-y missing.dat", 1,
       "Zenotar: File 'missing.dat' not found.\n"},
      {"zero first weight", "-rc0 a.dat b.dat 0 1", 1,
       "Zenotar: Value 0 passed to switch /r out of range.\n\n"},
      {"zero second weight", "-rm0 a.dat b.dat 2 0", 1,
       "Zenotar: Value 0 passed to switch /r out of range.\n\n"},
      {"negative weights summing to zero", "-rc0 a.dat b.dat -1 1", 1,
       "Zenotar: Value -1 passed to switch /r out of range.\n\n"},
      {"both weights negative", "-rm0 a.dat b.dat -2 -3", 1,
       "Zenotar: Value -2 passed to switch /r out of range.\n\n"},
      {"weights missing", "-rc0 a.dat b.dat 1", 1, "Zenotar: Too few options to switch /r\n"},
      {"second file missing", "-r a.dat", 1, "Zenotar: Too few options to switch /r\n"},
      {"midpoint of a positions chart", "-rm a.dat p.dat", 1, kNoMoment},
      {"date difference of a positions chart", "-rd p.dat b.dat", 1, kNoMoment},
      {"progressions to a positions chart", "-rp a.dat p.dat", 1, kNoMoment},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    RunOptions o;
    o.cwd = dir;
    RunResult r = RunZenotar(Words(c.args), o);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    // Nothing half-cast is shown.
    EXPECT_EQ(r.out, "");
  }
}

TEST(RelationshipCliTest, HeadersNameBothChartsOrTheMidpoint) {
  const std::string dir = Directory();
  struct Case {
    const char *id;
    std::string args;
    std::string head;  // the first lines of standard output
  } cases[] = {
      {"synastry", "-r a.dat b.dat",
       "Zenotar 5.41D synastry chart, houses for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) "
       "122:20W 47:36N\nplanets for\nTue Mar  1, 1960  6:15am (ST +1:00 GMT) Berlin  13:24E "
       "52:31N\n"},
      {"comparison", "-r0 a.dat b.dat",
       "Zenotar 5.41D  dual chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\n"
       "and\nTue Mar  1, 1960  6:15am (ST +1:00 GMT) Berlin  13:24E 52:31N\n"},
      {"composite", "-rc a.dat b.dat", "Zenotar 5.41D chart (Composite)\nBody"},
      // Midway between 21 Aug 1995 3:30 UT and 1 Mar 1960 5:15 UT is
      // 25 Nov 1977 4:23 UT; at the mean zone, 2 hours west, 2:23; the
      // place midway along the shorter arc, over the Atlantic.
      {"time and space midpoint", "-rm a.dat b.dat",
       "Zenotar 5.41D chart (Time end space midpoint)\nFri Nov 25, 1977  2:23am (ST -2:00 GMT)  "
       "54:28W 50:04N\n"},
      {"transits", "-rt a.dat b.dat -a",
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\n"
       "Transits for\nTue Mar  1, 1960  6:15am (ST +1:00 GMT) Berlin  13:24E 52:31N\n"},
      {"transits with the listing", "-rt a.dat b.dat",
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\n"
       "Natal houses, transit planets for\nTue Mar  1, 1960"},
      {"progressions with the listing", "-rp a.dat b.dat",
       "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N\n"
       "Natal houses, planets progressed to\nTue Mar  1, 1960"},
      {"positions chart as the second", "-r a.dat p.dat",
       "Zenotar 5.41D synastry chart, houses for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) "
       "122:20W 47:36N\nplanets for\n(No time or space)\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    RunOptions o;
    o.cwd = dir;
    RunResult r = RunZenotar(Words(c.args), o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, c.head.size()), c.head);
  }
}

TEST(RelationshipCliTest, SecondChartOfPositionsShowsItsOwnPositions) {
  const std::string dir = Directory();
  RunOptions o;
  o.cwd = dir;
  RunResult r = RunZenotar({"-r", "a.dat", "p.dat"}, o);
  ASSERT_EQ(r.status, 0);
  // The Sun of 1 January 2000 at noon (swetest: 280.3689), not of 1995.
  EXPECT_NE(r.out.find("\nSun       : 10Cap22"), std::string::npos) << r.out;
}

TEST(RelationshipCliTest, DateDifferenceTakesThePlaceOfThePositions) {
  const std::string dir = Directory();
  RunOptions o;
  o.cwd = dir;
  RunResult r = RunZenotar({"-rd", "a.dat", "b.dat"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Days   : 12956\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\nSun       :"), std::string::npos) << r.out;
}

// swetest's longitudes of Sun .. Pluto at a moment.
bool SwetestPlanets(double jdUt, double *lonDeg) {
  char command[256];
  std::snprintf(command, sizeof command,
                "swetest -bj%.8f -ut -p0123456789 -fl -head -g, -edir" ZENOTAR_EPHE_DIR
                " 2>/dev/null",
                jdUt);
  FILE *pipe = popen(command, "r");
  if (!pipe) return false;
  char line[256];
  int n = 0;
  while (n < 10 && std::fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "%lf", &lonDeg[n + 1]) == 1) n++;
  pclose(pipe);
  return n == 10;
}

TEST(RelationshipCliTest, ComparisonAspectListHoldsExactlyThePairsWithinOrb) {
  const std::string dir = Directory();
  RunOptions o;
  o.cwd = dir;
  // The planets alone.
  RunResult r = RunZenotar({"-r0", "a.dat", "b.dat", "-a", "-R0", "1", "2", "3", "4", "5", "6",
                            "7", "8", "9", "10"},
                           o);
  ASSERT_EQ(r.status, 0) << r.err;

  // The orbs of the comparison: the program's tables, divided as for two
  // charts compared.
  ResetAllState();
  is.relationMode = kModeComparison;
  double a[11], b[11];
  ASSERT_TRUE(SwetestPlanets(kJdA, a));
  ASSERT_TRUE(SwetestPlanets(kJdB, b));
  constexpr double kEdgeDeg = 1e-4;  // pairs this near an orb's edge are not judged
  std::set<std::string> expected, edge;
  for (int c = 1; c <= 10; c++) {      // chart 2
    for (int n = 1; n <= 10; n++) {    // chart 1
      double d = arcDistance(b[c], a[n]);
      int found = 0;
      bool nearEdge = false;
      for (int k = us.aspectCount; k >= 1; k--) {
        double e = std::fabs(d - aspectAngle[k]);
        if (std::fabs(e - orb(c, n, k, gridOptionsOf(us, is))) < kEdgeDeg) nearEdge = true;
        if (e < orb(c, n, k, gridOptionsOf(us, is))) found = k;
      }
      std::string key = std::string(objectName[n]) + " " + aspectAbbrev[found > 0 ? found : 1] +
                        " " + objectName[c];
      if (nearEdge) edge.insert(key);
      else if (found) expected.insert(key);
    }
  }
  ASSERT_GT(expected.size(), 3u);

  // "  1:    Moon (Can) Opp with (Sag) Jupiter   - orb: ..."
  std::set<std::string> listed;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(" - power:") == std::string::npos) continue;
    std::vector<std::string> w = Words(line);
    ASSERT_GE(w.size(), 7u) << line;
    std::string key = w[1] + " " + w[3] + " " + w[6];
    if (!edge.count(key)) listed.insert(key);
  }
  EXPECT_EQ(listed, expected);
}

}  // namespace
