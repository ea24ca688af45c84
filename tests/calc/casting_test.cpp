// Chart casting with the program's own formulas (ephemeris files off unless
// a test says otherwise): the order of the steps and each transformation,
// checked against swetest values, hand-worked values and the relations the
// transformations must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/houses.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/run_binary.h"

namespace {

// The tests write a chart record and the switches in us, call castChart, and read the result from
// the globals cp0, cm, spaceXYZ and restrictObject. Many of them cast twice: the first result is
// copied out of cp0, because the next cast overwrites it, then one switch is changed and the two
// results are compared. Exact equality is asked where a value must be passed on untouched, a
// tolerance where it is computed again. Longitudes on the two sides of 0 Aries are compared
// through signedDifference. A second kind of test puts positions into cp0 itself and marks the
// record with month -1, so that the cast only transforms them.
constexpr double kTightDeg = 1e-9;  // agreement of two computations of one value, degrees

// Accuracy of the own formulas near 2000 against swetest (the planet tests
// measure them over 1900..2000), arc minutes.
constexpr double kSunAccuracyDeg = 0.8 * kArcminDeg;
// 3.6 arc minutes are 0.06 degrees. The Moon moves about 0.55 degrees an hour, so a mistake of one
// hour in zone or daylight time still fails the Moon cases.
constexpr double kMoonAccuracyDeg = 3.6 * kArcminDeg;
constexpr double kMarsAccuracyDeg = 2.9 * kArcminDeg;
// The mean node moves only about 3.2 arc minutes a day, so this limit lets some three hours of
// clock error pass. Errors of time show in the Sun and Moon cases instead.
constexpr double kNodeAccuracyDeg = 0.42 * kArcminDeg;
// The catalogue stars near 2000: precession by the sidereal term's rate,
// a fixed obliquity, no nutation or aberration.
constexpr double kStarLonAccuracyDeg = 0.7 * kArcminDeg;  // measured 0.57
constexpr double kStarLatAccuracyDeg = 0.7 * kArcminDeg;  // measured 0.46

// Replaces the whole current record, including a month of -1 left by SetPositionsOnlyChart. Time,
// zone and coordinates are packed as units and minutes, and west is positive: 22.30 is 10:30 pm,
// 122.20 is 122 degrees 20 minutes west.
void SetChart(int month, int day, int year, double time, double daylight, double zone,
              double lon, double lat) {
  ciChart[kCurrentChart] = MakeChartInfo(month, day, year, time, daylight, zone, lon, lat);
}

// 2000 January 1, 12:00 UT at Greenwich.
void SetJ2000Chart() { SetChart(1, 1, 2000, 12.0, 0.0, 0.0, 0.0, 51.29); }

// All the state that a cast reads or writes here is global, so the fixture brings it to one known
// start before each test; otherwise a switch set by one test would change the next.
class CastingTest : public ::testing::Test {
 protected:
  // The full reset comes first, so that the settings below stand on top of it. A test that needs
  // another chart or switch changes it after this.
  void SetUp() override {
    ResetAllState();
    // Zero means that an object is not forced. That is why a forced position is stored with 360
    // added: a plain 0.0 could not ask for 0 Aries.
    std::memset(forcedPosition, 0, sizeof forcedPosition);
    us.useEphemerisFiles = false;
    ApplyRestrictionDefaults();
    SetJ2000Chart();
  }
  // Includes the cusp objects, the uranian bodies and the stars.
  void IncludeEverything() {
    us.includeCusps = us.includeUranians = true;
    us.includeStars = 1;
    // A nonzero byte leaves its object out, so clearing the array admits all objects. The switches
    // above are still needed: a uranian body with a cleared byte stays uncomputed while
    // includeUranians is off.
    std::memset(restrictObject, 0, sizeof restrictObject);
  }
};

// The 1995 rows give one moment in two forms. 22:30 in zone 5 is 27.5 hours, or 3:30 UT on the
// next day; 23:30 less one hour of daylight time plus five hours is the same 27.5, so both Sun
// rows expect the same longitude.
TEST_F(CastingTest, OwnFormulaPositionsMatchSwetest) {
  struct Case {
    const char *id;
    int month, day, year;
    double time, daylight, zone, lon, lat;
    int obj;
    double expectedDeg, toleranceDeg;
    const char *source;
  } cases[] = {
      // The Sun near 280.4 at 2000-01-01 12:00 UT.
      {"sun-j2000", 1, 1, 2000, 12.0, 0, 0, 0, 51.29, oSun, 280.3689187, kSunAccuracyDeg,
       "swetest -b1.1.2000 -ut12:00 -p0 -fPl"},
      {"moon-j2000", 1, 1, 2000, 12.0, 0, 0, 0, 51.29, oMoon, 223.3237512, kMoonAccuracyDeg,
       "swetest -b1.1.2000 -ut12:00 -p1 -fPl"},
      {"mars-j2000", 1, 1, 2000, 12.0, 0, 0, 0, 51.29, oMars, 327.9633026, kMarsAccuracyDeg,
       "swetest -b1.1.2000 -ut12:00 -p4 -fPl"},
      // 20 Aug 1995 10:30 pm, zone 5 (3:30 UT on the 21st), 122W20 47N36.
      {"sun-1995", 8, 20, 1995, 22.30, 0, 5, 122.20, 47.36, oSun, 147.6282016, kSunAccuracyDeg,
       "swetest -b21.8.1995 -ut3:30 -p0 -fPl"},
      {"moon-1995", 8, 20, 1995, 22.30, 0, 5, 122.20, 47.36, oMoon, 90.5475721,
       kMoonAccuracyDeg, "swetest -b21.8.1995 -ut3:30 -p1 -fPl"},
      {"node-1995", 8, 20, 1995, 22.30, 0, 5, 122.20, 47.36, oNode, 209.4742850,
       kNodeAccuracyDeg, "swetest -b21.8.1995 -ut3:30 -pm -fPl"},
      // The same moment as 11:30 pm daylight time.
      {"sun-1995-dst", 8, 20, 1995, 23.30, 1, 5, 122.20, 47.36, oSun, 147.6282016,
       kSunAccuracyDeg, "swetest -b21.8.1995 -ut3:30 -p0 -fPl"},
  };
  for (const Case &c : cases) {
    SetChart(c.month, c.day, c.year, c.time, c.daylight, c.zone, c.lon, c.lat);
    // The options are built from us and is again at each cast, so a switch changed between two
    // casts takes effect.
    castChart(castOptionsOf(us, is));
    // The difference is taken the short way round the circle and compared with 0; a plain
    // subtraction would report nearly 360 degrees for 359.999 against 0.001.
    EXPECT_NEAR(signedDifference(c.expectedDeg, cp0.longitude[c.obj]), 0.0, c.toleranceDeg)
        << c.id << " (" << c.source << ")";
  }
}

// A zone of 24 or -24 asks for local mean time. The cast works out the zone from the longitude, at
// 15 degrees an hour, and leaves it packed in the record, so the request is replaced by an
// ordinary zone.
TEST_F(CastingTest, LocalMeanTimeZoneIsKeptInTheRecord) {
  struct Case {
    double zone, lon, expectedZone;
  } cases[] = {
      {24.0, 75.00, 5.0},      // 75 W: five hours
      {-24.0, -75.00, -5.0},   // 75 E
      {24.0, 122.20, 8.0933},  // 122 deg 20' W: 8.15556 h = 8 h 9.33 min
  };
  for (const Case &c : cases) {
    SetChart(8, 20, 1995, 22.30, 0.0, c.zone, c.lon, 47.36);
    castChart(castOptionsOf(us, is));
    EXPECT_NEAR(ciChart[kCurrentChart].zone, c.expectedZone, 1e-4) << c.zone << " " << c.lon;
    double sunLmt = cp0.longitude[oSun];
    // Casting again with the zone that the first cast wrote must give the same Sun. This shows
    // that the packed zone holds the full value and is not rounded to whole minutes: 8 h 9.33 min
    // would otherwise shift the Sun beyond the tolerance.
    SetChart(8, 20, 1995, 22.30, 0.0, ciChart[kCurrentChart].zone, c.lon, 47.36);
    castChart(castOptionsOf(us, is));
    EXPECT_NEAR(cp0.longitude[oSun], sunLmt, kTightDeg) << c.zone << " " << c.lon;
  }
}

// Preparing the moment turns a record's time into UT hours, its longitude into degrees and its
// latitude into radians. The chart's own record must come out still packed, or a second cast would
// convert the converted values again.
TEST_F(CastingTest, TheChartRecordIsRestored) {
  SetChart(8, 20, 1995, 22.30, 1.0, 5.0, 122.20, 47.36);
  ChartInfo before = ciChart[kCurrentChart];
  // The return value is the time in Julian centuries from 1900, also kept in cm.t. Here 22.5 hours
  // less 1 for daylight time plus 5 for the zone makes 26.5 hours, which is 2:30 UT on August 21.
  double t = castChart(castOptionsOf(us, is));
  const ChartInfo &after = ciChart[kCurrentChart];
  EXPECT_EQ(after.month, before.month);
  EXPECT_EQ(after.day, before.day);
  EXPECT_EQ(after.year, before.year);
  EXPECT_EQ(after.time, before.time);
  EXPECT_EQ(after.daylight, before.daylight);
  EXPECT_EQ(after.zone, before.zone);
  EXPECT_EQ(after.longitude, before.longitude);
  EXPECT_EQ(after.latitude, before.latitude);
  // 1995-08-21 02:30 UT (23:30 daylight time, zone 5).
  EXPECT_NEAR(t, (2449950.5 + 2.5 / 24.0 - kJulianEpoch1900) / kDaysPerCentury, 1e-12);
  EXPECT_EQ(cm.t, t);
}

// Each object longitude is multiplied and brought back into the circle: 280 degrees becomes 560,
// then 200. This covers the objects that stand for cusps too, so after a harmonic they no longer
// agree with cp0.cusp, which stays as it was.
TEST_F(CastingTest, HarmonicMultipliesObjectsButNotCusps) {
  IncludeEverything();
  castChart(castOptionsOf(us, is));
  ChartPositions plain = cp0;
  us.harmonic = 2;
  castChart(castOptionsOf(us, is));
  for (int i = 0; i <= kLastObject; i++)
    EXPECT_NEAR(signedDifference(norm360(2.0 * plain.longitude[i]), cp0.longitude[i]), 0.0,
                kTightDeg)
        << objectName[i];
  for (int h = 1; h <= 12; h++) EXPECT_EQ(cp0.cusp[h], plain.cusp[h]) << h;
}

// A positive setting puts the object on the Ascendant, a negative one on the Midheaven. The
// objects keep their longitudes and the wheel of houses is turned under them.
TEST_F(CastingTest, ObjectOnAnAngleTurnsOnlyTheCusps) {
  struct Case {
    int setting;  // _1 n (positive) or _2 n (negative)
    int obj;
    bool onAscendant;
  } cases[] = {
      {oMoon, oMoon, true},
      {-oSun, oSun, false},
      {oJupiter, oJupiter, true},
  };
  for (const Case &c : cases) {
    // The plain chart of each row needs the switch off again, since the row before left its own
    // setting.
    us.objectOnAngle = 0;
    castChart(castOptionsOf(us, is));
    ChartPositions plain = cp0;
    double angle = c.onAscendant ? cm.ascendantDeg : cm.midheavenDeg;
    us.objectOnAngle = c.setting;
    castChart(castOptionsOf(us, is));
    // The turn is object minus angle and is the same for all twelve cusps. With the object at 100
    // and the angle at 30, each cusp moves on by 70, and the one at 30 arrives at 100.
    double d = plain.longitude[c.obj] - angle;
    for (int h = 1; h <= 12; h++)
      EXPECT_NEAR(signedDifference(norm360(plain.cusp[h] + d), cp0.cusp[h]), 0.0, kTightDeg)
          << c.setting << " cusp " << h;
    for (int i = 0; i <= kLastObject; i++)
      EXPECT_EQ(cp0.longitude[i], plain.longitude[i]) << c.setting << " " << objectName[i];
    // The object now stands on the turned angle's cusp (Placidus: cusp 1 or 10).
    EXPECT_NEAR(signedDifference(plain.longitude[c.obj], cp0.cusp[c.onAscendant ? 1 : 10]), 0.0,
                1e-6)
        << c.setting;
  }
}

// The stored value less 360 is the longitude, so 455.5 gives 95.5. A forced object also loses its
// speed and latitude, and its house follows from the forced longitude. The Moon, whose entry is
// still 0, must keep its computed values exactly.
TEST_F(CastingTest, ForcedPositionOfZeroDegrees) {
  castChart(castOptionsOf(us, is));
  ChartPositions plain = cp0;
  forcedPosition[oSun] = 360.0;   // 0 Aries
  forcedPosition[oMars] = 455.5;  // 95.5: 5 deg 30' Cancer
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(cp0.longitude[oSun], 0.0);
  EXPECT_EQ(cp0.velocity[oSun], 0.0);
  EXPECT_EQ(cp0.latitude[oSun], 0.0);
  EXPECT_EQ(cp0.house[oSun], houseOf(0.0));
  EXPECT_DOUBLE_EQ(cp0.longitude[oMars], 95.5);
  EXPECT_EQ(cp0.velocity[oMars], 0.0);
  EXPECT_EQ(cp0.longitude[oMoon], plain.longitude[oMoon]);
  EXPECT_EQ(cp0.velocity[oMoon], plain.velocity[oMoon]);
}

// A positions-only chart (month -1) with uneven houses: house 3 from 100 to
// 120 (the flip example's 20-degree house), house 11 from 330 across 0 to 10.
void SetPositionsOnlyChart() {
  // This month tells castChart to take cp0 as its input instead of computing positions. A cast
  // writes its transformed values back into cp0, so the function is called again before each cast
  // that needs the raw input.
  ciChart[kCurrentChart].month = -1;
  // Entry 0 is unused because cusps count from 1. Objects left at longitude 0.0 fall into house
  // 11, the one that runs across 0 Aries.
  const double cusps[13] = {0, 40, 70, 100, 120, 150, 190, 220, 250, 280, 300, 330, 10};
  for (int h = 1; h <= 12; h++) cp0.cusp[h] = cusps[h];
  for (int i = 0; i <= kLastObject; i++) {
    cp0.longitude[i] = 0.0;
    cp0.latitude[i] = 0.0;
    // A speed that is not zero lets a test tell a kept value from one that was cleared.
    cp0.velocity[i] = 0.01;
  }
  // The cast takes cm.ascendantDeg and cm.midheavenDeg from these two objects. The Midheaven
  // stands at 280 while cusp 10 is at 300, so a value wrongly taken from the cusp would show.
  cp0.longitude[oAscendant] = 40.0;
  cp0.longitude[oMidheaven] = 280.0;
}

TEST_F(CastingTest, PositionsOnlyChartKeepsItsPositionsAndCusps) {
  castChart(castOptionsOf(us, is));  // a moment for the stars
  SetPositionsOnlyChart();
  cp0.longitude[oSun] = 110.0;
  cp0.latitude[oSun] = 1.5;
  cp0.longitude[oMoon] = 120.0;  // exactly on cusp 4
  cp0.longitude[oVenus] = 150.0;  // exactly on cusp 5
  cp0.longitude[oMars] = 149.999;
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(ciChart[kCurrentChart].month, -1);
  EXPECT_EQ(cp0.longitude[oSun], 110.0);
  EXPECT_EQ(cp0.latitude[oSun], 1.5);
  EXPECT_EQ(cp0.velocity[oSun], 0.01);
  EXPECT_EQ(cp0.cusp[5], 150.0);
  EXPECT_EQ(cm.ascendantDeg, 40.0);
  EXPECT_EQ(cm.midheavenDeg, 280.0);
  struct { int obj, house; } houses[] = {
      {oSun, 3}, {oMoon, 4}, {oVenus, 5}, {oMars, 4}, {oJupiter, 11},
  };
  for (auto &h : houses) EXPECT_EQ(cp0.house[h.obj], h.house) << objectName[h.obj];
}

TEST_F(CastingTest, LongitudeExactlyOnCuspFiveIsInHouseFive) {
  castChart(castOptionsOf(us, is));
  double cusp5 = cp0.cusp[5];
  // Adding 360 and taking it off again can change the last bits of the cusp, so the forced
  // longitude may lie a hair below it. The object must count as being in house 5 all the same.
  forcedPosition[oMars] = cusp5 + 360.0;
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(cp0.house[oMars], 5);
  cp0.longitude[oMars] = cusp5;
  // Here the longitude is bit for bit the cusp, and the houses are found directly from cp0 without
  // a new cast.
  placeObjects();
  EXPECT_EQ(cp0.house[oMars], 5);
}

// The share of the house already passed becomes the same share of a 30-degree sign with the
// house's number. For the Sun that is 60 + 30 * 10 / 20 = 75. The new house is the number of the
// old sign: 110 lies in the fourth. The new cusps come from the starts of the signs by the same
// rule.
TEST_F(CastingTest, FlipTurnsHousesIntoSigns) {
  castChart(castOptionsOf(us, is));
  SetPositionsOnlyChart();
  us.flipHouses = true;
  cp0.longitude[oSun] = 110.0;  // 10 deg into the 20-deg house 3, in Cancer
  cp0.longitude[oMoon] = 45.0;  // 5 deg into the 30-deg house 1, in Taurus
  castChart(castOptionsOf(us, is));
  EXPECT_NEAR(cp0.longitude[oSun], 75.0, kTightDeg);  // 15 Gemini
  EXPECT_EQ(cp0.house[oSun], 4);                       // its former sign
  EXPECT_NEAR(cp0.longitude[oMoon], 5.0, kTightDeg);   // 5 Aries
  EXPECT_EQ(cp0.house[oMoon], 2);
  // 0 Cancer (90) lies 20 deg into house 2 (70..100): new cusp 4 at 30 + 20.
  EXPECT_NEAR(cp0.cusp[4], 50.0, kTightDeg);
  // 0 Aries lies 30 deg into house 11 (330..10, 40 deg wide): new cusp 1 at
  // 300 + 30 * 30 / 40.
  EXPECT_NEAR(cp0.cusp[1], 322.5, kTightDeg);
}

// A decan is a third of a sign. It moves the point on by 0, 4 or 8 signs and triples the degrees
// within the third: 29.5 is 9.5 into the last third, giving 240 + 28.5. A navamsa is a ninth of a
// sign; it chooses a new sign but keeps the degrees within it, giving 240 + 29.5.
TEST_F(CastingTest, DecanAndNavamsaOfALongitude) {
  struct Case {
    double lonDeg, decanDeg, navamsaDeg;
  } cases[] = {
      {15.0, 135.0, 135.0},   // 15 Aries: 15 Leo (second decan); ninth 5 from Aries: Leo
      {35.0, 45.0, 305.0},    // 5 Taurus: 15 Taurus; 5 Aquarius (second ninth from Capricorn)
      {0.0, 0.0, 0.0},        // 0 Aries stays
      {29.5, 268.5, 269.5},   // third decan of Aries: 28.5 Sagittarius; ninth 9: Sagittarius
      {100.0, 210.0, 190.0},  // 10 Cancer: 0 Scorpio; fourth ninth from Cancer: 10 Libra
      {359.0, 237.0, 359.0},  // 29 Pisces: 27 Scorpio; ninth 9 from Cancer: Pisces
  };
  for (const Case &c : cases) {
    EXPECT_NEAR(decan(c.lonDeg), c.decanDeg, kTightDeg) << c.lonDeg;
    EXPECT_NEAR(navamsa(c.lonDeg), c.navamsaDeg, kTightDeg) << c.lonDeg;
  }
}

// Without the files the trueNode switch must make no difference, and the speeds are fixed mean
// values. With the four lunar objects left out, Moon and Node stay at 0 and Lilith still stands
// opposite, at 180.
TEST_F(CastingTest, WithoutEphemerisFilesLilithIsOppositeTheNode) {
  struct Case {
    const char *id;
    bool restrictLunar;  // Moon, Node, Lilith and Fortune all left out
  } cases[] = {{"lunar series", false}, {"no lunar series", true}};
  for (const Case &c : cases) {
    // The bytes are written in both rows, so neither row depends on what the other left.
    for (int obj : {oMoon, oNode, oLilith, oFortune}) restrictObject[obj] = c.restrictLunar;
    for (bool trueNode : {false, true}) {
      us.trueNode = trueNode;
      castChart(castOptionsOf(us, is));
      EXPECT_EQ(cp0.longitude[oLilith], norm360(cp0.longitude[oNode] + 180.0)) << c.id;
      EXPECT_EQ(cp0.velocity[oNode], kNodeMeanSpeedRadPerDay) << c.id;
      EXPECT_EQ(cp0.velocity[oLilith], kNodeMeanSpeedRadPerDay) << c.id;
      EXPECT_EQ(cp0.velocity[oMoon], kMoonMeanSpeedRadPerDay) << c.id;
      if (c.restrictLunar) {
        EXPECT_EQ(cp0.longitude[oMoon], 0.0) << c.id;
        EXPECT_EQ(cp0.longitude[oNode], 0.0) << c.id;
      }
    }
  }
}

// Seen from the Sun, the Earth stands opposite the Sun's geocentric place: 280.3689 less 180 is
// 100.3689. The Sun's own entry is all zero except for its speed, which repeats the Earth's.
// Speeds are kept in radians a day, hence the conversions.
TEST_F(CastingTest, HeliocentricChartPutsTheEarthInPlaceOfTheSun) {
  us.centerObject = oSun;
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(cp0.longitude[oSun], 0.0);
  EXPECT_EQ(cp0.latitude[oSun], 0.0);
  EXPECT_EQ(cp0.velocity[oSun], cp0.velocity[oEarth]);
  for (int j = 0; j < 3; j++) EXPECT_EQ(spaceXYZ[oSun][j], 0.0);
  // swetest -b1.1.2000 -ut12:00 -hel -pC4 -fPlbs
  EXPECT_NEAR(signedDifference(100.3689187, cp0.longitude[oEarth]), 0.0, kSunAccuracyDeg);
  EXPECT_NEAR(cp0.velocity[oEarth] * kDegPerRad, 1.0194337, 0.0006);
  EXPECT_NEAR(signedDifference(359.4388752, cp0.longitude[oMars]), 0.0, kMarsAccuracyDeg);
  EXPECT_NEAR(cp0.velocity[oMars] * kDegPerRad, 0.6259481, 0.0014);
  double r = std::sqrt(spaceXYZ[oEarth][0] * spaceXYZ[oEarth][0] +
                       spaceXYZ[oEarth][1] * spaceXYZ[oEarth][1]);
  EXPECT_NEAR(r, 0.98333, 0.0002);  // perihelion distance in early January, AU
}

// Three casts are needed: heliocentric speeds, geocentric speeds, and the relative form, which
// must equal the second divided by the first. The ratio is stored as if it were in degrees, so
// multiplying by kDegPerRad gives it back.
TEST_F(CastingTest, RelativeVelocitiesAreRatiosToTheHeliocentricMotion) {
  us.centerObject = oSun;
  castChart(castOptionsOf(us, is));
  ChartPositions helio = cp0;
  us.centerObject = oEarth;
  castChart(castOptionsOf(us, is));
  ChartPositions geo = cp0;
  us.charts.velocityRelative = true;
  castChart(castOptionsOf(us, is));
  // The Sun has no motion of its own around itself, so its geocentric speed is measured against
  // the Earth's.
  for (int obj : {oSun, oMercury, oMars, oJupiter, oPluto})
    EXPECT_NEAR(cp0.velocity[obj] * kDegPerRad,
                geo.velocity[obj] / helio.velocity[obj == oSun ? oEarth : obj], 1e-12)
        << objectName[obj];
  us.centerObject = oSun;
  castChart(castOptionsOf(us, is));
  // In a heliocentric chart both speeds of the ratio are the same one, so it is 1 for each body.
  for (int obj : {oEarth, oMercury, oMars}) EXPECT_DOUBLE_EQ(cp0.velocity[obj] * kDegPerRad, 1.0);
}

// A skipped body keeps longitude 0 and gets the speed that stands for unknown. Sun and Earth are
// computed even when restricted, because the geocentric places of the planets rest on them; the
// unchanged Saturn checks this.
TEST_F(CastingTest, RestrictedBodiesAreSkippedButSunAndEarthAlwaysComputed) {
  castChart(castOptionsOf(us, is));
  ChartPositions plain = cp0;
  restrictObject[oJupiter] = 1;
  restrictObject[oSun] = restrictObject[oEarth] = 1;
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(cp0.longitude[oJupiter], 0.0);
  EXPECT_EQ(cp0.velocity[oJupiter], kUnknownSpeedRadPerDay);
  EXPECT_EQ(cp0.longitude[oSun], plain.longitude[oSun]);
  EXPECT_EQ(cp0.velocity[oSun], plain.velocity[oSun]);
  EXPECT_EQ(cp0.longitude[oSaturn], plain.longitude[oSaturn]);
  // Without _u no uranian body is computed; with it Proserpina is too.
  EXPECT_EQ(cp0.longitude[oLastUranian], 0.0);
  us.includeUranians = true;
  // The switch alone is not enough: the body's own restriction byte must be clear as well.
  restrictObject[oLastUranian] = 0;
  castChart(castOptionsOf(us, is));
  EXPECT_NE(cp0.longitude[oLastUranian], 0.0);
}

// The day form is Ascendant + Moon - Sun, the night form Ascendant + Sun - Moon. With the
// Ascendant at 20, the Sun at 280 and the Moon at 223 they give 323 and 77. A setting of 0 chooses
// by the Sun's place, 1 keeps the day form and -1 keeps the night form.
TEST_F(CastingTest, FortuneTakesTheNightFormWhenTheSunIsBelowTheHorizon) {
  struct Case {
    const char *id;
    double timeUt;  // at Greenwich, 2000-01-01
    int nightParts; // _YP
    bool night;
  } cases[] = {
      {"noon, _YP 0", 12.0, 0, false},
      {"midnight, _YP 0", 0.0, 0, true},
      {"midnight, _YP 1", 0.0, 1, false},
      {"noon, _YP -1", 12.0, -1, true},
  };
  for (const Case &c : cases) {
    SetChart(1, 1, 2000, c.timeUt, 0.0, 0.0, 0.0, 51.29);
    us.nightParts = c.nightParts;
    castChart(castOptionsOf(us, is));
    double sun = cp0.longitude[oSun], moon = cp0.longitude[oMoon];
    // Houses 1 to 6 lie below the horizon, so the Sun's house is what tells day from night.
    EXPECT_EQ(cp0.house[oSun] <= 6, c.timeUt == 0.0) << c.id;  // below the horizon at midnight
    double expected = norm360(cm.ascendantDeg + (c.night ? sun - moon : moon - sun));
    EXPECT_NEAR(signedDifference(expected, cp0.longitude[oFortune]), 0.0, kTightDeg) << c.id;
  }
}

TEST_F(CastingTest, CuspObjectsAndComputedPoints) {
  for (bool cuspsAsHouses : {false, true}) {
    us.cuspsAsHouses = cuspsAsHouses;
    castChart(castOptionsOf(us, is));
    for (int h = 1; h <= 12; h++) {
      // Objects 21 to 32 stand for cusps 1 to 12. Unless cuspsAsHouses is set, the four that are
      // angles take the angle itself instead of the cusp.
      int obj = 20 + h;
      double expected = cp0.cusp[h];
      if (!cuspsAsHouses) {
        if (obj == oAscendant) expected = cm.ascendantDeg;
        if (obj == oMidheaven) expected = cm.midheavenDeg;
        if (obj == oDescendant) expected = norm360(cm.ascendantDeg + 180.0);
        if (obj == oNadir) expected = norm360(cm.midheavenDeg + 180.0);
      }
      EXPECT_EQ(cp0.longitude[obj], expected) << objectName[obj] << " _Yc " << cuspsAsHouses;
    }
    // eastPoint works from the moment in cm, so it must be called while cm still belongs to this
    // cast.
    EXPECT_EQ(cp0.longitude[oEastPoint], eastPoint());
    // These points turn with the sky, so their speed is set to one full turn a day.
    for (int obj = oFortune; obj <= oLastCusp; obj++) EXPECT_EQ(cp0.velocity[obj], kTwoPi);
  }
}

TEST_F(CastingTest, CatalogueStarsMatchSwetest) {
  us.includeStars = 1;
  castChart(castOptionsOf(us, is));
  struct Case {
    int star;  // 1..74
    double lonDeg, latDeg;
  } cases[] = {
      // swetest -b1.1.2000 -ut12:00 -pf -xf<name> -fPlb
      {5, 69.7903173, -5.4676020},     // Aldebaran
      {16, 104.0853041, -39.6050678},  // Sirius
      {26, 149.8290408, 0.4648132},    // Regulus
      {32, 203.8361481, -2.0542854},   // Spica
      {37, 249.7534270, -4.5697171},   // Antares
      {2, 88.5776949, 66.1025597},     // Polaris
  };
  for (const Case &c : cases) {
    // Stars follow the last planet-like object, and their catalogue numbers start at 1, so star 1
    // is the object right after it.
    int obj = kLastPlanetLike + c.star;
    EXPECT_NEAR(signedDifference(c.lonDeg, cp0.longitude[obj]), 0.0, kStarLonAccuracyDeg)
        << objectName[obj];
    EXPECT_NEAR(cp0.latitude[obj], c.latDeg, kStarLatAccuracyDeg) << objectName[obj];
    EXPECT_EQ(cp0.velocity[obj], kStarSpeedRadPerDay);
  }
  // Sidereal: the stars keep their catalogue distance from the zero point,
  // the planets move by the sidereal term A.
  ChartPositions tropical = cp0;
  us.sidereal = true;
  castChart(castOptionsOf(us, is));
  // The term is negative and is added: Regulus at 149.83 tropical comes to about 125.09 sidereal.
  EXPECT_NEAR(cm.siderealTermDeg, -24.736, 0.001);
  const int shifted[] = {oSun, oMoon, oMars, oNode, kLastPlanetLike + 26};
  for (int obj : shifted)
    EXPECT_NEAR(signedDifference(norm360(tropical.longitude[obj] + cm.siderealTermDeg),
                                 cp0.longitude[obj]), 0.0, 1e-9)
        << objectName[obj];
}

// Each order must first be a permutation of the star numbers; only then does comparing neighbours
// prove that the list is sorted. Equal neighbours are allowed.
TEST_F(CastingTest, StarDisplayOrders) {
  us.includeStars = 1;
  struct Case {
    int letter;
    const char *what;
  } cases[] = {{'z', "longitude"}, {'l', "latitude"}, {'n', "name"}, {'b', "brightness"},
               {'r', "catalogue"}, {1, "catalogue"}, {'p', "horizon"}};
  for (const Case &c : cases) {
    us.includeStars = c.letter;
    castChart(castOptionsOf(us, is));
    bool seen[kStarCount + 1] = {};
    for (int k = 0; k < kStarCount; k++) {
      int n = starDisplayOrder[k];
      // This has to stop the test at once, since n is used as an index into seen on the next
      // lines.
      ASSERT_TRUE(n >= 1 && n <= kStarCount) << c.what;
      EXPECT_FALSE(seen[n]) << c.what;
      seen[n] = true;
    }
    for (int k = 1; k < kStarCount; k++) {
      int a = kLastPlanetLike + starDisplayOrder[k - 1], b = kLastPlanetLike + starDisplayOrder[k];
      switch (c.letter) {
        case 'z': EXPECT_LE(cp0.longitude[a], cp0.longitude[b]) << k; break;
        case 'l': EXPECT_GE(cp0.latitude[a], cp0.latitude[b]) << k; break;
        case 'n': EXPECT_LE(std::strcmp(objectName[a], objectName[b]), 0) << k; break;
        case 'b':
          // A brighter star has the smaller magnitude, so the brightest come first by rising
          // values. The magnitude table counts from 0, unlike the star numbers.
          EXPECT_LE(starMagnitude[a - kFirstStar], starMagnitude[b - kFirstStar]) << k;
          break;
        case 'p': break;
        default: EXPECT_EQ(starDisplayOrder[k], k + 1); break;
      }
    }
  }
}

// Right ascension and declination by the textbook formulas, degrees.
void EquatorialDeg(double lonDeg, double latDeg, double *ra, double *dec) {
  // For longitude 90 and latitude 0 these formulas give a right ascension of 90 and a declination
  // equal to the obliquity. Using atan2 keeps the right ascension in the correct quadrant.
  double l = lonDeg * kRadPerDeg, b = latDeg * kRadPerDeg, e = kFixedObliquityRad;
  *ra = norm360(std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)) *
                kDegPerRad);
  *dec = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) *
         kDegPerRad;
}

