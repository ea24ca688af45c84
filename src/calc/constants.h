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
