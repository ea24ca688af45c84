// Graphics entry: the chart mode, the size of the drawing, the device, the
// bands of a bitmap that does not fit in memory, and the drawing of one
// whole chart with its info line and border.
#include "graphics/engine/graphics_main.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "calc/calendar.h"
#include "core/scoped_value.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/graphics_outputs.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/wheel_chart.h"
#include "graphics/engine/world_map.h"
#include "graphics/engine/planetary_grid.h"
#include "graphics/engine/astro_graph_map.h"
#include "graphics/engine/aspect_grid_graphic.h"
#include "graphics/engine/sky_charts_graphic.h"
#include "graphics/engine/polar_horizon_graphic.h"
#include "graphics/engine/biorhythm_graphic.h"
#include "graphics/engine/calendar_graphic.h"
#include "graphics/engine/ephemeris_graphic.h"
#include "graphics/engine/sector_graphic.h"
#include "graphics/engine/themed_drawings.h"
#include "graphics/engine/dispositor_chart.h"

namespace {

// Turns the chart switches into one drawn chart. GraphicsMain picks the mode, refuses what cannot
// be drawn, and passes the work to the themed writer, the screen or WriteGraphicsFile.
// WriteGraphicsFile fills the shared device state gd, then calls DrawChart once for a whole
// drawing or once per band of a large bitmap. File and screen work goes through the hooks in
// outputs, which SetGraphicsOutputs must install first; without the hook for the chosen route, the
// result is 0.
constexpr char kNoChartKind[] = "This graphic chart is not available in this version.";
constexpr char kEphemerisTooLong[] =
    "The graphic ephemeris covers at most %d years; the text ephemeris (without /X) covers more.";
// Years the graphic ephemeris draws at the most: it holds every day of its
// span, and a chart has far fewer rows than a century has days.
constexpr int kMaxGraphicEphemerisYears = 100;
constexpr char kEmptySlot[] = "The wheel of %d charts needs chart %d: load it with %ci%d.";
constexpr char kMultipleStages[] = "The bitmap must be generated in multiple stages.";
constexpr char kNoBitmapMemory[] = "Not enough memory for the chart bitmap.";
constexpr char kCreatingChart[] = "Creating graphics chart in memory.";
constexpr char kInfoLine[] = "%c%c%c %s %s (%cT %s GMT) %s";
constexpr char kInfoNoTime[] = "(No time or space)";
constexpr char kInfoComposite[] = "(Composite)";

constexpr int kDefaultSize = 480;
constexpr int kLargestSize = 2730;
constexpr int kSidePanelUnits = 160;
constexpr int kGridCellUnits = 14;
constexpr int kInfoLineRaiseUnits = 3;

// Graphic chart modes.
enum ChartMode {
  // Counting starts at 1 because 0 in us.graphicsChartMode means that no mode was asked for. The
  // order fixes the numbers, such as 8 for the dispositors and 10 for the ephemeris, so a new mode
  // belongs at the end. RelationMode also has a kModeBiorhythm, hence the qualified uses.
  kModeWheel = 1, kModeHouseWheel, kModeAspectGrid, kModeHorizon, kModeSpace, kModeSector,
  kModeCalendar, kModeDispositors, kModeAstroGraph, kModeEphemeris, kModeWorldMap, kModeGlobe,
  kModePolarGlobe, kModeBiorhythm,
};

// The chart mode the text chart switches ask for, first match winning.
int ChooseMode() {
  // An explicit mode beats every chart switch. Below it the order decides when several switches
  // are on: with both the wheel and the calendar set, the wheel is drawn.
  if (us.graphicsChartMode) return us.graphicsChartMode;
  if (us.charts.wheelChart) return kModeHouseWheel;
  if (us.charts.aspectGrid || us.charts.midpointList) return kModeAspectGrid;
  if (us.charts.horizonChart) return kModeHorizon;
  if (us.charts.spaceChart) return kModeSpace;
  if (us.charts.sectorChart) return kModeSector;
  if (us.charts.influenceChart) return kModeDispositors;
  if (us.charts.astroGraph) return kModeAstroGraph;
  if (us.charts.calendar) return kModeCalendar;
  if (us.charts.ephemeris) return kModeEphemeris;
  if (is.relationMode == RelationMode::kModeBiorhythm) return kModeBiorhythm;
  return kModeWheel;
}

// Decides whether WriteGraphicsFile widens the drawing. The influence switch is enough by itself,
// whatever the mode and the info panel setting.
bool HasSidePanel(int mode) {
  return ((mode == kModeWheel || mode == kModeHouseWheel || mode == kModeSector) &&
          us.showInfoPanel && !us.charts.velocityRelative) ||
         us.charts.influenceChart;
}

char DaylightLetter(double daylight) { return daylight == 0.0 ? 'S' : daylight == 1.0 ? 'D' : 'A'; }

// The line of chart data at the bottom of charts without a side panel.
void DrawInfoLine() {
  const ChartInfo &ci = ciChart[kMainChart];
  // The vector font draws the degree mark; device fonts lack it.
  ScopedValue<bool> special(us.specialChars,
                            !(us.systemFonts && (gd.output == kOutputPostScript ||
                                                 gd.output == kOutputMetafile)));
  std::string text;
  if (ci.month == -1) {
    text = kInfoNoTime;
  } else if (is.relationMode == RelationMode::kModeComposite) {
    text = kInfoComposite;
  } else {
    // Only the date and time come from the shifted copy; zone, daylight and place are still read
    // from ci.
    const ChartInfo shown = ChartAsShown(ci);  // a clock time of 24:00 is the next day
    const char *weekday = dayName[dayOfWeek(shown.month, shown.day, shown.year)];
    text = StringF(kInfoLine, weekday[0], weekday[1], weekday[2],
                   FormatDate(shown.month, shown.day, shown.year, 3).c_str(),
                   FormatTime(shown.time).c_str(),
                   DaylightLetter(ci.daylight), FormatZone(ci.zone).c_str(),
                   FormatLocation(ci.longitude, ci.latitude).c_str());
  }
  DrawText(text.c_str(), gd.width / 2, gd.height - kInfoLineRaiseUnits * gd.textScale,
           kTextRaised | kTextBackground);
}

void BeginDrawing() {
  if (us.keepTrails) return;
  SetDrawColor(gd.colors.background);
  DrawBlock(0, 0, gd.width - 1, gd.height - 1);
}

// Whether the mode's chart can be drawn by this program: the maps, and the
// wheels of one chart or of two to four charts kept apart.
bool ModeAvailable(int mode) {
  // The order of the tests matters: an overlong ephemeris must be turned down before the shared
  // test for comparisons could accept it.
  if (mode == kModeAstroGraph || mode == kModeWorldMap || mode == kModeGlobe ||
      mode == kModePolarGlobe || mode == kModeAspectGrid || mode == kModeSpace || mode == kModeDispositors ||
      mode == ChartMode::kModeBiorhythm)
    return true;
  // Drawn from the main chart alone: not for two charts side by side.
  if (mode == kModeEphemeris && us.searchYears > kMaxGraphicEphemerisYears) return false;
  if (mode == kModeCalendar || mode == kModeEphemeris || mode == kModeSector)
    return !isComparison(is.relationMode);
  if (mode == kModeHorizon) return true;
  return mode == kModeWheel || mode == kModeHouseWheel;
}

// Gets the bitmap, halving the band while the memory is not there; false
// when even that fails or the format cannot be written in bands.
bool AllocateBitmap(bool bandsAllowed) {
  // Two pixels share a byte, and an odd width is rounded up: 481 pixels take 241 bytes a row.
  gd.stride = (gd.width + 1) / 2;
  int32_t rows = gd.height;
  for (;;) {
    const long bytes = static_cast<long>(gd.stride) * rows;
    if (bytes <= gd.bitmapMemoryLimit) {
      gd.bitmap = static_cast<uint8_t *>(std::calloc(static_cast<size_t>(bytes), 1));
      if (gd.bitmap) break;
    }
    PrintWarning(kMultipleStages);
    if (rows <= 1 || !bandsAllowed) return false;
    // Rounding up keeps every row covered by two bands of the new size, and rows cannot reach 0.
    rows = (rows + 1) / 2;
  }
  if (rows == gd.height) {
    gd.bandRows = 0;
    gd.bandTop = 0;
  } else {
    gd.bandRows = rows;
    // Bands are drawn from the bottom up, and bandTop starts at a multiple of rows so that
    // repeated subtraction lands exactly on 0. Height 481 with 241 rows starts at 241. Height 480
    // with 240 rows gives 480, which is past the last row, so the next line moves it back to 240.
    gd.bandTop = gd.height - gd.height % rows;
    if (gd.bandTop == gd.height) gd.bandTop = gd.height - rows;
  }
  return true;
}

void ReleaseBitmap() {
  std::free(gd.bitmap);
  gd.bitmap = nullptr;
  gd.bandRows = 0;
  gd.bandTop = 0;
}

}  // namespace

