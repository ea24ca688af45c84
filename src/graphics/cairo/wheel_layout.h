// Where everything of a themed wheel goes, computed before anything is
// drawn: the radii of the bands and rings, and each object's glyph and
// degree label spread along its ring by their measured sizes, with the
// leader from its true degree.
#pragma once

#include <vector>

#include "graphics/cairo/text_painter.h"
#include "graphics/drawing/chart_drawing.h"

namespace render {

struct Box {
  double x0, y0, x1, y1;
};
bool Overlap(const Box &a, const Box &b);

// One object's marks: angles are screen angles in degrees, counter-clockwise
// from the right (the Ascendant at 180).
struct PlacedMark {
  int ring = 0, index = 0;
  double trueDeg = 0.0;       // the object's longitude on the wheel
  double glyphDeg = 0.0;      // where its glyph and label stand
  // The glyph, then towards the centre the degree and the minutes (with the
  // retrograde mark).
  double glyphX = 0.0, glyphY = 0.0, labelX = 0.0, labelY = 0.0, minutesX = 0.0, minutesY = 0.0;
  Box glyphBox{}, labelBox{}, minutesBox{};
  double leaderX = 0.0, leaderY = 0.0;      // the leader's end at the true degree
  double leaderInX = 0.0, leaderInY = 0.0;  // its end at the glyph
};

// One ring of objects.
struct RingBand {
  double outer = 0.0, inner = 0.0;  // radii of its edges
  double glyphR = 0.0, labelR = 0.0, minutesR = 0.0;
  double glyphPx = 0.0, labelPx = 0.0, minutesPx = 0.0;
};

struct WheelLayout {
  double cx = 0.0, cy = 0.0;
  double radius = 0.0;                    // the outer edge of the sign band
  double signInner = 0.0, signGlyphR = 0.0, signPx = 0.0;
  double tickInner = 0.0;                 // the inner end of the longest ticks
  double houseOuter = 0.0, houseInner = 0.0, housePx = 0.0;  // house band; aspects inside
  double infoPx = 0.0, infoTop = 0.0;
  double scale = 1.0;                     // line widths: the picture's size over 800
  std::vector<RingBand> rings;            // as the drawing's rings, 0 innermost
  std::vector<PlacedMark> marks;
};

// The screen angle of longitude lonDeg on the wheel of drawing d, degrees.
double WheelAngleDeg(const drawing::WheelDrawing &d, double lonDeg);
// A point at screen angle aDeg and radius r.
void PolarPoint(const WheelLayout &l, double aDeg, double r, double *x, double *y);

// The glyph, the degree label and the minutes label of an object.
Mark ObjectMark(const drawing::RingObject &o);
std::string DegreeLabel(const drawing::RingObject &o);
std::string MinutesLabel(const drawing::RingObject &o);
// The size of an object's glyph at font size px: the short names of the
// points drawn in the text font are set smaller.
double GlyphPx(const drawing::RingObject &o, double px);

// Lays the wheel out in a picture of width x height device units.
WheelLayout LayoutWheel(const drawing::WheelDrawing &d, double width, double height,
                        TextPainter &text);

// Spreads the angles (degrees, any order) so that neighbours on the circle
// stand at least sepDeg apart, each cluster of crowded ones centred on its
// members' true angles; n * sepDeg must not exceed 360.
std::vector<double> SpreadOnCircle(const std::vector<double> &trueDeg, double sepDeg);

}  // namespace render
