// Where the current chart's place came from when it was named from the
// gazetteer: the place's own name, region, country and zone, kept beside the
// chart record so that the JSON output can name them. It holds only while
// the chart keeps that place text and those coordinates.
#pragma once

#include <string>

#include "core/settings.h"

struct PlaceOrigin {
  bool known = false;
  std::string name;         // "Seattle"
  std::string region;       // "Washington" ("" when the table has none)
  std::string country;      // "US"
  std::string countryName;  // "United States"
  std::string zone;         // "America/Los_Angeles"
  const char *placeText = nullptr;  // the chart's place text it set
  double longitude = 0.0, latitude = 0.0;  // the coordinates it set, D.MM
};

extern PlaceOrigin chartPlaceOrigin;

// The origin of ci's place: null unless ci still has the place text and the
// coordinates that the gazetteer gave it.
const PlaceOrigin *PlaceOriginOf(const ChartInfo &ci);

void ResetPlaceOrigin();
