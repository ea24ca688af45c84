// The planetary grid over the modified world map (_XW _Xi) of the
// Seattle chart (20 August 1995, 10:30 pm, zone 5, 122W20 47N36). The
// expected solids are built here on their own: the icosahedron from the
// corners of the three golden rectangles (0, +-1, +-phi), turned so that one
// corner is the north pole, and the dodecahedron from the centres of its
// faces; the edges are the pairs of vertices at the shortest distance. The
// grid's edges must be those, and the BMP read back by netpbm must hold the
// solids' colours along them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/planetary_grid.h"
#include "support/drawn_chart_fixture.h"
#include "support/picture_files.h"

namespace {

using Vec = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTolDeg = 1e-9;   // vertex positions, degrees
constexpr int kDkCyan = 6, kMaroon = 1;  // general colours 6 and 4 by default

double Dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Unit(const Vec &a) {
  const double n = std::sqrt(Dot(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}
double Wrap360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0.0 ? x + 360.0 : x;
}

// A vertex in map degrees: x (east growing) and y the co-latitude.
struct MapVertex {
  double x, y;
  bool pole;
};

struct Solid {
  std::vector<MapVertex> vertices;
  std::vector<std::pair<int, int>> edges;
};

// Pairs of points whose distance is the smallest one among them.
std::vector<std::pair<int, int>> ShortestPairs(const std::vector<Vec> &v) {
  double best = 1e9;
  for (size_t i = 0; i < v.size(); i++)
    for (size_t j = i + 1; j < v.size(); j++) best = std::min(best, 1.0 - Dot(v[i], v[j]));
  std::vector<std::pair<int, int>> pairs;
  for (size_t i = 0; i < v.size(); i++)
    for (size_t j = i + 1; j < v.size(); j++)
      if (1.0 - Dot(v[i], v[j]) < best + 1e-9) pairs.push_back({int(i), int(j)});
  return pairs;
}

// Both solids with a corner of the icosahedron at the north pole and one of
// its northern corners at map x = rotation.
void BuildSolids(int rotationDeg, Solid *ico, Solid *dodeca) {
  const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<Vec> v;
  for (double a : {-1.0, 1.0})
    for (double b : {-phi, phi}) {
      v.push_back(Unit({0.0, a, b}));
      v.push_back(Unit({a, b, 0.0}));
      v.push_back(Unit({b, 0.0, a}));
    }
  // Turn the corner (0, 1, phi) onto the z axis: a rotation about the x axis.
  const double t = std::atan2(1.0, phi);
  for (Vec &p : v) p = {p[0], p[1] * std::cos(t) - p[2] * std::sin(t),
                        p[1] * std::sin(t) + p[2] * std::cos(t)};
  const std::vector<std::pair<int, int>> icoEdges = ShortestPairs(v);
  // The faces: three corners joined to each other.
  std::vector<Vec> centres;
  for (size_t i = 0; i < v.size(); i++)
    for (size_t j = i + 1; j < v.size(); j++)
      for (size_t k = j + 1; k < v.size(); k++) {
        auto joined = [&](size_t a, size_t b) {
          for (const auto &e : icoEdges)
            if ((e.first == int(a) && e.second == int(b)) || (e.first == int(b) && e.second == int(a)))
              return true;
          return false;
        };
        if (joined(i, j) && joined(j, k) && joined(i, k))
          centres.push_back(Unit({v[i][0] + v[j][0] + v[k][0], v[i][1] + v[j][1] + v[k][1],
                                  v[i][2] + v[j][2] + v[k][2]}));
      }
  // Longitudes counted from a northern corner of the icosahedron.
  double zeroDeg = 0.0;
  for (const Vec &p : v)
    if (p[2] > 0.1 && p[2] < 0.9) zeroDeg = std::atan2(p[1], p[0]) * 180.0 / kPi;
  auto toMap = [&](const Vec &p) {
    const double latDeg = std::asin(std::max(-1.0, std::min(1.0, p[2]))) * 180.0 / kPi;
    const bool pole = std::fabs(std::fabs(p[2]) - 1.0) < 1e-12;
    const double x = pole ? 0.0 : Wrap360(std::atan2(p[1], p[0]) * 180.0 / kPi - zeroDeg + rotationDeg);
    return MapVertex{x, 90.0 - latDeg, pole};
  };
  ico->vertices.clear();
  dodeca->vertices.clear();
  for (const Vec &p : v) ico->vertices.push_back(toMap(p));
  for (const Vec &p : centres) dodeca->vertices.push_back(toMap(p));
  ico->edges = icoEdges;
  dodeca->edges = ShortestPairs(centres);
}

double XDistance(double a, double b) {
  const double d = std::fabs(Wrap360(a) - Wrap360(b));
  return std::min(d, 360.0 - d);
}

// The expected edge a-b matches the grid's edge e; a pole end has no
// longitude of its own and takes its other end's.
bool SameEnd(const MapVertex &m, const GridVertex &g, const MapVertex &other) {
  const double x = m.pole ? other.x : m.x;
  return std::fabs(m.y - g.yDeg) < kTolDeg && XDistance(x, g.xDeg) < kTolDeg;
}
bool SameEdge(const MapVertex &a, const MapVertex &b, const GridEdge &e) {
  return (SameEnd(a, e.a, b) && SameEnd(b, e.b, a)) || (SameEnd(a, e.b, b) && SameEnd(b, e.a, a));
}

class PlanetaryGridTest : public DrawnChartTest {};

// The golden-rectangle solids give the rings the grid is built from: the
// icosahedron's corners at +-26.565 degrees, the dodecahedron's at
// +-52.623 and +-10.812, and the same 30 edges each.
TEST_F(PlanetaryGridTest, EdgesAreThoseOfTheSolids) {
  for (int rotation : {0, 100, 359}) {
    SCOPED_TRACE(rotation);
    Solid ico, dodeca;
    BuildSolids(rotation, &ico, &dodeca);
    ASSERT_EQ(ico.vertices.size(), 12u);
    ASSERT_EQ(ico.edges.size(), 30u);
    ASSERT_EQ(dodeca.vertices.size(), 20u);
    ASSERT_EQ(dodeca.edges.size(), 30u);
    for (const MapVertex &m : ico.vertices)
      if (!m.pole) {
        EXPECT_NEAR(std::fabs(90.0 - m.y), std::atan(0.5) * 180.0 / kPi, kTolDeg);
      }
    for (const MapVertex &m : dodeca.vertices) {
      const double lat = std::fabs(90.0 - m.y);
      EXPECT_TRUE(std::fabs(lat - 52.6226) < 1e-4 || std::fabs(lat - 10.8123) < 1e-4) << lat;
    }
    const PlanetaryGrid g = computePlanetaryGrid(rotation);
    const struct {
      const char *id;
      const Solid &solid;
      const std::vector<GridEdge> &edges;
    } solids[] = {{"icosahedron", ico, g.icosahedron}, {"dodecahedron", dodeca, g.dodecahedron}};
    for (const auto &s : solids) {
      ASSERT_EQ(s.edges.size(), 30u) << s.id;
      for (const auto &[i, j] : s.solid.edges) {
        int found = 0;
        for (const GridEdge &e : s.edges)
          found += SameEdge(s.solid.vertices[i], s.solid.vertices[j], e);
        EXPECT_EQ(found, 1) << s.id << " edge " << i << "-" << j << " at x "
                            << s.solid.vertices[i].x << "/" << s.solid.vertices[j].x << " y "
                            << s.solid.vertices[i].y << "/" << s.solid.vertices[j].y;
      }
    }
  }
}

// On the 720 x 360 map every edge is a straight run in its solid's colour
// between the vertices at s times their map degrees, across the side edges
// where it wraps; the icosahedron's corners are lit. Without _Xi, and on
// the elliptical form, there is no grid.
TEST_F(PlanetaryGridTest, EdgesDrawnOnTheMap) {
  us.graphicsChartMode = 11;
  us.modifiedChart = true;
  us.showLabels = false;  // no glyphs over the lines
  for (int rotation : {0, 100}) {
    SCOPED_TRACE(rotation);
    us.mapDegrees = rotation;
    const Picture pic = Draw("grid" + std::to_string(rotation) + ".bmp");
    ASSERT_EQ(pic.width, 720);
    ASSERT_EQ(pic.height, 360);
    auto litNear = [&](double xDeg, double yDeg, int color) {
      const int x = static_cast<int>(std::lround(2.0 * Wrap360(xDeg))) % 720;
      const int y = static_cast<int>(std::lround(2.0 * yDeg));
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          const int px = x + dx, py = y + dy;
          if (px >= 0 && px < 720 && py >= 0 && py < 360 && pic.At(px, py) == Rgb(color))
            return true;
        }
      return false;
    };
    Solid ico, dodeca;
    BuildSolids(rotation, &ico, &dodeca);
    const struct {
      const char *id;
      const Solid &solid;
      int color;
    } solids[] = {{"icosahedron", ico, kDkCyan}, {"dodecahedron", dodeca, kMaroon}};
    for (const auto &s : solids) {
      int samples = 0, lit = 0;
      for (const auto &[i, j] : s.solid.edges) {
        MapVertex a = s.solid.vertices[i], b = s.solid.vertices[j];
        if (a.pole) a.x = b.x;
        if (b.pole) b.x = a.x;
        // The shorter way round: an edge never spans half the map.
        double bx = b.x;
        if (bx - a.x > 180.0) bx -= 360.0;
        if (a.x - bx > 180.0) bx += 360.0;
        int edgeLit = 0, edgeSamples = 0;
        for (int k = 1; k <= 9; k++) {
          const double x = a.x + (bx - a.x) * k / 10.0, y = a.y + (b.y - a.y) * k / 10.0;
          const double px = 2.0 * Wrap360(x);
          if (px < 3.0 || px > 716.0) continue;  // the border covers the side columns
          edgeSamples++;
          edgeLit += litNear(x, y, s.color);
        }
        samples += edgeSamples;
        lit += edgeLit;
        EXPECT_GE(edgeLit, edgeSamples - 2) << s.id << " edge " << i << "-" << j;
      }
      EXPECT_GE(lit * 100, samples * 97) << s.id;  // a few may lie under a body's dot
    }
    for (const MapVertex &m : ico.vertices) {
      if (m.pole || 2.0 * m.x < 3.0) continue;
      EXPECT_TRUE(litNear(m.x, m.y, kDkCyan)) << m.x << "," << m.y;
    }
  }
  us.modifiedChart = false;
  const Picture plain = Draw("plain.bmp");
  EXPECT_EQ(CountColor(plain, kDkCyan), 0);
  EXPECT_EQ(CountColor(plain, kMaroon), 0);
  us.modifiedChart = true;
  us.mollweideMap = true;
  const Picture elliptical = Draw("elliptical.bmp");
  EXPECT_EQ(CountColor(elliptical, kDkCyan), 0);
  EXPECT_EQ(CountColor(elliptical, kMaroon), 0);
}

}  // namespace
