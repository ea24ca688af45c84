// Ranking the aspects of a chart by power and ordering its midpoints: the
// scan of the grid, the weights of the objects and the repeated selection
// the lists have always used, so that equal keys keep their scan order.
#include "meaning/aspect_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/objects.h"
#include "core/relation_modes.h"
#include "meaning/influences.h"

namespace {

constexpr int kMinutesPerSign = 1800;
constexpr int kMinutesPerCircle = 21600;

// Weight of an object of the current (or first) chart.
double chartWeight(int o) { return isStar(o) ? kStarWeight : positionPower[o]; }

// Weight of an object of the second chart of a comparison.
double chart2Weight(int o) {
  if (isStar(o)) return kStarWeight;
  switch (is.relationMode) {
    case kModeTransits: return transitInfluence[o];
    case kModeComparison: return chart2Power[o];
    case kModeProgressions: return positionPower[o];
    default: return objectInfluence[o];
  }
}

// One aspect or midpoint of a list: the two objects, its cell, its key
// (power units for aspects, zodiac minutes for midpoints) and for aspects
// whether it applies.
struct Entry {
  int obj1, obj2;
  int cell;
  int key;
  bool applying;
};

// Whether the aspect k of a at La moving Va and b at Lb moving Vb applies,
// from the exact separation (the grid keeps only whole minutes).
bool isApplying(int k, double laDeg, double lbDeg, double vaRadPerDay, double vbRadPerDay) {
  if (us.charts.parallelAspects) return false;
  double eDeg = arcDistance(laDeg, lbDeg) - aspectAngle[k];
  return applyingOrb(eDeg, laDeg, lbDeg, vaRadPerDay, vbRadPerDay) < 0.0;
}

// Strongest first: the entries with keys from 0 up to below the bound, by
// key from the highest, entries of equal key in scan order (what picking
// the first highest entry again and again gives, in n log n rather than n
// squared: a midpoint list with the stars holds thousands of entries). Calls
// take(entry) for each in turn.
template <typename Take>
void SelectDescending(const std::vector<Entry> &entries, Take take) {
  std::vector<const Entry *> picks;
  for (const Entry &e : entries)
    if (e.key >= 0 && e.key < kPowerBoundUnits) picks.push_back(&e);
  std::stable_sort(picks.begin(), picks.end(),
                   [](const Entry *x, const Entry *y) { return x->key > y->key; });
  for (const Entry *e : picks) take(*e);
}

// The same ascending, keys from 0 up to below a whole circle.
template <typename Take>
void SelectAscending(const std::vector<Entry> &entries, Take take) {
  std::vector<const Entry *> picks;
  for (const Entry &e : entries)
    if (e.key >= 0 && e.key < kMinutesPerCircle) picks.push_back(&e);
  std::stable_sort(picks.begin(), picks.end(),
                   [](const Entry *x, const Entry *y) { return x->key < y->key; });
  for (const Entry *e : picks) take(*e);
}

AspectRanking rankEntries(const std::vector<Entry> &entries) {
  AspectRanking r;
  SelectDescending(entries, [&r](const Entry &e) {
    int k = grid->code[e.cell];
    r.aspects.push_back({e.obj1, e.obj2, k, grid->value[e.cell], e.key, e.applying});
    AspectCounts &c = r.counts;
    c.count++;
    c.power += e.key * kPowerPerUnit;
    c.perAspect[k]++;
    c.perObject[e.obj1]++;
    c.perObject[e.obj2]++;
  });
  return r;
}

int midpointKey(int cell) { return (grid->code[cell] - 1) * kMinutesPerSign + grid->value[cell]; }

// The whole-minute distance between two longitudes.
int spanMinutes(double aDeg, double bDeg) {
  return static_cast<int>(arcDistance(aDeg, bDeg) * 60.0);
}

// _ma: the aspects that object k makes to the midpoint of i and j. Every
// object that takes part is tried, the last star (115) included.
std::vector<MidpointAspect> midpointAspects(int i, int j, double midDeg) {
  std::vector<MidpointAspect> found;
  for (int k = 0; k <= kLastObject; k++) {
    if (leftOutOfLists(k)) continue;
    for (int a = us.aspectCount; a >= 1; a--) {
      if (!admissible(k, a, i)) continue;
      double difference = arcDistance(cp0.longitude[k], midDeg) - aspectAngle[a];
      if (!(std::fabs(difference) < orb(k, i, a, gridOptionsOf(us, is)))) continue;
      if (us.charts.applyingOrbs) {
        double meanVelocity = (cp0.velocity[i] + cp0.velocity[j]) / 2.0;
        double s1 = meanVelocity - cp0.velocity[k] >= 0.0 ? 1.0 : -1.0;
        double s2 = signedDifference(cp0.longitude[k], midDeg) >= 0.0 ? 1.0 : -1.0;
        double s3 = difference < 0.0 ? -1.0 : 1.0;
        difference = std::fabs(difference) * s1 * s2 * s3;
      }
      const int orbMin = static_cast<int>(difference * 60.0);
      const double midpointWeight = std::sqrt(chartWeight(i) * chartWeight(j));
      found.push_back({k, a, orbMin,
                       aspectPowerUnits(chartWeight(k), midpointWeight, a, orbMin,
                                        orb(k, i, a, gridOptionsOf(us, is)))});
    }
  }
  return found;
}

void countMidpoint(MidpointCounts &c, const ListedMidpoint &m) {
  c.count++;
  c.perSign[m.sign]++;
  c.spanMin += m.spanMin;
}

}  // namespace

