// Workers that print their own events: the parent writes their texts where
// they fit and prints the rest itself, so that the text, the lines counted,
// the place on the line, the warnings (and where they fall in the text) and
// the saved chart are those of one process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/casting.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "text/text_output.h"
#include "searches/day_search.h"
#include "searches/parallel_search.h"
#include "searches/transit_search.h"
#include "support/capture.h"

namespace {

struct ToyEvent {
  int unit;
  int n;
};

// Eight units of three events each, but for units 2 and 3, which find
// nothing. Four workers cut them into eight runs of one unit.
void RunToy(int first, int last, std::vector<ToyEvent> *out,
            const std::function<void()> &unitDone) {
  for (int u = first; u < last; u++) {
    if (u != 2 && u != 3)
      for (int n = 0; n < 3; n++) out->push_back(ToyEvent{u, n});
    unitDone();
  }
}

// A warning with the bytes printed before it.
struct Warned {
  std::string message;
  long printedBefore;
  bool operator==(const Warned &o) const {
    return message == o.message && printedBefore == o.printedBefore;
  }
};
std::vector<Warned> warned;

void RecordWarning(const char *message) {
  std::fflush(is.outputStream);
  warned.push_back(Warned{message, std::ftell(is.outputStream)});
}

struct ToyRun {
  std::string text;
  int lineCount;
  LinePlace place;
  ToyEvent saved;
  std::vector<Warned> warnings;
  int printedHere;  // events the parent printed itself
};

// The toy search printed with --jobs jobs, after lead (text printed before
// it). Each event's line is longer than the clipping width and holds a
// two-byte character; the event warnOn warns as it is printed, and the
// event endsMidLine leaves its line open.
ToyRun PrintToy(int jobs, const std::string &lead, ToyEvent warnOn, ToyEvent endsMidLine) {
  ResetAllState();
  us.jobs = jobs;
  us.clipAt80 = true;
  us.interpretColumns = 31;
  warned.clear();
  WarningSink sink = SetWarningSink(RecordWarning);
  ToyRun r{};
  const EventPrinter<ToyEvent> save = [&](const ToyEvent &e) { r.saved = e; };
  const EventPrinter<ToyEvent> print = [&](const ToyEvent &e) {
    r.saved = e;
    r.printedHere++;
    PrintF("unit %d event %d caf\xC3\xA9 %s", e.unit, e.n, std::string(40, 'x').c_str());
    if (e.unit == warnOn.unit && e.n == warnOn.n) ReportWarning("toy warning");
    if (e.unit != endsMidLine.unit || e.n != endsMidLine.n) PrintText("\n");
  };
  WorkerPrinting<ToyEvent> printing{print, [] {}, [] {}};
  r.text = Capture([&] {
    PrintText(lead.c_str());
    std::vector<ToyEvent> events;
    std::vector<PrintedRun> printed;
    std::string error;
    ASSERT_TRUE(SplitSearch<ToyEvent>(8, RunToy, &events, &error, &printing, &printed)) << error;
    // Split, the events stay with the runs.
    ASSERT_EQ(events.size(), jobs > 1 ? 0u : 18u);
    ASSERT_EQ(printed.size(), jobs > 1 ? 8u : 0u);
    ASSERT_EQ(PrintSplitEvents(events, printed, print, save), 18u);
  });
  r.lineCount = is.lineCount;
  r.place = CurrentLinePlace();
  r.warnings = warned;
  SetWarningSink(sink);
  return r;
}

void ExpectSame(const ToyRun &one, const ToyRun &four) {
  EXPECT_EQ(four.text, one.text);
  EXPECT_EQ(four.lineCount, one.lineCount);
  EXPECT_TRUE(four.place == one.place) << four.place.column << " / " << one.place.column;
  EXPECT_EQ(four.saved.unit, one.saved.unit);
  EXPECT_EQ(four.saved.n, one.saved.n);
  EXPECT_TRUE(four.warnings == one.warnings);
}

struct ToyCase {
  const char *id;
  const char *lead;      // printed before the search, on the line it starts on
  ToyEvent warnOn;       // {-1, -1}: none
  ToyEvent endsMidLine;  // {-1, -1}: none
  int printedHere;       // events of four workers' runs the parent prints itself
};

TEST(SplitPrintingTest, WorkersTextsAreWhatOneProcessPrints) {
  const ToyCase cases[] = {
      {"every line whole", "", {-1, -1}, {-1, -1}, 0},
      {"the search starts within a line", "before the search: ", {-1, -1}, {-1, -1}, 0},
      {"the search starts past the clipping width", "0123456789012345678901234567890123 ",
       {-1, -1}, {-1, -1}, 0},
      // The next run's text starts a line: the parent prints its events.
      {"a run's last line stays open", "", {-1, -1}, {5, 2}, 3},
      {"a line stays open before runs that found nothing", "", {-1, -1}, {1, 2}, 3},
      {"the last line stays open", "", {-1, -1}, {7, 2}, 0},
      // The parent prints them so that the warning comes where it belongs.
      {"a run's event warns", "", {4, 1}, {-1, -1}, 3},
      {"the first event warns, starting within a line", "lead ", {0, 0}, {-1, -1}, 3},
  };
  for (const ToyCase &c : cases) {
    SCOPED_TRACE(c.id);
    ToyRun one = PrintToy(1, c.lead, c.warnOn, c.endsMidLine);
    ToyRun four = PrintToy(4, c.lead, c.warnOn, c.endsMidLine);
    EXPECT_GE(one.lineCount, 17);
    ExpectSame(one, four);
    EXPECT_EQ(one.printedHere, 18);
    EXPECT_EQ(four.printedHere, c.printedHere);
    if (c.warnOn.unit >= 0) {
      EXPECT_EQ(one.warnings.size(), 1u);
    }
  }
}

// The text is clipped at the width: the worker's text is not the full line.
TEST(SplitPrintingTest, WorkersClipTheirLines) {
  ToyRun four = PrintToy(4, "", {-1, -1}, {-1, -1});
  std::vector<std::string> lines = Lines(four.text);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[17], "unit 7 event 2 caf\xC3\xA9 xxxxxxxxxx");
}

