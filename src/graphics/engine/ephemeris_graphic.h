// The graphic ephemeris (chart mode 10): the track of every shown object
// through the zodiac, left to right, over the days of the main chart's month
// (or of whole years with _Ey and _EY), top to bottom.
#pragma once

#include <vector>

#include "searches/ephemeris_chart.h"

// Where the plot stands in the chart.
struct EphemerisFrame {
  int left, right;   // b and W - b: longitude 0 and 360, units
  int top, bottom;   // the first and the last day, units
  int dayCount;      // days in the table
};

// ephemerisFrame
// Given:    width, height   the chart, units
//           yearForm        _Ey/_EY: whole years
//           infoLine        the chart information drawn along the bottom
//           glyphScale, textScale
// Returned: b = 24 text-scale units (30 for years) on each side; above the
//           first day a glyph's height (12 glyph-scale units) for the object
//           glyphs and two thirds of that for the lines from them to the tracks;
//           below the last day a glyph's height for the sign glyphs, the
//           info line's height more with the info line
EphemerisFrame ephemerisFrame(int width, int height, bool yearForm, bool infoLine, int glyphScale,
                              int textScale, int dayCount);

// x of a zodiac longitude in degrees: b + lon (W - 2b) / 360, truncated.
int ephemerisX(const EphemerisFrame &f, double lonDeg);
// y of day i (0 for the first of the table): the days spread evenly from
// the top to the bottom, truncated.
int ephemerisY(const EphemerisFrame &f, int dayIndex);

// spreadAlongAxis
// Given:    x         centres along a line, units; moved in place
//           minSep    the least distance wanted between neighbours, units
//           maxPasses passes at most
// Notes:    The wheel's rule of moving a glyph into the room ahead of or
//           behind it, on a line instead of a circle.
void spreadAlongAxis(std::vector<double> *x, double minSep, int maxPasses);

void DrawEphemerisGraphic();
