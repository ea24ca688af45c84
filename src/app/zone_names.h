// Zone words that are zone names ("Europe/Paris"), read into chart records:
// the driver's side of calc/time_zones, which prints its warnings.
#pragma once

#include <string>

#include "core/settings.h"

// Whether a zone word is to be read as a zone name: it holds a "/", or it is
// neither a number nor an abbreviation of the zone table, which keep their
// meaning.
bool IsZoneNameWord(const char *word);

// Reads the zone name for the date and clock time of *ci into its zone and
// daylight offset (and moves its date and time on when that clock time was
// skipped); a skipped or repeated clock time prints its warning. Returns 1;
// 0 with *error set (nothing printed, *ci unchanged) when the name is not
// a zone of the database.
int ReadZoneName(const char *word, ChartInfo *ci, std::string *error);

// The zone name that "now" reads: the one _z gave, else the system's local
// zone unless _z or _z0 chose a zone; "" for none.
std::string NowZoneName();

// Whether the word after _z is its zone name: not a switch, not a number or
// abbreviation, and either written with a "/" or a zone of the database (so
// that a switch typed without prefix, such as "v", stays a switch).
bool IsZoneNameArgument(const char *word);
