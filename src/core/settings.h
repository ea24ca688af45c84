// Session state of Zenotar: every switch-settable option, the driver's
// per-pass state, the seven chart info records, the restriction tables and
// the computed positions. One instance of each lives for the whole process;
// the switch processors write them, everything else reads them in place.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/aspects.h"
#include "core/house_systems.h"
#include "core/objects.h"
#include "core/relation_modes.h"
#include "core/signs.h"

constexpr int kColorCount = 16;
constexpr int kChartRecordCount = 7;
constexpr int kMacroCount = 48;

// Chart-record slots.
enum ChartRecordIndex {
  kCurrentChart = 0, kMainChart = 1, kSlot2 = 2, kSlot3 = 3, kSlot4 = 4,
  kTransitChart = 5, kSavedChart = 6,
};

// One chart's input data. Times, zones and daylight offsets are hours in
// H.MM form; longitude and latitude are degrees in D.MM form; zone and
// longitude are positive west of Greenwich, latitude positive north.
struct ChartInfo {
  int16_t month;      // 1..12; -1 empty (or positions only); 0 whole year in the transit chart
  int16_t day;        // 1..days of month (years in a several-years transit chart)
  int16_t year;       // -20000..20000 (stored 16-bit as the records define)
  double time;        // local clock time, H.MM
  double daylight;    // daylight offset, H.MM (clock ahead of standard time)
  double zone;        // time zone, H.MM, west positive
  double longitude;   // D.MM, west positive
  double latitude;    // D.MM, north positive
  const char *name;   // chart name, never null (may be "")
  const char *place;  // place name, never null (may be "")
};

// The computed positions of one chart.
struct ChartPositions {
  double longitude[kObjectCount];  // zodiac longitude, degrees [0, 360)
  double latitude[kObjectCount];   // latitude (declination with _sr), degrees
  double velocity[kObjectCount];   // daily motion, radians per day; negative = retrograde
  double cusp[13];                 // house cusp longitudes, index 1..12, degrees
  uint8_t house[kObjectCount];     // house 1..12 in which each object falls
};

// The charts one pass prints and their variants, chosen by the chart
// switches; ResetPassOptions starts each pass from an empty selection.
struct ChartSelection {
  bool listPositions;        // _v  position listing
  bool wheelChart;           // _w  text wheel
  bool aspectGrid;           // _g  aspect and midpoint grid
  bool aspectList;           // _a  aspect list
  bool midpointList;         // _m  midpoint list
  bool horizonChart;         // _Z  local horizon
  bool spaceChart;           // _S  space coordinates
  bool sectorChart;          // _l  Gauquelin sectors
  bool influenceChart;       // _j  influences and dispositors
  bool astroGraph;           // _L  astro-graph
  bool calendar;             // _K  calendar of the month
  bool daySearch;            // _d  aspects within a day
  bool daySearchByInfluence; // _D  like _d ordered by influence
  bool ephemeris;            // _E  ephemeris of the month
  bool transitSearch;        // _t  transits within a month
  bool transitInfluence;     // _T  transits on one day by influence
  bool velocityRelative;     // _v0 velocities relative to average speed
  bool wheelReversed;        // _w0 reverse order in houses 4..9
  bool gridConfigurations;   // _g0 configurations; midpoints in comparison grids
  bool applyingOrbs;         // _ga, _aa applying/separating orbs
  bool parallelAspects;      // _gp, _ap parallel aspects
  bool aspectSummary;        // _a0 aspect summary
  bool midpointSummary;      // _m0 midpoint summary
  bool midpointAspects;      // _ma aspects from midpoints
  bool horizonPolar;         // _Z0 relative to the polar centre
  bool risingSearch;         // _Zd risings and settings
  int horizonSpan;           // _Zdm 1, _Zdy 2, _ZdY 3 (several years); 0 one day
  int horizonYears;          // _ZdY number of years
  bool sectorPlacidus;       // _l0 sectors from Placidus cusps
  bool influenceSigns;       // _j0 include sign influences
  bool astroGraphCrossings;  // _L0 latitude crossings
  bool calendarYear;         // _Ky calendar for the whole year
  int daySpan;               // _dm 1, _dy 2, _dY 3 (several years); 0 one day
  bool partsReversed;        // _P0 formulas with terms reversed
  bool json;                 // --json the cast chart as JSON instead of the text charts
};

// Every switch-settable option, named after its switch in the comments.
struct Settings {
  ChartSelection charts;     // this pass's charts (cleared by ResetPassOptions)

