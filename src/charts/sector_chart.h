// The sector chart (_l, _l0, the plus zones of _Yl): each object's
// Gauquelin sector with its zodiac data, and the counts per sector.
#pragma once

#include "calc/sectors.h"

void PrintSectorChart();
