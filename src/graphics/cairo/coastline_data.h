// The generated land rings (coastline_data.cpp): ring i holds points
// kCoastRingEnds[i - 1] (0 for the first) up to kCoastRingEnds[i], each two
// shorts of east longitude and latitude in hundredths of a degree.
#pragma once

extern const int kCoastRingCount;
extern const int kCoastRingEnds[];
extern const short kCoastPoints[];
