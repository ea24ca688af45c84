// The transit search: the moving chart cast at evenly spaced moments of each
// month, every moving object compared with every natal object between two
// neighbouring steps, and each exact aspect placed within its step by linear
// interpolation.
#include "searches/transit_search.h"
#include "searches/event_order.h"
#include "searches/exact_times.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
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
// Steps a month at least when a house cusp moves: they turn once a day.
constexpr int kMinStepsWithCusps = 96;
constexpr int kLastRecordYear = 20000;
// Rounding allowance of the distance filter, degrees.
constexpr double kSeparationSlackDeg = 1e-9;
// An object that may move farther than this in one step of the month is
// fast, and so are the points made from the houses: it is compared on
// steps of its own, each short enough for it to move at most kFastStepDeg
// at its greatest speed, so that the straight line between two steps
// follows it and no crossing is missed or doubled.
constexpr double kFastDegPerStep = 30.0;
constexpr double kFastStepDeg = 3.0;
// Where a fast object moves more than this between two of its steps (the
// Ascendant near the polar circle), the step is halved until it moves
// less, or until it is shorter than kShortestStepDays: a point that still
// moves that far then has jumped (a polar chart turning its angles through
// half a circle), and a jump is no crossing.
constexpr double kFastMostMoveDeg = 20.0;
// A move of more than half again what the last rate gives, and this much,
// is a jump too.
constexpr double kFastJumpDeg = 0.25;
constexpr double kShortestStepDays = 1.0 / 86400.0;
// Its own steps are no shorter than a minute.
constexpr double kShortestFastStepDays = 1.0 / 1440.0;

// The greatest speed of a moving object in the zodiac, degrees per day,
// generous: the house cusps and the points made from them turn once a
// sidereal day on average.
double GreatestSpeedDegPerDay(int obj) {
  switch (obj) {
    case oEarth:
    case oSun: return 1.02;
    case oMoon: return 15.5;
    case oMercury: return 2.3;
    case oVenus: return 1.3;
    case oMars: return 0.8;
    case oJupiter: return 0.25;
    case oSaturn: return 0.14;
    case oNode: return 2.0;
    case oLilith: return 0.5;
    case oCeres:
    case oPallas:
    case oJuno:
    case oVesta: return 1.0;
    default: return isComputedPoint(obj) ? 361.0 : 0.2;
  }
}

struct Step {
  double lon[kLastPlanetLike + 1];
  double vel[kLastPlanetLike + 1];
  double dec[kLastPlanetLike + 1];
};

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

double halfTurn(double d) {
  if (d > 180.0) return d - 360.0;
  if (d < -180.0) return d + 360.0;
  return d;
}

double DeclinationOf(double lonDeg, double latDeg) {
  if (us.rightAscension) return latDeg;
  return declinationOf(norm360(lonDeg - cm.siderealOffsetDeg + us.siderealOffset), latDeg);
}

void Take(Step *s, bool parallels) {
  for (int i = 0; i <= kLastPlanetLike; i++) {
    s->lon[i] = cp0.longitude[i];
    s->vel[i] = cp0.velocity[i];
    if (parallels) s->dec[i] = DeclinationOf(cp0.longitude[i], cp0.latitude[i]);
  }
}

// The step as the exact times read it (the Sun is cast when it moves).
ExactStepView ViewOf(const Step &s) {
  return ExactStepView{s.lon, nullptr, s.vel, s.dec, 0.0, !restrictObject[oSun]};
}

// The natal chart as the search compares with it.
struct Natal {
  ChartPositions pos;
  double dec[kObjectCount];
  bool takes[kObjectCount];
};

// A natal and a transiting object that the search compares, with the
// aspects they may form. Listed once per search, so that each step only
// does the arithmetic.
struct Pair {
  int n, t;
  double L;                   // natal longitude
  int natalSign, natalMotion;
  uint32_t aspects;           // bit k: aspect k admitted
};

struct Scan {
  const Natal *natal;
  std::vector<Pair> pairs;    // natal object by natal object, then by transit
  AspectAngles angles;
  bool parallels;
  double stepMinutes;
  int step;                   // 1..steps
  // A fast object's own step starts at startMinutes (NaN: a step of the
  // month, which starts at (step - 1) x stepMinutes).
  double startMinutes = NAN;
  // Objects not compared in this step (a fast one that jumped); null: none.
  const bool *skip = nullptr;
};

