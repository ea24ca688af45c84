// The information dispatcher and the text chart dispatcher: every listing
// and chart asked for, in one fixed order, separated by blank lines.
#include "app/dispatcher.h"

#include "calc/aspect_grid.h"
#include "calc/relationship.h"
#include "charts/arabic_parts_chart.h"
#include "charts/aspect_grid_chart.h"
#include "charts/aspect_lists.h"
#include "charts/astro_graph_chart.h"
#include "charts/calendar_chart.h"
#include "charts/chart_header.h"
#include "charts/date_charts.h"
#include "searches/ephemeris_chart.h"
#include "charts/horizon_chart.h"
#include "charts/influence_chart.h"
#include "charts/interpretation_printer.h"
#include "charts/position_listing.h"
#include "charts/sector_chart.h"
#include "charts/space_chart.h"
#include "charts/wheel_chart.h"
#include "core/reporting.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "app/help_listings.h"
#include "app/table_listings.h"
#include "text/text_output.h"
#include "searches/day_search.h"
#include "searches/horizon_search.h"
#include "searches/transit_search.h"
#include "searches/transits_by_influence.h"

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
constexpr Printer kMeaningsListing = PrintMeaningsGlossary;

constexpr Printer kDateDifferenceChart = PrintDateDifference;  // relationMode 4 (_rd)
constexpr Printer kBiorhythmChart = PrintBiorhythm;  // relationMode 5 (_rb)
constexpr Printer kWheelChart = PrintWheelChart;
constexpr Printer kHorizonChart = PrintHorizonChart;
constexpr Printer kRisingSearch = PrintHorizonEvents;
constexpr Printer kSpaceChart = PrintSpaceChart;
constexpr Printer kSectorChart = PrintSectorChart;
constexpr Printer kAstroGraph = PrintAstroGraph;
constexpr Printer kMonthCalendar = PrintMonthCalendar;
constexpr Printer kYearCalendar = PrintYearCalendar;
constexpr SearchPrinter kDaySearch = PrintDaySearch;
constexpr Printer kDaySearchByInfluence = PrintDayAspectsByInfluence;
constexpr Printer kEphemerisChart = PrintEphemeris;
constexpr SearchPrinter kTransitSearch = PrintTransitSearch;
constexpr SearchPrinter kTransitsByInfluence = PrintTransitsByInfluence;
constexpr Printer kArabicParts = PrintPartsChart;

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
  return comparison ? buildComparisonGrid(midpoints, gridOptionsOf(us, is)) : buildChartGrid(gridOptionsOf(us, is));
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

