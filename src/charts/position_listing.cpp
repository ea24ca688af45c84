// The position listing (_v): one line per object with position, motion,
// latitude, dignities, house and velocity; beside it the house cusps and the
// distribution counts, or with _b0 the decan of each object; then the stars.
#include "charts/position_listing.h"

#include <cmath>

#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "charts/chart_header.h"
#include "charts/interpretation_printer.h"
#include "charts/natal_report_chart.h"
#include "charts/transit_report_chart.h"
#include "core/ordinals.h"
#include "core/scoped_value.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/text_output.h"

namespace {

constexpr char kNarrowColumns[] =
    "Body        Locat. Ret. %s. Rul. House  Rul. Veloc.    %s Houses.\n";
constexpr char kWideColumns[] = "Body         Location  Ret. %s Rul. House Rul.  Velocity\n";
constexpr char kLatitudeShort[] = "Lati";
constexpr char kDeclinationShort[] = "Decl";
constexpr char kLatitudeLong[] = "Latitude";
constexpr char kDeclinationLong[] = "Declin. ";

constexpr char kObjectName[] = "%-10.10s: ";
constexpr char kHouseNumber[] = " [%2d%s] ";
constexpr char kHouseDignities[] = "[%c%c] ";
constexpr char kDecan[] = " Decan: ";
constexpr char kCuspLine[] = "House cusp %2d: ";
constexpr char kCountHeader[] = "     Car Fix Mut TOT";
constexpr char kElementCounts[] = "  %c%c%c%3d %3d %3d %3d";
constexpr char kModeTotals[] = "  TOT %2d %3d %3d %3d";
constexpr char kUranianLabel[] = "  Uranian #%d";
constexpr char kStarHouse[] = "     [%2d%s]";
constexpr char kStarTail[] = "   %s %8.8s  Star #%2d: %5.2f\n";

// The listing's rows: 1..41, rows 22..31 never show an object of their own.
constexpr int kLastRow = 41;
constexpr int kLastLeadingRow = 21;     // rows 1..21 list objects in order
constexpr int kFirstOwnRow = 32;        // rows 32..41 show object s on row s
constexpr int kLastLeadingObject = 30;  // rows before 32 list objects up to the Midheaven
constexpr int kLeadingObjectStop = 33;  // the search for the next object stops here
constexpr int kLastCountRow = 20;
constexpr int kLeftWidth = 52;          // columns of the left part of a narrow row
constexpr int kRow20Filler = 23;        // blanks standing in for the counts on row 20
constexpr int kNarrowBlanks = 6;        // underscores for a missing velocity
constexpr int kNarrowLatitudeBlanks = 7;
constexpr int kWideBlanks = 10;
constexpr double kVelocityWideLimitDegPerDay = 10.0;  // from here one decimal less

// Interpretations that take the listing's place with _I.
using Interpretation = void (*)();
constexpr Interpretation kSynastryInterpretation = PrintSynastryInterpretation;
constexpr Interpretation kTransitInterpretation = PrintTransitReport;
constexpr Interpretation kPlanetAspectInterpretation = PrintNatalReport;
constexpr Interpretation kChartInterpretation = PrintChartInterpretation;

void Interpret(Interpretation printer) {
  if (printer) printer();
}

const char *Text(const char *s) { return s ? s : ""; }

// Under transits (_rt, _yt) the objects are the transiting ones, cast with
// the transit restrictions: what those leave out has no position to show.
bool LeftOut(int obj) {
  if (is.relationMode == kModeTransits && restrictTransit[obj]) return true;
  return restrictObject[obj] || obj == us.centerObject;
}

// The house of an object as a valid index 1..12.
int HouseIndex(int obj) { return wrapSign(cp0.house[obj]); }

int HouseColor(int house) { return elementColor[(wrapSign(house) - 1) % 4]; }

// The velocity is known only from the ephemeris files for the Moon, the
// Node and Lilith, and never for the computed points; a speed that casting
// left unset (the library fell back to the own formulas) is not shown.
bool VelocityShown(int obj) {
  if (isComputedPoint(obj)) return false;
  // The own series' node, with the files on, carries the unset speed
  // retrograde (-1).
  if (std::fabs(cp0.velocity[obj]) == kUnknownSpeedRadPerDay) return false;
  if (!us.useEphemerisFiles && (obj == oMoon || obj == oNode || obj == oLilith)) return false;
  return true;
}

// Name, position, motion mark, latitude, dignity, house, house dignities and
// velocity of one object: 52 columns narrow, 63 wide.
void PrintObjectColumns(int obj, bool wide) {
  int blanks = wide ? kWideBlanks : kNarrowLatitudeBlanks;
  SetAnsiColor(objectColor[obj]);
  PrintF(kObjectName, Text(objectName[obj]));
  PrintZodiacColored(cp0.longitude[obj]);
  PrintF(" %c ", cp0.velocity[obj] < 0.0 ? 'R' : ' ');
  if (isComputedPoint(obj))
    PrintRepeated('_', blanks);
  else
    PrintText(FormatSignedAngle(cp0.latitude[obj]).c_str());
  if (isHouseCusp(obj))
    PrintText("    ");
  else
    PrintF(" (%c)", dignityLetter(obj, signOf(cp0.longitude[obj])));

  int house = HouseIndex(obj);
  SetAnsiColor(HouseColor(house));
  PrintF(kHouseNumber, cp0.house[obj], ordinalSuffix(cp0.house[obj]));
  SetAnsiColor(-1);
  if (isHouseCusp(obj))
    PrintText("    " " ");
  else
    PrintF(kHouseDignities, dignityLetter(obj, house),
           dignityLetter(obj, signOf(cp0.cusp[house])));

  if (!VelocityShown(obj)) {
    PrintRepeated('_', wide ? kWideBlanks : kNarrowBlanks);
    return;
  }
  char direction = cp0.velocity[obj] < 0.0 ? '-' : '+';
  double speedDegPerDay = std::fabs(cp0.velocity[obj]) * kDegPerRad;
  bool slow = speedDegPerDay < kVelocityWideLimitDegPerDay;
  if (wide)
    PrintF(slow ? "%c%9.7f" : "%c%9.6f", direction, speedDegPerDay);
  else
    PrintF(slow ? "%c%5.3f" : "%c%5.2f", direction, speedDegPerDay);
}

// The house cusps, the counts and the uranian labels right of row s.
void PrintRowTail(int s) {
  const DistributionCounts &d = distribution;
  if (s <= kSignCount) {
    PrintText("  -  ");
    SetAnsiColor(HouseColor(s));
    PrintF(kCuspLine, s);
    PrintZodiacColored(cp0.cusp[s]);
  } else if (s == 14) {
    PrintText(kCountHeader);
  } else if (s >= 15 && s <= 18) {
    int element = s - 15;
    const char *name = elementName[element];
    SetAnsiColor(elementColor[element]);
    PrintF(kElementCounts, name[0], name[1], name[2], d.elementMode[element][0],
           d.elementMode[element][1], d.elementMode[element][2], d.element[element]);
    SetAnsiColor(-1);
  } else if (s == 19) {
    PrintF(kModeTotals, d.mode[0], d.mode[1], d.mode[2], d.total);
  } else if (s == kLastCountRow) {
    PrintRepeated(' ', kRow20Filler);
  } else if (s >= oFirstUranian) {
    PrintF(kUranianLabel, s - oLastCusp);
  }
  switch (s) {
    case 14: PrintF("   +:%2d", d.positive); break;
    case 15: PrintF("   -:%2d", d.negative); break;
    case 16: PrintF("   M:%2d", d.housesAbove); break;
    case 17: PrintF("   N:%2d", d.housesBelow); break;
    case 18: PrintF("   A:%2d", d.housesEast); break;
    case 19: PrintF("   D:%2d", d.housesWest); break;
    case 20: PrintF("<:%2d", d.firstSixSigns); break;
    default: break;
  }
}

// Rows 1..21 list the first objects among 1..30 that are not left out;
// rows 32..41 show objects 32..41 themselves. Rows up to 20 keep their cusp
// and count columns even when the objects have run out.
void PrintNarrowRows() {
  int r = 1;
  for (int s = 1; s <= kLastRow; s++, r++) {
    if (s > kLastLeadingRow && s < kFirstOwnRow) continue;
    if (s >= kFirstOwnRow && LeftOut(s)) continue;
    if (s <= kFirstOwnRow)
      while (r < kLeadingObjectStop && LeftOut(r)) r++;
    if (s == kLastLeadingRow && r > kLastLeadingObject) continue;
    if (s > kLastLeadingObject) r = s;
    if (s <= kLastLeadingObject && r > kLastLeadingObject)
      PrintRepeated(' ', kLeftWidth);
    else
      PrintObjectColumns(r, false);
    PrintRowTail(s);
    PrintText("\n");
  }
}

// With seconds each row ends with the object's decan, itself without seconds.
void PrintWideRows() {
  for (int s = 1; s <= kLastRow; s++) {
    if (LeftOut(s)) continue;
    PrintObjectColumns(s, true);
    PrintText(kDecan);
    {
      ScopedValue<bool> minutes(us.printSeconds, false);
      PrintText(FormatZodiac(decan(cp0.longitude[s])).c_str());
    }
    PrintText("\n");
  }
}

void PrintStars() {
  for (int position = kFirstStar; position <= kLastObject; position++) {
    int star = starDisplayOrder[position - kFirstStar];
    // An order not filled in yet is the catalogue order.
    if (star < 1 || star > kStarCount) star = position - kLastPlanetLike;
    int obj = kLastPlanetLike + star;
    if (restrictObject[obj]) continue;
    SetAnsiColor(objectColor[obj]);
    PrintF(kObjectName, Text(objectName[obj]));
    PrintZodiacColored(cp0.longitude[obj]);
    PrintText("   ");
    PrintText(FormatSignedAngle(cp0.latitude[obj]).c_str());
    SetAnsiColor(HouseColor(HouseIndex(obj)));
    PrintF(kStarHouse, cp0.house[obj], ordinalSuffix(cp0.house[obj]));
    SetAnsiColor(-1);
    PrintF(kStarTail, us.printSeconds ? "   " : "", Text(starDesignation[star - 1]),
           position - kLastPlanetLike, starMagnitude[star - 1]);
  }
}

}  // namespace

