// The Arabic parts listing: header, one line per part, its aspect lines.
#include "charts/arabic_parts_chart.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calc/angles.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "core/ordinals.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

// Works out which Arabic parts to list and prints them with their formulas and aspects.
// ComputePartsChart takes positions from computeArabicParts, drops the parts that the aspect
// filter rejects and returns rows in display order. PrintPartsChart turns each row into one line,
// leaving the three formula terms to PrintTerm, and puts the row's aspect lines below it. Object
// positions come from the shared chart cp0 and the limits from us, so both must be filled first.
constexpr int kLastAspectObject = 114;

constexpr char kHeaderStart[] = "Num.%20sName Position";
constexpr char kHeaderEnd[] = "House Formula              Flip Type\n";
constexpr char kPartName[] = "%3d: %23.23s ";
constexpr char kHouse[] = " [%2d%s] ";
constexpr char kPartReference[] = "%3.3s";
constexpr char kObjectTerm[] = "%c%c%c";
constexpr char kFixedTerm[] = "%2d%c%c%c";
constexpr char kHouseTerm[] = "%3d";
constexpr char kAspectLine[] = " %s  %-4.4s";
constexpr char kAspectOrb[] = "   orb: %c%d%c%02d'\n";

bool Listable(int obj) { return !restrictObject[obj]; }

// The colour of the element of the sign an object rules.
int RuledElementColor(int obj) {
  // An object outside the table counts as rule 0, which gives (0 - 1 + 12) % 4 = 3, the colour
  // index of signs 4, 8 and 12. Adding 12 keeps the index from going negative.
  int rule = obj >= 0 && obj <= kLastPlanetLike ? objectRule[obj] : 0;
  return elementColor[(rule - 1 + 12) % 4];
}

char Letter(const char *text, int i) {
  // A null or too short text yields a blank, so a term keeps its width.
  return text && std::strlen(text) > static_cast<size_t>(i) ? text[i] : ' ';
}

// One term of a formula as five characters: its short form and its mark.
void PrintTerm(const char *text) {
  PartTerm t = decodePartTerm(text);
  char mark = ' ';
  // A blank kind with a number of 0 or less refers to another part: the negated number is a
  // 0-based index into arabicParts.
  if (t.kind == ' ' && t.number <= 0) {
    SetAnsiColor(objectColor[oFortune]);
    PrintF(kPartReference, arabicParts[-t.number].name);
  } else if (t.kind >= '0' && t.kind <= '3') {
    // The kind is the hundreds digit of a zodiac position: '1' with 25 gives 125, so sign 125 / 30
    // + 1 = 5 and 125 % 30 = 5 degrees. Two digits and three letters already fill five characters,
    // hence the return without a mark.
    int v = (t.kind - '0') * 100 + t.number;
    int sign = v / 30 + 1;
    SetAnsiColor(elementColor[(sign - 1) % 4]);
    const char *name = signName[sign];
    PrintF(kFixedTerm, v % 30, Letter(name, 0), Letter(name, 1), Letter(name, 2));
    SetAnsiColor(-1);
    return;
  } else if (t.kind == 'h' || t.kind == 'j' || t.kind == 'r') {
    SetAnsiColor(elementColor[(t.number - 1) % 4]);
    PrintF(kHouseTerm, t.number);
    mark = t.kind == 'j' ? '&' : t.kind == 'r' ? 'R' : ' ';
  } else {
    SetAnsiColor(RuledElementColor(t.number));
    const char *name = t.number <= kLastObject ? objectName[t.number] : "";
    PrintF(kObjectTerm, Letter(name, 0), Letter(name, 1), Letter(name, 2));
    if (t.kind != ' ') mark = t.kind;
  }
  SetAnsiColor(-1);
  PrintF(" %c", mark);
}

}  // namespace

