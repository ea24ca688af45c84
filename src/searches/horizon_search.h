// The horizon event search (_Zd): the moments of the main chart's local day
// at which each object rises, culminates, sets and crosses the lower
// meridian; _Zdm, _Zdy and _ZdY the same over a month, a year or years.
#pragma once

#include <string>
#include <vector>

#include "searches/parallel_search.h"

enum HorizonEventKind { kRises = 1, kZeniths = 2, kSets = 3, kNadirs = 4 };

struct HorizonEvent {
  int obj;
  int kind;        // HorizonEventKind
  double minutes;  // after local midnight
  int sign;        // 1..12 at the event
  int motion;      // sum of the velocity signs at the two steps, -2..2
  double valueDeg; // azimuth for rises and sets, altitude for the meridians
  int month, day, year;  // the local date of the event
};

// Casts record 0 at 4 x _d moments of the day, time-ordered events out; the
// main chart is current and cast again afterwards, _s, _sr, _YH and slot 2
// as they were.
std::vector<HorizonEvent> computeHorizonEvents();
// True when the span forms (_Zdm, _Zdy, _ZdY) or --exact ask for the
// search over whole days with every root found (computeHorizonSpan).
bool HorizonSpanSearch();

// The events of the span, in date order and within a day by time.
struct HorizonSpanResult {
  std::vector<HorizonEvent> events;
  std::string failure;              // why a split search failed; "" when it ran
  std::vector<PrintedRun> printed;  // as DaySearchResult's
};
// The span of the settings (the main chart's day, its month, its year or
// years from it), split by month over the --jobs workers; printEvent and
// sink as computeDaySearch's. Casts record 0 once for each local midnight
// with only the objects searched and finds each event on the day's model
// of their motion; the main chart is current and cast again afterwards.
HorizonSpanResult computeHorizonSpan(const EventPrinter<HorizonEvent> *printEvent = nullptr,
                                     const EventSink<HorizonEvent> *sink = nullptr);
// Prints the events, each stored in the saved chart (record 6), or
// "No horizon events found.".
void PrintHorizonEvents();
