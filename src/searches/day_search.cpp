// The daily aspect and event search: the chart cast at evenly spaced moments
// of each day, every pair of objects compared between two neighbouring
// steps, and each exact aspect, sign change and station placed within its
// step by linear interpolation.
#include "searches/day_search.h"
#include "searches/event_order.h"
#include "searches/exact_times.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "core/signs.h"
#include "searches/aspect_angles.h"
#include "searches/parallel_search.h"
#include "searches/search_warnings.h"
#include "text/progress.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr int kLastRecordYear = 20000;
// Rounding allowance of the separation filter, degrees.
constexpr double kSeparationSlackDeg = 1e-9;
// Two objects whose distance from an exact aspect (or parallel) changes by
// less than this over a step are held in it (the node and the south node,
// which is always opposite it): the sign of that distance is rounding, not
// an event, and the moment would divide by nearly nothing.
constexpr double kHeldInAspectDeg = 1e-9;

// The positions of one step and, under parallels, their declinations.
struct Step {
  double lon[kObjectCount];
  double vel[kObjectCount];
  double dec[kObjectCount];
};

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

// a - b brought into -180..180 by one turn.
double halfTurn(double d) {
  if (d > 180.0) return d - 360.0;
  if (d < -180.0) return d + 360.0;
  return d;
}

// The sign of a longitude interpolated a fraction f along its shorter path.
int signAlong(double fromDeg, double toDeg, double f) {
  return signOf(norm360(fromDeg + signedDifference(fromDeg, toDeg) * f));
}

// The step's positions from cp0, with declinations when parallels need them.
void Take(Step *s, bool parallels) {
  std::memcpy(s->lon, cp0.longitude, sizeof s->lon);
  std::memcpy(s->vel, cp0.velocity, sizeof s->vel);
  if (!parallels) return;
  for (int i = 0; i <= kLastObject; i++)
    s->dec[i] = us.rightAscension
                    ? cp0.latitude[i]
                    : declinationOf(norm360(cp0.longitude[i] - cm.siderealOffsetDeg +
                                            us.siderealOffset),
                                    cp0.latitude[i]);
}

// The step as the exact times read it; with the step before it (held in
// *earlierView) when that is given.
ExactStepView ViewOf(const Step &s, const Step *earlier = nullptr,
                     ExactStepView *earlierView = nullptr) {
  const bool sun = !restrictObject[oSun];
  ExactStepView v{s.lon, nullptr, s.vel, s.dec, 0.0, sun};
  if (earlier && earlierView) {
    *earlierView = ExactStepView{earlier->lon, nullptr, earlier->vel, earlier->dec, 0.0, sun};
    v.earlier = earlierView;
  }
  return v;
}

// The objects that take part and, for each pair of them, the aspects they
// may form: listed once per search, so that each step only does the
// arithmetic.
struct Pairs {
  int count;
  int object[kObjectCount];          // ascending
  std::vector<uint32_t> aspects;     // pair (i, j > i) by i, then j: bit k aspect k admitted
  AspectAngles angles;
};

void ListPairs(const bool *takes, Pairs *p) {
  p->count = 0;
  for (int i = 0; i <= kLastObject; i++)
    if (takes[i]) p->object[p->count++] = i;
  p->aspects.clear();
  for (int i = 0; i < p->count; i++)
    for (int j = i + 1; j < p->count; j++) {
      uint32_t mask = 0;
      for (int asp = 1; asp <= us.aspectCount; asp++)
        if (admissible(p->object[i], asp, p->object[j])) mask |= 1u << asp;
      p->aspects.push_back(mask);
    }
  IndexAspectAngles(us.aspectCount, &p->angles);
}

// The events of one step between the positions a (previous) and b (current).
struct StepScan {
  const Pairs *pairs;
  bool parallels;
  bool progressed;
  double stepMinutes;
  int k;               // step number 1..N
};

void Record(std::vector<DayEvent> *out, const StepScan &s, double f, int obj1, int kind,
            int value2, int sign1, int sign2, int motion1, int motion2) {
  // A fraction of the step that is not a number is no moment.
  if (!std::isfinite(f)) return;
  // The event lies within the step that found it: where the motion is far
  // from straight (the angles of a polar chart) the line through the step's
  // ends can cross the aspect or boundary outside it.
  f = std::clamp(f, 0.0, 1.0);
  out->push_back(DayEvent{0, 0, 0, (f + s.k - 1) * s.stepMinutes, obj1, kind, value2, sign1,
                          sign2, motion1, motion2});
}

