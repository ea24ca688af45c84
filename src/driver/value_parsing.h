// Reading values from words: integers and reals of the program's kinds, and
// the name look-ups.
#pragma once

enum IntegerKind {
  kIntPlain = 0, kIntMonth, kIntDay, kIntYear, kIntObject, kIntAspect,
  kIntHouseSystem, kIntSign, kIntColor,
};
enum RealKind {
  kRealPlain = 0, kRealTime, kRealDaylight, kRealZone, kRealLongitude, kRealLatitude,
};

// The value named or written, or 0 when the word is neither a name nor a number.
int ParseInteger(const char *word, int kind);
// The value named or written (packed forms for times, zones and places), or
// 10000.0 when the word is not a number.
double ParseReal(const char *word, int kind);
