// The sector placement and chart: Sun and Mercury..Pluto against the
// library's Gauquelin sectors from rising and setting times, the plus-zone
// summary with a sector toggled, a circumpolar body left out and given back,
// and the zone and count lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/sectors.h"
#include "calc/tables.h"
#include "charts/sector_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

void Cast(int month, int day, int year, double timePacked, double zonePacked, double lonPacked,
          double latPacked) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  is.headerPrinted = true;
  ciChart[kCurrentChart] =
      MakeChartInfo(month, day, year, timePacked, 0.0, zonePacked, lonPacked, latPacked);
  ciChart[kMainChart] = ciChart[kCurrentChart];
  castChart(castOptionsOf(us, is));
}

// The library's method 2 divides each semi-arc by the rising and setting
// times of the disc centre without refraction, as the placement does from
// its 36-hour steps; they differ by the linear interpolation of the
// altitude between steps of 11.25 minutes and by the program's fixed
// obliquity. Measured worst: 0.0072 sectors.
TEST(SectorPlacement, AgreesWithLibraryGauquelinSectors) {
  constexpr double kSectorTol = 0.02;
  struct Case {
    const char *id;
    int month, day, year;
    double timePacked, zonePacked, lonPacked, latPacked;
  } cases[] = {
      {"Seattle chart", 8, 20, 1995, 22.30, 5.00, 122.20, 47.36},
      {"equator", 3, 21, 2000, 12.00, 0.0, 0.0, 0.0},
      {"Paris 1950", 11, 2, 1950, 7.10, -1.00, -2.20, 48.52},
      {"60 south", 1, 15, 2020, 18.45, 3.00, 60.00, -60.00},
  };
  const int kBody[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                         SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  double worst = 0.0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    Cast(c.month, c.day, c.year, c.timePacked, c.zonePacked, c.lonPacked, c.latPacked);
    double jdUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
    SectorChart chart = ComputeSectorChart(castOptionsOf(us, is));
    double geopos[3] = {-unpack(c.lonPacked), unpack(c.latPacked), 0.0};
    int checked = 0;
    for (const SectorRow &row : chart.rows) {
      // The Moon's topocentric rise in the library moves it by minutes.
      if (row.obj < oSun || row.obj > oPluto || row.obj == oMoon) continue;
      double sector;
      char error[256];
      ASSERT_EQ(swe_gauquelin_sector(jdUt, kBody[row.obj], nullptr, SEFLG_SWIEPH, 2, geopos, 0.0,
                                     0.0, &sector, error),
                0)
          << error;
      double ours = row.sectorPart + 1.0;
      double off = std::fabs(std::remainder(ours - sector, 36.0));
      worst = std::fmax(worst, off);
      EXPECT_LT(off, kSectorTol) << "object " << row.obj << ": " << ours << ", library "
                                 << sector;
      EXPECT_EQ(row.sector, static_cast<int>(std::floor(ours)));
      checked++;
    }
    EXPECT_EQ(checked, 9);
  }
  RecordProperty("worstSectorOffset", std::to_string(worst));
}

TEST(SectorChart, PlusZonesToggledAndTheZoneLines) {
  Cast(8, 20, 1995, 22.30, 5.00, 122.20, 47.36);
  us.sectorPlusZone[4] = !us.sectorPlusZone[4];
  std::vector<std::string> lines = Lines(Capture(PrintSectorChart));
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Body  Sector Plus    House   Sign Ret. Latit. Veloc. 18 12");
  size_t n = lines.size();
  // 14 plus zones by default, sector 4 the fifteenth: 15 x 100 / 36.
  EXPECT_EQ(lines[n - 6].substr(0, 31), "Plus zones: 15/36 = 41.67% - Pl");
  EXPECT_EQ(lines[n - 4], "Zone:  1+  2+  3+  4+  5-  6-  7-  8-  9+ 10+ 11+ 12+ 13- 14- 15- 16- "
                          "17- 18+");
  EXPECT_EQ(lines[n - 2], "Zone: 36+ 35- 34- 33- 32- 31- 30- 29+ 28+ 27+ 26- 25- 24- 23- 22- 21- "
                          "20+ 19+");
  // The counts add up to the rows listed.
  int rows = static_cast<int>(n) - 8, total = 0;
  for (size_t line : {n - 3, n - 1}) {
    for (size_t col = 5; col + 4 <= lines[line].size(); col += 4) {
      std::string cell = lines[line].substr(col, 4);
      if (cell != "  . ") total += std::stoi(cell);
    }
  }
  EXPECT_EQ(total, rows);
  // The positions are the zodiac ones again afterwards.
  double sunLon = cp0.longitude[oSun];
  castChart(castOptionsOf(us, is));
  EXPECT_DOUBLE_EQ(cp0.longitude[oSun], sunLon);
}

// At 80 north in June the Sun never sets: it is left out, and no listed
// body makes the share 0.00%; the Sun is back in the chart afterwards.
TEST(SectorChart, CircumpolarBodyLeftOutAndGivenBack) {
  Cast(6, 21, 2024, 12.00, 0.0, -15.00, 80.00);
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = obj != oSun;
  std::vector<std::string> lines = Lines(Capture(PrintSectorChart));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "Plus zones: 14/36 = 38.89% - Planets in plus zones: 0/0 = 0.00%");
  EXPECT_EQ(restrictObject[oSun], 0);
}

// With seconds (=b0) each row shows its sector to thousandths, with the 18-
// and 12-sector numbers made from the same position and the zodiac place to
// the second as the position listing shows it; the whole sector is the one
// the row without seconds shows.
TEST(SectorChart, RowsWithSecondsShowTheFractionAndThePlaceToTheSecond) {
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36"};
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = chart;
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunZenotar(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return Lines(r.out);
  };
  const std::vector<std::string> seconds = run({"-l", "=b0"}), minutes = run({"-l"}),
                                 listing = run({"-v", "=b0"});
  ASSERT_GE(seconds.size(), 12u);
  EXPECT_EQ(seconds[1],
            "Body  Sector   Plus      House   Sign Loc. Ret. Latitude Velocity Sec.18 Sec.12");
  int rows = 0;
  for (size_t i = 2; i < seconds.size() && seconds[i].size() > 70 && seconds[i][4] == ':'; i++) {
    const std::string &row = seconds[i];
    rows++;
    SCOPED_TRACE(row);
    // "Sun : Sec 19.651 + [ 6th house] 27Leo37'42"   - 0:00'01" +0.96294 10.326  7.217"
    const double sector = std::stod(row.substr(10, 6));
    const double sector18 = std::stod(row.substr(row.size() - 13, 6));
    const double sector12 = std::stod(row.substr(row.size() - 6, 6));
    EXPECT_NEAR(sector18, (sector - 1.0) / 2.0 + 1.0, 0.001);
    EXPECT_NEAR(sector12, (sector - 1.0) / 3.0 + 1.0, 0.001);
    // The same row without seconds: its whole sector.
    ASSERT_LT(i, minutes.size());
    ASSERT_EQ(minutes[i].substr(0, 5), row.substr(0, 5));
    EXPECT_EQ(std::stoi(minutes[i].substr(10, 2)), static_cast<int>(sector));
    // The place to the second, as the position listing shows it.
    const std::string place = row.substr(32, 11);
    bool listed = false;
    for (const std::string &line : listing)
      if (line.size() > 24 && line.compare(0, 4, row, 0, 4) == 0 && line[10] == ':')
        listed = line.substr(12, 11) == place;
    EXPECT_TRUE(listed) << place;
  }
  EXPECT_GE(rows, 10);
}

}  // namespace
