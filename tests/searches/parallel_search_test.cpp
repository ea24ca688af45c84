// Searches split over worker processes (--jobs): every search switch, with
// its variants, prints byte for byte what one process prints; a worker that
// fails fails the search without printing a part of it; bad counts are
// refused or cut with a notice.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "searches/parallel_search.h"
#include "support/run_binary.h"

namespace {

constexpr char kChartWords[] = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";

std::vector<std::string> Chart(const std::string &switches, const std::string &jobs) {
  return Words(std::string(kChartWords) + " " + switches + " --jobs " + jobs);
}

struct SplitCase {
  const char *id;
  const char *switches;
  size_t minLines;  // the run must print at least this many lines
};

// The one-process run is the reference: the split run must equal it in
// standard output, standard error and exit status.
TEST(ParallelSearchTest, SplitRunsPrintWhatOneProcessPrints) {
  const SplitCase cases[] = {
      {"day search, a year", "-dy", 2000},
      {"day search, years, eleven aspects", "-dY 2 -A 11", 8000},
      {"day search, parallels", "-dy -gp", 500},
      {"day search, interpretations and colours", "-dy -I -k", 2000},
      {"day search, years, interpretations, colours, reverse video", "-dY 2 -I -k1",
       8000},
      {"day search, lines clipped at 30 columns", "-dy -Y8 -I 30", 2000},
      {"transits, lines clipped with colours", "-tY 2000 2 -k -Y8 -I 25", 1000},
      {"day search, restrictions, sign changes off", "-dy -R 2 3 4 -YR0 1 0", 100},
      {"day search of a progressed main chart", "-p 6 1 2005 -dy", 500},
      {"progressed day search, years", "-dpY 2001 3", 20},
      {"progressed day search, a year", "-dpy 2000", 5},
      {"charts before and after the search", "-v -dy -a", 2000},
      {"transits, years", "-tY 2000 3", 2000},
      {"transits, years, colours", "-tY 2000 3 -k", 2000},
      {"transits, years back", "-tY 2000 -2", 1000},
      {"transits, a year, interpretations", "-ty 2000 -I", 500},
      {"transits, parallels", "-ty 2000 -gp", 300},
      {"transits, restrictions", "-ty 2000 -R 1 2 3 -RT 4 5", 300},
      {"transits, 96 steps a month", "-d 96 -tY 2000 2", 1000},
      {"progressed transits", "-tpY 2000 5", 2},
      {"solar arc transits", "-tp0y 2000", 2},
      {"returns, a year", "-try 2000", 5},
      {"ephemeris, a year", "-Ey", 370},
      {"ephemeris, years with seconds", "-EY 2 -b0", 740},
      {"ephemeris, parallels, heliocentric", "-Ey -gp -h", 370},
      {"horizon events", "-Zd", 20},
      {"day search, exact times", "-dy --exact", 2000},
      {"day search, years, parallels, exact times", "-dY 2 -gp --exact", 1000},
      {"progressed day search, exact times", "-dpY 2001 3 --exact", 20},
      {"transits, exact times", "-tY 2000 2 --exact", 1500},
      {"returns, exact times", "-try 2000 --exact", 5},
      // Within one month: one process whatever the count.
      {"day search, one day", "-d", 10},
      {"day search, a month", "-dm", 150},
      {"transits, a month", "-t 3 2000", 30},
      {"returns, a month", "-tr 8 2000", 1},
      {"ephemeris, a month", "-E", 30},
  };
  for (const SplitCase &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult one = RunZenotar(Chart(c.switches, "1"));
    RunResult eight = RunZenotar(Chart(c.switches, "8"));
    EXPECT_EQ(one.status, 0);
    EXPECT_GE(std::count(one.out.begin(), one.out.end(), '\n'), static_cast<long>(c.minLines));
    EXPECT_EQ(eight.status, one.status);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_TRUE(eight.out == one.out) << "the split run's output differs";
  }
}

// Every job count cuts the months into other runs, and workers take
// several runs each: the output is the one process's whatever the cut.
// The cases: colours and interpretations (lines the workers print and
// clip), warnings from the castings of every run, exact times, transits.
TEST(ParallelSearchTest, EveryJobCountPrintsTheSame) {
  const SplitCase cases[] = {
      {"day search, interpretations, colours, clipped", "-dy -k -Y8 -I 40", 15000},
      {"day search, years, an object left out with a warning",
       "-qa 1 1 -11262 12:00 0 0E0 0N0 -dY 4", 8000},
      {"day search, years, exact times", "-dY 2 --exact", 4000},
      {"transits, years, colours", "-tY 2000 5 -k", 4000},
      {"ephemeris, years", "-EY 3", 1100},
      // Past the end of the ephemeris files in 2400: the library's
      // built-in series, and the asteroids from the program's formulas,
      // with one warning.
      {"day search, years past the files",
       "-qa 1 1 2395 12:00 0 0E00 51N29 -dY 10", 20000},
      {"transits, years past the files",
       "-qa 1 1 2395 12:00 0 0E00 51N29 -tY 2395 10", 2000},
      {"ephemeris, years past the files", "-qa 1 1 2390 12:00 0 0E00 51N29 -EY 20", 7000},
  };
  for (const SplitCase &c : cases) {
    RunResult one = RunZenotar(Chart(c.switches, "1"));
    EXPECT_EQ(one.status, 0);
    EXPECT_GE(std::count(one.out.begin(), one.out.end(), '\n'), static_cast<long>(c.minLines));
    // The library's fallback is told once.
    size_t told = 0;
    for (size_t at = one.err.find("Ephemeris library"); at != std::string::npos;
         at = one.err.find("Ephemeris library", at + 1))
      told++;
    EXPECT_LE(told, 1u);
    for (const char *jobs : {"2", "3", "5", "13"}) {
      SCOPED_TRACE(std::string(c.id) + ", --jobs " + jobs);
      RunResult split = RunZenotar(Chart(c.switches, jobs));
      EXPECT_EQ(split.status, one.status);
      EXPECT_EQ(split.err, one.err);
      EXPECT_TRUE(split.out == one.out) << "the split run's output differs";
    }
  }
}

struct RunsCase {
  int units, workers;
};

// The runs cover the units in order, none empty, the first about a
// 2 * workers-th of the units, each no longer than the one before, the
// last of one unit once there are more units than runs at first.
TEST(ParallelSearchTest, RunsCoverTheUnitsLongestFirst) {
  const RunsCase cases[] = {{1200, 15}, {600, 15}, {12, 8}, {8, 4}, {12, 2}, {3, 2},
                            {1, 1},     {5, 256},  {100000, 7}};
  for (const RunsCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.units) + " units, " + std::to_string(c.workers) + " workers");
    std::vector<std::pair<int, int>> runs = SplitRuns(c.units, c.workers);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().first, 0);
    EXPECT_EQ(runs.back().second, c.units);
    const int cut = 2 * c.workers;
    EXPECT_EQ(runs.front().second, std::min((c.units + cut - 1) / cut, kMostUnitsPerRun));
    for (size_t i = 0; i < runs.size(); i++) {
      EXPECT_LT(runs[i].first, runs[i].second) << "run " << i;
      if (i == 0) continue;
      EXPECT_EQ(runs[i].first, runs[i - 1].second) << "run " << i;
      EXPECT_LE(runs[i].second - runs[i].first, runs[i - 1].second - runs[i - 1].first)
          << "run " << i;
    }
    if (c.units >= cut) {
      EXPECT_EQ(runs.back().second - runs.back().first, 1);
    }
  }
}

