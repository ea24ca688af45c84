// Start-up, the main loop, the order of work in one chart pass, and the end
// of the program.
#include "app/main_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/planets.h"
#include "calc/relationship.h"
#include "core/scoped_value.h"
#include "app/reset_state.h"
#include "calc/tables.h"
#include "app/dispatcher.h"
#include "charts/json_chart.h"
#include "searches/event_json.h"
#include "app/chart_input.h"
#include "app/command_files.h"
#include "text/safe_file.h"
#include "core/settings.h"
#include "app/switches.h"
#include "text/text_output.h"
#include "graphics/engine/graphics_main.h"
#include "graphics/engine/themed_drawings.h"
#include "graphics/output/themed_file.h"
#include "meaning/influences.h"

namespace {

constexpr int kPromptLineSize = 256;

constexpr char kMsgCannotCreate[] = "File %s can not be created: %s.";
constexpr char kMsgCannotWrite[] = "File %s could not be written completely: %s.";
constexpr char kMsgNoMoment[] =
    "This relationship chart needs the date, time and place of both charts; "
    "a chart of positions only has none.";
constexpr char kMsgBadWeights[] = "The weights of the two charts must both be above 0.";

// Years a chart record holds.
constexpr int kMinChartYear = -20000;
constexpr int kMaxChartYear = 20000;

// The _os file of the running pass, made on first use: a chart without _os
// never touches it (nor the page it would lie in at start-up).
SafeFile &PassOutput() {
  static SafeFile file;
  return file;
}
// Where a pass writes without _os.
FILE *passStream = stdout;

// The line typed at the switch prompt. Its words are referenced by the
// argument vector until the next line is read.
char promptLine[kPromptLineSize];
char *promptArgv[kMaxLineWords];

// Object 17 as the object table holds it, kept while the south node stands
// in for it so that turning the ephemeris files back on restores it.
struct ObjectEntry {
  const char *name;
  const char *meaning;
  int rule;
};
bool southNodeShown = false;
ObjectEntry tableLilith;

void ShowSouthNode(bool southNode) {
  if (southNode) {
    if (!southNodeShown)
      tableLilith = {objectName[oLilith], objectMeaning[oLilith], objectRule[oLilith]};
    southNodeShown = true;
    objectName[oLilith] = "S.Node";
    objectMeaning[oLilith] = "karmic past, and area of experience but little growth";
    objectRule[oLilith] = 5;
  } else if (southNodeShown) {
    southNodeShown = false;
    objectName[oLilith] = tableLilith.name;
    objectMeaning[oLilith] = tableLilith.meaning;
    objectRule[oLilith] = tableLilith.rule;
  }
}

// Text screens with a settable row count are a PC facility; a terminal here
// keeps its size, so applying _V only marks it applied.
void ApplyTextRows() {
  if (us.textRows > 0) us.textRows = -us.textRows;
}

}  // namespace

void TerminateProgram(int code) {
  if (us.noExit) return;
  if (code == 2) {
    // Where the prompts went: under --json standard output is the document's.
    is.outputStream = PromptStream();
    SetAnsiColor(kWhite);
    PrintF("\n%s %s exited.\n", kProgramName, kVersion);
  }
  if (code == -1 && us.promptAfter) return;
  if (us.ansiLevel) {
    std::printf("%c[0m", 27);
  }
  int status = FinishStandardOutput(code < 0 ? -code : code);
  std::fflush(stderr);
  std::exit(status);
}

void ResetMainLoopState() {
  promptLine[0] = '\0';
  for (char *&word : promptArgv) word = nullptr;
  southNodeShown = false;
  tableLilith = {};
}

void ResetPassOptions() {
  is.outputStarted = false;
  is.chartGiven = false;
  us.progressed = false;
  us.interpret = false;
  is.dayOffset = 0;
  is.relationMode = kModeSingle;
  is.outputFileName = nullptr;

  us.charts = ChartSelection{};
  // The search forms go with the search switches that set them: a plain
  // _t after a return search searches transits again.
  is.progressedSearch = false;
  is.returnSearch = false;

  us.helpCredits = us.helpSwitches = us.helpObscure = us.helpGraphicsKeys = false;
  us.helpSigns = us.helpObjects = us.helpAspects = us.helpConstellations = false;
  us.helpSolarSystem = us.helpMeanings = false;
}

int PromptCommandLine(char *line, char **argv) {
  {
    ScopedValue<FILE *> screen(is.outputStream, stdout);
    ResetPageCount();
    SetAnsiColor(kWhite);
    PrintF("** %s version %s ", kProgramName, kVersion);
    PrintF("(See '%cHc' switch for copyrights and credits.) **\n", kSwitchChar);
    SetAnsiColor(-1);
    PrintText("Enter all parameter options below. ");
    PrintF("(Enter '%cH' for help. Enter '.' to exit.)\n", kSwitchChar);
  }
  if (!ReadLine("Input command line", line, kPromptLineSize)) line[0] = 0;
  PrintText("\n");
  return SplitCommandLine(line, argv);
}

FILE *SetPassStream(FILE *stream) {
  FILE *previous = passStream;
  passStream = stream ? stream : stdout;
  return previous;
}

void PreparePassTables() {
  // Object colours follow the colour tables and rulerships.
  SetObjectColors();

  // Without ephemeris files object 17 is the south node.
  ShowSouthNode(!us.useEphemerisFiles);

  // With parallels the first two aspects are named Par and CPr.
  aspectAbbrev[kConjunction] = us.charts.parallelAspects ? "Par" : "Con";
  aspectAbbrev[kOpposition] = us.charts.parallelAspects ? "CPr" : "Opp";

  // Cusps, uranians and stars are left out unless _C, _u and _U include them.
  ApplyRestrictionDefaults();
}