  // Help flags (cleared by ResetPassOptions).
  bool helpCredits;          // _Hc
  bool helpSwitches;         // _H
  bool helpObscure;          // _Y, _HY
  bool helpGraphicsKeys;     // _HX
  bool helpSigns;            // _HC signs and houses
  bool helpObjects;          // _HO
  bool helpAspects;          // _HA
  bool helpConstellations;   // _HF
  bool helpSolarSystem;      // _HS
  bool helpMeanings;         // _HI

  // Program control.
  bool promptAfter;          // _Q  prompt after each pass
  bool promptAtStart;        // _Q0 prompt before the first pass
  bool noFileOutput;         // _0o can only be set
  bool noFileInput;          // _0i can only be set
  bool noExit;               // _0q can only be set
  bool noGraphics;           // _0X can only be set
  int ansiLevel;             // _k  0, 1 or 2 (2 allows reverse video)
  bool specialChars;         // _k0 PC line-drawing and degree characters
  bool clipAt80;             // _Y8 clip lines at the _I column setting
  int pageRows;              // _YQ pause after this many lines; 0 never
  int textRows;              // _V  25, 43, 50; negated once applied
  bool oldStyleFiles;        // _Yo old numeric chart files
  bool dayMonthYear;         // _Yd dates D/M/Y
  bool clock24;              // _Yt 24-hour times
  bool exactTimes;           // --exact search events to the second, clock times with seconds
  int32_t clockOffsetMinutes;// _Yz minutes added to the system clock for "now"
  int jobs;                  // --jobs worker processes of long searches; 0 one per processor

  // Chart computation.
  bool useEphemerisFiles;    // _b  use the ephemeris library
  bool showSeconds;          // _b0 (switch state)
  bool printSeconds;         // copy of _b0 taken at each _b switch; the printers read it
  int houseSystem;           // _c  0..14
  int aspectCount;           // _A  0..18
  bool sidereal;             // _s  sidereal zodiac
  double siderealOffset;     // _s with a number, degrees -360..360
  int namedZodiac;           // --sidereal: 1 + the library's ayanamsa number; 0 none (_s's own)
  bool rightAscension;       // _sr positions in right ascension
  int positionFormat;        // _sz 0, _sh 1, _sd 2
  int centerObject;          // _h  0, 1, 3..15, 33..41
  int harmonic;              // _x  1..30000
  int objectOnAngle;         // _1 (positive) / _2 (negative); 0 none
  bool decanChart;           // _3
  bool navamsaChart;         // _9
  bool flipHouses;           // _f
  bool geographicHouses;     // _G
  bool vedicWheel;           // _J
  bool includeCusps;         // _C
  bool includeUranians;      // _u
  int includeStars;          // _U  0, 1 or a star-order letter ('z','l','n','b','r','p')
  bool progressed;           // _p  (per pass)
  bool solarArc;             // _p0 and relatives: solar arc progressions
  double progressionDays;    // _pd days of progression per day, != 0
  bool trueNode;             // _Yn
  bool cuspsAsHouses;        // _Yc
  bool skipMinorCuspAspects; // _YC
  int nightParts;            // _YP -1, 0, 1
  bool polarHouses;          // _YH
  bool starsByAspect;        // _YU
  int starAspectCount;       // _YUa 0..18
  double starMaxOrb;         // _YUo degrees 0..15
  double comparisonOrbDivisor; // _YOc > 0
  double parallelOrbDivisor;   // _YOp > 0
  int partsAspectFilter;     // _YPa 0..18
  int partsAspectList;       // _YPs 0..18
  double partsOrb;           // _YPo degrees 0..15
  double partsGraphicScale;  // _YPp 0.1..100
  bool horizonEquatorial;    // _Ze

  // Output parameters.
  int wheelRows;             // _w with a number, 1..11
  int astroGraphStep;        // _L with a number, divisor of 160
  int searchDivisions;       // _d with a number, 1..2880
  int searchYears;           // _dY, _EY, _tY, _dpY number of years
  int partsCount;            // _P with a number, 1..177
  int partsOrder;            // _Pz 0, _Pn, _Pf: 0 or the letter
  int interpretColumns;      // _I with a number, 20..200
  bool interpret;            // _I
  int interpretKind;         // _Ia.._Id 0..6
  int biorhythmDays;         // _Yb 1..199
  bool sectorPlusZone[37];   // _Yl plus-zone flag of sectors 1..36
  bool restrictSignChanges;  // _YR0
  bool restrictDirectionChanges; // _YR0
  bool restrictRise;         // _YRZ
  bool restrictZenith;       // _YRZ
  bool restrictSet;          // _YRZ
  bool restrictNadir;        // _YRZ

