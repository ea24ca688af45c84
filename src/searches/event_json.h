// The events of the time searches as one JSON array (--json with a search):
// the daily search, the transit, progression and return searches, the
// horizon events and the days of the ephemeris, in the order the text
// prints them.
#pragma once

#include <string>

// Whether the pass's charts include a search that --json shows as events.
bool JsonSearchSelected();
// The array of the events of every search selected, in the order of the
// text charts; false with *error set when a search failed.
bool MakeJsonEvents(bool progressedSearch, std::string *text, std::string *error);
// Prints that array, or an error and nothing: 1 when printed.
int PrintJsonEvents(bool progressedSearch);
