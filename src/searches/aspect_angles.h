// The aspects in use ordered by angle, so that a search step finds the few
// whose angle lies between two separations without trying every aspect.
#pragma once

#include <cstdint>

#include "core/aspects.h"

// Whole degrees of a separation, 0..180, and one more.
constexpr int kSeparationDegrees = 182;

struct AspectAngles {
  int count;                           // aspects in use
  double angle[kAspectCount];          // ascending
  int aspect[kAspectCount];            // the aspect of each angle
  int firstFrom[kSeparationDegrees];   // first entry of angle >= the whole degree
};

// Orders aspects 1..aspects by their angles (aspectAngle); aspects of one
// angle keep the order of their numbers.
void IndexAspectAngles(int aspects, AspectAngles *x);

// Bit k set for every aspect k in use whose angle lies within [loDeg, hiDeg]
// (loDeg at most 180).
inline uint32_t AspectsWithin(const AspectAngles &x, double loDeg, double hiDeg) {
  uint32_t within = 0;
  for (int i = loDeg > 0.0 ? x.firstFrom[static_cast<int>(loDeg)] : 0;
       i < x.count && x.angle[i] <= hiDeg; i++)
    if (x.angle[i] >= loDeg) within |= 1u << x.aspect[i];
  return within;
}
