// Casting with the ephemeris library (ephemeris files on): the library's
// positions stand for every body it delivers, and the program's own formulas
// still supply each body it cannot deliver (asteroids outside the files'
// years, the Moon outside the library's range), and the place of a centre
// that has no library body (Proserpina). Library values are checked against
// swetest, run at test time; own values against the same chart cast with the
// ephemeris files off, which must give them unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

// Agreement with swetest of the library stage (same library, same files).
constexpr double kLibraryTolDeg = 0.01 * kArcsecDeg;
// swetest prints distances to 1e-9 AU and angles to 1e-7 degrees.
constexpr double kPrintedAu = 1e-7;

struct SweRow {
  double lonDeg, latDeg, distanceAu;
};

// swetest for one body at a moment in UT (Julian day); false when it gives
// no position (it prints zeros for a body it cannot compute).
bool Swetest(double julianDayUt, char body, bool heliocentric, SweRow *row) {
  char command[256];
  std::snprintf(command, sizeof command,
                "swetest -bj%.8f -ut %s-p%c -fJlbR -head -g, -edir" ZENOTAR_EPHE_DIR " 2>/dev/null",
                julianDayUt, heliocentric ? "-hel " : "", body);
  FILE *pipe = popen(command, "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return false;
  }
  char line[512];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, pipe)) {
    double jd;
    found = std::sscanf(line, "%lf ,%lf ,%lf ,%lf", &jd, &row->lonDeg, &row->latDeg,
                        &row->distanceAu) == 4;
  }
  pclose(pipe);
  return found && row->distanceAu != 0.0;
}

// The moment of the last cast, Julian day in UT.
double CastJulianDayUt() { return kDaysPerCentury * cm.t + kJulianEpoch1900; }

void PrepareChart(int year, int centre) {
  ResetAllState();
  std::memset(forcedPosition, 0, sizeof forcedPosition);
  us.includeUranians = true;
  us.centerObject = centre;
  ApplyRestrictionDefaults();
  ciChart[kCurrentChart] = MakeChartInfo(6, 15, year, 12.0, 0.0, 0.0, 0.0, 51.29);
}

struct Position {
  double lonDeg, latDeg, velocity, xyz[3];
};

Position PositionOf(int obj) {
  return {cp0.longitude[obj], cp0.latitude[obj], cp0.velocity[obj],
          {spaceXYZ[obj][0], spaceXYZ[obj][1], spaceXYZ[obj][2]}};
}

