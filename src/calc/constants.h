// Numerical constants of the calculation routines, each with its unit.
#pragma once

#include <cstdint>

constexpr double kPi = 3.14159265358979323846;         // radians in a half turn
constexpr double kTwoPi = 2.0 * kPi;                    // radians in a turn
constexpr double kHalfPi = 0.5 * kPi;                   // radians in a quarter turn
constexpr double kDegPerRad = 57.29577951308232;        // degrees per radian
constexpr double kRadPerDeg = 1.0 / kDegPerRad;         // radians per degree
constexpr double kArcminDeg = 1.0 / 60.0;               // one arc minute, degrees
constexpr double kArcsecDeg = 1.0 / 3600.0;             // one arc second, degrees
constexpr double kJulianEpoch1900 = 2415020.0;          // JD of 1899 Dec 31 12:00 UT (T = 0)
constexpr double kDaysPerCentury = 36525.0;             // days in a Julian century
constexpr double kPerCentury = 2.7378507871321012e-05;  // 1 / 36525, per day
constexpr int32_t kGregorianStart = 2299161;            // day number of 15 Oct 1582
constexpr double kUnpackFactor = 1.6666666666666667;    // 5/3: packed minutes to fraction

// Packed sexagesimal forms, the calendar and the chart moment.
constexpr double kPackFactor = 0.6;                     // 3/5: fraction to packed minutes
constexpr double kLocalMeanTimeZone = 24.0;             // zone (hours) that asks for local mean time
constexpr double kDegPerHour = 15.0;                    // degrees of rotation per hour
constexpr double kHoursPerDay = 24.0;                   // hours in a day
constexpr double kLatitudeLimitDeg = 89.9999;           // chart latitudes kept within this, degrees
constexpr double kMoment1900 = 2415020.5;               // day number + fraction of T = 0 (JD 2415020.0)
constexpr double kNudgeRad = 1.7453e-09;                // stands in for an exact zero angle or ordinate, radians
// Mean obliquity of the ecliptic, epoch 1900.
constexpr double kObliquity1900Deg = 23.452294;         // degrees at T = 0
constexpr double kObliquityRateDeg = -0.0130125;        // degrees per Julian century
// Sidereal term A: minus the distance of the tropical from the sidereal zodiac
// (precession from the sidereal zero point with the two main nutation terms).
constexpr double kNodeArgArcsec = 933060.0;             // Moon's node argument at T = 0, arc seconds
constexpr double kNodeRateArcsec = -6962911.0;          // its rate, arc seconds per century
constexpr double kNodeAccelArcsec = 7.5;                // its T^2 term, arc seconds per century^2
constexpr double kSunArg2Arcsec = 2013816.0;            // twice the Sun's longitude at T = 0, arc seconds
constexpr double kSunArg2RateArcsec = 259205536.0;      // its rate, arc seconds per century
constexpr double kNodeTermArcsec = 17.23;               // amplitude of the node term, arc seconds
constexpr double kSunTermArcsec = 1.27;                 // amplitude of the 2L term, arc seconds
constexpr double kPrecessionArcsec = 5025.64;           // general precession, arc seconds per century
constexpr double kPrecessionRateArcsec = 1.11;          // its change, arc seconds per century^2
constexpr double kSiderealZeroArcsec = 84038.27;        // that distance at T = 0 less the nutation terms, arc seconds
// Mean sidereal time at Greenwich; T counts from JD 2415020.0 including the time of day.
constexpr double kSidereal1900Hours = 6.6460656;        // hours at T = 0 less the time of day
constexpr double kSiderealRateHours = 2400.0513;        // hours per Julian century
constexpr double kSiderealAccelHours = 0.0000258;       // hours per century^2
// Own planet formulas and chart casting.
constexpr double kGaussK = 0.01720209;                  // Gaussian gravitational constant, rad/day for a = 1 AU
constexpr double kLightTimeDaysPerAu = 0.0057756;       // light time, days per AU
constexpr double kFixedObliquityRad = 0.4092062118580066; // obliquity for right ascension and the stars, radians (23.4457889 deg)
constexpr double kStarZeroPointDeg = 24.736467;         // catalogue (J2000) less sidereal longitude of the stars, degrees
constexpr double kPolarLimitRad = 1.16159011493689;     // polar latitude limit of the houses, radians (66.554 deg)
constexpr double kMoonMeanSpeedRadPerDay = 0.2181661564992912;   // Moon's motion with the own series, rad/day
constexpr double kNodeMeanSpeedRadPerDay = -0.0009250245035569946; // Node's and Lilith's motion with the own series, rad/day
constexpr double kStarSpeedRadPerDay = 6.616316861137879e-07;    // motion of every star (precession), rad/day
constexpr double kUnknownSpeedRadPerDay = 1.0;          // velocity before anything is computed, rad/day
constexpr double kSeriesNodeSpeedRadPerDay = -1.0;      // Node after the own series with ephemeris files on, rad/day

// House systems.
constexpr double kPlacidusStepRad = 1e-10;              // the Placidus semi-arc iteration stops below this step, radians
// Below this 1 - x*x the arc cosine is too steep for a Newton step, unitless.
constexpr double kPlacidusNewtonMinW = 1e-12;
constexpr int kPlacidusMaxSteps = 200;                  // ... or after this many steps (under 60 suffice inside the limit)
