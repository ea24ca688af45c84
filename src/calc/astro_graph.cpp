// Astro-graph lines: meridian longitudes from the right ascension less the
// meridian's, rising and setting longitudes from the ascensional difference
// at each latitude, crossings by linear interpolation between latitudes.
#include "calc/astro_graph.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "core/settings.h"

namespace {

constexpr double kTopLatDeg = 80.0;  // the ladder runs from 80 north to 80 south

int sgn(double x) { return (x > 0.0) - (x < 0.0); }

// A longitude in radians brought into (-pi, pi], in degrees.
double westLongitudeDeg(double rad) {
  if (rad < 0.0) rad += kTwoPi;
  if (rad > kPi) rad -= kTwoPi;
  return rad * kDegPerRad;
}

// The rising and setting values of one row for every object, previous and
// current, as the crossing search needs them.
struct LineState {
  std::vector<double> rise0, rise1, set0, set1;  // NaN: none
};

void searchCrossings(const AstroGraph &g, const LineState &s, double latDeg, int stepDeg,
                     std::vector<AstroGraphCrossing> *out) {
  size_t n = g.objects.size();
  for (size_t i = 0; i < n; i++) {
    for (size_t j = 0; j < n; j++) {
      for (int line = 0; line < 2; line++) {
        double p0 = line == 0 ? s.rise0[i] : s.set0[i];
        double p1 = line == 0 ? s.rise1[i] : s.set1[i];
        AstroGraphLine firstLine = line == 0 ? kLineRising : kLineSetting;
        for (int k = 0; k < 2; k++) {
          // The meridian lines of J.
          if (out->size() < kMaxAstroGraphCrossings) {
            double x = k == 0 ? g.objects[j].midheavenLonDeg : g.objects[j].nadirLonDeg;
            if (!std::isnan(p0) && !std::isnan(p1) && std::fabs(p0 - p1) < 180.0 &&
                sgn(x - p1) != sgn(x - p0)) {
              out->push_back(AstroGraphCrossing{
                  latDeg + stepDeg * std::fabs(x - p1) / std::fabs(p0 - p1), x,
                  g.objects[i].obj, firstLine, g.objects[j].obj,
                  k == 0 ? kLineMidheaven : kLineNadir});
            }
          }
          // The rising (k 0) or setting (k 1) line of another object.
          if (out->size() < kMaxAstroGraphCrossings && i < j) {
            double q0 = k == 0 ? s.rise0[j] : s.set0[j];
            double q1 = k == 0 ? s.rise1[j] : s.set1[j];
            if (!std::isnan(p0) && !std::isnan(p1) && !std::isnan(q0) && !std::isnan(q1) &&
                std::fabs(p0 - p1) + std::fabs(q0 - q1) < 180.0 && sgn(q1 - p1) != sgn(q0 - p0)) {
              double f = std::fabs(p1 - q1) / (std::fabs(p1 - q1) + std::fabs(p0 - q0));
              out->push_back(AstroGraphCrossing{latDeg + stepDeg * f, p1 + f * (p0 - p1),
                                                g.objects[i].obj, firstLine, g.objects[j].obj,
                                                k == 0 ? kLineRising : kLineSetting});
            }
          }
        }
      }
    }
  }
}

}  // namespace

AstroGraph computeAstroGraph(double placeLonDeg, int stepDeg, bool crossings) {
  AstroGraph g;
  if (stepDeg < 1) stepDeg = 1;
  double lonDeg = placeLonDeg < 0.0 ? placeLonDeg + 360.0 : placeLonDeg;
  double ramc, mcDec;
  chartEquatorial(oMidheaven, &ramc, &mcDec);
  for (int obj = 1; obj <= kLastObject; obj++) {
    if (restrictObject[obj] || isComputedPoint(obj)) continue;
    AstroGraphObject o{};
    o.obj = obj;
    chartEquatorial(obj, &o.raRad, &o.decRad);
    double d = ramc - o.raRad;
    if (d < 0.0) d += kTwoPi;
    if (d > kPi) d -= kTwoPi;
    o.midheavenLonDeg = d * kDegPerRad + lonDeg;
    if (o.midheavenLonDeg > 180.0) o.midheavenLonDeg -= 360.0;
    o.nadirLonDeg = o.midheavenLonDeg + 180.0;
    if (o.nadirLonDeg > 180.0) o.nadirLonDeg -= 360.0;
    g.objects.push_back(o);
  }

  size_t n = g.objects.size();
  const double none = NAN;
  LineState s{std::vector<double>(n, none), std::vector<double>(n, none),
              std::vector<double>(n, none), std::vector<double>(n, none)};
  double greenwichRad = norm360(ramc * kDegPerRad + lonDeg) * kRadPerDeg;
  for (int lat = static_cast<int>(kTopLatDeg); lat >= -static_cast<int>(kTopLatDeg);
       lat -= stepDeg) {
    AstroGraphRow row{static_cast<double>(lat), std::vector<double>(n, none),
                      std::vector<double>(n, none)};
    double phi = lat * kRadPerDeg;
    for (size_t i = 0; i < n; i++) {
      const AstroGraphObject &o = g.objects[i];
      double k = std::tan(phi) * std::tan(o.decRad);
      if (k * k > 1.0) {
        // Neither rising nor setting here: no segment reaches this row.
        s.rise0[i] = s.set0[i] = none;
        continue;
      }
      double a = std::asin(k);
      double t = o.raRad - a;
      if (t < 0.0) t += kTwoPi;
      t -= kHalfPi;
      if (t < 0.0) t += kTwoPi;
      s.rise0[i] = s.rise1[i];
      s.rise1[i] = row.risingLonDeg[i] = westLongitudeDeg(greenwichRad - t);
      t = o.raRad + a + kHalfPi;
      s.set0[i] = s.set1[i];
      s.set1[i] = row.settingLonDeg[i] = westLongitudeDeg(greenwichRad - t);
    }
    if (crossings) searchCrossings(g, s, lat, stepDeg, &g.crossings);
    g.rows.push_back(row);
  }
  // North first; equal latitudes keep the order in which they were found.
  for (size_t i = 1; i < g.crossings.size(); i++) {
    AstroGraphCrossing c = g.crossings[i];
    size_t j = i;
    for (; j > 0 && g.crossings[j - 1].latDeg < c.latDeg; j--) g.crossings[j] = g.crossings[j - 1];
    g.crossings[j] = c;
  }
  return g;
}
