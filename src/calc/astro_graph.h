// The astro-graph lines of a cast chart: where on Earth, at the chart
// moment, each object stands on the upper and the lower meridian, passes the
// zenith, rises and sets; and where those lines cross. The text astro-graph
// prints them, the graphic one draws them.
#pragma once

#include <vector>

// The line of an object: meridian above, meridian below, rising, setting.
enum AstroGraphLine { kLineMidheaven, kLineNadir, kLineRising, kLineSetting };

// One shown object: objects 1..115 not restricted and not 18..32.
struct AstroGraphObject {
  int obj;                 // object number
  double raRad, decRad;    // right ascension, declination, radians
  double midheavenLonDeg;  // longitude of the upper meridian line, degrees (-180, 180], west positive
  double nadirLonDeg;      // of the lower meridian line, likewise
};

// One latitude of the ladder; a longitude is NaN where the object neither
// rises nor sets at that latitude.
struct AstroGraphRow {
  double latDeg;                  // 80, 80 - step, ... -80; north positive
  std::vector<double> risingLonDeg;   // per shown object, degrees (-180, 180], west positive
  std::vector<double> settingLonDeg;  // likewise
};

// A place where a rising or setting line meets another line.
struct AstroGraphCrossing {
  double latDeg;            // north positive
  double lonDeg;            // west positive
  int firstObj;             // whose rising or setting line crosses
  AstroGraphLine firstLine; // kLineRising or kLineSetting
  int secondObj;            // whose line is crossed
  AstroGraphLine secondLine;
};

constexpr int kMaxAstroGraphCrossings = 750;  // later crossings are not recorded

struct AstroGraph {
  std::vector<AstroGraphObject> objects;
  std::vector<AstroGraphRow> rows;
  std::vector<AstroGraphCrossing> crossings;  // by latitude, north first; equal ones as found
};

// computeAstroGraph
// Given:    placeLonDeg   the place's longitude, degrees, west positive
//           stepDeg       latitude step of the ladder, a divisor of 160
//           crossings     true (_L0): search the crossings
//           cp0, cm.midheavenDeg, restrictObject, the sidereal offsets, _sr
// Returned: the lines and, with crossings, at most kMaxAstroGraphCrossings
//           crossings
// Notes:    Right ascension and declination come from the zodiac positions
//           with the fixed obliquity (under _sr the stored values are those
//           already), so the lines are the same with and without _sr. The
//           Midheaven's right ascension is the meridian's. A crossing is
//           interpolated linearly between two rows of the ladder; segments
//           whose longitudes jump by 180 degrees or more between the rows are
//           not searched.
AstroGraph computeAstroGraph(double placeLonDeg, int stepDeg, bool crossings);
