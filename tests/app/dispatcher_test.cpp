// The information dispatcher and the text chart dispatcher: order,
// separators, the header once per pass, the default chart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "app/dispatcher.h"
#include "charts/position_listing.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

// A pass's state with the start-up chart as the main chart and simple positions.
void FreshPass() {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  is.headerPrinted = false;
  is.outputStarted = false;
  ciChart[kMainChart] = ciChart[kCurrentChart];
  cp0 = ChartPositions{};
  for (int h = 1; h <= 12; h++) cp0.cusp[h] = 30.0 * (h - 1);
  for (int i = 0; i <= kLastObject; i++) {
    cp0.longitude[i] = (i * 7) % 360;
    cp0.house[i] = static_cast<uint8_t>((i * 7) % 360 / 30 + 1);
  }
}

size_t Count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
  return n;
}

TEST(InformationDispatcher, NothingAskedForPrintsNothingAndGoesOn) {
  FreshPass();
  bool skip = true;
  EXPECT_EQ(Capture([&] { skip = PrintInformation(); }), "");
  EXPECT_FALSE(skip);
  EXPECT_FALSE(is.outputStarted);
}

TEST(ChartDispatcher, NoChartSwitchShowsThePositionListing) {
  FreshPass();
  std::string listing = Capture([] {
    PrintPositionListing();
  });
  FreshPass();
  int result = 0;
  std::string out = Capture([&] { result = PrintCharts(false); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(out, listing);
  EXPECT_EQ(out.rfind("Zenotar 5.41D chart ", 0), 0u);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_TRUE(is.headerPrinted);
  EXPECT_TRUE(is.outputStarted);
}

TEST(ChartDispatcher, ABlockAfterEarlierOutputStartsWithTwoNewlines) {
  FreshPass();
  us.charts.listPositions = true;
  std::string first = Capture([] { PrintCharts(false); });
  FreshPass();
  us.charts.listPositions = true;
  is.outputStarted = true;
  EXPECT_EQ(Capture([] { PrintCharts(false); }), "\n\n" + first);
}

TEST(ChartDispatcher, InsignificantCuspSettingIsRestoredAroundTheGrid) {
  for (bool comparison : {false, true}) {
    FreshPass();
    us.charts.aspectGrid = true;
    us.charts.gridConfigurations = true;
    us.skipMinorCuspAspects = true;
    if (comparison) is.relationMode = kModeComparison;
    Capture([] { PrintCharts(false); });
    EXPECT_TRUE(us.skipMinorCuspAspects) << comparison;
  }
}

TEST(ChartDispatcher, DateDifferenceModeNeverLoopsBackForever) {
  // With two dates compared, _v names the date difference chart; the
  // fall-back to _v must not run the dispatcher again and again.
  for (int mode : {4, 5}) {
    FreshPass();
    is.relationMode = static_cast<RelationMode>(mode);
    int result = 0;
    Capture([&] { result = PrintCharts(false); });
    EXPECT_EQ(result, 1) << mode;
    EXPECT_TRUE(us.charts.listPositions) << mode;
  }
}

// ---- Whole passes ----------------------------------------------------------

const std::vector<std::string> kChart = {"-qa",    "Aug", "20",    "1995",
                                         "10:30pm", "5",  "122W20", "47N36"};

std::vector<std::string> With(std::vector<std::string> extra) {
  std::vector<std::string> args = kChart;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(ChartDispatcherRun, FixedOrderWhateverTheCommandLineOrder) {
  RunResult listing = RunZenotar(With({"-v"}));
  ASSERT_EQ(listing.status, 0) << listing.err;
  ASSERT_FALSE(listing.out.empty());
  // With _Z on the header names the horizon.
  RunResult horizonListing = RunZenotar(With({"-v", "-Z"}));
  ASSERT_EQ(horizonListing.status, 0) << horizonListing.err;
  // Only the listing: the horizon chart after it starts with its own empty
  // line and its column line.
  size_t horizon = horizonListing.out.find("\n\n\nBody    Altitude");
  ASSERT_NE(horizon, std::string::npos);
  horizonListing.out.resize(horizon);
  struct Case {
    const char *id;
    std::vector<std::string> a, b;
    const RunResult &listing;
  } cases[] = {
      {"listing and influences", {"-v", "-j"}, {"-j", "-v"}, listing},
      {"listing, grid and lists", {"-v", "-g", "-a", "-m"}, {"-m", "-a", "-g", "-v"}, listing},
      {"everything", {"-e"}, {"-e"}, horizonListing},
  };
  for (const Case &c : cases) {
    const RunResult &first = c.listing;
    RunResult a = RunZenotar(With(c.a));
    RunResult b = RunZenotar(With(c.b));
    EXPECT_EQ(a.status, 0) << c.id << a.err;
    EXPECT_EQ(a.out, b.out) << c.id;
    // The listing comes first; whatever follows it is set off by a blank line pair.
    ASSERT_EQ(a.out.substr(0, first.out.size()), first.out) << c.id;
    if (a.out.size() > first.out.size()) {
      EXPECT_EQ(a.out.substr(first.out.size(), 2), "\n\n") << c.id;
    }
    // One header per pass (the wheel's centre names the program too, but
    // not the chart's person).
    EXPECT_EQ(Count(a.out, "Zenotar 5.41D chart for"), 1u) << c.id;
  }
}

TEST(ChartDispatcherRun, ADefaultChartIsTheListing) {
  RunResult plain = RunZenotar(kChart);
  RunResult listing = RunZenotar(With({"-v"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, listing.out);
  EXPECT_EQ(plain.out.rfind("Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm", 0), 0u);
}

}  // namespace
