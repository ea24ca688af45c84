/*
 * Takes a body's ecliptic position from Swiss Ephemeris and rotates it; the negative obliquity
 * selects the ecliptic-to-equator direction.
 */
#include "support/library_declination.h"

#include <gtest/gtest.h>

#include "swephexp.h"

double LibraryDeclination(double jdUt, int body) {
  double xx[6];
  char error[256];
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH, xx, error), 0) << error;
  double ecliptic[3] = {xx[0], xx[1], 1.0}, equatorial[3];
  swe_cotrans(ecliptic, equatorial, -0.4092062118580066 * RADTODEG);
  return equatorial[1];
}
