// The horizon transform: azimuth and altitude of Sun..Pluto from the cast
// chart against the ephemeris library's own horizon conversion (swe_azalt
// on the library's ecliptic positions), at ordinary, equator and polar
// places; and the transform's frame on hand-worked points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/houses.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "swephexp.h"

namespace {

// The program takes the Midheaven's right ascension with a fixed obliquity
// (23.4458 deg) and its own sidereal time; the library uses the true
// obliquity and its sidereal time. Measured worst case over the cases below:
// 0.0112 deg of arc between the two directions (1900..2030).
constexpr double kDirectionTolDeg = 0.02;

// Angle between two directions given as azimuth and altitude, degrees.
double Separation(double az1Deg, double alt1Deg, double az2Deg, double alt2Deg) {
  double a1 = az1Deg * kRadPerDeg, b1 = alt1Deg * kRadPerDeg;
  double a2 = az2Deg * kRadPerDeg, b2 = alt2Deg * kRadPerDeg;
  double c = std::sin(b1) * std::sin(b2) + std::cos(b1) * std::cos(b2) * std::cos(a1 - a2);
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) * kDegPerRad;
}

TEST(HorizonTest, SunToPlutoAgreeWithLibraryAzalt) {
  struct Case {
    const char *id;
    int month, day, year;
    double timePacked, zonePacked, lonPacked, latPacked;  // chart record forms
    int houseSystem = kPlacidus;
    bool polarHouses = false;  // _YH
  } cases[] = {
      {"Seattle chart", 8, 20, 1995, 22.30, 5.00, 122.20, 47.36},
      {"equator, Greenwich meridian", 3, 21, 2000, 12.00, 0.0, 0.0, 0.0},
      {"66.6 north, morning", 12, 21, 2010, 9.15, -1.00, -25.00, 66.36},
      {"66.6 south", 6, 1, 1950, 18.00, 3.00, 45.00, -66.36},
      {"80 north, midnight sun", 6, 21, 2024, 0.00, 0.0, -15.00, 80.00},
      {"80 south, east longitude", 1, 5, 1905, 4.40, -10.00, -150.30, -80.00},
      {"Tokyo 2030", 10, 10, 2030, 21.05, -9.00, -139.45, 35.41},
      // Polar charts whose houses turn the Midheaven, and Placidus, which
      // does not, under _YH.
      {"80 north, Campanus, _YH", 6, 21, 2024, 0.00, 0.0, -15.00, 80.00, kCampanus, true},
      {"80 south, Equal, _YH", 1, 5, 1905, 4.40, -10.00, -150.30, -80.00, kEqual, true},
      {"70 north, Placidus, _YH", 12, 1, 1980, 13.00, 0.0, 20.00, 70.00, kPlacidus, true},
  };
  // The library's bodies for Sun..Pluto.
  const int kBody[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                         SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  double worst = 0.0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    us.houseSystem = c.houseSystem;
    us.polarHouses = c.polarHouses;
    ciChart[kCurrentChart] = MakeChartInfo(c.month, c.day, c.year, c.timePacked, 0.0,
                                           c.zonePacked, c.lonPacked, c.latPacked);
    castChart(castOptionsOf(us, is));
    double jdUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
    double placeLatDeg = unpack(c.latPacked);
    // The library wants east longitudes positive.
    double geopos[3] = {-unpack(c.lonPacked), placeLatDeg, 0.0};
    double ramc = chartRamcRad();
    for (int obj = oSun; obj <= oPluto; obj++) {
      double xx[6];
      char error[256];
      ASSERT_GE(swe_calc_ut(jdUt, kBody[obj], SEFLG_SWIEPH, xx, error), 0) << error;
      double xin[3] = {xx[0], xx[1], xx[2]}, xaz[3];
      swe_azalt(jdUt, SE_ECL2HOR, geopos, 0.0, 10.0, xin, xaz);
      // The library counts from the south through the west.
      double expectedAz = norm360(270.0 - xaz[0]), expectedAlt = xaz[1];
      double az, alt;
      horizonOfStored(cp0.longitude[obj], cp0.latitude[obj], placeLatDeg, ramc, &az, &alt);
      ASSERT_TRUE(std::isfinite(az) && std::isfinite(alt)) << obj;
      double off = Separation(az, alt, expectedAz, expectedAlt);
      worst = std::fmax(worst, off);
      EXPECT_LT(off, kDirectionTolDeg) << "object " << obj << ": az " << az << " alt " << alt
                                       << ", library az " << expectedAz << " alt "
                                       << expectedAlt;
    }
  }
  RecordProperty("worstSeparationDeg", std::to_string(worst));
}

