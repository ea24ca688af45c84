// The moment of a chart: universal time, T, the progressed moment,
// obliquity, the sidereal term and offset, sidereal time (RAMC) and the four
// chart angles computed from them. T counts Julian centuries of 36525 days
// from 1899 December 31 12:00 UT (JD 2415020.0); the program's series treat
// it as both ephemeris and universal time.
#include "calc/chart_moment.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/ayanamsas.h"
#include "calc/calendar.h"
#include "calc/constants.h"
#include "calc/ephemeris.h"
#include "calc/packed.h"
#include "core/reporting.h"
#include "core/scoped_value.h"

ChartMoment cm;

namespace {

constexpr char kMsgNoAyanamsa[] =
    "The ephemeris library has no %s zodiac for Julian day %.1f: the program's own sidereal "
    "zodiac is used.";

// Sidereal term A, degrees, at T centuries.
double siderealTermDeg(double t) {
  double omegaDeg = norm360((kNodeArgArcsec + kNodeRateArcsec * t + kNodeAccelArcsec * t * t) *
                            kArcsecDeg);
  double l2Deg = (kSunArg2Arcsec + kSunArg2RateArcsec * t) * kArcsecDeg;
  return (kNodeTermArcsec * std::sin(omegaDeg * kRadPerDeg) +
          kSunTermArcsec * std::sin(l2Deg * kRadPerDeg) -
          (kPrecessionArcsec + kPrecessionRateArcsec * t) * t - kSiderealZeroArcsec) *
         kArcsecDeg;
}

// The sidereal zodiac's part of the offset at T centuries, degrees: the
// named zodiac's (less the library's ayanamsa), or the own term A.
double zodiacTermDeg(double t) {
  if (us.namedZodiac <= 0) return cm.siderealTermDeg;
  double ayanamsaDeg = 0.0;
  if (ayanamsaOffset(us.namedZodiac - 1, kDaysPerCentury * t + kJulianEpoch1900, &ayanamsaDeg))
    return -ayanamsaDeg;
  // Only a moment far beyond the library's years has none.
  static bool warned = false;
  if (!warned)
    ReportWarningF(kMsgNoAyanamsa, ayanamsaName(us.namedZodiac - 1).c_str(),
                   kDaysPerCentury * t + kJulianEpoch1900);
  warned = true;
  return cm.siderealTermDeg;
}

// Degrees [0, 360) of a chart angle in radians, sidereal offset included.
double zodiacDeg(double rad) { return norm360(rad * kDegPerRad + cm.siderealOffsetDeg); }

}  // namespace

// prepareChartMoment
// Given:    work   a working copy of a chart record: date, local time,
//                  daylight and zone packed H.MM (zone west positive),
//                  longitude and latitude packed D.MM (west, north positive)
//           us.progressed, us.solarArc, us.progressionDays (_p, _p0, _pd),
//           cm.progressionTarget (moment of the progression target, day
//           number + fraction), us.sidereal and us.siderealOffset (_s),
//           us.namedZodiac (--sidereal),
//           us.geographicHouses (_G)
// Returned: the sidereal term A, degrees (about -23.34 at T = 0)
//           work->zone       the local mean time zone when it was 24 or -24
//           work->time       universal time, decimal hours
//           work->longitude  decimal degrees, west positive
//           work->latitude   radians, north positive, within +-89.9999 deg
//           cm               day number, UT, T, obliquity, sidereal term
//                            and offset, RAMC, longitude and latitude
// Notes:    A zone of exactly 24 or -24 means local mean time: the zone
//           becomes longitude / 15 hours. For secondary progressions T is
//           taken at the progressed moment n + (P - n) / _pd, n the chart's
//           moment and P the target. RAMC comes from mean sidereal time (no
//           nutation); with _G it is the longitude alone, as at 0h sidereal
//           time at Greenwich. A named zodiac's offset is the negated
//           ayanamsa the library gives for JD 36525 T + 2415020.0, the moment
//           the planets are asked for.
double prepareChartMoment(ChartInfo *work) {
  if (std::fabs(work->zone) == kLocalMeanTimeZone)
    work->zone = pack(unpack(work->longitude) / kDegPerHour);

  // The minutes of a negative clock time carry its sign (-1:30 is an hour
  // and a half before midnight), as for every other packed value.
  double utHours = unpack(work->time) + unpack(work->zone) - unpack(work->daylight);
  work->time = utHours;
  work->longitude = unpack(work->longitude);
  // Clamped after unpacking: a packed 89.9999 would unpack to 90.67 degrees,
  // beyond the pole.
  double latDeg = unpack(work->latitude);
  if (latDeg > kLatitudeLimitDeg) latDeg = kLatitudeLimitDeg;
  if (latDeg < -kLatitudeLimitDeg) latDeg = -kLatitudeLimitDeg;
  work->latitude = latDeg * kRadPerDeg;

  cm.dayNumber = dayNumber(work->month, work->day, work->year);
  cm.utHours = utHours;
  double moment = cm.dayNumber + utHours / kHoursPerDay;
  if (!us.progressed || us.solarArc) {
    cm.t = (moment - kMoment1900) / kDaysPerCentury;
  } else {
    double progressedMoment = moment + (cm.progressionTarget - moment) / us.progressionDays;
    cm.t = (progressedMoment - kMoment1900) * kPerCentury;
  }
  double t = cm.t;

  cm.obliquityRad = (kObliquity1900Deg + kObliquityRateDeg * t) * kRadPerDeg;
  cm.siderealTermDeg = siderealTermDeg(t);
  cm.siderealOffsetDeg = (us.sidereal ? zodiacTermDeg(t) : 0.0) + us.siderealOffset;

  cm.longitudeDeg = work->longitude;
  cm.latitudeRad = work->latitude;
  double ramcDeg;
  if (us.geographicHouses) {
    ramcDeg = norm360(-cm.longitudeDeg);
  } else {
    double sidHours = kSidereal1900Hours + kSiderealRateHours * t + kSiderealAccelHours * t * t +
                      utHours;
    ramcDeg = norm360(sidHours * kDegPerHour - cm.longitudeDeg);
  }
  cm.ramcRad = ramcDeg * kRadPerDeg;
  return cm.siderealTermDeg;
}

