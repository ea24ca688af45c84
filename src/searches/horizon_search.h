// The horizon event search (_Zd): the moments of the main chart's local day
// at which each object rises, culminates, sets and crosses the lower
// meridian.
#pragma once

#include <vector>

enum HorizonEventKind { kRises = 1, kZeniths = 2, kSets = 3, kNadirs = 4 };

struct HorizonEvent {
  int obj;
  int kind;        // HorizonEventKind
  double minutes;  // after local midnight
  int sign;        // 1..12 at the event
  int motion;      // sum of the velocity signs at the two steps, -2..2
  double valueDeg; // azimuth for rises and sets, altitude for the meridians
};

// Casts record 0 at 4 x _d moments of the day, time-ordered events out; the
// main chart is current and cast again afterwards, _s, _sr, _YH and slot 2
// as they were.
std::vector<HorizonEvent> computeHorizonEvents();
// Prints the events, each stored in the saved chart (record 6), or
// "No horizon events found.".
void PrintHorizonEvents();
