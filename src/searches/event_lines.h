// What the lines of the time searches share: the weekday in its colour, the
// date and clock, and the saved chart that holds each printed moment.
#pragma once

struct DayEvent;
struct TransitEvent;
// The interpretation of one printed event (with _I), made from the event
// record alone: no state of earlier events goes into it.
void interpretDayEvent(const DayEvent &event);
void interpretTransitEvent(const TransitEvent &event);
// The same for a transit given by its numbers (the transits by influence).
void interpretTransit(int transitObj, int aspect, int natalObj);

// Stores the place and zone of chart base with this date and clock time
// (decimal hours) in the saved chart (record 6), the moment "set" reloads.
struct ChartInfo;
void SaveEventMoment(const ChartInfo &base, int month, int day, int year, double hours);
// "(Wed) " in the weekday's colour, then the colour reset.
void PrintWeekday(int month, int day, int year);
// "%s %s " with the date and the clock time of whole minutes after midnight.
void PrintEventDate(int month, int day, int year, int minuteOfDay);
// What a search line shows of an event at `minutes` after midnight (at most
// a day): with --exact "%s %s " with the clock to the second (rounded, never
// past the day's last second when the event is within the day), else the
// whole minute as PrintEventDate; the event's hours (decimal) as the saved
// chart holds them go to *hours.
void PrintEventTime(int month, int day, int year, double minutes, double *hours);
// The second of the day that line shows for minutes after midnight (a
// whole minute's, or with --exact the rounded second), and the hours of
// the saved chart in *hours.
int EventSecondOfDay(double minutes, double *hours);
// The sum of the signs (-1, 0, +1) of two velocities.
int motionSum(double velocityA, double velocityB);
