// The sector chart (_l, _l0, the plus zones of _Yl): each object's
// Gauquelin sector with its zodiac data, and the counts per sector.
#pragma once

#include <vector>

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

// Places the current chart's objects in their sectors, then gives the
// restrictions back and casts the chart again.
SectorChart ComputeSectorChart();
void PrintSectorChart();
