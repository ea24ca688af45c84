// The local horizon chart (_Z, _Z0, _Ze): altitude and azimuth of every
// shown object, its direction vector and its offsets from the Sun and Moon.
#pragma once

#include <vector>

// One listed object.
struct HorizonRow {
  int obj;             // object number
  double altitudeDeg;  // altitude (declination with _Ze), degrees
  double azimuthDeg;   // azimuth, degrees from the east point through north (hour frame with _Ze)
};

// The chart's numbers, before printing.
struct HorizonChart {
  std::vector<HorizonRow> rows;   // in display order
  double sunAzimuthDeg, sunAltitudeDeg;    // of object 1 (Sun, or Earth when heliocentric)
  double moonAzimuthDeg, moonAltitudeDeg;  // of object 2
};

// The rows of the current chart (cp0) at the main chart's place.
HorizonChart ComputeHorizonChart();
// Prints the header, an empty line and the chart.
void PrintHorizonChart();
