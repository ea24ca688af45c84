// The screen display. Every screen is drawn here with the same primitives
// and into the same kind of raster as a bitmap file, so a chart on the
// screen is the chart of the BMP file pixel for pixel; the raster is then
// put on the screen at the offset that centres (or, when it is larger than
// the screen, clips) it, and the whole screen is handed to the window
// program, which shows it at once: the screen is always drawn off-screen
// and shown whole, as with two video pages.
//
// The loop sleeps while nothing happens: it blocks on the window's socket,
// and while animating it waits there only until the next frame is due.
#include "graphics/output/screen_display.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/chart_time_step.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/graphics_main.h"
#include "graphics/engine/primitives.h"
#include "graphics/output/raster_bitmap.h"
#include "graphics/output/screen_commands.h"
#include "graphics/output/screen_modes.h"
#include "graphics/output/screen_window.h"

namespace {

constexpr char kCannotEnterMode[] = "Can't enter graphics mode.";
constexpr char kNoWindow[] =
    "The chart can't be shown on the screen: %s. Write it to a file instead with %cXb, "
    "%cXp or %cXM (and %cXo <file>).";
constexpr char kReturnToGraphics[] = "Press any key to return to graphics.\n";

// Animation frames follow each other this far apart.
constexpr int kFramePeriodMs = 100;
constexpr int kMinChartSide = 180;
constexpr int kMaxChartSide = 2730;
constexpr int kSidePanelUnits = 160;
constexpr int kGridCellUnits = 14;
constexpr double kTiltStepDeg = 11.25;
constexpr int kLowestScale = 100;
constexpr int kHighestScale = 400;
constexpr int kScaleStep = 100;
constexpr int kBell = 7;
constexpr int kNoMode = 1000;  // no video mode entered yet

// Graphic chart modes.
enum {
  kWheel = 1, kHouseWheel, kGrid, kHorizon, kSpace, kSector, kCalendar, kDispositors,
  kAstroGraph, kEphemeris, kWorldMap, kGlobe, kPolarGlobe, kBiorhythm,
};

// Keys.
constexpr int kCtrl(char letter) { return letter - 'A' + 1; }
constexpr int kEnter = 13, kEscape = 27, kBackspace = 8, kTab = 9;

// Pen colours of Ctrl with a letter.
struct PenKey {
  int key;
  int color;
};
constexpr PenKey kPenKeys[] = {
    {kCtrl('A'), kWhite},  {kCtrl('B'), kBlue},    {kCtrl('D'), kGray},   {kCtrl('E'), kMaroon},
    {kCtrl('F'), kDkGreen}, {kCtrl('G'), kGreen},  {kCtrl('J'), kCyan},   {kCtrl('K'), kDkCyan},
    {kCtrl('L'), kLtGray}, {kCtrl('N'), kDkBlue},  {kCtrl('O'), kOrange}, {kCtrl('R'), kRed},
    {kCtrl('U'), kPurple}, {kCtrl('V'), kMagenta}, {kCtrl('Y'), kYellow}, {kCtrl('Z'), kBlack},
};

// The chart mode of each mode key.
constexpr char kModeKeys[] = "VAZSMKJLEWGP";
constexpr int kModeOfKey[] = {kWheel,       kGrid,      kHorizon,   kSpace,
                              kSector,      kCalendar,  kDispositors, kAstroGraph,
                              kEphemeris,   kWorldMap,  kGlobe,     kPolarGlobe};
// The animation keys, seconds to millennia.
constexpr char kAnimationKeys[] = "!@#$%^&*(";

// Screen state. The video mode and the section key last for the program's
// run; the rest belongs to one window.
struct ScreenState {
  int videoMode = kNoMode;     // the _YX mode entered, kNoMode before the first
  int sectionKey = 7;          // which part of an over-sized chart is shown (keypad layout)
  ScreenMode mode{};           // the geometry of the video mode
  int width = 0, height = 0;   // the screen's pixels
  bool monochromeOnly = false; // fewer than 16 colours: the 'm' key does nothing
  int desktopWidth = 0, desktopHeight = 0;  // what the display offers
  int animation = 0;           // _Xn mode 1..10, 0 off, negative while just started
  int rate = 1;                // units per frame, signed
  bool paused = false;
  int penColor = -1;           // free-hand strokes; -1 until the colours are known
  bool pointerKnown = false;   // the previous pointer position
  int pointerX = 0, pointerY = 0, buttons = 0;
  bool strokeKnown = false;    // the last stroke end
  int strokeX = 0, strokeY = 0;
  std::vector<uint8_t> screen; // the screen: one colour index a pixel
  std::vector<uint8_t> chart;  // the chart's raster (gd.bitmap)
  // Requests of this pass of the loop.
  bool layout = false, recast = false, redraw = false;
};

ScreenState ss;

long long NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void Bell() {
  std::putchar(kBell);
  std::fflush(stdout);
}

bool IsMapMode(int mode) { return mode == kWorldMap || mode == kGlobe || mode == kPolarGlobe; }

// The screen's size for the chart as it is now; a new size clears it.
void UpdateScreenSize() {
  int w, h;
  ScreenSize(ss.mode, gd.width, gd.height, ss.desktopWidth, ss.desktopHeight, &w, &h);
  if (w != ss.width || h != ss.height || ss.screen.empty()) {
    ss.width = w;
    ss.height = h;
    ss.screen.assign(static_cast<size_t>(w) * h, 0);
  }
}

// Enters the current video mode (the high-resolution one when none is valid);
// false, after the error, when it cannot be entered.
bool EnterGraphicsMode() {
  if (ss.videoMode < -3 || ss.videoMode > 263) ss.videoMode = us.screenModeHigh;
  const ScreenMode m = LookUpScreenMode(ss.videoMode);
  if (!m.available) {
    PrintError(kCannotEnterMode);
    return false;
  }
  ss.mode = m;
  ss.monochromeOnly = m.colors < 16;
  if (ss.monochromeOnly) us.colorGraphics = false;
  ResolveGraphicColors();
  if (ss.penColor < 0) ss.penColor = gd.colors.frame;
  UpdateScreenSize();
  ss.redraw = true;
  return true;
}

// The chart as large as the screen can hold.
void SizeToScreen() {
  ScreenSize(ss.mode, 0, 0, ss.desktopWidth, ss.desktopHeight, &gd.width, &gd.height);
}

bool HasSidePanel(int mode) {
  return (mode == kWheel || mode == kHouseWheel || mode == kSector) && us.showInfoPanel &&
         !us.charts.velocityRelative;
}

// Makes the charts that are round square (unless forced, only those), wide
// enough on screens with tall pixels to look round, and adds the side panel.
void FitToScreen(bool forced) {
  const int mode = gd.mode;
  const bool fitted = forced || mode == kWheel || mode == kHouseWheel || mode == kGrid ||
                      (mode == kHorizon && us.charts.horizonPolar) || mode == kSpace ||
                      mode == kDispositors || mode == kGlobe || mode == kPolarGlobe;
  if (fitted) {
    const int side = std::min(gd.width, gd.height);
    gd.width = gd.height = side;
    if (ss.videoMode == 15 || ss.videoMode == 16) gd.width = gd.width * 480 / 350;
    if (ss.videoMode == 6 || ss.videoMode == 14) gd.width = gd.width * 480 / 200;
  }
  if (HasSidePanel(mode)) gd.width += kSidePanelUnits * gd.textScale;
  ss.layout = true;
}

// The chart raster for the chart's size; a new size starts it afresh.
void SizeChartRaster() {
  const int32_t stride = (gd.width + 1) / 2;
  const size_t bytes = static_cast<size_t>(stride) * gd.height;
  if (gd.stride != stride || ss.chart.size() != bytes) {
    ss.chart.assign(bytes, 0);
    gd.stride = stride;
  }
  gd.bitmap = ss.chart.data();
}

// The size rules of the chart modes.
void ApplySizeRules() {
  gd.scalePercent = us.graphicScale;
  const int s = us.graphicScale / 100;
  int w = gd.width, h = gd.height;
  if (gd.mode == kAstroGraph || gd.mode == kWorldMap) {
    w = 360 * s;
    h = 180 * s;
  } else if (gd.mode == kGrid) {
    w = h = ((isComparison(is.relationMode) ? 1 : 0) + us.gridCells) * s * kGridCellUnits + 1;
  } else {
    w = std::clamp(w, kMinChartSide, kMaxChartSide);
    h = std::clamp(h, kMinChartSide, kMaxChartSide);
  }
  if (w != gd.width || h != gd.height) {
    gd.width = w;
    gd.height = h;
    ss.layout = true;
  }
  SizeChartRaster();
}

// Where the chart lies on the screen: centred when it is smaller, else the
// edge or middle that the section key names.
int Offset(int chart, int screen, int part) {
  if (chart < screen) return (screen - chart) / 2;
  if (part == 0) return 0;
  if (part == 1) return (screen - chart) / 2;
  return screen - chart;
}

void Layout() {
  UpdateScreenSize();
  const int column = (ss.sectionKey - 1) % 3;  // 0 left, 1 middle, 2 right
  const int row = 2 - (ss.sectionKey - 1) / 3;  // 0 top (7, 8, 9), 2 bottom (1, 2, 3)
  gd.screenOffsetX = Offset(gd.width, ss.width, column);
  gd.screenOffsetY = Offset(gd.height, ss.height, row);
  ss.redraw = true;
}

ScreenCommands commands{};

// Casts the main chart again; false when it could not be cast.
bool Recast() {
  ciChart[kCurrentChart] = ciChart[kMainChart];
  return commands.recast && commands.recast();
}

bool LoadNow() { return commands.loadNow && commands.loadNow(); }

// Sends the screen to the window; false when the window is gone.
bool ShowScreen() {
  uint8_t palette[16][3];
  for (int i = 0; i < 16; i++)
    for (int k = 0; k < 3; k++) {
      const int v = kScreenPalette[i][k];  // 6 bits
      palette[i][k] = static_cast<uint8_t>((v << 2) | (v >> 4));
    }
  const int dw = ss.mode.fitsChart ? ss.width : ss.mode.displayWidth;
  const int dh = ss.mode.fitsChart ? ss.height : ss.mode.displayHeight;
  return ShowScreenFrame(ss.screen.data(), ss.width, ss.height, dw, dh, palette);
}

// The chart's raster put on the screen at its offset.
void PutChartOnScreen() {
  const int ox = gd.screenOffsetX, oy = gd.screenOffsetY;
  for (int y = std::max(0, -oy); y < gd.height && y + oy < ss.height; y++) {
    uint8_t *line = &ss.screen[static_cast<size_t>(y + oy) * ss.width];
    for (int x = std::max(0, -ox); x < gd.width && x + ox < ss.width; x++)
      line[x + ox] = static_cast<uint8_t>(RasterPixel(x, y));
  }
}

// Drawing on the screen itself (the mouse strokes), clipped to it.
void ScreenPoint(int x, int y) {
  if (x < 0 || y < 0 || x >= ss.width || y >= ss.height || gd.color < 0) return;
  ss.screen[static_cast<size_t>(y) * ss.width + x] = static_cast<uint8_t>(gd.color & 0x0F);
}
void ScreenBlock(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) ScreenPoint(x, y);
}
const DeviceBackEnd kScreenBackEnd = {ScreenPoint, ScreenBlock, nullptr, nullptr, nullptr,
                                      nullptr,     nullptr,     nullptr, nullptr};

