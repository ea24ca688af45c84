#include "app/reset_state.h"

#include "calc/calculation_state.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "graphics/engine/themed_drawings.h"
#include "graphics/output/graphics_outputs.h"
#include "app/command_files.h"
#include "app/main_loop.h"
#include "app/screen_commands.h"
#include "app/switches.h"
#include "text/text_output.h"
#include "app/place_switches.h"
#include "meaning/meanings_table.h"

void ResetAllState() {
  // The calculation's warnings and errors are printed as the program's own.
  SetWarningSink(PrintWarning);
  SetErrorSink(PrintError);
  // The printer's errors and its exit at a pause end the program here.
  SetTerminationHandler(TerminateProgram);
  // The graphics draw into the back ends, whose window keys run the
  // application's commands.
  InstallGraphicsOutputs();
  InstallScreenCommands();
  InitializeSettings();
  ResetCalculationState();
  InitializeMeaningTables();
  ResetCommandFileState();
  ResetTextOutputState();
  ResetMainLoopState();
  ResetSwitchState();
  ResetPlaceSwitchState();
  // The look --theme chose.
  themedOutput = ThemedOutput{};
}
