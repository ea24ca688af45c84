// World map, globes and constellation map: coastline and boundary paths
// projected point by point and joined by lines, the pen lifted where a path
// leaves the map strip or turns to the far side of a globe.
#include "graphics/engine/world_map.h"

#include <algorithm>
#include <cmath>

#include "calc/astro_graph.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/device.h"
#include "graphics/engine/map_data.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr double kRadPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kPrimeMeridianColumn = 181;  // map x of longitude 0 at rotation 0
constexpr char kRegionName[] = "%s\n";     // one line per coastline record

// The % operator keeps the sign of its left side, so the second addition lifts negatives into
// 0..359: -10 stays -10, then becomes 350.
int Wrap360(int x) { return ((x % 360) + 360) % 360; }
double Wrap360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0.0 ? x + 360.0 : x;
}

// The point (lonDeg, latDeg) turned by tiltDeg about the axis through
// longitude 0.
void Tilt(double tiltDeg, double *lonDeg, double *latDeg) {
  // Works on the unit vector of the point. Its x component lies along the tilt axis and stays as
  // it is, so only y and z turn. With a tilt of 90, the point (90, 0) has y = 1 and z = 0 and ends
  // at latitude 90.
  const double lon = *lonDeg * kRadPerDegree, lat = *latDeg * kRadPerDegree;
  const double t = tiltDeg * kRadPerDegree;
  const double x = std::cos(lat) * std::cos(lon);
  const double y = std::cos(lat) * std::sin(lon);
  const double z = std::sin(lat);
  const double y2 = y * std::cos(t) - z * std::sin(t);
  const double z2 = y * std::sin(t) + z * std::cos(t);
  *lonDeg = Wrap360(std::atan2(y2, x) / kRadPerDegree);
  *latDeg = std::asin(std::max(-1.0, std::min(1.0, z2))) / kRadPerDegree;
}

// A path drawn point by point: the pen is lifted over hidden points, over
// points reached without drawing and, on flat maps, across the strip edge.
class MapPen {
 public:
  // Only a reference to the projection is kept, so the projection must outlive the pen.
  explicit MapPen(const MapProjection &p) : p_(p) {}
  void Lift() { down_ = false; }
  // xDeg as projectMapPoint takes it.
  void MoveTo(double xDeg, double yDeg, bool draw) {
    const MapScreenPoint q = projectMapPoint(p_, xDeg, yDeg);
    // On flat maps a step of more than 180 degrees is taken as a wrap: going from 359 to 0 would
    // otherwise draw a line across the whole map.
    const bool join = down_ && draw && q.visible &&
                      !(p_.kind == kFlatMap && std::fabs(xDeg - lastX_) > 180.0);
    if (join) DrawLine(last_.x, last_.y, q.x, q.y, 0);
    // Set even when nothing was drawn, so a move without drawing still gives the next line its
    // start.
    down_ = q.visible;
    last_ = q;
    lastX_ = xDeg;
  }

 private:
  const MapProjection &p_;
  bool down_ = false;
  MapScreenPoint last_{};
  double lastX_ = 0.0;
};

// Points every 5 degrees behind the sky map, brighter on the 1h and 10
// degree lines.
void DrawSkyGrid(const MapProjection &p) {
  for (int y = 5; y <= 175; y += 5) {
    for (int x = 5; x <= 360; x += 5) {
      // A point is bright only where both lines meet: (15, 10) is bright, (15, 5) is dim.
      SetDrawColor(x % 15 == 0 && y % 10 == 0 ? gd.colors.foreground : gd.colors.dim);
      DrawPoint(x * p.scale, y * p.scale);
    }
  }
}

// The record's own colour, whatever the chart draws it in.
int RegionColor(const WorldPath &path) {
  return path.colorDigit == 0 ? generalColor[7] : rainbowColor[path.colorDigit];
}

void DrawCoastlines(const MapProjection &p, bool astroGraph) {
  // A banded bitmap draws the map once per band; the names are listed once.
  const bool listNames = us.polarGlobeVariant && gd.fileOutput && !gd.regionNamesListed;
  WorldPath path;
  for (int record = 0; DecodeWorldRecord(record, &path); record++) {
    if (listNames) {
      SetAnsiColor(RegionColor(path));
      PrintF(kRegionName, path.name.c_str());
    }
    int color;
    if (astroGraph)
      color = gd.colors.foreground;
    else if (p.kind != kFlatMap && us.modifiedChart)
      color = gd.colors.dim;
    else
      color = path.colorDigit == 0 ? gd.colors.general[7] : gd.colors.rainbow[path.colorDigit];
    SetDrawColor(color);
    // A new pen for each record keeps the end of one path from being joined to the start of the
    // next.
    MapPen pen(p);
    for (const MapPoint &m : path.points) {
      // Flat maps are rotated here, while globes pass 0 because projectMapPoint adds the rotation
      // itself; doing both would turn the globe twice.
      const int x = p.kind == kFlatMap ? mapColumnDeg(m.x, p.rotationDeg)
                                       : mapColumnDeg(m.x, 0);
      pen.MoveTo(x, 90 - m.y, m.draw);
    }
  }
  if (listNames) {
    SetAnsiColor(-1);
    gd.regionNamesListed = true;
  }
}

