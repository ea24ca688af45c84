// The graphics entry.
#pragma once

// Draws the current chart as graphics; 0 when it could not.
int GraphicsMain();
// Draws the chart the settings ask for into the bitmap file they name: the
// work of GraphicsMain once it has made sure the chart can be drawn.
int WriteGraphicsFile();
// Whether this program can draw the chart of a graphic chart mode 1..14.
bool GraphicChartAvailable(int mode);
// Draws the whole chart of the current mode with its info line and border
// (once per band of a bitmap).
void DrawChart();
