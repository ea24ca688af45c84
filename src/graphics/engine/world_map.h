// The world map, the globes and the constellation map (chart modes 9, 11,
// 12 and 13): the projections from map degrees to chart units, and the
// drawing of the coastlines or constellation boundaries through them.
#pragma once

// Where one map point lands on the chart.
struct MapScreenPoint {
  int x, y;
  bool visible;  // false: on the far side of a globe (the pen is lifted)
};

// The projection in force for one drawing.
struct MapProjection {
  int kind;          // kFlatMap, kGlobe, kPolarGlobe
  int rotationDeg;   // r: _XG/_XW/_XP degrees, 0..359
  double tiltDeg;    // t: globe tilt, degrees
  int scale;         // s: map units per degree (the glyph scale)
  bool elliptical;   // _XW0: rows squeezed toward the centre
  bool southView;    // polar globe with _Xi: the southern hemisphere
  int width, height; // W, H
};

constexpr int kFlatMap = 0;
constexpr int kGlobe = 1;
constexpr int kPolarGlobe = 2;

// mapColumnDeg
// Given:    lonWestDeg   geographic longitude, degrees, west positive
//           rotationDeg  map rotation r, degrees
// Returned: map x, degrees 0..359 (east of the meridian at r - 181 grows)
int mapColumnDeg(double lonWestDeg, int rotationDeg);

// projectMapPoint
// Given:    p      the projection
//           xDeg   map x, degrees (flat maps: already rotated; globes: not)
//           yDeg   map y, degrees 0..180 from the north (co-latitude)
// Returned: the chart point; flat maps are always visible
// Notes:    Flat: (s x, s y), the elliptical form squeezing x toward 180 s
//           by the row's half width. Globe: the longitude x + r, tilted
//           about the axis through its longitude 0, hidden beyond 180.
//           Polar: the angle 270 - r - x around the centre (x + r + 90 for
//           the south view), hidden beyond the equator.
MapScreenPoint projectMapPoint(const MapProjection &p, double xDeg, double yDeg);

// The projection of the current settings for a mode 9, 11, 12 or 13 chart.
MapProjection currentMapProjection(int mode);

// Draws the coastlines (or with _XF the constellations) of the current
// settings in the projection; astroGraph draws the coastlines in the
// foreground colour and no constellations.
void DrawWorldMap(const MapProjection &p, bool astroGraph);

#include <vector>

#include "graphics/engine/sky_charts_graphic.h"

// computeOverheadObjects
// Given:    p   the projection; the current chart's lines (computeAstroGraph)
// Returned: the shown objects standing overhead, each at the map point of
//           its culminating line and declination (with _XF at 360 less its
//           right ascension on the sky map), visible ones only, glyphs
//           spread
std::vector<PlacedObject> computeOverheadObjects(const MapProjection &p);

// Draws them: glyphs from the highest object down, then a big dot each.
void DrawOverheadObjects(const std::vector<PlacedObject> &objects);
