// The transit search (_t, _ty, _tY, _tn), the progressed (_tp) and solar-arc
// (_tp0) forms, and returns (_tr): the moments at which the moving chart's
// objects make exact aspects to the natal chart.
#pragma once

#include <string>
#include <vector>

#include "searches/parallel_search.h"

// One transit: the moving object's aspect to a natal object.
struct TransitEvent {
  int month, day, year;  // date of the event (the transit chart's zone)
  double minutes;        // minutes after local midnight
  int natalObj;
  int kind;              // aspect number, or 1 parallel and 2 contraparallel
  int transitObj;
  int transitSign;       // 1..12 at the event
  int transitMotion;     // sum of the velocity signs at the two steps, -2..2
  int natalSign;         // 1..12
  int natalMotion;       // sign of the natal velocity
};

struct TransitSearchResult {
  std::vector<TransitEvent> events;  // month by month, within a month by time
  bool progressed;
  std::string failure;  // why a split search failed (no events then); "" when it ran
  // With printing given and the workers printing: the events, run by run,
  // and what the workers printed of them (events is empty then).
  std::vector<PrintedRun> printed;
};

// Casts record 0 step by step over the transit chart's span (several
// months split by month over the --jobs workers); the current
// chart, the transit chart and the progression setting are restored and the
// main chart cast again when it returns. With printing the workers print
// their events too (see SplitSearch). With sink, a search in one process
// hands its events to sink a month at a time as each month is done,
// instead of keeping them (see SplitSearch), in the state the search
// leaves behind.
// With printedSink the runs the workers printed go to it as each is taken,
// in the state the search leaves behind, instead of staying in printed.
TransitSearchResult computeTransitSearch(
    bool progressed, const EventPrinter<TransitEvent> *printEvent = nullptr,
    const EventSink<TransitEvent> *sink = nullptr, const PrintedRunSink *printedSink = nullptr);
// Prints the events, each stored in the saved chart (record 6), or
// "No transits found.".
void PrintTransitSearch(bool progressed);
// A conjunction of an object with its own natal place, not under parallels:
// the line names the return.
bool IsReturn(const TransitEvent &e);
// "Solar", "Lunar" or the object's name, as " (%s Return)" shows it.
const char *ReturnName(int obj);
