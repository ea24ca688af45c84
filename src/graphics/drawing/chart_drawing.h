// What the themed renderer draws, as plain records computed beforehand: the
// rings of a wheel with their objects, cusps and aspects, the aspect grid,
// the astro-graph lines and the pages of a report. They hold numbers and
// texts only, so a program that casts its own charts can fill them, and the
// program hands them to its drawing helper as JSON (chart_drawing_json.h).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace drawing {

// One object of a ring: its number (0..115, as objects.h counts them), its
// zodiac longitude in degrees [0, 360), whether it moves backwards, the
// house it stands in, and its label when it has no symbol (a star's name).
struct RingObject {
  int object = 0;
  double lonDeg = 0.0;
  bool retrograde = false;
  int house = 1;
  std::string label;
};

// One chart of a wheel: its title line and objects; the first ring's cusps
// (degrees, house 1..12 at index 0..11) are the wheel's houses.
struct ChartRing {
  std::string title;
  std::vector<RingObject> objects;
  std::array<double, 12> cuspDeg{};
};

// An aspect line between object objectA of ring ringA and objectB of ring
// ringB (indices into the rings' object lists); aspect 1..18, orb in
// degrees, strength 0 (at the edge of its orb) .. 1 (exact).
struct AspectLink {
  int ringA = 0, indexA = 0;
  int ringB = 0, indexB = 0;
  int aspect = 1;
  double orbDeg = 0.0;
  double strength = 0.0;
};

// A wheel of one to four charts: rings[0] innermost, the last outermost.
struct WheelDrawing {
  std::vector<std::string> infoLines;  // chart data shown in the corners
  std::vector<ChartRing> rings;
  std::vector<AspectLink> aspects;
  bool houseForm = false;  // every house drawn 30 degrees wide
};

// One cell of the aspect grid: row and column index into the grid's
// objects; aspect 1..18 with its orb in degrees, or (midpoint) the sign
// 1..12 and degree of the midpoint.
struct GridCell {
  int row = 0, column = 0;
  int aspect = 0;
  double orbDeg = 0.0;
  int midpointSign = 0;
  double midpointDeg = 0.0;
};

// The aspect grid: the objects along the rows and columns (the same list
// for one chart, whose grid is its lower triangle), the cells that hold
// something, and each object's sign and degree for the diagonal.
struct GridDrawing {
  std::vector<std::string> infoLines;
  std::vector<RingObject> rows, columns;
  std::vector<GridCell> cells;
  bool comparison = false;
};

// An astro-graph line: where object passes an angle (0 rising, 1
// culminating, 2 setting, 3 anti-culminating) as pieces of points (east
// longitude, latitude) in degrees.
struct MapLine {
  int object = 0;
  int angle = 0;
  std::vector<std::vector<std::array<double, 2>>> pieces;
};

struct MapDrawing {
  std::vector<std::string> infoLines;
  std::vector<MapLine> lines;
  double placeLonDeg = 0.0, placeLatDeg = 0.0;  // the chart's place, east and north positive
};

// A table of a report: its heading, column heads and rows of cells.
struct ReportTable {
  std::string heading;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// A paragraph of the report's prose, a heading when heading is set, or
// lines of columns (mono) set in a fixed-width font as they are.
struct ReportParagraph {
  bool heading = false;
  bool mono = false;
  std::string text;
};

// The PDF report of a chart: a title page, the wheel, tables and prose.
struct ReportDocument {
  std::string title;
  std::vector<std::string> chartData;  // lines of the title page
  WheelDrawing wheel;
  std::vector<ReportTable> tables;
  std::vector<ReportParagraph> prose;
  bool letterPaper = false;  // US Letter instead of A4
};

}  // namespace drawing
