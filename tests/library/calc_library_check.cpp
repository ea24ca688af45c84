// The calculation library on its own: this program links zenocalc (the core
// and the calculation) and nothing of the driver or the charts. It casts the
// chart of 20 August 1995, 10:30 pm, zone 5, 122W20 47N36 with the ephemeris
// files and checks the planets and the Placidus cusps against swetest, run
// at test time for 21 August 1995, 3:30 UT. It also checks that a warning of
// the calculation reaches the installed sink and is never printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/calculation_state.h"
#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "core/reporting.h"
#include "core/settings.h"

namespace {

// The library stage gives swetest's own numbers (same library, same files);
// swetest prints them to 1e-7 degrees.
constexpr double kLibraryTolDeg = 0.01 * kArcsecDeg;
// The program's Placidus cusps against the library's: the cusps are the
// program's own formulas from its own sidereal time, which differs from the
// library's apparent one (nutation in right ascension, ephemeris time) by a
// few arc seconds of RAMC; at 47 north that moves the Ascendant by some 25".
constexpr double kCuspTolDeg = 30.0 * kArcsecDeg;

// The numbers swetest prints one line each (comma separated) for args.
std::vector<std::vector<double>> Swetest(const std::string &args) {
  std::string command = "swetest -b21.8.1995 -ut3:30 " + args +
                        " -head -g, -edir" ZENOTAR_TEST_EPHE_DIR " 2>/dev/null";
  std::vector<std::vector<double>> rows;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::vector<double> row;
    const char *p = line;
    char *end;
    for (;;) {
      double v = std::strtod(p, &end);
      if (end == p) break;
      row.push_back(v);
      p = end;
      while (*p == ',' || *p == ' ') p++;
    }
    if (!row.empty()) rows.push_back(row);
  }
  pclose(pipe);
  return rows;
}

double ArcDeg(double a, double b) {
  double d = std::fabs(a - b);
  return d > 180.0 ? 360.0 - d : d;
}

void CastSeattleChart() {
  InitializeSettings();
  ResetCalculationState();
  ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  castChart(CastOptions{});
}

TEST(CalcLibrary, CastsTheSeattleChartAsTheLibraryGivesIt) {
  CastSeattleChart();
  // Sun..Pluto are swetest's bodies 0..9: longitude, latitude, daily motion.
  std::vector<std::vector<double>> bodies = Swetest("-p0123456789 -flbs");
  ASSERT_EQ(bodies.size(), 10u) << "swetest gave no positions";
  for (int obj = oSun; obj <= oPluto; obj++) {
    const std::vector<double> &swe = bodies[obj - oSun];
    ASSERT_EQ(swe.size(), 3u);
    EXPECT_LE(ArcDeg(cp0.longitude[obj], swe[0]), kLibraryTolDeg) << obj;
    EXPECT_NEAR(cp0.latitude[obj], swe[1], kLibraryTolDeg) << obj;
    EXPECT_NEAR(cp0.velocity[obj] * kDegPerRad, swe[2], kLibraryTolDeg) << obj;
  }
  // Saturn, Uranus and Neptune are retrograde at this date.
  for (int obj : {oSaturn, oUranus, oNeptune}) EXPECT_LT(cp0.velocity[obj], 0.0) << obj;

  // Placidus cusps for 122W20 47N36 (east longitude and latitude in
  // decimal degrees for swetest).
  std::vector<std::vector<double>> houses =
      Swetest("-p0 -house-122.333333333,47.6,P -fl");
  ASSERT_GE(houses.size(), 13u);
  for (int h = 1; h <= 12; h++)
    EXPECT_LE(ArcDeg(cp0.cusp[h], houses[h][0]), kCuspTolDeg) << "cusp " << h;
  EXPECT_DOUBLE_EQ(cp0.longitude[oAscendant], cp0.cusp[1]);
  EXPECT_EQ(cp0.house[oSun], 6);
}

std::vector<std::string> reported;
void Collect(const char *message) { reported.push_back(message); }

TEST(CalcLibrary, WarningsGoToTheSinkAndAreNeverPrinted) {
  WarningSink previous = SetWarningSink(Collect);
  reported.clear();
  InitializeSettings();
  ResetCalculationState();
  // Placidus is not defined at 70 north.
  ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 70.0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  castChart(CastOptions{});
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  SetWarningSink(previous);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  ASSERT_EQ(reported.size(), 1u) << reported.back();
  EXPECT_EQ(reported[0], "The Placidus system of houses is not defined at extreme latitudes.");

  // With no sink the warning is dropped.
  SetWarningSink(nullptr);
  testing::internal::CaptureStderr();
  castChart(CastOptions{});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SetWarningSink(previous);
}

}  // namespace
