// Chart casting: the positions of the current chart.
#pragma once

// Casts chart record 0 into the current positions; returns T (Julian
// centuries from day number 2415020).
double castChart();
