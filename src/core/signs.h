// Sign arithmetic: signs 1 (Aries) .. 12 (Pisces), houses alike.
#pragma once

#include <cmath>

constexpr int kSignCount = 12;
constexpr double kDegPerSign = 30.0;  // degrees of zodiac per sign

// Any integer wrapped into 1..12; defined for the lowest and highest int.
constexpr int wrapSign(int sign) {
  // Wide arithmetic: sign - 1 must not overflow for the lowest int.
  int r = static_cast<int>((static_cast<long long>(sign) - 1) % kSignCount);
  if (r < 0) r += kSignCount;
  return r + 1;
}
// The sign (or house) across the zodiac from sign.
constexpr int opposite(int sign) { return wrapSign(sign + kSignCount / 2); }
// Sign of a longitude in degrees [0, 360): 1..12. A hair outside the range
// wraps; a value beyond any int (or not a number) has no sign: Aries.
inline int signOf(double lonDeg) {
  if (!(std::fabs(lonDeg) < 1e9)) return 1;
  return wrapSign(static_cast<int>(std::floor(lonDeg / kDegPerSign)) + 1);
}
// Longitude of the start of sign 1..12, degrees; in doubles, so that any
// int (a sign word as typed) gives a number.
constexpr double signStartDeg(double sign) { return (sign - 1.0) * kDegPerSign; }