void ScanStep(const Step &a, const Step &b, const StepScan &s, std::vector<DayEvent> *out) {
  const Pairs &pairs = *s.pairs;
  int motion[kObjectCount];
  for (int i = 0; i < pairs.count; i++) {
    const int c = pairs.object[i];
    motion[c] = sgn(a.vel[c]) + sgn(b.vel[c]);
  }
  const uint32_t *admitted = pairs.aspects.data();
  for (int i = 0; i < pairs.count; i++) {
    const int c = pairs.object[i];
    const double p = a.lon[c], q = b.lon[c];
    const int prevSign = signOf(p);
    const int motionC = motion[c];

    // The object enters a new sign.
    if (!s.parallels && !us.restrictSignChanges &&
        std::floor(p / kDegPerSign) != std::floor(q / kDegPerSign)) {
      // The way it moved over the step, not its velocity, tells which
      // boundary it crossed: the computed points carry no velocity of
      // their own, and progressed they may move backwards.
      double boundary =
          std::floor((signedDifference(p, q) < 0.0 ? p : q) / kDegPerSign) * kDegPerSign;
      double f = arcDistance(p, boundary) / arcDistance(p, q);
      Record(out, s, f, c, kEventSignChange, signOf(q), prevSign, prevSign, motionC, motionC);
    }
    // It stations.
    if (!us.restrictDirectionChanges && (a.vel[c] < 0.0) != (b.vel[c] < 0.0)) {
      double f = std::fabs(a.vel[c]) / (std::fabs(a.vel[c]) + std::fabs(b.vel[c]));
      Record(out, s, f, c, kEventDirection, b.vel[c] < 0.0 ? 1 : 0, prevSign, prevSign, motionC,
             motionC);
    }

    for (int j = i + 1; j < pairs.count; j++) {
      const int o = pairs.object[j];
      const uint32_t aspects = *admitted++;
      const int motionO = motion[o];
      if (s.parallels) {
        if (isHouseCusp(c) && isHouseCusp(o)) continue;
        double d1p = a.dec[c], d1c = b.dec[c], d2p = a.dec[o], d2c = b.dec[o];
        if (std::fabs(d2c - d2p) > std::fabs(d1c - d1p)) {
          std::swap(d1p, d2p);
          std::swap(d1c, d2c);
        }
        // A parallel where the difference of the declinations changes
        // sign within the step, a contraparallel where their sum does;
        // both may fall in one step. As with aspects, a zero at the
        // previous step's end was found in that step.
        for (int kind = 1; kind <= 2; kind++) {
          const double e2p = kind == 1 ? d2p : -d2p, e2c = kind == 1 ? d2c : -d2c;
          const double gp = d1p - e2p, gc = d1c - e2c;
          if (sgn(gp) == sgn(gc) || gp == 0.0) continue;
          if (std::fabs((d1c - d1p) - (e2c - e2p)) < kHeldInAspectDeg) continue;
          double f = (e2p - d1p) / ((d1c - d1p) - (e2c - e2p));
          Record(out, s, f, c, kind, o, signAlong(p, q, f), signAlong(a.lon[o], b.lon[o], f),
                 motionC, motionO);
        }
        continue;
      }
      if (!aspects) continue;
      // The separation of the two at both steps: an aspect can only become
      // exact when its angle lies between them, unless the separation
      // passed 0 or 180 within the step.
      double x0 = halfTurn(a.lon[o] - p), x1 = halfTurn(b.lon[o] - q);
      double lo = 0.0, hi = 180.0;
      if ((x0 < 0.0) == (x1 < 0.0)) {
        double d0 = std::fabs(x0), d1 = std::fabs(x1);
        lo = (d0 < d1 ? d0 : d1) - kSeparationSlackDeg;
        hi = (d0 < d1 ? d1 : d0) + kSeparationSlackDeg;
      }
      uint32_t near = AspectsWithin(pairs.angles, lo, hi) & aspects;
      // In the order of the aspect numbers.
      for (int asp = 1; near; asp++) {
        if (!(near & (1u << asp))) continue;
        near &= ~(1u << asp);
        double p1 = p, c1 = q, p2 = a.lon[o], c2 = b.lon[o];
        // Object 1 is the faster one.
        if (arcDistance(p2, c2) > arcDistance(p1, c1)) {
          std::swap(p1, p2);
          std::swap(c1, c2);
        }
        const double angle = aspectAngle[asp];
        if (arcDistance(p2, norm360(p1 - angle)) < arcDistance(c2, norm360(c1 + angle))) {
          p2 = norm360(p2 + angle);
          c2 = norm360(c2 + angle);
        } else {
          p2 = norm360(p2 - angle);
          c2 = norm360(c2 - angle);
        }
        const double sp = halfTurn(p2 - p1), sc = halfTurn(c2 - c1);
        // Paths on opposite sides of the circle do not meet.
        if (arcDistance(midpoint(p1, c1), midpoint(p2, c2)) >= 90.0) continue;
        // An aspect exact at the previous step's end was found in that step.
        if (sgn(sp) == sgn(sc) || sp == 0.0) continue;
        if (std::fabs(sc - sp) < kHeldInAspectDeg) continue;
        double f = halfTurn(p1 - p2) / (halfTurn(c2 - p2) - halfTurn(c1 - p1));
        Record(out, s, f, c, asp, o, signAlong(p, q, f), signAlong(a.lon[o], b.lon[o], f),
               motionC, motionO);
      }
    }
  }
}

}  // namespace

