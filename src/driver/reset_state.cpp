/*
 * Brings the program to its start-up state by running the modules' own resets in turn.
 */
#include "driver/reset_state.h"

#include "calc/calculation_state.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "driver/command_files.h"
#include "driver/main_loop.h"
#include "driver/switches.h"
#include "driver/text_output.h"
#include "meaning/meanings_table.h"

void ResetAllState() {
  // The calculation's warnings are printed as the driver's own.
  SetWarningSink(PrintWarning);
  InitializeSettings();
  ResetCalculationState();
  InitializeMeaningTables();
  ResetCommandFileState();
  ResetTextOutputState();
  // Drops the saved object 17 entry without writing it back, so the object table must be reset
  // too.
  ResetMainLoopState();
  ResetSwitchState();
}
