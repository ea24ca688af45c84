// The aspect and midpoint grid of one chart or of two charts compared.
#pragma once

#include <cstdint>

#include "driver/settings.h"

// Cell (a, b) is at index a * kObjectCount + b.
struct AspectGrid {
  uint8_t code[kObjectCount * kObjectCount];   // aspect 1..18 / 0, or midpoint or diagonal sign
  int16_t value[kObjectCount * kObjectCount];  // signed orb or midpoint, arc minutes; diagonal degrees
};
// The grid storage, obtained once on first use (null until then or when it
// could not be obtained).
extern AspectGrid *grid;

// Largest orb allowed for aspect k between objects a and b, degrees.
double orb(int a, int b, int k);
// Whether aspect k may be formed between a and b at all.
bool admissible(int a, int k, int b);
// Fills the grid from cp0; false when the storage could not be obtained.
bool buildChartGrid();
// Fills the grid from cp1 against cp2 (aspects, or midpoints when asked).
bool buildComparisonGrid(bool midpoints);
// Releases the grid storage so that the next pass computes it afresh.
void ReleaseAspectGrid();
