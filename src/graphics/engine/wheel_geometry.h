// Geometry of the graphic wheel, computed before anything is drawn: the
// centre and base radii, the screen angles of the sign boundaries, cusps and
// objects, and the glyph angles moved clear of each other.
#pragma once

#include "core/settings.h"

// Fractions of the base radii of one wheel form.
struct WheelRings {
  double inner;        // d: innermost frame circle, inner end of the cusp lines
  double houseNumbers; // e: house numbers and house rulers
  double tickInner;    // f: inner end of the degree ticks
  double tickOuter;    // g: outer end of the degree ticks, inner end of the sign lines
  double signGlyphs;   // h: sign glyphs and sign rulers
};

// Fractions of one ring of objects.
struct ObjectRing {
  double dot;          // the object's dot, at its true angle
  double pointerStart; // pointer line from here at the true angle ...
  double pointerEnd;   // ... to here at the glyph's angle
  double glyph;        // the glyph, at the glyph's angle
  double avoidance;    // ring factor k of the glyph spacing
};

constexpr double kOuterCircle = 0.95;
constexpr double kAxisLines = 0.99;
constexpr double kAspectLineEnds = 0.48;
constexpr double kBiWheelAspectLineEnds = 0.41;
extern const WheelRings kSingleWheelRings;
extern const ObjectRing kSingleWheelObjects;
// Bi-wheel: the first chart inside, the second outside.
extern const WheelRings kBiWheelRings;
extern const ObjectRing kBiWheelInner;
extern const ObjectRing kBiWheelOuter;
// Tri- and quad-wheel: rings 1..4 from the outside in.
extern const WheelRings kMultiWheelRings;
extern const ObjectRing kMultiWheelObjects[4];

// The objects of one ring: which are shown and where.
struct RingObjects {
  bool shown[kObjectCount];        // displayed on the wheel
  double trueAngle[kObjectCount];  // screen angle of each object's longitude
  double glyphAngle[kObjectCount]; // the same moved clear of its neighbours
};

struct WheelGeometry {
  int chartWidth;            // Wc: width left of the side panel
  int cx, cy;                // centre
  double outerX, outerY;     // outer base radii
  double innerX, innerY;     // inner base radii
  double baseLonDeg;         // longitude at the left edge
  bool houseForm;            // mode 2: every house 30 degrees wide
  double signAngle[13];      // screen angle of the start of sign 1..12, degrees
  double cuspAngle[13];      // screen angle of cusp 1..12, degrees
  RingObjects objects;       // the current chart's objects on the single wheel
};

// A point at screen angle aDeg and fraction f of the base radii (bx, by).
struct WheelPoint {
  int x, y;
};
WheelPoint PointOnWheel(const WheelGeometry &g, double aDeg, double f, bool outerBase);

// A line from the point at screen angle a1Deg and fraction f1 of the outer
// (outer1) or inner base to the one at a2Deg, f2, outer2; skip dots it as
// DrawLine does.
void DrawWheelLine(const WheelGeometry &g, double a1Deg, double f1, bool outer1, double a2Deg,
                   double f2, bool outer2, int skip);
// The ellipse through the points at fraction f of the centre's distances
// from the edges, rounded.
void DrawWheelCircle(const WheelGeometry &g, double f);

// Screen angle of a zodiac longitude through the house form (mode 2), the
// Vedic format and the rotation base.
double WheelAngle(const WheelGeometry &g, double lonDeg);

// Spreads glyph angles (degrees) so that displayed neighbours stand at
// least minSepDeg apart where room allows; at most maxPasses passes.
void SpreadGlyphAngles(double *angleDeg, const bool *shown, double minSepDeg, int maxPasses);

// Places the objects of the positions cp on a ring: the objects left out by
// the restriction table are not shown, nor the central body; glyphs spread
// with the ring factor k of the glyph spacing.
void PlaceRingObjects(const WheelGeometry &g, const ChartPositions &cp,
                      const uint8_t *restriction, double avoidance, int height, RingObjects *r);

// Fills the geometry of a single wheel of the current chart (cp0) for the
// chart area W x H; houseForm for chart mode 2; sidePanel when the panel
// takes 160 text-scale units on the right.
void ComputeWheelGeometry(WheelGeometry *g, int width, int height, bool houseForm,
                          bool sidePanel);
