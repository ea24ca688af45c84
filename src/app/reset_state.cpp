#include "app/reset_state.h"

#include "calc/calculation_state.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "app/command_files.h"
#include "app/main_loop.h"
#include "app/switches.h"
#include "text/text_output.h"
#include "meaning/meanings_table.h"

void ResetAllState() {
  // The calculation's warnings are printed as the driver's own.
  SetWarningSink(PrintWarning);
  InitializeSettings();
  ResetCalculationState();
  InitializeMeaningTables();
  ResetCommandFileState();
  ResetTextOutputState();
  ResetMainLoopState();
  ResetSwitchState();
}
