// Object powers and dispositors: the position power of every planet from
// its house, dignities and the chains of dispositors, and the tables of the
// influence chart (_j, _j0), which add aspect and parallel powers and spread
// the total over the signs and houses.
#include "meaning/influences.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"

double positionPower[kLastPlanetLike + 1];
double chart2Power[kLastPlanetLike + 1];
double totalPower[kLastPlanetLike + 1];
int signDispositorDepth[kLastPlanetLike + 1];
int houseDispositorDepth[kLastPlanetLike + 1];
int cuspDispositorDepth[kLastPlanetLike + 1];

namespace {

// Entries of the influence tables beyond the objects and houses.
constexpr int kRulingSignBonus = 42;       // in objectInfluence
constexpr int kExaltationSignBonus = 43;   // in objectInfluence
constexpr int kRulingHouseBonus = 13;      // in houseInfluence
constexpr int kExaltationHouseBonus = 14;  // in houseInfluence

constexpr double kAspectPowerFactor = 0.6;
constexpr double kParallelPowerFactor = 0.15;
constexpr int kLastParallelObject = 20;    // parallels count among objects 1..20

bool hasPowerEntry(int o) { return o >= 1 && o <= kLastPlanetLike; }

// Signs 1..12 whatever the position holds, so that they can index the tables.
int signOfObject(int o) { return signOf(cp0.longitude[o]); }
int cuspSignOfHouse(int h) { return signOf(cp0.cusp[wrapSign(h)]); }
int houseOfObject(int o) { return wrapSign(cp0.house[o]); }

// Dispositor depths of one kind: disp[o] is the dispositor of o (the ruler of
// its sign, of its house's natural sign, or of its cusp sign).
void dispositorDepths(const int *disp, int *depth) {
  int alive[kObjectCount] = {0};
  bool mark[kObjectCount];
  bool ruler[kLastPlanetLike + 1];
  for (int o = 1; o <= kLastPlanetLike; o++) {
    alive[o] = 1;
    ruler[o] = isSignRuler(o);
  }
  // Objects no ruler-capable object points at fall away, sweep by sweep,
  // until only the cycles stay.
  for (bool changed = true; changed;) {
    changed = false;
    std::memset(mark, 0, sizeof mark);
    for (int o = 1; o <= kLastPlanetLike; o++)
      if (alive[o] && ruler[o]) mark[disp[o]] = true;
    for (int o = 1; o <= kLastPlanetLike; o++)
      if (alive[o] && ruler[o] && !mark[o]) {
        alive[o] = 0;
        changed = true;
      }
  }
  for (int o = 1; o <= kLastPlanetLike; o++)
    if (!ruler[o]) alive[o] = 0;
  // Each chain counts up from its cycle. A chain whose end is not an object
  // 1..41 (a sign ruled by Earth or a star) never reaches a depth; it keeps
  // 0 and the sweeps stop when one makes no progress.
  for (bool progress = true, pending = true; pending && progress;) {
    pending = progress = false;
    for (int o = 1; o <= kLastPlanetLike; o++) {
      if (!ruler[o] || alive[o]) continue;
      if (alive[disp[o]]) {
        alive[o] = alive[disp[o]] + 1;
        progress = true;
      } else {
        pending = true;
      }
    }
  }
  for (int o = 1; o <= kLastPlanetLike; o++) depth[o] = alive[o];
}

// A dispositor's depth under a square root; a depth that was never reached
// counts as 1.
double depthRoot(int depth) { return std::sqrt(depth > 0 ? static_cast<double>(depth) : 1.0); }

// Dignity value of object o in sign s for a house term: ruling and
// exaltation house bonuses, or a share of the influence taken off for fall
// and debility.
double houseDignity(int o, int s) {
  double infl = objectInfluence[o];
  switch (dignityLetter(o, s)) {
    case 'R': return 0.5 * houseInfluence[kRulingHouseBonus];
    case 'e': return 0.5 * houseInfluence[kExaltationHouseBonus];
    case 'F': return -0.25 * infl;
    case 'd': return -infl / 6.0;
    default: return 0.0;
  }
}

// Share that o gives its house (or cusp-sign) dispositor r.
double houseShare(int o, const int *depthOfKind, int r) {
  if (!isSignRuler(o)) return objectInfluence[o] / 6.0;
  if (depthOfKind[o] == 1) return 0.25 * houseInfluence[kRulingHouseBonus];
  return objectInfluence[o] / (4.0 * depthRoot(depthOfKind[r]));
}

// Adds amount to the power of ruler r when r has an entry.
void addToRuler(int r, double amount) {
  if (hasPowerEntry(r)) positionPower[r] += amount;
}

// The sum over eligible pairs of the aspect cells in the grid, weighted by
// the position powers, into power[1..41]; objects above lastObject and the
// centre object (which the grid leaves out) do not take part.
void aspectPowers(const double *pos, double factor, int lastObject, double *power) {
  for (int i = 1; i <= lastObject; i++) {
    if (!isEligibleObject(i) || i == us.centerObject) continue;
    for (int j = 1; j <= lastObject; j++) {
      if (j == i || !isEligibleObject(j) || j == us.centerObject) continue;
      int index = i < j ? gridIndex(i, j) : gridIndex(j, i);
      int k = grid->code[index];
      if (k == 0) continue;
      double v = std::fabs(static_cast<double>(grid->value[index]));
      power[i] += std::sqrt(pos[i] * pos[j]) * (1.0 - v / 60.0 / orb(j, i, k, gridOptionsOf(us, is))) *
                  aspectInfluence[k] * factor;
    }
  }
}

// Scales the twelve values so that they add up to total (left alone when
// they add up to nothing).
void scaleTo(double *values, double total) {
  double sum = 0.0;
  for (int s = 1; s <= kSignCount; s++) sum += values[s];
  if (sum == 0.0) return;
  for (int s = 1; s <= kSignCount; s++) values[s] = values[s] / sum * total;
}

// The element and mode sums and the ranks of twelve sign or house powers.
void completeTwelve(TwelvePowers *t) {
  rankValues(t->power, t->rank, kSignCount);
  for (int e = 0; e < 4; e++) t->element[e] = t->power[e + 1] + t->power[e + 5] + t->power[e + 9];
  for (int m = 0; m < 3; m++)
    t->mode[m] = t->power[m + 1] + t->power[m + 4] + t->power[m + 7] + t->power[m + 10];
}

}  // namespace

