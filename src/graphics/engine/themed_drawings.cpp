// The themed renderer's records from this pass's charts.
#include "graphics/engine/themed_drawings.h"

#include <cmath>
#include <cstdlib>

#include "calc/aspect_grid.h"
#include "calc/astro_graph.h"
#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/houses.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/formatting.h"

ThemedOutput themedOutput;

namespace {

// The objects of positions cp a ring shows: those the restriction table
// lets in, but the body the chart is centred on.
void FillRing(const ChartPositions &cp, const uint8_t *restriction, drawing::ChartRing *ring,
              std::vector<int> *objectIndex) {
  objectIndex->assign(kObjectCount, -1);
  for (int o = 0; o < kObjectCount; o++) {
    if (restriction[o] || o == us.centerObject) continue;
    drawing::RingObject r;
    r.object = o;
    r.lonDeg = cp.longitude[o];
    r.retrograde = cp.velocity[o] < 0.0;
    r.house = cp.house[o];
    if (isStar(o) && objectName[o]) r.label = std::string(objectName[o]).substr(0, 3);
    (*objectIndex)[o] = static_cast<int>(ring->objects.size());
    ring->objects.push_back(r);
  }
  for (int h = 1; h <= 12; h++) ring->cuspDeg[h - 1] = cp.cusp[h];
}

// The aspect of grid cell (a, b) as a link from ring ra's object a to ring
// rb's object b; false when the cell holds no aspect.
bool Link(int cell, int ra, int ia, int rb, int ib, int a, int b, drawing::AspectLink *link) {
  const int k = grid->code[cell];
  if (k < 1 || k > kAspectCount || ia < 0 || ib < 0) return false;
  link->ringA = ra;
  link->indexA = ia;
  link->ringB = rb;
  link->indexB = ib;
  link->aspect = k;
  link->orbDeg = std::abs(static_cast<double>(grid->value[cell])) / 60.0;
  const double allowed = orb(a, b, k, gridOptionsOf(us, is));
  link->strength = allowed > 0.0 ? std::max(0.0, 1.0 - link->orbDeg / allowed) : 0.0;
  return true;
}

}  // namespace

std::string ThemedChartTitle(int record) {
  const ChartInfo &ci = ciChart[record];
  std::string name = ci.name && *ci.name ? std::string(ci.name) : std::string();
  if (ci.month == -1) return name.empty() ? "(No time or space)" : name;
  const ChartInfo shown = ChartAsShown(ci);
  std::string line = name.empty() ? std::string() : name + "  ";
  line += std::string(dayName[dayOfWeek(shown.month, shown.day, shown.year)]).substr(0, 3) + " " +
          FormatDate(shown.month, shown.day, shown.year, 3) + " " + FormatTime(shown.time) +
          " (" + FormatZone(ci.zone) + " GMT) " + FormatLocation(ci.longitude, ci.latitude);
  if (ci.place && *ci.place) line += std::string("  ") + ci.place;
  return line;
}

bool ThemedWheel(bool houseForm, drawing::WheelDrawing *out) {
  *out = drawing::WheelDrawing{};
  out->houseForm = houseForm;
  const RelationMode mode = is.relationMode;
  std::vector<int> index[4];
  if (!isComparison(mode)) {
    out->rings.resize(1);
    FillRing(cp0, restrictObject, &out->rings[0], &index[0]);
    // A progressed chart: the chart as entered (the current record), then
    // the date it is progressed to (the main record).
    out->infoLines.push_back(mode == kModeComposite ? "Composite chart"
                             : us.progressed        ? ThemedChartTitle(kCurrentChart)
                                                    : ThemedChartTitle(kMainChart));
    if (us.progressed && mode != kModeComposite) {
      const ChartInfo to = ChartAsShown(ciChart[kMainChart]);
      out->infoLines.push_back("Progressed to " + FormatDate(to.month, to.day, to.year, 3) + " " +
                               FormatTime(to.time));
    }
    if (!buildChartGrid(gridOptionsOf(us, is))) return false;
    for (int i = 0; i < kObjectCount; i++)
      for (int j = i + 1; j < kObjectCount; j++) {
        drawing::AspectLink link;
        if (Link(gridIndex(i, j), 0, index[0][i], 0, index[0][j], i, j, &link))
          out->aspects.push_back(link);
      }
    return true;
  }
  const int rings = mode == kModeQuadWheel ? 4 : mode == kModeTriWheel ? 3 : 2;
  out->rings.resize(rings);
  for (int r = 0; r < rings; r++) {
    ChartPositions cast;
    if (r >= 2) castChartSlot(kSlot2 + r - 1, castOptionsOf(us, is), &cast);
    const ChartPositions &cp = r == 0 ? cp1 : r == 1 ? cp2 : cast;
    FillRing(cp, r == 1 && mode == kModeTransits ? restrictTransit : restrictObject,
             &out->rings[r], &index[r]);
    std::string title = ThemedChartTitle(r == 0 ? kMainChart : kSlot2 + r - 1);
    if (r == 1 && mode == kModeTransits) title = "Transits: " + title;
    if (r == 1 && mode == kModeProgressions) title = "Progressed to: " + title;
    out->infoLines.push_back(title);
  }
  // The rings of a bi-wheel share the cusps of the first chart.
  for (int r = 1; r < rings; r++) out->rings[r].cuspDeg = out->rings[0].cuspDeg;
  if (rings > 2) return true;
  if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return false;
  // The grid's first object is the outer chart's, the second the inner's.
  for (int i = 0; i < kObjectCount; i++)
    for (int j = 0; j < kObjectCount; j++) {
      drawing::AspectLink link;
      if (Link(gridIndex(i, j), 1, index[1][i], 0, index[0][j], i, j, &link))
        out->aspects.push_back(link);
    }
  return true;
}

