// Default contents of the reference tables and the small look-ups on them.
#include "calc/tables.h"

#include <cmath>
#include <cstring>

// Holds the reference tables of names, rulerships, aspects, influences, colors and fixed stars,
// and the small functions that read them. Constant tables can be used as they stand, while the
// writable ones start out zero or null and get their contents when InitializeTables copies the
// file-local k... defaults into them. The tables are tied together by index alone: object number,
// sign 1 to 12, aspect number, or star number counted from 0. Object colors are derived from
// rulerships, star magnitudes and color tables, so SetObjectColors needs those filled first.
// Dignity letters are likewise worked out from the writable rulership tables, so a changed entry
// shows in the next call.
const char *objectName[kObjectCount];
const char *objectMeaning[kObjectCount];

// The position in the list is the object number, so entries can't be reordered. The twelve cusps
// run from 21 to 32, with the angles under their own names: Ascendant 21, Nadir 24, Descendant 27,
// Midheaven 30.
static const char *const kObjectNames[kFirstStar] = {
    "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
    "Uranus", "Neptune", "Pluto", "Chiron", "Ceres", "Pallas", "Juno", "Vesta",
    "Node", "Lilith", "Fortune", "Vertex", "East Point", "Ascendant",
    "2nd Cusp", "3rd Cusp", "Nadir", "5th Cusp", "6th Cusp", "Descendant",
    "8th Cusp", "9th Cusp", "Midheaven", "11th Cusp", "12th Cusp", "Cupido",
    "Hades", "Zeus", "Kronos", "Apollon", "Admetos", "Vulkanus", "Poseidon",
    "Proserpina",
};

// Entry 0 is an empty placeholder so that signs 1 to 12 index the table directly. The other tables
// of 13 are laid out the same way.
const char *const signName[13] = {
    "", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra",
    "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces",
};
const char *const signAbbrev[13] = {
    "", "Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi",
};
const char *const signEnglish[13] = {
    "", "Ram", "Bull", "Twins", "Crab", "Lion", "Virgin", "Scales", "Scorpion",
    "Archer", "Sea Goat", "Water Bearer", "Fishes",
};
const char *const houseName[13] = {
    "", "Personality", "Money", "Communication", "Home", "Children", "Servants",
    "Marriage", "Death", "Long Journeys Over Water", "Career", "Friends",
    "Troubles",
};
// These two lists count from 0, unlike the sign tables. Sign s has element (s - 1) % 4 and mode (s
// - 1) % 3: Cancer, sign 4, gives 3 and 0, Water and Cardinal.
const char *const elementName[4] = {"Fire", "Earth", "Air", "Water"};
const char *const modeName[3] = {"Cardinal", "Fixed", "Mutuable"};
int signRuler[13];
// One ruler for each sign, the reverse of kRule. Where two objects claim a sign through kRule and
// kCoRule, only one appears here: sign 8 has Pluto, though Mars is its co-ruler. A change to one
// table has to be carried to the others by hand.
static const int kSignRulers[13] = {
    0, oMars, oVenus, oMercury, oMoon, oSun, oMercury, oVenus, oPluto,
    oJupiter, oSaturn, oUranus, oNeptune,
};

const char *const houseSystemName[kHouseSystemCount] = {
    "Placidus", "Koch", "Equal", "Campanus", "Meridian", "Regiomontanus",
    "Porphyry", "Morinus", "Topocentric", "Alcabitius", "Equal (MC)",
    "Neo-Porphyry", "Whole", "Vedic", "Null",
};

