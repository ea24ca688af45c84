// The planetary grid of the modified world map (mode 11 with _Xi): the edges
// of an icosahedron and of its dual dodecahedron laid over the flat map as
// straight segments between their vertices in map degrees.
#pragma once

#include <vector>

#include "graphics/engine/world_map.h"

// One end of an edge in map degrees: x along the strip, already rotated,
// [0, 360); y the co-latitude, 0 at the north pole.
struct GridVertex {
  double xDeg, yDeg;
};

struct GridEdge {
  GridVertex a, b;
};

struct PlanetaryGrid {
  std::vector<GridEdge> icosahedron;   // 30 edges
  std::vector<GridEdge> dodecahedron;  // 30 edges
};

// computePlanetaryGrid
// Given:    rotationDeg   map rotation r, degrees
// Returned: the 30 edges of each solid in map degrees
// Notes:    The icosahedron has a vertex at each pole and two rings of five
//           at latitudes +-asin(1/sqrt 5) (26.565 deg), the northern ring at
//           map x = r + 72 k, the southern one 36 degrees on. The
//           dodecahedron's vertices are the centres of the icosahedron's
//           faces: rings at +-52.623 and +-10.812 deg, the northern two at
//           r + 36 + 72 k, the southern two at r + 72 k. An edge to a pole
//           runs along its other end's meridian, so its pole end takes that
//           end's x.
PlanetaryGrid computePlanetaryGrid(int rotationDeg);

// Draws the icosahedron in general colour 6, then the dodecahedron in
// general colour 4, each edge wrapped across the map's side edges.
void DrawPlanetaryGrid(const MapProjection &p, const PlanetaryGrid &grid);
