// Chart casting: from the current chart record and the settings to the
// positions of all 116 objects, the house cusps and the houses, through a
// fixed sequence of computations and transformations.
#include "calc/casting.h"

#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/ephemeris.h"
#include "calc/horizon.h"
#include "calc/houses.h"
#include "calc/packed.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "core/scoped_value.h"
#include "core/settings.h"

double forcedPosition[kObjectCount];
int starDisplayOrder[kStarCount];

namespace {

// Letters of _U that choose the star order.
constexpr int kStarOrderName = 'n';
constexpr int kStarOrderBrightness = 'b';
constexpr int kStarOrderLongitude = 'z';
constexpr int kStarOrderLatitude = 'l';
constexpr int kStarOrderHorizon = 'p';

// Horizon key of each star (degrees), for the star order "p".
double starHorizonKey[kStarCount];

constexpr char kMsgObjectUnavailable[] =
    "The position of %s can not be computed for this chart; it is left out.";
constexpr char kMsgCuspsUnavailable[] =
    "The house cusps can not be computed for this chart; equal houses are shown.";

// Objects this pass leaves out because their positions could not be
// computed (restricted by casting, given back at the end of the pass).
bool unavailableObject[kObjectCount];
// Each such object, and the cusps, are warned about once per run.
bool unavailableWarned[kObjectCount];
bool cuspsWarned = false;

// An object without a position: restricted for the rest of the pass and
// given a harmless place, so that nothing shows or indexes the bad value.
void markUnavailable(int obj) {
  if (!unavailableWarned[obj]) {
    unavailableWarned[obj] = true;
    const char *name = objectName[obj] ? objectName[obj] : "an object";
    ReportWarningF(kMsgObjectUnavailable, name);
  }
  unavailableObject[obj] = true;
  restrictObject[obj] = 1;
  cp0.longitude[obj] = 0.0;
  cp0.latitude[obj] = 0.0;
  cp0.velocity[obj] = kUnknownSpeedRadPerDay;
}

// Whether casting computes object i for the charts: not restricted, a
// uranian body only with _u and a star only with _U (a recast without them
// keeps their restrictions).
bool isShownObject(int i) {
  if (restrictObject[i]) return false;
  if (i >= oFirstUranian && i <= oLastUranian) return us.includeUranians;
  return i < kFirstStar || us.includeStars != 0;
}

// The Arabic parts (_P) read the places of the sign rulers, restricted from
// display or not: casting lifts the restriction of each such ruler while the
// bodies are computed and sets it again before anything else looks at the
// restrictions. Returns which it lifted.
struct LiftedRulers {
  bool lifted[kLastPlanetLike + 1] = {};
};

LiftedRulers liftRulersForParts() {
  LiftedRulers r;
  if (us.partsOrder == 0) return r;
  for (int sign = 1; sign <= kSignCount; sign++) {
    int ruler = signRuler[sign];
    if (ruler < oSun || ruler > kLastPlanetLike || !restrictObject[ruler]) continue;
    r.lifted[ruler] = true;
    restrictObject[ruler] = 0;
  }
  return r;
}

void restoreRulerRestrictions(const LiftedRulers &r) {
  for (int i = 0; i <= kLastPlanetLike; i++)
    if (r.lifted[i]) restrictObject[i] = 1;
}

// A finite angle reduced into [0, 360); norm360 of a tiny negative angle
// rounds up to exactly 360.
double settledAngle(double deg) {
  // Nearly every angle is in range already: casting checks all of them
  // several times.
  if (deg >= 0.0 && deg < 360.0) return deg;
  double x = norm360(deg);
  return x >= 0.0 && x < 360.0 ? x : 0.0;
}

// settlePositions
// Given:    cp0 after any step of casting, lastObject the last object
//           computed by then
// Returned: cp0 with every longitude up to lastObject and every cusp finite
//           in [0, 360), every latitude and velocity finite
// Notes:    An object whose longitude or latitude is not a number (the own
//           formulas far outside their years, a body neither the library
//           nor the own formulas deliver, a broken transformation) is left
//           out of the pass with one warning naming it. Cusps that are
//           not numbers become equal houses from the Ascendant, or from 0
//           Aries when the Ascendant is not a number either.
void settlePositions(int lastObject) {
  bool cuspsBad = false;
  for (int h = 1; h <= kSignCount; h++)
    if (!std::isfinite(cp0.cusp[h])) cuspsBad = true;
  if (cuspsBad) {
    if (!cuspsWarned) {
      cuspsWarned = true;
      ReportWarning(kMsgCuspsUnavailable);
    }
    double first = std::isfinite(cm.ascendantDeg) ? cm.ascendantDeg : 0.0;
    for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = first + kDegPerSign * (h - 1);
  }
  for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = settledAngle(cp0.cusp[h]);
  for (int i = 0; i <= lastObject; i++) {
    if (!std::isfinite(cp0.longitude[i]) || !std::isfinite(cp0.latitude[i])) {
      // An object shown nowhere is left uncomputed at 0.
      if (!isShownObject(i)) {
        cp0.longitude[i] = cp0.latitude[i] = 0.0;
        cp0.velocity[i] = kUnknownSpeedRadPerDay;
      } else {
        markUnavailable(i);
      }
      continue;
    }
    cp0.longitude[i] = settledAngle(cp0.longitude[i]);
    if (!std::isfinite(cp0.velocity[i])) cp0.velocity[i] = kUnknownSpeedRadPerDay;
  }
}

// Right ascension and declination (radians) of an ecliptic position given
// as a stored longitude (sidereal offset included) and latitude in degrees.
// The offset is taken away and the _s extra offset put back, and the fixed
// obliquity used.
void equatorialOf(double lonDeg, double latDeg, double *raRad, double *decRad) {
  *raRad = (lonDeg - cm.siderealOffsetDeg + us.siderealOffset) * kRadPerDeg;
  *decRad = latDeg * kRadPerDeg;
  rotateSpherical(raRad, decRad, kFixedObliquityRad);
}

// True when star a comes before star b (numbers 1..74) in the order chosen.
bool starPrecedes(int order, int a, int b) {
  int oa = kLastPlanetLike + a, ob = kLastPlanetLike + b;
  switch (order) {
    case kStarOrderName: return std::strcmp(objectName[oa], objectName[ob]) < 0;
    case kStarOrderBrightness: return starMagnitude[a - 1] < starMagnitude[b - 1];
    case kStarOrderLongitude: return cp0.longitude[oa] < cp0.longitude[ob];
    case kStarOrderLatitude: return cp0.latitude[oa] > cp0.latitude[ob];
    case kStarOrderHorizon: return starHorizonKey[a - 1] > starHorizonKey[b - 1];
    default: return false;
  }
}

// horizonKeys
// Given:    cp0 star positions (ecliptic, degrees), cm and polarState (the
//           Midheaven as the house system left it),
//           placeLatDeg   the chart's latitude, degrees north positive
// Returned: starHorizonKey   for every star, the longitude (degrees) of its
//           azimuth and altitude turned by a quarter circle about the x axis
// Notes:    The RAMC is the one the horizon charts use (chartRamcRad): in a
//           polar chart it is turned back only where the house system
//           really turned the Midheaven. With _Ze the hour circle stands in
//           for the horizon.
void horizonKeys(double placeLatDeg) {
  const double ramc = chartRamcRad();
  for (int n = 1; n <= kStarCount; n++) {
    int obj = kLastPlanetLike + n;
    double ra, dec;
    equatorialOf(cp0.longitude[obj], cp0.latitude[obj], &ra, &dec);
    double azimuthDeg, altitudeDeg;
    horizonOfEquatorial(ra, dec, placeLatDeg, ramc, us.horizonEquatorial, &azimuthDeg,
                        &altitudeDeg);
    double x = azimuthDeg * kRadPerDeg, y = altitudeDeg * kRadPerDeg;
    rotateSpherical(&x, &y, kHalfPi);
    starHorizonKey[n - 1] = x * kDegPerRad;
  }
}

// castStars
// Given:    shiftDeg      added to the catalogue longitudes: 0 for a
//                         sidereal chart, -A for a tropical one, degrees
//           placeLatDeg   the chart's latitude, degrees
//           cm.t, cm.siderealOffsetDeg, us.useEphemerisFiles (_b),
//           us.includeStars (_U and its order letter)
// Returned: cp0 longitude, latitude (degrees) and velocity of objects
//           42..115; starDisplayOrder
//           everyStar     false: a restricted star may keep its catalogue
//                         place
// Notes:    The catalogue's J2000 equatorial places are turned into the
//           ecliptic and moved by the precession the sidereal term holds.
//           With ephemeris files the library's star file, when it lies in
//           the library's data path, supplies each star it can (and renames
//           it); the rest keep the catalogue place. The library's place
//           costs an ephemeris lookup of the Earth a star, which a search
//           refining one event's moment would pay for all 74.
void castStars(double shiftDeg, double placeLatDeg, bool everyStar) {
  bool fromFile = false;
  if (us.useEphemerisFiles) {
    fromFile = starFileFound(nullptr);
    if (!fromFile && us.showSeconds) ReportEphemerisFile(kStarFileName, -1);
  }
  double julianDayUt = kDaysPerCentury * cm.t + kJulianEpoch1900;
  for (int n = 1; n <= kStarCount; n++) {
    int obj = kLastPlanetLike + n;
    double fileLon, fileLat;
    if (fromFile && (everyStar || !restrictObject[obj]) &&
        starPosition(n, julianDayUt, &fileLon, &fileLat)) {
      cp0.longitude[obj] = norm360(fileLon + cm.siderealOffsetDeg);
      cp0.latitude[obj] = fileLat;
    } else {
      double lon = starRightAscensionDeg(n - 1) * kRadPerDeg;
      double lat = starDeclinationDeg(n - 1) * kRadPerDeg;
      rotateSpherical(&lon, &lat, -kFixedObliquityRad);
      cp0.longitude[obj] = norm360(lon * kDegPerRad - kStarZeroPointDeg + shiftDeg);
      cp0.latitude[obj] = lat * kDegPerRad;
    }
    cp0.velocity[obj] = kStarSpeedRadPerDay;
    starDisplayOrder[n - 1] = n;
  }

  int order = us.includeStars;
  if (order == kStarOrderHorizon) horizonKeys(placeLatDeg);
  if (order == kStarOrderName || order == kStarOrderBrightness || order == kStarOrderLongitude ||
      order == kStarOrderLatitude || order == kStarOrderHorizon) {
    for (int i = 1; i < kStarCount; i++)
      for (int j = i; j > 0 && starPrecedes(order, starDisplayOrder[j], starDisplayOrder[j - 1]);
           j--) {
        int swap = starDisplayOrder[j];
        starDisplayOrder[j] = starDisplayOrder[j - 1];
        starDisplayOrder[j - 1] = swap;
      }
  }
}

// Every object (and with _YU every star, which the filter decides about
// afresh) and every cusp turned into right ascension and declination.
void toRightAscension() {
  bool filterStars = us.includeStars != 0 && us.starsByAspect;
  for (int i = 0; i <= kLastObject; i++) {
    if (restrictObject[i] && !(filterStars && isStar(i))) continue;
    double ra, dec;
    equatorialOf(cp0.longitude[i], cp0.latitude[i], &ra, &dec);
    cp0.longitude[i] = norm360(ra * kDegPerRad);
    cp0.latitude[i] = dec * kDegPerRad;
  }
  for (int h = 1; h <= kSignCount; h++) {
    double ra, dec;
    equatorialOf(cp0.cusp[h], 0.0, &ra, &dec);
    cp0.cusp[h] = norm360(ra * kDegPerRad);
  }
}

// _YU: a star stays in the chart only when it makes one of the first _YUa
// aspects to an unrestricted object 1..41 within the orb of the grid.
void filterStarsByAspect(const GridOptions &orbs) {
  for (int s = kFirstStar; s <= kLastObject; s++) restrictObject[s] = 1;
  for (int s = kFirstStar; s <= kLastObject; s++) {
    bool keep = false;
    for (int j = oSun; j <= kLastPlanetLike && !keep; j++) {
      if (restrictObject[j]) continue;
      double arc = arcDistance(cp0.longitude[s], cp0.longitude[j]);
      for (int k = 1; k <= us.starAspectCount && !keep; k++)
        keep = std::fabs(arc - aspectAngle[k]) < orb(s, j, k, orbs);
    }
    if (keep) restrictObject[s] = 0;
  }
}

// Width of house h (degrees along the shorter arc to the next cusp).
double houseWidth(int h) { return arcDistance(cp0.cusp[h], cp0.cusp[h % kSignCount + 1]); }

// Position within the flipped wheel of a longitude in house h: the house
// becomes a sign and the fraction of the house passed the degree within it.
// A house of no width puts everything at its start.
double flippedLongitude(int h, double lonDeg) {
  double width = houseWidth(h);
  double part = width > 0.0 ? kDegPerSign * arcDistance(cp0.cusp[h], lonDeg) / width : 0.0;
  // houseOf nudges points on a cusp, so a point can lie a hair outside the
  // arc measured here; within a house the part stays below a whole sign.
  if (!(part >= 0.0)) part = 0.0;
  if (part >= kDegPerSign) part = std::nextafter(kDegPerSign, 0.0);
  return signStartDeg(h) + part;
}

// _f: houses shown as signs and signs as houses.
void flipHouses() {
  for (int i = 0; i <= kLastObject; i++) {
    int h = cp0.house[i];
    cp0.house[i] = static_cast<uint8_t>(signOf(cp0.longitude[i]));
    cp0.longitude[i] = flippedLongitude(h, cp0.longitude[i]);
  }
  double cusp[kSignCount + 1];
  for (int s = 1; s <= kSignCount; s++) {
    double p = signStartDeg(s);
    cusp[s] = flippedLongitude(houseOf(p), p);
  }
  for (int s = 1; s <= kSignCount; s++) cp0.cusp[s] = cusp[s];
}

// Fortune, Vertex, East Point and the cusp objects (steps after the bodies).
void computedPoints(double vertexDeg) {
  double sun = cp0.longitude[oSun], moon = cp0.longitude[oMoon];
  bool night = us.nightParts < 0 || (us.nightParts == 0 && houseOf(sun) <= 6);
  double s = night ? sun - moon : moon - sun;
  cp0.longitude[oFortune] = norm360(cm.ascendantDeg + s);
  cp0.longitude[oVertex] = vertexDeg;
  cp0.longitude[oEastPoint] = eastPoint();
  for (int h = 1; h <= kSignCount; h++) cp0.longitude[cuspObject(h)] = cp0.cusp[h];
  if (!us.cuspsAsHouses) {
    cp0.longitude[oMidheaven] = cm.midheavenDeg;
    cp0.longitude[oAscendant] = cm.ascendantDeg;
    cp0.longitude[oDescendant] = norm360(cm.ascendantDeg + 180.0);
    cp0.longitude[oNadir] = norm360(cm.midheavenDeg + 180.0);
  }
  for (int i = oFortune; i <= oLastCusp; i++) cp0.velocity[i] = kTwoPi;
}

}  // namespace

