// The aspect and midpoint grid of one chart or of two charts compared.
#pragma once

#include <cstdint>

#include "core/cast_options.h"
#include "core/settings.h"

// Cell (a, b) is at index a * kObjectCount + b.
struct AspectGrid {
  uint8_t code[kObjectCount * kObjectCount];   // aspect 1..18 / 0, or midpoint or diagonal sign
  int16_t value[kObjectCount * kObjectCount];  // signed orb or midpoint, arc minutes; diagonal degrees
};
// The grid storage, obtained once on first use (null until then or when it
// could not be obtained).
extern AspectGrid *grid;

// Index of the cell (a, b).
inline int gridIndex(int a, int b) { return a * kObjectCount + b; }

// Largest orb allowed for aspect k between objects a and b, degrees.
double orb(int a, int b, int k, const GridOptions &options);
// Whether aspect k may be formed between a and b at all.
bool admissible(int a, int k, int b);

// Applying or separating orb of a separation e (degrees: the distance
// between a at La moving Va and b at Lb moving Vb, less the aspect angle):
// |e|, negative when the aspect is applying, positive when separating.
double applyingOrb(double eDeg, double laDeg, double lbDeg, double vaRadPerDay,
                   double vbRadPerDay);
// The orb the grid stores for separation e: e itself (positive when wider
// than exact), or applyingOrb with applying orbs on (_ga, _aa).
double signedOrb(double eDeg, double laDeg, double lbDeg, double vaRadPerDay,
                 double vbRadPerDay, bool applying);
// Declination of an ecliptic position, degrees (longitude and latitude in
// degrees).
double declinationOf(double lonDeg, double latDeg);

// The aspect test by longitude for objects a, b at La, Lb moving Va, Vb:
// the aspect number 1.._A found (0 none) and in *valueMin the orb in arc
// minutes, signed as signedOrb, truncated.
int aspectByLongitude(int a, int b, double laDeg, double lbDeg, double vaRadPerDay,
                      double vbRadPerDay, const GridOptions &options, int *valueMin);
// The aspect test by declination (1 parallel, 2 contraparallel, 0 none) for
// objects a, b at (La, Ba) and (Lb, Bb); *valueMin the unsigned orb in arc
// minutes, truncated.
int aspectByDeclination(int a, int b, double laDeg, double baDeg, double lbDeg, double bbDeg,
                        const GridOptions &options, int *valueMin);

// Fills the grid from cp0; false when the storage could not be obtained.
bool buildChartGrid(const GridOptions &options);
// Fills the grid from cp2 (first object of a cell) against cp1 (second
// object): aspects, or midpoints when asked.
bool buildComparisonGrid(bool midpoints, const GridOptions &options);
// Releases the grid storage so that the next pass computes it afresh.
void ReleaseAspectGrid();