// Runs draw with the primitives on the screen in the pen colour, then shows it.
template <typename Fn>
bool DrawOnScreen(Fn draw) {
  ScopedValue<const DeviceBackEnd *> backEnd(gd.backEnd, &kScreenBackEnd);
  const int before = gd.color;
  SetDrawColor(ss.penColor);
  draw();
  SetDrawColor(before);
  return ShowScreen();
}

// One time step of animation mode m by n: the maps turn, mode 10 shows the
// present moment, the others move the chart's time.
void TimeStep(int m, int n) {
  if (IsMapMode(gd.mode)) {
    us.mapDegrees = ((us.mapDegrees + n) % 360 + 360) % 360;
    return;
  }
  if (m == 10) {
    ScopedValue<bool> given(is.chartGiven);
    if (LoadNow()) ciChart[kMainChart] = ciChart[kCurrentChart];
    Recast();
    return;
  }
  // In a comparison the second chart moves; with progressions only the
  // progressed date does.
  ChartInfo &target = isComparison(is.relationMode) ? ciChart[kSlot2] : ciChart[kMainChart];
  const bool keep = us.progressed && is.relationMode == kModeSingle;
  const ChartInfo saved = ciChart[kMainChart];
  if (!stepChartTime(&target, m, n)) {
    Bell();
    return;
  }
  Recast();
  if (keep) ciChart[kMainChart] = saved;
}