void PrintPositionListing() {
  FillDistributionCounts();
  // The chart the header names first: a progressed chart shows the chart as
  // entered there.
  const ChartInfo &chart =
      us.progressed && is.relationMode == kModeSingle ? ciChart[kCurrentChart] : ciChart[kMainChart];
  bool named = *Text(chart.name) || *Text(chart.place);
  PrintHeader();

  if (us.interpret) {
    if (is.relationMode == kModeSynastry) {
      Interpret(kSynastryInterpretation);
    } else if (us.interpretKind && (is.relationMode == kModeSingle || is.relationMode == kModeTransits)) {
      if (is.outputStarted) PrintText("\n\n");
      Interpret(is.relationMode == kModeTransits ? kTransitInterpretation : kPlanetAspectInterpretation);
      is.outputStarted = true;
    } else {
      Interpret(kChartInterpretation);
    }
    return;
  }

  SetAnsiColor(-1);
  bool wide = us.printSeconds;
  int system = us.houseSystem >= 0 && us.houseSystem < kHouseSystemCount ? us.houseSystem : kPlacidus;
  if (wide)
    PrintF(kWideColumns, us.rightAscension ? kDeclinationLong : kLatitudeLong);
  else
    PrintF(kNarrowColumns, us.rightAscension ? kDeclinationShort : kLatitudeShort,
           houseSystemName[system]);
  if (!named) PrintText("\n");

  if (wide)
    PrintWideRows();
  else
    PrintNarrowRows();
  if (us.includeStars) PrintStars();
}