  // Defaults for new charts.
  double defaultDaylight;    // _z0 H.MM -24..24
  double defaultZone;        // _z  H.MM -24..24
  const char *defaultZoneName; // _z zone name that new charts read for their date; null none
  bool defaultZoneChosen;    // _z or _z0 chose the zone, so "now" keeps it
  double defaultLongitude;   // _zl D.MM -180..180
  double defaultLatitude;    // _zl D.MM -90..90
  int weight1;               // _rc0/_rm0 first chart's share
  int weight2;               // _rc0/_rm0 second chart's share

  // Graphics settings.
  bool graphicsMode;         // _X
  bool bitmapOutput;         // _Xb
  char bitmapFormat;         // _Xb letter: N, C, V, A or B
  int postscriptOutput;      // _Xp 2 (encapsulated), _Xp0 1 (complete page), 0 none
  bool metafileOutput;       // _XM
  const char *graphicsFileName; // _Xo, null when none
  bool colorGraphics;        // _Xm
  bool reverseColors;        // _Xr
  bool modifiedChart;        // _Xi
  bool showInfoPanel;        // _Xt
  bool showBorder;           // _Xu
  bool showLabels;           // _Xl
  bool keepTrails;           // _Xj
  int systemFonts;           // _XM0 flag, _YXf any integer: 0 vector font; 1 device fonts; 2 device fonts except object and aspect glyphs
  bool graphicsOptionI;      // _XI
  int graphicsOptionA;       // _Xa -1..2
  int graphicWidth;          // _Xw 180..2730 or 0
  int graphicHeight;         // _Xw
  int graphicScale;          // _Xs 100, 200, 300, 400
  int rotateObject;          // _X1 (positive) / _X2 (negative)
  int animationRate;         // _Xn 1..10
  int mapDegrees;            // _XW, _XG, _XP 0..359
  double globeTilt;          // _XG -90..90
  bool mollweideMap;         // _XW0
  bool polarGlobeVariant;    // _XP0
  bool constellationMap;     // _XF
  int graphicsChartMode;     // 11 world map, 12 globe, 13 polar globe, ...
  int glyphChoice;           // _YXG four digits
  int gridCells;             // _YXg 1..115
  int screenModeHigh;        // _YX
  int screenModeLow;         // _YX
  int paperOrientation;      // _YXp -1, 0, 1
  double paperWidth;         // _YXp0 inches
  double paperHeight;        // _YXp0 inches
  double graphicsOptionC;    // _YXc 0.2..4.0
};

// The driver's per-pass state.
struct PassState {
  bool chartGiven;           // the current chart already holds this pass's data
  bool outputStarted;        // a block was printed; the next starts after "\n\n"
  int dayOffset;             // _+/_- days added before casting
  RelationMode relationMode; // _r, _y: how the charts of the pass relate
  bool progressedSearch;     // _tp, _Tp, _dp
  bool returnSearch;         // _tr, _Tr
  double progressionJulian;  // _p, _pn Julian day of the progression
  double julianDay;          // _qj
  const char *outputFileName;// _os, > (null when none)
  const char *chartFileName; // _o, _o0 (null when none)
  bool chartFilePositions;   // _o0: write positions instead of chart info
  int chartFileExtraPos;     // _o: index of the first extra word
  int chartFileExtraCount;   // _o: number of extra words
  char **chartFileExtraArgs; // _o: the argument vector those words belong to
  bool promptNow;            // read the next line at the switch prompt
  bool argStringsInPlace;    // the words belong to argv or a typed prompt line
  FILE *outputStream;        // where PrintText writes
  int lineCount;             // lines since the last page pause
  int columnCount;           // characters on the current line
  const char *programName;   // first element of the argument vector
  bool headerPrinted;        // the chart header has been printed this pass
  bool screenMacroRunning;   // a macro runs from the graphics screen: graphics file output is refused
};

extern Settings us;                     // the options
extern PassState is;                    // the per-pass state
extern ChartInfo ciChart[kChartRecordCount]; // the seven chart records
extern ChartPositions cp0;              // current chart positions
extern ChartPositions cp1;              // first chart of a comparison
extern ChartPositions cp2;              // second chart of a comparison
extern double spaceXYZ[kLastPlanetLike + 1][3]; // x, y, z of objects 0..41 (AU)
extern uint8_t restrictObject[kObjectCount];    // non-zero: left out of charts
extern uint8_t restrictTransit[kObjectCount];   // non-zero: left out as transiting body

constexpr const char *kProgramName = "Zenotar";
constexpr const char *kVersion = "5.41D";
constexpr char kSwitchChar = '/';

// A chart record from its fields (packed forms as in ChartInfo).
ChartInfo MakeChartInfo(int month, int day, int year, double time, double daylight, double zone,
                        double lon, double lat, const char *name = "", const char *place = "");

// Puts every record back to its start-up value (the process starts so; tests
// call it to begin from a known state).
void InitializeSettings();