bool Redraw() {
  if (ss.animation > 0 && !ss.paused) {
    TimeStep(ss.animation, ss.rate);
    ApplySizeRules();
  }
  if (!us.keepTrails) std::fill(ss.screen.begin(), ss.screen.end(), 0);
  DrawChart();
  PutChartOnScreen();
  ss.redraw = false;
  return ShowScreen();
}

// The next key pressed in the window; 'q' when the window is gone.
int WaitKey() {
  for (;;) {
    WindowEvent e;
    if (!WaitScreenEvent(&e, -1)) continue;
    if (e.kind == kWindowKey) return e.a;
    if (e.kind == kWindowClosed) return 'q';
  }
}

bool EndsLoop(int key) { return key == 'q' || key == kEscape || key == kCtrl('C'); }

// A listing on the text screen; then a key returns to graphics (true) or
// ends the loop.
template <typename Fn>
bool TextScreen(Fn print) {
  {
    ScopedValue<FILE *> out(is.outputStream, stdout);
    is.lineCount = 0;
    print();
    std::fflush(stdout);
  }
  if (EndsLoop(WaitKey())) return false;
  return EnterGraphicsMode();
}

void PrintPositions() {
  ScopedValue<ChartSelection> charts(us.charts, ChartSelection{});
  us.charts.listPositions = true;
  ScopedValue<bool> header(is.headerPrinted, false);
  ScopedValue<bool> started(is.outputStarted, false);
  if (commands.printTextCharts) commands.printTextCharts();
}

