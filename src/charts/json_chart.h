// The cast chart as one JSON document (--json): the chart data, the
// objects, the cusps and, with _a, the aspect list.
#pragma once

#include <string>

// The JSON text of the current chart (ciChart[0] cast into cp0), with the
// aspect list when _a is on; false, with nothing made, when the aspect grid
// could not be had.
bool MakeJsonChart(std::string *text);
// Writes it to the output stream in one piece; 0 (after an error message)
// when it could not be made or the pass compares charts.
int PrintJsonChart();
