/* The least a process casting the Seattle chart must do: the library's
 * calls that casting makes (ephemeris path, delta T once, then the bodies of
 * the position listing at ephemeris time with their speeds and the flags
 * casting gives, the mean node as the listing shows it), Placidus houses
 * and one line per body, for start-up against zenotar
 * (bench/startup_vs_bare.sh). */
#include <stdio.h>

#include "swephexp.h"

int main(int argc, char **argv) {
  static const int bodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                               SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO,
                               SE_CHIRON, SE_CERES,  SE_PALLAS,  SE_JUNO,    SE_VESTA,
                               SE_MEAN_NODE, SE_MEAN_APOG};
  char error[AS_MAXCH];
  double xx[6], cusps[13], ascmc[10];
  int i;
  swe_set_ephe_path(argc > 1 ? argv[1] : "/usr/share/libswe/ephe");
  /* 21 August 1995, 3:30 UT, Seattle. */
  double jd = swe_julday(1995, 8, 21, 3.5, SE_GREG_CAL);
  double jdEt = jd + swe_deltat(jd);
  for (i = 0; i < (int)(sizeof bodies / sizeof bodies[0]); i++) {
    if (swe_calc(jdEt, bodies[i], SEFLG_SPEED, xx, error) < 0) {
      fprintf(stderr, "%s\n", error);
      return 1;
    }
    printf("%2d %10.6f %9.6f %9.6f\n", bodies[i], xx[0], xx[1], xx[3]);
  }
  swe_houses(jd, 47.6, -122.333, 'P', cusps, ascmc);
  for (i = 1; i <= 12; i++) printf("house %2d %10.6f\n", i, cusps[i]);
  swe_close();
  return 0;
}