void ClearHelpFlags() {
  us.helpCredits = us.helpSwitches = us.helpObscure = us.helpGraphicsKeys = false;
  us.helpSigns = us.helpObjects = us.helpAspects = us.helpConstellations = false;
  us.helpSolarSystem = us.helpMeanings = false;
}

// Takes up a chart mode that switches of a macro or the command line chose.
void AdoptChosenMode(int modeBefore) {
  if (us.graphicsChartMode != modeBefore && us.graphicsChartMode != 0 &&
      GraphicChartAvailable(us.graphicsChartMode))
    gd.mode = us.graphicsChartMode;
}

// The command line of the Enter key: switches typed on the terminal.
bool CommandLine() {
  ciChart[kCurrentChart] = ciChart[kMainChart];
  const int modeBefore = us.graphicsChartMode;
  {
    ScopedValue<bool> prompting(us.promptAfter, true);
    ScopedValue<bool> refused(is.screenMacroRunning, true);
    ScopedValue<bool> notInPlace(is.argStringsInPlace, false);
    ScopedValue<FILE *> out(is.outputStream, stdout);
    const bool accepted = commands.applySwitchLine && commands.applySwitchLine();
    bool printed = false;
    if (accepted) {
      ScopedValue<bool> started(is.outputStarted, false);
      if (commands.printInformation) commands.printInformation();
      printed = is.outputStarted;
      ClearHelpFlags();
    }
    if (printed || !accepted) {
      PrintText(kReturnToGraphics);
      std::fflush(stdout);
      WaitKey();
    }
  }
  ciChart[kMainChart] = ciChart[kCurrentChart];
  AdoptChosenMode(modeBefore);
  if (!EnterGraphicsMode()) return false;
  ss.recast = ss.layout = true;
  return true;
}

