// The graphic astro-graph (chart mode 9): the lines of the text astro-graph
// laid over the flat world map.
#pragma once

#include <vector>

#include "graphics/engine/world_map.h"

// A map point of a rising or setting curve, chart units; x < 0 marks the
// start of a new piece (the object is circumpolar in between).
struct AstroGraphCurvePoint {
  int x, y;
};

// The lines of one shown object.
struct AstroGraphMapObject {
  int obj;
  int midheavenX;   // column of the culminating line
  int nadirX;       // column of the anti-culminating line
  int declinationY; // row of the object's declination; -1 outside -60..75
  std::vector<AstroGraphCurvePoint> rising, setting;
};

struct AstroGraphMap {
  int topBandY;     // row of the line under the top band: 16 s
  int bottomBandY;  // row of the line over the bottom band: 151 s
  int placeX, placeY;  // the chart's own location
  std::vector<AstroGraphMapObject> objects;
};

// computeAstroGraphMap
// Given:    p   the flat map projection (scale, rotation)
//           the current chart (cp0, cm, ciChart[kCurrentChart], restrictions)
// Returned: the columns of the meridian lines, the rising and setting
//           curves from latitude 75 down to -60 one degree apart, the place
// Notes:    The lines are those of computeAstroGraph; a map longitude is
//           mapColumnDeg of the line's west longitude, a latitude's row is
//           s (90 - latitude).
AstroGraphMap computeAstroGraphMap(const MapProjection &p);

// Draws the bands, ticks, lines, labels and place marker over the map.
void DrawAstroGraphMap(const MapProjection &p, const AstroGraphMap &g);
