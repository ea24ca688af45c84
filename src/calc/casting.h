// Chart casting: the complete positions of the current chart.
#pragma once

#include "core/cast_options.h"
#include "core/settings.h"

// Forced positions (_F, _YF): 0 not forced, otherwise longitude + 360.
extern double forcedPosition[kObjectCount];
// Order in which star listings show the stars: star numbers 1..74.
extern int starDisplayOrder[kStarCount];

// Casts chart record 0 into cp0 with the options given; returns T (centuries
// since JD 2415020.0). With options.progressToTarget (a single progressed
// chart) the target moment is options.progressionJulian; comparisons and
// searches that cast progressed charts set cm.progressionTarget before
// calling.
double castChart(const CastOptions &options);
// Casts chart record `slot` as if it were record 0, with the options given,
// into *out; record 0, cp0, cm and polarState are left as they were.
void castChartSlot(int slot, const CastOptions &options, ChartPositions *out);
// Gives back the objects that casting left out of this pass because their
// positions could not be computed (called at the end of each pass).
void releaseUnavailableObjects();
// Forgets them, and that they were warned about (start-up state).
void resetUnavailableObjects();
// Which objects casting has left out so far and which of them (and the
// cusps) it has warned about: what a worker process of a search hands back.
struct UnavailableObjects {
  bool left[kObjectCount];    // left out of this pass
  bool warned[kObjectCount];  // warned about in this run
  bool cuspsWarned;
};
UnavailableObjects unavailableObjects();
// Leaves out, and counts as warned about, what u names besides what is
// already left out or warned about here.
void adoptUnavailableObjects(const UnavailableObjects &u);
// Makes what is left out and warned about exactly what u names (the
// restrictions that leaving out set are the caller's to put back).
void restoreUnavailableObjects(const UnavailableObjects &u);
// The fixed stars alone, for the moment last prepared into cm: positions of
// objects 42..115 in cp0 and starDisplayOrder (shiftDeg 0 for a sidereal
// chart, minus the sidereal term otherwise; the latitude in degrees serves
// the horizon order).
void castFixedStars(double shiftDeg, double placeLatDeg);
// houseOf for every object into cp0.house.
void placeObjects();
// Decan and navamsa transforms of a longitude in degrees.
double decan(double lonDeg);
double navamsa(double lonDeg);