// Runs again for each band, so it has to draw the same chart every time. The glyph scale is whole
// hundreds of the percentage: 250 gives 2.
void DrawChart() {
  gd.glyphScale = gd.scalePercent / 100;
  if (gd.output == kOutputBitmap || gd.output == kOutputMetafile) PrintNotice(kCreatingChart);
  BeginDrawing();
  const int mode = gd.mode;
  if (mode == kModeWheel || mode == kModeHouseWheel) DrawWheelChart(mode == kModeHouseWheel);
  if (mode == kModeAspectGrid) DrawAspectGridChart(isComparison(is.relationMode));
  if (mode == kModeHorizon) {
    if (us.charts.horizonPolar)
      DrawPolarHorizonGraphic();
    else
      DrawHorizonGraphic();
  }
  if (mode == kModeSpace) DrawSpaceGraphic();
  if (mode == kModeDispositors) DrawDispositorChart();
  if (mode == ChartMode::kModeBiorhythm) DrawBiorhythmGraphic();
  if (mode == kModeCalendar) DrawCalendarGraphic();
  if (mode == kModeEphemeris) DrawEphemerisGraphic();
  if (mode == kModeSector) DrawSectorGraphic();
  if (mode == kModeAstroGraph) {
    // One projection serves both calls, so the lines fall on the map they are drawn over; the map
    // goes first to stay beneath them.
    const MapProjection p = currentMapProjection(mode);
    DrawWorldMap(p, true);
    DrawAstroGraphMap(p, computeAstroGraphMap(p));
  }
  if (mode == kModeWorldMap || mode == kModeGlobe || mode == kModePolarGlobe) {
    const MapProjection p = currentMapProjection(mode);
    DrawWorldMap(p, false);
    if (mode == kModeWorldMap && us.modifiedChart && !us.constellationMap && !p.elliptical)
      DrawPlanetaryGrid(p, computePlanetaryGrid(p.rotationDeg));
    if (us.modifiedChart && !p.elliptical) DrawOverheadObjects(computeOverheadObjects(p));
  }
  SetDrawColor(gd.colors.frame);
  const bool panelMode = mode == kModeWheel || mode == kModeHouseWheel || mode == kModeSector;
  // The wheel and sector modes normally have their data in the side panel. Under velocityRelative
  // HasSidePanel gives them none, so they get the line here instead.
  if (us.showInfoPanel && mode != kModeCalendar && mode != kModeWorldMap && mode != kModeGlobe &&
      mode != kModePolarGlobe && (!panelMode || us.charts.velocityRelative))
    DrawInfoLine();
  if ((us.showBorder || mode == kModeAspectGrid) && mode != kModeGlobe &&
      mode != kModePolarGlobe && !(mode == kModeWorldMap && us.mollweideMap)) {
    SetDrawColor(gd.colors.frame);
    DrawBox(0, 0, gd.width - 1, gd.height - 1, gd.textScale, gd.textScale);
  }
}

