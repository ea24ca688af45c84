// Formatters of positions, angles, dates, times, zones and locations. Each
// returns its text by value, so two calls may stand in one expression.
#pragma once

#include <cstddef>
#include <string>

extern const char *const monthName[13];  // 1..12
extern const char *const dayName[7];     // 0 Sunday .. 6 Saturday

// Position text in the _sz/_sh/_sd format, with seconds when _b0 is shown.
std::string FormatZodiac(double lonDeg);
// "+47:36'" style.
std::string FormatSignedAngle(double deg);
// The same two written into out (at most size bytes with the ending zero
// byte, as std::snprintf does), for a printer that assembles a line; they
// return the text's length. kShortTextSize holds them but for a position far
// outside 0..360 degrees shown as a number.
constexpr size_t kShortTextSize = 48;
int FormatZodiacInto(char *out, size_t size, double lonDeg);
int FormatSignedAngleInto(char *out, size_t size, double deg);
// The colour of the element of a position's sign.
int ZodiacColor(double lonDeg);
// "122:20'" style.
std::string FormatAngle(double deg);
// Date text in the given style (-1, 1, 2, 3, other), M/D/Y or D/M/Y by _Yd.
std::string FormatDate(int month, int day, int year, int style);
// Clock text of an hour and a minute, 12- or 24-hour by _Yt.
std::string FormatClock(int hour, int minute);
// The same with the seconds after the minutes ("10:30:05pm", "22:30:05").
std::string FormatClockSeconds(int hour, int minute, int second);
// Clock text of a packed H.MM time.
struct ChartInfo;
// The chart's date and clock time as the program shows and writes them. The
// prompts accept 29 February in every year and clock times up to 24:00 (and
// a time a fraction of a second before midnight shows as 24:00), which would
// be shown a day early: such a chart is the same moment on the day the clock
// time falls, in whole minutes. Other charts come back as they are.
ChartInfo ChartAsShown(const ChartInfo &ci);
// The whole minutes after midnight that FormatTime shows for a time of 0 or
// later (1440 and more for a time that shows as 24:00 or later).
long long ClockMinutes(double timePacked);
std::string FormatTime(double timePacked);
// "-5:00" style of a packed zone or offset (west positive prints "-").
std::string FormatZone(double zonePacked);
// "122:20W 47:36N" style of a packed longitude and latitude.
std::string FormatLocation(double lonPacked, double latPacked);
// Prints the position text in the colour of its sign's element.
void PrintZodiacColored(double lonDeg);
