// The influence chart: the tables computed by computeInfluenceTable, printed
// one line per object, sign or house.
#include "charts/influence_chart.h"

#include "calc/tables.h"
#include "charts/chart_header.h"
#include "core/ordinals.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/influences.h"

namespace {

// The object table.
constexpr char kObjectHeading[] =
    "  Planet:    Position      Aspects     Parallel     Total Rank  Percent\n";
// Four pairs of value and rank (position, aspects, parallels, total), then the total's share of
// the grand total.
constexpr char kObjectLine[] =
    "%8.8s: %6.1f (%2d) +%6.1f (%2d) +%6.1f (%2d) =%7.1f (%2d) /%6.1f%%\n";
constexpr char kObjectTotal[] =
    "   Total: %6.1f      +%6.1f      +%6.1f      =%7.1f      / 100.0%%\n";
// The sign and house tables.
constexpr char kSignHeading[] =
    "\n       Sign:  Power Rank  Percent  -   Element  Power  Percent\n";
constexpr char kHouseHeading[] =
    "\n      House:  Power Rank  Percent  -   Element  Power  Percent\n";
constexpr char kSignLabel[] = "%11.11s: ";
// Nine columns of number and a two-letter suffix fill the eleven columns of kSignLabel, so both
// tables line up.
constexpr char kHouseLabel[] = "%9d%s: ";
constexpr char kPowerCells[] = "%6.1f (%2d) /%6.1f%%";
constexpr char kElementCells[] = "  -%9.7s:%7.1f /%6.1f%%";
constexpr char kModeHeading[] = "  -      Mode  Power  Percent";
constexpr char kModeCells[] = "  -%9.8s:%7.1f /%6.1f%%";
// The label is one column shorter than a row label and the number one wider, so the sum ends in
// the column where the powers above it end.
constexpr char kTableTotal[] = "      Total:%7.1f      / 100.0%%\n";
// The aspect balance.
constexpr char kBalanceHeading[] =
    "  Planet:       Harm.     Tens.      Sum      Conj.   Total\n";
constexpr char kBalanceLine[] = "%8.8s:     %6.1f    %6.1f    %6.1f    %6.1f   %6.1f\n";
constexpr char kBalanceTotal[] = "   Total:     %6.1f    %6.1f    %6.1f    %6.1f   %6.1f\n";

// Percentage of part in whole; an empty whole gives 0 rather than NaN.
double percentOf(double part, double whole) { return whole != 0.0 ? 100.0 * part / whole : 0.0; }

// Percentages are shares of t.grand: a total of 50 in a grand total of 400 shows 12.5%. The 100.0%
// of the last line is fixed text, not a computed sum.
void PrintObjectTable(const InfluenceTable &t) {
  PrintText(kObjectHeading);
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    SetAnsiColor(objectColor[o]);
    PrintF(kObjectLine, objectName[o], t.position[o], t.rankPosition[o], t.aspect[o],
           t.rankAspect[o], t.parallel[o], t.rankParallel[o], t.total[o], t.rankTotal[o],
           percentOf(t.total[o], t.grand));
  }
  SetAnsiColor(-1);
  PrintF(kObjectTotal, t.sumPosition, t.sumAspect, t.sumParallel, t.grand);
}

// The sign or house table: one line per sign (or house) with its power, rank
// and share, beside it the element sums and then the mode sums.
void PrintTwelve(const TwelvePowers &t, bool houses, double grand) {
  PrintText(houses ? kHouseHeading : kSignHeading);
  // Modes 0, 1 and 2 are shown in the colours of these three elements.
  static const int kModeColorElement[3] = {kFire, kEarth, kWater};
  for (int s = 1; s <= kSignCount; s++) {
    // Elements repeat every four signs, so 1, 5 and 9 share index 0; houses are coloured by the
    // same rule.
    SetAnsiColor(elementColor[(s - 1) % 4]);
    if (houses)
      PrintF(kHouseLabel, s, ordinalSuffix(s));
    else
      PrintF(kSignLabel, signName[s]);
    PrintF(kPowerCells, t.power[s], t.rank[s], percentOf(t.power[s], grand));
    // The sums stand beside unrelated rows to save lines: elements 0 to 3 on rows 1 to 4, the mode
    // heading on row 6, modes 0 to 2 on rows 7 to 9. The other rows end after their own
    // percentage.
    if (s <= 4) {
      double e = t.element[s - 1];
      PrintF(kElementCells, elementName[s - 1], e, percentOf(e, grand));
    } else if (s == 6) {
      SetAnsiColor(-1);
      PrintText(kModeHeading);
    } else if (s >= 7 && s <= 9) {
      int mode = s - 7;
      double m = t.mode[mode];
      SetAnsiColor(elementColor[kModeColorElement[mode]]);
      PrintF(kModeCells, modeName[mode], m, percentOf(m, grand));
    }
    PrintText("\n");
  }
  SetAnsiColor(-1);
  PrintF(kTableTotal, grand);
}

void PrintBalance(const InfluenceTable &t) {
  PrintText(kBalanceHeading);
  for (int i = 1; i <= kLastPlanetLike; i++) {
    // The filter here is restrictObject, not the isEligibleObject of the object table, so the two
    // tables need not list the same objects.
    if (restrictObject[i]) continue;
    const AspectBalance &b = t.balance[i];
    SetAnsiColor(objectColor[i]);
    PrintF(kBalanceLine, objectName[i], b.harmony, b.tension, b.sum, b.conjunction, b.all);
  }
  SetAnsiColor(-1);
  const AspectBalance &b = t.balanceTotal;
  PrintF(kBalanceTotal, b.harmony, b.tension, b.sum, b.conjunction, b.all);
}

}  // namespace

void influenceChart(bool silent) {
  PrintHeader();
  PrintText("\n");
  InfluenceTable table;
  bool withSigns = !silent && us.charts.influenceSigns;
  // The computation has to stand before the test of silent: with the operands swapped, a silent
  // call would return without filling the power tables. A failed computation also ends here, after
  // the header is out.
  if (!computeInfluenceTable(&table, withSigns) || silent) return;
  PrintObjectTable(table);
  // The table's own flag decides, so the sign, house and balance parts are printed only when the
  // table says it holds them.
  if (!table.withSigns) return;
  PrintTwelve(table.signs, false, table.grand);
  PrintTwelve(table.houses, true, table.grand);
  PrintText("\n");
  PrintBalance(table);
}

void PrintInfluenceChart() { influenceChart(false); }
