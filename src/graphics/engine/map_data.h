// World coastlines and constellation boundaries as path strings, and their
// decoders. A world record is a start ("+006+50": longitude, west positive,
// and latitude in whole degrees), a path of one-degree steps (the eight
// direction letters of the glyph dialect, no counts) and a label (a colour
// digit and the region's name). A constellation record is two label digits
// (eighths of the figure's box across and down), the start HHMM and a signed
// declination, and a path of moves: U, D, L, R to the next grid line, u, d,
// l, r by a count of degrees, b before a move made without drawing.
#pragma once

#include <string>
#include <vector>

struct WorldMapRecord {
  const char *start;  // "+LLL+BB", longitude west positive, latitude north positive
  const char *path;   // step letters
  const char *label;  // colour digit and name
};

constexpr int kWorldMapRecords = 60;
constexpr int kConstellationCount = 88;
// Records 0..59, then one whose strings are empty.
extern const WorldMapRecord kWorldMap[kWorldMapRecords + 1];
// Index 1..88, alphabetical by the Latin names; entry 0 empty.
extern const char *const kConstellationNames[kConstellationCount + 1];
extern const char *const kConstellations[kConstellationCount + 1];

// A point of a decoded path; draw is false for the start and for points
// reached by a move made without drawing.
struct MapPoint {
  int x, y;
  bool draw;
};

// A coastline: points in whole degrees, x the longitude (west positive), y
// the latitude (north positive).
struct WorldPath {
  std::vector<MapPoint> points;
  int colorDigit;    // 0 general colour 7, 1..7 the rainbow colours
  std::string name;  // the region
};

// A constellation's boundary: x in map degrees, 360 less the right ascension
// (it may run past 0 or 360 where the figure crosses 0h), y the
// co-declination (90 less the declination).
struct ConstellationPath {
  std::vector<MapPoint> points;
  int labelX, labelY;  // 1..9: eighths of the bounding box, left/top = 1
};

// Decodes world record 0..59; false for any other index. Letters that are
// not steps are passed over.
bool DecodeWorldRecord(int record, WorldPath *out);
// Decodes constellation 1..88; false for any other number. A letter that is
// not a move is the error "Bad draw." (skipped when the program goes on).
bool DecodeConstellation(int number, ConstellationPath *out);