// The aspect number indexes this and every other aspect table, so a new aspect needs an entry at
// the same place in each. Too short a list still compiles and leaves null pointers or zeros at its
// end.
const char *const aspectName[kAspectCount + 1] = {
    "", "Conjunct", "Opposite", "Square", "Trine", "Sextile", "Inconjunct",
    "Semisextile", "Semisquare", "Sesquiquadrate", "Quintile", "Biquintile",
    "Semiquintile", "Septile", "Novile", "Binovile", "Biseptile", "Triseptile",
    "Quatronovile",
};
const char *aspectAbbrev[kAspectCount + 1];
static const char *const kAspectAbbrevs[kAspectCount + 1] = {
    "", "Con", "Opp", "Squ", "Tri", "Sex", "Inc", "SSx", "SSq", "Ses", "Qui",
    "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
};
const char *const aspectGlyph[kAspectCount + 1] = {
    "",
    "Circle with extending line",
    "Two circles joined by line",
    "Quadrilateral",
    "Triangle",
    "Six pointed asterisk",
    "'K' rotated right",
    "'K' rotated left",
    "Acute angle",
    "Square with extending lines",
    "Letter 'Q'",
    "'+' over '-'",
    "'-' over '+'",
    "Number '7'",
    "Number '9'",
    "'9' under Roman 'II'",
    "'7' under Roman 'II'",
    "'7' under Roman 'III'",
    "'9' under Roman 'IV'",
};
double aspectAngle[kAspectCount + 1];
double aspectOrb[kAspectCount + 1];
double aspectInfluence[kAspectCount + 1];
int aspectColor[kAspectCount + 1];
// Entry 0 and the conjunction both have angle 0, so a search by angle has to start at 1 to avoid
// the placeholder. The sevenths are left as divisions to keep full precision: 720 / 7 is about
// 102.857 degrees for the biseptile.
static const double kAspectAngles[kAspectCount + 1] = {
    0, 0, 180, 90, 120, 60, 150, 30, 45, 135, 72, 144, 36,
    360.0 / 7.0, 40, 80, 720.0 / 7.0, 1080.0 / 7.0, 160,
};
static const double kAspectOrbs[kAspectCount + 1] = {
    0, 7, 7, 7, 7, 6, 3, 3, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1,
};
static const double kAspectInfluences[kAspectCount + 1] = {
    0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.4, 0.4, 0.2, 0.2, 0.2, 0.2, 0.1, 0.1, 0.1,
    0.1, 0.1, 0.1, 0.1,
};
static const int kAspectColors[kAspectCount + 1] = {
    kBlack, kYellow, kBlue, kRed, kGreen, kCyan, kMagenta, kMagenta, kOrange,
    kOrange, kDkCyan, kDkCyan, kDkCyan, kMaroon, kPurple, kPurple, kMaroon,
    kMaroon, kPurple,
};

// In the rulership tables a value is a sign from 1 to 12, and 0 means that the object has none.
// They stop at the last object before the stars, so star numbers must not be used as an index.
int objectRule[kLastPlanetLike + 1];
int objectCoRule[kLastPlanetLike + 1];
int objectExalt[kLastPlanetLike + 1];
double objectMaxOrb[kLastPlanetLike + 1];
double objectOrbAdd[kLastPlanetLike + 1];
// Two slots longer than the tables beside it. The slots after the last object hold weights for
// dignity, not for an object, so a loop over objects has to stop at kLastPlanetLike.
double objectInfluence[kLastPlanetLike + 3];
double transitInfluence[kLastPlanetLike + 1];
// Slots 1 to 12 are the houses, 0 is unused, and 13 and 14 hold dignity weights. A loop over
// houses must end at 12.
double houseInfluence[15];

