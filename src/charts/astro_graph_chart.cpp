// The text astro-graph: one column of four characters per shown object, a
// row per line and latitude, then the crossing list.
#include "charts/astro_graph_chart.h"

#include <cmath>
#include <cstring>

#include "calc/astro_graph.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/memory.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

// Prints a fixed-width table whose figures come from one computeAstroGraph call on the main chart.
// PrintAstroGraph writes the heading, the two meridian rows and the zenith row itself, then hands
// each latitude to PrintLadderRow twice and each crossing to PrintCrossing. The columns line up
// because the rows walk g.objects in the same order. The text colour is shared state that the
// helpers change, so it goes back to -1 after a coloured row.
constexpr long kCrossingTableBytes = kMaxAstroGraphCrossings * 20L;
constexpr char kCrossingTablePurpose[] = "crossing table";
constexpr char kNoCrossings[] = "No latitude crossings.\n";
// The sign is dropped and the letter stands for it, which keeps the cell at four characters for
// values that round to three digits or fewer: -73.6 prints as " 74e".
constexpr char kLongitudeCell[] = "%3.0f%c";
constexpr char kNoLineCell[] = " -- ";
constexpr char kWhite = 15;

// The element colour of each line: Midheaven earth, Nadir water, rising
// fire, setting air.
int LineColor(AstroGraphLine line) {
  switch (line) {
    case kLineMidheaven: return elementColor[1];
    case kLineNadir: return elementColor[3];
    case kLineRising: return elementColor[0];
    default: return elementColor[2];
  }
}

// The names are padded to ten characters so that the text after them in the crossing list stays in
// column.
const char *LineName(AstroGraphLine line) {
  switch (line) {
    case kLineMidheaven: return "Midheaven ";
    case kLineNadir: return "Nadir     ";
    case kLineRising: return "Ascendant ";
    default: return "Descendant";
  }
}

// The first three letters of an object's name, blank-filled.
void PrintAbbreviation(const char *format, int obj) {
  // A null or short name is filled with blanks, so the three characters are there whatever the
  // name; format has to take exactly three %c.
  const char *name = objectName[obj] ? objectName[obj] : "";
  size_t n = std::strlen(name);
  PrintF(format, n > 0 ? name[0] : ' ', n > 1 ? name[1] : ' ', n > 2 ? name[2] : ' ');
}

void PrintLongitudeCell(double lonDeg) {
  PrintF(kLongitudeCell, std::fabs(lonDeg), lonDeg >= 0.0 ? 'w' : 'e');
}

// lonDeg runs parallel to g.objects, one entry per column. The row is left without a line break
// and in the last object's colour; the caller resets and ends it.
void PrintLadderRow(const AstroGraph &g, const AstroGraphRow &row, const char *label,
                    const std::vector<double> &lonDeg) {
  SetAnsiColor(-1);
  PrintF("%s@%2d%c: ", label, static_cast<int>(std::fabs(row.latDeg)),
         row.latDeg >= 0.0 ? 'n' : 's');
  for (size_t i = 0; i < g.objects.size(); i++) {
    SetAnsiColor(objectColor[g.objects[i].obj]);
    // NaN marks an object without such a line at this latitude. It has to be caught here, as it
    // would otherwise print as "nan" with the letter e.
    if (std::isnan(lonDeg[i]))
      PrintText(kNoLineCell);
    else
      PrintLongitudeCell(lonDeg[i]);
  }
}

void PrintCrossing(const AstroGraphCrossing &c) {
  SetAnsiColor(objectColor[c.firstObj]);
  PrintAbbreviation("%c%c%c ", c.firstObj);
  SetAnsiColor(LineColor(c.firstLine));
  PrintText(LineName(c.firstLine));
  SetAnsiColor(kWhite);
  PrintText(" crosses ");
  SetAnsiColor(objectColor[c.secondObj]);
  PrintAbbreviation("%c%c%c ", c.secondObj);
  SetAnsiColor(LineColor(c.secondLine));
  PrintF("%s ", LineName(c.secondLine));
  SetAnsiColor(-1);
  PrintF("at %s%c,", FormatAngle(c.lonDeg).c_str(), c.lonDeg >= 0.0 ? 'W' : 'E');
  PrintF("%s%c\n", FormatAngle(c.latDeg).c_str(), c.latDeg >= 0.0 ? 'N' : 'S');
}

}  // namespace

void PrintAstroGraph() {
  bool crossings = us.charts.astroGraphCrossings;
  void *table = nullptr;
  if (crossings) {
    table = AllocateBlock(kCrossingTableBytes, false, kCrossingTablePurpose);
    if (!table) return;
  }
  AstroGraph g =
      computeAstroGraph(unpack(ciChart[kMainChart].longitude), us.astroGraphStep, crossings);

  PrintText("Object :");
  for (const AstroGraphObject &o : g.objects) {
    SetAnsiColor(objectColor[o.obj]);
    // The heading is eight characters and the row labels below are nine, so the leading blank puts
    // the name over the first three characters of its cell.
    PrintAbbreviation(" %c%c%c", o.obj);
  }
  SetAnsiColor(-1);
  PrintText("\n------ :");
  for (size_t i = 0; i < g.objects.size(); i++) PrintText(" ###");

  PrintText("\nMidheav: ");
  for (const AstroGraphObject &o : g.objects) {
    SetAnsiColor(objectColor[o.obj]);
    PrintLongitudeCell(o.midheavenLonDeg);
  }
  SetAnsiColor(-1);
  PrintText("\nNadir  : ");
  for (const AstroGraphObject &o : g.objects) {
    SetAnsiColor(objectColor[o.obj]);
    PrintLongitudeCell(o.nadirLonDeg);
  }
  SetAnsiColor(-1);
  PrintText("\nZenith : ");
  for (const AstroGraphObject &o : g.objects) {
    SetAnsiColor(objectColor[o.obj]);
    // An object stands overhead at the latitude equal to its declination, so 0.409 radians gives
    // 23.4 degrees and the cell " 23n".
    double decDeg = o.decRad * kDegPerRad;
    PrintF(kLongitudeCell, std::fabs(decDeg), decDeg >= 0.0 ? 'n' : 's');
  }
  SetAnsiColor(-1);
  PrintText("\n\n");

  for (const AstroGraphRow &row : g.rows) {
    PrintLadderRow(g, row, "Asc", row.risingLonDeg);
    SetAnsiColor(-1);
    PrintText("\n");
    PrintLadderRow(g, row, "Dsc", row.settingLonDeg);
    SetAnsiColor(-1);
    PrintChar('\n');
  }

  if (!crossings) return;
  PrintChar('\n');
  for (const AstroGraphCrossing &c : g.crossings) PrintCrossing(c);
  FreeBlock(table);
  if (g.crossings.empty()) {
    SetAnsiColor(-1);
    PrintText(kNoCrossings);
  }
}
