// Reading values from words: integers and reals of the program's kinds, and
// the name look-ups.
#pragma once

// The kinds share one numbering (integers 1..3 and 9..13, reals 4..8), so a
// kind number read from a table means the same thing to both parsers; any
// other number is a plain value.
enum IntegerKind {
  kIntPlain = 0, kIntMonth = 1, kIntDay = 2, kIntYear = 3, kIntObject = 9,
  kIntAspect = 10, kIntHouseSystem = 11, kIntSign = 12, kIntColor = 13,
};
enum RealKind {
  kRealPlain = 0, kRealTime = 4, kRealDaylight = 5, kRealZone = 6,
  kRealLongitude = 7, kRealLatitude = 8,
};

// The value ParseReal gives for a word that is not a number.
constexpr double kNotANumber = 10000.0;

// The value named or written, or 0 when the word is neither a name nor a number.
int ParseInteger(const char *word, int kind);
// The value named or written (packed forms for times, zones and places), or
// 10000.0 when the word is not a number.
double ParseReal(const char *word, int kind);
// Whether the word is written as a number: after leading blanks an optional
// sign, then a digit or a point and a digit. A name ("ET", "noon") is not.
bool IsWrittenNumber(const char *word);
// Whether the word is a place as the location parsers read it: an optional
// sign and digits with at most one point or colon, and at most one letter
// of the place's directions (W or E for a longitude, N or S for a
// latitude), as in "122W20", "122:20W", "-47.36". kind is kRealLongitude or
// kRealLatitude.
bool IsPlaceWord(const char *word, int kind);
// Whether the word is a clock time as ParseReal reads it: "noon" or
// "midnight" (or a start of them), or an optional sign, digits with at most
// one point or colon, and an optional "am", "pm", "a.m.", "a" or "p".
bool IsTimeWord(const char *word);