// Signs: 1 Aries .. 12 Pisces. Rows 21..32 are filled by rule in InitializeTables.
static const int kRule[kLastPlanetLike + 1] = {
    0, 5, 4, 3, 2, 1, 9, 10, 11, 12, 8, 12, 2, 6, 7, 8, 11, 8, 12, 7, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    7, 8, 5, 10, 9, 6, 1, 6, 9,
};
// Only the first eleven values are written out; the language sets the rest to 0, no co-ruler.
// Mercury to Saturn have one: Mars, object 5, rules sign 1 and co-rules sign 8.
static const int kCoRule[kLastPlanetLike + 1] = {
    0, 0, 0, 6, 7, 8, 12, 11, 0, 0, 0,
};
static const int kExalt[kLastPlanetLike + 1] = {
    0, 1, 2, 11, 12, 10, 4, 7, 8, 9, 6, 4, 4, 10, 5, 11, 6, 12, 9, 12, 10,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 6, 1, 9, 11, 8, 5, 3, 12,
};
static const double kObjectInfluences[kLastPlanetLike + 1] = {
    0, 30, 25, 10, 10, 10, 10, 10, 10, 10, 10, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    20, 10, 10, 10, 10, 10, 10, 10, 10, 15, 10, 10,
    3, 3, 3, 3, 3, 3, 3, 3, 3,
};
// Object weights separate from those in kObjectInfluences, and often in a different order: the
// Moon has 25 there but 4 here, Pluto 10 there but 50 here.
static const double kTransitInfluences[kLastPlanetLike + 1] = {
    0, 10, 4, 8, 9, 20, 30, 35, 40, 45, 50, 30, 15, 15, 15, 15, 30, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    50, 50, 50, 50, 50, 50, 50, 50, 50,
};

const char *const colorName[kColorCount] = {
    "Black", "Maroon", "DkGreen", "Orange", "DkBlue", "Purple", "DkCyan",
    "LtGray", "Gray", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan",
    "White",
};
int generalColor[9];
int rainbowColor[8];
int elementColor[4];
int starColor[3];
int objectColor[kObjectCount];

