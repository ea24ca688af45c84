// The aspect grid chart of one chart (aspects below the diagonal, midpoints
// above it), the aspect configurations found in that grid, and the grid of
// two charts compared.
#include "charts/aspect_grid_chart.h"

#include <cstdlib>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/configurations.h"
#include "calc/tables.h"
#include "charts/chart_header.h"
#include "charts/interpretation_printer.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/text_output.h"

namespace {

constexpr char kEmptyGrid[] = "Empty aspect grid.\n";
constexpr char kNoConfigurations[] = "No major configurations in aspect grid.\n";

constexpr char kBlankCell[] = "   ";
constexpr int kCellWidth = 3;
// Orbs of this many minutes or more leave no room for the sign character.
constexpr int kWideOrbMin = 6000;



struct ConfigurationStyle {
  const char *name;
  int colorAspect;           // the aspect whose colour the name takes
  const char *connector[3];  // before the first three objects
};
// Index by ConfigurationKind; a fourth object is always joined by " to ".
const ConfigurationStyle kStyles[kKite + 1] = {
    {"", 0, {"", "", ""}},
    {"Stellium", kConjunction, {"with", "and", "and"}},
    {"Grand Trine", kTrine, {"with", "and", "and"}},
    {"T-Square", kOpposition, {"from", "to ", "and"}},
    {"Yod", kInconjunct, {"from", "to ", "and"}},
    {"Grand Cross", kSquare, {"with", "to ", "to "}},
    {"Cradle", kSextile, {"from", "to ", "to "}},
    {"Mystic Rect", kSextile, {"with", "to ", "to "}},
    {"Kite", kTrine, {"with", "and", "and"}},
};

bool leftOut(int o) { return restrictObject[o] || o == us.centerObject; }

int signColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }

// First three letters of a sign name; blanks for a cell without a sign.
const char *signText(int sign) { return sign >= 1 && sign <= kSignCount ? signName[sign] : ""; }

char ruleChar() { return us.specialChars ? kCharBoxHorizontal : '-'; }
char crossChar() { return us.specialChars ? kCharBoxCross : '|'; }
char barChar() { return us.specialChars ? kCharBoxVertical : '|'; }
char degreeChar() { return us.specialChars ? kCharDegree : ' '; }

char orbSignChar(int valueMin) {
  if (us.charts.applyingOrbs) return valueMin < 0 ? 'a' : 's';
  return valueMin < 0 ? '-' : '+';
}

int degreesInSign(double lonDeg) {
  int sign = signOf(lonDeg);
  return static_cast<int>(lonDeg - signStartDeg(sign));
}

// Lines 2..4 (line 0..2 here) of an aspect cell: abbreviation, whole
// degrees of the orb, minutes.
void PrintAspectCellLine(int code, int valueMin, int line) {
  if (code == 0) {
    PrintText(kBlankCell);
    return;
  }
  int orbMin = std::abs(valueMin);
  if (line == 0)
    PrintF("%-3.3s", aspectAbbrev[code]);
  else if (line == 1 && orbMin < kWideOrbMin)
    PrintF("%c%2d", orbSignChar(valueMin), orbMin / 60);
  else if (line == 1)
    PrintF("%3d", orbMin / 60);
  else
    PrintF("%02d'", orbMin % 60);
}

// Lines of a midpoint cell: sign, whole degrees in it, minutes.
void PrintMidpointCellLine(int sign, int valueMin, int line) {
  if (sign < 1 || sign > kSignCount)
    PrintText(kBlankCell);
  else if (line == 0)
    PrintF("%-3.3s", signText(sign));
  else if (line == 1)
    PrintF("%2d%c", valueMin / 60, degreeChar());
  else
    PrintF("%02d'", valueMin % 60);
}

void PrintSingleCell(int r, int c, int line) {
  if (r > c) {  // aspect of the pair, below the diagonal
    int cell = gridIndex(c, r);
    int code = grid->code[cell];
    if (code != 0) SetAnsiColor(aspectColor[code]);
    PrintAspectCellLine(code, grid->value[cell], line);
  } else if (r < c) {  // midpoint, above it
    int cell = gridIndex(c, r);
    SetAnsiColor(signColor(grid->code[cell]));
    PrintMidpointCellLine(grid->code[cell], grid->value[cell], line);
  } else {  // the object itself
    int cell = gridIndex(r, r);
    int sign = grid->code[cell];
    SetAnsiColor(line == 0 ? objectColor[r] : signColor(sign));
    SetAnsiColor(-2);  // after the colour, which would clear it
    if (line == 0)
      PrintF("%-3.3s", objectName[r]);
    else if (line == 1)
      PrintF("%2d%c", grid->value[cell], degreeChar());
    else
      PrintF("%-3.3s", signText(sign));
  }
  SetAnsiColor(-1);
}

