// The long options that name the chart's place and moment as people write
// them: --place NAME (from the gazetteer), --places NAME (a listing of the
// best matches) and --at MOMENT (an ISO 8601 date and time, or "now"); and
// a place name typed at the longitude prompt.
#pragma once

#include <string>

#include "core/settings.h"

// A word that is one of these options, with next the word after it (null
// when none): the words it took (1 or 2); 0 after an error; -1 when word is
// none of them.
int ApplyPlaceOption(const char *word, const char *next);

// Whether a --places listing waits for the end of the switches (so that a
// --json after it still counts).
bool PlaceListingPending();
// Prints it (as text, or as JSON under --json) and forgets it; returns
// false when it could not be made (after an error message).
bool PrintPendingPlaceListing();

// An answer at the longitude prompt that names a place rather than a
// longitude: a word starting with a letter that does not read as a
// longitude and is no name of a number ("nan", "inf").
bool IsPlaceAnswer(const char *answer);

enum PlaceAnswer {
  kPlaceAnswerTaken,    // ci filled from the place
  kPlaceAnswerUnknown,  // no such place (warned, with the nearest names)
  kPlaceAnswerNoTable,  // the table cannot be read: nothing said
};
// Fills ci's longitude, latitude, zone and daylight offset (for its date and
// clock time) and place text from the place named.
PlaceAnswer ReadPlaceAnswer(const char *answer, ChartInfo *ci);

// Forgets the pending listing and the moment --at last gave.
void ResetPlaceSwitchState();
