// The commands the keys of the chart window run: the Enter key's line of
// switches, the macro keys, recasting after a change, the "now" key and the
// text screens.
#include "app/screen_commands.h"

#include "app/chart_input.h"
#include "app/command_files.h"
#include "app/dispatcher.h"
#include "app/help_listings.h"
#include "app/main_loop.h"
#include "app/switches.h"
#include "calc/casting.h"
#include "calc/relationship.h"
#include "core/settings.h"
#include "graphics/output/screen_commands.h"
#include "meaning/influences.h"

namespace {

bool ApplySwitchLine() {
  // The words point into the line, which stays as long as switch strings
  // taken from it are used.
  static char line[256];
  static char *words[kMaxLineWords];
  const int count = PromptCommandLine(line, words);
  return ApplySwitches(count, words) != 0;
}

void PrintListings() { PrintInformation(); }

bool MacroDefined(int n) { return n >= 1 && n <= 48 && macroText[n]; }

// Each key's macro has a budget of its own, as each pass has.
void RunMacroOfKey(int n) {
  StartExpansionBudget();
  RunMacro(n);
}

bool Recast() {
  if (is.relationMode != kModeSingle)
    return castRelationshipChart(RelationshipPowers{computeInfluences, computeChart2Influences},
                                castOptionsOf(us, is), gridOptionsOf(us, is)) ==
           kRelationshipCast;
  castChart(castOptionsOf(us, is));
  return true;
}

bool LoadNow() { return LoadChart("now") != 0; }

void PrintTextCharts() { PrintCharts(false); }

}  // namespace

void InstallScreenCommands() {
  SetScreenCommands(ScreenCommands{ApplySwitchLine, PrintListings, MacroDefined, RunMacroOfKey,
                                   Recast, LoadNow, PrintTextCharts, ShowKeyHelp});
}
