// The horizon events' lines: weekday, date and clock, the object in its
// sign, the event and its azimuth (with the direction vector) or altitude.
#include <cmath>

#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "searches/event_lines.h"
#include "searches/horizon_search.h"

namespace {

constexpr char kMsgNoEvents[] = "No horizon events found.\n";
// Indexed by HorizonEventKind, whose values start at 1, so slot 0 is only a filler; the names are
// padded to seven characters to keep the columns straight.
const char *const kKindText[5] = {"", "rises  ", "zeniths", "sets   ", "nadirs "};

}  // namespace

void PrintHorizonEvents() {
  const ChartInfo &main = ciChart[kMainChart];
  const char degree = us.specialChars ? kCharDegree : ':';
  // Stores the event's moment as print does, but writes no text.
  const EventPrinter<HorizonEvent> save = [](const HorizonEvent &e) {
    double hours;
    EventSecondOfDay(e.minutes, &hours);
    SaveEventMoment(ciChart[kMainChart], e.month, e.day, e.year, hours);
  };
  const EventPrinter<HorizonEvent> print = [&](const HorizonEvent &e) {
    PrintWeekday(e.month, e.day, e.year);
    double hours;
    PrintEventTime(e.month, e.day, e.year, e.minutes, &hours);
    SaveEventMoment(main, e.month, e.day, e.year, hours);
    SetAnsiColor(objectColor[e.obj]);
    PrintF("%7.7s ", objectName[e.obj]);
    // The elements repeat every four signs: sign 1 and sign 5 both give index 0.
    SetAnsiColor(elementColor[(e.sign - 1) % 4]);
    // Round brackets mean forward motion, square ones backward; a sum of 0, such as +1 and -1
    // around a station, gives angle brackets.
    char open = e.motion > 0 ? '(' : e.motion < 0 ? '[' : '<';
    char close = e.motion > 0 ? ')' : e.motion < 0 ? ']' : '>';
    PrintF("%c%.3s%c ", open, signName[e.sign], close);
    SetAnsiColor(elementColor[e.kind - 1]);
    PrintText(kKindText[e.kind]);
    SetAnsiColor(-1);
    PrintText(" at ");
    if (e.kind == kRises || e.kind == kSets) {
      // Both parts are cut, not rounded, so the minutes never show 60: 123.999 gives 123 and 59.
      int d = static_cast<int>(e.valueDeg);
      int m = static_cast<int>((e.valueDeg - d) * 60.0);
      PrintF("%3d%c%02d'", d, degree, m);
      // The direction as a vector whose larger part is 1.
      double s = std::sin(e.valueDeg * kRadPerDeg), c = std::cos(e.valueDeg * kRadPerDeg);
      // The larger of the two is at least about 0.71, so the division is safe from zero. Azimuth 0
      // is east and 90 north: 30 gives 0.58n 1.00e.
      double big = std::fmax(std::fabs(s), std::fabs(c));
      PrintF(" (%.2f%c %.2f%c)", std::fabs(s) / big, s < 0.0 ? 's' : 'n', std::fabs(c) / big,
             c > 0.0 ? 'e' : 'w');
    } else {
      PrintText(FormatSignedAngle(e.valueDeg).c_str());
    }
    PrintText("\n");
  };
  if (!HorizonSpanSearch()) {
    std::vector<HorizonEvent> events = computeHorizonEvents();
    for (const HorizonEvent &e : events) print(e);
    if (events.empty()) PrintText(kMsgNoEvents);
    return;
  }
  // In one process each month is printed as soon as it is done.
  size_t streamed = 0;
  // Counts what it prints, since the check for an empty result below needs to know of it.
  const EventSink<HorizonEvent> sink = [&](const std::vector<HorizonEvent> &events) {
    for (const HorizonEvent &e : events) print(e);
    streamed += events.size();
  };
  HorizonSpanResult r = computeHorizonSpan(&print, &sink);
  // Months already streamed stay on the output when a later one fails.
  if (!r.failure.empty()) {
    PrintError(r.failure.c_str());
    return;
  }
  // The message appears only when neither the sink nor this last call had events.
  if (PrintSplitEvents(r.events, r.printed, print, save) + streamed == 0) PrintText(kMsgNoEvents);
}
