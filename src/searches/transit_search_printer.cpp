// The transit search's lines: date and clock, the aspect line of the moving
// and the natal object, and the name of a return.
#include "calc/tables.h"
#include "text/aspect_line.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "searches/event_lines.h"
#include "searches/transit_search.h"

namespace {

constexpr char kMsgNoTransits[] = "No transits found.\n";
constexpr char kReturn[] = " (%s Return)";

}  // namespace

const char *ReturnName(int obj) {
  return obj == oSun ? "Solar" : obj == oMoon ? "Lunar" : objectName[obj];
}

bool IsReturn(const TransitEvent &e) {
  return e.kind == kConjunction && e.transitObj == e.natalObj && !us.charts.parallelAspects;
}

void PrintTransitSearch(bool progressed) {
  // The saved chart holds the moment of each event printed, in the zone of
  // the transit chart.
  const EventPrinter<TransitEvent> save = [](const TransitEvent &e) {
    double hours;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kTransitChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<TransitEvent> print = [&](const TransitEvent &e) {
    double hours;
    PrintEventTime(e.month, e.day, e.year, e.minutes, &hours);
    SaveEventMoment(ciChart[kTransitChart], e.month, e.day, e.year, hours);
    PrintAspectLine(e.transitObj, e.transitSign, e.transitMotion, e.kind, e.natalObj,
                    e.natalSign, e.natalMotion, progressed ? 'u' : 't');
    if (IsReturn(e)) {
      SetAnsiColor(kWhite);
      PrintF(kReturn, ReturnName(e.transitObj));
    }
    PrintText("\n");
    if (us.interpret) interpretTransitEvent(e);
    SetAnsiColor(-1);
  };
  // In one process each month is printed as soon as it is done.
  size_t streamed = 0;
  const EventSink<TransitEvent> sink = [&](const std::vector<TransitEvent> &events) {
    for (const TransitEvent &e : events) print(e);
    streamed += events.size();
  };
  // Split over workers each run is printed as soon as its turn comes.
  const PrintedRunSink runs = [&](const PrintedRun &run) {
    streamed += PrintSplitRun<TransitEvent>(run, print, save);
  };
  TransitSearchResult r = computeTransitSearch(progressed, &print, &sink, &runs);
  if (!r.failure.empty()) {
    PrintError(r.failure.c_str());
    return;
  }
  if (PrintSplitEvents(r.events, r.printed, print, save) + streamed == 0) PrintText(kMsgNoTransits);
}