TEST_F(CastingTest, RightAscensionTurnsPositionsAndCusps) {
  castChart(castOptionsOf(us, is));
  // Known positions are put in after the first cast, which has supplied the moment. The conversion
  // then replaces them in cp0, so the expected values are worked out from the table and not from
  // cp0.
  SetPositionsOnlyChart();
  us.rightAscension = true;
  struct Case {
    int obj;
    double lonDeg, latDeg;
  } cases[] = {
      {oSun, 90.0, 0.0}, {oMoon, 0.0, 5.0}, {oMars, 200.0, -1.5}, {oPluto, 250.0, 17.0},
  };
  for (const Case &c : cases) {
    cp0.longitude[c.obj] = c.lonDeg;
    cp0.latitude[c.obj] = c.latDeg;
  }
  castChart(castOptionsOf(us, is));
  for (const Case &c : cases) {
    double ra, dec;
    EquatorialDeg(c.lonDeg, c.latDeg, &ra, &dec);
    EXPECT_NEAR(signedDifference(ra, cp0.longitude[c.obj]), 0.0, 1e-9) << objectName[c.obj];
    EXPECT_NEAR(cp0.latitude[c.obj], dec, 1e-9) << objectName[c.obj];
  }
  EXPECT_NEAR(cp0.latitude[oSun], 23.4457889, 1e-7);
  double ra, dec;
  // A cusp lies on the ecliptic, so it is converted with latitude 0: 150 becomes about 152.1.
  EquatorialDeg(150.0, 0.0, &ra, &dec);
  EXPECT_NEAR(cp0.cusp[5], ra, 1e-9);
}

