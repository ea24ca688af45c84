/*
 * Holds one shared place origin, matched to a chart by the place text's address, not its
 * characters.
 */
#include "core/place_origin.h"

PlaceOrigin chartPlaceOrigin;

const PlaceOrigin *PlaceOriginOf(const ChartInfo &ci) {
  const PlaceOrigin &o = chartPlaceOrigin;
  if (!o.known || ci.place != o.placeText || ci.longitude != o.longitude ||
      ci.latitude != o.latitude)
    return nullptr;
  return &o;
}

void ResetPlaceOrigin() { chartPlaceOrigin = PlaceOrigin(); }
