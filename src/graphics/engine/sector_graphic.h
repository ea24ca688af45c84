// The graphic sector chart (chart mode 6): the 36 sectors of the daily
// circle as a wheel, each object where the sector placement puts it, and the
// side panel with each object's sector.
#pragma once

#include "calc/sectors.h"
#include "graphics/engine/wheel_geometry.h"

// Rings of the sector wheel, fractions of the wheel's base radii.
struct SectorRings {
  double axes;          // ends of the horizon and meridian lines
  double plusBand;      // outer edge of the band marking the plus zones
  double outer;         // outer circle, outer end of the sector lines
  double numbers;       // circle under the sector numbers
  double ticks;         // circle under the tenths of a sector, inner end of the sector lines
  double groups;        // circle under the numbers of the twelve groups of three sectors
  double glyph;         // object glyphs, at the glyph's angle
  double pointerEnd;    // pointer line to here at the glyph's angle ...
  double pointerStart;  // ... from here at the true angle
  double dot;           // the object's dot, at its true angle
};
extern const SectorRings kSectorRings;

// sectorScreenAngle
// Given:    sectorCount  m of the sector chart: 0 at the rising, growing with
//                        the daily motion; sector s spans s - 1 .. s, [0, 36)
// Returned: the screen angle, degrees: the rising at the left (180), the
//           upper culmination at the top (270), as the wheel puts the
//           Ascendant and the Midheaven
double sectorScreenAngle(double sectorCount);

void DrawSectorGraphic();
