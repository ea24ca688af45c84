// How the charts of a pass relate (_r, _y and their forms). Positive modes
// combine two charts into one; negative modes keep the charts apart.
#pragma once

enum RelationMode : int {
  kModeSingle = 0,             // one chart
  kModeSynastry = 1,           // _r: the second chart's objects in the first's houses
  kModeComposite = 2,          // _rc: midpoints of the positions
  kModeTimeSpaceMidpoint = 3,  // _rm: the chart of the midpoint moment and place
  kModeDateDifference = 4,     // _rd, _yd: time between the two dates
  kModeBiorhythm = 5,          // _rb, _yb: biorhythm of the two dates
  kModeComparison = -1,        // _r0, _r2, _y: two charts kept separate
  kModeTriWheel = -2,          // _r3: the further charts are the graphic wheel's
  kModeQuadWheel = -3,         // _r4
  kModeTransits = -4,          // _rt, _yt: transits to the chart
  kModeProgressions = -5,      // _rp, _yp: progressions to the chart
};

// Whether the pass keeps two or more charts apart instead of combining them
// into one or casting a single chart.
constexpr bool isComparison(RelationMode mode) { return mode < 0; }
