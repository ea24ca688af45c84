// Root finding for the search tests: the exact moment of an event worked out
// independently of the program's own stepping.
#pragma once

#include <functional>

// The root of g in [a, b] (Julian days) by bisection to a millisecond; NaN
// when g does not change its sign there.
double Bisect(const std::function<double(double)> &g, double a, double b);
