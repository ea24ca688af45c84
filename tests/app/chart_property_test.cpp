// A property of every chart the switches accept: random charts over the
// whole range of years, places and zones, every house system and the
// chart transformations, cast through the switches as a user gives them.
// Every longitude and cusp leaves casting finite in [0, 360), and the chart
// written with _o reads back with _i as the same chart, which casts to the
// same positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/chart_input.h"
#include "app/reset_state.h"
#include "app/switches.h"
#include "support/run_binary.h"

namespace {

// Packed values read back through their text: a minute is 0.01, so a
// hundredth of that is far beyond any rounding of the text.
constexpr double kPackedTol = 1e-6;
// The same moment and place cast twice: the library's own repeatability.
constexpr double kSameCastTolDeg = 1e-7;
constexpr int kCharts = 1500;

struct Words {
  std::vector<std::string> words;
  void Add(const std::string &w) { words.push_back(w); }
};

std::string Packed(int whole, int minutes, char positive, char negative, bool minus) {
  return std::to_string(whole) + (minus ? negative : positive) +
         (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// The switches of one random chart and its transformations.
Words RandomChart(std::mt19937 &rng, std::string *described) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Words w;
  int month = pick(1, 12);
  int year = pick(-20000, 20000);
  int day = pick(1, daysInMonth(month, year));
  int zoneHours = pick(-23, 23), zoneMinutes = pick(0, 59);
  w.Add("-qa");
  w.Add(std::to_string(month));
  w.Add(std::to_string(day));
  w.Add(std::to_string(year));
  w.Add(std::to_string(pick(0, 23)) + ":" + std::to_string(pick(10, 59)));
  // Local mean time in about one chart of eight: its zone has seconds.
  if (pick(0, 7) == 0)
    w.Add(pick(0, 1) ? "LMT" : "24");
  else
    w.Add((zoneHours < 0 ? "-" : "") + std::to_string(std::abs(zoneHours)) + ":" +
          std::to_string(10 + zoneMinutes % 50));
  w.Add(Packed(pick(0, 179), pick(0, 59), 'W', 'E', pick(0, 1)));
  w.Add(Packed(pick(0, 89), pick(0, 59), 'N', 'S', pick(0, 1)));
  w.Add("-c");
  w.Add(std::to_string(pick(0, 14)));
  // Each transformation in about one chart of four.
  auto sometimes = [&pick] { return pick(0, 3) == 0; };
  bool sidereal = sometimes();
  bool rightAscension = sometimes();
  if (sometimes()) w.Add("-f");
  if (sometimes()) w.Add("-3");
  if (sometimes()) w.Add("-9");
  if (sometimes()) w.Add("-b");
  if (sometimes()) w.Add("-U");
  if (sometimes()) w.Add("-u");
  if (sometimes()) {
    w.Add("-x");
    w.Add(std::to_string(pick(2, 12)));
  }
  if (sometimes()) {
    w.Add("-h");
    w.Add(std::to_string(pick(0, 1) ? 1 : pick(3, 10)));
  }
  if (sometimes()) {
    w.Add(pick(0, 1) ? "-p" : "-p0");
    w.Add(std::to_string(pick(1, 12)));
    w.Add("1");
    w.Add(std::to_string(std::min(20000, std::max(-20000, year + pick(-90, 90)))));
  }
  if (sometimes()) {
    w.Add(pick(0, 1) ? "-1" : "-2");
    w.Add(std::to_string(pick(1, 20)));
  }
  // Last: a number after _s or _sr would be taken for its offset.
  if (rightAscension) w.Add("-sr");
  if (sidereal) w.Add("-s");
  for (const std::string &s : w.words) *described += s + " ";
  return w;
}

bool Apply(const Words &w) {
  std::vector<std::string> copies = w.words;
  copies.insert(copies.begin(), "zenotar");  // the program's name comes first
  std::vector<char *> argv;
  for (std::string &s : copies) argv.push_back(&s[0]);
  argv.push_back(nullptr);
  return ApplySwitches(static_cast<int>(copies.size()), argv.data()) != 0;
}

void ExpectSettled(const std::string &what) {
  for (int i = 0; i <= kLastObject; i++) {
    EXPECT_TRUE(cp0.longitude[i] >= 0.0 && cp0.longitude[i] < 360.0)
        << what << "object " << i << " at " << cp0.longitude[i];
    EXPECT_TRUE(std::isfinite(cp0.latitude[i])) << what << "object " << i;
    EXPECT_TRUE(std::isfinite(cp0.velocity[i])) << what << "object " << i;
  }
  for (int h = 1; h <= kSignCount; h++)
    EXPECT_TRUE(cp0.cusp[h] >= 0.0 && cp0.cusp[h] < 360.0)
        << what << "cusp " << h << " at " << cp0.cusp[h];
}

TEST(ChartProperty, CastPositionsSettledAndChartFilesReadBack) {
  // In memory where there is a tmpfs: every chart file is synced as written.
  char shm[] = "/dev/shm/zenotar-property-XXXXXX";
  std::string dir = mkdtemp(shm) ? std::string(shm) : MakeTempDir();
  std::string path = dir + "/chart.dat";
  std::mt19937 rng(13);
  int accepted = 0;
  for (int n = 0; n < kCharts; n++) {
    std::string what;
    Words w = RandomChart(rng, &what);
    ResetAllState();
    us.noExit = true;
    testing::internal::CaptureStderr();  // polar houses, far years: warnings
    bool ok = Apply(w);
    if (ok) {
      ApplyRestrictionDefaults();
      castChart(castOptionsOf(us, is));
    }
    std::string warnings = testing::internal::GetCapturedStderr();
    // Every chart drawn lies inside what the switches accept.
    ASSERT_TRUE(ok) << what << warnings;
    accepted++;
    ExpectSettled(what);
    if (::testing::Test::HasFailure()) break;

    const ChartInfo written = ciChart[kCurrentChart];
    const ChartPositions cast = cp0;
    ciChart[kMainChart] = written;
    is.chartFileName = path.c_str();
    is.chartFilePositions = false;
    is.chartFileExtraArgs = nullptr;
    testing::internal::CaptureStderr();
    int saved = SaveChartFile();
    ciChart[kCurrentChart] = ChartInfo();
    int loaded = saved ? LoadChart(path.c_str()) : 0;
    if (loaded) castChart(castOptionsOf(us, is));
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved, 1) << what << err;
    ASSERT_EQ(loaded, 1) << what << err;
    const ChartInfo &back = ciChart[kCurrentChart];
    EXPECT_EQ(back.month, written.month) << what;
    EXPECT_EQ(back.day, written.day) << what;
    EXPECT_EQ(back.year, written.year) << what;
    EXPECT_NEAR(back.time, written.time, kPackedTol) << what;
    EXPECT_NEAR(back.daylight, written.daylight, kPackedTol) << what;
    EXPECT_NEAR(back.zone, written.zone, kPackedTol) << what;
    EXPECT_NEAR(back.longitude, written.longitude, kPackedTol) << what;
    EXPECT_NEAR(back.latitude, written.latitude, kPackedTol) << what;
    for (int i = 0; i <= kLastObject; i++) {
      double d = std::fabs(cp0.longitude[i] - cast.longitude[i]);
      EXPECT_LE(std::min(d, 360.0 - d), kSameCastTolDeg) << what << "object " << i;
    }
    for (int h = 1; h <= kSignCount; h++) {
      double d = std::fabs(cp0.cusp[h] - cast.cusp[h]);
      EXPECT_LE(std::min(d, 360.0 - d), kSameCastTolDeg) << what << "cusp " << h;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(accepted, kCharts);
  ResetAllState();
  std::string cmd = "rm -rf '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
}

}  // namespace
