// The second form of the graphic horizon chart (chart mode 4 with _Z0): the
// whole sky as a disc about the zenith, the horizon a circle half way out
// and the nadir on the rim; with _Ze about the celestial pole, the equator
// half way out.
#pragma once

#include <vector>

#include "graphics/engine/sky_charts_graphic.h"

// Where the disc lies on the chart.
struct PolarHorizonFrame {
  int cx, cy;  // the centre (zenith), units
  int radius;  // the rim (nadir), units
};

// polarHorizonFrame
// Given:    width, height   the chart, units
//           glyphScale, textScale
//           infoLine        whether the info line takes the bottom rows
// Returned: the largest disc that leaves the margin m = max(6 glyph scale,
//           12), the rim's degree labels (26 text units across, 12 down)
//           and the info line (10 text units) free, centred on the rest
PolarHorizonFrame polarHorizonFrame(int width, int height, int glyphScale, int textScale,
                                    bool infoLine);

// polarHorizonPoint
// Given:    f             the disc
//           azimuthDeg    degrees from the north through the east
//           altitudeDeg   degrees, -90..90
// Returned: the chart point at radius (90 - altitude) / 180 of the rim, in
//           the direction of the azimuth with the north up and the east to
//           the left (the sky seen from below), rounded to the unit
void polarHorizonPoint(const PolarHorizonFrame &f, double azimuthDeg, double altitudeDeg, int *x,
                       int *y);

// The objects of the horizon chart placed on the disc: the horizon frame
// (the equatorial one with _Ze) whatever _Z0 turns the text chart's by.
std::vector<PlacedObject> placePolarHorizonObjects(const PolarHorizonFrame &f);

void DrawPolarHorizonGraphic();