// The star order "p" sorts the stars by a key made from their azimuth and
// altitude (turned a quarter circle about the x axis), descending. Keys made
// from the library's azimuths must agree with the order wherever two stars'
// keys lie clearly apart; in polar _YH charts too, where the old rule took
// the RAMC half a turn off whenever the chart was polar, also where the
// house system had not turned the Midheaven (Placidus).
TEST(HorizonTest, StarHorizonOrderAgreesWithLibraryAzalt) {
  // Keys from directions that agree to kDirectionTolDeg differ by less than
  // this, except within a degree of the turned frame's poles.
  constexpr double kKeyTolDeg = 1.0;
  struct Case {
    const char *id;
    int month, day, year;
    double timePacked, zonePacked, lonPacked, latPacked;
    int houseSystem;
    bool polarHouses;
  } cases[] = {
      {"Seattle chart", 8, 20, 1995, 22.30, 5.00, 122.20, 47.36, kPlacidus, false},
      {"70 north, Placidus, _YH", 12, 1, 1980, 13.00, 0.0, 20.00, 70.00, kPlacidus, true},
      {"80 north, Campanus, _YH", 6, 21, 2024, 0.00, 0.0, -15.00, 80.00, kCampanus, true},
      // Polar latitude, but the Ascendant east of the Midheaven: not turned.
      {"80 south, Equal, _YH", 1, 5, 1905, 4.40, -10.00, -150.30, -80.00, kEqual, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    ResetAllState();
    ApplyRestrictionDefaults();
    us.houseSystem = c.houseSystem;
    us.polarHouses = c.polarHouses;
    us.includeStars = 'p';
    ciChart[kCurrentChart] = MakeChartInfo(c.month, c.day, c.year, c.timePacked, 0.0,
                                           c.zonePacked, c.lonPacked, c.latPacked);
    castChart(castOptionsOf(us, is));
    double jdUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
    double geopos[3] = {-unpack(c.lonPacked), unpack(c.latPacked), 0.0};
    double key[kStarCount + 1];
    for (int n = 1; n <= kStarCount; n++) {
      int obj = kLastPlanetLike + n;
      double xin[3] = {cp0.longitude[obj], cp0.latitude[obj], 1.0}, xaz[3];
      swe_azalt(jdUt, SE_ECL2HOR, geopos, 0.0, 10.0, xin, xaz);
      // The library counts from the south through the west.
      double a = norm360(270.0 - xaz[0]) * kRadPerDeg, b = xaz[1] * kRadPerDeg;
      rotateSpherical(&a, &b, kHalfPi);
      key[n] = norm360(a * kDegPerRad);
    }
    int disagreements = 0;
    for (int i = 0; i < kStarCount; i++)
      for (int j = i + 1; j < kStarCount; j++) {
        int first = starDisplayOrder[i], later = starDisplayOrder[j];
        if (key[first] < key[later] - kKeyTolDeg) {
          if (disagreements++ < 5)
            ADD_FAILURE() << objectName[kLastPlanetLike + first] << " (key " << key[first]
                          << ") is listed before " << objectName[kLastPlanetLike + later]
                          << " (key " << key[later] << ")";
        }
      }
    EXPECT_EQ(disagreements, 0);
  }
}

// Points worked by hand: on the meridian an object of declination d stands
// at altitude 90 - latitude + d towards the south (azimuth 270 here), at the
// east point of the equator it rises (azimuth 0); the celestial pole stands
// at the latitude's altitude in the north (azimuth 90).
TEST(HorizonTest, FrameOfTheTransformByHand) {
  const double kTolDeg = 1e-6;  // rounding of the rotations
  struct Case {
    const char *id;
    double raDeg, decDeg, latDeg, ramcDeg;
    double azDeg, altDeg;
  } cases[] = {
      {"culminating south of zenith", 100.0, 10.0, 50.0, 100.0, 270.0, 50.0},
      {"equator rising", 190.0, 0.0, 40.0, 100.0, 360.0, 0.0},
      {"equator setting", 10.0, 0.0, 40.0, 100.0, 180.0, 0.0},
      {"lower culmination north", 280.0, 60.0, 50.0, 100.0, 90.0, 20.0},
      {"at latitude 0 the pole is on the horizon", 0.0, 90.0 - 1e-9, 0.0, 33.0, 90.0, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    double az, alt;
    horizonOfEquatorial(c.raDeg * kRadPerDeg, c.decDeg * kRadPerDeg, c.latDeg,
                        c.ramcDeg * kRadPerDeg, false, &az, &alt);
    EXPECT_NEAR(alt, c.altDeg, kTolDeg);
    if (std::fabs(alt) < 89.0) {
      EXPECT_NEAR(norm360(az - c.azDeg + 180.0) - 180.0, 0.0, kTolDeg);
    }
  }
}

}  // namespace