// Each row is right ascension in hours, minutes and seconds, then declination in degrees, minutes
// and seconds. The minus sign stands on the first nonzero declination part only, as in Mintaka's
// 0, -17, 57. Rows are not in order of right ascension throughout: after Fomalhaut at 22 hours the
// list starts again near 0 with Andromeda, so a search can't rely on sorting.
const StarEntry starCatalog[kStarCount] = {
    {1, 37, 42.9, -57, 14, 12},  // Achernar
    {2, 31, 50.5, 89, 15, 51},  // Polaris
    {3, 17, 46.1, -62, 34, 32},  // Zeta Retic.
    {3, 49, 11.1, 24, 8, 12},  // Alcyone
    {4, 35, 55.2, 16, 30, 33},  // Aldebaran
    {5, 16, 41.4, 45, 59, 53},  // Capella
    {5, 14, 32.3, -8, 12, 6},  // Rigel
    {5, 25, 7.9, 6, 20, 59},  // Bellatrix
    {5, 26, 17.5, 28, 36, 27},  // Elnath
    {5, 36, 12.8, -1, 12, 7},  // Alnilam
    {5, 55, 10.3, 7, 24, 25},  // Betelgeuse
    {5, 59, 31.7, 44, 56, 51},  // Menkalinan
    {6, 22, 42, -17, 57, 21},  // Mirzam
    {6, 23, 57.1, -52, 41, 45},  // Canopus
    {6, 37, 42.7, 16, 23, 57},  // Alhena
    {6, 45, 8.9, -16, 42, 58},  // Sirius
    {6, 58, 37.6, -28, 58, 20},  // Adhara
    {7, 8, 23.5, -26, 23, 36},  // Wezen
    {7, 34, 36, 31, 53, 19},  // Castor
    {7, 39, 18.1, 5, 13, 30},  // Procyon
    {7, 45, 18.9, 28, 1, 34},  // Pollux
    {8, 9, 32, -47, 20, 12},  // Suhail
    {8, 22, 30.8, -59, 30, 35},  // Avior
    {9, 13, 12, -69, 43, 2},  // Miaplacidus
    {9, 27, 35.2, -8, 39, 31},  // Alphard
    {10, 8, 22.3, 11, 58, 2},  // Regulus
    {11, 3, 43.7, 61, 45, 3},  // Dubhe
    {12, 26, 35.9, -63, 5, 57},  // Acrux
    {12, 31, 9.9, -57, 6, 48},  // Gacrux
    {12, 47, 43.2, -59, 41, 19},  // Mimosa
    {12, 54, 1.7, 55, 57, 35},  // Alioth
    {13, 25, 11.6, -11, 9, 41},  // Spica
    {13, 47, 32.4, 49, 18, 48},  // Alkaid
    {14, 3, 49.4, -60, 22, 23},  // Agena
    {14, 15, 39.7, 19, 10, 57},  // Arcturus
    {14, 39, 35.9, -60, 50, 7},  // Toliman
    {16, 29, 24.4, -26, 25, 55},  // Antares
    {17, 33, 36.5, -37, 6, 14},  // Shaula
    {17, 37, 19.2, -42, 59, 52},  // Sargas
    {18, 24, 10.3, -34, 23, 5},  // Kaus Austr.
    {18, 36, 56.3, 38, 47, 1},  // Vega
    {19, 50, 47, 8, 52, 6},  // Altair
    {20, 25, 38.9, -56, 44, 6},  // Peacock
    {20, 41, 25.9, 45, 16, 49},  // Deneb
    {22, 8, 14, -46, 57, 40},  // Alnair
    {22, 57, 39, -29, 37, 20},  // Fomalhaut
    {0, 42, 7, 41, 16, 0},  // Andromeda
    {0, 8, 23.3, 29, 5, 26},  // Alpheratz
    {0, 13, 14, 15, 11, 1},  // Algenib
    {0, 40, 30.4, 56, 32, 15},  // Schedar
    {1, 9, 43.9, 35, 37, 14},  // Mirach
    {2, 2, 2.7, 2, 45, 51},  // Alrischa
    {2, 3, 54, 42, 19, 47},  // Almac
    {3, 8, 10.1, 40, 57, 20},  // Algol
    {5, 32, 0.4, 0, -17, 57},  // Mintaka
    {7, 20, 7.4, 21, 58, 56},  // Wasat
    {8, 58, 29.2, 11, 51, 28},  // Acubens
    {11, 1, 50.5, 56, 22, 57},  // Merak
    {13, 2, 10.6, 10, 57, 33},  // Vindemiatrix
    {13, 23, 55.5, 54, 55, 32},  // Mizar
    {14, 50, 42.3, 74, 9, 20},  // Kochab
    {14, 50, 52.7, -16, 2, 30},  // Zuben Elgen.
    {15, 17, 0.4, -9, 22, 59},  // Zuben Escha.
    {15, 34, 41.3, 26, 42, 53},  // Alphecca
    {15, 44, 16, 6, 25, 32},  // Unuk Alhai
    {17, 34, 56, 12, 33, 36},  // Ras Alhague
    {19, 30, 43.3, 27, 57, 35},  // Albireo
    {21, 18, 34.8, 62, 35, 8},  // Alderamin
    {21, 40, 5.5, -16, 39, 44},  // Nashira
    {22, 54, 39, -15, 49, 15},  // Skat
    {23, 3, 46.5, 28, 4, 58},  // Scheat
    {23, 4, 45.7, 15, 12, 19},  // Markab
    {17, 45, 37.42, -29, 0, 21},  // Gal.Center
    {18, 4, 0, 30, 0, 0},  // Apex
};

// Names, designations and magnitudes follow the row order of starCatalog. Inserting or moving a
// star in one list alone would give every later star the wrong data without any compile error.
static const char *const kStarNames[kStarCount] = {
    "Achernar",
    "Polaris",
    "Zeta Retic.",
    "Alcyone",
    "Aldebaran",
    "Capella",
    "Rigel",
    "Bellatrix",
    "Elnath",
    "Alnilam",
    "Betelgeuse",
    "Menkalinan",
    "Mirzam",
    "Canopus",
    "Alhena",
    "Sirius",
    "Adhara",
    "Wezen",
    "Castor",
    "Procyon",
    "Pollux",
    "Suhail",
    "Avior",
    "Miaplacidus",
    "Alphard",
    "Regulus",
    "Dubhe",
    "Acrux",
    "Gacrux",
    "Mimosa",
    "Alioth",
    "Spica",
    "Alkaid",
    "Agena",
    "Arcturus",
    "Toliman",
    "Antares",
    "Shaula",
    "Sargas",
    "Kaus Austr.",
    "Vega",
    "Altair",
    "Peacock",
    "Deneb",
    "Alnair",
    "Fomalhaut",
    "Andromeda",
    "Alpheratz",
    "Algenib",
    "Schedar",
    "Mirach",
    "Alrischa",
    "Almac",
    "Algol",
    "Mintaka",
    "Wasat",
    "Acubens",
    "Merak",
    "Vindemiatrix",
    "Mizar",
    "Kochab",
    "Zuben Elgen.",
    "Zuben Escha.",
    "Alphecca",
    "Unuk Alhai",
    "Ras Alhague",
    "Albireo",
    "Alderamin",
    "Nashira",
    "Skat",
    "Scheat",
    "Markab",
    "Gal.Center",
    "Apex"
};

