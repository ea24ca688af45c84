// The distribution of a chart's objects over the signs, elements, modes,
// houses and hemispheres, as the position listing and the graphic side
// panel show it.
#pragma once

// Objects of the current chart counted by sign, element, mode, polarity,
// house and hemisphere. Objects that are restricted or the central object
// are not counted; the house counts leave out the house cusp objects 21..32.
struct DistributionCounts {
  int total;              // objects counted
  int sign[13];           // per sign 1..12
  int elementMode[4][3];  // per element (fire, earth, air, water) and mode
  int element[4];         // per element
  int mode[3];            // per mode: cardinal, fixed, mutable
  int positive;           // in odd-numbered signs
  int negative;           // in even-numbered signs
  int firstSixSigns;      // in signs 1..6
  int lastSixSigns;       // in signs 7..12
  int withHouse;          // objects that are not house cusps
  int house[13];          // per house 1..12
  int houseKind[3];       // angular, succedent, cadent
  int housesAbove;        // houses 7..12
  int housesBelow;        // houses 1..6
  int housesEast;         // houses 10..12 and 1..3
  int housesWest;         // houses 4..9
};

extern DistributionCounts distribution;

// Fills distribution from cp0, the restrictions and the central object.
void FillDistributionCounts();