// The pairs in the order the search has always compared them (natal object,
// then transiting object), which is the order of equal-time events.
// Only the transiting objects for which fast is given as want are listed.
void ListPairs(const Natal &natal, const bool *moves, const bool *fast, bool want, bool returns,
               bool parallels, Scan *s) {
  const int aspects = returns ? 1 : us.aspectCount;
  IndexAspectAngles(aspects, &s->angles);
  for (int n = 0; n <= kLastObject; n++) {
    if (!natal.takes[n]) continue;
    const double L = natal.pos.longitude[n];
    for (int t = 0; t <= kLastPlanetLike; t++) {
      if (!moves[t] || fast[t] != want || (returns && t != n)) continue;
      Pair p{n, t, L, signOf(L), sgn(natal.pos.velocity[n]), 0};
      for (int asp = 1; asp <= aspects; asp++)
        if (admissible(n, asp, t)) p.aspects |= 1u << asp;
      if (parallels || p.aspects) s->pairs.push_back(p);
    }
  }
}

void ScanStep(const Step &a, const Step &b, const Scan &s, std::vector<TransitEvent> *out) {
  const Natal &natal = *s.natal;
  int motionOf[kLastPlanetLike + 1];
  for (int t = 0; t <= kLastPlanetLike; t++) motionOf[t] = sgn(a.vel[t]) + sgn(b.vel[t]);
  for (const Pair &p : s.pairs) {
    const int n = p.n, t = p.t;
    if (s.skip && s.skip[t]) continue;
    const double L = p.L;
    const double Tp = a.lon[t], Tc = b.lon[t];
    auto record = [&](double f, int kind, int sign, int motion) {
      // As in the day search: no moment without a number, and none outside
      // the step that found it.
      if (!std::isfinite(f)) return;
      f = std::clamp(f, 0.0, 1.0);
      const double minutes = std::isnan(s.startMinutes) ? (f + s.step - 1) * s.stepMinutes
                                                        : s.startMinutes + f * s.stepMinutes;
      out->push_back(TransitEvent{0, 0, 0, minutes, n, kind, t, sign, motion, p.natalSign,
                                  p.natalMotion});
    };
    if (s.parallels) {
      const double N = natal.dec[n], Dp = a.dec[t], Dc = b.dec[t];
      if (Dp == Dc) continue;
      auto between = [&](double x) { return x >= std::fmin(Dp, Dc) && x <= std::fmax(Dp, Dc); };
      // The transit may pass the natal declination and its opposite in
      // one step: both are events.
      for (int kind = 1; kind <= 2; kind++) {
        const double target = kind == 1 ? N : -N;
        // On the equator the two are one point: a parallel.
        if (kind == 2 && N == 0.0) break;
        if (!between(target)) continue;
        // Exact at the previous step's end: found in that step.
        if (target == Dp && s.step > 1) continue;
        double f = std::fabs(target - Dp) / std::fabs(Dc - Dp);
        record(f, kind, signOf(norm360(Tp + signedDifference(Tp, Tc) * f)), 1);
      }
      continue;
    }
    // The transit's distance from the natal place at both steps: an
    // aspect can only become exact when its angle lies between them,
    // unless the transit passed the natal place or its opposite.
    // (Both in [0, 360): one turn at most brings the difference round.)
    double x0 = halfTurn(Tp - L), x1 = halfTurn(Tc - L);
    double lo = 0.0, hi = 180.0;
    if ((x0 < 0.0) == (x1 < 0.0)) {
      double d0 = std::fabs(x0), d1 = std::fabs(x1);
      lo = (d0 < d1 ? d0 : d1) - kSeparationSlackDeg;
      hi = (d0 < d1 ? d1 : d0) + kSeparationSlackDeg;
    }
    uint32_t near = AspectsWithin(s.angles, lo, hi) & p.aspects;
    // In the order of the aspect numbers.
    for (int asp = 1; near; asp++) {
      if (!(near & (1u << asp))) continue;
      near &= ~(1u << asp);
      const double A = aspectAngle[asp];
      // The transit nears L + A or L - A; shifted back onto L.
      bool nearPlus = arcDistance(Tp, norm360(L - A)) >= arcDistance(Tc, norm360(L + A));
      double shift = nearPlus ? -A : A;
      double tp = norm360(Tp + shift), tc = norm360(Tc + shift);
      double K = halfTurn(tp - L), Q = halfTurn(tc - L);
      if (arcDistance(L, midpoint(tp, tc)) >= 90.0) continue;
      if (sgn(K) == sgn(Q) || K == 0.0) continue;
      double f = std::fabs(K) / (std::fabs(K) + std::fabs(Q));
      record(f, asp, signOf(norm360(nearPlus ? L + A : L - A)), motionOf[t]);
    }
  }
}

}  // namespace