// The real searches: the text, the lines counted and the saved chart of a
// split search are those of one process.
struct SearchRun {
  std::string text;
  int lineCount;
  ChartInfo saved;
};

SearchRun Search(int jobs, bool transits) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.jobs = jobs;
  ciChart[kMainChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  if (transits) {
    us.charts.transitSearch = true;
    ciChart[kTransitChart] = MakeChartInfo(0, 1, 2000, 0.0, 0.0, 0.0, 0.0, 51.29);
  } else {
    us.charts.daySearch = true;
    us.charts.daySpan = 2;
    us.searchYears = 1;
    ciChart[kTransitChart].month = 0;
  }
  SearchRun r;
  r.text = Capture([&] {
    if (transits)
      PrintTransitSearch(false);
    else
      PrintDaySearch(false);
  });
  r.lineCount = is.lineCount;
  r.saved = ciChart[kSavedChart];
  return r;
}

TEST(SplitPrintingTest, SearchesLeaveTheSavedChartAndTheLineCount) {
  for (bool transits : {false, true}) {
    SCOPED_TRACE(transits ? "transits over a year" : "the days of a year");
    SearchRun one = Search(1, transits), four = Search(4, transits);
    EXPECT_GT(one.lineCount, 500);
    EXPECT_TRUE(four.text == one.text);
    EXPECT_EQ(four.lineCount, one.lineCount);
    EXPECT_EQ(four.saved.month, one.saved.month);
    EXPECT_EQ(four.saved.day, one.saved.day);
    EXPECT_EQ(four.saved.year, one.saved.year);
    EXPECT_EQ(four.saved.time, one.saved.time);
    EXPECT_EQ(four.saved.zone, one.saved.zone);
  }
}

}  // namespace
