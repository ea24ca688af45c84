// --sidereal NAME: a sidereal zodiac of the ephemeris library chosen by its
// name, and --sidereal list, the names with their ayanamsas of today.
#pragma once

// Whether a word is --sidereal or --sidereal=NAME.
bool IsSiderealOption(const char *word);

// Applies --sidereal with its name (the next word, or the part after '=').
// Returns the words it took (1 or 2); 0 after an error (an unknown name,
// with the nearest names) and after the list, which is all that run shows.
int ApplySiderealOption(const char *word, const char *next);

// A switch of the _s family (word as typed) that sets the program's own
// sidereal zodiac or its offset: a named zodiac in force gives way to it,
// with a note. Returns whether one did.
bool YieldNamedZodiac(const char *word);