TransitSearchResult computeTransitSearch(bool progressed,
                                         const EventPrinter<TransitEvent> *printEvent,
                                         const EventSink<TransitEvent> *sink,
                                         const PrintedRunSink *printedSink) {
  OnceWarnings warnings;
  TransitSearchResult result{{}, progressed, {}, {}};
  const ChartInfo main = ciChart[kMainChart];
  ScopedValue<ChartInfo> transitChart(ciChart[kTransitChart]);
  const ChartInfo tc = ciChart[kTransitChart];
  ScopedValue<bool> progression(us.progressed);
  const bool parallels = us.charts.parallelAspects;

  // The natal chart, kept before the moving charts are cast.
  static Natal natal;
  natal.pos = cp0;
  for (int i = 0; i <= kLastObject; i++) {
    natal.takes[i] = !restrictObject[i] && i != us.centerObject;
    if (parallels) natal.dec[i] = DeclinationOf(cp0.longitude[i], cp0.latitude[i]);
  }

  bool cuspMoves = false;
  for (int i = oFirstCusp; i <= oLastCusp; i++) cuspMoves |= !restrictTransit[i];
  bool moves[kLastPlanetLike + 1];
  for (int t = 0; t <= kLastPlanetLike; t++)
    moves[t] = !restrictTransit[t] && t != us.centerObject &&
               (!isComputedPoint(t) || cuspMoves);
  int steps = us.searchDivisions;
  if (cuspMoves && !progressed && steps < kMinStepsWithCusps) steps = kMinStepsWithCusps;
  // The fast objects (a progressed chart has none) and the greatest speed
  // among them, degrees per day; a harmonic chart multiplies every motion.
  bool fast[kLastPlanetLike + 1] = {};
  std::vector<int> fastObjs;
  double fastSpeed = 0.0;
  const double longestStepDays = 31.0 / steps;
  for (int t = 0; t <= kLastPlanetLike && !progressed; t++) {
    const double speed = GreatestSpeedDegPerDay(t) * std::max(1, us.harmonic);
    // The points made from the houses are always taken on steps of their
    // own, where their jumps can be told from their motion.
    if (!moves[t] || (!isComputedPoint(t) && speed * longestStepDays <= kFastDegPerStep)) continue;
    fast[t] = true;
    fastObjs.push_back(t);
    fastSpeed = std::max(fastSpeed, speed);
  }

  // The span: one month, the twelve months of a year, or several years.
  int firstYear = tc.year, lastYear = tc.year, firstMonth = tc.month, lastMonth = tc.month;
  if (tc.month <= 0) firstMonth = 1, lastMonth = 12;
  // The chart records hold the years -20000..20000: a span ends with them.
  if (tc.month < 0) {
    if (tc.day > 0)
      lastYear = std::min(tc.year + tc.day - 1, kLastRecordYear);
    else
      firstYear = std::max(tc.year + tc.day + 1, -kLastRecordYear);
  }

  // Only the moving objects are cast: the others (the stars among them)
  // are never compared.
  ScopedValue<decltype(restrictObject)> restrictions(restrictObject);
  for (int i = 0; i <= kLastObject; i++)
    restrictObject[i] = i <= kLastPlanetLike ? restrictTransit[i] : 1;

  auto castAt = [&](double moment) {
    int32_t dayNum = static_cast<int32_t>(std::floor(moment));
    int month, day, year;
    dateOf(dayNum, &month, &day, &year);
    double hours = (moment - dayNum) * 24.0;
    if (progressed) {
      ciChart[kCurrentChart] = main;
      us.progressed = true;
      cm.progressionTarget = momentOf(month, day, year, pack(hours), tc.daylight, tc.zone);
    } else {
      ChartInfo &c = ciChart[kCurrentChart];
      c = tc;
      c.month = static_cast<int16_t>(month);
      c.day = static_cast<int16_t>(day);
      c.year = static_cast<int16_t>(year);
      c.time = pack(hours);
    }
    castChart(castOptionsOf(us, is));
  };

  static Scan scan, fastScan;
  scan.natal = fastScan.natal = &natal;
  scan.pairs.clear();
  fastScan.pairs.clear();
  scan.parallels = fastScan.parallels = parallels;
  ListPairs(natal, moves, fast, false, is.returnSearch, parallels, &scan);
  ListPairs(natal, moves, fast, true, is.returnSearch, parallels, &fastScan);

  static Step buffers[2];
  Step *prev = &buffers[0], *cur = &buffers[1];
  struct Unit {
    int year, month;
  };
  std::vector<Unit> units;
  for (int year = firstYear; year <= lastYear; year++)
    for (int month = firstMonth; month <= lastMonth; month++) units.push_back(Unit{year, month});

  // Every month starts from a cast of its own 1st.
  auto run = [&](int firstUnit, int lastUnit, std::vector<TransitEvent> *events,
                 const std::function<void()> &unitDone) {
    for (int u = firstUnit; u < lastUnit; u++) {
      const int month = units[u].month, year = units[u].year;
      const int32_t first = dayNumber(month, 1, year);
      const int days = daysInMonthShown(month, year);
      const double stepMinutes = days * kMinutesPerDay / steps;
      size_t from = events->size();
      StartSearchUnit(year);
      const ExactCaster caster = [&](double minutes, ExactValue value, const int *objs, int count,
                                     double *values, double *rates) {
        castWithOnly(objs, count, [&] { castAt(first + minutes / kMinutesPerDay); });
        readExactValues(value, objs, count, 0.0, values, rates);
      };
      // The fast objects alone at a moment (days after the 1st's 0:00).
      auto castFast = [&](double days1st, Step *out) {
        castWithOnly(fastObjs.data(), static_cast<int>(fastObjs.size()),
                     [&] { castAt(first + days1st); });
        Take(out, parallels);
      };
      // Each fast object's rate over its last step, degrees a day (NaN: none
      // yet this month).
      double lastRate[kLastPlanetLike + 1];
      for (double &r : lastRate) r = NAN;
      // The fast objects compared between a (days d0 after the 1st) and b
      // (d1): a step over which one moves too far, or much farther than its
      // last rate carries it, is halved; one that still does at the
      // shortest step has jumped (Fortune where the Sun crosses the
      // horizon, the Midheaven of a polar chart) and is not compared there.
      std::function<void(const Step &, const Step &, double, double)> scanFast =
          [&](const Step &a, const Step &b, double d0, double d1) {
            bool jumped[kLastPlanetLike + 1] = {};
            bool far = false;
            for (int t : fastObjs) {
              const double move = arcDistance(a.lon[t], b.lon[t]);
              jumped[t] = move > kFastMostMoveDeg ||
                          (!std::isnan(lastRate[t]) &&
                           move > 1.5 * lastRate[t] * (d1 - d0) + kFastJumpDeg);
              far |= jumped[t];
            }
            if (far && d1 - d0 > kShortestStepDays) {
              const double dm = 0.5 * (d0 + d1);
              Step middle;
              castFast(dm, &middle);
              scanFast(a, middle, d0, dm);
              scanFast(middle, b, dm, d1);
              return;
            }
            // (A crossing exactly at the start of the month's first step
            // is found there, any other at a step's start in the step before.)
            fastScan.step = d0 == 0.0 ? 1 : 2;
            fastScan.startMinutes = d0 * kMinutesPerDay;
            fastScan.stepMinutes = (d1 - d0) * kMinutesPerDay;
            fastScan.skip = far ? jumped : nullptr;
            size_t found = events->size();
            ScanStep(a, b, fastScan, events);
            if (us.exactTimes && events->size() > found)
              refineTransitStep(events, found, ViewOf(a), ViewOf(b), natal.pos.longitude,
                                natal.dec, d0 * kMinutesPerDay, d1 * kMinutesPerDay, parallels,
                                caster);
            // A step long enough to tell a rate by.
            if (d1 - d0 >= 0.5 * kShortestFastStepDays)
              for (int t : fastObjs)
                if (!jumped[t]) lastRate[t] = arcDistance(a.lon[t], b.lon[t]) / (d1 - d0);
          };
      castAt(first);
      Take(cur, parallels);
      for (int s = 1; s <= steps; s++) {
        castAt(first + s * static_cast<double>(days) / steps);
        std::swap(prev, cur);
        Take(cur, parallels);
        scan.stepMinutes = stepMinutes;
        scan.step = s;
        size_t found = events->size();
        ScanStep(*prev, *cur, scan, events);
        if (us.exactTimes && events->size() > found)
          refineTransitStep(events, found, ViewOf(*prev), ViewOf(*cur), natal.pos.longitude,
                            natal.dec, (s - 1) * stepMinutes, s * stepMinutes, parallels, caster);
        if (!fastObjs.empty()) {
          // The fast objects on their own steps through this one.
          const double stepDays = static_cast<double>(days) / steps;
          const int parts = static_cast<int>(std::clamp(
              std::ceil(fastSpeed * stepDays / kFastStepDeg), 1.0,
              std::max(1.0, std::floor(stepDays / kShortestFastStepDays))));
          Step left = *prev, right;
          for (int j = 1; j <= parts; j++) {
            const double d0 = (s - 1 + (j - 1) / static_cast<double>(parts)) * stepDays;
            const double d1 = (s - 1 + j / static_cast<double>(parts)) * stepDays;
            if (j == parts)
              right = *cur;
            else
              castFast(d1, &right);
            scanFast(left, right, d0, d1);
            left = right;
          }
        }
      }
      SortByTime(events, from);
      for (size_t i = from; i < events->size(); i++) {
        TransitEvent &e = (*events)[i];
        int whole = static_cast<int>(e.minutes / kMinutesPerDay);
        dateOf(first + whole, &e.month, &e.day, &e.year);
        e.minutes -= whole * kMinutesPerDay;
      }
      unitDone();
    }
  };
  // A worker prints its events in the state the search leaves behind, and
  // so does sink in one process, between two months of the search.
  WorkerPrinting<TransitEvent> printing;
  // What settle gives back, for resume.
  struct During {
    decltype(restrictObject) restricted;
    ChartInfo current, transit;
    bool progressed;
  } during{};
  if (printEvent) printing.print = *printEvent;
  printing.settle = [&] {
    std::memcpy(during.restricted, restrictObject, sizeof restrictObject);
    during.current = ciChart[kCurrentChart];
    during.transit = ciChart[kTransitChart];
    during.progressed = us.progressed;
    std::memcpy(restrictObject, restrictions.saved(), sizeof restrictObject);
    us.progressed = progression.saved();
    ciChart[kCurrentChart] = main;
    ciChart[kTransitChart] = transitChart.saved();
  };
  printing.resume = [&] {
    std::memcpy(restrictObject, during.restricted, sizeof restrictObject);
    us.progressed = during.progressed;
    ciChart[kCurrentChart] = during.current;
    ciChart[kTransitChart] = during.transit;
  };
  const EventSink<TransitEvent> handOver = [&](const std::vector<TransitEvent> &some) {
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
  SplitSearch<TransitEvent>(static_cast<int>(units.size()), run, &result.events,
                            &result.failure, printEvent ? &printing : nullptr,
                            &result.printed, sink ? &handOver : nullptr,
                            printedSink ? &handPrinted : nullptr);

  std::memcpy(restrictObject, restrictions.saved(), sizeof restrictObject);
  us.progressed = progression.saved();
  ciChart[kCurrentChart] = main;
  castChart(castOptionsOf(us, is));
  return result;
}
