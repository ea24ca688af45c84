// The transit search: the moving chart cast at evenly spaced moments of each
// month, every moving object compared with every natal object between two
// neighbouring steps, and each exact aspect placed within its step by linear
// interpolation.
#include "searches/transit_search.h"
#include "searches/event_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
#include "searches/parallel_search.h"
#include "searches/search_warnings.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
// Steps a month at least when a house cusp moves: they turn once a day.
constexpr int kMinStepsWithCusps = 96;
constexpr int kLastRecordYear = 20000;
// Rounding allowance of the distance filter, degrees.
constexpr double kSeparationSlackDeg = 1e-9;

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

// The natal chart as the search compares with it.
struct Natal {
  ChartPositions pos;
  double dec[kObjectCount];
  bool takes[kObjectCount];
};

struct Scan {
  const Natal *natal;
  const bool *moves;     // transiting objects that take part
  bool returns, parallels;
  double stepMinutes;
  int step;              // 1..steps
};

void ScanStep(const Step &a, const Step &b, const Scan &s, std::vector<TransitEvent> *out) {
  const Natal &natal = *s.natal;
  const int aspects = s.returns ? 1 : us.aspectCount;
  for (int n = 0; n <= kLastObject; n++) {
    if (!natal.takes[n]) continue;
    const double L = natal.pos.longitude[n];
    const int natalSign = signOf(L), natalMotion = sgn(natal.pos.velocity[n]);
    for (int t = 0; t <= kLastPlanetLike; t++) {
      if (!s.moves[t] || (s.returns && t != n)) continue;
      const double Tp = a.lon[t], Tc = b.lon[t];
      auto record = [&](double f, int kind, int sign, int motion) {
        out->push_back(TransitEvent{0, 0, 0, (f + s.step - 1) * s.stepMinutes, n, kind, t,
                                    sign, motion, natalSign, natalMotion});
      };
      if (s.parallels) {
        const double N = natal.dec[n], Dp = a.dec[t], Dc = b.dec[t];
        if (Dp == Dc) continue;
        auto between = [&](double x) { return x >= std::fmin(Dp, Dc) && x <= std::fmax(Dp, Dc); };
        int kind = between(N) ? 1 : between(-N) ? 2 : 0;
        if (!kind) continue;
        double target = kind == 1 ? N : -N;
        // Exact at the previous step's end: found in that step.
        if (target == Dp && s.step > 1) continue;
        double f = std::fabs(target - Dp) / std::fabs(Dc - Dp);
        record(f, kind, signOf(norm360(Tp + signedDifference(Tp, Tc) * f)), 1);
        continue;
      }
      const int motion = sgn(a.vel[t]) + sgn(b.vel[t]);
      // The transit's distance from the natal place at both steps: an
      // aspect can only become exact when its angle lies between them,
      // unless the transit passed the natal place or its opposite.
      // (Both in [0, 360): one turn at most brings the difference round.)
      double x0 = halfTurn(Tp - L), x1 = halfTurn(Tc - L);
      double lo = 0.0, hi = 180.0;
      if ((x0 < 0.0) == (x1 < 0.0)) {
        lo = std::fmin(std::fabs(x0), std::fabs(x1)) - kSeparationSlackDeg;
        hi = std::fmax(std::fabs(x0), std::fabs(x1)) + kSeparationSlackDeg;
      }
      for (int asp = 1; asp <= aspects; asp++) {
        if (aspectAngle[asp] < lo || aspectAngle[asp] > hi || !admissible(n, asp, t)) continue;
        const double A = aspectAngle[asp];
        // The transit nears L + A or L - A; shifted back onto L.
        bool nearPlus = arcDistance(Tp, norm360(L - A)) >= arcDistance(Tc, norm360(L + A));
        double shift = nearPlus ? -A : A;
        double tp = norm360(Tp + shift), tc = norm360(Tc + shift);
        double K = halfTurn(tp - L), Q = halfTurn(tc - L);
        if (arcDistance(L, midpoint(tp, tc)) >= 90.0) continue;
        if (sgn(K) == sgn(Q) || K == 0.0) continue;
        double f = std::fabs(K) / (std::fabs(K) + std::fabs(Q));
        record(f, asp, signOf(norm360(nearPlus ? L + A : L - A)), motion);
      }
    }
  }
}

}  // namespace

TransitSearchResult computeTransitSearch(bool progressed) {
  OnceWarnings warnings;
  TransitSearchResult result{{}, progressed, {}};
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
    castChart();
  };

  static Step buffers[2];
  Step *prev = &buffers[0], *cur = &buffers[1];
  struct Unit {
    int year, month;
  };
  std::vector<Unit> units;
  for (int year = firstYear; year <= lastYear; year++)
    for (int month = firstMonth; month <= lastMonth; month++) units.push_back(Unit{year, month});

  // Every month starts from a cast of its own 1st.
  auto run = [&](int firstUnit, int lastUnit, std::vector<TransitEvent> *events) {
    for (int u = firstUnit; u < lastUnit; u++) {
      const int month = units[u].month, year = units[u].year;
      const int32_t first = dayNumber(month, 1, year);
      const int days = daysInMonthShown(month, year);
      const double stepMinutes = days * kMinutesPerDay / steps;
      size_t from = events->size();
      castAt(first);
      Take(cur, parallels);
      for (int s = 1; s <= steps; s++) {
        castAt(first + s * static_cast<double>(days) / steps);
        std::swap(prev, cur);
        Take(cur, parallels);
        ScanStep(*prev, *cur, Scan{&natal, moves, is.returnSearch, parallels, stepMinutes, s},
                 events);
      }
      SortByTime(events, from);
      for (size_t i = from; i < events->size(); i++) {
        TransitEvent &e = (*events)[i];
        int whole = static_cast<int>(e.minutes / kMinutesPerDay);
        dateOf(first + whole, &e.month, &e.day, &e.year);
        e.minutes -= whole * kMinutesPerDay;
      }
    }
  };
  SplitSearch<TransitEvent>(static_cast<int>(units.size()), run, &result.events,
                            &result.failure);

  std::memcpy(restrictObject, restrictions.saved(), sizeof restrictObject);
  us.progressed = progression.saved();
  ciChart[kCurrentChart] = main;
  castChart();
  return result;
}