// The output file of _os gets the same text; nothing of it leaks to
// standard output from a worker.
TEST(ParallelSearchTest, OutputFileIsTheSame) {
  std::string dir = MakeTempDir();
  RunOptions options;
  options.cwd = dir;
  RunResult one = RunZenotar(Chart("-v -dy -k -os one.txt", "1"), options);
  ASSERT_EQ(one.status, 0) << one.err;
  std::string text = ReadFile(dir + "/one.txt");
  EXPECT_GT(text.size(), 10000u);
  for (const char *jobs : {"4", "7"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const std::string name = std::string("split") + jobs + ".txt";
    RunResult split = RunZenotar(Chart("-v -dy -k -os " + name, jobs), options);
    ASSERT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(split.out, one.out);
    EXPECT_TRUE(ReadFile(dir + "/" + name) == text);
  }
}

size_t Count(const std::string &text, const std::string &word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
  return n;
}

// On a terminal the page pauses come after the same lines (and a reply
// that quits ends the search at the same place) as in one process.
TEST(ParallelSearchTest, PagePausesOnATerminalAreTheSame) {
  const std::string pause = "Press return to continue scrolling > ";
  struct TerminalCase {
    const char *id;
    const char *switches;
    std::string typed;
    size_t pauses;  // at least
  };
  const TerminalCase cases[] = {
      {"every page", "-YQ 200 -dy", std::string(40, '\n'), 10},
      {"quit at the fourth pause", "-YQ 150 -ty 2000 -k", "\n\n\nq\n", 4},
  };
  for (const TerminalCase &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult one = RunOnTerminal(Chart(c.switches, "1"), c.typed);
    RunResult four = RunOnTerminal(Chart(c.switches, "4"), c.typed);
    EXPECT_GE(Count(one.out, pause), c.pauses);
    EXPECT_EQ(four.status, one.status);
    EXPECT_TRUE(four.out == one.out) << "the split run's output differs";
  }
}

struct FaultCase {
  const char *id;
  const char *fault;  // worker number and how it fails
  std::string err;
};

TEST(ParallelSearchTest, FailedWorkerFailsTheSearch) {
  const FaultCase cases[] = {
      {"killed", "2:kill",
       "Zenotar: Worker 2 of 4 of the search was ended by signal 9 (Killed); the search is "
       "abandoned.\n"},
      {"exit status", "4:exit",
       "Zenotar: Worker 4 of 4 of the search ended with status 3; the search is abandoned.\n"},
      {"message cut short", "1:short",
       "Zenotar: Worker 1 of 4 of the search handed back an incomplete result; the search is "
       "abandoned.\n"},
      {"its file cut short", "1:file",
       "Zenotar: Worker 1 of 4 of the search handed back an incomplete result; the search is "
       "abandoned.\n"},
  };
  for (const char *search : {"-dy", "-ty 2000", "-Ey"}) {
    for (const FaultCase &c : cases) {
      SCOPED_TRACE(std::string(search) + ", " + c.id);
      RunOptions options;
      options.env["ZENOTAR_TEST_WORKER_FAULT"] = c.fault;
      RunResult r = RunZenotar(Chart(search, "4"), options);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.out, "");
    }
  }
  // In one process there are no workers to fail.
  RunOptions options;
  options.env["ZENOTAR_TEST_WORKER_FAULT"] = "1:kill";
  RunResult r = RunZenotar(Chart("-dy", "1"), options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_GT(r.out.size(), 10000u);
}

// The charts printed before a search that fails stay printed; the
// search's own lines do not appear.
TEST(ParallelSearchTest, FailedWorkerLeavesEarlierChartsAlone) {
  RunOptions options;
  options.env["ZENOTAR_TEST_WORKER_FAULT"] = "3:kill";
  RunResult r = RunZenotar(Chart("-v -dy", "4"), options);
  RunResult alone = RunZenotar(Chart("-v", "4"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, alone.out + "\n\n");
}

struct JobsCase {
  const char *id;
  std::vector<std::string> jobs;  // the words after the chart and -dy
  int status;
  std::string err;
};

TEST(ParallelSearchTest, WorkerCounts) {
  const std::string refused =
      "Zenotar: --jobs needs a whole number of worker processes from 1 to 256, not '";
  const JobsCase cases[] = {
      {"zero", {"--jobs", "0"}, 1, refused + "0'.\n"},
      {"negative", {"--jobs", "-1"}, 1, refused + "-1'.\n"},
      {"a word", {"--jobs", "abc"}, 1, refused + "abc'.\n"},
      {"a number and more", {"--jobs", "4x"}, 1, refused + "4x'.\n"},
      {"empty after =", {"--jobs="}, 1, refused + "'.\n"},
      {"no count", {"--jobs"}, 1, "Zenotar: --jobs needs the number of worker processes after it.\n"},
      {"too many", {"--jobs", "100000"}, 0,
       "--jobs 100000 is more than 256 worker processes: 256 are used.\n"},
      {"far too many", {"--jobs", "99999999999999999999999"}, 0,
       "--jobs 99999999999999999999999 is more than 256 worker processes: 256 are used.\n"},
      {"with =", {"--jobs=3"}, 0, ""},
      {"more than months", {"--jobs", "40"}, 0, ""},
  };
  RunResult reference = RunZenotar(Words(std::string(kChartWords) + " -dy --jobs 1"));
  ASSERT_EQ(reference.status, 0);
  for (const JobsCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::string> args = Words(std::string(kChartWords) + " -dy");
    args.insert(args.end(), c.jobs.begin(), c.jobs.end());
    RunResult r = RunZenotar(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0)
      EXPECT_TRUE(r.out == reference.out);
    else
      EXPECT_EQ(r.out, "");
  }
}

}  // namespace