// Includes or leaves out a range of objects with its setting.
void ToggleRange(bool on, int first, int last) {
  for (int i = first; i <= last; i++) restrictObject[i] = on ? !restrictObject[i] : 1;
}

// The relationship mode a key asks for; the old one stays when the charts
// for the new one are missing.
void SetRelationMode(RelationMode mode) {
  const RelationMode before = is.relationMode;
  is.relationMode = mode;
  if (!Recast()) {
    Bell();
    is.relationMode = before;
    Recast();
  }
  ss.redraw = true;
}

// Acts on one key; false ends the loop.
bool HandleKey(int key) {
  if (key > kWindowMacroKey && key <= kWindowMacroKey + 48) {
    const int n = key - kWindowMacroKey;
    if (!commands.macroDefined || !commands.macroDefined(n)) {
      Bell();
      return true;
    }
    const int modeBefore = us.graphicsChartMode;
    {
      ScopedValue<bool> refused(is.screenMacroRunning, true);
      ScopedValue<bool> prompting(us.promptAfter, true);
      commands.runMacro(n);
    }
    AdoptChosenMode(modeBefore);
    ss.recast = ss.layout = true;
    return true;
  }
  for (const PenKey &p : kPenKeys)
    if (key == p.key) {
      ss.penColor = p.color;
      return true;
    }
  if (const char *at = key > 0 && key < 128 ? std::strchr(kModeKeys, key) : nullptr) {
    const int mode = kModeOfKey[at - kModeKeys];
    if (!GraphicChartAvailable(mode)) {
      Bell();
      return true;
    }
    gd.mode = mode;
    ss.redraw = true;
    return true;
  }
  if (const char *at = key > 0 && key < 128 ? std::strchr(kAnimationKeys, key) : nullptr) {
    ss.animation = -static_cast<int>(at - kAnimationKeys + 1);
    ss.paused = false;
    return true;
  }
  switch (key) {
    case 'q':
    case kEscape:
    case kCtrl('C'):
      return false;
    case 'H':
    case '?':
      return TextScreen([] {
        if (commands.printKeyHelp) commands.printKeyHelp();
      });
    case 'v':
      return TextScreen(PrintPositions);
    case kEnter:
      return CommandLine();
    case ' ':
      ss.redraw = true;
      return true;
    case kBackspace:
      std::fill(ss.screen.begin(), ss.screen.end(), 0);
      std::fill(ss.chart.begin(), ss.chart.end(),
                static_cast<uint8_t>(gd.colors.background * 0x11));
      PutChartOnScreen();
      return ShowScreen();
    case kTab:
      ss.videoMode = ss.videoMode == us.screenModeHigh ? us.screenModeLow : us.screenModeHigh;
      if (!EnterGraphicsMode()) return false;
      SizeToScreen();
      FitToScreen(false);
      return true;
    case 'B':
      SizeToScreen();
      FitToScreen(false);
      return true;
    case 'Q':
      FitToScreen(true);
      return true;
    case '<':
      if (us.graphicScale > kLowestScale) us.graphicScale -= kScaleStep;
      ss.layout = true;
      return true;
    case '>':
      if (us.graphicScale < kHighestScale) us.graphicScale += kScaleStep;
      ss.layout = true;
      return true;
    case 'm':
      if (ss.monochromeOnly) return true;
      us.colorGraphics = !us.colorGraphics;
      ResolveGraphicColors();
      ss.redraw = true;
      return true;
    case 'x':
      us.reverseColors = !us.reverseColors;
      ResolveGraphicColors();
      ss.redraw = true;
      return true;
    case 'i': us.modifiedChart = !us.modifiedChart; ss.redraw = true; return true;
    case 't': us.showInfoPanel = !us.showInfoPanel; ss.redraw = true; return true;
    case 'b': us.showBorder = !us.showBorder; ss.redraw = true; return true;
    case 'l': us.showLabels = !us.showLabels; ss.redraw = true; return true;
    case 'j': us.keepTrails = !us.keepTrails; return true;
    case 'R':
      for (int i = 11; i <= 20; i++)
        if (i != oNode) restrictObject[i] = !restrictObject[i];
      ss.recast = true;
      return true;
    case 'C':
      us.includeCusps = !us.includeCusps;
      ToggleRange(us.includeCusps, oFirstCusp, oLastCusp);
      ss.recast = true;
      return true;
    case 'u':
      us.includeUranians = !us.includeUranians;
      ToggleRange(us.includeUranians, oFirstUranian, oLastUranian);
      ss.recast = true;
      return true;
    case 'U':
      us.includeStars = us.includeStars ? 0 : 1;
      ToggleRange(us.includeStars != 0, kFirstStar, kLastObject);
      ss.recast = true;
      return true;
    case 'c':
      SetRelationMode(is.relationMode == kModeSingle ? kModeComparison : kModeSingle);
      return true;
    case 's': us.sidereal = !us.sidereal; ss.recast = true; return true;
    case 'h': us.centerObject = us.centerObject ? 0 : 1; ss.recast = true; return true;
    case 'f': us.flipHouses = !us.flipHouses; ss.recast = true; return true;
    case 'g': us.decanChart = !us.decanChart; ss.recast = true; return true;
    case 'y': us.navamsaChart = !us.navamsaChart; ss.recast = true; return true;
    case 'z': us.vedicWheel = !us.vedicWheel; ss.redraw = true; return true;
    case 'I': us.graphicsOptionI = !us.graphicsOptionI; ss.redraw = true; return true;
    case 'Y':
      if (!GraphicChartAvailable(kBiorhythm)) {
        Bell();
        return true;
      }
      SetRelationMode(kModeBiorhythm);
      if (is.relationMode == kModeBiorhythm) gd.mode = kBiorhythm;
      return true;
    case 'F':
      if (gd.mode != kAstroGraph && !IsMapMode(gd.mode)) gd.mode = kWorldMap;
      us.constellationMap = !us.constellationMap;
      ss.redraw = true;
      return true;
    case '0':
      us.charts.horizonPolar = !us.charts.horizonPolar;
      us.charts.calendarYear = !us.charts.calendarYear;
      us.searchYears = us.searchYears ? 0 : 1;
      us.mollweideMap = !us.mollweideMap;
      if (gd.mode == kWheel) gd.mode = kHouseWheel;
      else if (gd.mode == kHouseWheel) gd.mode = kWheel;
      ss.redraw = true;
      return true;
    case '[':
      if (gd.mode == kGlobe && us.globeTilt > -90.0) us.globeTilt -= kTiltStepDeg;
      if (gd.mode == kGlobe) ss.redraw = true;
      return true;
    case ']':
      if (gd.mode == kGlobe && us.globeTilt < 90.0) us.globeTilt += kTiltStepDeg;
      if (gd.mode == kGlobe) ss.redraw = true;
      return true;
    case 'o':
      ciChart[kSavedChart] = ciChart[kMainChart];
      return true;
    case 'O':
      ciChart[kMainChart] = ciChart[kSavedChart];
      ss.recast = true;
      return true;
    case 'n': {
      ScopedValue<bool> given(is.chartGiven);
      if (LoadNow()) ciChart[kMainChart] = ciChart[kCurrentChart];
      ss.recast = true;
      return true;
    }
    case '+':
    case '-': {
      const int n = std::abs(ss.rate);
      TimeStep(std::abs(ss.animation), key == '+' ? n : -n);
      ss.redraw = true;
      return true;
    }
    case 'N':
      ss.animation = ss.animation ? 0 : 10;
      return true;
    case 'p':
      ss.paused = !ss.paused;
      return true;
    case 'r':
      ss.rate = -ss.rate;
      return true;
    case kCtrl('T'):
    case kCtrl('X'):
      if (!ss.strokeKnown || !ss.pointerKnown) return true;
      return DrawOnScreen([key] {
        const int x1 = std::min(ss.strokeX, ss.pointerX), x2 = std::max(ss.strokeX, ss.pointerX);
        const int y1 = std::min(ss.strokeY, ss.pointerY), y2 = std::max(ss.strokeY, ss.pointerY);
        if (key == kCtrl('T'))
          DrawBox(x1, y1, x2, y2, 1, 1);
        else
          DrawEllipse(x1, y1, x2, y2);
      });
    default:
      break;
  }
  if (key >= '1' && key <= '9') {
    const int digit = key - '0';
    if (ss.animation == 0 || ss.paused) {
      ss.sectionKey = digit;
      ss.layout = true;
    } else {
      ss.rate = ss.rate < 0 ? -digit : digit;
    }
    return true;
  }
  Bell();
  return true;
}

