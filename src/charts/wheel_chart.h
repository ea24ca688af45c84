// The text wheel (_w, _w0, _J): twelve house boxes around a centre panel,
// the cusps written into the frame, the objects of each house in its box.
#pragma once

constexpr int kMaxWheelRows = 11;  // object rows per box at most

// The boxes of one wheel: box 0..11 is house 1..12 (sign boxes in the Vedic
// format), each with rows slots holding an object number or -1.
struct WheelBoxes {
  int rows;                        // slots in use per box, 1..11
  int slot[12][kMaxWheelRows];     // object numbers, -1 empty
};

// Places the objects of the current chart (cp0) into the boxes.
WheelBoxes FillWheelBoxes(int rows);
// Prints the wheel of the current chart and the main chart's data.
void PrintWheelChart();
