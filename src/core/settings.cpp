// Start-up values of the session records.
#include "core/settings.h"

#include <cstring>
#include <initializer_list>

Settings us;
PassState is;
ChartInfo ciChart[kChartRecordCount];
ChartPositions cp0;
ChartPositions cp1;
ChartPositions cp2;
double spaceXYZ[kLastPlanetLike + 1][3];
uint8_t restrictObject[kObjectCount];
uint8_t restrictTransit[kObjectCount];

// The integers are narrowed to 16 bits, so callers pass values that fit. Only the name and place
// pointers are stored, so the strings must outlive the record.
ChartInfo MakeChartInfo(int month, int day, int year, double time, double daylight, double zone,
                        double lon, double lat, const char *name, const char *place) {
  ChartInfo ci;
  ci.month = static_cast<int16_t>(month);
  ci.day = static_cast<int16_t>(day);
  ci.year = static_cast<int16_t>(year);
  ci.time = time;
  ci.daylight = daylight;
  ci.zone = zone;
  ci.longitude = lon;
  ci.latitude = lat;
  ci.name = name;
  ci.place = place;
  return ci;
}

namespace {

ChartInfo MakeChart(int month, int day, int year, double time, double daylight, double zone,
                    double lon, double lat) {
  return MakeChartInfo(month, day, year, time, daylight, zone, lon, lat);
}

// Month -1 marks the record as empty; name and place still become "" through the default arguments
// of MakeChartInfo, which keeps them non-null.
ChartInfo EmptyChart() { return MakeChart(-1, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0); }

}  // namespace

void InitializeSettings() {
  // Clearing comes first, so an option not assigned below starts as false, 0 or null. A new option
  // needs a line here only if its start value is something else.
  std::memset(&us, 0, sizeof us);
  std::memset(&is, 0, sizeof is);

  us.pageRows = 24;
  us.useEphemerisFiles = true;
  us.houseSystem = 0;
  us.aspectCount = 5;
  us.harmonic = 1;
  us.progressionDays = 365.25;
  us.polarHouses = true;
  us.starAspectCount = 1;
  us.starMaxOrb = 1.2;
  // Both orb divisors must be above 0, which the clearing above would not give them.
  us.comparisonOrbDivisor = 2.5;
  us.parallelOrbDivisor = 6.0;
  us.partsAspectFilter = 1;
  us.partsAspectList = 5;
  us.partsOrb = 1.0;
  us.partsGraphicScale = 8.0;

  us.wheelRows = 4;
  us.astroGraphStep = 5;
  us.searchDivisions = 48;
  us.searchYears = 0;
  us.partsCount = 177;
  us.interpretColumns = 80;
  us.biorhythmDays = 14;
  // Gauquelin plus zones: sectors 1-3, 9-12, 18-20, 27-29 and 36.
  for (int s : {1, 2, 3, 9, 10, 11, 12, 18, 19, 20, 27, 28, 29, 36})
    us.sectorPlusZone[s] = true;

  us.defaultDaylight = 0.0;
  // West is positive, so -2.0 is two hours ahead of Greenwich and longitude -26.43 is 26 degrees
  // 43 minutes east.
  us.defaultZone = -2.0;
  us.defaultLongitude = -26.43;
  us.defaultLatitude = 58.23;
  us.weight1 = 1;
  us.weight2 = 1;

  us.bitmapFormat = 'B';
  us.graphicsFileName = nullptr;
  us.colorGraphics = true;
  us.showInfoPanel = true;
  us.showBorder = true;
  us.showLabels = true;
  // Vector glyphs: the device fonts of the symbols are on few machines.
  us.systemFonts = 0;
  us.graphicWidth = 480;
  us.graphicHeight = 480;
  us.graphicScale = 200;
  us.glyphChoice = 1111;
  us.gridCells = 20;
  us.screenModeHigh = -3;
  us.screenModeLow = 16;
  us.paperWidth = 8.5;
  us.paperHeight = 11.0;
  us.graphicsOptionC = 1.0;

  // Must follow the clearing of the pass state, which would otherwise leave PrintText with a null
  // stream.
  is.outputStream = stdout;
  is.programName = kProgramName;

  // The values are packed: 11.01 is 11:01, and 122.2 is 122 degrees 20 minutes west, not 12
  // minutes.
  ciChart[kCurrentChart] = MakeChart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36);
  ciChart[kMainChart] = EmptyChart();
  ciChart[kSlot2] = MakeChart(9, 11, 1991, 0.01, 0.0, 0.0, 122.2, 47.36);
  ciChart[kSlot3] = EmptyChart();
  ciChart[kSlot4] = EmptyChart();
  ciChart[kTransitChart] = MakeChart(12, 31, 1999, 23.59, 0.0, 0.0, 0.0, 0.0);
  ciChart[kSavedChart] = MakeChart(12, 21, 1998, 17.57, 0.0, 8.0, 122.2, 47.36);

  // Until positions are filled in, each object has house 0, which lies outside the valid 1..12.
  std::memset(&cp0, 0, sizeof cp0);
  std::memset(&cp1, 0, sizeof cp1);
  std::memset(&cp2, 0, sizeof cp2);
  std::memset(spaceXYZ, 0, sizeof spaceXYZ);

  std::memset(restrictObject, 0, sizeof restrictObject);
  std::memset(restrictTransit, 0, sizeof restrictTransit);
  restrictTransit[oMoon] = 1;
  // Objects 17..32 run from oLilith through the computed points to the last cusp; with the Moon,
  // 17 objects are left out as transiting bodies.
  for (int i = 17; i <= 32; i++) restrictTransit[i] = 1;
}