DaySearchResult computeDaySearch(bool progressed, const EventPrinter<DayEvent> *printEvent,
                                 const EventSink<DayEvent> *sink,
                                 const PrintedRunSink *printedSink) {
  OnceWarnings warnings;
  DaySearchResult result{{}, progressed, us.charts.parallelAspects, {}, {}};
  const ChartInfo main = ciChart[kMainChart];
  ScopedValue<ChartInfo> transitChart(ciChart[kTransitChart]);
  ScopedValue<bool> progression(us.progressed);
  const ChartInfo &tc = ciChart[kTransitChart];
  const bool span = us.charts.daySpan != 0;
  const bool yearMode = span && tc.month == 0;
  const int steps = (yearMode || progressed) ? 1 : us.searchDivisions;
  const double stepMinutes = kMinutesPerDay / steps;
  const int firstYear = progressed ? tc.year : main.year;
  // The chart records hold the years -20000..20000: a span ends with them.
  const int lastYear =
      yearMode ? static_cast<int>(std::min<long long>(
                     static_cast<long long>(firstYear) + us.searchYears - 1, kLastRecordYear))
               : firstYear;
  const int searchMonth = progressed ? tc.month : main.month;

  bool takes[kObjectCount];
  for (int i = 0; i <= kLastObject; i++)
    takes[i] = !restrictObject[i] && i != us.centerObject && (progressed || !isComputedPoint(i));
  static Pairs pairs;
  ListPairs(takes, &pairs);

  // The step before the previous one serves the exact times of long steps.
  static Step buffers[3];
  Step *prev = &buffers[0], *cur = &buffers[1], *before = &buffers[2];
  int kept = 0;  // steps cast in a row, each one step length after the last
  const bool parallels = result.parallels;

  // The main chart's zone, hours west packed; local mean time is that of
  // its longitude.
  const double zoneOfMain = std::fabs(main.zone) == kLocalMeanTimeZone
                                ? pack(unpack(main.longitude) / kDegPerHour)
                                : main.zone;
  // Casts the moment of the date at the hours given (progressed: the natal
  // chart progressed to that date and hour).
  auto castAt = [&](int month, int day, int year, double hours) {
    if (progressed) {
      ciChart[kCurrentChart] = main;
      us.progressed = true;
      // The day runs from the local midnight of the chart's zone.
      cm.progressionTarget = momentOf(month, day, year, pack(hours), main.daylight, zoneOfMain);
    } else {
      ChartInfo &c = ciChart[kCurrentChart];
      c = main;
      c.month = static_cast<int16_t>(month);
      c.day = static_cast<int16_t>(day);
      c.year = static_cast<int16_t>(year);
      c.time = pack(hours);
    }
    castChart(castOptionsOf(us, is));
  };

  // The units the search splits into: the months of the period (or the
  // one day searched).
  struct Unit {
    int year, month, firstDay;
  };
  std::vector<Unit> units;
  for (int year = firstYear; year <= lastYear; year++) {
    if (yearMode) {
      for (int month = 1; month <= 12; month++) units.push_back(Unit{year, month, 1});
    } else {
      units.push_back(Unit{year, span ? searchMonth : main.month, span ? 1 : main.day});
    }
  }
  auto lastDayOf = [](const Unit &u) {
    int last = u.firstDay;
    for (int d = u.firstDay; d <= daysInMonth(u.month, u.year); d = addDays(u.month, d, u.year, 1))
      last = d;
    return last;
  };

  auto run = [&](int firstUnit, int lastUnit, std::vector<DayEvent> *events,
                 const std::function<void()> &unitDone) {
    for (int u = firstUnit; u < lastUnit; u++) {
      const int month = units[u].month, year = units[u].year;
      int day = units[u].firstDay;
      // A day ends at the next one's 0:00. Each month starts from the cast
      // the day before it ends with, cast again (near the ephemeris files'
      // edges with the library opened afresh), as a run of workers that
      // starts there does.
      StartSearchUnit(year);
      if (u == 0) {
        castAt(month, day, year, 0.0);
        kept = 1;
      } else {
        const Unit &last = units[u - 1];
        // Exact times: the step before too, as one process has it.
        if (us.exactTimes) {
          castAt(last.month, lastDayOf(last), last.year, 24.0 * (steps - 1) / steps);
          Take(cur, parallels);
          std::swap(prev, cur);
        }
        castAt(last.month, lastDayOf(last), last.year, 24.0 * steps / steps);
        kept = us.exactTimes ? 2 : 1;
      }
      Take(cur, parallels);
      for (;;) {
        size_t first = events->size();
        for (int k = 1; k <= steps; k++) {
          castAt(month, day, year, 24.0 * k / steps);
          Step *oldest = before;
          before = prev;
          prev = cur;
          cur = oldest;
          Take(cur, parallels);
          kept++;
          size_t found = events->size();
          ScanStep(*prev, *cur, StepScan{&pairs, parallels, progressed, stepMinutes, k}, events);
          if (us.exactTimes && events->size() > found) {
            ExactStepView earlier;
            refineDayStep(events, found, ViewOf(*prev, kept > 2 ? before : nullptr, &earlier),
                          ViewOf(*cur), (k - 1) * stepMinutes, k * stepMinutes, parallels,
                          [&](double minutes, ExactValue value, const int *objs, int count,
                              double *values, double *rates) {
                            castWithOnly(objs, count,
                                         [&] { castAt(month, day, year, minutes / 60.0); });
                            readExactValues(value, objs, count, 0.0, values, rates);
                          });
          }
        }
        SortByTime(events, first);
        for (size_t i = first; i < events->size(); i++) {
          (*events)[i].month = month;
          (*events)[i].day = day;
          (*events)[i].year = year;
        }
        if (!span) break;
        // The next calendar day within the month.
        day = addDays(month, day, year, 1);
        if (day > daysInMonth(month, year)) break;
      }
      unitDone();
    }
  };
  // A worker prints its events in the state the search leaves behind, and
  // so does sink in one process, between two months of the search.
  WorkerPrinting<DayEvent> printing;
  // What settle gives back, for resume.
  struct During {
    ChartInfo current, transit;
    bool progressed;
  } during{};
  if (printEvent) printing.print = *printEvent;
  printing.settle = [&] {
    during = During{ciChart[kCurrentChart], ciChart[kTransitChart], us.progressed};
    ciChart[kCurrentChart] = main;
    ciChart[kTransitChart] = transitChart.saved();
    us.progressed = progression.saved();
  };
  printing.resume = [&] {
    ciChart[kCurrentChart] = during.current;
    ciChart[kTransitChart] = during.transit;
    us.progressed = during.progressed;
  };
  const EventSink<DayEvent> handOver = [&](const std::vector<DayEvent> &some) {
    printing.settle();
    (*sink)(some);
    printing.resume();
  };
  const PrintedRunSink handPrinted = [&](const PrintedRun &some) {
    printing.settle();
    (*printedSink)(some);
    printing.resume();
  };
  ProgressScope progress(ProgressMonthNames(units));
  SplitSearch<DayEvent>(static_cast<int>(units.size()), run, &result.events, &result.failure,
                        printEvent ? &printing : nullptr, &result.printed,
                        sink ? &handOver : nullptr, printedSink ? &handPrinted : nullptr);

  ciChart[kCurrentChart] = main;
  us.progressed = progression.saved();
  castChart(castOptionsOf(us, is));
  return result;
}