TEST(CastingLibraryTest, LibraryBodiesAndOwnFallbacksSideBySide) {
  struct Body {
    int obj;
    char letter;    // swetest body
    bool library;   // expected from the library (else from the own formulas)
  };
  struct Case {
    const char *id;
    int year, centre;
    std::vector<Body> bodies;
    const char *source;
  } cases[] = {
      // The files cover 1800..2400: the planets come from the library's
      // built-in ephemeris, the asteroids (no file) from the own formulas.
      {"1500",
       1500, oEarth,
       {{oSun, '0', true}, {oMoon, '1', true}, {oMars, '4', true}, {oPluto, '9', true},
        {oNode, 'm', true}, {oLilith, 'A', true}, {oChiron, 'D', false}, {oCeres, 'F', false},
        {oPallas, 'G', false}, {oJuno, 'H', false}, {oVesta, 'I', false}},
       "swetest -bj<T> -ut -p<body> -fJlbR: zeros for the asteroids in 1500"},
      // Inside the files every body comes from the library.
      {"2000",
       2000, oEarth,
       {{oSun, '0', true}, {oMoon, '1', true}, {oChiron, 'D', true}, {oCeres, 'F', true},
        {oVesta, 'I', true}, {oNode, 'm', true}},
       "swetest -bj<T> -ut -p<body> -fJlbR"},
      // Beyond the library's range only the mean node and apogee remain; the
      // Sun, the Moon and the planets come from the own formulas and the
      // lunar series.
      {"-5000",
       -5000, oEarth,
       {{oSun, '0', false}, {oMoon, '1', false}, {oMars, '4', false}, {oNode, 'm', true}},
       "swetest -bj<T> -ut -p<body> -fJlbR: zeros for the Sun, Moon and Mars"},
      // Seen from Mars, which the library delivers, the asteroids of 1500
      // are still re-centred on the own place of Mars.
      {"1500 from Mars",
       1500, oMars,
       {{oChiron, 'D', false}, {oCeres, 'F', false}, {oVesta, 'I', false}},
       "swetest -bj<T> -ut -p<body> -fJlbR: zeros for the asteroids in 1500"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    PrepareChart(c.year, c.centre);
    us.useEphemerisFiles = false;
    castChart(castOptionsOf(us, is));
    Position own[kLastPlanetLike + 1];
    for (int i = 0; i <= kLastPlanetLike; i++) own[i] = PositionOf(i);
    us.useEphemerisFiles = true;
    castChart(castOptionsOf(us, is));
    const double jd = CastJulianDayUt();
    for (const Body &b : c.bodies) {
      SCOPED_TRACE("object " + std::to_string(b.obj));
      SweRow row;
      bool delivered = Swetest(jd, b.letter, false, &row);
      ASSERT_EQ(delivered, b.library) << c.source;
      if (b.library) {
        EXPECT_NEAR(signedDifference(row.lonDeg, cp0.longitude[b.obj]), 0.0, kLibraryTolDeg);
        EXPECT_NEAR(cp0.latitude[b.obj], row.latDeg, kLibraryTolDeg);
      } else {
        EXPECT_EQ(cp0.longitude[b.obj], own[b.obj].lonDeg);
        EXPECT_EQ(cp0.latitude[b.obj], own[b.obj].latDeg);
        // The lunar series has no velocity; the Moon's is a placeholder.
        if (b.obj != oMoon) {
          EXPECT_EQ(cp0.velocity[b.obj], own[b.obj].velocity);
        }
        for (int k = 0; k < 3; k++) EXPECT_EQ(spaceXYZ[b.obj][k], own[b.obj].xyz[k]);
      }
    }
    // The Earth as centre keeps its own heliocentric place.
    if (c.centre == oEarth) {
      EXPECT_EQ(cp0.longitude[oEarth], own[oEarth].lonDeg);
      EXPECT_EQ(cp0.velocity[oEarth], own[oEarth].velocity);
    }
  }
}

// Seen from the Sun the Moon stands beside the Earth: never more than its
// distance from the Earth (0.0028 AU) away, within 0.17 degrees of the
// Earth's longitude at 1 AU. Outside the files the library's fallback to
// its series once put it half a degree away (on 4 July 1776 at 283.85
// degrees, the Earth at 283.32); its series asked by name give 283.42.
TEST(CastingLibraryTest, HeliocentricMoonStandsBesideTheEarth) {
  struct Case {
    const char *id;
    int year;
  } cases[] = {{"1776, outside the files", 1776}, {"1500", 1500}, {"2000", 2000},
               {"2405, past the files", 2405}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    PrepareChart(c.year, oSun);
    us.useEphemerisFiles = true;
    castChart(castOptionsOf(us, is));
    double d2 = 0.0;
    for (int k = 0; k < 3; k++) {
      const double d = spaceXYZ[oMoon][k] - spaceXYZ[oEarth][k];
      d2 += d * d;
    }
    EXPECT_LT(std::sqrt(d2), 0.0028);
    EXPECT_LT(std::fabs(signedDifference(cp0.longitude[oEarth], cp0.longitude[oMoon])), 0.17);
  }
}

TEST(CastingLibraryTest, ProserpinaCentredChartStandsOnItsOwnPlace) {
  // Proserpina has no library body: its own heliocentric place, as a
  // Sun-centred chart of the own formulas leaves it, is the centre from
  // which the library's heliocentric bodies are seen.
  PrepareChart(2000, oSun);
  us.useEphemerisFiles = false;
  castChart(castOptionsOf(us, is));
  const double p[3] = {spaceXYZ[oLastUranian][0], spaceXYZ[oLastUranian][1],
                       spaceXYZ[oLastUranian][2]};
  ASSERT_GT(std::sqrt(p[0] * p[0] + p[1] * p[1]), 50.0);

  PrepareChart(2000, oLastUranian);
  us.useEphemerisFiles = true;
  castChart(castOptionsOf(us, is));
  const double jd = CastJulianDayUt();
  struct Case {
    int obj;
    char letter;
  } cases[] = {{oEarth, 'C'}, {oMars, '4'}, {oJupiter, '5'}, {oCeres, 'F'}};
  for (const Case &c : cases) {
    SCOPED_TRACE("object " + std::to_string(c.obj));
    SweRow row;
    ASSERT_TRUE(Swetest(jd, c.letter, true, &row));
    double x, y, z;
    sphericalToRect(row.distanceAu, row.lonDeg, row.latDeg, &x, &y, &z);
    EXPECT_NEAR(spaceXYZ[c.obj][0], x - p[0], kPrintedAu);
    EXPECT_NEAR(spaceXYZ[c.obj][1], y - p[1], kPrintedAu);
    EXPECT_NEAR(spaceXYZ[c.obj][2], z - p[2], kPrintedAu);
    EXPECT_NEAR(signedDifference(angleOf(x - p[0], y - p[1]) * kDegPerRad, cp0.longitude[c.obj]),
                0.0, 1e-6);
  }
  // The Sun is seen from Proserpina; Proserpina itself is the origin.
  EXPECT_NEAR(signedDifference(angleOf(-p[0], -p[1]) * kDegPerRad, cp0.longitude[oSun]), 0.0,
              1e-9);
  EXPECT_EQ(cp0.longitude[oLastUranian], 0.0);
  for (int k = 0; k < 3; k++) EXPECT_EQ(spaceXYZ[oLastUranian][k], 0.0);
}

}  // namespace