// Solar arc adds one arc to all the natal longitudes and cusps. The secondary form instead moves
// the moment of the chart by one day for each 365.25 days of life, so each body moves at its own
// rate.
TEST_F(CastingTest, ProgressedCharts) {
  castChart(castOptionsOf(us, is));
  ChartPositions natal = cp0;
  double natalMoment = 2451545.0 + 0.5;  // day number of 2000-01-01 plus 12 hours
  // Solar arc: ten years and one day at 365.25 days a year is 3653 / 365.25
  // degrees on every longitude and cusp.
  us.progressed = us.solarArc = true;
  is.progressionJulian = natalMoment + 3652.5;
  castChart(castOptionsOf(us, is));
  double arc = 3653.0 / 365.25;
  for (int i = 0; i <= kLastObject; i++)
    EXPECT_NEAR(signedDifference(norm360(natal.longitude[i] + arc), cp0.longitude[i]), 0.0,
                kTightDeg)
        << objectName[i];
  for (int h = 1; h <= 12; h++)
    EXPECT_NEAR(signedDifference(norm360(natal.cusp[h] + arc), cp0.cusp[h]), 0.0, kTightDeg);
  // Secondary: thirty years later the bodies stand where they stood thirty
  // days after birth.
  us.solarArc = false;
  // The target lies 10957.5 days after birth; divided by 365.25 that is 30 days, which leads to
  // January 31 at 12:00 UT. The last cast computes that date directly, with progression switched
  // off.
  is.progressionJulian = natalMoment + 30 * 365.25;
  castChart(castOptionsOf(us, is));
  ChartPositions progressed = cp0;
  us.progressed = false;
  SetChart(1, 31, 2000, 12.0, 0.0, 0.0, 0.0, 51.29);
  castChart(castOptionsOf(us, is));
  for (int obj : {oSun, oMoon, oMercury, oMars, oSaturn, oNode})
    EXPECT_NEAR(progressed.longitude[obj], cp0.longitude[obj], 1e-7) << objectName[obj];
}

