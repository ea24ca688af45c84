/*
 * Supplies the example chart as command-line switches, as chart files and as data cast in the test
 * process, and checks runs of the program on it. Both Expect helpers go through RunExampleChartIn,
 * each run in a fresh directory that is removed afterwards.
 */
#include "support/example_chart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calc/casting.h"
#include "core/settings.h"
#include "support/picture_files.h"

const std::vector<std::string> kExampleChart = {"-qa",     "Aug", "20",     "1995",
                                                "10:30pm", "5",   "122W20", "47N36"};

void WriteTwoChartFiles(const std::string &dir) {
  WriteFile(dir + "/a.dat",
            "@0102  ; Zenotar chart info.\n/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n"
            "/zi \"\" \"\"\n");
  WriteFile(dir + "/b.dat",
            "@0102  ; Zenotar chart info.\n/qb Mar 1 1960  6:15am ST -1:00  13:24E 52:31N\n"
            "/zi \"Bea\" \"Berlin\"\n");
}

std::vector<std::string> ExampleChartArgs(const std::vector<std::string> &extra) {
  std::vector<std::string> args = kExampleChart;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

RunResult RunExampleChartIn(const std::string &dir, const std::vector<std::string> &extra) {
  RunOptions options;
  options.cwd = dir;
  options.noInput = true;
  // No display: a chart without a file never opens a window here.
  options.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  return RunZenotar(ExampleChartArgs(extra), options);
}

void ExpectFullDeviceLeavesNothing(const std::vector<std::string> &extra,
                                   const std::string &message) {
  const std::string dir = MakeTempDir();
  const RunResult r = RunExampleChartIn(dir, extra);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  // RunZenotar keeps the captured streams in a directory of its own, so whatever turns up here was
  // left by the program.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

void CastComparisonPartner() {
  castChart(castOptionsOf(us, is));
  // The next cast replaces cp0, so chart 1's positions have to be saved before it.
  cp1 = cp0;
  ciChart[kSlot2] = MakeChartInfo(9, 11, 1991, 0.01, 0.0, 0.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kSlot2];
  castChart(castOptionsOf(us, is));
  cp2 = cp0;
  // Just the chart data goes back; without a third cast cp0 keeps chart 2's positions.
  ciChart[kCurrentChart] = ciChart[kMainChart];
}

void ExpectChartFilesOpenWithTheirSize(const std::string &stem,
                                       const std::vector<ChartFileCase> &cases) {
  for (const ChartFileCase &c : cases) {
    for (const char *ext : {"bmp", "png"}) {
      SCOPED_TRACE(std::string(c.id) + " " + ext);
      const std::string dir = MakeTempDir();
      std::vector<std::string> args = c.args;
      const std::string file = stem + "." + ext;
      args.push_back("-Xo");
      // The name is relative and the program runs in dir, so the picture lands there: stem "wheel"
      // gives wheel.bmp, then wheel.png.
      args.push_back(file);
      const RunResult r = RunExampleChartIn(dir, args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(IdentifiedSize(dir + "/" + file), c.size);
      std::filesystem::remove_all(dir);
    }
  }
}
