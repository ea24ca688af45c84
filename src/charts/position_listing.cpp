// The position listing (_v): one line per object with position, motion,
// latitude, dignities, house and velocity; beside it the house cusps and the
// distribution counts, or with _b0 the decan of each object; then the stars.
#include "charts/position_listing.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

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
#include "text/printf_format.h"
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

// One row of the listing assembled before it is printed: its pieces go to
// the printer together, and apart only where a colour changes between them
// (with colours off nothing else is printed in between).
class Row {
 public:
  Row() = default;
  Row(const Row &) = delete;
  Row &operator=(const Row &) = delete;
  ~Row() { Flush(); }

  void F(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, format);
    va_list again;
    va_copy(again, ap);
    int n = FormatPrintfV(text_ + used_, sizeof text_ - used_, format, ap);
    va_end(ap);
    if (n >= 0 && static_cast<size_t>(n) < sizeof text_ - used_) {
      used_ += static_cast<size_t>(n);
    } else if (n >= 0) {
      // Longer than the room left: what came before goes first.
      text_[used_] = '\0';
      Flush();
      std::vector<char> longer(static_cast<size_t>(n) + 1);
      FormatPrintfV(longer.data(), longer.size(), format, again);
      PrintText(longer.data());
    }
    va_end(again);
  }
  void Put(const char *text) {
    size_t n = std::strlen(text);
    if (n >= sizeof text_ - used_) return F("%s", text);
    std::memcpy(text_ + used_, text, n + 1);
    used_ += n;
  }
  void Repeat(char c, int count) {
    if (count <= 0) return;
    if (static_cast<size_t>(count) >= sizeof text_ - used_) Flush();
    if (static_cast<size_t>(count) >= sizeof text_) return PrintRepeated(c, count);
    std::memset(text_ + used_, c, static_cast<size_t>(count));
    used_ += static_cast<size_t>(count);
    text_[used_] = '\0';
  }
  void Zodiac(double lonDeg) {
    Color(ZodiacColor(lonDeg));
    char text[kShortTextSize];
    int n = FormatZodiacInto(text, sizeof text, lonDeg);
    Put(n >= 0 && static_cast<size_t>(n) < sizeof text ? text : FormatZodiac(lonDeg).c_str());
    Color(-1);
  }
  void SignedAngle(double deg) {
    char text[kShortTextSize];
    int n = FormatSignedAngleInto(text, sizeof text, deg);
    Put(n >= 0 && static_cast<size_t>(n) < sizeof text ? text : FormatSignedAngle(deg).c_str());
  }
  void Color(int color) {
    if (us.ansiLevel == 0) return;  // SetAnsiColor would print nothing
    Flush();
    SetAnsiColor(color);
  }
  void Flush() {
    if (!used_) return;
    PrintText(text_);
    used_ = 0;
  }

 private:
  char text_[512];
  size_t used_ = 0;
};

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
void PrintObjectColumns(Row &row, int obj, bool wide) {
  int blanks = wide ? kWideBlanks : kNarrowLatitudeBlanks;
  row.Color(objectColor[obj]);
  row.F(kObjectName, Text(objectName[obj]));
  row.Zodiac(cp0.longitude[obj]);
  row.F(" %c ", cp0.velocity[obj] < 0.0 ? 'R' : ' ');
  if (isComputedPoint(obj))
    row.Repeat('_', blanks);
  else
    row.SignedAngle(cp0.latitude[obj]);
  if (isHouseCusp(obj))
    row.Put("    ");
  else
    row.F(" (%c)", dignityLetter(obj, signOf(cp0.longitude[obj])));

  int house = HouseIndex(obj);
  row.Color(HouseColor(house));
  row.F(kHouseNumber, cp0.house[obj], ordinalSuffix(cp0.house[obj]));
  row.Color(-1);
  if (isHouseCusp(obj))
    row.Put("    " " ");
  else
    row.F(kHouseDignities, dignityLetter(obj, house),
          dignityLetter(obj, signOf(cp0.cusp[house])));

  if (!VelocityShown(obj)) {
    row.Repeat('_', wide ? kWideBlanks : kNarrowBlanks);
    return;
  }
  char direction = cp0.velocity[obj] < 0.0 ? '-' : '+';
  double speedDegPerDay = std::fabs(cp0.velocity[obj]) * kDegPerRad;
  bool slow = speedDegPerDay < kVelocityWideLimitDegPerDay;
  if (wide)
    row.F(slow ? "%c%9.7f" : "%c%9.6f", direction, speedDegPerDay);
  else
    row.F(slow ? "%c%5.3f" : "%c%5.2f", direction, speedDegPerDay);
}