// A change of the pointer or its buttons; false ends the loop.
bool HandleMouse(int x, int y, int buttons) {
  bool ok = true;
  if (buttons & kWindowButtonMiddle) return false;
  if ((buttons & kWindowButtonLeft) && ss.pointerKnown) {
    const int fromX = ss.pointerX, fromY = ss.pointerY;
    ok = DrawOnScreen([&] { DrawLine(fromX, fromY, x, y, 0); });
    ss.strokeKnown = true;
    ss.strokeX = x;
    ss.strokeY = y;
  } else if (buttons & kWindowButtonRight) {
    const bool flatMap = gd.mode == kWorldMap || gd.mode == kAstroGraph;
    if (flatMap && us.mapDegrees == 0 && !us.constellationMap && !us.mollweideMap) {
      ChartInfo &main = ciChart[kMainChart];
      const double lonDeg = 180.0 - 360.0 * (x - gd.screenOffsetX) / gd.width;
      const double latDeg =
          std::clamp(90.0 - 181.0 * (y - gd.screenOffsetY) / gd.height, -90.0, 90.0);
      main.longitude = pack(lonDeg);
      main.latitude = pack(latDeg);
      ss.recast = true;
    } else {
      if (ss.strokeKnown) {
        const int fromX = ss.strokeX, fromY = ss.strokeY;
        ok = DrawOnScreen([&] { DrawLine(fromX, fromY, x, y, 0); });
      }
      ss.strokeKnown = true;
      ss.strokeX = x;
      ss.strokeY = y;
    }
  }
  ss.pointerKnown = true;
  ss.pointerX = x;
  ss.pointerY = y;
  ss.buttons = buttons;
  return ok;
}

