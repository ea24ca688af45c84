// The events of the time searches as one JSON array (--json with a search):
// the daily search, the transit, progression and return searches, the
// horizon events and the days of the ephemeris, in the order the text
// prints them.
#pragma once

#include <cstdio>
#include <string>

// Whether the pass's charts include a search that --json shows as events.
bool JsonSearchSelected();
// Writes the array of the events of every search selected to out, in the
// order of the text charts, each event as it is made; false with *error
// set when a search failed. The array is then left open after the events
// written so far (none when the first search failed): it never looks
// complete when it is not.
bool WriteJsonEvents(bool progressedSearch, FILE *out, std::string *error);
// Writes that array to the pass's output, or gives the error: 1 when the
// whole array was written.
int PrintJsonEvents(bool progressedSearch);
