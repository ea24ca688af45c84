// Sector placement: where each object stands in its daily circle, found
// from its risings and settings around the chart moment. The sector chart
// prints it; the graphic charts use it too.
#pragma once

#include <vector>

#include "core/cast_options.h"

constexpr int kMaxSectorEvents = 150;      // horizon crossings recorded at most
constexpr double kSectorWindowHours = 36;  // from 18 hours before to 18 after the moment

// One horizon crossing found by the placement.
struct SectorEvent {
  int obj;         // object number
  int kind;        // 1 rising (east of the meridian), 2 setting
  double minutes;  // from the window's start, 0..2160
};

// placeInSectors
// Given:    the chart records (record 0 is cast again and again, then given
//           back), the main chart's place, us.searchDivisions (the window
//           has 4 x that many steps), options (the casting; sectorsByPlacidus: _l0),
//           restrictObject
// Returned: cp0.longitude of every placed object: its sector position,
//           degrees [0, 360) (360 less the part of the half circle from the
//           last rising or setting to the next one, a setting starting the
//           second half); objects that neither rise nor set in the window
//           (or whose crossings did not fit into kMaxSectorEvents) are
//           marked restricted
//           the number of crossings recorded
// Notes:    With _l0 the chart is cast with Placidus houses as signs
//           instead, and those positions stand. The sidereal zodiac, _sr
//           and _YH are off for the duration and restored with the record;
//           the other positions in cp0 are those of the last cast. The
//           caller casts again afterwards. Warnings come from the first
//           cast of the window only.
int placeInSectors(const CastOptions &options);

constexpr int kSectorCount = 36;

struct SectorRow {
  int obj;             // object number
  int sector;          // 1..36
  double sectorPart;   // position within the sector count m = (360 - position) / 10
  bool plusZone;       // the sector is a plus zone
  int house;           // from the zodiac chart
  double lonDeg;       // zodiac longitude, degrees
  double latDeg;       // latitude, degrees
  double velocity;     // radians per day
};

struct SectorChart {
  std::vector<SectorRow> rows;   // in object order
  int perSector[kSectorCount + 1];  // objects per sector 1..36
  int plusZones;                 // sectors that are plus zones
  int inPlusZones;               // listed objects in plus zones
};

// ComputeSectorChart
// Given:    the current chart (cp0, cast), the restrictions, us.sectorPlusZone
//           and the inputs of placeInSectors; options: the casting
// Returned: each shown object's sector 1..36 with its zodiac house,
//           longitude, latitude and speed, and the counts per sector and of
//           plus zones
// Notes:    Places the objects with placeInSectors, then gives the
//           restrictions back and casts the chart again, its warnings
//           silenced (they were given at the first casting).
SectorChart ComputeSectorChart(const CastOptions &options);
