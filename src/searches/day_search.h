// The daily aspect and event search (_d, _dm, _dy, _dY and the progressed
// _dp forms) and the day's aspects ordered by influence (_D).
#pragma once

#include <string>
#include <vector>

#include "searches/parallel_search.h"

// Kinds of event besides an aspect number (1..18, or under parallels 1
// parallel and 2 contraparallel).
constexpr int kEventSignChange = -1;
constexpr int kEventDirection = -2;

// One event of the daily search.
struct DayEvent {
  int month, day, year;  // local calendar date of the event
  double minutes;        // minutes after local midnight
  int obj1;              // first object
  int kind;              // aspect number, kEventSignChange or kEventDirection
  int value2;            // other object; new sign 1..12; 1 turning retrograde, 0 direct
  int sign1, sign2;      // sign 1..12 of each object at the event
  int motion1, motion2;  // sum of the velocity signs at the two steps, -2..2
};

// Every event of the period, in date order and within a day by time.
struct DaySearchResult {
  std::vector<DayEvent> events;
  bool progressed;       // events of the progressed chart
  bool parallels;        // declination parallels instead of aspects
  std::string failure;   // why a split search failed (no events then); "" when it ran
  // With printing given and the workers printing: the events, run by run,
  // and what the workers printed of them (events is empty then).
  std::vector<PrintedRun> printed;
};

// Casts record 0 step by step over the period of the settings, a period of
// several months split by month over the --jobs workers; the current chart
// is the main chart again, cast once more, when it returns. With printing
// the workers print their events too (see SplitSearch). With sink, a
// search in one process hands its events to sink a month at a time as
// each month is done, instead of keeping them (see SplitSearch), in the
// state the search leaves behind.
// With printedSink the runs the workers printed go to it as each is taken,
// in the state the search leaves behind, instead of staying in printed.
DaySearchResult computeDaySearch(bool progressed,
                                 const EventPrinter<DayEvent> *printEvent = nullptr,
                                 const EventSink<DayEvent> *sink = nullptr,
                                 const PrintedRunSink *printedSink = nullptr);
// Prints the events, each stored in the saved chart (record 6).
void PrintDaySearch(bool progressed);
// " (Vernal Equinox)", " (New Moon)" and the like after the event's line, or
// null.
const char *DayEventSuffix(const DayEvent &e, bool parallels);

// One aspect of the current moment ranked by its power.
struct InfluenceAspect {
  int obj1, obj2;   // obj1 < obj2
  int aspect;       // 1..18
  int orbMin;       // applying (negative) or separating orb, arc minutes
  double power;
};
// The aspects of the current grid by power, strongest first (every one of
// them: the list has no fixed length).
std::vector<InfluenceAspect> computeDayAspectsByInfluence();
// _D: the list, or "Empty transit aspect list.".
void PrintDayAspectsByInfluence();
