// Dispatchers (placeholder: nothing is printed yet).
#include "charts/dispatcher.h"

bool PrintInformation() { return false; }

int PrintCharts(bool) { return 1; }
