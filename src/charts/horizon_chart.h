// The local horizon chart (_Z, _Z0, _Ze): altitude and azimuth of every
// shown object, its direction vector and its offsets from the Sun and Moon.
#pragma once

#include "calc/horizon.h"

// Prints the header, an empty line and the chart.
void PrintHorizonChart();
