// The records of the PDF report (--report) from this pass's chart: its data,
// the wheel, the positions, aspects and influences, and the natal report's
// text with the interpretation passages.
#pragma once

#include "graphics/drawing/chart_drawing.h"

// False when the chart's aspects could not be computed.
bool ThemedReport(drawing::ReportDocument *out);