// With both switches on, the decan is taken first and the navamsa of its result second. The Moon
// at 35 shows that the order counts: the decan gives 45 and its navamsa is 45, while the other
// order would give 305 and then 315.
TEST_F(CastingTest, DecanAndNavamsaCharts) {
  struct Case {
    bool decan, navamsa;
    double expectedDeg;  // of the Sun at 15 Aries
  } cases[] = {
      {true, false, 135.0},   // 15 Leo
      {false, true, 135.0},   // 15 Leo
      {true, true, 135.0},    // navamsa of 15 Leo: fire, fifth ninth from Aries: Leo
  };
  for (const Case &c : cases) {
    us.decanChart = c.decan;
    us.navamsaChart = c.navamsa;
    forcedPosition[oSun] = 360.0 + 15.0;
    forcedPosition[oMoon] = 360.0 + 35.0;  // 5 Taurus
    castChart(castOptionsOf(us, is));
    EXPECT_NEAR(cp0.longitude[oSun], c.expectedDeg, kTightDeg);
    double moon = 35.0;
    if (c.decan) moon = decan(moon);
    if (c.navamsa) moon = navamsa(moon);
    EXPECT_NEAR(cp0.longitude[oMoon], moon, kTightDeg);
    // Houses are found after the transformation, from the final longitude.
    EXPECT_EQ(cp0.house[oSun], houseOf(cp0.longitude[oSun]));
  }
}

