// Aspect and midpoint lists, and the aspect line shared with the searches.
#pragma once

// Prints one aspect line: object 1, its sign and motion (+1, 0, -1), the
// aspect code (1..18; 0 midpoint conjunction; -1 sign change; -2 change of
// direction), object 2, its sign and motion, and a mode letter.
void PrintAspectLine(int obj1, int sign1, int motion1, int aspect, int obj2, int sign2,
                     int motion2, char mode);
void PrintAspectList();            // _a, single chart
void PrintComparisonAspectList();  // _a, comparison
void PrintMidpointList();          // _m, single chart
void PrintComparisonMidpointList();// _m, comparison