bool ThemedGrid(drawing::GridDrawing *out) {
  *out = drawing::GridDrawing{};
  const bool comparison = isComparison(is.relationMode);
  out->comparison = comparison;
  drawing::ChartRing rows, columns;
  std::vector<int> rowIndex, columnIndex;
  if (!comparison) {
    FillRing(cp0, restrictObject, &rows, &rowIndex);
    columns = rows;
    columnIndex = rowIndex;
    out->infoLines.push_back(ThemedChartTitle(kMainChart));
    if (!buildChartGrid(gridOptionsOf(us, is))) return false;
  } else {
    // Rows: the first chart's objects; columns: the second's.
    FillRing(cp1, restrictObject, &rows, &rowIndex);
    FillRing(cp2, is.relationMode == kModeTransits ? restrictTransit : restrictObject, &columns,
             &columnIndex);
    out->infoLines.push_back(ThemedChartTitle(kMainChart));
    out->infoLines.push_back(ThemedChartTitle(kSlot2));
    if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return false;
  }
  out->rows = rows.objects;
  out->columns = columns.objects;
  for (int a = 0; a < kObjectCount; a++) {
    for (int b = 0; b < kObjectCount; b++) {
      // One chart: the aspect of a and b in the cell of the lower one first.
      if (!comparison && a >= b) continue;
      const int r = rowIndex[b], c = columnIndex[a];
      if (r < 0 || c < 0) continue;
      const int cell = gridIndex(a, b);
      const int k = grid->code[cell];
      if (k < 1 || k > kAspectCount) continue;
      drawing::GridCell g;
      g.row = r;
      g.column = c;
      g.aspect = k;
      g.orbDeg = static_cast<double>(grid->value[cell]) / 60.0;
      out->cells.push_back(g);
    }
  }
  return true;
}

bool ThemedMap(drawing::MapDrawing *out) {
  *out = drawing::MapDrawing{};
  out->infoLines.push_back(ThemedChartTitle(kMainChart));
  const ChartInfo &ci = ciChart[kMainChart];
  const double placeLonWestDeg = unpack(ci.longitude);
  out->placeLonDeg = -placeLonWestDeg;
  out->placeLatDeg = unpack(ci.latitude);
  const AstroGraph lines = computeAstroGraph(placeLonWestDeg, 1, false);
  for (size_t i = 0; i < lines.objects.size(); i++) {
    const AstroGraphObject &o = lines.objects[i];
    // The meridian lines run from pole to pole.
    for (int angle : {1, 3}) {
      drawing::MapLine line;
      line.object = o.obj;
      line.angle = angle;
      const double lonDeg = -(angle == 1 ? o.midheavenLonDeg : o.nadirLonDeg);
      line.pieces.push_back({{lonDeg, 80.0}, {lonDeg, -80.0}});
      out->lines.push_back(line);
    }
    // The rising and setting curves, broken where the object stays up or
    // down and where they jump round the map.
    for (int angle : {0, 2}) {
      drawing::MapLine line;
      line.object = o.obj;
      line.angle = angle;
      std::vector<std::array<double, 2>> piece;
      double previous = 0.0;
      for (const AstroGraphRow &row : lines.rows) {
        const double west = angle == 0 ? row.risingLonDeg[i] : row.settingLonDeg[i];
        if (std::isnan(west) || (!piece.empty() && std::fabs(-west - previous) > 180.0)) {
          if (piece.size() > 1) line.pieces.push_back(piece);
          piece.clear();
          if (std::isnan(west)) continue;
        }
        previous = -west;
        piece.push_back({-west, row.latDeg});
      }
      if (piece.size() > 1) line.pieces.push_back(piece);
      if (!line.pieces.empty()) out->lines.push_back(line);
    }
  }
  return true;
}
