// What the lines of the time searches share: the weekday in its colour, the
// date and clock, and the saved chart that holds each printed moment.
#pragma once

// The interpretation of one printed event (with _I); null until the
// interpretations exist, when the line stands alone.
using EventInterpretation = void (*)();
extern EventInterpretation interpretDayEvent;
extern EventInterpretation interpretTransitEvent;

// Stores the place and zone of chart base with this date and clock time
// (decimal hours) in the saved chart (record 6), the moment "set" reloads.
struct ChartInfo;
void SaveEventMoment(const ChartInfo &base, int month, int day, int year, double hours);
// "(Wed) " in the weekday's colour, then the colour reset.
void PrintWeekday(int month, int day, int year);
// "%s %s " with the date and the clock time of whole minutes after midnight.
void PrintEventDate(int month, int day, int year, int minuteOfDay);
// The sum of the signs (-1, 0, +1) of two velocities.
int motionSum(double velocityA, double velocityB);