void DrawConstellations(const MapProjection &p) {
  const bool flatOrGlobeModified = us.modifiedChart;
  ConstellationPath path;
  for (int n = 1; n <= kConstellationCount; n++) {
    // The box below starts from points[0], so an empty path has to be skipped first.
    if (!DecodeConstellation(n, &path) || path.points.empty()) continue;
    SetDrawColor(flatOrGlobeModified ? gd.colors.general[7] : gd.colors.rainbow[6]);
    MapPen pen(p);
    // The box is measured on the stored x values, before wrapping and rotation, so that a path cut
    // by the map edge does not stretch it over the full width.
    int minX = path.points[0].x, maxX = minX, minY = path.points[0].y, maxY = minY;
    for (const MapPoint &m : path.points) {
      minX = std::min(minX, m.x);
      maxX = std::max(maxX, m.x);
      minY = std::min(minY, m.y);
      maxY = std::max(maxY, m.y);
      const int x = p.kind == kFlatMap ? Wrap360(m.x + p.rotationDeg) : Wrap360(m.x);
      pen.MoveTo(x, m.y, m.draw);
    }
    // Label positions count in eighths of the box from 1: 1 is the low edge, 5 the middle, 9 the
    // high edge. With x from 100 to 180 and labelX 5 this gives 100 + 80 * 4 / 8 = 140.
    int lx = minX + (maxX - minX) * (path.labelX - 1) / 8;
    const int ly = minY + (maxY - minY) * (path.labelY - 1) / 8;
    lx = Wrap360(lx);
    if (p.kind == kFlatMap) lx = Wrap360(lx + p.rotationDeg);
    const MapScreenPoint q = projectMapPoint(p, lx, ly);
    // Only the label is dropped here; the visible part of the boundary has already been drawn.
    if (!q.visible) continue;
    SetDrawColor(us.modifiedChart ? gd.colors.dim : gd.colors.general[5]);
    DrawText(kConstellationNames[n], q.x, q.y, 0);
  }
}

// The outline of the elliptical form: both ends of every row.
void DrawEllipticalOutline(const MapProjection &p) {
  SetDrawColor(gd.colors.foreground);
  for (int y = 0; y <= 180; y++) {
    const MapScreenPoint l = projectMapPoint(p, 0, y), r = projectMapPoint(p, 360, y);
    // Each row is joined to the next one; the clamp keeps the last step at 180 instead of running
    // past the pole.
    const MapScreenPoint l2 = projectMapPoint(p, 0, std::min(y + 1, 180));
    const MapScreenPoint r2 = projectMapPoint(p, 360, std::min(y + 1, 180));
    DrawLine(l.x, l.y, l2.x, l2.y, 0);
    DrawLine(r.x, r.y, r2.x, r2.y, 0);
  }
}

}  // namespace

int mapColumnDeg(double lonWestDeg, int rotationDeg) {
  // Rounding comes before wrapping, so the result cannot become 360. Longitude 75 west at rotation
  // 0 gives -75 + 181 = 106.
  return Wrap360(static_cast<int>(std::lround(rotationDeg - lonWestDeg)) + kPrimeMeridianColumn);
}

