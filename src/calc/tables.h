// Reference tables: the 116 chart objects, signs, houses, house systems,
// aspects, object attributes, influences, colours and the fixed-star
// catalogue. All are live state: switches overwrite entries at run time, and
// InitializeTables puts the defaults back.
#pragma once

#include "core/settings.h"

// Colour indices, PC palette order.
enum ColorIndex {
  kBlack = 0, kMaroon, kDkGreen, kOrange, kDkBlue, kPurple, kDkCyan, kLtGray,
  kGray, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite,
};

// Elements and modes, as (sign - 1) mod 4 and (sign - 1) mod 3.
enum Element { kFire = 0, kEarth = 1, kAir = 2, kWater = 3 };

// Objects 0..115. Names of stars (42..115) may be replaced by the ephemeris
// library's star file; object 17 is renamed when ephemeris files are off.
extern const char *objectName[kObjectCount];
extern const char *objectMeaning[kObjectCount];  // one-line meaning; null until set

// Signs and houses, index 1..12 (entry 0 empty).
extern const char *const signName[13];
extern const char *const signAbbrev[13];
extern const char *const signEnglish[13];
extern const char *const houseName[13];
extern const char *const elementName[4];
extern const char *const modeName[3];
extern int signRuler[13];  // sign -> ruling object (its own table)

// House systems 0..14.
extern const char *const houseSystemName[kHouseSystemCount];

// Aspects 1..18 (entry 0 empty).
extern const char *const aspectName[kAspectCount + 1];
extern const char *aspectAbbrev[kAspectCount + 1];   // 1 and 2 switch to "Par"/"CPr"
extern const char *const aspectGlyph[kAspectCount + 1];
extern double aspectAngle[kAspectCount + 1];         // degrees
extern double aspectOrb[kAspectCount + 1];           // degrees; negative = out of use
extern double aspectInfluence[kAspectCount + 1];     // weight
extern int aspectColor[kAspectCount + 1];            // colour index (_YkA)

// Object attributes, objects 0..41 (signs 1..12, 0 = none).
extern int objectRule[kLastPlanetLike + 1];
extern int objectCoRule[kLastPlanetLike + 1];
extern int objectExalt[kLastPlanetLike + 1];
extern double objectMaxOrb[kLastPlanetLike + 1];     // degrees, 360 = no limit
extern double objectOrbAdd[kLastPlanetLike + 1];     // degrees added to each orb
// Natal influence: 0..41 objects; 42 ruling-sign bonus, 43 exaltation-sign bonus.
extern double objectInfluence[kLastPlanetLike + 3];
extern double transitInfluence[kLastPlanetLike + 1];
// House influence 1..12; 13 ruling-house bonus, 14 exaltation-house bonus.
extern double houseInfluence[15];

// Colours.
extern const char *const colorName[kColorCount];
extern int generalColor[9];     // _Yk, 0..8
extern int rainbowColor[8];     // _Yk0, 1..7
extern int elementColor[4];     // _YkC, fire, earth, air, water
extern int starColor[3];        // magnitude < 1.0, < 2.0, otherwise
extern int objectColor[kObjectCount];  // derived by SetObjectColors

// Fixed-star catalogue, star n (1..74) is object 41 + n; arrays indexed 0..73.
struct StarEntry {
  int raHours, raMinutes;  double raSeconds;    // J2000 right ascension
  int decDegrees, decMinutes; double decSeconds; // J2000 declination, signs as stored
};
extern const StarEntry starCatalog[kStarCount];
extern const char *starDesignation[kStarCount];  // Bayer-style look-up name
extern double starMagnitude[kStarCount];         // visual; 9.99 = no brightness

// Dignity letter of object obj in sign: 'R', 'F', 'e', 'd', '-' or ' ' for stars.
char dignityLetter(int obj, int sign);
// Star right ascension and declination at J2000 in degrees, n = 0..73.
double starRightAscensionDeg(int n);
double starDeclinationDeg(int n);

// Recomputes objectColor from the colour tables and rulerships.
void SetObjectColors();
// Marks the cusp, uranian and star ranges restricted in both tables unless
// _C, _u and _U include them.
void ApplyRestrictionDefaults();
// Puts every table back to its defaults.
void InitializeTables();
