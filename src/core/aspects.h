// The aspect numbers, 1..kAspectCount, in the order of the aspect tables
// (_A n uses the first n).
#pragma once

constexpr int kAspectCount = 18;

enum AspectNumber {
  kNoAspect = 0,
  kConjunction = 1, kOpposition, kSquare, kTrine, kSextile, kInconjunct,
  kSemisextile, kSemisquare, kSesquiquadrate, kQuintile, kBiquintile,
  kSemiquintile, kSeptile, kNovile, kBinovile, kBiseptile, kTriseptile,
  kQuatronovile,
};
static_assert(kQuatronovile == kAspectCount, "one name per aspect");

// With parallels on (_gp, _ap) aspects 1 and 2 of the grid are these.
constexpr int kParallel = kConjunction;
constexpr int kContraparallel = kOpposition;
