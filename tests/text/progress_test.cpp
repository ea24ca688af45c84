// The progress bar of long work: on standard error when it is a terminal,
// with one process and with workers, for the searches and the ephemeris;
// standard output the same bytes as without a terminal; nothing on
// standard error when it is a file. The bar is asked for at once
// (ZENOTAR_TEST_PROGRESS_DELAY_MS=0), which a second of work gets anyway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

const char kChart[] = "-qa 8 20 1995 10:30pm 5 122W20 47N36 ";

TEST(ProgressTest, BarOnATerminalOnly) {
  const struct {
    const char *id;
    const char *switches;
    int months;  // the months of the work
  } cases[] = {
      {"day search of two years, one process", "-dY 2 --jobs 1", 24},
      {"day search of two years, four workers", "-dY 2 --jobs 4", 24},
      {"transits of a year, three workers", "-ty 2001 --jobs 3", 12},
      {"horizon events of a year", "-Zdy --jobs 1", 12},
      {"ephemeris of a year, workers", "-Ey --jobs 4", 12},
      {"as JSON, workers", "-dy --json --jobs 4", 12},
  };
  const std::map<std::string, std::string> now = {{"ZENOTAR_TEST_PROGRESS_DELAY_MS", "0"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> args = Words(std::string(kChart) + c.switches);
    RunResult shown = RunWithErrorsOnTerminal(args, now);
    EXPECT_EQ(shown.status, 0) << shown.err;
    // The last bar drawn is the whole work, then the line is wiped.
    const std::string full = "[##############################] " + std::to_string(c.months) +
                             "/" + std::to_string(c.months) + " months, 100%";
    EXPECT_NE(shown.err.find(full), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("left\x1b[K"), std::string::npos);
    EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\x1b[K") << shown.err;

    RunOptions options;
    options.env = now;
    RunResult plain = RunZenotar(args, options);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(shown.out, plain.out) << "standard output is the same";
    EXPECT_EQ(plain.err.find("months"), std::string::npos) << "no bar into a file";
    EXPECT_EQ(plain.out.find("months,"), std::string::npos);
  }
}

}  // namespace
