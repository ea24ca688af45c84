// The space chart (_S): rectangular coordinates and distance of the bodies
// about the chart's centre.
#pragma once

#include <vector>

struct SpaceRow {
  int obj;            // object number
  double lonDeg;      // zodiac longitude, degrees
  double xyz[3];      // ecliptic x, y, z about the centre, AU
  double lengthAu;    // distance from the centre, AU
};

// The listed objects of the current chart, in object order.
std::vector<SpaceRow> ComputeSpaceChart();
void PrintSpaceChart();