// catalogueStarShiftDeg
// Given:    siderealTermDeg  the sidereal term A of the stars' moment, degrees
//           cm.siderealOffsetDeg, us.sidereal, us.siderealOffset
// Returned: the shift added to the catalogue stars' longitudes, degrees:
//           -A in the tropical zodiac, 0 in the own sidereal one, and the
//           named zodiac's offset less A in a named one
// Notes:    The catalogue's longitudes less kStarZeroPointDeg are sidereal
//           in the own zodiac; the extra offset of _s is not applied to them.
double catalogueStarShiftDeg(double siderealTermDeg) {
  if (!us.sidereal) return -siderealTermDeg;
  if (us.namedZodiac <= 0) return 0.0;
  return cm.siderealOffsetDeg - us.siderealOffset - siderealTermDeg;
}

// zodiacOffsetOfChart
// Given:    ci   a chart record as casting takes it (packed time, zone and
//                place), and the settings prepareChartMoment reads
// Returned: the offset casting adds to the chart's longitudes, degrees
//           (cm.siderealOffsetDeg of that cast)
// Notes:    cm is left as it was.
double zodiacOffsetOfChart(const ChartInfo &ci) {
  ScopedValue<ChartMoment> kept(cm);
  ChartInfo work = ci;
  prepareChartMoment(&work);
  return cm.siderealOffsetDeg;
}

// midheaven
// Given:    cm.ramcRad, cm.obliquityRad, cm.siderealOffsetDeg
// Returned: the Midheaven, the ecliptic longitude culminating on the upper
//           meridian, degrees [0, 360), sidereal offset included
double midheaven() {
  double r = cm.ramcRad;
  double m = std::atan(std::tan(r) / std::cos(cm.obliquityRad));
  if (m < 0.0) m += kPi;
  if (r > kPi) m += kPi;
  return zodiacDeg(m);
}

// ascendant
// Given:    cm.ramcRad, cm.obliquityRad, cm.latitudeRad (north positive),
//           cm.siderealOffsetDeg
// Returned: the Ascendant, the ecliptic longitude rising on the eastern
//           horizon, degrees [0, 360), sidereal offset included
// Notes:    In polar charts this can be the setting point; the house
//           systems decide what to do with it.
double ascendant() {
  double r = cm.ramcRad, e = cm.obliquityRad;
  return zodiacDeg(angleOf(-(std::sin(r) * std::cos(e) + std::tan(cm.latitudeRad) * std::sin(e)),
                           std::cos(r)));
}

// eastPoint
// Given:    cm.ramcRad, cm.obliquityRad, cm.siderealOffsetDeg
// Returned: the East Point (the Ascendant at the equator), degrees
//           [0, 360), sidereal offset included
double eastPoint() {
  double r = cm.ramcRad, e = cm.obliquityRad;
  return zodiacDeg(angleOf(-(std::sin(r) * std::cos(e)), std::cos(r)));
}

// vertex
// Given:    cm.ramcRad, cm.obliquityRad, cm.latitudeRad (north positive),
//           cm.siderealOffsetDeg
// Returned: the Vertex, the western intersection of the prime vertical with
//           the ecliptic, degrees [0, 360), sidereal offset included
// Notes:    The pole of the prime vertical is the north point of the
//           horizon (right ascension RAMC + 180, declination the signed
//           co-latitude); the two intersections lie 90 degrees either side
//           of its ecliptic longitude. The western one is taken: its hour
//           angle (RAMC less its right ascension) lies in [0, 180]. At the
//           equator the prime vertical is the equator itself, and the Vertex
//           is whichever equinox lies west.
double vertex() {
  double phi = cm.latitudeRad, e = cm.obliquityRad, r = cm.ramcRad;
  double colat = kHalfPi - std::fabs(phi);
  if (phi < 0.0) colat = -colat;
  double v = norm2pi(rotateLongitude(colat, r + kPi, -e) + kHalfPi);
  double raRad = angleOf(std::cos(v), std::sin(v) * std::cos(e));
  if (norm2pi(r - raRad) > kPi) v = norm2pi(v + kPi);
  return zodiacDeg(v);
}
