// The aspect and midpoint grid.
#pragma once

// Releases the grid storage so that the next pass computes it afresh.
void ReleaseAspectGrid();
