// What the help and information listings show, computed before printing:
// plain values that a text printer (or any other output form) turns into
// lines.
#pragma once

#include <string>
#include <vector>

// A help list (switch help, less common switches, key help): the lines in
// their stored form, "_" standing for the switch character. An empty line is
// a bare blank line.
struct HelpListing {
  std::vector<std::string> lines;
};

// One row of the credits box.
enum class BoxRowKind { kTop, kSeparator, kBottom, kText };
struct CreditsRow {
  BoxRowKind kind;
  std::string text;  // kText only: at most 74 characters
  int color;         // kText only
};
struct CreditsBox {
  std::vector<CreditsRow> rows;
};

// Signs and houses.
struct SignTableRow {
  int sign;                // 1..12, also the house number
  std::string name;        // sign name
  std::string english;     // English name
  std::string houseSuffix; // ordinal suffix of the house number
  std::string houseName;   // traditional house name
  std::string ruler;       // name of the sign's ruling object
  int color;               // element colour
};
struct SignTable {
  std::vector<SignTableRow> rows;
};

// Objects with their rulerships, and optionally the fixed stars.
struct ObjectTableRow {
  int obj;                 // 1..41
  std::string name;
  int rule, coRule;        // ruled and co-ruled sign, 0 none
  int fall, coFall;        // the signs opposite them, 0 none
  int exalt, debilitation; // exaltation sign and its opposite, 0 none
  int color;
};
struct StarTableRow {
  int place;               // 1..74, place in the star display order
  int obj;                 // object number of the star, 42..115
  std::string name;
  double lonDeg;           // zodiac longitude, degrees [0, 360)
  double latDeg;           // latitude, degrees
  double magnitude;        // brightness value
  int color;
};
struct ObjectTable {
  std::vector<ObjectTableRow> objects;
  std::vector<StarTableRow> stars;  // empty without _U
};

// Aspects.
struct AspectTableRow {
  int aspect;              // 1..18
  std::string name, abbrev, glyph;
  double angleDeg, orbDeg; // current angle and orb
  int color;
};
struct AspectTable {
  std::vector<AspectTableRow> rows;
};

// Constellations.
struct ConstellationRow {
  int number;              // 1..88
  std::string name, abbrev;
  std::string meaning;     // without the stored leading space
  bool withArticle;        // shown as "the <meaning>"
  std::string genitive;
  bool newInitial;         // the first letter differs from the row before: the colour is set
  int color;               // changes where the first letter of the name changes
};
struct ConstellationTable {
  std::vector<ConstellationRow> rows;
};

// Solar-system data.
struct SolarSystemRow {
  int obj;                 // 0..15
  std::string name;
  double distanceAu;       // mean distance in units of the Earth's
  double periodYears;
  double diameterEarths;   // diameter in units of the Earth's
  bool detailed;           // the five columns below are known (objects 0..10)
  double dayHours, massEarths, densityGramsPerCm3, axisTiltDeg;
  int satellites;
  int color;
};
struct SolarSystemTable {
  std::vector<SolarSystemRow> rows;
};