MapScreenPoint projectMapPoint(const MapProjection &p, double xDeg, double yDeg) {
  MapScreenPoint q{0, 0, true};
  if (p.kind == kFlatMap) {
    double x = xDeg;
    if (p.elliptical) {
      const double dy = yDeg - 90.0;
      // The half width of a circle of radius 90 at this row. At y = 36, dy is -54 and the half
      // width 72, so x = 360 moves to 180 + 180 * 72 / 90 = 324. The inner max keeps the root
      // defined for rows outside 0..180.
      const double halfWidth = std::round(std::sqrt(std::max(0.0, 90.0 * 90.0 - dy * dy)));
      x = 180.0 + (xDeg - 180.0) * halfWidth / 90.0;
    }
    q.x = static_cast<int>(std::lround(p.scale * x));
    q.y = static_cast<int>(std::lround(p.scale * yDeg));
    return q;
  }
  const double rx = p.width / 2 - 1, ry = p.height / 2 - 1;
  if (p.kind == kGlobe) {
    double lon = Wrap360(xDeg + p.rotationDeg);
    double colat = yDeg;
    // The tilt follows the rotation, so its axis stays fixed to the viewer and does not turn with
    // the globe. Tilt works in latitudes, hence the change from co-latitude and back.
    if (p.tiltDeg != 0.0) {
      double lat = 90.0 - colat;
      Tilt(p.tiltDeg, &lon, &lat);
      colat = 90.0 - lat;
    }
    // The near side runs from longitude 0 at the left rim through 90 at the centre to 180 at the
    // right rim. The coordinates are still worked out for hidden points.
    if (lon > 180.0) q.visible = false;
    const double l = lon * kRadPerDegree, c = colat * kRadPerDegree;
    q.x = p.width / 2 + static_cast<int>(-0.5 - std::cos(l) * std::sin(c) * rx);
    q.y = p.height / 2 + static_cast<int>(-0.5 - std::cos(c) * ry);
    return q;
  }
  // The angle grows with x in the south view and falls with x in the north view, since the two
  // poles are seen from opposite sides. The distance from the centre is the sine of the
  // co-latitude: 0 at the pole, half the radius at 30, the rim at the equator.
  const double b = (p.southView ? xDeg + p.rotationDeg + 90.0 : 270.0 - p.rotationDeg - xDeg) *
                   kRadPerDegree;
  const double c = yDeg * kRadPerDegree;
  if (p.southView ? yDeg < 90.0 : yDeg > 90.0) q.visible = false;
  q.x = p.width / 2 + static_cast<int>(std::cos(b) * rx * std::sin(c) - 0.5);
  q.y = p.height / 2 + static_cast<int>(std::sin(b) * ry * std::sin(c) - 0.5);
  return q;
}

MapProjection currentMapProjection(int mode) {
  MapProjection p{};
  p.kind = mode == 12 ? kGlobe : mode == 13 ? kPolarGlobe : kFlatMap;
  p.rotationDeg = us.mapDegrees;
  p.tiltDeg = p.kind == kGlobe ? us.globeTilt : 0.0;
  // Scale and size are copied from gd at the time of the call, so a projection made before
  // BeginMetafile enlarges them would no longer fit the drawing.
  p.scale = gd.glyphScale;
  p.elliptical = mode == 11 && us.mollweideMap;
  p.southView = p.kind == kPolarGlobe && us.modifiedChart;
  p.width = gd.width;
  p.height = gd.height;
  return p;
}

void DrawWorldMap(const MapProjection &p, bool astroGraph) {
  const bool sky = us.constellationMap && !astroGraph;
  // The grid goes first so that the boundaries lie over it. Dividing by the text scale cancels the
  // enlargement that a metafile applies to the glyph scale.
  if (sky && p.kind == kFlatMap && !p.elliptical && gd.glyphScale / gd.textScale > 2)
    DrawSkyGrid(p);
  if (sky)
    DrawConstellations(p);
  else
    DrawCoastlines(p, astroGraph);
  if (p.kind != kFlatMap) {
    SetDrawColor(gd.colors.foreground);
    DrawEllipse(0, 0, p.width - 1, p.height - 1);
  } else if (p.elliptical && !us.modifiedChart) {
    DrawEllipticalOutline(p);
  }
}

std::vector<PlacedObject> computeOverheadObjects(const MapProjection &p) {
  std::vector<PlacedObject> placed;
  const AstroGraph lines = computeAstroGraph(unpack(ciChart[kMainChart].longitude), 160, false);
  for (const AstroGraphObject &o : lines.objects) {
    const double decDeg = o.decRad / kRadPerDegree;
    double x;
    if (us.constellationMap) {
      // Right ascension grows toward the left of the sky map: 90 degrees lands at x = 270. As with
      // the coastlines, only flat maps add the rotation here.
      x = 360.0 - o.raRad / kRadPerDegree;
      if (p.kind == kFlatMap) x += p.rotationDeg;
    } else {
      x = kPrimeMeridianColumn - o.midheavenLonDeg;
      if (p.kind == kFlatMap) x += p.rotationDeg;
    }
    const MapScreenPoint q = projectMapPoint(p, Wrap360(x), 90.0 - decDeg);
    if (!q.visible) continue;
    placed.push_back({o.obj, q.x, q.y, 0, 0});
  }
  // Spreading waits until the list is complete, because each glyph has to make room for the
  // others; the glyph positions are only zeros until then.
  SpreadGlyphs(&placed, 12 * gd.glyphScale);
  return placed;
}

void DrawOverheadObjects(const std::vector<PlacedObject> &objects) {
  // Drawn from the back of the list, so earlier objects end on top where glyphs overlap. The dots
  // get a second pass so that no glyph covers them.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    DrawObjectGlyph(it->obj, it->glyphX, it->glyphY);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    SetDrawColor(gd.colors.object[it->obj]);
    DrawBigPoint(it->x, it->y);
  }
}
