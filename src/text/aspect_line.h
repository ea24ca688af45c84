// The aspect line shared by the aspect lists, the reports and the searches.
#pragma once

// Prints one aspect line: object 1, its sign (1..12) and motion (positive,
// 0 or negative: the sign of its velocity), the aspect code (1..18; 0 a
// midpoint conjunction; -1 a sign change, object 2 then carrying the new
// sign; -2 a change of direction, object 2 then carrying 1 for turning
// retrograde and 0 for turning direct), object 2, its sign and motion, and a
// mode letter: a (aspect list), A (comparison list), m (midpoint list),
// M (comparison midpoints), D (aspects by influence), d (day search),
// e (progressed day search), T/t (transits), U/u (progressions).
void PrintAspectLine(int obj1, int sign1, int motion1, int aspect, int obj2, int sign2,
                     int motion2, char mode);

// Blanks after an object's name up to the column the aspect line pads
// object 2's name to.
void PrintObjectNamePadding(const char *name);
