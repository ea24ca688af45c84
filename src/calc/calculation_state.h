// The calculation's own records: the reference tables, the orbital elements,
// forced positions, the polar state, the chart moment and the aspect grid.
#pragma once

// Puts every calculation record back to its start-up value and releases the
// aspect grid.
void ResetCalculationState();
