// Exact event times (--exact): each event a search finds between two of its
// steps is moved from the linear estimate to the moment at which the
// quantity the search tested is zero, to a fraction of a second.
//
// The searches describe an event as an ExactEvent: which values of which
// objects make its quantity, and the step that brackets it. The values at
// the two step ends come from the search's own casts; further moments are
// cast by the search's ExactCaster with only the event's objects included.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "searches/day_search.h"
#include "searches/horizon_search.h"
#include "searches/transit_search.h"

// The value of an object that an event's quantity is made of.
enum ExactValue {
  kExactLongitude,    // zodiac longitude, degrees (its rate: the velocity)
  kExactSpeed,        // velocity, degrees per day
  kExactDeclination,  // declination, degrees
  kExactAltitude,     // altitude above the horizon, degrees
  kExactHourAngle,    // hour angle west of the upper meridian, degrees
};

// One object's value at the two ends of the step, as the search saw them.
struct ExactEnds {
  double value0, value1;  // degrees (or degrees per day for kExactSpeed)
  double rate0, rate1;    // the value's rate in degrees per day; NaN: unknown
  // The value and rate one step before the start (NaN: not kept), which
  // saves a cast at the middle of long steps.
  double valueBefore = NAN, rateBefore = NAN;
  // Where the object is seen close to the Sun the bending of its light by
  // the Sun makes the motion uneven: its smallest distance from the Sun in
  // longitude over the step (0 when it passes the Sun; infinite when it
  // stays far or its light is not bent; NaN when the Sun's place is not
  // known), degrees, and the fastest that distance changes, degrees per day.
  double sunDistanceDeg = INFINITY;
  double sunApproachDegPerDay = 0.0;
};

// An event's quantity: g(t) = sign1 x value of obj1 + sign2 x value of obj2
// - targetDeg, zero at the event (angles taken the short way round). An
// event of one object (a sign change, a station, a transit to a fixed
// natal place, a rising) has sign2 0.
struct ExactEvent {
  ExactValue value;
  int obj1, obj2;
  int sign1, sign2;  // +1, -1 or 0
  double targetDeg;
  ExactEnds ends1, ends2;
  double startMinutes, endMinutes;  // the step that brackets the event
  double minutes;                   // the search's estimate, within the step
};

// Casts the moment `minutes` (the search's own time scale) with only the
// objects objs[0..count-1] included and gives their values of the kind
// asked: values[i] in degrees, rates[i] in degrees per day or NaN. The
// search restores its own state afterwards.
using ExactCaster = std::function<void(double minutes, ExactValue value, const int *objs, int count,
                                       double *values, double *rates)>;

// Refines events[0..count-1], all bracketed by the same step, in place
// (their minutes); the other fields stay. Events whose values move smoothly
// with known rates come from a polynomial through the step's ends (and,
// when the step is long for the objects, one more cast of them at the
// step's middle, shared by the events of the step); the others, and any
// whose polynomial is not certain to a tenth of a second, by root-finding
// on cast moments.
void refineStepEvents(ExactEvent *events, size_t count, const ExactCaster &cast);

// The step at which the root-finding on cast moments stops, minutes of time.
constexpr double kExactToleranceMinutes = 0.05 / 60.0;

// The rate of an object's longitude, degrees per day, from the velocity the
// chart just cast gives it; NaN where that velocity is no true rate (own
// formulas, progressed, harmonic, decan, navamsa and _sr charts, computed
// points, stars, a speed casting left unknown).
double exactLongitudeRate(int obj, double velocityRadPerDay);
// The values of objs[0..count-1] in the chart just cast (cp0, cm), with
// their rates where known (only longitudes have them). placeLatDeg serves
// the altitude.
void readExactValues(ExactValue value, const int *objs, int count, double placeLatDeg,
                     double *values, double *rates);

// Calls castIt with every object but objs[0..count-1] restricted, and puts
// the restrictions back.
void castWithOnly(const int *objs, int count, const std::function<void()> &castIt);

// The positions of one step of a search, as arrays by object.
struct ExactStepView {
  const double *lon, *lat, *vel;
  const double *dec;  // declinations, under parallels only
  double ramcRad;     // the horizon search only
  bool sunKnown;      // lon holds the Sun's longitude
  // The positions one step (of the same length) earlier, or null.
  const ExactStepView *earlier = nullptr;
  // The obliquity of the equator that altitudes and hour angles are taken
  // on, radians (the horizon search only); NaN: the fixed one.
  double obliquityRad = NAN;
};

// The frame of the exact altitudes and hour angles in the chart just cast:
// with the ephemeris files the library's own equator of date (its true
// obliquity and apparent sidereal time), which its risings and settings
// use; otherwise the horizon chart's (the fixed obliquity, obliquityRad
// NaN, and the chart's RAMC).
struct ExactHorizonFrame {
  double ramcRad, obliquityRad;
};
ExactHorizonFrame exactHorizonFrame();

// Each search's events of one step, events[from..], refined in place: the
// step runs from startMinutes (positions a) to endMinutes (positions b).
void refineDayStep(std::vector<DayEvent> *events, size_t from, const ExactStepView &a,
                   const ExactStepView &b, double startMinutes, double endMinutes, bool parallels,
                   const ExactCaster &cast);
// natalLon and natalDec: the natal chart's longitudes and (under parallels)
// declinations by object.
void refineTransitStep(std::vector<TransitEvent> *events, size_t from, const ExactStepView &a,
                       const ExactStepView &b, const double *natalLon, const double *natalDec,
                       double startMinutes, double endMinutes, bool parallels,
                       const ExactCaster &cast);
void refineHorizonStep(std::vector<HorizonEvent> *events, size_t from, const ExactStepView &a,
                       const ExactStepView &b, double placeLatDeg, double startMinutes,
                       double endMinutes, const ExactCaster &cast);