std::vector<PartRow> ComputePartsChart() {
  ArabicPartsResult parts = computeArabicParts(us.charts.partsReversed);
  std::vector<PartRow> rows;
  for (int part : parts.order) {
    double lon = parts.positionDeg[part];
    if (lon < 0.0) continue;
    // One listable object within orb of one of the first partsAspectFilter aspects is enough to
    // keep the part; 0 turns the filter off.
    if (us.partsAspectFilter > 0) {
      bool near = false;
      for (int obj = 1; obj <= kLastAspectObject && !near; obj++) {
        if (!Listable(obj)) continue;
        for (int a = 1; a <= us.partsAspectFilter && !near; a++)
          near = std::fabs(arcDistance(lon, cp0.longitude[obj]) - aspectAngle[a]) < us.partsOrb;
      }
      if (!near) continue;
    }
    PartRow row{part, lon, houseOf(lon), {}};
    for (int obj = 1; obj <= kLastAspectObject; obj++) {
      if (!Listable(obj)) continue;
      for (int a = 1; a <= us.partsAspectList; a++) {
        // Fortune is part 1: its conjunction with itself says nothing.
        if (obj == oFortune && a == 1 && part == 1) continue;
        // Negative when the distance falls short of the angle: 118.5 degrees against 120 gives
        // -1.5. The loop goes on after a match, so wide orbs can list one object under several
        // aspects.
        double e = arcDistance(cp0.longitude[obj], lon) - aspectAngle[a];
        if (std::fabs(e) < us.partsOrb) row.aspects.push_back(PartAspect{a, obj, e});
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void PrintPartsChart() {
  bool reversed = us.charts.partsReversed;
  PrintF(kHeaderStart, "");
  PrintRepeated(' ', 4 * (us.printSeconds ? 1 : 0) + 1);
  PrintText(kHeaderEnd);

  int listed = 0;
  for (const PartRow &row : ComputePartsChart()) {
    // Rows number the parts from 1, the table from 0.
    const ArabicPart &part = arabicParts[row.part - 1];
    PrintF(kPartName, ++listed, part.name);
    PrintZodiacColored(row.lonDeg);
    SetAnsiColor(elementColor[(row.house - 1) % 4]);
    PrintF(kHouse, row.house, ordinalSuffix(row.house));
    SetAnsiColor(-1);
    PrintText("(");
    // By default Fortune reads Ascendant - Sun + Moon.
    const char *f = part.formula;
    // The formula holds three terms of three characters at 0, 3 and 6, then the flip flag at 9 and
    // the type at 10. Reversing swaps only the order of the last two terms; each keeps its sign,
    // so 100 - 40 + 70 becomes 100 + 70 - 40.
    PrintTerm(f);
    PrintF(" %c ", reversed ? '+' : '-');
    PrintTerm(reversed ? f + 3 : f + 6);
    PrintF(" %c ", reversed ? '-' : '+');
    PrintTerm(reversed ? f + 6 : f + 3);
    PrintText(" ");
    if (f[9] == 'F') {
      PrintText("Y");
    } else {
      SetAnsiColor(kWhite);
      PrintText("N");
      SetAnsiColor(-1);
    }
    PrintText(") ");
    switch (f[10]) {
      case 'C': SetAnsiColor(elementColor[kWater]); PrintText("Comm."); break;
      case 'E': SetAnsiColor(elementColor[kFire]); PrintText("Event"); break;
      case 'H': SetAnsiColor(elementColor[kEarth]); PrintText("Hora."); break;
      default: break;
    }
    SetAnsiColor(-1);
    PrintText("\n");

    for (const PartAspect &pa : row.aspects) {
      // Cut towards zero to whole minutes: -1.51 degrees gives -90, printed as 1 and 30. The sign
      // is taken from orbDeg, since an orb under one minute leaves x at 0.
      int x = static_cast<int>(pa.orbDeg * 60.0);
      // With the leading blank of kAspectLine this makes 29 columns, the width of kPartName, so
      // aspects start under the position.
      PrintRepeated(' ', 28);
      PrintF(kAspectLine, aspectAbbrev[pa.aspect], objectName[pa.obj]);
      PrintF(kAspectOrb, pa.orbDeg >= 0.0 ? '+' : '-', std::abs(x) / 60,
             us.specialChars ? kCharDegree : ':', std::abs(x) % 60);
    }
  }
}
