// Adapter to the Swiss Ephemeris library: the library's data path, the
// mapping of chart objects to library bodies, ephemeris time, the library
// flags, the fixed stars of the library's star file, and the library stage
// of planet casting.
#include "calc/ephemeris.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <swephexp.h>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/data_directory.h"
#include "core/reporting.h"
#include "core/settings.h"

namespace {

// The library ignores a path longer than this (its buffer less room for a
// file name) and falls back to its compiled-in directories.
constexpr size_t kLibraryPathMaxChars = AS_MAXCH - 1 - 13;
// Library flags of a body request: speed, and heliocentric when asked.
constexpr int32 kBodyFlags = SEFLG_SPEED;
constexpr int32 kStarFlags = SEFLG_SWIEPH;
// Longest star name and designation the tables keep.
constexpr int kStarNameChars = 12;
constexpr int kStarDesignationChars = 8;
// The library's magnitude of an object without brightness, and the
// catalogue's.
constexpr double kLibraryNoMagnitude = 99.0;
constexpr double kCatalogNoMagnitude = 9.99;

// The directory list, built on the first request that needs the library's
// data files, and whether the library was given it (the library keeps it per
// thread: forgetLibrarySettings clears this for a thread it has not served).
bool libraryPathBuilt = false;
bool libraryPathSet = false;
std::string libraryPath;

// Last ephemeris-time correction: casting asks for many bodies at one moment.
double deltaTJulianDayUt = NAN;
double deltaTDays = 0.0;

// Where each catalogue star is found in the library's star file: the
// traditional name as the file spells it (null: look up by designation
// alone) and the file's designation of that star. The file's own order is
// not the catalogue's, and several names there stand for other stars (the
// file's "Suhail" is lambda Velorum), so every answer is checked against
// the designation.
struct StarKey {
  const char *name;
  const char *designation;
};
const StarKey kStarKeys[kStarCount] = {
    {"Achernar", "alEri"},      {"Polaris", "alUMi"},       {nullptr, "ze-1Ret"},
    {"Alcyone", "etTau"},       {"Aldebaran", "alTau"},     {"Capella", "alAur"},
    {"Rigel", "beOri"},         {"Bellatrix", "gaOri"},     {"Elnath", "beTau"},
    {"Alnilam", "epOri"},       {"Betelgeuse", "alOri"},    {"Menkalinan", "beAur"},
    {"Mirzam", "beCMa"},        {"Canopus", "alCar"},       {"Alhena", "gaGem"},
    {"Sirius", "alCMa"},        {"Adhara", "epCMa"},        {"Wezen", "deCMa"},
    {"Castor", "alGem"},        {"Procyon", "alCMi"},       {"Pollux", "beGem"},
    {nullptr, "ga-2Vel"},       {"Avior", "epCar"},         {"Miaplacidus", "beCar"},
    {"Alphard", "alHya"},       {"Regulus", "alLeo"},       {"Dubhe", "alUMa"},
    {"Acrux", "alCru"},         {"Gacrux", "gaCru"},        {"Mimosa", "beCru"},
    {"Alioth", "epUMa"},        {"Spica", "alVir"},         {"Alkaid", "etUMa"},
    {"Agena", "beCen"},         {"Arcturus", "alBoo"},      {"Toliman", "alCen"},
    {"Antares", "alSco"},       {"Shaula", "laSco"},        {"Sargas", "thSco"},
    {nullptr, "epSgr"},         {"Vega", "alLyr"},          {"Altair", "alAql"},
    {"Peacock", "alPav"},       {"Deneb", "alCyg"},         {"Alnair", "alGru"},
    {"Fomalhaut", "alPsA"},     {nullptr, "M31"},           {"Alpheratz", "alAnd"},
    {"Algenib", "gaPeg"},       {"Schedar", "alCas"},       {"Mirach", "beAnd"},
    {"Alrischa", "alPsc"},      {"Almac", "ga-1And"},       {"Algol", "bePer"},
    {"Mintaka", "deOri"},       {"Wasat", "deGem"},         {"Acubens", "alCnc"},
    {"Merak", "beUMa"},         {"Vindemiatrix", "epVir"},  {"Mizar", "zeUMa"},
    {"Kochab", "beUMi"},        {nullptr, "al-2Lib"},       {nullptr, "beLib"},
    {"Alphecca", "alCrB"},      {"Unukalhai", "alSer"},     {"Rasalhague", "alOph"},
    {"Albireo", "be-1Cyg"},     {"Alderamin", "alCep"},     {"Nashira", "gaCap"},
    {"Skat", "deAqr"},          {"Scheat", "bePeg"},        {"Markab", "alPeg"},
    {"Gal. Center", "SgrA*"},   {"Apex", "Apex"},
};

// Names and designations read from the star file (the tables point here).
char starNameFromFile[kStarCount][kStarNameChars + 1];
char starDesignationFromFile[kStarCount][kStarDesignationChars + 1];

constexpr char kMsgLibraryFallback[] = "Ephemeris library: %s";
constexpr char kMsgLibraryNoNumber[] =
    "Ephemeris library: no valid position of %s; the program's own formulas are used.";
constexpr char kMsgFileMissingSeries[] =
    "Ephemeris library: no ephemeris file covers %s UT (%s is not installed): the planets and the "
    "Moon come from the library's built-in series, within about an arc second of the files for "
    "the planets and a few arc seconds for the Moon; a body the series lack (Chiron, the "
    "asteroids) from the program's own formulas.";
constexpr char kMsgFileMissingOwn[] =
    "Ephemeris library: no ephemeris file covers %s UT (%s is not installed), and the library's "
    "built-in series do not give %s%s there: the program's own formulas are used, off by arc "
    "minutes or more.";
// The library's fallback is warned about once per run: a search meets it
// at every step.
bool libraryFallbackWarned = false;
// What it said.
std::string libraryFallbackText;

// Warns of the library's fallback, keeping the text.
void warnFallback(const char *format, ...) __attribute__((format(printf, 1, 2)));
void warnFallback(const char *format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
  va_end(again);
  libraryFallbackText = text;
  ReportWarning(libraryFallbackText.c_str());
}

constexpr char kMsgImpossibleSpeed[] =
    "The ephemeris data in %s is damaged: %s moves %.3f degrees a day, outside the %.2f to "
    "%.2f it can.";
constexpr char kMsgImpossibleSpeedNoFile[] =
    "The ephemeris library's data is damaged: %s moves %.3f degrees a day, outside the %.2f to "
    "%.2f it can.";

// The daily motions in longitude each body can have as seen from the
// Earth, degrees per day: from its fastest retrograde motion to its fastest
// direct one over the library's 30,000 years (the Sun's slowest, at
// aphelion 15,000 years ago, is 0.9496), with some room. An answer outside
// them comes from damaged data.
struct SpeedBound {
  int obj;
  double minDegPerDay, maxDegPerDay;
};
constexpr SpeedBound kGeocentricSpeedBounds[] = {
    {oSun, 0.94, 1.03},       {oMoon, 11.0, 16.0},     {oMercury, -1.6, 2.3},
    {oVenus, -0.8, 1.35},     {oMars, -0.5, 0.9},      {oJupiter, -0.17, 0.28},
    {oSaturn, -0.1, 0.15},    {oUranus, -0.055, 0.075}, {oNeptune, -0.04, 0.05},
    {oPluto, -0.04, 0.055},
};

// The library's files that a geocentric position of obj comes from ("" for
// none): the Moon's file for the Moon, for the others the planets' file as
// well (the Earth's place depends on both).
std::string filesInUse(int obj) {
  std::string files;
  for (int file = obj == oMoon ? 1 : 0; file <= 1; file++) {
    double startJd, endJd;
    int number;
    const char *path = swe_get_current_file_data(file, &startJd, &endJd, &number);
    if (!path || !*path) continue;
    files += files.empty() ? "" : " or ";
    files += path;
  }
  return files;
}

// Whether the geocentric speed of obj lies within what the body can have;
// false after the error naming the files in use.
bool possibleSpeed(int obj, double speedDegPerDay) {
  for (const SpeedBound &b : kGeocentricSpeedBounds) {
    if (b.obj != obj) continue;
    if (speedDegPerDay >= b.minDegPerDay && speedDegPerDay <= b.maxDegPerDay) return true;
    const char *name = objectName[obj] ? objectName[obj] : "a body";
    std::string files = filesInUse(obj);
    if (files.empty())
      ReportErrorF(kMsgImpossibleSpeedNoFile, name, speedDegPerDay, b.minDegPerDay,
                   b.maxDegPerDay);
    else
      ReportErrorF(kMsgImpossibleSpeed, files.c_str(), name, speedDegPerDay, b.minDegPerDay,
                   b.maxDegPerDay);
    return false;
  }
  return true;
}

// The text on one line with single spaces.
std::string oneLine(const char *text) {
  std::string line;
  for (const char *p = text; *p; p++) {
    char c = *p == '\n' || *p == '\t' ? ' ' : *p;
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The file that the library says it did not find, "" when its text tells
// of something else (a damaged or unreadable file).
std::string missingFileOf(const std::string &libraryText) {
  if (libraryText.find("not found") == std::string::npos) return "";
  size_t open = libraryText.find("file '");
  if (open == std::string::npos) return "";
  open += std::strlen("file '");
  size_t close = libraryText.find('\'', open);
  if (close == std::string::npos) return "";
  return libraryText.substr(open, close - open);
}

// Says once per run that the library fell back and what that means. A file
// that is not installed is told in the program's words, with the date and
// what stands in for the file (computed tells whether the library's
// built-in series gave the position); a damaged or unreadable file in the
// library's own text, which names the file and the fault.
void reportLibraryFallback(int obj, double julianDayUt, bool computed, const char *libraryText) {
  if (libraryFallbackWarned) return;
  libraryFallbackWarned = true;
  std::string text = oneLine(libraryText);
  const char *name = objectName[obj] ? objectName[obj] : "a body";
  if (text.empty()) {
    warnFallback(kMsgLibraryNoNumber, name);
    return;
  }
  std::string file = missingFileOf(text);
  if (file.empty()) {
    warnFallback(kMsgLibraryFallback, text.c_str());
    return;
  }
  int month, day, year;
  dateOf(static_cast<int32_t>(std::floor(julianDayUt + 0.5)), &month, &day, &year);
  char date[40];
  std::snprintf(date, sizeof date, "%d/%d/%d", month, day, year);
  if (computed)
    warnFallback(kMsgFileMissingSeries, date, file.c_str());
  else
    warnFallback(kMsgFileMissingOwn, date, file.c_str(), obj == oSun || obj == oMoon ? "the " : "",
                   name);
}

void ensureLibraryPath() {
  if (libraryPathSet) return;
  if (!libraryPathBuilt) libraryPath = buildLibraryDataPath();
  libraryPathBuilt = true;
  swe_set_ephe_path(libraryPath.c_str());
  libraryPathSet = true;
}

// Julian days the library may be asked about: its own formulas cover some
// 30,000 years; far beyond them (or not a number) it crashes.
constexpr double kLibraryMaxJulianDay = 1e8;
bool askable(double julianDay) { return std::fabs(julianDay) < kLibraryMaxJulianDay; }

// Ephemeris time minus universal time in days for a moment in UT.
double deltaT(double julianDayUt) {
  // The library crashes on a moment that is not a number or far beyond its
  // years.
  if (!askable(julianDayUt)) return 0.0;
  if (julianDayUt != deltaTJulianDayUt) {
    deltaTDays = swe_deltat(julianDayUt);
    deltaTJulianDayUt = julianDayUt;
  }
  return deltaTDays;
}

// Library body of a chart object, -1 when the library has none.
int libraryBodyOf(int obj, bool heliocentric) {
  if (obj == oSun) return heliocentric ? SE_EARTH : SE_SUN;
  if (obj >= oMoon && obj <= oPluto) return obj - 1;
  if (obj == oChiron) return SE_CHIRON;
  if (obj >= oCeres && obj <= oVesta) return obj + (SE_CERES - oCeres);
  if (obj == oNode) return us.trueNode ? SE_TRUE_NODE : SE_MEAN_NODE;
  if (obj == oLilith) return SE_MEAN_APOG;
  if (obj >= oFirstUranian && obj < oLastUranian) return obj + (SE_CUPIDO - oFirstUranian);
  return -1;  // Proserpina, the computed points, the cusps and the stars
}

// Copies at most size characters of text up to stop (or its end) into out.
void copyField(const char *text, const char *stop, int size, char *out) {
  int n = static_cast<int>(stop ? stop - text : std::strlen(text));
  if (n > size) n = size;
  std::memcpy(out, text, static_cast<size_t>(n));
  out[n] = '\0';
}

// Looks up star key in the library's star file; true when the file holds it
// under the expected designation. star receives "name,designation".
bool lookUpStar(const StarKey &key, double julianDayEt, char *star, double *xx) {
  char error[AS_MAXCH];
  for (int attempt = 0; attempt < 2; attempt++) {
    if (attempt == 0 && !key.name) continue;
    if (attempt == 0)
      std::snprintf(star, SE_MAX_STNAME, "%s", key.name);
    else
      std::snprintf(star, SE_MAX_STNAME, ",%s", key.designation);
    if (swe_fixstar2(star, julianDayEt, kStarFlags, xx, error) < 0) continue;
    const char *comma = std::strchr(star, ',');
    if (comma && std::strcmp(comma + 1, key.designation) == 0) return true;
  }
  return false;
}

}  // namespace

std::string buildLibraryDataPath() {
  const std::string epheDir = ZENOTAR_EPHE_DIR;
  std::string path = ".";
  auto addDirectory = [&](const char *dir) {
    if (!dir || !*dir) return;
    // A directory that would push the whole list past the library's limit
    // is left out, so that the library's own directory always stays.
    if (path.size() + 1 + std::strlen(dir) + 1 + epheDir.size() > kLibraryPathMaxChars) return;
    path += ';';
    path += dir;
  };
  const std::string versionVariable = std::string("ZENO") + kVersion;
  addDirectory(std::getenv(versionVariable.c_str()));
  addDirectory(std::getenv("ZENOTAR"));
  addDirectory(std::getenv("ZENO"));
  addDirectory(installedDataDirectory().c_str());
  path += ';';
  path += epheDir;
  return path;
}

const std::string &libraryDataPath() {
  ensureLibraryPath();
  return libraryPath;
}

void closeLibraryFiles() {
  if (!libraryPathSet) return;
  // Closing forgets the path too. It is given again on next use (giving it
  // opens the Moon's file at once, which must wait for a worker's own use).
  swe_close();
  libraryPathSet = false;
  deltaTJulianDayUt = NAN;
}

void forgetLibrarySettings() {
  libraryPathSet = false;
  // Delta T follows the tidal acceleration of the Moon's file the library
  // opened on the thread.
  deltaTJulianDayUt = NAN;
}

bool starFileFound(std::string *pathFound) {
  // The path is set once, so one search answers for the whole run.
  static bool searched = false;
  static std::string found;
  if (!searched) {
    searched = true;
    ensureLibraryPath();
    // The library splits its path at both separators.
    size_t start = 0;
    while (found.empty() && start <= libraryPath.size()) {
      size_t end = libraryPath.find_first_of(";:", start);
      if (end == std::string::npos) end = libraryPath.size();
      std::string dir = libraryPath.substr(start, end - start);
      if (!dir.empty()) {
        std::string file = dir + "/" + kStarFileName;
        if (FILE *f = std::fopen(file.c_str(), "r")) {
          std::fclose(f);
          found = file;
        }
      }
      start = end + 1;
    }
  }
  if (found.empty()) return false;
  if (pathFound) *pathFound = found;
  return true;
}

// bodyPosition: position of a chart object from the library.
// Given:
//   obj             object 1..17 or 33..40 (others have no library body)
//   julianDayUt     moment, Julian day in UT
//   heliocentric    centred on the Sun instead of the Earth
// Returned:
//   lonDeg, latDeg  apparent ecliptic longitude [0, 360) and latitude of
//                   date, degrees
//   speedDegPerDay  daily motion in longitude, degrees per day
//   distanceAu      distance, AU
//   (function)      false when the library could not deliver the body
// Notes:
//   Ephemeris time is UT plus the library's delta T. A body the library
//   answers with no position at all (the nodes and apogee seen from the
//   Sun) counts as not delivered; so does a geocentric Sun, Moon or planet
//   whose speed lies beyond what the body can have, after an error naming
//   the ephemeris files in use.
bool bodyPosition(int obj, double julianDayUt, bool heliocentric, double *lonDeg,
                  double *latDeg, double *speedDegPerDay, double *distanceAu) {
  ensureLibraryPath();
  int body = libraryBodyOf(obj, heliocentric);
  if (body < 0) return false;
  double julianDayEt = julianDayUt + deltaT(julianDayUt);
  // A moment that is not a number or far beyond the library's years (an
  // overflowing progression) is not asked about: the library crashes on one.
  if (!askable(julianDayEt)) return false;
  int32 flags = kBodyFlags | (heliocentric ? SEFLG_HELCTR : 0);
  double xx[6];
  char error[AS_MAXCH] = "";
  int32 answer = swe_calc(julianDayEt, body, flags, xx, error);
  // Where its files fail the library falls back on its built-in series,
  // but what it gives then depends on what it computed before (a planet
  // moves by an arc second after the files served an earlier moment), so
  // that a long search and one started later would differ: the series are
  // asked again by name, which gives one position whatever came before.
  if (answer >= 0 && (answer & SEFLG_MOSEPH) != 0) {
    double series[6];
    char seriesError[AS_MAXCH] = "";
    if (swe_calc(julianDayEt, body, flags | SEFLG_MOSEPH, series, seriesError) >= 0)
      std::memcpy(xx, series, sizeof xx);
  }
  // The library says in error why it fell back (a file missing or damaged,
  // a moment outside its files' years); a damaged file can also give values
  // that are not numbers without a word.
  bool numbers = std::isfinite(xx[0]) && std::isfinite(xx[1]) && std::isfinite(xx[2]) &&
                 std::isfinite(xx[3]);
  if (answer < 0 || !numbers || error[0])
    reportLibraryFallback(obj, julianDayUt, answer >= 0 && numbers, numbers ? error : "");
  if (answer < 0 || !numbers) return false;
  if (xx[2] == 0.0) return false;
  // A damaged file can also give numbers that no body could have.
  if (!heliocentric && !possibleSpeed(obj, xx[3])) return false;
  *lonDeg = xx[0];
  *latDeg = xx[1];
  *speedDegPerDay = xx[3];
  *distanceAu = xx[2];
  return true;
}

// ayanamsaOffset: the library's offset of one of its sidereal zodiacs.
// Given:
//   ayanamsa        the library's ayanamsa number, 0..kAyanamsaCount-1
//   julianDayUt     moment, Julian day in UT
// Returned:
//   *ayanamsaDeg    tropical less sidereal longitude, degrees, nutation
//                   included (the true ayanamsa)
//   (function)      false when the library gave no value
// Notes:
//   The flags are those of the planets' requests, whether or not the
//   planets come from the library, so the offset of a moment never depends
//   on -b. The "true" zodiacs (True Citra and the like) take their star from
//   the library's star file.
bool ayanamsaOffset(int ayanamsa, double julianDayUt, double *ayanamsaDeg) {
  ensureLibraryPath();
  if (!askable(julianDayUt)) return false;
  swe_set_sid_mode(ayanamsa, 0.0, 0.0);
  double value = 0.0;
  char error[AS_MAXCH] = "";
  int32 answer = swe_get_ayanamsa_ex_ut(julianDayUt, kBodyFlags, &value, error);
  if (answer < 0 || !std::isfinite(value)) return false;
  *ayanamsaDeg = value;
  return true;
}

// libraryEquatorOfChart
// Given:    cm.t (the chart's moment, Julian centuries from JD 2415020.0 UT),
//           cm.longitudeDeg (the place, decimal degrees, west positive)
// Returned: *trueObliquityRad  the library's true obliquity of date, radians
//           *ramcRad           the library's apparent sidereal time at
//                              Greenwich less the west longitude, radians
//                              [0, 2 pi)
//           (function)         false when the moment is beyond the library
// Notes:    With the apparent ecliptic positions of the library the two give
//           its own right ascensions, declinations and hour angles, the
//           frame of its risings and settings.
bool libraryEquatorOfChart(double *trueObliquityRad, double *ramcRad) {
  ensureLibraryPath();
  const double julianDayUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
  const double julianDayEt = julianDayUt + deltaT(julianDayUt);
  if (!askable(julianDayEt)) return false;
  double xx[6];
  char error[AS_MAXCH] = "";
  if (swe_calc(julianDayEt, SE_ECL_NUT, 0, xx, error) < 0 || !std::isfinite(xx[0])) return false;
  *trueObliquityRad = xx[0] * kRadPerDeg;
  *ramcRad = norm360(swe_sidtime(julianDayUt) * kDegPerHour - cm.longitudeDeg) * kRadPerDeg;
  return true;
}

// starPosition: position of a catalogue star from the library's star file.
// Given:
//   starNumber      catalogue star 1..74 (object 41 + starNumber)
//   julianDayUt     moment, Julian day in UT
// Returned:
//   lonDeg, latDeg  apparent ecliptic longitude [0, 360) and latitude of
//                   date, degrees, proper motion included
//   (function)      false when the file lacks the star
// Notes:
//   The star is found by its name and designation, not by its place in the
//   file. On success the star's name (when the file gives one), designation
//   and magnitude are taken from the file; they persist for the run.
bool starPosition(int starNumber, double julianDayUt, double *lonDeg, double *latDeg) {
  if (starNumber < 1 || starNumber > kStarCount) return false;
  ensureLibraryPath();
  const int n = starNumber - 1;
  const StarKey &key = kStarKeys[n];
  double julianDayEt = julianDayUt + deltaT(julianDayUt);
  if (!askable(julianDayEt)) return false;
  char star[2 * SE_MAX_STNAME + 2];
  double xx[6];
  if (!lookUpStar(key, julianDayEt, star, xx)) {
    if (us.showSeconds) ReportEphemerisFile(kStarFileName, starNumber);
    return false;
  }
  *lonDeg = xx[0];
  *latDeg = xx[1];

  const char *comma = std::strchr(star, ',');
  if (comma != star) {
    copyField(star, comma, kStarNameChars, starNameFromFile[n]);
    objectName[kFirstStar + n] = starNameFromFile[n];
  }
  copyField(comma + 1, nullptr, kStarDesignationChars, starDesignationFromFile[n]);
  starDesignation[n] = starDesignationFromFile[n];

  char error[AS_MAXCH];
  double magnitude;
  std::snprintf(star, sizeof star, ",%s", key.designation);
  if (swe_fixstar2_mag(star, &magnitude, error) >= 0)
    starMagnitude[n] = magnitude >= kLibraryNoMagnitude ? kCatalogNoMagnitude : magnitude;
  return true;
}

void resetLibraryFallbackWarning() {
  libraryFallbackWarned = false;
  libraryFallbackText.clear();
}

LibraryFallbackNote libraryFallbackNote() {
  return LibraryFallbackNote{libraryFallbackWarned, libraryFallbackText};
}

void restoreLibraryFallbackNote(const LibraryFallbackNote &note) {
  libraryFallbackWarned = note.warned;
  libraryFallbackText = note.text;
}

double libraryJulianDay(int month, int day, int year, double hour, bool gregorian) {
  return swe_julday(year, month, day, hour, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
}

void libraryCalendarDate(double julianDay, bool gregorian, int *month, int *day, int *year,
                         double *hour) {
  swe_revjul(julianDay, gregorian ? SE_GREG_CAL : SE_JUL_CAL, year, month, day, hour);
}

namespace {

void clearObject(int i) {
  cp0.longitude[i] = cp0.latitude[i] = cp0.velocity[i] = 0.0;
  spaceXYZ[i][0] = spaceXYZ[i][1] = spaceXYZ[i][2] = 0.0;
}

// The library's answer for each object at the last askLibraryPlanets.
struct LibraryAnswer {
  bool delivered;
  bool heliocentric;  // asked centred on the Sun
  double lonDeg, latDeg, speedDegPerDay, distanceAu;
};
LibraryAnswer libraryAnswer[kLastPlanetLike + 1];

}  // namespace

// askLibraryPlanets: the library's answers for the bodies of the chart.
// Given (globals):
//   cm.t            chart moment, centuries from JD 2415020.0 (UT)
//   us.useEphemerisFiles, us.centerObject, us.trueNode, restrictObject
// Returned:
//   replaced        for objects 0..41 (kLastPlanetLike + 1 entries), true
//                   when applyLibraryPlanets overwrites the object's
//                   longitude, latitude, velocity and spaceXYZ entirely, so
//                   that its own-formula values are never seen
// Notes:
//   The answers are kept for applyLibraryPlanets. Objects 1..17 and 33..40
//   are asked, the restricted ones above the Moon left out; with a centre
//   other than the Earth heliocentric (object 1 as the Earth), the node and
//   Lilith always geocentric. Asking touches nothing in cp0 or spaceXYZ.
void askLibraryPlanets(bool *replaced) {
  for (int i = 0; i <= kLastPlanetLike; i++) {
    libraryAnswer[i].delivered = false;
    replaced[i] = false;
  }
  if (!us.useEphemerisFiles) return;
  const bool heliocentricChart = us.centerObject != oEarth;
  const double julianDayUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
  for (int i = oSun; i < oLastUranian; i++) {
    if (isComputedPoint(i)) continue;
    if (i > oMoon && restrictObject[i]) continue;
    LibraryAnswer &a = libraryAnswer[i];
    a.heliocentric = heliocentricChart && i != oNode && i != oLilith;
    a.delivered = bodyPosition(i, julianDayUt, a.heliocentric, &a.lonDeg, &a.latDeg,
                               &a.speedDegPerDay, &a.distanceAu);
    replaced[i] = a.delivered;
  }
  // Object 1 asked as the Earth fills the Earth and clears the Sun.
  if (heliocentricChart && replaced[oSun]) replaced[oEarth] = true;
}

// applyLibraryPlanets: the library stage of planet casting.
// Given (globals):
//   the answers of the last askLibraryPlanets, asked for the same moment
//   and settings
//   cm.siderealOffsetDeg   the offset added to longitudes, degrees
//   us.centerObject, and the own-formula results in cp0 and spaceXYZ
// Returned (globals):
//   cp0 longitude [0, 360) and latitude (degrees), velocity (radians per
//   day) and spaceXYZ (AU, tropical ecliptic of date) of every body the
//   library delivered; the others keep their own values.
// Notes:
//   With a centre other than the Earth the bodies were asked heliocentric;
//   the Earth then takes the Sun's place and the Sun lies at the origin.
//   With a centre other than the Sun the heliocentric library bodies 0..15
//   are re-centred on it, their velocities staying heliocentric; the
//   uranian bodies stay heliocentric. The node and Lilith exist only as
//   seen from the Earth and are always asked so.
void applyLibraryPlanets() {
  if (!us.useEphemerisFiles) return;
  const int centre = us.centerObject;
  const bool heliocentricChart = centre != oEarth;
  // The own formulas leave the Sun as seen from the centre, which gives the
  // centre's own heliocentric place should the library not deliver it.
  const double ownCentre[3] = {-spaceXYZ[oSun][0], -spaceXYZ[oSun][1], -spaceXYZ[oSun][2]};
  bool heliocentricValue[kLastPlanetLike + 1] = {};

  for (int i = oSun; i < oLastUranian; i++) {
    const LibraryAnswer &a = libraryAnswer[i];
    if (!a.delivered) continue;
    cp0.longitude[i] = norm360(a.lonDeg + cm.siderealOffsetDeg);
    cp0.latitude[i] = a.latDeg;
    cp0.velocity[i] = a.speedDegPerDay * kRadPerDeg;
    // The rectangular frame is the tropical one of the own formulas.
    sphericalToRect(a.distanceAu, a.lonDeg, a.latDeg, &spaceXYZ[i][0], &spaceXYZ[i][1],
                    &spaceXYZ[i][2]);
    heliocentricValue[i] = a.heliocentric;
  }
  if (!heliocentricChart) return;

  // Object 1 was asked as the Earth.
  if (heliocentricValue[oSun]) {
    cp0.longitude[oEarth] = cp0.longitude[oSun];
    cp0.latitude[oEarth] = cp0.latitude[oSun];
    cp0.velocity[oEarth] = cp0.velocity[oSun];
    for (int k = 0; k < 3; k++) spaceXYZ[oEarth][k] = spaceXYZ[oSun][k];
    clearObject(oSun);
    heliocentricValue[oEarth] = true;
  }
  if (centre == oSun) return;

  double centreXYZ[3];
  for (int k = 0; k < 3; k++)
    centreXYZ[k] = heliocentricValue[centre] ? spaceXYZ[centre][k] : ownCentre[k];
  // Bodies the library did not deliver already hold the own values seen
  // from the centre.
  for (int i = oEarth; i <= oLilith; i++) {
    if (i == centre || !heliocentricValue[i]) continue;
    for (int k = 0; k < 3; k++) spaceXYZ[i][k] -= centreXYZ[k];
    zodiacFromSpace(i, 0.0);
  }
  clearObject(centre);
}

// computeLibraryPlanets: the library stage of planet casting in one step.
// Given (globals):
//   cm.t, cm.siderealOffsetDeg, us.centerObject, us.trueNode,
//   restrictObject, and the own-formula results in cp0 and spaceXYZ
// Returned (globals):
//   as applyLibraryPlanets
// Notes:
//   askLibraryPlanets followed by applyLibraryPlanets.
void computeLibraryPlanets() {
  bool replaced[kLastPlanetLike + 1];
  askLibraryPlanets(replaced);
  applyLibraryPlanets();
}
