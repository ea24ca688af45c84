// The information dispatcher and the text chart dispatcher.
#pragma once

// Prints the help and information listings asked for; true when the chart
// display of this pass is to be skipped.
bool PrintInformation();
// Prints the selected text charts in their fixed order. 0 when the aspect
// grid storage could not be obtained.
int PrintCharts(bool progressedSearch);
