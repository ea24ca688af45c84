// The horizon event search: sunrise, sunset and the Sun's culminations
// against the library's swe_rise_trans (geometric disc centre, no
// refraction), the suppression of event kinds, the settings restored, and
// the empty search; the month and year forms against the library's events
// over the whole span, split over workers and as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calendar.h"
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

// Angles and the zone are packed as degrees.minutes or hours.minutes, so 122.20 is 122 degrees 20
// minutes, and unpack() must turn them into decimals before any arithmetic. West is positive for
// both the longitude and the zone.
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
  castChart(castOptionsOf(us, is));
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
  // Largest error over all places and kinds; it only goes into the test report and decides
  // nothing.
  double worst = 0.0;
  for (const Place &p : places) {
    SCOPED_TRACE(p.id);
    MainChart(p);
    std::vector<HorizonEvent> events = computeHorizonEvents();
    double zoneHours = unpack(p.zonePacked);
    // Local midnight as a UT Julian day. Zones count hours west, so Seattle's 5.0 puts the start
    // at 5:00 UT, and Sydney's -10.0 puts it at 14:00 UT the day before.
    double jd0 = swe_julday(p.year, p.month, p.day, 0.0, SE_GREG_CAL) + zoneHours / 24.0;
    // The library wants longitude, latitude and height, with east positive, hence the changed
    // sign.
    double geopos[3] = {-unpack(p.lonPacked), unpack(p.latPacked), 0.0};
    for (const auto &k : kinds) {
      double tret = 0.0;
      char error[256];
      // The library looks forward from jd0 for the next event, which may fall after the local day
      // has ended.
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
        // Both values are minutes from local midnight: a sunrise at 8:16am is about 496.
        double off = std::fabs(e.minutes - expected);
        worst = std::fmax(worst, off);
        EXPECT_LT(off, p.tolMinutes) << "kind " << k.kind << " at " << e.minutes << ", library "
                                    << expected;
      }
      // An event of the library's past minute 1440 belongs to the next day, and the 1e9 of a
      // circumpolar Sun lands there too, so both expect none. Counting also catches an event
      // reported twice.
      EXPECT_EQ(found, expected < 1440.0 ? 1 : 0) << "kind " << k.kind;
    }
  }
  RecordProperty("worstMinutes", std::to_string(worst));
}