// The loop of redraws and events, until a key, the mouse or the window ends it.
void RunLoop() {
  ss.animation = -us.animationRate;
  ss.rate = 1;
  ss.paused = false;
  ss.layout = ss.redraw = true;
  long long nextFrame = 0;
  for (;;) {
    ApplySizeRules();
    if (ss.animation < 0) {
      ss.animation = -ss.animation;
      if (ss.videoMode == us.screenModeHigh && !us.keepTrails &&
          us.screenModeLow != us.screenModeHigh) {
        ss.videoMode = us.screenModeLow;
        if (!EnterGraphicsMode()) return;
        SizeToScreen();
        FitToScreen(false);
        ApplySizeRules();
      }
    }
    if (ss.layout) {
      Layout();
      ss.layout = false;
    }
    if (ss.recast) {
      if (!Recast()) Bell();
      ss.recast = false;
      ss.redraw = true;
    }
    const bool animating = ss.animation > 0 && !ss.paused;
    const long long now = NowMs();
    if (animating && now >= nextFrame) {
      ss.redraw = true;
      nextFrame = now + kFramePeriodMs;
    }
    if (ss.redraw && !Redraw()) return;

    // Sleep until something happens, or until the next frame is due.
    WindowEvent e;
    const int wait = animating ? static_cast<int>(std::max(0LL, nextFrame - NowMs())) : -1;
    if (!WaitScreenEvent(&e, wait)) continue;
    if (e.kind == kWindowClosed) return;
    if (e.kind == kWindowKey && !HandleKey(e.a)) return;
    if (e.kind == kWindowMouse && !(ss.animation > 0 && !ss.paused) &&
        (e.a != ss.pointerX || e.b != ss.pointerY || e.c != ss.buttons || !ss.pointerKnown) &&
        !HandleMouse(e.a, e.b, e.c))
      return;
  }
}

}  // namespace