void castFixedStars(double shiftDeg, double placeLatDeg) {
  castStars(shiftDeg, placeLatDeg, true);
}

// castChart
// Given:    ciChart[0]   the chart: date, local time, daylight and zone
//                        packed H.MM (west positive), longitude and latitude
//                        packed D.MM (west, north positive); month -1 for a
//                        chart known only by its positions
//           options      relativeSpeeds (_v0); progressToTarget with
//                        progressionJulian, the target moment of _p (day
//                        number + fraction) of a single progressed chart;
//                        callers that cast progressed charts themselves
//                        (comparisons, searches) set cm.progressionTarget
//                        instead
//           us, restrictObject, forcedPosition, the element and star tables
// Returned: T, Julian centuries from JD 2415020.0 (universal time)
//           cp0 (longitude, latitude, velocity, cusp, house), spaceXYZ, cm,
//           polarState, starDisplayOrder
// Notes:    A zone of 24 or -24 becomes the local mean time zone in record 0
//           for good; every other change made to the record while casting
//           is undone at the end. Never fails: missing files and polar
//           latitudes are warned about where they are met. Every longitude
//           and cusp leaves casting finite in [0, 360); an object whose
//           position is not a number is restricted for the pass (see
//           settlePositions and releaseUnavailableObjects).
double castChart(const CastOptions &options) {
  ChartInfo &rec = ciChart[kCurrentChart];
  // Zone 24 asks for the local mean time of the chart's longitude.
  if (rec.zone == kLocalMeanTimeZone || rec.zone == -kLocalMeanTimeZone)
    rec.zone = pack(unpack(rec.longitude) / kDegPerHour);
  // A single progressed chart takes its target moment from _p.
  if (options.progressToTarget) cm.progressionTarget = options.progressionJulian;
  // The record as given comes back on return.
  ScopedValue<ChartInfo> asGiven(rec);
  double placeLatDeg = unpack(asGiven.saved().latitude);

  double siderealTerm;
  if (rec.month == -1) {
    // A chart known only by its positions: the stored positions stand.
    cm.midheavenDeg = cp0.longitude[oMidheaven];
    cm.ascendantDeg = cp0.longitude[oAscendant];
    siderealTerm = cm.siderealTermDeg;
  } else {
    // Every object starts without a position or a speed: what no step
    // computes stays not a number, and settlePositions leaves it out.
    for (int i = 0; i <= kLastObject; i++) {
      cp0.longitude[i] = isShownObject(i) ? NAN : 0.0;
      cp0.latitude[i] = 0.0;
      cp0.velocity[i] = kUnknownSpeedRadPerDay;
    }
    // The moment, the RAMC (with _G the longitude alone, set by the
    // moment) and the Vertex.
    siderealTerm = prepareChartMoment(&rec);
    double vertexDeg = vertex();
    // Midheaven and Ascendant.
    cm.midheavenDeg = midheaven();
    cm.ascendantDeg = ascendant();
    // A polar chart has the Ascendant west of the Midheaven.
    polarState = 0;
    if (std::fabs(cm.latitudeRad) > kPolarLimitRad &&
        norm360(cm.ascendantDeg - cm.midheavenDeg) > 180.0)
      polarState = 1;
    // The cusps, then the bodies from the own formulas. With ephemeris files the
    // library is asked first, and what it delivers is left out of the own
    // formulas, whose values for it it would overwrite.
    computeHouses(us.houseSystem);
    const LiftedRulers lifted = liftRulersForParts();
    bool replaced[kLastPlanetLike + 1];
    askLibraryPlanets(replaced);
    computeOwnPlanets(options.relativeSpeeds, replaced);
    // The lunar series when anything needs the Moon or the node, unless
    // the library delivers both.
    if ((!restrictObject[oMoon] || !restrictObject[oNode] || !restrictObject[oLilith] ||
         !restrictObject[oFortune]) &&
        !(replaced[oMoon] && replaced[oNode])) {
      computeLunarSeries();
      cp0.velocity[oNode] = kSeriesNodeSpeedRadPerDay;
    }
    // The library's positions replace the own ones; without the files
    // object 17 is the south node and the Moon and node move at mean speed.
    if (us.useEphemerisFiles) {
      applyLibraryPlanets();
    } else {
      cp0.longitude[oLilith] = norm360(cp0.longitude[oNode] + 180.0);
      cp0.velocity[oNode] = cp0.velocity[oLilith] = kNodeMeanSpeedRadPerDay;
      cp0.velocity[oMoon] = kMoonMeanSpeedRadPerDay;
    }
    // Fortune, Vertex, East Point and the cusps as objects.
    computedPoints(vertexDeg);
    restoreRulerRestrictions(lifted);
  }
  // The stars come next.
  settlePositions(kLastPlanetLike);

  // The fixed stars, with _U.
  // Every star's true place where the aspect filter or the display order
  // looks at the restricted ones too.
  if (us.includeStars != 0) {
    const int order = us.includeStars;
    const bool everyStar = us.starsByAspect || order == kStarOrderLongitude ||
                           order == kStarOrderLatitude || order == kStarOrderHorizon;
    castStars(catalogueStarShiftDeg(siderealTerm), placeLatDeg, everyStar);
  }
  // _sr: right ascension and declination in place of longitude and latitude.
  if (us.rightAscension) toRightAscension();
  // _YU: only the stars near an aspect to a planet stay.
  if (us.includeStars != 0 && us.starsByAspect) filterStarsByAspect(options.starAspects);
  // Solar arc progression moves every longitude and cusp by the same arc.
  if (us.progressed && us.solarArc) {
    double arcDeg = (cm.progressionTarget - cm.dayNumber) / us.progressionDays;
    for (int i = 0; i <= kLastObject; i++) cp0.longitude[i] = norm360(cp0.longitude[i] + arcDeg);
    for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = norm360(cp0.cusp[h] + arcDeg);
  }
  // _x: the harmonic chart multiplies every longitude.
  if (us.harmonic > 1)
    for (int i = 0; i <= kLastObject; i++)
      cp0.longitude[i] = norm360(cp0.longitude[i] * us.harmonic);
  // _1 and _2 turn the cusps so that an object stands on the Ascendant or
  // the Midheaven.
  int onAngle = us.objectOnAngle;
  if (onAngle != 0 && onAngle >= -kLastObject && onAngle <= kLastObject) {
    double d = onAngle > 0 ? cp0.longitude[onAngle] - cm.ascendantDeg
                           : cp0.longitude[-onAngle] - cm.midheavenDeg;
    for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = norm360(cp0.cusp[h] + d);
  }
  // _F and _YF positions replace the computed ones.
  for (int i = 0; i <= kLastObject; i++) {
    if (forcedPosition[i] == 0.0) continue;
    cp0.longitude[i] = forcedPosition[i] - 360.0;
    cp0.velocity[i] = 0.0;
    cp0.latitude[i] = 0.0;
  }
  // Forced and transformed positions are settled too.
  settlePositions(kLastObject);
  // The house of each object; _f swaps houses and signs.
  placeObjects();
  if (us.flipHouses) flipHouses();
  // _3 and _9: decan and navamsa charts (the navamsa of the decan when both
  // are on).
  if (us.decanChart) {
    for (int i = 0; i <= kLastObject; i++) cp0.longitude[i] = decan(cp0.longitude[i]);
    placeObjects();
  }
  if (us.navamsaChart) {
    for (int i = 0; i <= kLastObject; i++) cp0.longitude[i] = navamsa(cp0.longitude[i]);
    placeObjects();
  }
  settlePositions(kLastObject);
  // The record comes back as given (the local mean time zone set above stays).
  return cm.t;
}

