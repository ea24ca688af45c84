// The chart header printed once per pass before the first chart.
#pragma once

// Prints the header unless it was printed already in this pass.
void PrintHeader();
