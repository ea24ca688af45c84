/*
 * Returns the global state that casting keeps between charts to its starting values in one call.
 */
#include "calc/calculation_state.h"

#include <cstring>

#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/ephemeris.h"
#include "calc/houses.h"
#include "calc/planets.h"
#include "calc/relationship.h"
#include "calc/tables.h"

// A zero in forcedPosition means not forced; star numbers start at 1, so slot 0 holds star 1.
// resetUnavailableObjects clears the marks without lifting restrictObject, so
// releaseUnavailableObjects can give those objects back only beforehand.
void ResetCalculationState() {
  InitializeTables();
  InitializeOrbitalElements();
  std::memset(forcedPosition, 0, sizeof forcedPosition);
  for (int n = 0; n < kStarCount; n++) starDisplayOrder[n] = n + 1;
  polarState = 0;
  cm = ChartMoment{};
  relationship = RelationshipCharts{};
  ReleaseAspectGrid();
  resetUnavailableObjects();
  resetLibraryFallbackWarning();
}