TEST(HorizonSearchTest, SuppressedKindsTakeNoPlaceAndSettingsComeBack) {
  const Place seattle{"Seattle", 8, 20, 1995, 5.0, 122.20, 47.36, 0.5, false};
  MainChart(seattle);
  // Copied before the search so that the memcmp below can show the natal positions come back byte
  // for byte.
  ChartPositions natal = cp0;
  us.restrictRise = us.restrictSet = true;
  us.polarHouses = true;
  // A recognisable chart in this slot: its year 2003 must still be there after the search.
  ciChart[kSlot2] = MakeChartInfo(1, 2, 2003, 4.0, 0.0, 0.0, 0.0, 0.0);
  std::vector<HorizonEvent> events = computeHorizonEvents();
  // Without this, an empty result would pass the loops below unnoticed.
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
  // Each case gets its own copy of the chart words, with its switches after them.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  // The source text records where the expected numbers come from and is not compared. The words
  // after -YRZ are one 0 or 1 per kind: 1 0 1 0 drops rises and sets and keeps both culminations.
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
    // Finding no events is still a success: the last case also expects status 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

struct SpanCase {
  const char *id;
  int month, year, span;   // the chart's month and year; _Zdm 1, _Zdy 2
  double zoneHours, lonEastDeg, latDeg;  // decimal, the zone west positive
  int obj, body;           // the object searched, and the library's body
  double pairMinutes;      // how far the library's topocentric event may lie
  const char *source;
};

// Every rising, setting and meridian passage of the span, one after the
// other, against the library's: swe_rise_trans (disc centre, no
// refraction) gives the events and their number; its observer stands on
// the Earth's surface, which puts the Sun's risings a second and the
// Moon's minutes from the geocentric horizon the search takes, so each
// event's time to half a second is the zero of the library's geocentric
// altitude (swe_calc_ut equatorial turned by swe_azalt) or hour angle,
// bisected near it.
TEST(HorizonSearchTest, SpanEventsAgreeWithTheLibrary) {
  const SpanCase cases[] = {
      {"the Sun, a year at London", 1, 2027, 2, 0.0, 0.0, 51.5, oSun, SE_SUN, 0.05,
       "swe_rise_trans, swe_azalt"},
      {"the Sun, a year at Seattle", 1, 1995, 2, 8.0, -122.0 - 20.0 / 60.0, 47.6, oSun, SE_SUN,
       0.05, "swe_rise_trans, swe_azalt"},
      {"the Moon, a month at Sydney", 6, 2010, 1, -10.0, 151.2, -33.87, oMoon, SE_MOON, 12.0,
       "swe_rise_trans, swe_azalt"},
      {"Mars, a month at 60 north", 3, 2024, 1, -2.0, 25.0, 60.2, oMars, SE_MARS, 0.1,
       "swe_rise_trans, swe_azalt"},
  };
  const struct {
    int kind, flag;
  } kinds[] = {{kRises, SE_CALC_RISE}, {kSets, SE_CALC_SET}, {kZeniths, SE_CALC_MTRANSIT},
               {kNadirs, SE_CALC_ITRANSIT}};
  for (const SpanCase &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    for (int i = 0; i <= kLastObject; i++) restrictObject[i] = i != c.obj;
    us.charts.horizonSpan = c.span;
    ciChart[kMainChart] = MakeChartInfo(c.month, 1, c.year, 12.0, 0.0, pack(c.zoneHours),
                                        pack(-c.lonEastDeg), pack(c.latDeg));
    ciChart[kCurrentChart] = ciChart[kMainChart];
    castChart(castOptionsOf(us, is));
    HorizonSpanResult r = computeHorizonSpan();
    ASSERT_EQ(r.failure, "");
    const int lastMonth = c.span == 1 ? c.month : 12;
    const double start = swe_julday(c.year, c.month, 1, c.zoneHours, SE_GREG_CAL);
    const double end = swe_julday(c.year, lastMonth, daysInMonth(lastMonth, c.year),
                                  24.0 + c.zoneHours, SE_GREG_CAL);
    double geopos[3] = {c.lonEastDeg, c.latDeg, 0.0};
    char error[256];
    // The geocentric altitude, or the hour angle from the target, degrees.
    auto quantity = [&](double jdUt, int kind) {
      double xx[6], xaz[3];
      EXPECT_GE(swe_calc_ut(jdUt, c.body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error), 0);
      if (kind == kRises || kind == kSets) {
        double xin[3] = {xx[0], xx[1], xx[2]};
        swe_azalt(jdUt, SE_EQU2HOR, geopos, 0.0, 0.0, xin, xaz);
        return xaz[1];
      }
      double hourAngle = swe_sidtime(jdUt) * 15.0 + c.lonEastDeg - xx[0];
      double target = kind == kZeniths ? 0.0 : 180.0;
      return std::remainder(hourAngle - target, 360.0);
    };
    double worst = 0.0;
    for (const auto &k : kinds) {
      std::vector<double> library;
      for (double t = start;;) {
        double tret = 0.0;
        ASSERT_EQ(swe_rise_trans(t, c.body, nullptr, SEFLG_SWIEPH,
                                 k.flag | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0.0,
                                 0.0, &tret, error),
                  0)
            << error;
        if (tret >= end) break;
        library.push_back(tret);
        t = tret + 0.01;
      }
      std::vector<double> found;
      for (const HorizonEvent &e : r.events)
        if (e.obj == c.obj && e.kind == k.kind)
          found.push_back(swe_julday(e.year, e.month, e.day, c.zoneHours, SE_GREG_CAL) +
                          e.minutes / 1440.0);
      ASSERT_EQ(found.size(), library.size()) << "kind " << k.kind;
      for (size_t i = 0; i < found.size(); i++) {
        ASSERT_LT(std::fabs(found[i] - library[i]) * 1440.0, c.pairMinutes) << "event " << i;
        double a = found[i] - 2.0 / 1440.0, b = found[i] + 2.0 / 1440.0;
        double ga = quantity(a, k.kind);
        ASSERT_NE(ga > 0.0, quantity(b, k.kind) > 0.0) << "kind " << k.kind << " event " << i;
        while (b - a > 1e-4 / 86400.0) {
          double m = 0.5 * (a + b), gm = quantity(m, k.kind);
          if ((gm > 0.0) == (ga > 0.0)) a = m, ga = gm;
          else b = m;
        }
        double off = std::fabs(found[i] - 0.5 * (a + b)) * 86400.0;
        worst = std::fmax(worst, off);
        EXPECT_LT(off, 0.5) << "kind " << k.kind << " event " << i;
      }
    }
    RecordProperty(std::string("worstSeconds ") + c.id, std::to_string(worst));
  }
}

// The month's lines as the day's show them, a year's the same with one
// process or four workers, as text and as JSON.
TEST(HorizonSearchTest, SpanFormsPrintTheirDays) {
  const std::vector<std::string> chart = {"-qa", "8", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36", "-R0", "-R", "1"};
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = chart;
    a.insert(a.end(), extra.begin(), extra.end());
    RunResult r = RunZenotar(a);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  std::string month = run({"-Zdm", "-YRZ", "0", "1", "0", "1"});
  // swetest -rise -p0 -b1.8.1995 -geopos-122.3333,47.6,-6378137 -norefrac -disccenter: rise
  // 12:52:00.5 UT, set 3:38:28.5 UT the next day (zone 5: 7:52am and 10:38pm).
  ASSERT_GT(month.size(), 150u);
  EXPECT_EQ(month.substr(0, 46), "(Tue)  8/ 1/1995  7:52am     Sun (Leo) rises  ");
  EXPECT_EQ(month.substr(72, 46), "(Tue)  8/ 1/1995 10:38pm     Sun (Leo) sets   ");
  EXPECT_EQ(std::count(month.begin(), month.end(), '\n'), 62) << "31 risings and settings";
  // The day of the chart within the month reads as the day search reads it.
  std::string day = run({"-Zd", "-YRZ", "0", "1", "0", "1"});
  EXPECT_NE(month.find(day.substr(0, 30)), std::string::npos) << day;

  std::string year = run({"-Zdy", "--jobs", "1"});
  EXPECT_EQ(std::count(year.begin(), year.end(), '\n'), 4 * 365);
  EXPECT_EQ(run({"-Zdy", "--jobs", "4"}), year);
  std::string json = run({"-Zdy", "--json", "--jobs", "4"});
  EXPECT_EQ(json, run({"-Zdy", "--json", "--jobs", "1"}));
  size_t events = 0;
  for (size_t at = json.find("\"search\": \"horizon\""); at != std::string::npos;
       at = json.find("\"search\": \"horizon\"", at + 1))
    events++;
  EXPECT_EQ(events, 4u * 365u);
  EXPECT_NE(json.find("\"month\": 12,\n      \"day\": 31"), std::string::npos);
}

}  // namespace