static const char *const kStarDesignations[kStarCount] = {
    "alEri", "alUMi", "zeRet", "etTau", "alTau", "alAur", "beOri", "gaOri",
    "beTau", "epOri", "alOri", "beAur", "beCMa", "alCar", "gaGem", "alCMa",
    "epCMa", "deCMa", "alGem", "alCMi", "beGem", "ga-2Vel", "epCar",
    "beCar", "alHya", "alLeo", "alUMa", "al-1Cru", "gaCru", "beCru",
    "epUMa", "alVir", "etUMa", "beCen", "alBoo", "alCen", "alSco", "laSco",
    "thSco", "epSgr", "alLyr", "alAql", "alPav", "alCyg", "alGru", "alPsA",
    "M31", "alAnd", "gaPeg", "alCas", "beAnd", "alPis", "ga-1And", "bePer",
    "deOri", "deGem", "alCnc", "beUMa", "epVir", "zeUMa", "beUMi",
    "al-2Lib", "beLib", "alCrB", "alSer", "alOph", "be-1Cyg", "alCep",
    "gaCap", "deAqr", "bePeg", "alPeg", "SgrA*", "HerA*"
};

// Smaller numbers are brighter and may be negative, as for Sirius at -1.46. The two entries of
// 9.99 at the end fall in the faintest color class of SetObjectColors.
static const double kStarMagnitudes[kStarCount] = {
    0.46, 2.02, 5.24, 5.09, 0.85, 0.08, 0.12, 1.64, 1.65, 1.7, 0.5, 1.9,
    1.98, -0.72, 1.93, -1.46, 1.5, 1.86, 1.58, 0.38, 1.14, 1.82, 1.86, 1.68,
    1.98, 1.35, 1.79, 1.58, 1.63, 1.25, 1.77, 0.97, 1.86, 0.61, -0.04,
    -0.01, 0.96, 1.63, 1.87, 1.85, 0.03, 0.77, 1.94, 1.25, 1.74, 1.16, 4.61,
    2.06, 2.83, 2.23, 2.29, 4.33, 2.25, 2.12, 2.23, 3.53, 4.25, 2.37, 2.83,
    2.27, 2.08, 2.75, 2.61, 2.23, 2.65, 2.08, 3.24, 2.44, 3.68, 3.27, 2.42,
    2.49, 9.99, 9.99
};
const char *starDesignation[kStarCount];
double starMagnitude[kStarCount];

// Compares the sign, which must be 1 to 12, with the object's rulership entries and returns at the
// first match: R ruler or co-ruler, F opposite either, e exalted, d opposite the exaltation, -
// none. Rulership therefore wins if a changed table puts two dignities in one sign. By default
// Mars gives R in signs 1 and 8, F in 7 and 2, e in 10 and d in 4.
char dignityLetter(int obj, int sign) {
  // Stars and negative numbers have no entries in the rulership tables, so they must leave with a
  // blank before the arrays are read.
  if (obj > kLastPlanetLike || obj < 0) return ' ';
  int rule = objectRule[obj], coRule = objectCoRule[obj], exalt = objectExalt[obj];
  if (sign == rule || (coRule && sign == coRule)) return 'R';
  // A 0 entry means no sign, so it is tested before opposite is asked for one.
  if ((rule && sign == opposite(rule)) || (coRule && sign == opposite(coRule)))
    return 'F';
  if (exalt && sign == exalt) return 'e';
  if (exalt && sign == opposite(exalt)) return 'd';
  return '-';
}

