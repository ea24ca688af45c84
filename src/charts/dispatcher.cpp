// The information dispatcher and the text chart dispatcher: every listing
// and chart asked for, in one fixed order, separated by blank lines.
#include "charts/dispatcher.h"

#include "calc/aspect_grid.h"
#include "charts/aspect_grid_chart.h"
#include "charts/aspect_lists.h"
#include "charts/chart_header.h"
#include "charts/position_listing.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "driver/help_listings.h"
#include "driver/table_listings.h"
#include "driver/text_output.h"
#include "meaning/influences.h"

namespace {

constexpr char kSeparator[] = "\n\n";

using Printer = void (*)();
using SearchPrinter = void (*)(bool progressed);

// Charts and listings this program has no printer for are null: their
// switches print nothing and do not count as printed.
constexpr Printer kCreditsListing = ShowCredits;
constexpr Printer kSwitchHelp = ShowSwitchHelp;
constexpr Printer kExtendedSwitchHelp = ShowExtendedSwitchHelp;
constexpr Printer kGraphicsKeyHelp = ShowKeyHelp;
constexpr Printer kSignsListing = ShowSignTable;
constexpr Printer kObjectsListing = ShowObjectTable;
constexpr Printer kAspectsListing = ShowAspectTable;
constexpr Printer kConstellationsListing = ShowConstellations;
constexpr Printer kSolarSystemListing = ShowSolarSystem;
constexpr Printer kMeaningsListing = nullptr;

constexpr Printer kDateDifferenceChart = nullptr;  // relationMode 4 (_rd)
constexpr Printer kBiorhythmChart = nullptr;       // relationMode 5 (_rb)
constexpr Printer kWheelChart = nullptr;
constexpr Printer kHorizonChart = nullptr;
constexpr Printer kRisingSearch = nullptr;
constexpr Printer kSpaceChart = nullptr;
constexpr Printer kSectorChart = nullptr;
constexpr Printer kAstroGraph = nullptr;
constexpr Printer kMonthCalendar = nullptr;
constexpr Printer kYearCalendar = nullptr;
constexpr SearchPrinter kDaySearch = nullptr;
constexpr Printer kDaySearchByInfluence = nullptr;
constexpr Printer kEphemerisChart = nullptr;
constexpr SearchPrinter kTransitSearch = nullptr;
constexpr SearchPrinter kTransitsByInfluence = nullptr;
constexpr Printer kArabicParts = nullptr;

void PrintInfluenceChart() { influenceChart(false); }

// One block of output: the separator when something came before, the block,
// then the mark that something was printed.
struct Blocks {
  bool printed = false;

  void Start() {
    if (is.outputStarted) PrintText(kSeparator);
  }
  void End() {
    is.outputStarted = true;
    printed = true;
  }
  void Show(Printer printer) {
    if (!printer) return;
    Start();
    printer();
    End();
  }
  void Show(SearchPrinter printer, bool progressed) {
    if (!printer) return;
    Start();
    printer(progressed);
    End();
  }
};

// The grid for one computation, with the insignificant cusp aspects (_YC)
// switched off for it; the setting is restored whatever the outcome.
bool BuildGridWithoutCuspFilter(bool comparison, bool midpoints) {
  ScopedValue<bool> allCusps(us.skipMinorCuspAspects, false);
  return comparison ? buildComparisonGrid(midpoints) : buildChartGrid();
}

}  // namespace

bool PrintInformation() {
  struct Listing {
    bool on;
    Printer printer;
  };
  const Listing listings[] = {
      {us.helpCredits, kCreditsListing},       {us.helpSwitches, kSwitchHelp},
      {us.helpObscure, kExtendedSwitchHelp},   {us.helpGraphicsKeys, kGraphicsKeyHelp},
      {us.helpSigns, kSignsListing},           {us.helpObjects, kObjectsListing},
      {us.helpAspects, kAspectsListing},       {us.helpConstellations, kConstellationsListing},
      {us.helpSolarSystem, kSolarSystemListing}, {us.helpMeanings, kMeaningsListing},
  };
  Blocks blocks;
  for (const Listing &l : listings)
    if (l.on) blocks.Show(l.printer);
  return blocks.printed && !is.chartGiven;
}

