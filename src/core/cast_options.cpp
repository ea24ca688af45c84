/*
 * Copies switch settings and pass state into plain records, castOptionsOf nesting the
 * gridOptionsOf result as its star orbs.
 */
#include "core/cast_options.h"

#include "core/settings.h"

CastOptions castOptionsOf(const Settings &settings, const PassState &pass) {
  CastOptions o;
  o.relativeSpeeds = settings.charts.velocityRelative;
  o.progressToTarget = settings.progressed && pass.relationMode == kModeSingle &&
                       !settings.charts.transitInfluence && !settings.charts.transitSearch &&
                       !settings.charts.daySearch;
  o.progressionJulian = pass.progressionJulian;
  o.relationMode = pass.relationMode;
  o.sectorsByPlacidus = settings.charts.sectorPlacidus;
  o.starAspects = gridOptionsOf(settings, pass);
  return o;
}

GridOptions gridOptionsOf(const Settings &settings, const PassState &pass) {
  GridOptions o;
  o.applyingOrbs = settings.charts.applyingOrbs;
  o.parallels = settings.charts.parallelAspects;
  // Only negative modes count as comparisons: synastry (1) leaves this false unless the transit
  // influence chart is on, while kModeTransits (-4) sets it.
  o.comparisonOrbs = isComparison(pass.relationMode) || settings.charts.transitInfluence;
  return o;
}
