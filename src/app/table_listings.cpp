// The information tables.
#include "app/table_listings.h"

#include <string>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/constellations.h"
#include "calc/packed.h"
#include "calc/solar_system.h"
#include "calc/tables.h"
#include "core/ordinals.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/genitive.h"
#include "text/text_output.h"

namespace {

// Fills plain rows from the shared settings and data tables, then prints those rows, so lookups
// stay in the Compute functions and column widths in the Print functions. The Show functions at
// the end join the two. The object table is the one whose computing step reaches further: it marks
// objects in restrictObject and, with stars on, places the stars before copying their positions
// from cp0. Each printer sets colours as it goes and finishes with SetAnsiColor(-1).
constexpr int kOppositeSigns = 6;
constexpr int kFirstColorCounter = 3;  // advanced before the first row, to fire

// Zero stands for no sign and must stay zero, or an object without a co-ruler would gain a
// co-fall. Otherwise the sign half a circle away: 1 gives 7, and 9 gives 15, which wraps to 3.
int OppositeSign(int sign) { return sign ? wrapSign(sign + kOppositeSigns) : 0; }

// A sign as its first three letters, or three spaces for none.
std::string SignColumn(int sign) {
  // OppositeSign and the rulership tables can yield 0, so the range test has to come before the
  // array is indexed.
  if (sign < 1 || sign > kSignCount) return "   ";
  // Copies exactly three characters without looking for a terminator, so no sign name may be
  // shorter than that.
  return std::string(signName[sign], 3);
}

// The stars for the current chart's moment; the chart record itself is left
// as it is.
void PlaceStars() {
  // A working copy, because the zone may be rewritten below and prepareChartMoment is given a
  // pointer to the record.
  ChartInfo work = ciChart[kCurrentChart];
  double siderealTerm;
  if (work.month == -1) {
    siderealTerm = cm.siderealTermDeg;  // positions only: no moment of its own
  } else {
    // Local mean time has no fixed zone, so it is derived from the longitude before the moment is
    // prepared. Both values are packed: longitude 122.30 is 122.5 degrees, at 15 degrees an hour
    // 8.1667 hours, packed again as 8.10.
    if (work.zone == kLocalMeanTimeZone || work.zone == -kLocalMeanTimeZone)
      work.zone = pack(unpack(work.longitude) / kDegPerHour);
    siderealTerm = prepareChartMoment(&work);
  }
  castFixedStars(catalogueStarShiftDeg(siderealTerm), unpack(ciChart[kCurrentChart].latitude));
}

}  // namespace

ObjectTable ComputeObjectTable() {
  // These marks must be made before the loops below, which skip restricted objects. They are only
  // set here, never cleared, so turning the setting on again does not by itself bring the objects
  // back.
  if (!us.includeCusps)
    for (int i = oFirstCusp; i <= oLastCusp; i++) restrictObject[i] = 1;
  if (!us.includeUranians)
    for (int i = oFirstUranian; i <= oLastUranian; i++) restrictObject[i] = 1;

  ObjectTable table;
  // Starts at 1, so object 0 has no row in this table.
  for (int obj = 1; obj <= kLastPlanetLike; obj++) {
    if (restrictObject[obj]) continue;
    ObjectTableRow row;
    row.obj = obj;
    row.name = objectName[obj];
    row.rule = objectRule[obj];
    row.coRule = objectCoRule[obj];
    // Falls and debilitation are not stored anywhere; they are the signs opposite the rulerships
    // and the exaltation.
    row.fall = OppositeSign(row.rule);
    row.coFall = OppositeSign(row.coRule);
    row.exalt = objectExalt[obj];
    row.debilitation = OppositeSign(row.exalt);
    row.color = objectColor[obj];
    table.objects.push_back(row);
  }

  if (us.includeStars != 0) {
    // Must run before the loop, which copies the star positions out of cp0.
    PlaceStars();
    for (int place = 1; place <= kStarCount; place++) {
      // The display order holds star numbers counted from 1. If its first entry were 5, place 1
      // would show object kLastPlanetLike + 5 with starMagnitude[4].
      int star = starDisplayOrder[place - 1];
      int obj = kLastPlanetLike + star;
      // A restricted star still uses up its place, so the printed numbers can have gaps.
      if (restrictObject[obj]) continue;
      table.stars.push_back({place, obj, objectName[obj], cp0.longitude[obj], cp0.latitude[obj],
                             starMagnitude[star - 1], objectColor[obj]});
    }
  }
  return table;
}

