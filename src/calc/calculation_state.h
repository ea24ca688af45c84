// The calculation's own records: the reference tables, the orbital elements,
// forced positions, the polar state, the chart moment, the aspect grid, the
// objects casting left out and the warnings given once per run.
#pragma once

// Puts every calculation record back to its start-up value and releases the
// aspect grid.
void ResetCalculationState();