int aspectPowerUnits(double weight1, double weight2, int aspect, int orbMin, double maxOrbDeg) {
  double product = weight1 * weight2;
  if (!(product >= 0.0)) return -1;
  double factor = maxOrbDeg > 0.0 ? 1.0 - (std::abs(orbMin) / 60.0) / maxOrbDeg : 0.0;
  factor *= aspectInfluence[aspect];
  double x = std::sqrt(product) * factor * 500.0;
  if (!(x == x)) return -1;
  if (x > 1e9) x = 1e9;
  if (x < -1e9) x = -1e9;
  int units = static_cast<int>(x);
  if (us.charts.parallelAspects) units /= 4;
  return units;
}

bool leftOutOfLists(int o) { return restrictObject[o] || o == us.centerObject; }

bool chart2LeftOutOfLists(int o) {
  if (o == us.centerObject) return true;
  return is.relationMode == kModeTransits ? restrictTransit[o] != 0 : restrictObject[o] != 0;
}

AspectRanking rankChartAspects() {
  computeInfluences();
  // Every aspect of the grid in scan order, with its power.
  std::vector<Entry> entries;
  for (int i = 1; i <= kLastObject; i++) {
    if (leftOutOfLists(i)) continue;
    for (int j = 0; j < i; j++) {
      if (leftOutOfLists(j)) continue;
      int cell = gridIndex(j, i);
      int k = grid->code[cell];
      if (k == 0) continue;
      int units = aspectPowerUnits(chartWeight(j), chartWeight(i), k, grid->value[cell],
                                   orb(j, i, k, gridOptionsOf(us, is)));
      bool applying = isApplying(k, cp0.longitude[j], cp0.longitude[i], cp0.velocity[j],
                                 cp0.velocity[i]);
      entries.push_back({j, i, cell, units, applying});
    }
  }
  return rankEntries(entries);
}

AspectRanking rankComparisonAspects() {
  std::vector<Entry> entries;
  for (int c = 0; c <= kLastObject; c++) {  // chart 2
    if (chart2LeftOutOfLists(c)) continue;
    for (int r = 0; r <= kLastObject; r++) {  // chart 1
      if (leftOutOfLists(r)) continue;
      int cell = gridIndex(c, r);
      int k = grid->code[cell];
      if (k == 0) continue;
      int units = aspectPowerUnits(chartWeight(r), chart2Weight(c), k, grid->value[cell],
                                   orb(c, r, k, gridOptionsOf(us, is)));
      bool applying = isApplying(k, cp2.longitude[c], cp1.longitude[r], cp2.velocity[c],
                                 cp1.velocity[r]);
      entries.push_back({r, c, cell, units, applying});
    }
  }
  return rankEntries(entries);
}

MidpointListing listChartMidpoints(bool withAspects) {
  if (withAspects) computeInfluences();
  std::vector<Entry> entries;
  for (int i = 0; i < kLastObject; i++) {
    if (leftOutOfLists(i)) continue;
    for (int j = i + 1; j <= kLastObject; j++) {
      if (leftOutOfLists(j)) continue;
      int cell = gridIndex(j, i);
      entries.push_back({i, j, cell, midpointKey(cell), false});
    }
  }
  MidpointListing listing;
  SelectAscending(entries, [&](const Entry &e) {
    ListedMidpoint m{e.obj1, e.obj2, e.key, grid->code[e.cell],
                     spanMinutes(cp0.longitude[e.obj1], cp0.longitude[e.obj2]), {}};
    if (withAspects) m.aspects = midpointAspects(e.obj1, e.obj2, e.key / 60.0);
    countMidpoint(listing.counts, m);
    listing.midpoints.push_back(std::move(m));
  });
  return listing;
}

MidpointListing listComparisonMidpoints() {
  std::vector<Entry> entries;
  for (int r = 0; r <= kLastObject; r++) {  // chart 1
    if (leftOutOfLists(r)) continue;
    for (int c = 0; c <= kLastObject; c++) {  // chart 2
      if (chart2LeftOutOfLists(c)) continue;
      int cell = gridIndex(c, r);
      entries.push_back({r, c, cell, midpointKey(cell), false});
    }
  }
  MidpointListing listing;
  SelectAscending(entries, [&](const Entry &e) {
    ListedMidpoint m{e.obj1, e.obj2, e.key, grid->code[e.cell],
                     spanMinutes(cp1.longitude[e.obj1], cp2.longitude[e.obj2]), {}};
    countMidpoint(listing.counts, m);
    listing.midpoints.push_back(std::move(m));
  });
  return listing;
}