// Turns the catalog's time units into degrees: an hour is 15 degrees, a minute a quarter, a second
// 1/240. Sirius at 6h 45m 8.9s gives 90 + 11.25 + 0.037, about 101.287. The number n counts from 0
// within the catalog, so a star object must have kFirstStar subtracted first; the range is not
// checked.
double starRightAscensionDeg(int n) {
  const StarEntry &s = starCatalog[n];
  return 15.0 * s.raHours + s.raMinutes / 4.0 + s.raSeconds / 240.0;
}

// Adds up degrees, minutes and seconds after giving all three the same sign; n is a catalog row,
// as for right ascension. Sirius, -16 42 58, becomes -16 - 0.7 - 0.0161, about -16.716.
double starDeclinationDeg(int n) {
  const StarEntry &s = starCatalog[n];
  double m = s.decMinutes, sec = s.decSeconds;
  // A negative degree carries its sign to the minutes and seconds; with zero
  // degrees a negative minute carries it to the seconds.
  if (s.decDegrees < 0) {
    // Without the change of sign, the minutes and seconds would pull a southern star back towards
    // the equator: Sirius would come out near -15.28.
    m = -m;
    sec = -sec;
  } else if (s.decDegrees == 0 && s.decMinutes < 0) {
    // Mintaka, 0 -17 57, takes this path: its minutes are already negative, so only the seconds
    // turn, giving about -0.299 degrees.
    sec = -sec;
  }
  return s.decDegrees + m / 60.0 + sec / 3600.0;
}

// Works out every object's color from the tables as they are now. It has to be called again after
// a change to the rulerships, star magnitudes or color tables, because objectColor keeps only the
// result.
void SetObjectColors() {
  objectColor[oEarth] = elementColor[kEarth];
  // A planet takes the color of its ruling sign's element. The Sun rules sign 5, so (5 - 1 + 12) %
  // 4 is 0, Fire. Adding 12 keeps the index from going negative for a rule of 0, which gives 3.
  for (int i = oSun; i <= oPluto; i++)
    objectColor[i] = elementColor[(objectRule[i] - 1 + 12) % 4];
  for (int i = oChiron; i <= oVesta; i++) objectColor[i] = generalColor[8];
  for (int i = oNode; i <= oEastPoint; i++) objectColor[i] = generalColor[6];
  // Cusps take the elements in turn from Fire at the first, matching sign h for house h; the
  // Midheaven is 9 places on, and 9 % 4 is 1, Earth.
  for (int i = oFirstCusp; i <= oLastCusp; i++)
    objectColor[i] = elementColor[(i - oFirstCusp) % 4];
  for (int i = oFirstUranian; i <= oLastUranian; i++) objectColor[i] = rainbowColor[7];
  for (int i = kFirstStar; i <= kLastObject; i++) {
    double mag = starMagnitude[i - kFirstStar];
    // The limits belong to the fainter class: exactly 1.0 gets the second color and exactly 2.0
    // the third. Achernar at 0.46 gets the first, Bellatrix at 1.64 the second and Polaris at 2.02
    // the third.
    objectColor[i] = mag < 1.0 ? starColor[0] : mag < 2.0 ? starColor[1] : starColor[2];
  }
}

// Restricts each object group that is switched off, in both the chart and the transit table. It
// only sets marks and never clears them, so switching a group on and calling again does not bring
// its objects back.
void ApplyRestrictionDefaults() {
  if (!us.includeCusps)
    for (int i = oFirstCusp; i <= oLastCusp; i++) restrictObject[i] = restrictTransit[i] = 1;
  if (!us.includeUranians)
    for (int i = oFirstUranian; i <= oLastUranian; i++)
      restrictObject[i] = restrictTransit[i] = 1;
  if (us.includeStars == 0)
    for (int i = kFirstStar; i <= kLastObject; i++) restrictObject[i] = restrictTransit[i] = 1;
}