// isSignRuler
// Given:    o   an object; signRuler (sign to ruling object)
// Returned: whether the sign-ruler table names o as the ruler of a sign
bool isSignRuler(int o) {
  for (int s = 1; s <= kSignCount; s++)
    if (signRuler[s] == o) return true;
  return false;
}

// isEligibleObject
// Given:    o   an object; restrictObject
// Returned: whether o takes part in the power tables: an unrestricted object
//           1..41 other than Fortune, Vertex, East Point and the cusps
bool isEligibleObject(int o) {
  if (o < oSun || o > kLastPlanetLike) return false;
  if (isComputedPoint(o)) return false;
  return !restrictObject[o];
}

// rankValues
// Given:    values[1..n]   the values to rank
//           n              12 (signs or houses) or 41 (objects)
//           restrictObject (through isEligibleObject when n is not 12)
// Returned: ranks[1..n]    1 for the largest value, then 2, ...; indices
//                          that do not take part hold -1
// Notes:    Of equal values the lower index ranks first. Every index that
//           takes part gets a rank, also one whose value is -1 or below
//           (possible only with negative influences set by _Yj), which a
//           search seeded with -1 would never pick and leave at -1.
void rankValues(const double *values, int *ranks, int n) {
  auto takesPart = [n](int j) { return n == kSignCount || isEligibleObject(j); };
  for (int i = 1; i <= n; i++) ranks[i] = -1;
  int c = 0;
  for (int i = 1; i <= n; i++) {
    if (!takesPart(i)) continue;
    c++;
    int best = 0;
    for (int j = 1; j <= n; j++)
      if (takesPart(j) && ranks[j] < 0 && (best == 0 || values[j] > values[best])) best = j;
    if (best) ranks[best] = c;
  }
}

namespace {

// The dispositor depths of the last computeInfluences.
void castDispositorDepths() {
  const Dispositors d = computeDispositors();
  for (int o = 0; o <= kLastPlanetLike; o++) {
    signDispositorDepth[o] = d.depth[0][o];
    houseDispositorDepth[o] = d.depth[1][o];
    cuspDispositorDepth[o] = d.depth[2][o];
  }
}

}  // namespace

