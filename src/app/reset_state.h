// One reset for the whole program: every record of the core, the
// calculation, the meanings and the driver back to its start-up value. The
// program starts with it; tests, fuzz targets and benchmarks call it to begin
// each case from a known state.
#pragma once

void ResetAllState();
