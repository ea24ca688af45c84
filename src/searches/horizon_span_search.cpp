// Horizon events over days, months and years (_Zdm, _Zdy, _ZdY, and one
// day with --exact). The chart is cast once a day, at each local midnight,
// with only the objects searched; between two midnights each object's
// longitude follows the cubic through its positions and rates at both ends
// (through the four midnights around the day where its rate is unknown),
// its latitude the cubic through the four midnights, the Midheaven's right
// ascension turns at the rate of the day it made, and the obliquity moves
// in a line. On that model of the day the hour angle and the altitude are
// followed on hourly steps; each crossing of the meridian and of the
// horizon is bracketed by a step and then found to a few hundredths of a
// second. The altitude is at its highest and lowest on the meridian, so a
// step with a meridian passage is cut there: an object that rises and sets
// within one step is found too.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "core/signs.h"
#include "searches/event_order.h"
#include "searches/exact_times.h"
#include "searches/horizon_search.h"
#include "searches/search_warnings.h"
#include "text/progress.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
// The Earth's turn against the equinox in a day of UT, degrees.
constexpr double kSiderealDegPerDay = 360.98564736629;
// Steps of the model a day is followed on.
constexpr int kStepsPerDay = 24;
// Where the root-finding on the model stops, days (under a millisecond).
constexpr double kRootToleranceDays = 1e-8;
// The chart records hold the years -20000..20000: a span ends with them.
constexpr int kLastRecordYear = 20000;

bool Searched(int obj) { return obj >= 1 && !restrictObject[obj] && !isComputedPoint(obj); }

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

// One midnight's cast: the searched objects' positions and longitude rates
// (degrees per day, NaN where unknown), and the equator of the moment.
struct Node {
  double lon[kObjectCount], lat[kObjectCount], rate[kObjectCount];
  double ramcDeg, obliquityRad;
};

// A cubic in u (days from the start of the day): c0 + c1 u + c2 u^2 + c3 u^3.
struct Cubic {
  double c[4];
  double At(double u) const { return c[0] + u * (c[1] + u * (c[2] + u * c[3])); }
  double Slope(double u) const { return c[1] + u * (2.0 * c[2] + u * 3.0 * c[3]); }
};

// Through (0, y0) and (1, y1) with slopes m0 and m1.
Cubic HermiteCubic(double y0, double y1, double m0, double m1) {
  double d = y1 - y0;
  return Cubic{{y0, m0, 3.0 * d - 2.0 * m0 - m1, m0 + m1 - 2.0 * d}};
}

// Through (-1, ym), (0, y0), (1, y1), (2, y2).
Cubic LagrangeCubic(double ym, double y0, double y1, double y2) {
  double c1 = -ym / 3.0 - y0 / 2.0 + y1 - y2 / 6.0;
  double c2 = (ym + y1) / 2.0 - y0;
  double c3 = (y2 - ym) / 6.0 + (y0 - y1) / 2.0;
  return Cubic{{y0, c1, c2, c3}};
}

// One object over one day.
struct DayModel {
  Cubic lon, lat;
  double ramc0Deg, ramcTurnDeg;  // the Midheaven's RA at 0:00 and its turn over the day
  double obliquity0Rad, obliquityChangeRad;
  double placeLatRad;
};

struct SkyAt {
  double lonDeg, altDeg, azDeg, hourAngleDeg;  // hour angle not reduced
};

SkyAt Evaluate(const DayModel &m, double u) {
  SkyAt s;
  s.lonDeg = m.lon.At(u);
  const double lon = s.lonDeg * kRadPerDeg, lat = m.lat.At(u) * kRadPerDeg;
  const double eps = m.obliquity0Rad + m.obliquityChangeRad * u;
  const double sinLon = std::sin(lon), cosLon = std::cos(lon);
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double sinEps = std::sin(eps), cosEps = std::cos(eps);
  const double dec = std::asin(sinLat * cosEps + cosLat * sinEps * sinLon);
  double ra = std::atan2(sinLon * cosEps * cosLat - sinLat * sinEps, cosLon * cosLat);
  if (ra < 0.0) ra += 2.0 * kPi;
  const double ramcDeg = m.ramc0Deg + m.ramcTurnDeg * u;
  s.hourAngleDeg = ramcDeg - ra * kDegPerRad;
  horizonOfEquatorial(ra, dec, kDegPerRad * m.placeLatRad, norm360(ramcDeg) * kRadPerDeg, false,
                      &s.azDeg, &s.altDeg);
  return s;
}

// The root of g in (a, b] where g(a) and g(b) differ in sign: regula falsi
// with the Illinois weighting.
template <typename G>
double Root(const G &g, double a, double b, double ga, double gb) {
  int side = 0;
  for (int i = 0; i < 100 && b - a > kRootToleranceDays; i++) {
    double x = (a * gb - b * ga) / (gb - ga);
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    double gx = g(x);
    if (gx == 0.0) return x;
    if ((gx > 0.0) == (gb > 0.0)) {
      b = x;
      gb = gx;
      if (side == 1) ga *= 0.5;
      side = 1;
    } else {
      a = x;
      ga = gx;
      if (side == -1) gb *= 0.5;
      side = -1;
    }
  }
  return 0.5 * (a + b);
}

