// The shared pieces of the search lines.
#include "searches/event_lines.h"

#include <cmath>
#include <optional>

#include "calc/calendar.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "charts/interpretation_printer.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "meaning/event_sentences.h"
#include "searches/day_search.h"
#include "searches/transit_search.h"

void interpretDayEvent(const DayEvent &e) {
  // An event with no interpretation prints nothing.
  if (std::optional<Sentence> s = eventInterpretation(e.obj1, e.kind, e.value2))
    PrintSentences({*s});
}

void interpretTransitEvent(const TransitEvent &e) {
  interpretTransit(e.transitObj, e.kind, e.natalObj);
}

void interpretTransit(int transitObj, int aspect, int natalObj) {
  if (std::optional<Sentence> s = transitInterpretation(transitObj, aspect, natalObj))
    PrintSentences({*s});
}

void SaveEventMoment(const ChartInfo &base, int month, int day, int year, double hours) {
  ChartInfo &saved = ciChart[kSavedChart];
  // The whole record is copied first, which brings the place and zone along; the assignments after
  // it then replace only the date and time, so this order must stay.
  saved = base;
  saved.month = static_cast<int16_t>(month);
  saved.day = static_cast<int16_t>(day);
  saved.year = static_cast<int16_t>(year);
  saved.time = pack(hours);
}

void PrintWeekday(int month, int day, int year) {
  int w = dayOfWeek(month, day, year);
  // The colour table is read one entry past the weekday's number: w = 3 takes rainbowColor[4] but
  // dayName[3].
  SetAnsiColor(rainbowColor[w + 1]);
  PrintF("(%.3s) ", dayName[w]);
  SetAnsiColor(-1);
}

void PrintEventDate(int month, int day, int year, int minuteOfDay) {
  PrintF("%s %s ", FormatDate(month, day, year, 0).c_str(),
         FormatClock(minuteOfDay / 60, minuteOfDay % 60).c_str());
}

int EventSecondOfDay(double minutes, double *hours) {
  if (!us.exactTimes) {
    // The cast drops the fraction instead of rounding: 754.9 becomes minute 754, giving 12 + 34/60
    // hours and second 45240, so the saved chart matches the printed minute.
    int minute = static_cast<int>(minutes);
    *hours = minute / 60 + (minute % 60) / 60.0;
    return minute * 60;
  }
  long long second = std::llround(minutes * 60.0);
  constexpr long long kSecondsPerDay = 86400;
  // Rounding can carry an event into the next day: 1439.995 minutes rounds to second 86400 and is
  // held at 86399. An event at exactly 1440 keeps 86400.
  if (second >= kSecondsPerDay && minutes < kSecondsPerDay / 60.0) second = kSecondsPerDay - 1;
  *hours = minutes / 60.0;
  return static_cast<int>(second);
}

void PrintEventTime(int month, int day, int year, double minutes, double *hours) {
  int s = EventSecondOfDay(minutes, hours);
  if (!us.exactTimes) {
    // Here s is a multiple of 60, so the division is exact.
    PrintEventDate(month, day, year, s / 60);
    return;
  }
  PrintF("%s %s ", FormatDate(month, day, year, 0).c_str(),
         FormatClockSeconds(s / 3600, s / 60 % 60, s % 60).c_str());
}

int motionSum(double velocityA, double velocityB) {
  // The result runs from -2 to 2; opposite motions, such as 0.5 and -0.2, cancel to 0.
  return (velocityA > 0.0) - (velocityA < 0.0) + (velocityB > 0.0) - (velocityB < 0.0);
}