void PrintObjectTable(const ObjectTable &table) {
  PrintF("%s planets and objects:\n", kProgramName);
  PrintText("No. Name       Rule Co-Rule Fall Co-Fall Exalt Debilitate\n\n");
  for (const ObjectTableRow &r : table.objects) {
    SetAnsiColor(r.color);
    PrintF("%2d %-12s%s  %s     %s  %s     %s   %s", r.obj, r.name.c_str(),
           SignColumn(r.rule).c_str(), SignColumn(r.coRule).c_str(), SignColumn(r.fall).c_str(),
           SignColumn(r.coFall).c_str(), SignColumn(r.exalt).c_str(),
           SignColumn(r.debilitation).c_str());
    if (isHouseCusp(r.obj))
      PrintF("  House Cusp #%d", cuspHouse(r.obj));
    else if (isUranian(r.obj))
      PrintF("  Uranian #%d", r.obj - (oFirstUranian - 1));
    PrintChar('\n');
  }
  for (const StarTableRow &r : table.stars) {
    SetAnsiColor(r.color);
    // The number shown follows the display place and not r.obj, which keeps the column ascending
    // whatever the star order.
    PrintF("%2d %-12sStar #%2d   ", kLastPlanetLike + r.place, r.name.c_str(), r.place);
    PrintZodiacColored(r.lonDeg);
    PrintF("    %s %5.2f\n", FormatSignedAngle(r.latDeg).c_str(), r.magnitude);
  }
  SetAnsiColor(-1);
}

SignTable ComputeSignTable() {
  SignTable table;
  // Colours repeat every four signs: signs 1, 5 and 9 take elementColor[0], and sign 6 takes (6 -
  // 1) % 4 = 1.
  for (int sign = 1; sign <= kSignCount; sign++)
    table.rows.push_back({sign, signName[sign], signEnglish[sign], ordinalSuffix(sign),
                          houseName[sign], objectName[signRuler[sign]],
                          elementColor[(sign - 1) % 4]});
  return table;
}

void PrintSignTable(const SignTable &table) {
  PrintF("%s signs and houses:\n", kProgramName);
  PrintF("Sign        English name      House Traditional name%19sRuler\n\n", "");
  for (const SignTableRow &r : table.rows) {
    SetAnsiColor(r.color);
    PrintF("%-12sthe %-14s%2d%s  House of %-24s  %s\n", r.name.c_str(), r.english.c_str(), r.sign,
           r.houseSuffix.c_str(), r.houseName.c_str(), r.ruler.c_str());
  }
  SetAnsiColor(-1);
}

AspectTable ComputeAspectTable() {
  AspectTable table;
  for (int a = 1; a <= kAspectCount; a++)
    table.rows.push_back({a, aspectName[a], aspectAbbrev[a], aspectGlyph[a], aspectAngle[a],
                          aspectOrb[a], aspectColor[a]});
  return table;
}

void PrintAspectTable(const AspectTable &table) {
  PrintF("%s aspects:\nNo. Name         Abbrev. ", kProgramName);
  PrintText("Angle    Orb          Description of glyph\n\n");
  for (const AspectTableRow &r : table.rows) {
    SetAnsiColor(r.color);
    // The orb is rounded to whole degrees only in print, so 7.6 shows as 8 while the row keeps the
    // exact value.
    PrintF("%2d %-15s(%s) %6.2f +/- %1.0f degrees - %s\n", r.aspect, r.name.c_str(),
           r.abbrev.c_str(), r.angleDeg, r.orbDeg, r.glyph.c_str());
  }
  SetAnsiColor(-1);
}