int RunScreenGraphics(int mode) {
  std::string why = OpenScreenWindow(&ss.desktopWidth, &ss.desktopHeight);
  if (!why.empty()) {
    PrintError(
        StringF(kNoWindow, why.c_str(), kSwitchChar, kSwitchChar, kSwitchChar, kSwitchChar).c_str());
    return 0;
  }
  const long memoryLimit = gd.bitmapMemoryLimit;
  gd = GraphicsDevice{};
  gd.bitmapMemoryLimit = memoryLimit;
  gd.output = kOutputScreen;
  gd.backEnd = &kRasterBackEnd;
  gd.fileOutput = false;
  gd.mode = mode;
  gd.textScale = 1;
  gd.scalePercent = us.graphicScale;
  ss.screen.clear();
  ss.chart.clear();
  ss.pointerKnown = ss.strokeKnown = false;
  ss.penColor = -1;
  ss.width = ss.height = 0;

  // The chart's size: the settings', or the screen's.
  const int s = us.graphicScale / 100;
  gd.width = us.graphicWidth;
  gd.height = us.graphicHeight;
  if (mode == kGrid) {
    gd.width = gd.height =
        ((isComparison(is.relationMode) ? 1 : 0) + us.gridCells) * s * kGridCellUnits + 1;
  } else if (mode == kAstroGraph || mode == kWorldMap) {
    gd.width = 360 * s;
    gd.height = 180 * s;
  }
  int ok = 0;
  if (EnterGraphicsMode()) {
    if (gd.width == 0 || gd.height == 0) {
      int w, h;
      ScreenSize(ss.mode, 0, 0, ss.desktopWidth, ss.desktopHeight, &w, &h);
      if (gd.width == 0) gd.width = w;
      if (gd.height == 0) gd.height = h;
      FitToScreen(false);
    } else if (HasSidePanel(mode) || us.charts.influenceChart) {
      gd.width += kSidePanelUnits;
    }
    RunLoop();
    ok = 1;
  }
  CloseScreenWindow();
  gd.bitmap = nullptr;
  // Keys may have changed the animation; the chart record 0 is the main
  // chart again, cast, for whatever the pass does next.
  if (ss.animation < 0) ss.animation = -ss.animation;
  us.animationRate = ss.animation;
  Recast();
  return ok;
}

ScreenCommands SetScreenCommands(const ScreenCommands &installed) {
  ScreenCommands before = commands;
  commands = installed;
  return before;
}
