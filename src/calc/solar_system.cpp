// The solar-system table and its derived density.
#include "calc/solar_system.h"

namespace {

constexpr double kMassFactor = 5.974e21;                // Earth mass in the density's units
constexpr double kRadiusFactor = 500.0;                 // km of diameter -> m of radius
constexpr double kSphereFactor = 4.1887902047863905;    // 4 pi / 3

}  // namespace

const SolarSystemEntry solarSystem[kSolarSystemCount] = {
    {149.59787, 1.0, 12756, 24.0, 1.0, 23.5, 1},                          // Earth
    {0, 0, 1392000, 720.0, 322946.0, 0, 9},                                // Sun
    {0.3844, 0.07480262833675565, 3476, 655.728, 0.0123, 6.7, 0},          // Moon
    {57.91, 0.2408459958932238, 4878, 1407.6, 0.0553, 2.0, 0},             // Mercury
    {108.2, 0.6151978097193703, 12102, 5832.24, 0.8149, 2.7, 0},           // Venus
    {227.94, 1.880848733744011, 6786, 24.6229, 0.1074, 25.19, 2},          // Mars
    {778.33, 11.8623, 142984, 9.841, 317.938, 3.12, 16},                   // Jupiter
    {1426.98, 29.458, 120536, 10.233, 95.181, 26.73, 18},                  // Saturn
    {2870.99, 84.01, 51118, 17.9, 14.531, 82.14, 15},                      // Uranus
    {4497.07, 164.79, 49528, 19.2, 17.135, 29.6, 8},                       // Neptune
    {5913.52, 248.54, 2300, 153.2928, 0.0022, 57.54, 1},                   // Pluto
    {2045.0028829, 51.0, 320, 0, 0, 0, 0},                                 // Chiron
    {413.93730629, 4.6, 955, 0, 0, 0, 0},                                  // Ceres
    {414.3860999, 4.61, 538, 0, 0, 0, 0},                                  // Pallas
    {399.27671503, 4.36, 226, 0, 0, 0, 0},                                 // Juno
    {353.20057107, 3.63, 503, 0, 0, 0, 0},                                 // Vesta
};

double solarSystemDensity(int obj) {
  const SolarSystemEntry &e = solarSystem[obj];
  double radiusM = e.diameterKm * kRadiusFactor;
  return e.massEarths * kMassFactor / (radiusM * radiusM * radiusM * kSphereFactor);
}