TEST_F(CastingTest, ProserpinaComesFromTheOwnFormulasAlsoWithEphemerisFiles) {
  us.includeUranians = true;
  restrictObject[oLastUranian] = 0;
  castChart(castOptionsOf(us, is));
  double own = cp0.longitude[oLastUranian];
  us.useEphemerisFiles = true;
  castChart(castOptionsOf(us, is));
  EXPECT_EQ(cp0.longitude[oLastUranian], own);
  // Two equal zeros would pass the comparison above if the body had been skipped in both casts.
  EXPECT_NE(own, 0.0);
}

// The filter gives its answer in restrictObject: a star within orb of an admitted object gets 0,
// the others stay restricted.
TEST_F(CastingTest, StarFilterKeepsStarsInAspectToAnObject) {
  us.includeStars = 1;
  ApplyRestrictionDefaults();
  castChart(castOptionsOf(us, is));
  const int regulus = kLastPlanetLike + 26;
  double regulusDeg = cp0.longitude[regulus];
  struct Case {
    const char *id;
    int aspects;        // _YUa
    double sunFromStar; // degrees
    bool kept;
  } cases[] = {
      // The orb to a star is min(7 (conjunction), 1.2 (_YUo), Sun 360), no additions.
      {"conjunct within 1.2", 1, 1.0, true},
      {"conjunct beyond 1.2", 1, 1.5, false},
      {"opposite, _YUa 1", 1, 180.5, false},
      {"opposite, _YUa 2", 2, 180.5, true},
  };
  for (const Case &c : cases) {
    // The last cast has changed the stars' bytes, so they are all set again for each row. Only the
    // Sun remains admitted, so only the Sun can keep a star.
    for (int j = 0; j < kObjectCount; j++) restrictObject[j] = j != oSun;
    SetPositionsOnlyChart();
    cp0.longitude[oSun] = norm360(regulusDeg + c.sunFromStar);
    us.starsByAspect = true;
    us.starAspectCount = c.aspects;
    castChart(castOptionsOf(us, is));
    EXPECT_EQ(restrictObject[regulus] == 0, c.kept) << c.id;
    for (int s = kFirstStar; s <= kLastObject; s++) {
      // The arc is never more than 180: a Sun 180.5 degrees from the star gives 179.5, which is
      // 0.5 from opposition and so within the orb of 1.2.
      double arc = arcDistance(cp0.longitude[s], cp0.longitude[oSun]);
      bool near = arc < 1.2 || (c.aspects >= 2 && std::fabs(arc - 180.0) < 1.2);
      EXPECT_EQ(restrictObject[s] == 0, near) << c.id << " " << objectName[s];
    }
  }
}

