// Chart casting (placeholder).
#include "calc/casting.h"

double castChart() { return 0.0; }
