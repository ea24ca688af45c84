#include "graphics/engine/glyph_spreading.h"

bool glyphSpreadStep(double prevGap, double nextGap, double minSep, double *step) {
  if (prevGap + minSep > 0.0 && minSep < nextGap)
    *step = 0.49 * prevGap + 0.51 * minSep;       // crowded behind, room ahead
  else if (minSep > nextGap && prevGap + minSep < 0.0)
    *step = 0.49 * nextGap - 0.51 * minSep;       // crowded ahead, room behind
  else if (prevGap + minSep > 0.0 && minSep > nextGap)
    *step = 0.5 * (prevGap + nextGap);            // crowded on both sides
  else
    return false;
  return true;
}
