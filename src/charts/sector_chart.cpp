// The sector chart: per object its sector, plus or minus zone, house, sign,
// latitude, velocity and the 18- and 12-sector numbers; then the plus-zone
// summary and the counts per sector.
#include "charts/sector_chart.h"

#include <cmath>
#include <cstring>
#include <string>

#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/sectors.h"
#include "calc/tables.h"
#include "core/ordinals.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

constexpr char kColumns[] = "Body  Sector ";
constexpr char kColumnsMinutes[] = "Plus    House   Sign Ret. Latit. Veloc. 18 12\n";
constexpr char kColumnsSeconds[] =
    "  Plus      House   Sign Loc. Ret. Latitude Velocity Sec.18 Sec.12\n";
constexpr char kPlusSummary[] = "\nPlus zones: %d/%d = %.2f%% - ";
constexpr char kObjectSummary[] = "Planets in plus zones: %d/%d = %.2f%%\n";
constexpr int kLabelColor = 8;
constexpr double kFastDegPerDay = 10.0;  // from here one decimal less

int SectorColor(bool plus) { return plus ? rainbowColor[1] : generalColor[5]; }

// ".345" of 12.345: the fraction without its leading zero.
void PrintFraction(double m) {
  // Taking off the floor leaves a value from 0 up to but not including 1, so one digit stands
  // before the point and skipping one character drops it. Three decimals can still round up:
  // 12.9996 leaves 0.9996, formatted as "1.000", which the next line turns into .999.
  std::string s = StringF("%.3f", m - std::floor(m));
  if (s[0] == '1') s = ".999";  // rounding up to 1 stays within the sector
  PrintText(s.c_str() + 1);
}

// As in the position listing: the Moon, the Node and Lilith move at a known
// speed only with the ephemeris files; an unset speed is not shown.
bool VelocityKnown(int obj, double velocity) {
  if (isComputedPoint(obj)) return false;
  // The marker for an unset speed can carry either sign, so it is compared without its sign, and
  // in radians per day, before any conversion to degrees.
  if (std::fabs(velocity) == kUnknownSpeedRadPerDay) return false;
  return us.useEphemerisFiles || (obj != oMoon && obj != oNode && obj != oLilith);
}

}  // namespace

void PrintSectorChart() {
  SectorChart chart = ComputeSectorChart(castOptionsOf(us, is));
  bool seconds = us.printSeconds;
  SetAnsiColor(kLabelColor);
  PrintText(kColumns);
  PrintText(seconds ? kColumnsSeconds : kColumnsMinutes);
  for (const SectorRow &r : chart.rows) {
    // A null name counts as empty, and the length test for each letter pads short names with
    // blanks, so the label keeps four columns.
    const char *name = objectName[r.obj] ? objectName[r.obj] : "";
    size_t n = std::strlen(name);
    SetAnsiColor(objectColor[r.obj]);
    PrintF("%c%c%c%c: ", n > 0 ? name[0] : ' ', n > 1 ? name[1] : ' ', n > 2 ? name[2] : ' ',
           n > 3 ? name[3] : ' ');
    int color = SectorColor(r.plusZone);
    SetAnsiColor(kLabelColor);
    PrintText("Sec");
    SetAnsiColor(color);
    PrintF(" %2d", r.sector);
    if (seconds) {
      SetAnsiColor(kLabelColor);
      PrintFraction(r.sectorPart);
      SetAnsiColor(color);
    }
    PrintF(" %c", r.plusZone ? '+' : '-');
    // A house outside 1..12 is shown as 1. Without this, house 0 would give (0 - 1) % 4 = -1 and
    // read before the start of elementColor.
    int house = r.house >= 1 && r.house <= 12 ? r.house : 1;
    SetAnsiColor(elementColor[(house - 1) % 4]);
    PrintF(" [%2d%s house] ", house, ordinalSuffix(house));
    PrintZodiacColored(r.lonDeg);
    PrintF(" %c ", r.velocity < 0.0 ? 'R' : ' ');
    PrintText(FormatSignedAngle(r.latDeg).c_str());
    PrintText(" ");
    if (!VelocityKnown(r.obj, r.velocity)) {
      PrintRepeated('_', seconds ? 8 : 6);
    } else {
      // Speeds are stored in radians per day and shown in degrees. The sign is printed apart, and
      // from 10 degrees on a decimal gives way to the extra digit: 1.2 prints as +1.200 and 12.19
      // as +12.19, both as wide as the six underscores.
      double speed = std::fabs(r.velocity) * kDegPerRad;
      char sign = r.velocity < 0.0 ? '-' : '+';
      bool slow = speed < kFastDegPerDay;
      if (seconds)
        PrintF(slow ? "%c%7.5f" : "%c%7.4f", sign, speed);
      else
        PrintF(slow ? "%c%5.3f" : "%c%5.2f", sign, speed);
    }
    SetAnsiColor(color);
    // Two neighbouring sectors share one of 18: 13 and 14 both give 7, and 36 gives 18. Taking off
    // 1 first keeps the pairs starting at odd numbers.
    PrintF(" %2d", (r.sector - 1) / 2 + 1);
    if (seconds) {
      SetAnsiColor(kLabelColor);
      // The part is divided before its whole number is dropped, so a sectorPart of 12.5 becomes
      // 6.25 here and prints .250; divided by three below, it prints .167.
      PrintFraction(r.sectorPart / 2.0);
      SetAnsiColor(color);
    }
    // Three neighbouring sectors share one of 12: 13, 14 and 15 all give 5, and 36 gives 12.
    PrintF(" %2d", (r.sector - 1) / 3 + 1);
    if (seconds) {
      SetAnsiColor(kLabelColor);
      PrintFraction(r.sectorPart / 3.0);
    }
    PrintText("\n");
  }
  SetAnsiColor(-1);
  int listed = static_cast<int>(chart.rows.size());
  // This text ends without a line break, so the object summary continues on the same line.
  PrintF(kPlusSummary, chart.plusZones, kSectorCount, chart.plusZones * 100.0 / kSectorCount);
  PrintF(kObjectSummary, chart.inPlusZones, listed,
         listed ? chart.inPlusZones * 100.0 / listed : 0.0);
  // The first block runs up from sector 1, the second down from kSectorCount, so sector 1 stands
  // above 36 in the same column.
  for (int half = 0; half < 2; half++) {
    PrintText("\nZone:");
    for (int i = 0; i < 18; i++) {
      int s = half == 0 ? 1 + i : kSectorCount - i;
      SetAnsiColor(SectorColor(us.sectorPlusZone[s]));
      PrintF(" %2d%c", s, us.sectorPlusZone[s] ? '+' : '-');
    }
    SetAnsiColor(-1);
    PrintText("\nNum :");
    for (int i = 0; i < 18; i++) {
      int s = half == 0 ? 1 + i : kSectorCount - i;
      // A dot marks an empty sector; number, dot and zone entries all take four columns, which
      // keeps each count under its sector.
      if (chart.perSector[s])
        PrintF(" %2d ", chart.perSector[s]);
      else
        PrintText("  . ");
    }
  }
  PrintText("\n");
}
