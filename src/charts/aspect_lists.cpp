// Aspect and midpoint lists (placeholder).
#include "charts/aspect_lists.h"

void PrintAspectLine(int, int, int, int, int, int, int, char) {}
void PrintAspectList() {}
void PrintComparisonAspectList() {}
void PrintMidpointList() {}
void PrintComparisonMidpointList() {}
