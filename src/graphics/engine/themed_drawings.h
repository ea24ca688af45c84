// The records the themed renderer draws, filled from the charts this pass
// has cast: the wheel of one to four charts, the aspect grid and the
// astro-graph lines.
#pragma once

#include <string>

#include "graphics/drawing/chart_drawing.h"

// The themed look the switches chose: "" the classic look.
struct ThemedOutput {
  std::string theme;
  std::string reportPath;    // --report: "" none
  bool letterPaper = false;  // --paper letter
};
extern ThemedOutput themedOutput;

// The wheel of the current pass: one chart, or the rings of a comparison,
// transits, progressions, or the tri- and quad-wheel; houseForm gives every
// house 30 degrees. False when the aspect grid could not be computed.
bool ThemedWheel(bool houseForm, drawing::WheelDrawing *out);
// The aspect grid of the current chart, or of the two charts compared.
bool ThemedGrid(drawing::GridDrawing *out);
// The astro-graph lines of the current chart.
bool ThemedMap(drawing::MapDrawing *out);
// The line of chart data of chart record `record` as the wheel titles it.
std::string ThemedChartTitle(int record);