// Copies the defaults into the writable tables, then fills in what follows by rule and derives the
// colors last. Calling it again discards any changes made to these tables since. The restriction
// tables are not touched here.
void InitializeTables() {
  for (int i = 0; i < kFirstStar; i++) objectName[i] = kObjectNames[i];
  for (int i = 0; i < kStarCount; i++) {
    objectName[kFirstStar + i] = kStarNames[i];
    starDesignation[i] = kStarDesignations[i];
    starMagnitude[i] = kStarMagnitudes[i];
  }
  for (int i = 0; i < kObjectCount; i++) objectMeaning[i] = nullptr;
  // The byte count comes from the destination, so source and destination must keep the same
  // element type and length. The color copies below rely on this too.
  std::memcpy(signRuler, kSignRulers, sizeof signRuler);

  for (int i = 0; i <= kAspectCount; i++) {
    aspectAbbrev[i] = kAspectAbbrevs[i];
    aspectAngle[i] = kAspectAngles[i];
    aspectOrb[i] = kAspectOrbs[i];
    aspectInfluence[i] = kAspectInfluences[i];
    aspectColor[i] = kAspectColors[i];
  }

  for (int i = 0; i <= kLastPlanetLike; i++) {
    objectRule[i] = kRule[i];
    objectCoRule[i] = kCoRule[i];
    objectExalt[i] = kExalt[i];
    // 360 is far above the largest default aspect orb, 7, so as a ceiling it limits nothing; the
    // few objects with a real limit get theirs further down.
    objectMaxOrb[i] = 360.0;
    objectOrbAdd[i] = 0.0;
    objectInfluence[i] = kObjectInfluences[i];
    transitInfluence[i] = kTransitInfluences[i];
  }
  // The cusp of house h rules sign h and is exalted in sign h + 4.
  for (int h = 1; h <= 12; h++) {
    // Replaces the zeros just copied from kRule and kExalt, so this loop has to come after the
    // copying one.
    objectRule[cuspObject(h)] = h;
    // From house 9 on the sum passes 12 and has to wrap: 9 + 4 is 13, which becomes sign 1.
    objectExalt[cuspObject(h)] = wrapSign(h + 4);
  }
  objectOrbAdd[oSun] = objectOrbAdd[oMoon] = 1.0;
  objectMaxOrb[oNode] = objectMaxOrb[oLilith] = objectMaxOrb[oEastPoint] = 3.0;
  objectInfluence[42] = 20.0;  // planet in its ruling sign
  objectInfluence[43] = 10.0;  // planet in its exaltation sign

  // Clears all 15 slots first, since only the four angular houses and the two dignity slots are
  // given a weight below; the other houses stay at 0.
  for (double &h : houseInfluence) h = 0.0;
  houseInfluence[1] = 20.0;
  houseInfluence[4] = 10.0;
  houseInfluence[7] = 5.0;
  houseInfluence[10] = 15.0;
  houseInfluence[13] = 15.0;  // planet in its ruling house
  houseInfluence[14] = 5.0;   // planet in its exaltation house

  static const int kGeneral[9] = {kBlack, kWhite, kLtGray, kGray, kMaroon,
                                  kDkGreen, kDkCyan, kDkBlue, kMagenta};
  std::memcpy(generalColor, kGeneral, sizeof generalColor);
  static const int kRainbow[8] = {kBlack, kRed, kOrange, kYellow, kGreen,
                                  kCyan, kBlue, kPurple};
  std::memcpy(rainbowColor, kRainbow, sizeof rainbowColor);
  static const int kElement[4] = {kRed, kYellow, kGreen, kBlue};
  std::memcpy(elementColor, kElement, sizeof elementColor);
  starColor[0] = kRed;
  starColor[1] = kOrange;
  starColor[2] = kMaroon;
  // Must stay last: it reads the rulerships, star magnitudes and color tables filled above, and an
  // earlier call would store colors taken from empty tables.
  SetObjectColors();
}
