// Formatters (placeholder).
#include "driver/formatting.h"

// Month and day names are looked up by number here, and the formatters return empty text for any
// value. The blank entry 0 lets a month number index directly: monthName[3] is "March".
const char *const monthName[13] = {"",        "January",  "February", "March",  "April",
                                   "May",     "June",     "July",     "August", "September",
                                   "October", "November", "December"};
// Counted from 0 for Sunday with no spare entry, so 6 is Saturday and 7 is out of range.
const char *const dayName[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

std::string FormatZodiac(double) { return ""; }
std::string FormatSignedAngle(double) { return ""; }
std::string FormatAngle(double) { return ""; }
std::string FormatDate(int, int, int, int) { return ""; }
std::string FormatClock(int, int) { return ""; }
std::string FormatTime(double) { return ""; }
std::string FormatZone(double) { return ""; }
std::string FormatLocation(double, double) { return ""; }
void PrintZodiacColored(double) {}