int PrintCharts(bool progressedSearch) {
  Blocks blocks;
  bool comparison = isComparison(is.relationMode);
  bool gridValid = false;

  // 1. Positions, or from two dates their difference or biorhythm.
  if (us.listPositions) {
    if (is.relationMode >= kModeDateDifference)
      blocks.Show(is.relationMode == kModeDateDifference ? kDateDifferenceChart
                                                         : kBiorhythmChart);
    else
      blocks.Show(PrintPositionListing);
  }

  // 2. The text wheel.
  if (us.wheelChart) blocks.Show(kWheelChart);

  // 3. The grid always shows every aspect to the house cusps; the
  // configurations and the lists after it honour _YC.
  if (us.aspectGrid) {
    if (!BuildGridWithoutCuspFilter(comparison, comparison && us.gridConfigurations)) return 0;
    blocks.Start();
    if (comparison) {
      PrintComparisonGrid();
    } else {
      PrintAspectGridChart();
      if (us.gridConfigurations) {
        PrintText("\n");
        if (us.skipMinorCuspAspects && !buildChartGrid()) return 0;
        PrintConfigurations();
      }
      gridValid = !us.skipMinorCuspAspects;
    }
    blocks.End();
  }

  // 4. The aspect list.
  if (us.aspectList) {
    if (comparison) {
      if (!buildComparisonGrid(false)) return 0;
    } else if (!gridValid) {
      if (!buildChartGrid()) return 0;
      gridValid = true;
    }
    blocks.Start();
    if (comparison)
      PrintComparisonAspectList();
    else
      PrintAspectList();
    blocks.End();
  }

  // 5. The midpoint list.
  if (us.midpointList) {
    if (comparison) {
      if (!buildComparisonGrid(true)) return 0;
    } else if (!gridValid) {
      if (!buildChartGrid()) return 0;
    }
    blocks.Start();
    if (comparison)
      PrintComparisonMidpointList();
    else
      PrintMidpointList();
    blocks.End();
  }

  // 6. The local horizon, or with _Zd its risings and settings.
  if (us.horizonChart) blocks.Show(us.risingSearch ? kRisingSearch : kHorizonChart);

  // 7. The space chart.
  if (us.spaceChart) blocks.Show(kSpaceChart);

  // 8. The sector chart prints no header of its own: it gets one when it
  // comes first.
  if (us.sectorChart && kSectorChart) {
    if (!blocks.printed) PrintHeader();
    blocks.Show(kSectorChart);
  }

  // 9. Influences and dispositors.
  if (us.influenceChart) blocks.Show(PrintInfluenceChart);

  // 10. The astro-graph.
  if (us.astroGraph) blocks.Show(kAstroGraph);

  // 11. The calendar of the month or of the year.
  if (us.calendar) blocks.Show(us.calendarYear ? kYearCalendar : kMonthCalendar);

  // 12..16. The searches and the ephemeris.
  if (us.daySearch) blocks.Show(kDaySearch, progressedSearch);
  if (us.daySearchByInfluence) blocks.Show(kDaySearchByInfluence);
  if (us.ephemeris) blocks.Show(kEphemerisChart);
  if (us.transitSearch) blocks.Show(kTransitSearch, progressedSearch);
  if (us.transitInfluence) blocks.Show(kTransitsByInfluence, progressedSearch);

  // 17. The Arabic parts: _P turns its order setting from 0 on.
  if (us.partsOrder != 0) blocks.Show(kArabicParts);

  // 18. A chart with no chart switch shows its positions.
  if (!blocks.printed && !us.listPositions) {
    us.listPositions = true;
    return PrintCharts(progressedSearch);
  }
  return 1;
}
