// Planetary grid: the vertex rings of the icosahedron and dodecahedron in
// latitude and longitude, and the edges joining them ring to ring.
#include "graphics/engine/planetary_grid.h"

#include <cmath>

#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr double kDegPerRadian = 180.0 / 3.14159265358979323846;
constexpr int kRingSize = 5;
constexpr double kRingStepDeg = 72.0;      // between the vertices of a ring
constexpr double kRingOffsetDeg = 36.0;    // between a ring and the next one down
constexpr int kIcosahedronColor = 6;       // general colours
constexpr int kDodecahedronColor = 4;

double Wrap360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0.0 ? x + 360.0 : x;
}

// The icosahedron's ring latitude: with a vertex at each pole the other ten
// stand atan(1/2) = asin(1 / sqrt 5) from the equator.
double IcosahedronRingLatDeg() { return std::asin(1.0 / std::sqrt(5.0)) * kDegPerRadian; }

// The dodecahedron's ring latitudes. With edge a its circumradius is
// sqrt 3 phi a / 2 and a face's circumradius a / (2 cos 54 deg), so a
// vertex of the face round the pole stands asin(1 / (sqrt 3 phi cos 54))
// from the pole (52.62 deg of latitude); the next vertex down the same
// meridian is one edge further, an edge spanning 2 asin(1 / (sqrt 3 phi))
// (10.81 deg of latitude).
double GoldenRatio() { return (std::sqrt(5.0) + 1.0) / 2.0; }
double DodecahedronPolarCoLatDeg() {
  const double cos54 = std::cos(54.0 / kDegPerRadian);
  return std::asin(1.0 / (std::sqrt(3.0) * GoldenRatio() * cos54)) * kDegPerRadian;
}
double DodecahedronEdgeDeg() {
  return 2.0 * std::asin(1.0 / (std::sqrt(3.0) * GoldenRatio())) * kDegPerRadian;
}

GridVertex Vertex(double xDeg, double latDeg) { return {Wrap360(xDeg), 90.0 - latDeg}; }

void DrawEdges(const MapProjection &p, const std::vector<GridEdge> &edges) {
  for (const GridEdge &e : edges) {
    const MapScreenPoint a = projectMapPoint(p, e.a.xDeg, e.a.yDeg);
    const MapScreenPoint b = projectMapPoint(p, e.b.xDeg, e.b.yDeg);
    DrawWrapLine(a.x, a.y, b.x, b.y, 1, gd.width - 2);
  }
}

}  // namespace

PlanetaryGrid computePlanetaryGrid(int rotationDeg) {
  PlanetaryGrid g;
  const double r = rotationDeg;
  const double ico = IcosahedronRingLatDeg();
  const double polar = 90.0 - DodecahedronPolarCoLatDeg();
  const double belt = polar - DodecahedronEdgeDeg();
  for (int k = 0; k < kRingSize; k++) {
    const double north = r + kRingStepDeg * k;    // northern icosahedron ring
    const double south = north + kRingOffsetDeg;  // southern one, between them
    const double next = north + kRingStepDeg;
    // Icosahedron: pole to ring, along each ring, and the zigzag of the
    // belt between the rings.
    g.icosahedron.push_back({Vertex(north, 90.0), Vertex(north, ico)});
    g.icosahedron.push_back({Vertex(south, -90.0), Vertex(south, -ico)});
    g.icosahedron.push_back({Vertex(north, ico), Vertex(next, ico)});
    g.icosahedron.push_back({Vertex(south, -ico), Vertex(south + kRingStepDeg, -ico)});
    g.icosahedron.push_back({Vertex(north, ico), Vertex(south, -ico)});
    g.icosahedron.push_back({Vertex(next, ico), Vertex(south, -ico)});
    // Dodecahedron: the pentagon round each pole, its spokes down to the
    // belt rings, and the zigzag between the belt rings. The northern rings
    // sit over the icosahedron's southern vertices and the other way round.
    const double up = south, down = north;
    g.dodecahedron.push_back({Vertex(up, polar), Vertex(up + kRingStepDeg, polar)});
    g.dodecahedron.push_back({Vertex(up, polar), Vertex(up, belt)});
    g.dodecahedron.push_back({Vertex(up, belt), Vertex(down, -belt)});
    g.dodecahedron.push_back({Vertex(up, belt), Vertex(down + kRingStepDeg, -belt)});
    g.dodecahedron.push_back({Vertex(down, -belt), Vertex(down, -polar)});
    g.dodecahedron.push_back({Vertex(down, -polar), Vertex(down + kRingStepDeg, -polar)});
  }
  return g;
}

void DrawPlanetaryGrid(const MapProjection &p, const PlanetaryGrid &grid) {
  SetDrawColor(gd.colors.general[kIcosahedronColor]);
  DrawEdges(p, grid.icosahedron);
  SetDrawColor(gd.colors.general[kDodecahedronColor]);
  DrawEdges(p, grid.dodecahedron);
}