Dispositors computeDispositors() {
  Dispositors d{};
  ScopedValue<ChartPositions> chart(cp0);
  ScopedValue<decltype(restrictObject)> restrictions(restrictObject);
  ScopedValue<bool> uranians(us.includeUranians, true);
  ScopedValue<int> stars(us.includeStars, 0);
  for (int o = 1; o <= kLastPlanetLike; o++)
    if (isSignRuler(o)) restrictObject[o] = 0;
  castChart(castOptionsOf(us, is));

  // Dispositors by sign, by house and by the sign on the house cusp.
  for (int o = 1; o <= kLastPlanetLike; o++) {
    d.of[0][o] = signRuler[signOfObject(o)];
    d.of[1][o] = signRuler[houseOfObject(o)];
    d.of[2][o] = signRuler[cuspSignOfHouse(houseOfObject(o))];
  }
  // Rulers outside the object range (possible through _Yr) end a chain.
  for (auto &disp : d.of)
    for (int o = 1; o <= kLastPlanetLike; o++)
      if (disp[o] < 0 || disp[o] > kLastPlanetLike) disp[o] = 0;
  for (int k = 0; k < 3; k++) dispositorDepths(d.of[k], d.depth[k]);
  return d;
}

// computeInfluences
// Given:    ciChart[0] (cast once more), cp0, restrictObject, us, signRuler,
//           the object rulership, influence and house-influence tables
// Returned: positionPower[1..41]; signDispositorDepth, houseDispositorDepth,
//           cuspDispositorDepth
// Notes:    The dispositor chains are followed on a cast with the uranians
//           on, the stars off and every ruling object computed; cp0, the
//           restrictions, _u and _U are put back before the powers are
//           added up on the chart as it was.
void computeInfluences() {
  castDispositorDepths();

  // Objects that take part start at 0, the others at their base influence.
  for (int o = 1; o <= kLastPlanetLike; o++)
    positionPower[o] = isEligibleObject(o) ? 0.0 : objectInfluence[o];
  double houseFactor = us.houseSystem == kNoHouses ? 0.0 : 1.0;

  // House, dignities and the shares for the dispositors.
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    double infl = objectInfluence[o];
    int s = signOfObject(o), h = houseOfObject(o), c = cuspSignOfHouse(h);
    positionPower[o] += houseInfluence[h] + 1.5 * infl;
    double b;
    switch (dignityLetter(o, s)) {
      case 'R': b = objectInfluence[kRulingSignBonus]; break;
      case 'e': b = objectInfluence[kExaltationSignBonus]; break;
      case 'F': b = -0.5 * infl; break;
      case 'd': b = -infl / 3.0; break;
      default: b = 0.0; break;
    }
    b += houseDignity(o, h) + houseDignity(o, c);
    positionPower[o] += b;

    bool ruler = isSignRuler(o);
    int r = signRuler[s];
    if (r != o && hasPowerEntry(r)) {
      if (!ruler)
        positionPower[r] += infl / 3.0;
      else if (signDispositorDepth[o] == 1)
        positionPower[r] += 0.5 * objectInfluence[kRulingSignBonus];
      else
        positionPower[r] += infl / (2.0 * depthRoot(signDispositorDepth[r]));
    }
    r = signRuler[h];
    if (r != o && hasPowerEntry(r)) positionPower[r] += houseShare(o, houseDispositorDepth, r);
    r = signRuler[c];
    if (r != o && hasPowerEntry(r))
      positionPower[r] += houseFactor * houseShare(o, cuspDispositorDepth, r);
  }
  // The rulers of the cusp signs.
  for (int h = 1; h <= kSignCount; h++)
    addToRuler(signRuler[cuspSignOfHouse(h)], 0.5 * houseInfluence[h]);
  // The powers of the eligible objects are divided by three.
  for (int o = 1; o <= kLastPlanetLike; o++)
    if (isEligibleObject(o)) positionPower[o] /= 3.0;
}

void computeChart2Influences() {
  ScopedValue<decltype(positionPower)> chart1(positionPower);
  computeInfluences();
  std::memcpy(chart2Power, positionPower, sizeof chart2Power);
}