namespace {

GraphicsOutputs outputs{};

}  // namespace

// Hands back the former set, so that a caller can put it back later.
GraphicsOutputs SetGraphicsOutputs(const GraphicsOutputs &installed) {
  GraphicsOutputs before = outputs;
  outputs = installed;
  return before;
}

int GraphicsMain() {
  // Checked ahead of ModeAvailable, which also refuses this span but would lead to the general
  // message instead of the one naming the limit.
  if (ChooseMode() == kModeEphemeris && us.searchYears > kMaxGraphicEphemerisYears) {
    PrintError(StringF(kEphemerisTooLong, kMaxGraphicEphemerisYears).c_str());
    return 0;
  }
  if (!ModeAvailable(ChooseMode())) {
    PrintError(kNoChartKind);
    return 0;
  }
  // An empty slot has no moment to cast: its ring would repeat the current
  // chart's positions.
  const int charts = is.relationMode == kModeQuadWheel ? 4 : is.relationMode == kModeTriWheel ? 3 : 2;
  for (int slot = kSlot3; slot <= charts; slot++) {
    if (ciChart[slot].month == -1) {
      PrintError(StringF(kEmptySlot, charts, slot, kSwitchChar, slot).c_str());
      return 0;
    }
  }
  if (!themedOutput.theme.empty())
    return outputs.writeThemed ? outputs.writeThemed(ChooseMode()) : 0;
  if (!us.bitmapOutput && !us.postscriptOutput && !us.metafileOutput)
    return outputs.runScreen ? outputs.runScreen(ChooseMode()) : 0;
  return WriteGraphicsFile();
}