bool Suppressed(int kind) {
  return (kind == kRises && us.restrictRise) || (kind == kZeniths && us.restrictZenith) ||
         (kind == kSets && us.restrictSet) || (kind == kNadirs && us.restrictNadir);
}

// The events of one object in one day, appended to *out unsorted.
void ScanObject(int obj, const DayModel &m, std::vector<HorizonEvent> *out) {
  const bool wantMeridian = !us.restrictZenith || !us.restrictNadir;
  const bool wantHorizon = !us.restrictRise || !us.restrictSet;
  const double half = 0.5 / (4.0 * us.searchDivisions);
  auto record = [&](int kind, double u, const SkyAt &s, double value) {
    int motion = sgn(m.lon.Slope(std::max(0.0, u - half))) + sgn(m.lon.Slope(std::min(1.0, u + half)));
    out->push_back(HorizonEvent{obj, kind, u * kMinutesPerDay, signOf(norm360(s.lonDeg)), motion,
                                value, 0, 0, 0});
  };
  auto altitude = [&](double u) { return Evaluate(m, u).altDeg; };
  // A crossing of the horizon in (a, b].
  auto horizonIn = [&](double a, double b, double ha, double hb) {
    if ((ha > 0.0) == (hb > 0.0)) return;
    double u = Root(altitude, a, b, ha, hb);
    SkyAt s = Evaluate(m, u);
    int kind = arcDistance(s.azDeg, 180.0) < 90.0 ? kSets : kRises;
    if (!Suppressed(kind)) record(kind, u, s, s.azDeg);
  };

  SkyAt a = Evaluate(m, 0.0);
  for (int k = 1; k <= kStepsPerDay; k++) {
    const double ua = static_cast<double>(k - 1) / kStepsPerDay,
                 ub = static_cast<double>(k) / kStepsPerDay;
    SkyAt b = Evaluate(m, ub);
    // The hour angle grows by about 15 degrees an hour: the multiples of
    // 180 it passes are the meridian passages.
    // The hour angle taken on from the step's start (the right ascension
    // starts again from 0 at the equinox).
    const double h0 = a.hourAngleDeg,
                 h1 = h0 + std::remainder(b.hourAngleDeg - a.hourAngleDeg, 360.0);
    b.hourAngleDeg = h1;
    double cutU = ua, cutAlt = a.altDeg;
    const double passage = 180.0 * std::floor(h1 / 180.0);
    if (passage > h0 && (wantMeridian || (wantHorizon && (a.altDeg > 0.0) == (b.altDeg > 0.0)))) {
      auto g = [&](double u) {
        return h0 - passage + std::remainder(Evaluate(m, u).hourAngleDeg - h0, 360.0);
      };
      double u = Root(g, ua, ub, h0 - passage, h1 - passage);
      SkyAt s = Evaluate(m, u);
      int kind = std::fmod(std::fabs(passage), 360.0) < 1.0 ? kZeniths : kNadirs;
      if (wantHorizon) horizonIn(ua, u, a.altDeg, s.altDeg);
      if (!Suppressed(kind)) record(kind, u, s, s.altDeg);
      cutU = u;
      cutAlt = s.altDeg;
    }
    if (wantHorizon) horizonIn(cutU, ub, cutAlt, b.altDeg);
    a = b;
  }
}

}  // namespace

bool HorizonSpanSearch() { return us.charts.horizonSpan != 0 || us.exactTimes; }