// castChartSlot: the positions of another chart record.
// Given:    slot, a chart record (kSlot2 and after); options as castChart
// Returned: *out, the positions castChart gives with that record as record 0
// Notes:    Record 0, cp0, cm and polarState are as they were on return, so
//           that the current chart's positions stay in place (the third and
//           fourth rings of a multi-wheel).
void castChartSlot(int slot, const CastOptions &options, ChartPositions *out) {
  ScopedValue<ChartPositions> positions(cp0);
  ScopedValue<ChartInfo> chart(ciChart[kCurrentChart], ciChart[slot]);
  ScopedValue<ChartMoment> moment(cm);
  ScopedValue<int> polar(polarState);
  castChart(options);
  *out = cp0;
}

void releaseUnavailableObjects() {
  for (int i = 0; i <= kLastObject; i++) {
    if (!unavailableObject[i]) continue;
    unavailableObject[i] = false;
    restrictObject[i] = 0;
  }
}

UnavailableObjects unavailableObjects() {
  UnavailableObjects u;
  for (int i = 0; i <= kLastObject; i++) {
    u.left[i] = unavailableObject[i];
    u.warned[i] = unavailableWarned[i];
  }
  u.cuspsWarned = cuspsWarned;
  return u;
}

void adoptUnavailableObjects(const UnavailableObjects &u) {
  for (int i = 0; i <= kLastObject; i++) {
    if (u.warned[i]) unavailableWarned[i] = true;
    if (!u.left[i] || unavailableObject[i]) continue;
    unavailableObject[i] = true;
    restrictObject[i] = 1;
  }
  if (u.cuspsWarned) cuspsWarned = true;
}