ConstellationTable ComputeConstellations() {
  ConstellationTable table;
  int counter = kFirstColorCounter;
  char lastInitial = 0;
  for (int n = 1; n <= kConstellationCount; n++) {
    const ConstellationEntry &c = constellation[n];
    // Only neighbouring entries are compared, so one colour per initial depends on the table being
    // grouped by first letter. The zero start makes the first row count as new.
    bool newInitial = c.name[0] != lastInitial;
    // Runs 3 to 0 on the first row, then 1, 2, 3 and back to 0 at the fifth new initial.
    if (newInitial) counter = (counter + 1) % 4;
    lastInitial = c.name[0];
    // A leading space in the meaning marks one printed without "the"; the space itself is dropped
    // from the row.
    bool withArticle = c.meaning[0] != ' ';
    table.rows.push_back({n, c.name, c.abbrev, withArticle ? c.meaning : c.meaning + 1,
                          withArticle, BuildGenitive(n), newInitial, elementColor[counter]});
  }
  return table;
}

void PrintConstellations(const ConstellationTable &table) {
  PrintF("%s constellations:\n", kProgramName);
  PrintText("No. Name                Abbrev.   Meaning            Genitive form\n\n");
  for (const ConstellationRow &r : table.rows) {
    // Rows with the same initial rely on the colour still in force from the row that began the
    // group.
    if (r.newInitial) SetAnsiColor(r.color);
    PrintF("%2d: %-19s (%s) ", r.number, r.name.c_str(), r.abbrev.c_str());
    // "the " plus 18 columns equals the 22 of the other branch, so the genitive column lines up.
    if (r.withArticle)
      PrintF("the %-18s", r.meaning.c_str());
    else
      PrintF("%-22s", r.meaning.c_str());
    PrintF(" (%s)\n", r.genitive.c_str());
  }
  SetAnsiColor(-1);
}

SolarSystemTable ComputeSolarSystem() {
  SolarSystemTable table;
  const SolarSystemEntry &earth = solarSystem[oEarth];
  for (int obj = 0; obj < kSolarSystemCount; obj++) {
    const SolarSystemEntry &e = solarSystem[obj];
    // Value-initialised, so the fields filled only for detailed bodies are zero in the other rows.
    SolarSystemRow row{};
    row.obj = obj;
    row.name = objectName[obj];
    // Distance and diameter are ratios to the Earth's entry, which makes its own row 1.000 in
    // both.
    row.distanceAu = e.distanceMkm / earth.distanceMkm;
    row.periodYears = e.periodYears;
    row.diameterEarths = e.diameterKm / earth.diameterKm;
    // Detailed bodies must come first in solarSystem, since the test is on the index alone.
    row.detailed = obj < kSolarSystemDetailed;
    if (row.detailed) {
      row.dayHours = e.dayHours;
      row.massEarths = e.massEarths;
      row.densityGramsPerCm3 = solarSystemDensity(obj);
      row.axisTiltDeg = e.axisTiltDeg;
      row.satellites = e.satellites;
    }
    row.color = objectColor[obj];
    table.rows.push_back(row);
  }
  return table;
}

void PrintSolarSystem(const SolarSystemTable &table) {
  PrintF("%s planets:\n", kProgramName);
  PrintText("   Name: Distance   Year Diameter     Day       Mass Density  Axis Satellites\n\n");
  for (const SolarSystemRow &r : table.rows) {
    SetAnsiColor(r.color);
    PrintF("%7s:%9.3f%7.2f%9.3f", r.name.c_str(), r.distanceAu, r.periodYears, r.diameterEarths);
    if (r.detailed)
      PrintF("%8.2f%11.3f%8.2f%6.2f%11d", r.dayHours, r.massEarths, r.densityGramsPerCm3,
             r.axisTiltDeg, r.satellites);
    PrintChar('\n');
  }
  SetAnsiColor(-1);
}

// In each of these the temporary table lives until the print call has returned.
void ShowObjectTable() { PrintObjectTable(ComputeObjectTable()); }
void ShowSignTable() { PrintSignTable(ComputeSignTable()); }
void ShowAspectTable() { PrintAspectTable(ComputeAspectTable()); }
void ShowConstellations() { PrintConstellations(ComputeConstellations()); }
void ShowSolarSystem() { PrintSolarSystem(ComputeSolarSystem()); }