bool GraphicChartAvailable(int mode) { return ModeAvailable(mode); }

int WriteGraphicsFile() {
  const int mode = ChooseMode();
  const long memoryLimit = gd.bitmapMemoryLimit;
  // Clears whatever an earlier drawing left in the device state. The memory limit is a setting,
  // not a result, so it is carried across.
  gd = GraphicsDevice{};
  gd.bitmapMemoryLimit = memoryLimit;
  gd.output = us.postscriptOutput ? kOutputPostScript
              : us.metafileOutput  ? kOutputMetafile
                                   : kOutputBitmap;
  gd.encapsulated = us.postscriptOutput == 2;
  gd.fileOutput = true;
  gd.mode = mode;
  gd.scalePercent = us.graphicScale;
  gd.textScale = 1;
  const int s = us.graphicScale / 100;
  gd.width = us.graphicWidth;
  gd.height = us.graphicHeight;
  if (mode == kModeAspectGrid) {
    // A comparison needs one more row and column, and the last unit closes the grid: 20 cells at
    // scale 2 give 561 units, or 589 for a comparison.
    const int c = isComparison(is.relationMode) ? 1 : 0;
    gd.width = gd.height = (c + us.gridCells) * s * kGridCellUnits + 1;
  } else if (mode == kModeAstroGraph || mode == kModeWorldMap) {
    gd.width = 360 * s;
    gd.height = 180 * s;
  }
  // The defaults must be filled in before the side panel is added, or a width of 0 would become
  // 160 and miss its default. With the panel, 0 becomes 640.
  if (gd.width == 0) gd.width = kDefaultSize;
  if (gd.height == 0) gd.height = kDefaultSize;
  if (HasSidePanel(mode)) gd.width += kSidePanelUnits;
  // Capped after the panel is added, so the limit holds for the full width.
  gd.width = std::min(gd.width, kLargestSize);
  gd.height = std::min(gd.height, kLargestSize);

  // Only this hook is tested for null; the other file hooks used below must be installed along
  // with it. Nothing is open yet when it fails, so there is nothing to abandon.
  if (!outputs.openFile || !outputs.openFile()) return 0;
  outputs.chooseFileBackEnd();
  // Only bitmap output needs the memory, and only format 'B' may be split into bands; another
  // format fails if the whole picture does not fit.
  if (gd.output == kOutputBitmap && !AllocateBitmap(outputs.bitmapFormat() == 'B')) {
    outputs.abandonFile();
    PrintError(kNoBitmapMemory);
    return 0;
  }
  // Has to follow the reset of gd above and precede DrawChart, which takes its colours from
  // gd.colors.
  ResolveGraphicColors();
  if (!outputs.beginFile()) {
    outputs.abandonFile();
    return 0;
  }
  DrawChart();
  bool ok = outputs.writeBand();
  // bandRows is 0 when the bitmap fitted whole, so the single pass above was enough. Otherwise
  // each turn moves one band up and draws the whole chart again. Nothing in the loop body itself
  // clears bandRows: the end depends on a call made here clearing it or on writeBand returning
  // false.
  while (ok && gd.bandRows) {
    gd.bandTop -= gd.bandRows;
    DrawChart();
    ok = outputs.writeBand();
  }
  if (!ok) outputs.abandonFile();
  // Also reached by outputs without a bitmap, where the pointer is null and free does nothing.
  ReleaseBitmap();
  return ok ? 1 : 0;
}
