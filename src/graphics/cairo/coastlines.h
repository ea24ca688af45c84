// The world's coastlines for the themed map: closed rings of (east
// longitude, latitude) points in degrees.
#pragma once

#include <vector>

namespace render {

struct CoastRing {
  std::vector<float> lonLat;  // east longitude, latitude, east longitude, ...
};

// The rings of the land, decoded once.
const std::vector<CoastRing> &Coastlines();

}  // namespace render
