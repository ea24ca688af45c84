// Aspect and midpoint lists, the aspect line shared with the searches and
// the interpretation.
#pragma once

#include "meaning/aspect_ranking.h"  // the powers the lists show
#include "text/aspect_line.h"         // the line the lists print

void PrintAspectList();            // _a, single chart
void PrintComparisonAspectList();  // _a, comparison
void PrintMidpointList();          // _m, single chart
void PrintComparisonMidpointList();// _m, comparison
