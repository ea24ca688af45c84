// The position listing (_v).
#pragma once

#include "calc/distribution.h"  // the counts the listing shows

// Prints the position listing of the current chart (with _I its
// interpretation instead).
void PrintPositionListing();
