// Chart input from prompts, the clock and chart files; chart file output.
#pragma once

// Fills the current chart (record 0) from a source: "nul", "set", "now",
// "tty" or a chart file name. 1 on success, 0 on failure.
int LoadChart(const char *source);
// Writes the main chart or the current positions to the file of _o/_o0.
int SaveChartFile();
