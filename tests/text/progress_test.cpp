// The progress bar of long work: on standard error when it is a terminal,
// with one process and with workers, for the searches and the ephemeris,
// showing the months covered and the months of the whole work;
// standard output the same bytes as without a terminal; nothing on
// standard error when it is a file. The bar is asked for at once
// (ZENOTAR_TEST_PROGRESS_DELAY_MS=0), which a second of work gets anyway.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

const char kChart[] = "-qa 8 20 1995 10:30pm 5 122W20 47N36 ";

// One bar as drawn: the months covered (none, or the first month to the
// month reached), the months of the whole work, the share done.
struct Bar {
  std::string coveredFrom, coveredTo, spanFrom, spanTo;
  int percent = -1;
  bool timeLeft = false;
};

// The bars drawn on standard error, in order.
std::vector<Bar> BarsOf(const std::string &err) {
  static const std::regex bar(
      "\\[[#.]{30}\\] (none|([A-Z][a-z]{2} -?[0-9]+) to ([A-Z][a-z]{2} -?[0-9]+)) of "
      "([A-Z][a-z]{2} -?[0-9]+) to ([A-Z][a-z]{2} -?[0-9]+), +([0-9]+)%(, [0-9]+:[0-9]{2} left)?"
      "\x1b\\[K");
  std::vector<Bar> bars;
  for (auto it = std::sregex_iterator(err.begin(), err.end(), bar); it != std::sregex_iterator();
       ++it) {
    const std::smatch &m = *it;
    bars.push_back(Bar{m[2], m[3], m[4], m[5], std::stoi(m[6]), m[7].matched});
  }
  return bars;
}

// The month's place counted from January of year 0.
int MonthIndex(const std::string &name) {
  static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  return std::stoi(name.substr(4)) * 12 + static_cast<int>(months.find(name.substr(0, 3)) / 3);
}

TEST(ProgressTest, BarOnATerminalOnlyWithTheMonthsCovered) {
  const struct {
    const char *id;
    const char *switches;
    const char *first, *last;  // the months of the work
    bool inOrder;              // one process: the first bar shows the first month done
  } cases[] = {
      {"day search of two years, one process", "-dY 2 --jobs 1", "Jan 1995", "Dec 1996", true},
      {"day search of two years, four workers", "-dY 2 --jobs 4", "Jan 1995", "Dec 1996", false},
      {"transits of a year, three workers", "-ty 2001 --jobs 3", "Jan 2001", "Dec 2001", false},
      {"horizon events of a year", "-Zdy --jobs 1", "Jan 1995", "Dec 1995", true},
      {"ephemeris of a year, workers", "-Ey --jobs 4", "Jan 1995", "Dec 1995", false},
      {"ephemeris of 25 years, in batches of ten years, one process", "-EY 25 --jobs 1",
       "Jan 1995", "Dec 2019", true},
      {"ephemeris of 25 years, in batches of ten years, workers", "-EY 25 --jobs 4", "Jan 1995",
       "Dec 2019", false},
      {"as JSON, workers", "-dy --json --jobs 4", "Jan 1995", "Dec 1995", false},
  };
  const std::map<std::string, std::string> now = {{"ZENOTAR_TEST_PROGRESS_DELAY_MS", "0"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> args = Words(std::string(kChart) + c.switches);
    RunResult shown = RunWithErrorsOnTerminal(args, now);
    EXPECT_EQ(shown.status, 0) << shown.err;
    const std::vector<Bar> bars = BarsOf(shown.err);
    ASSERT_FALSE(bars.empty()) << shown.err;
    // Every bar names the whole work; what it covers starts at its first
    // month and only grows, however the workers finish.
    int reached = -1, percent = 0;
    for (const Bar &bar : bars) {
      EXPECT_EQ(bar.spanFrom, c.first);
      EXPECT_EQ(bar.spanTo, c.last);
      if (!bar.coveredFrom.empty()) {
        EXPECT_EQ(bar.coveredFrom, c.first);
        EXPECT_GE(MonthIndex(bar.coveredTo), reached) << shown.err;
        reached = MonthIndex(bar.coveredTo);
      } else {
        EXPECT_EQ(reached, -1) << "none covered after some was: " << shown.err;
      }
      EXPECT_GE(bar.percent, percent);
      percent = bar.percent;
    }
    if (c.inOrder) {
      EXPECT_EQ(bars.front().coveredTo, c.first) << shown.err;
    }
    // The last bar drawn is the whole work with the time left, then the
    // line is wiped.
    EXPECT_EQ(bars.back().coveredTo, c.last) << shown.err;
    EXPECT_EQ(bars.back().percent, 100);
    EXPECT_TRUE(bars.back().timeLeft);
    EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\x1b[K") << shown.err;

    RunOptions options;
    options.env = now;
    RunResult plain = RunZenotar(args, options);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(shown.out, plain.out) << "standard output is the same";
    EXPECT_TRUE(BarsOf(plain.err).empty()) << "no bar into a file";
    EXPECT_EQ(plain.err.find('\r'), std::string::npos);
    EXPECT_TRUE(BarsOf(plain.out).empty());
  }
}

}  // namespace
