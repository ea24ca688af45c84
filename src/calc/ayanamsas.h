// The sidereal zodiacs of the ephemeris library (its ayanamsas) by name:
// the names the library gives them, the other spellings people use, the
// lookup of a typed name and the names nearest to one that is unknown.
#pragma once

#include <string>
#include <vector>

// Number of the library's predefined ayanamsas, numbered 0 upwards as the
// library numbers them (0 Fagan/Bradley, 1 Lahiri, ...).
constexpr int kAyanamsaCount = 47;

// The library's name of ayanamsa 0..kAyanamsaCount-1 ("Fagan/Bradley",
// "True Citra"); "" for any other number.
std::string ayanamsaName(int ayanamsa);

// The form names are compared in: letters and digits only, in lower case
// ("Fagan/Bradley" and "fagan-bradley" both give "faganbradley").
std::string ayanamsaKey(const char *name);

// Other accepted spellings of an ayanamsa, in the compared form ("chitrapaksha"
// for Lahiri, "truechitra" for True Citra); empty for most.
std::vector<std::string> ayanamsaAliases(int ayanamsa);

// findAyanamsa
// Given:    word   a typed name: the library's name or an accepted spelling
//                  in any case and punctuation, or the library's number
// Returned: the ayanamsa number 0..kAyanamsaCount-1, or -1 when no name
//           matches
int findAyanamsa(const char *word);

// nearestAyanamsas
// Given:    word   a name that findAyanamsa did not know
//           most   the longest list wanted
// Returned: ayanamsa numbers, nearest first: those whose names (or accepted
//           spellings) take the fewest letters changed, put in or left out
//           to become the word, or start with it or hold it
std::vector<int> nearestAyanamsas(const char *word, int most);

// The named zodiac in force: the ayanamsa number of --sidereal while the
// sidereal zodiac is on, -1 otherwise (tropical, or _s's own zodiac).
int namedAyanamsa();
