// Position listing (placeholder).
#include "charts/position_listing.h"

void PrintPositionListing() {}
