// The space chart: one row per body with its longitude, x, y, z and length.
#include "charts/space_chart.h"

#include <cmath>
#include <cstring>

#include "calc/tables.h"
#include "core/settings.h"
#include "text/text_output.h"

namespace {

// Each %s takes one blank with seconds and nothing without. The call in PrintSpaceChart must pass
// exactly as many arguments as there are marks: five here and thirteen in kColumnsAxes.
constexpr char kColumns[] = "Body%s    Angle%s%s%s%s    ";
constexpr char kColumnsAxes[] =
    "%sX axis%s%s%s    %sY axis%s%s%s    %sZ axis%s%s%s    %sLength\n";
constexpr char kValues[] = "[%7.3f] [%7.3f] [%7.3f] [%7.3f] [%7.3f]";
// Each bracket is four columns wider than in kValues, which the added blanks of the heading make
// room for.
constexpr char kValuesSeconds[] = "[%11.7f] [%11.7f] [%11.7f] [%11.7f] [%11.7f]";
constexpr char kUranianLabel[] = "  Uranian #%d";

// The Moon, the Node and Lilith have a distance only from the ephemeris files.
bool Listed(int obj) {
  if (restrictObject[obj] || isComputedPoint(obj)) return false;
  if ((obj == oMoon || obj == oNode || obj == oLilith) && !us.useEphemerisFiles) return false;
  return true;
}

}  // namespace

// Reads the positions already held in cp0 and spaceXYZ and casts nothing itself, so the chart must
// have been cast before. With every object restricted the result is empty.
std::vector<SpaceRow> ComputeSpaceChart() {
  std::vector<SpaceRow> rows;
  for (int obj = 0; obj <= kLastPlanetLike; obj++) {
    if (!Listed(obj)) continue;
    const double *p = spaceXYZ[obj];
    // The length is the root of the summed squares, so x, y, z of 3, 4, 0 give 5. The angle comes
    // from cp0 and is not worked out from x and y.
    rows.push_back(SpaceRow{obj, cp0.longitude[obj], {p[0], p[1], p[2]},
                            std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2])});
  }
  return rows;
}

void PrintSpaceChart() {
  const char *p = us.printSeconds ? " " : "";
  PrintF(kColumns, p, p, p, p, p);
  PrintF(kColumnsAxes, p, p, p, p, p, p, p, p, p, p, p, p, p);
  for (const SpaceRow &row : ComputeSpaceChart()) {
    const char *name = objectName[row.obj] ? objectName[row.obj] : "";
    size_t n = std::strlen(name);
    SetAnsiColor(objectColor[row.obj]);
    PrintF("%c%c%c%c: ", n > 0 ? name[0] : ' ', n > 1 ? name[1] : ' ', n > 2 ? name[2] : ' ',
           n > 3 ? name[3] : ' ');
    PrintF(us.printSeconds ? kValuesSeconds : kValues, row.lonDeg, row.xyz[0], row.xyz[1],
           row.xyz[2], row.lengthAu);
    // The label counts on from oLastCusp, so the object right after it is #1. It is left out in
    // the wider layout with seconds.
    if (!us.printSeconds && isUranian(row.obj)) PrintF(kUranianLabel, row.obj - oLastCusp);
    PrintText("\n");
  }
  SetAnsiColor(-1);
}