// computeInfluenceTable
// Given:    withSigns   also the sign, house and aspect balance tables (_j0)
//           cp0, restrictObject, us (_b, _A), the influence, rulership and
//           aspect tables
// Returned: *t filled; totalPower[1..41]; false when the aspect grid could
//           not be had (the tables are then incomplete)
// Notes:    Computes the position powers and builds the grid twice (aspects,
//           then parallels); the parallel setting is put back.
bool computeInfluenceTable(InfluenceTable *t, bool withSigns) {
  *t = InfluenceTable{};
  ScopedValue<bool> parallels(us.charts.parallelAspects, false);

  // Position powers.
  computeInfluences();
  double *pos = t->position, *asp = t->aspect, *par = t->parallel, *total = t->total;
  for (int o = 0; o <= kLastPlanetLike; o++) pos[o] = positionPower[o];

  // Aspect powers, then parallel powers among the planets only.
  if (!buildChartGrid(gridOptionsOf(us, is))) return false;
  aspectPowers(pos, kAspectPowerFactor, kLastPlanetLike, asp);
  us.charts.parallelAspects = true;
  bool built = buildChartGrid(gridOptionsOf(us, is));
  if (built) aspectPowers(pos, kParallelPowerFactor, kLastParallelObject, par);
  us.charts.parallelAspects = parallels.saved();
  if (!built) return false;

  // Totals.
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    total[o] = pos[o] + asp[o] + par[o];
    totalPower[o] = total[o];
    t->sumPosition += pos[o];
    t->sumAspect += asp[o];
    t->sumParallel += par[o];
  }
  double grand = t->sumParallel + t->sumAspect + t->sumPosition;
  t->grand = grand;
  rankValues(pos, t->rankPosition, kLastPlanetLike);
  rankValues(asp, t->rankAspect, kLastPlanetLike);
  rankValues(par, t->rankParallel, kLastPlanetLike);
  rankValues(total, t->rankTotal, kLastPlanetLike);
  if (!withSigns) return true;
  t->withSigns = true;

  // The signs.
  bool nodeTerms = us.useEphemerisFiles && !restrictObject[oNode];
  double *signPower = t->signs.power;
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    double v = total[o];
    int h = houseOfObject(o);
    signPower[signOfObject(o)] += v / 2.0;
    signPower[h] += v / 8.0;
    signPower[cuspSignOfHouse(h)] += v / 8.0;
    if (objectRule[o]) signPower[objectRule[o]] += v / 6.0;
    if (objectCoRule[o]) signPower[objectCoRule[o]] += v / 8.0;
  }
  if (nodeTerms) {
    signPower[opposite(signOfObject(oNode))] += total[oNode] / 3.0;
    signPower[opposite(houseOfObject(oNode))] += total[oNode] / 8.0;
  }
  for (int o = oFortune; o <= oEastPoint; o++)
    if (!restrictObject[o]) signPower[signOfObject(o)] += objectInfluence[o];
  scaleTo(signPower, grand);
  completeTwelve(&t->signs);

  // The houses.
  double *housePower = t->houses.power;
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    double v = total[o];
    housePower[houseOfObject(o)] += v / 2.0;
    housePower[signOfObject(o)] += v / 8.0;
    if (objectRule[o]) housePower[objectRule[o]] += v / 6.0;
    if (objectCoRule[o]) housePower[objectCoRule[o]] += v / 8.0;
  }
  if (nodeTerms) {
    housePower[opposite(houseOfObject(oNode))] += total[oNode] / 3.0;
    housePower[opposite(signOfObject(oNode))] += total[oNode] / 8.0;
  }
  for (int o = oFortune; o <= oEastPoint; o++)
    if (!restrictObject[o]) housePower[houseOfObject(o)] += objectInfluence[o];
  for (int h = 1; h <= kSignCount; h++) housePower[h] += houseInfluence[h];
  scaleTo(housePower, grand);
  completeTwelve(&t->houses);

  // The balance of harmonious and tense aspects.
  AspectBalance &sum = t->balanceTotal;
  for (int i = 1; i <= kLastPlanetLike; i++) {
    if (restrictObject[i]) continue;
    AspectBalance b{};
    bool iCusp = isHouseCusp(i);
    for (int j = 1; j <= kLastPlanetLike; j++) {
      if (j == i || restrictObject[j]) continue;
      if (iCusp && isHouseCusp(j)) continue;
      double d = arcDistance(cp0.longitude[i], cp0.longitude[j]);
      for (int k = 1; k <= us.aspectCount; k++) {
        double e = std::fabs(d - aspectAngle[k]);
        double o = orb(i, j, k, gridOptionsOf(us, is));
        if (!(o > e) || !admissible(i, k, j)) continue;
        double p = (1.0 - e / o) * aspectInfluence[k] * std::sqrt(pos[i] * pos[j]);
        if (k == kOpposition || k == kSquare) b.tension -= p;
        if (k == kTrine || k == kSextile) b.harmony += p;
        if (k == 1) b.conjunction += p;
        b.all += p;
      }
    }
    b.sum = b.harmony + b.tension;
    t->balance[i] = b;
    sum.harmony += b.harmony;
    sum.tension += b.tension;
    sum.sum += b.sum;
    sum.conjunction += b.conjunction;
    sum.all += b.all;
  }
  return true;
}