namespace {

// What the charts of one pass share: the blocks printed so far, whether the
// pass compares two charts and whether the grid holds this chart's aspects.
struct ChartPass {
  Blocks blocks;
  bool progressedSearch;
  bool comparison;
  bool gridValid;
};

// One text chart of the fixed order: whether this pass asks for it and its
// printer, which returns 0 when the aspect grid storage could not be had.
struct ChartEntry {
  bool (*selected)();
  int (*print)(ChartPass &pass);
};

// Shows a chart that needs nothing but its printer.
int ShowPlain(ChartPass &pass, Printer printer) {
  pass.blocks.Show(printer);
  return 1;
}

// Positions, or from two dates their difference or biorhythm.
int ShowPositions(ChartPass &pass) {
  if (is.relationMode >= kModeDateDifference) {
    pass.blocks.Show(is.relationMode == kModeDateDifference ? kDateDifferenceChart
                                                            : kBiorhythmChart);
    return 1;
  }
  pass.blocks.Show(PrintPositionListing);
  return 1;
}

// The grid always shows every aspect to the house cusps; the configurations
// and the lists after it honour _YC.
int ShowAspectGrid(ChartPass &pass) {
  bool midpoints = pass.comparison && us.charts.gridConfigurations;
  if (!BuildGridWithoutCuspFilter(pass.comparison, midpoints)) return 0;
  pass.blocks.Start();
  if (pass.comparison) {
    PrintComparisonGrid();
  } else {
    PrintAspectGridChart();
    if (us.charts.gridConfigurations) {
      PrintText("\n");
      if (us.skipMinorCuspAspects && !buildChartGrid(gridOptionsOf(us, is))) return 0;
      PrintConfigurations();
    }
    pass.gridValid = !us.skipMinorCuspAspects;
  }
  pass.blocks.End();
  return 1;
}

int ShowAspectList(ChartPass &pass) {
  if (pass.comparison) {
    if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return 0;
  } else if (!pass.gridValid) {
    if (!buildChartGrid(gridOptionsOf(us, is))) return 0;
    pass.gridValid = true;
  }
  pass.blocks.Start();
  if (pass.comparison)
    PrintComparisonAspectList();
  else
    PrintAspectList();
  pass.blocks.End();
  return 1;
}

int ShowMidpointList(ChartPass &pass) {
  if (pass.comparison) {
    if (!buildComparisonGrid(true, gridOptionsOf(us, is))) return 0;
  } else if (!pass.gridValid) {
    if (!buildChartGrid(gridOptionsOf(us, is))) return 0;
  }
  pass.blocks.Start();
  if (pass.comparison)
    PrintComparisonMidpointList();
  else
    PrintMidpointList();
  pass.blocks.End();
  return 1;
}

// The sector chart prints no header of its own: it gets one when it comes
// first.
int ShowSectors(ChartPass &pass) {
  if (!pass.blocks.printed) PrintHeader();
  pass.blocks.Show(kSectorChart);
  return 1;
}

int ShowSearch(ChartPass &pass, SearchPrinter printer) {
  pass.blocks.Show(printer, pass.progressedSearch);
  return 1;
}

constexpr char kMsgNoDate[] = "Can't show the %s of a chart with no time/space.";

// The charts that run over the chart's own day, month or year: a chart
// known only by its positions (month -1) has none, and the date left in
// its record is not its own. The chart is left out of the pass (its switch
// turned off) with a warning.
bool HasOwnDate(bool *chartSwitch, const char *what) {
  if (ciChart[kMainChart].month >= 1) return true;
  ReportWarningF(kMsgNoDate, what);
  *chartSwitch = false;
  return false;
}

// The text charts in the order they are printed. A new chart is one row.
constexpr ChartEntry kCharts[] = {
    {[] { return us.charts.listPositions; }, ShowPositions},
    {[] { return us.charts.wheelChart; },
     [](ChartPass &p) { return ShowPlain(p, kWheelChart); }},
    {[] { return us.charts.aspectGrid; }, ShowAspectGrid},
    {[] { return us.charts.aspectList; }, ShowAspectList},
    {[] { return us.charts.midpointList; }, ShowMidpointList},
    // The local horizon, or with _Zd its risings and settings.
    {[] { return us.charts.horizonChart; },
     [](ChartPass &p) {
       if (!us.charts.risingSearch) return ShowPlain(p, kHorizonChart);
       if (!HasOwnDate(&us.charts.horizonChart, "rising and setting search")) return 1;
       return ShowPlain(p, kRisingSearch);
     }},
    {[] { return us.charts.spaceChart; }, [](ChartPass &p) { return ShowPlain(p, kSpaceChart); }},
    {[] { return us.charts.sectorChart; }, ShowSectors},
    {[] { return us.charts.influenceChart; },
     [](ChartPass &p) { return ShowPlain(p, PrintInfluenceChart); }},
    {[] { return us.charts.astroGraph; },
     [](ChartPass &p) { return ShowPlain(p, kAstroGraph); }},
    // The calendar of the month or of the year.
    {[] { return us.charts.calendar; },
     [](ChartPass &p) {
       if (!HasOwnDate(&us.charts.calendar, "calendar")) return 1;
       return ShowPlain(p, us.charts.calendarYear ? kYearCalendar : kMonthCalendar);
     }},
    {[] { return us.charts.daySearch; },
     [](ChartPass &p) {
       return HasOwnDate(&us.charts.daySearch, "day search") ? ShowSearch(p, kDaySearch) : 1;
     }},
    {[] { return us.charts.daySearchByInfluence; },
     [](ChartPass &p) {
       if (!HasOwnDate(&us.charts.daySearchByInfluence, "day search by influence")) return 1;
       return ShowPlain(p, kDaySearchByInfluence);
     }},
    {[] { return us.charts.ephemeris; },
     [](ChartPass &p) {
       return HasOwnDate(&us.charts.ephemeris, "ephemeris") ? ShowPlain(p, kEphemerisChart) : 1;
     }},
    // Transits need no date of the chart's own, progressions do.
    {[] { return us.charts.transitSearch; },
     [](ChartPass &p) {
       if (p.progressedSearch && !HasOwnDate(&us.charts.transitSearch, "progressions to natal"))
         return 1;
       return ShowSearch(p, kTransitSearch);
     }},
    {[] { return us.charts.transitInfluence; },
     [](ChartPass &p) {
       if (p.progressedSearch &&
           !HasOwnDate(&us.charts.transitInfluence, "progressions by importance"))
         return 1;
       return ShowSearch(p, kTransitsByInfluence);
     }},
    // The Arabic parts: _P turns its order setting from 0 on.
    {[] { return us.partsOrder != 0; },
     [](ChartPass &p) { return ShowPlain(p, kArabicParts); }},
};

}  // namespace

int PrintCharts(bool progressedSearch) {
  ChartPass pass{Blocks{}, progressedSearch, isComparison(is.relationMode), false};
  for (const ChartEntry &chart : kCharts)
    if (chart.selected() && !chart.print(pass)) return 0;

  // A chart with no chart switch shows its positions.
  if (!pass.blocks.printed && !us.charts.listPositions) {
    us.charts.listPositions = true;
    return PrintCharts(progressedSearch);
  }
  return 1;
}
