// The daily search's lines: weekday, date and clock, the aspect line of the
// event and the names of the equinoxes, solstices and lunar phases.
#include <cmath>

#include "calc/tables.h"
#include "text/aspect_line.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "searches/day_search.h"
#include "searches/event_lines.h"

namespace {

constexpr char kMsgNoEvents[] = "No transit events found.\n";

// The Sun entering the cardinal signs.
const char *SeasonName(int sign) {
  switch (sign) {
    case 1: return " (Vernal Equinox)";
    case 4: return " (Summer Solstice)";
    case 7: return " (Autumnal Equinox)";
    case 10: return " (Winter Solstice)";
    default: return nullptr;
  }
}

const char *LunarPhaseName(int aspect) {
  switch (aspect) {
    case kConjunction: return " (New Moon)";
    case kOpposition: return " (Full Moon)";
    case kSquare: return " (Half Moon)";
    default: return nullptr;
  }
}

}  // namespace

const char *DayEventSuffix(const DayEvent &e, bool parallels) {
  if (e.kind == kEventSignChange && e.obj1 == oSun) return SeasonName(e.value2);
  if (!parallels && e.obj1 == oSun && e.value2 == oMoon && e.kind > 0)
    return LunarPhaseName(e.kind);
  return nullptr;
}

void PrintDaySearch(bool progressed) {
  const bool parallels = us.charts.parallelAspects;
  // The saved chart holds the moment of each event printed.
  const EventPrinter<DayEvent> save = [](const DayEvent &e) {
    double hours;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kMainChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<DayEvent> print = [&](const DayEvent &e) {
    PrintWeekday(e.month, e.day, e.year);
    double hours;
    PrintEventTime(e.month, e.day, e.year, e.minutes, &hours);
    SaveEventMoment(ciChart[kMainChart], e.month, e.day, e.year, hours);
    PrintAspectLine(e.obj1, e.sign1, e.motion1, e.kind, e.value2, e.sign2, e.motion2,
                    progressed ? 'e' : 'd');
    const char *suffix = DayEventSuffix(e, parallels);
    if (suffix) {
      SetAnsiColor(kWhite);
      PrintText(suffix);
    }
    PrintText("\n");
    if (us.interpret) interpretDayEvent(e);
    SetAnsiColor(-1);
  };
  // In one process each month is printed as soon as it is done.
  size_t streamed = 0;
  const EventSink<DayEvent> sink = [&](const std::vector<DayEvent> &events) {
    for (const DayEvent &e : events) print(e);
    streamed += events.size();
  };
  // Split over workers each run is printed as soon as its turn comes.
  const PrintedRunSink runs = [&](const PrintedRun &run) {
    streamed += PrintSplitRun<DayEvent>(run, print, save);
  };
  DaySearchResult r = computeDaySearch(progressed, &print, &sink, &runs);
  if (!r.failure.empty()) {
    PrintError(r.failure.c_str());
    return;
  }
  if (PrintSplitEvents(r.events, r.printed, print, save) + streamed == 0) PrintText(kMsgNoEvents);
}
