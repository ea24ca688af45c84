// The sentences of two charts: synastry (the second person's objects in the
// first person's houses, in cp0), and the aspects and midpoints between the
// two charts kept apart (cp1 the first chart, cp2 the second, the comparison
// grid). The persons are the names of chart records 1 and 2, or "Person1"
// and "Person2".
#pragma once

#include <optional>

#include "meaning/sentences.h"

// One paragraph per object (the position listing of a synastry with _I).
Sentences synastryInterpretation();
// The aspect between chart-1 object a and chart-2 object b in the
// comparison grid, if it has a sentence.
std::optional<Sentence> comparisonAspectInterpretation(int a, int b);
// Every aspect of the comparison grid between objects 1..41 that take part.
Sentences comparisonGridInterpretation();
// The midpoint of chart-1 object a and chart-2 object b in the comparison
// grid (built with midpoints), if it has a sentence.
std::optional<Sentence> comparisonMidpointInterpretation(int a, int b);
