// Adapter to the Swiss Ephemeris library: object mapping, ephemeris time,
// flags, the library's data path and its fixed-star file.
#pragma once

#include <string>

// The library's fixed-star file, looked for in the library's data path.
constexpr const char *kStarFileName = "sefstars.txt";

// Position of a chart object from the library at a moment in UT. Returns
// false when the library could not deliver it.
bool bodyPosition(int obj, double julianDayUt, bool heliocentric, double *lonDeg,
                  double *latDeg, double *speedDegPerDay, double *distanceAu);
// Position of catalogue star 1..74 at a moment in UT; replaces its name,
// designation and magnitude from the star file. False when not found.
bool starPosition(int starNumber, double julianDayUt, double *lonDeg, double *latDeg);
// The library's ayanamsa number ayanamsa (tropical less sidereal longitude,
// degrees) at a moment in UT. False when the library gave none.
bool ayanamsaOffset(int ayanamsa, double julianDayUt, double *ayanamsaDeg);
// The library's equator of date for the moment of the current chart (cm):
// its true obliquity of the ecliptic (nutation included) and the right
// ascension of the chart's meridian from its apparent sidereal time.
// False when the library cannot be asked about the moment.
bool libraryEquatorOfChart(double *trueObliquityRad, double *ramcRad);
// The library's Julian day of a calendar date and hour (UT).
double libraryJulianDay(int month, int day, int year, double hour, bool gregorian);
// The library's calendar date of a Julian day.
void libraryCalendarDate(double julianDay, bool gregorian, int *month, int *day, int *year,
                         double *hour);
// The library stage of casting: replaces the own positions in cp0 by the
// library's for every body it delivers (re-centred for _h).
void computeLibraryPlanets();
// The same stage in two halves, so that casting can leave out the own
// formulas for what the library replaces: askLibraryPlanets asks the library
// and marks in replaced[0..41] every object whose own values the answers
// overwrite entirely; applyLibraryPlanets then stores the answers.
void askLibraryPlanets(bool *replaced);
// The library's fallback to other data (a file missing or damaged, a moment
// outside its files) is warned about once per run; this forgets that it was.
void resetLibraryFallbackWarning();
// Whether the run has warned of the fallback, and the warning's text.
struct LibraryFallbackNote {
  bool warned;
  std::string text;
};
LibraryFallbackNote libraryFallbackNote();
// Puts the note back as it was (a worker of a split search starts each of
// its runs from the fork's; the parent takes the warning it passes on).
void restoreLibraryFallbackNote(const LibraryFallbackNote &note);
void applyLibraryPlanets();

// The directory list for the library built from the current environment:
// ".", the directories of ZENO5.41D, ZENOTAR and ZENO, the program's data
// directory and the library's own, joined with ';'.
std::string buildLibraryDataPath();
// The directory list the library was given (set on first use, then fixed).
const std::string &libraryDataPath();
// Closes the library's open files; it opens them again when next asked.
// Before a fork: processes that shared an open file would move one
// another's read position.
void closeLibraryFiles();
// Forgets what the library was told: its settings are kept per thread, so a
// thread that it has not served for this program (a new one, or one another
// program in the process used since) is given the directory list again
// before its next request. The list itself stays as it was set.
void forgetLibrarySettings();
// Whether the library's star file lies in one of the directories of its
// path; on success stores the path of the file found.
bool starFileFound(std::string *pathFound);
