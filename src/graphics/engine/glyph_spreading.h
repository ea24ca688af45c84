// The rule that moves a glyph away from crowded neighbours, shared by the
// glyphs around the wheel and those along a line.
#pragma once

// glyphSpreadStep
// Given:    prevGap   offset to the nearest neighbour behind or at the same
//                     place (<= 0), units of the axis (degrees on the wheel)
//           nextGap   offset to the nearest neighbour ahead (> 0), same units
//           minSep    the least distance wanted between neighbours, same units
// Returned: step      how far the glyph moves, positive ahead
//           (function) false when the glyph has room and stays
// Notes:    Crowded on one side only, the glyph moves towards the room on the
//           other, a little more than half the shortfall; crowded on both,
//           to the middle of its neighbours.
bool glyphSpreadStep(double prevGap, double nextGap, double minSep, double *step);
