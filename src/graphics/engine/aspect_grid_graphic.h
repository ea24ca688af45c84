// The graphic aspect and midpoint grid (chart mode 3) of one chart, and the
// grid of two charts compared.
#pragma once

// Draws the grid of the current chart (relationship mode 0 or above) or of
// the two charts compared (a negative one); nothing but the border when the
// grid cannot be computed.
void DrawAspectGridChart(bool comparison);