void RunChartPass() {
  // The pass starts with no header printed and plain colours.
  is.headerPrinted = false;
  is.argStringsInPlace = false;
  ResetPageCount();
  SetAnsiColor(-1);

  PreparePassTables();

  // Output redirection (_os), into a file that replaces the old one only when
  // the pass has written it completely.
  is.outputStream = passStream;
  if (is.outputFileName) {
    std::string reason;
    if (OpenSafeFile(is.outputFileName, false, &PassOutput(), &reason))
      is.outputStream = PassOutput().stream;
    else
      PrintError(StringF(kMsgCannotCreate, is.outputFileName, reason.c_str()).c_str());
  }

  // Information listings; with no chart given they end the pass.
  bool skipChart = PrintInformation();
  if (!skipChart) {
    // A blank line pair separates the listings from the charts.
    if (is.outputStarted) {
      PrintText("\n\n");
      is.outputStarted = false;
    }

    // The day offset (_+, _-) moves the date. A chart known only by its
    // positions (month -1) has no date to move; converting its marker would
    // throw the positions away.
    ChartInfo &cur = ciChart[kCurrentChart];
    if (is.dayOffset != 0 && cur.month != -1) {
      int m, d, y;
      dateOf(dayNumber(cur.month, cur.day + is.dayOffset, cur.year), &m, &d, &y);
      // Beyond the years a chart record holds no chart file could read it.
      if (y < kMinChartYear || y > kMaxChartYear) {
        ReportOutOfRange("+", y);
        is.outputStream = passStream;
        AbandonSafeFile(&PassOutput());
        return;
      }
      cur.month = static_cast<int16_t>(m);
      cur.day = static_cast<int16_t>(d);
      cur.year = static_cast<int16_t>(y);
    }

    bool cast = true;
    if (is.relationMode != kModeSingle) {
      // Relationship or comparison chart, with the powers of both charts.
      RelationshipStatus status =
          castRelationshipChart(RelationshipPowers{computeInfluences, computeChart2Influences},
                                castOptionsOf(us, is), gridOptionsOf(us, is));
      if (status == kRelationshipNoMoment) PrintError(kMsgNoMoment);
      if (status == kRelationshipBadWeights) PrintError(kMsgBadWeights);
      // Without the grid storage (already reported) nothing is shown either.
      cast = status == kRelationshipCast;
    } else {
      // A single chart, prompted for when no switch supplied it.
      if (!is.chartGiven && !LoadChart("tty")) {
        cast = false;
      } else {
        castChart(castOptionsOf(us, is));
        if (!us.progressed) ciChart[kMainChart] = ciChart[kCurrentChart];
      }
    }
    if (!cast) {
      // No chart: the old output file stays as it was.
      is.outputStream = passStream;
      AbandonSafeFile(&PassOutput());
      return;
    }

    // The saved chart ("set") is the main chart of this pass.
    ciChart[kSavedChart] = ciChart[kMainChart];

    // Show the chart; write the chart file (_o).
    if (us.charts.json && JsonSearchSelected())
      PrintJsonEvents(is.progressedSearch);
    else if (us.charts.json)
      PrintJsonChart();
    else if (us.graphicsMode)
      GraphicsMain();
    else
      PrintCharts(is.progressedSearch);
    if (!themedOutput.reportPath.empty()) WriteThemedReport();
    if (is.chartFileName) SaveChartFile();
  }

  // Close the redirected output; release the grid and the objects
  // casting left out.
  is.outputStream = passStream;
  if (PassOutput().stream) {
    std::string reason;
    if (!CommitSafeFile(&PassOutput(), &reason))
      PrintError(StringF(kMsgCannotWrite, is.outputFileName, reason.c_str()).c_str());
  }
  ReleaseAspectGrid();
  releaseUnavailableObjects();
}

int ZenotarMain(int argc, char **argv) {
  ResetAllState();

  // Words of argv outlive every switch: strings taken from them stay in place.
  RecordProgramArguments(argc, argv);

  // Output goes to standard output; the default settings file comes first.
  is.outputStream = stdout;
  ReadSwitchFile("zenotar.dat", nullptr);

  for (;;) {
    // Screen rows (_V).
    ApplyTextRows();

    // The words of this pass: the command line, or a line typed at the prompt.
    int count = argc;
    char **vector = argv;
    if (is.promptNow) {
      count = PromptCommandLine(promptLine, promptArgv);
      vector = promptArgv;
    }

    // The words belong to argv or to the prompt line: switches may keep them.
    is.programName = kProgramName;
    is.argStringsInPlace = true;

    // Apply them and run a pass; _Q0 asks for a prompt line first. The
    // macros and command files of each pass have a budget of their own.
    StartExpansionBudget();
    if (ApplySwitches(count, vector)) {
      if (!is.promptNow && us.promptAtStart) {
        is.promptNow = true;
        continue;
      }
      ApplyTextRows();
      RunChartPass();
    }

    // Without the prompt loop (_Q) the program ends after one pass.
    if (!us.promptAfter && !us.noExit) {
      TerminateProgram(0);
      return 0;
    }

    // Otherwise the prompt asks for another line of switches.
    PrintText("\n\n");
    ResetPassOptions();
    is.promptNow = true;
    us.promptAfter = true;
  }
}