// The house cusps, the counts and the uranian labels right of row s.
void PrintRowTail(Row &row, int s) {
  const DistributionCounts &d = distribution;
  if (s <= kSignCount) {
    row.Put("  -  ");
    row.Color(HouseColor(s));
    row.F(kCuspLine, s);
    row.Zodiac(cp0.cusp[s]);
  } else if (s == 14) {
    row.Put(kCountHeader);
  } else if (s >= 15 && s <= 18) {
    int element = s - 15;
    const char *name = elementName[element];
    row.Color(elementColor[element]);
    row.F(kElementCounts, name[0], name[1], name[2], d.elementMode[element][0],
          d.elementMode[element][1], d.elementMode[element][2], d.element[element]);
    row.Color(-1);
  } else if (s == 19) {
    row.F(kModeTotals, d.mode[0], d.mode[1], d.mode[2], d.total);
  } else if (s == kLastCountRow) {
    row.Repeat(' ', kRow20Filler);
  } else if (s >= oFirstUranian) {
    row.F(kUranianLabel, s - oLastCusp);
  }
  switch (s) {
    case 14: row.F("   +:%2d", d.positive); break;
    case 15: row.F("   -:%2d", d.negative); break;
    case 16: row.F("   M:%2d", d.housesAbove); break;
    case 17: row.F("   N:%2d", d.housesBelow); break;
    case 18: row.F("   A:%2d", d.housesEast); break;
    case 19: row.F("   D:%2d", d.housesWest); break;
    case 20: row.F("<:%2d", d.firstSixSigns); break;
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
    Row row;
    if (s <= kLastLeadingObject && r > kLastLeadingObject)
      row.Repeat(' ', kLeftWidth);
    else
      PrintObjectColumns(row, r, false);
    PrintRowTail(row, s);
    row.Put("\n");
  }
}

// With seconds each row ends with the object's decan, itself without seconds.
void PrintWideRows() {
  for (int s = 1; s <= kLastRow; s++) {
    if (LeftOut(s)) continue;
    Row row;
    PrintObjectColumns(row, s, true);
    row.Put(kDecan);
    {
      ScopedValue<bool> minutes(us.printSeconds, false);
      row.Put(FormatZodiac(decan(cp0.longitude[s])).c_str());
    }
    row.Put("\n");
  }
}

void PrintStars() {
  for (int position = kFirstStar; position <= kLastObject; position++) {
    int star = starDisplayOrder[position - kFirstStar];
    // An order not filled in yet is the catalogue order.
    if (star < 1 || star > kStarCount) star = position - kLastPlanetLike;
    int obj = kLastPlanetLike + star;
    if (restrictObject[obj]) continue;
    Row row;
    row.Color(objectColor[obj]);
    row.F(kObjectName, Text(objectName[obj]));
    row.Zodiac(cp0.longitude[obj]);
    row.Put("   ");
    row.SignedAngle(cp0.latitude[obj]);
    row.Color(HouseColor(HouseIndex(obj)));
    row.F(kStarHouse, cp0.house[obj], ordinalSuffix(cp0.house[obj]));
    row.Color(-1);
    row.F(kStarTail, us.printSeconds ? "   " : "", Text(starDesignation[star - 1]),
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
