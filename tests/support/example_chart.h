// The chart most tests cast, print and draw: 20 August 1995, 10:30 pm in
// zone 5 (five hours west of Greenwich), 122W20 47N36.
#pragma once

#include <string>
#include <vector>

#include "support/run_binary.h"

// The chart's switches on the command line.
extern const std::vector<std::string> kExampleChart;

// The chart's switches followed by more.
std::vector<std::string> ExampleChartArgs(const std::vector<std::string> &extra);

// The program run on the chart with more switches, in the working directory
// dir, standard input at its end.
RunResult RunExampleChartIn(const std::string &dir, const std::vector<std::string> &extra);

// One picture of the chart the program writes: the switches that choose it
// and the size ImageMagick must find.
struct ChartFileCase {
  const char *id;
  std::vector<std::string> args;
  const char *size;  // "WxH"
};

// Each case written by the program as "stem.bmp" and "stem.png", each into a
// fresh directory; the program must end with status 0 and ImageMagick must
// open the file with the case's size.
void ExpectChartFilesOpenWithTheirSize(const std::string &stem,
                                       const std::vector<ChartFileCase> &cases);
