// The horizon event search: azimuth and altitude of every object at evenly
// spaced moments of the day, each crossing of the horizon or the meridian
// placed within its step by linear interpolation.
#include "searches/horizon_search.h"
#include "searches/event_order.h"
#include "searches/exact_times.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "core/signs.h"
#include "searches/search_warnings.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;

// One step: positions, and azimuth and altitude of the objects searched.
struct Sky {
  double lon[kObjectCount], lat[kObjectCount], vel[kObjectCount];
  double az[kObjectCount], alt[kObjectCount];
  double ramcRad;
  ExactHorizonFrame exact;  // with --exact: the frame of the exact times
};

bool Searched(int obj) { return obj >= 1 && !restrictObject[obj] && !isComputedPoint(obj); }

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

void Take(Sky *s, double placeLatDeg) {
  s->ramcRad = chartRamcRad();
  if (us.exactTimes) s->exact = exactHorizonFrame();
  for (int i = 0; i <= kLastObject; i++) {
    s->lon[i] = cp0.longitude[i];
    s->lat[i] = cp0.latitude[i];
    s->vel[i] = cp0.velocity[i];
    if (Searched(i))
      horizonOfStored(s->lon[i], s->lat[i], placeLatDeg, s->ramcRad, &s->az[i], &s->alt[i]);
  }
}

ExactStepView ViewOf(const Sky &s) {
  ExactStepView v{s.lon, s.lat, s.vel, nullptr, s.exact.ramcRad, !restrictObject[oSun]};
  v.obliquityRad = s.exact.obliquityRad;
  return v;
}

// The events of the day with _s, _sr and _YH off and slot 2 kept.
std::vector<HorizonEvent> ScanDay() {
  std::vector<HorizonEvent> events;
  const ChartInfo main = ciChart[kMainChart];
  ScopedValue<bool> sidereal(us.sidereal, false);
  ScopedValue<bool> equatorial(us.rightAscension, false);
  ScopedValue<bool> polarHouses(us.polarHouses, false);
  ScopedValue<ChartInfo> slot2(ciChart[kSlot2]);
  const int steps = 4 * us.searchDivisions;
  const double placeLatDeg = unpack(main.latitude);

  auto castAt = [&](double hours) {
    ciChart[kCurrentChart] = main;
    ciChart[kCurrentChart].time = pack(hours);
    castChart(castOptionsOf(us, is));
  };
  static Sky buffers[2];
  Sky *prev = &buffers[0], *cur = &buffers[1];
  castAt(0.0);
  Take(cur, placeLatDeg);
  for (int k = 1; k <= steps; k++) {
    castAt(24.0 * k / steps);
    std::swap(prev, cur);
    Take(cur, placeLatDeg);
    size_t found = events.size();
    for (int i = 1; i <= kLastObject; i++) {
      if (!Searched(i)) continue;
      const double A0 = prev->az[i], h0 = prev->alt[i], A1 = cur->az[i], h1 = cur->alt[i];
      int kind = 0;
      double f = 0.0, value = 0.0;
      if ((h0 > 0.0) != (h1 > 0.0)) {
        f = std::fabs(h0) / (std::fabs(h0) + std::fabs(h1));
        value = norm360(A0 + signedDifference(A0, A1) * f);
        kind = arcDistance(value, 180.0) < 90.0 ? kSets : kRises;
      } else if (sgn(signedDifference(A0, 90.0)) != sgn(signedDifference(A1, 90.0))) {
        // The azimuth passed 90 or 270: the object is on the meridian.
        double x = arcDistance(A0, 90.0) < 90.0 ? 90.0 : 270.0;
        f = arcDistance(A0, x) / arcDistance(A0, A1);
        value = h0 + (h1 - h0) * f;
        // Upper or lower passage by the hour angle: where the azimuth alone
        // would say, the Sun culminating in the north at southern places
        // would be taken for its lower passage.
        double ra0, ra1, dec;
        equatorialOfStored(prev->lon[i], prev->lat[i], 0.0, &ra0, &dec);
        equatorialOfStored(cur->lon[i], cur->lat[i], 0.0, &ra1, &dec);
        double H0 = (prev->ramcRad - ra0) * kDegPerRad, H1 = (cur->ramcRad - ra1) * kDegPerRad;
        double H = H0 + signedDifference(norm360(H0), norm360(H1)) * f;
        bool lower = std::cos(H * kRadPerDeg) < 0.0;
        kind = lower ? kNadirs : kZeniths;
      }
      if (!kind) continue;
      if ((kind == kRises && us.restrictRise) || (kind == kZeniths && us.restrictZenith) ||
          (kind == kSets && us.restrictSet) || (kind == kNadirs && us.restrictNadir))
        continue;
      double L0 = prev->lon[i], L1 = cur->lon[i];
      events.push_back(HorizonEvent{i, kind, (k - 1 + f) / steps * kMinutesPerDay,
                                    signOf(norm360(L0 + signedDifference(L0, L1) * f)),
                                    sgn(cur->vel[i]) + sgn(prev->vel[i]), value, main.month,
                                    main.day, main.year});
    }
    if (us.exactTimes && events.size() > found)
      refineHorizonStep(&events, found, ViewOf(*prev), ViewOf(*cur), placeLatDeg,
                        (k - 1) * kMinutesPerDay / steps, k * kMinutesPerDay / steps,
                        [&](double minutes, ExactValue value, const int *objs, int count,
                            double *values, double *rates) {
                          castWithOnly(objs, count, [&] { castAt(minutes / 60.0); });
                          readExactValues(value, objs, count, placeLatDeg, values, rates);
                        });
  }
  SortByTime(&events, 0);
  return events;
}

}  // namespace

std::vector<HorizonEvent> computeHorizonEvents() {
  OnceWarnings warnings;
  std::vector<HorizonEvent> events = ScanDay();
  ciChart[kCurrentChart] = ciChart[kMainChart];
  castChart(castOptionsOf(us, is));
  return events;
}
