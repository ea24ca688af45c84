// The chart most tests cast, print and draw: 20 August 1995, 10:30 pm in
// zone 5 (five hours west of Greenwich), 122W20 47N36.
#pragma once

#include <string>
#include <vector>

#include "support/run_binary.h"

// The chart's switches on the command line.
extern const std::vector<std::string> kExampleChart;

// Writes into dir the chart as the chart file a.dat and a second chart,
// Berlin, 1 March 1960, 6:15 am in zone -1, as b.dat.
void WriteTwoChartFiles(const std::string &dir);

// The chart's switches followed by more.
std::vector<std::string> ExampleChartArgs(const std::vector<std::string> &extra);

// The program run on the chart with more switches, in the working directory
// dir, standard input at its end.
RunResult RunExampleChartIn(const std::string &dir, const std::vector<std::string> &extra);

// The program run on the chart with more switches that name /dev/full for
// its output, in a fresh directory: it must end with status 1, say message
// on standard error and leave nothing in the directory.
void ExpectFullDeviceLeavesNothing(const std::vector<std::string> &extra,
                                   const std::string &message);

// Casts, in the test process, chart 2 of the example comparison (11
// September 1991, 0:01 am UT at the same place) after the current chart as
// chart 1, the two kept apart as the relationship casting leaves them (cp1,
// cp2; cp0 holds chart 2's positions); the current chart is the main one
// again.
void CastComparisonPartner();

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