void PrintRule(int cells, bool firstHasSeparator) {
  for (int n = 0; n < cells; n++) {
    if (n > 0 || firstHasSeparator) PrintChar(crossChar());
    PrintRepeated(ruleChar(), kCellWidth);
  }
}

void PrintConfigurationLine(int kind, const int *objects, int count) {
  const ConfigurationStyle &style = kStyles[kind];
  SetAnsiColor(aspectColor[style.colorAspect]);
  PrintF("%-11s", style.name);
  SetAnsiColor(-1);
  for (int n = 0; n < count; n++) {
    int o = objects[n];
    if (n < 3)
      PrintF(" %s ", style.connector[n]);
    else
      PrintText(" to ");
    SetAnsiColor(objectColor[o]);
    PrintF("%-3.3s: ", objectName[o]);
    PrintZodiacColored(cp0.longitude[o]);
  }
  PrintText("\n");
}

}  // namespace

void PrintAspectGridChart() {
  PrintHeader();
  if (!grid) return;
  if (us.interpret) {  // the grid interpretation takes its place
    PrintGridInterpretation();
    return;
  }

  std::vector<int> objects;
  for (int o = 1; o <= kLastObject; o++)
    if (!leftOut(o)) objects.push_back(o);
  if (objects.empty()) {
    PrintText(kEmptyGrid);
    return;
  }
  int cells = static_cast<int>(objects.size());
  for (int row = 0; row < cells; row++) {
    int r = objects[row];
    if (row > 0) {
      PrintRule(cells, false);
      PrintText("\n");
    }
    for (int line = 0; line < 3; line++) {
      for (int col = 0; col < cells; col++) {
        if (col > 0) PrintChar(barChar());
        PrintSingleCell(r, objects[col], line);
      }
      PrintText("\n");
    }
  }
}

void PrintConfigurations() {
  if (!grid) return;
  std::vector<AspectConfiguration> found = findConfigurations();
  for (const AspectConfiguration &c : found) PrintConfigurationLine(c.kind, c.objects, c.count);
  if (found.empty()) PrintText(kNoConfigurations);
}

void PrintComparisonGrid() {
  PrintHeader();
  if (!grid) return;
  if (us.interpret && !us.charts.gridConfigurations) {  // the interpretation takes its place
    PrintComparisonGridInterpretation();
    return;
  }

  bool transits = is.relationMode == kModeTransits;
  std::vector<int> rows, cols;
  for (int o = 1; o <= kLastObject; o++) {
    if (!leftOut(o)) rows.push_back(o);
    bool colOut = (transits ? restrictTransit[o] : restrictObject[o]) || o == us.centerObject;
    if (!colOut) cols.push_back(o);
  }
  bool midpoints = us.charts.gridConfigurations;

  // Chart 2 along the top: object, degree, sign.
  PrintText(" 2>");
  for (int c : cols) {
    PrintChar(barChar());
    SetAnsiColor(objectColor[c]);
    PrintF("%-3.3s", objectName[c]);
    SetAnsiColor(-1);
  }
  PrintText("\n1  ");
  for (int c : cols) {
    PrintChar(barChar());
    SetAnsiColor(signColor(signOf(cp2.longitude[c])));
    PrintF("%2d%c", degreesInSign(cp2.longitude[c]), degreeChar());
    SetAnsiColor(-1);
  }
  PrintText("\nV  ");
  for (int c : cols) {
    PrintChar(barChar());
    SetAnsiColor(signColor(signOf(cp2.longitude[c])));
    PrintF("%-3.3s", signName[signOf(cp2.longitude[c])]);
    SetAnsiColor(-1);
  }
  PrintText("\n");

  for (int r : rows) {
    PrintRepeated(ruleChar(), kCellWidth);
    PrintRule(static_cast<int>(cols.size()), true);
    PrintText("\n");
    int rowSign = signOf(cp1.longitude[r]);
    for (int line = 0; line < 3; line++) {
      SetAnsiColor(line == 0 ? objectColor[r] : signColor(rowSign));
      if (line == 0)
        PrintF("%-3.3s", objectName[r]);
      else if (line == 1)
        PrintF("%2d%c", degreesInSign(cp1.longitude[r]), degreeChar());
      else
        PrintF("%-3.3s", signName[rowSign]);
      SetAnsiColor(-1);
      for (int c : cols) {
        PrintChar(barChar());
        int cell = gridIndex(c, r);
        int code = grid->code[cell], value = grid->value[cell];
        SetAnsiColor(midpoints ? signColor(code) : aspectColor[code <= kAspectCount ? code : 0]);
        if (r == c) SetAnsiColor(-2);  // after the colour, which would clear it
        if (midpoints)
          PrintMidpointCellLine(code, value, line);
        else
          PrintAspectCellLine(code, value, line);
        SetAnsiColor(-1);
      }
      PrintText("\n");
    }
  }
}