// The filter writes to the same bytes that the next cast reads, so a second cast could decide
// differently from its own earlier answer. Both casts must leave the same stars.
TEST_F(CastingTest, StarFilterInRightAscensionDecidesAlikeOnEveryCasting) {
  us.includeStars = 1;
  us.starsByAspect = true;
  us.rightAscension = true;
  us.starAspectCount = 5;
  ApplyRestrictionDefaults();
  castChart(castOptionsOf(us, is));
  uint8_t first[kObjectCount];
  std::memcpy(first, restrictObject, sizeof first);
  int kept = 0;
  for (int s = kFirstStar; s <= kLastObject; s++) kept += first[s] == 0;
  // If all the stars or none were kept, equal answers would prove little; some must pass and some
  // must fail.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, kStarCount);
  castChart(castOptionsOf(us, is));
  for (int s = kFirstStar; s <= kLastObject; s++)
    EXPECT_EQ(restrictObject[s], first[s]) << objectName[s];
}

// Casting with options given explicitly, two sets in turn and the first
// again, gives every object the position, latitude and speed that the
// program's JSON chart shows for the matching switches (the own formulas,
// _b0, where _v0 changes the speeds). Source of truth: the binary's own
// reading of the switches.
TEST(CastOptionsTest, ExplicitOptionsCastAsTheMatchingSwitches) {
  // The switch -b0 matches useEphemerisFiles = false below, and the rest of the line gives the
  // same chart as the packed record.
  const std::string chart = "-qa Aug 20 1995 10:30pm 5 122W20 47N36 -b0 --json";
  CastOptions natal;
  CastOptions relative;
  relative.relativeSpeeds = true;
  struct Case {
    const CastOptions *options;
    std::string switches;
  } cases[] = {{&natal, ""}, {&relative, " -v0"}, {&natal, ""}};
  // The plain options come again after the relative ones, so a cast that let relative speeds carry
  // over into the next would fail the third row.
  for (const Case &c : cases) {
    RunResult run = RunZenotar(Words(chart + c.switches));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json shown = nlohmann::json::parse(run.out);
    // Each row starts from reset state, so the cast depends on the options passed to it and on the
    // two settings made below.
    ResetAllState();
    us.useEphemerisFiles = false;
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    castChart(*c.options);
    // An empty or very short list would let the loop below pass without checking anything.
    ASSERT_GT(shown["objects"].size(), 10u);
    for (const nlohmann::json &o : shown["objects"]) {
      const int obj = o["index"].get<int>();
      EXPECT_NEAR(cp0.longitude[obj], o["longitudeDeg"].get<double>(), kTightDeg)
          << c.switches << " object " << obj;
      // The computed points have no latitude or speed to show.
      if (o["latitudeDeg"].is_null() || o["velocityDegPerDay"].is_null()) continue;
      EXPECT_NEAR(cp0.latitude[obj], o["latitudeDeg"].get<double>(), kTightDeg)
          << c.switches << " object " << obj;
      // The program shows degrees a day while cp0 holds radians a day.
      EXPECT_NEAR(cp0.velocity[obj] * kDegPerRad, o["velocityDegPerDay"].get<double>(),
                  kTightDeg)
          << c.switches << " object " << obj;
    }
  }
}

}  // namespace