HorizonSpanResult computeHorizonSpan(const EventPrinter<HorizonEvent> *printEvent,
                                     const EventSink<HorizonEvent> *sink) {
  OnceWarnings warnings;
  HorizonSpanResult result;
  const ChartInfo main = ciChart[kMainChart];
  ScopedValue<bool> sidereal(us.sidereal, false);
  ScopedValue<bool> equatorial(us.rightAscension, false);
  ScopedValue<bool> polarHouses(us.polarHouses, false);
  ScopedValue<ChartInfo> slot2(ciChart[kSlot2]);
  const double placeLatRad = unpack(main.latitude) * kRadPerDeg;
  const int span = us.charts.horizonSpan;

  struct Unit {
    int year, month, firstDay, lastDay;
  };
  std::vector<Unit> units;
  if (span == 0) {
    units.push_back(Unit{main.year, main.month, main.day, main.day});
  } else if (span == 1) {
    units.push_back(Unit{main.year, main.month, 1, daysInMonth(main.month, main.year)});
  } else {
    const int years = span == 2 ? 1 : std::max(1, us.charts.horizonYears);
    const int lastYear = static_cast<int>(
        std::min<long long>(static_cast<long long>(main.year) + years - 1, kLastRecordYear));
    for (int year = main.year; year <= lastYear; year++)
      for (int month = 1; month <= 12; month++)
        units.push_back(Unit{year, month, 1, daysInMonth(month, year)});
  }

  auto castNode = [&](int32_t dayNum, Node *n) {
    ChartInfo &c = ciChart[kCurrentChart];
    c = main;
    int month, day, year;
    dateOf(dayNum, &month, &day, &year);
    c.month = static_cast<int16_t>(month);
    c.day = static_cast<int16_t>(day);
    c.year = static_cast<int16_t>(year);
    c.time = pack(0.0);
    castChart(castOptionsOf(us, is));
    ExactHorizonFrame frame = exactHorizonFrame();
    n->ramcDeg = frame.ramcRad * kDegPerRad;
    n->obliquityRad = std::isnan(frame.obliquityRad) ? kFixedObliquityRad : frame.obliquityRad;
    for (int i = 0; i <= kLastObject; i++) {
      if (!Searched(i)) continue;
      n->lon[i] = cp0.longitude[i];
      n->lat[i] = cp0.latitude[i];
      n->rate[i] = exactLongitudeRate(i, cp0.velocity[i]);
    }
  };

  static Node nodes[4];
  auto run = [&](int firstUnit, int lastUnit, std::vector<HorizonEvent> *events,
                 const std::function<void()> &unitDone) {
    // The four midnights around the day: the one before, its own, the
    // next and the one after.
    Node *w[4] = {&nodes[0], &nodes[1], &nodes[2], &nodes[3]};
    int32_t dayNum = dayNumber(units[firstUnit].month, units[firstUnit].firstDay,
                               units[firstUnit].year);
    for (int k = 0; k < 4; k++) castNode(dayNum - 1 + k, w[k]);
    bool first = true;
    for (int u = firstUnit; u < lastUnit; u++) {
      const Unit &unit = units[u];
      for (int day = unit.firstDay;; day = addDays(unit.month, day, unit.year, 1)) {
        if (!first) {
          dayNum++;
          Node *oldest = w[0];
          w[0] = w[1];
          w[1] = w[2];
          w[2] = w[3];
          w[3] = oldest;
          castNode(dayNum + 2, w[3]);
        }
        first = false;
        const size_t from = events->size();
        DayModel m;
        m.placeLatRad = placeLatRad;
        m.ramc0Deg = w[1]->ramcDeg;
        m.ramcTurnDeg =
            kSiderealDegPerDay +
            signedDifference(norm360(w[1]->ramcDeg + kSiderealDegPerDay), w[2]->ramcDeg);
        m.obliquity0Rad = w[1]->obliquityRad;
        m.obliquityChangeRad = w[2]->obliquityRad - w[1]->obliquityRad;
        for (int i = 0; i <= kLastObject; i++) {
          if (!Searched(i)) continue;
          const double l0 = w[1]->lon[i];
          const double lm = -signedDifference(w[0]->lon[i], l0) + l0;
          const double l1 = l0 + signedDifference(l0, w[2]->lon[i]);
          const double l2 = l1 + signedDifference(w[2]->lon[i], w[3]->lon[i]);
          if (std::isfinite(w[1]->rate[i]) && std::isfinite(w[2]->rate[i]))
            m.lon = HermiteCubic(l0, l1, w[1]->rate[i], w[2]->rate[i]);
          else
            m.lon = LagrangeCubic(lm, l0, l1, l2);
          m.lat = LagrangeCubic(w[0]->lat[i], w[1]->lat[i], w[2]->lat[i], w[3]->lat[i]);
          ScanObject(i, m, events);
        }
        SortByTime(events, from);
        for (size_t e = from; e < events->size(); e++) {
          (*events)[e].month = unit.month;
          (*events)[e].day = day;
          (*events)[e].year = unit.year;
        }
        if (day >= unit.lastDay) break;
      }
      unitDone();
    }
  };

  WorkerPrinting<HorizonEvent> printing;
  ChartInfo during{};
  if (printEvent) printing.print = *printEvent;
  printing.settle = [&] {
    during = ciChart[kCurrentChart];
    ciChart[kCurrentChart] = main;
  };
  printing.resume = [&] { ciChart[kCurrentChart] = during; };
  const EventSink<HorizonEvent> handOver = [&](const std::vector<HorizonEvent> &some) {
    printing.settle();
    (*sink)(some);
    printing.resume();
  };
  ProgressScope progress(ProgressMonthNames(units));
  SplitSearch<HorizonEvent>(static_cast<int>(units.size()), run, &result.events, &result.failure,
                            printEvent ? &printing : nullptr, &result.printed,
                            sink ? &handOver : nullptr);
  ciChart[kCurrentChart] = main;
  castChart(castOptionsOf(us, is));
  return result;
}
