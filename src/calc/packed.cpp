// The packed sexagesimal notation: H.MM hours and D.MM degrees, where the two
// digits after the point are minutes.
#include "calc/packed.h"

#include <cmath>

#include "calc/constants.h"

// signum
// Given:    x   any value
// Returned: 0 for 0, 1 for positive, -1 for negative x
// Notes:    NaN gives 0.
double signum(double x) {
  if (x > 0.0) return 1.0;
  if (x < 0.0) return -1.0;
  return 0.0;
}

// unpack
// Given:    packed   hours H.MM or degrees D.MM, any sign (13.30 = 13h30m)
// Returned: decimal hours or degrees with the same sign (13.5)
// Notes:    The minutes are the fraction times 5/3, so minutes of 60 or more
//           come out as more than one whole unit; callers check ranges.
double unpack(double packed) {
  double a = std::fabs(packed);
  double whole = std::floor(a);
  return signum(packed) * (whole + (a - whole) * kUnpackFactor);
}

// pack
// Given:    decimal   decimal hours or degrees, any sign (13.5)
// Returned: the packed H.MM or D.MM form with the same sign (13.3)
double pack(double decimal) {
  double a = std::fabs(decimal);
  double whole = std::floor(a);
  return signum(decimal) * (whole + (a - whole) * kPackFactor);
}
