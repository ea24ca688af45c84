// The switch language: splitting a command line and applying switches.
#pragma once

constexpr int kMaxLineWords = 32;  // entries of an argument vector from a line

// Splits a writable line in place into argv (kMaxLineWords entries); argv[0]
// is the program name. Returns the word count.
int SplitCommandLine(char *line, char **argv);
// Applies the switches argv[1..argc-1]. Non-zero when every word was
// processed; 0 when processing stopped at an error or a failed chart load.
int ApplySwitches(int argc, char **argv);
// Forgets the words recorded with the chart file of _o.
void ResetSwitchState();

// The flag rule of a switch prefix: set ("="), clear ("_"), toggle ("-", "/"
// or none); with none of the three (":") the flag is left as it is.
void SetFlag(bool *flag, bool set, bool clear, bool toggle);

// Range checks of switch values: true when lo <= value <= hi, otherwise the
// out-of-range error for the switch name is reported. A real value is shown
// truncated, at the nearest end of an int when beyond one, 0 when not a
// number.
bool IntInRange(int value, int lo, int hi, const char *name);
bool RealInRange(double value, double lo, double hi, const char *name);
// A packed H.MM or D.MM value with minutes below 60 (what a chart file can
// state and read back).
bool PackedMinutesValid(double packed);
// RealInRange for a packed value, whose minutes must also be below 60.
bool PackedInRange(double value, double lo, double hi, const char *name);
int ShownValue(double value);
// Whether the values of a chart's moment and place (month, day, year; clock
// time, daylight and zone H.MM; longitude west and latitude D.MM) are in the
// ranges _qa and _qb take; when not, the error of the first that is not is
// reported as those switches report it.
bool ChartValuesInRange(int month, int day, int year, double time, double daylightShift,
                        double zone, double lon, double lat);
// Whether word is written as a number; when not, the range message for the
// switch name is reported showing the word as typed.
bool NumberWordOrReport(const char *word, const char *name);
