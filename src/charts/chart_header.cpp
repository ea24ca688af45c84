// Chart header (placeholder).
#include "charts/chart_header.h"

void PrintHeader() {}
