/*
 * Narrows a bracket around a sign change, at the cost of one call of g per halving.
 */
#include "support/bisect.h"

#include <cmath>

double Bisect(const std::function<double(double)> &g, double a, double b) {
  double ga = g(a), gb = g(b);
  if ((ga > 0.0) == (gb > 0.0)) return NAN;
  // 1e-8 day is 0.864 ms; a one-day bracket gets there in 27 halvings.
  while (b - a > 1e-8) {
    double m = 0.5 * (a + b), gm = g(m);
    if ((gm > 0.0) == (ga > 0.0))
      a = m, ga = gm;
    else
      b = m;
  }
  return 0.5 * (a + b);
}
