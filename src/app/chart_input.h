// Chart input from prompts, the clock and chart files; chart file output.
#pragma once

// Asks with prompt (through ReadLine) until the answer, read by ParseInteger
// with kind, lies within low..high (both inclusive); warns about each answer
// out of range.
int PromptInteger(const char *prompt, int low, int high, int kind);
// The same for a real value read by ParseReal with kind.
double PromptReal(const char *prompt, double low, double high, int kind);

// Fills the current chart (record 0) from a source: "nul", "set", "now",
// "tty" or a chart file name (found by the data-file search). 1 on success,
// 0 on failure, in which case the current chart, its positions and
// chartGiven are as they were before.
int LoadChart(const char *source);
// Writes the main chart (_o) or the current positions (_o0) to the file
// named by the last _o/_o0, in the old style with _Yo, followed by the words
// recorded after the file name. 1 when written.
int SaveChartFile();
