// The horizon event search: sunrise, sunset and the Sun's culminations
// against the library's swe_rise_trans (geometric disc centre, no
// refraction), the suppression of event kinds, the settings restored, and
// the empty search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "searches/horizon_search.h"
#include "support/capture.h"
#include "support/run_binary.h"
#include "swephexp.h"

namespace {

struct Place {
  const char *id;
  int month, day, year;
  double zonePacked, lonPacked, latPacked;
  double tolMinutes;  // linear interpolation over 7.5 minute steps
  bool polarHouses;   // _YH, which turns the Midheaven of a polar chart
};

void MainChart(const Place &p) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.polarHouses = p.polarHouses;
  ciChart[kMainChart] = MakeChartInfo(p.month, p.day, p.year, 12.0, 0.0, p.zonePacked,
                                      p.lonPacked, p.latPacked);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart();
}

TEST(HorizonSearchTest, SunEventsAgreeWithTheLibrary) {
  const Place places[] = {
      {"Seattle, August", 8, 20, 1995, 5.0, 122.20, 47.36, 0.5, false},
      {"Sydney, June", 6, 21, 2010, -10.0, -151.12, -33.52, 0.5, false},
      // The Sun passes next to the zenith: its azimuth swings through the
      // meridian and is far from linear within the step.
      {"Quito, March", 3, 20, 2000, 5.0, 78.30, -0.13, 2.0, false},
      // The midnight Sun: no rise or set, both passages above the horizon.
      {"Tromso, June, _YH", 6, 21, 2000, -1.0, -18.57, 69.39, 0.5, true},
  };
  const struct {
    int kind, flag;
  } kinds[] = {{kRises, SE_CALC_RISE}, {kSets, SE_CALC_SET}, {kZeniths, SE_CALC_MTRANSIT},
               {kNadirs, SE_CALC_ITRANSIT}};
  double worst = 0.0;
  for (const Place &p : places) {
    SCOPED_TRACE(p.id);
    MainChart(p);
    std::vector<HorizonEvent> events = computeHorizonEvents();
    double zoneHours = unpack(p.zonePacked);
    double jd0 = swe_julday(p.year, p.month, p.day, 0.0, SE_GREG_CAL) + zoneHours / 24.0;
    double geopos[3] = {-unpack(p.lonPacked), unpack(p.latPacked), 0.0};
    for (const auto &k : kinds) {
      double tret = 0.0;
      char error[256];
      int status = swe_rise_trans(jd0, SE_SUN, nullptr, SEFLG_SWIEPH,
                                  k.flag | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos,
                                  0.0, 0.0, &tret, error);
      ASSERT_TRUE(status == 0 || status == -2) << error;
      // -2: circumpolar, the search finds nothing of the kind either.
      double expected = status == 0 ? (tret - jd0) * 1440.0 : 1e9;
      int found = 0;
      for (const HorizonEvent &e : events) {
        if (e.obj != oSun || e.kind != k.kind) continue;
        found++;
        double off = std::fabs(e.minutes - expected);
        worst = std::fmax(worst, off);
        EXPECT_LT(off, p.tolMinutes) << "kind " << k.kind << " at " << e.minutes << ", library "
                                    << expected;
      }
      EXPECT_EQ(found, expected < 1440.0 ? 1 : 0) << "kind " << k.kind;
    }
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

TEST(HorizonSearchTest, SuppressedKindsTakeNoPlaceAndSettingsComeBack) {
  const Place seattle{"Seattle", 8, 20, 1995, 5.0, 122.20, 47.36, 0.5, false};
  MainChart(seattle);
  ChartPositions natal = cp0;
  us.restrictRise = us.restrictSet = true;
  us.polarHouses = true;
  ciChart[kSlot2] = MakeChartInfo(1, 2, 2003, 4.0, 0.0, 0.0, 0.0, 0.0);
  std::vector<HorizonEvent> events = computeHorizonEvents();
  ASSERT_FALSE(events.empty());
  for (const HorizonEvent &e : events) EXPECT_TRUE(e.kind == kZeniths || e.kind == kNadirs);
  EXPECT_TRUE(us.polarHouses);
  EXPECT_EQ(ciChart[kSlot2].year, 2003);
  EXPECT_EQ(std::memcmp(&natal, &cp0, sizeof natal), 0);
  for (size_t i = 1; i < events.size(); i++) EXPECT_LE(events[i - 1].minutes, events[i].minutes);
}

TEST(HorizonSearchTest, PrintedLines) {
  const std::vector<std::string> chart = {"-qa", "8", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36", "-R0", "-R", "1"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  struct {
    const char *id;
    std::vector<std::string> args;
    const char *out;
    const char *source;
  } cases[] = {
      {"the Sun's day", with({"-Zd"}),
       "(Sun)  8/20/1995  3:12am     Sun (Leo) nadirs  at -29:50'\n"
       "(Sun)  8/20/1995  8:16am     Sun (Leo) rises   at  18:43' (0.34n 1.00e)\n"
       "(Sun)  8/20/1995  3:12pm     Sun (Leo) zeniths at +54:48'\n"
       "(Sun)  8/20/1995 10:07pm     Sun (Leo) sets    at 161:34' (0.33n 1.00w)\n",
       "times as swe_rise_trans (the test above); altitudes 90 - 47.6 + 12.4 and 12.57 - 42.4 "
       "with the Sun's declination"},
      {"only culminations", with({"-Zd", "-YRZ", "1", "0", "1", "0"}),
       "(Sun)  8/20/1995  3:12am     Sun (Leo) nadirs  at -29:50'\n"
       "(Sun)  8/20/1995  3:12pm     Sun (Leo) zeniths at +54:48'\n",
       "as above, rises and sets suppressed"},
      {"nothing left", with({"-Zd", "-YRZ", "1", "1", "1", "1"}), "No horizon events found.\n",
       "every kind suppressed"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
