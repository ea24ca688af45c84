// Physical data of the Sun, the Moon, the planets and the main asteroids.
#pragma once

#include <cstdint>

constexpr int kSolarSystemCount = 16;      // objects 0..15
constexpr int kSolarSystemDetailed = 11;   // objects 0..10 have day, mass, axis, satellites

struct SolarSystemEntry {
  double distanceMkm;   // mean distance from the Sun, millions of km (the Moon: from the Earth)
  double periodYears;   // orbital period, years
  double diameterKm;    // diameter, km
  double dayHours;      // length of the day, hours (objects 0..10)
  double massEarths;    // mass, Earth masses (objects 0..10)
  double axisTiltDeg;   // tilt of the axis, degrees (objects 0..10)
  uint8_t satellites;   // number of satellites (objects 0..10)
};

// Objects 0 Earth .. 15 Vesta.
extern const SolarSystemEntry solarSystem[kSolarSystemCount];

// solarSystemDensity
// Given:    obj   object 0..10
// Returned: mean density, grams per cubic centimetre
// Notes:    mass (Earth masses) x 5.974e21 divided by the volume of a sphere
//           whose radius in metres is the diameter in km x 500, the factors
//           used by the table.
double solarSystemDensity(int obj);
