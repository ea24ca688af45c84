// Mean orbital elements of the Earth, the planets, Chiron, the four main
// asteroids and the uranian bodies, and the periodic corrections of the
// outer planets' rectangular coordinates.
#include <cmath>
#include <cstring>

#include "calc/constants.h"
#include "calc/planets.h"
#include "core/settings.h"

double orbitalElements[kOrbitRecords][16];

namespace {

// Each angle and the eccentricity is c0 + c1 T + c2 T^2, T in Julian
// centuries from JD 2415020.0. Columns: M0 M1 M2 (deg), e0 e1 e2, a (AU),
// w0 w1 w2 (deg), N0 N1 N2 (deg), i0 i1 i2 (deg).
const double kDefaultElements[kOrbitRecords][16] = {
    // 0 Earth's orbit (objects 0 and 1)
    {358.4758, 35999.0498, -0.0002, 0.01675, -4e-05, 0, 1, 101.2208, 1.7192, 0.00045, 0, 0, 0,
     0, 0, 0},
    // 1 Mercury
    {102.2794, 149472.515, 0, 0.205614, 2e-05, 0, 0.3871, 28.7538, 0.3703, 0.0001, 47.1459,
     1.1852, 0.0002, 7.009, 0.00186, 0},
    // 2 Venus
    {212.6032, 58517.8039, 0.0013, 0.00682, -5e-05, 0, 0.7233, 54.3842, 0.5082, -0.0014, 75.7796,
     0.8999, 0.0004, 3.3936, 0.001, 0},
    // 3 Mars
    {319.5294, 19139.8585, 0.0002, 0.09331, 9e-05, 0, 1.5237, 285.4318, 1.0698, 0.0001, 48.7864,
     0.77099, 0, 1.8503, -0.0007, 0},
    // 4 Jupiter
    {225.4928, 3033.6879, 0, 0.04838, -2e-05, 0, 5.2029, 273.393, 1.3383, 0, 99.4198, 1.0583, 0,
     1.3097, -0.0052, 0},
    // 5 Saturn
    {174.2153, 1223.50796, 0, 0.05423, -0.0002, 0, 9.5525, 338.9117, -0.3167, 0, 112.8261,
     0.8259, 0, 2.4908, -0.0047, 0},
    // 6 Uranus
    {74.1757, 427.2742, 0, 0.04682, 0.00042, 0, 19.2215, 95.6863, 2.0508, 0, 73.5222, 0.5242, 0,
     0.7726, 0.0001, 0},
    // 7 Neptune
    {30.13294, 240.45516, 0, 0.00913, -0.00127, 0, 30.11375, 284.1683, -21.6329, 0, 130.68415,
     1.1005, 0, 1.7794, -0.0098, 0},
    // 8 Pluto
    {229.781, 145.1781, 0, 0.24797, 0.002898, 0, 39.539, 113.5366, 0.2086, 0, 108.944, 1.3739, 0,
     17.1514, -0.0161, 0},
    // 9 Chiron
    {34.6127752, 713.5756219, 0, 0.382270369, -0.004694073, 0, 13.66975144, 337.407213,
     2.163306646, 0, 208.1482658, 1.247724355, 0, 6.911179715, 0.011236955, 0},
    // 10 Ceres
    {108.2925, 7820.36556, 0, 0.0794314, 0, 0, 2.7672273, 71.0794444, 0, 0, 80.23555556,
     1.3960111, 0, 10.59694444, 0, 0},
    // 11 Pallas
    {106.6641667, 7806.531667, 0, 0.2347096, 0, 0, 2.7704955, 310.166111, 0, 0, 172.497222,
     1.39601111, 0, 34.81416667, 0, 0},
    // 12 Juno
    {267.685, 8256.081111, 0, 0.2562318, 0, 0, 2.6689897, 245.3752778, 0, 0, 170.137777,
     1.396011111, 0.0003083333, 13.01694444, 0, 0},
    // 13 Vesta
    {138.7733333, 9924.931111, 0, 0.0902807, 0, 0, 2.360723, 149.6386111, 0, 0, 103.2197222,
     1.396011111, 0.000308333, 7.139444444, 0, 0},
    // 14..22 Cupido, Hades, Zeus, Kronos, Apollon, Admetos, Vulkanus, Poseidon, Proserpina
    {104.5959, 138.5369, 0, 0, 0, 0, 40.99837, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {337.4517, 101.2176, 0, 0, 0, 0, 50.667443, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {104.0904, 80.4057, 0, 0, 0, 0, 59.214362, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {17.7346, 70.3863, 0, 0, 0, 0, 64.816896, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {138.0354, 62.5, 0, 0, 0, 0, 70.361652, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-8.678, 58.3468, 0, 0, 0, 0, 73.736476, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {55.9826, 54.2986, 0, 0, 0, 0, 77.445895, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {165.3595, 48.6486, 0, 0, 0, 0, 83.493733, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {170.73, 51.05, 0, 0, 0, 0, 79.22663, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Periodic corrections of Jupiter..Pluto, one run of doubles: for each body
// the y block, the x block and the z block, each block a base polynomial
// (c0, c1, c2) followed by its terms (amplitude AU, rate deg/century, phase
// deg). The z block has one term fewer than the others; Jupiter has none.
const double kCorrectionTerms[] = {
    // Jupiter y
    -0.001, -0.0005, 0.0045,
    0.0051, 581.7, -9.7, -0.0005, 2510.7, -12.5, -0.0026, 1313.7, -61.4, 0.0013, 2370.79, -24.6,
    -0.0013, 3599.3, 37.7, -0.001, 2574.7, 31.4, -0.00096, 6708.2, -114.5, -0.0006, 5499.4,
    -74.97, -0.0013, 1419, 54.2, 0.0006, 6339.3, -109, 0.0007, 4824.5, -50.9,
    // Jupiter x
    0.002, -0.0134, 0.0127,
    -0.0023, 676.2, 0.9, 0.00045, 2361.4, 174.9, 0.0015, 1427.5, -188.8, 0.0006, 2110.1, 153.6,
    0.0014, 3606.8, -57.7, -0.0017, 2540.2, 121.7, -0.00099, 6704.8, -22.3, -0.0006, 5480.2,
    24.5, 0.00096, 1651.3, -118.3, 0.0006, 6310.8, -4.8, 0.0007, 4826.6, 36.2,
    // Saturn y
    -0.0009, 0.0037, 0,
    0.0134, 1238.9, -16.4, -0.00426, 3040.9, -25.2, 0.0064, 1835.3, 36.1, -0.0153, 610.8, -44.2,
    -0.0015, 2480.5, -69.4,
    // Saturn x
    -0.0014, 0.0026, 0,
    0.0111, 1242.2, 78.3, -0.0045, 3034.96, 62.8, -0.0066, 1829.2, -51.5, -0.0078, 640.6, 24.2,
    -0.0016, 2363.4, -141.4,
    // Saturn z
    0.0006, -0.0002, 0,
    -0.0005, 1251.1, 43.7, 0.0005, 622.8, 13.7, 0.0003, 1824.7, -71.1, 0.0001, 2997.1, 78.2,
    // Uranus y
    -0.0021, -0.0159, 0,
    0.0299, 422.3, -17.7, -0.0049, 3035.1, -31.3, -0.0038, 945.3, 60.1, -0.0023, 1227, -4.99,
    // Uranus x
    0.0134, -0.02186, 0,
    0.0317, 404.3, 81.9, -0.00495, 3037.9, 57.3, 0.004, 993.5, -54.4, -0.0018, 1249.4, 79.2,
    // Uranus z
    -0.0003, 0.0005, 0,
    0.0005, 352.5, -54.99, 0.0001, 3027.5, 54.2, -0.0001, 1150.3, -88,
    // Neptune y
    0.1832, -0.6718, 0.2726,
    -0.1923, 175.7, 31.8, 0.0122, 542.1, 189.6, 0.0027, 1219.4, 178.1, -0.00496, 3035.6, -31.3,
    // Neptune x
    -0.1122, 0.166, -0.0544,
    -0.00496, 3035.3, 58.7, 0.0961, 177.1, -68.8, -0.0073, 630.9, 51, -0.0025, 1236.6, 78,
    // Neptune z
    0.00196, -0.0119, 0.0111,
    0.0001, 3049.3, 44.2, -0.0002, 893.9, 48.5, 7e-05, 1416.5, -25.2,
    // Pluto y
    -0.0426, 0.073, -0.029,
    0.0371, 372, -331.3, -0.0049, 3049.6, -39.2, -0.0108, 566.2, 318.3, 0.0003, 1746.5, -238.3,
    // Pluto x
    -0.0603, 0.5002, -0.6126,
    0.049, 273.97, 89.97, -0.0049, 3030.6, 61.3, 0.0027, 1075.3, -28.1, -0.0007, 1402.3, 20.3,
    // Pluto z
    0.0145, -0.0928, 0.1195,
    0.0117, 302.6, -77.3, 0.00198, 528.1, 48.6, -0.0002, 1000.4, -46.1,
};

// Terms per y and x block, and start of each body's run, Jupiter..Pluto.
// Jupiter's run holds two blocks of 3 + 3 * 11 values, the others three
// blocks of 3 + 3n, 3 + 3n and 3 + 3(n - 1).
const int kCorrectionTermCount[5] = {11, 5, 4, 4, 4};
const int kCorrectionStart[5] = {0, 72, 123, 165, 207};

static_assert(sizeof kCorrectionTerms / sizeof kCorrectionTerms[0] == 249,
              "correction table length");

// Value of one block at T; p points at its base polynomial.
double blockValue(const double *p, int terms, double t) {
  double v = p[0] + p[1] * t + p[2] * t * t;
  for (int k = 0; k < terms; k++) {
    const double *term = p + 3 + 3 * k;
    v += term[0] * std::cos((term[1] * t + term[2]) * kRadPerDeg);
  }
  return v;
}

}  // namespace

// orbitRecordOf
// Given:    obj   object number
// Returned: its record in orbitalElements: 0 for the Earth and the Sun
//           (0, 1), obj - 2 for Mercury..Vesta (3..15), obj - 19 for the
//           uranian bodies (33..41); -1 for any other object
int orbitRecordOf(int obj) {
  if (obj == oEarth || obj == oSun) return 0;
  if (obj >= oMercury && obj <= oVesta) return obj - 2;
  if (isUranian(obj)) return obj - 19;
  return -1;
}

// InitializeOrbitalElements
// Returned: orbitalElements   the default element table
void InitializeOrbitalElements() {
  std::memcpy(orbitalElements, kDefaultElements, sizeof orbitalElements);
}

// outerPlanetCorrection
// Given:    obj   object 6..10 (Jupiter..Pluto)
//           t     Julian centuries from JD 2415020.0
// Returned: dx, dy, dz   corrections of the heliocentric ecliptic x, y, z,
//                        AU (dz is 0 for Jupiter); 0 for other objects
void outerPlanetCorrection(int obj, double t, double *dx, double *dy, double *dz) {
  *dx = *dy = *dz = 0.0;
  if (obj < oJupiter || obj > oPluto) return;
  int body = obj - oJupiter;
  int n = kCorrectionTermCount[body];
  const double *p = kCorrectionTerms + kCorrectionStart[body];
  *dy = blockValue(p, n, t);
  p += 3 + 3 * n;
  *dx = blockValue(p, n, t);
  if (obj != oJupiter) {
    p += 3 + 3 * n;
    *dz = blockValue(p, n - 1, t);
  }
}
