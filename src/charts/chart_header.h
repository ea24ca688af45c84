// The chart header: the block of lines naming the chart (program, kind of
// chart, person, date, time, zone, place) that the first chart of a pass
// prints.
#pragma once

// Prints the header unless it was printed already in this pass (headerPrinted).
void PrintHeader();
