// The graphic local horizon chart (chart mode 4) and space chart (mode 5).
#pragma once

#include <vector>

// Where an object's point and glyph go.
struct PlacedObject {
  int obj;
  int x, y;            // the point, units
  int glyphX, glyphY;  // the glyph's centre, units
};

// The rectangle, units with its edges, that glyphs are kept inside.
struct GlyphFrame {
  int left, top, right, bottom;
};

// Glyph centres half a glyph below each point, moved up a glyph's height
// while another glyph placed before stands closer than that in both
// directions. With a frame, the objects whose point lies outside it take no
// part, and every glyph stays inside it: moved in from an edge, and where
// the way up leaves the frame, moved down from its point instead to the
// first place clear of the others.
void SpreadGlyphs(std::vector<PlacedObject> *objects, int glyphUnits,
                  const GlyphFrame *frame = nullptr);

// Draws the glyphs from the highest object down, then the points over them
// (a big dot with _Xi), leaving out the objects whose point lies outside
// the rectangle.
void DrawPlacedObjects(const std::vector<PlacedObject> &placed, int left, int top, int right,
                       int bottom);

// horizonChartPoint
// Given:    azimuthDeg   degrees from the north through the east (90 east,
//                        180 south), [0, 360)
//           altitudeDeg  degrees, -90..90
//           width, height, margin   the chart and its margin, units
// Returned: the chart point: x = m + trunc(az (W - 2m - 1) / 360),
//           y = m + trunc((90 - alt) (H - 2m - 1) / 180)
void horizonChartPoint(double azimuthDeg, double altitudeDeg, int width, int height, int margin,
                       int *x, int *y);

// The objects of the horizon chart placed on the chart in force.
std::vector<PlacedObject> placeHorizonObjects(int margin);
// The objects of the space chart placed with distance scale D (AU to the
// frame's edge), their glyphs kept inside the frame.
std::vector<PlacedObject> placeSpaceObjects(int margin, double scaleAu, const GlyphFrame &frame);

void DrawHorizonGraphic();
void DrawSpaceGraphic();