void restoreUnavailableObjects(const UnavailableObjects &u) {
  for (int i = 0; i <= kLastObject; i++) {
    unavailableObject[i] = u.left[i];
    unavailableWarned[i] = u.warned[i];
  }
  cuspsWarned = u.cuspsWarned;
}

void resetUnavailableObjects() {
  for (int i = 0; i <= kLastObject; i++) unavailableObject[i] = unavailableWarned[i] = false;
  cuspsWarned = false;
}

// placeObjects
// Given:    cp0.longitude, cp0.cusp
// Returned: cp0.house   house 1..12 of every object 0..115
void placeObjects() {
  // Restricted objects and stars share the longitude 0 in most charts: a
  // longitude equal to the one before has its house already.
  double lastLonDeg = NAN;
  int lastHouse = 0;
  for (int i = 0; i <= kLastObject; i++) {
    if (!(cp0.longitude[i] == lastLonDeg)) {
      lastLonDeg = cp0.longitude[i];
      lastHouse = houseOf(lastLonDeg);
    }
    cp0.house[i] = static_cast<uint8_t>(lastHouse);
  }
}

// decan
// Given:    lonDeg   a longitude, degrees (reduced into [0, 360) first;
//                    not a number counts as 0)
// Returned: its decan position, degrees [0, 360)
// Notes:    Each third of a sign maps onto a whole sign of the same element:
//           the first onto the sign itself, the second onto the next sign of
//           its element, the third onto the one after.
double decan(double lonDeg) {
  lonDeg = settledAngle(lonDeg);
  int s0 = static_cast<int>(lonDeg) / 30;
  double c = lonDeg - kDegPerSign * s0;
  int k = static_cast<int>(std::floor(c * 0.1));
  int sign = wrapSign(s0 + 1 + 4 * k);
  return signStartDeg(sign) + (c - 10.0 * k) * 3.0;
}

// navamsa
// Given:    lonDeg   a longitude, degrees (reduced into [0, 360) first;
//                    not a number counts as 0)
// Returned: its navamsa position, degrees [0, 360)
// Notes:    Each ninth of a sign is a sign, counted from Aries for the fire
//           signs, Capricorn for earth, Libra for air and Cancer for water;
//           the degree within the sign stays.
double navamsa(double lonDeg) {
  static const int kStartSign[4] = {1, 10, 7, 4};  // fire, earth, air, water
  lonDeg = settledAngle(lonDeg);
  int s0 = static_cast<int>(lonDeg) / 30;
  double c = lonDeg - kDegPerSign * s0;
  int k = static_cast<int>(std::floor(c * 0.3));
  int sign = wrapSign(kStartSign[(s0 % 4 + 4) % 4] + k);
  return signStartDeg(sign) + c;
}
