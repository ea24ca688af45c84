// Date difference and biorhythm charts.
#include "charts/date_charts.h"

#include <cmath>
#include <cstdlib>

#include "calc/constants.h"
#include "calc/relationship.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/text_output.h"

namespace {

// Turns the number of days between two dates into unit totals or into three sine cycles. The
// Compute functions work only from their arguments, and the Print functions feed them
// relationship.dayDifference, which has to be set beforehand. Table order matters: kUnits and
// kCycles are indexed in step with the value and cycle arrays.
constexpr char kDifferenceTitle[] = "Differences between the dates in the two charts:\n";
// Each unit's line and the number of them in one day.
struct DifferenceUnit {
  const char *format;
  double perDay;
};
// Each line is the whole difference in its unit, not a remainder, and is rounded only when
// printed: 1461 days give 4 years, 48 months and 209 weeks.
constexpr DifferenceUnit kUnits[7] = {
    {"Years  : %.0f", 1.0 / 365.25}, {"Months : %.0f", 12.0 / 365.25},
    {"Weeks  : %.0f", 1.0 / 7.0},    {"Days   : %.0f", 1.0},
    {"Hours  : %.0f", 24.0},         {"Minutes: %.0f", 1440.0},
    {"Seconds: %.0f", 86400.0},
};

// The three cycles: period in days, name, colour.
struct Cycle {
  double periodDays;
  const char *name;
  int color;
};
constexpr Cycle kCycles[3] = {
    {23.0, "Physical", kRed}, {28.0, "Emotional", kBlue}, {33.0, "Intellectual", kGreen}};

// Keeps the label at nine characters up to 99 days: "T+5 Days:", "T-12Days:", "T+1 Day :".
constexpr char kDayLabel[] = "T%c%d%sDay%c:";
constexpr char kCycleValue[] = " at %c%3.0f%%";
constexpr char kCycleMark[] = " :%c";
constexpr double kHighPercent = 50.0;  // above it a cycle is marked high, below minus it low

}  // namespace

DateDifference ComputeDateDifference(double days) {
  DateDifference d;
  for (int i = 0; i < 7; i++) d.value[i] = days * kUnits[i].perDay;
  return d;
}

std::vector<BiorhythmDay> ComputeBiorhythm(double days, int spanDays) {
  // Halving drops the remainder, so spans of 30 and 31 both give h = 15 and 31 days.
  int h = spanDays / 2;
  // Halves round up. With days = 10000.6 and h = 15 the middle day is 10001 and the first 9986; on
  // day 10001 the 23-day cycle stands at 19/23, about -89.
  double d = std::floor(days + 0.5) - h;
  std::vector<BiorhythmDay> out;
  for (int i = -h; i <= h; i++, d += 1.0) {
    BiorhythmDay day{i, {}};
    for (int k = 0; k < 3; k++) day.cycle[k] = std::sin(2.0 * kPi * d / kCycles[k].periodDays) * 100.0;
    out.push_back(day);
  }
  return out;
}

void PrintDateDifference() {
  DateDifference d = ComputeDateDifference(relationship.dayDifference);
  PrintText(kDifferenceTitle);
  for (int i = 0; i < 7; i++) {
    SetAnsiColor(rainbowColor[i + 1]);
    PrintF(kUnits[i].format, d.value[i]);
    PrintText("\n");
  }
  SetAnsiColor(-1);
}

void PrintBiorhythm() {
  for (const BiorhythmDay &day : ComputeBiorhythm(relationship.dayDifference, us.biorhythmDays)) {
    int i = day.offset, a = std::abs(i);
    if (i == 0) SetAnsiColor(kWhite);
    // The offsets rise, so the white set for day 0 is taken back once, at day 1.
    if (i == 1) SetAnsiColor(-1);
    PrintF(kDayLabel, i >= 0 ? '+' : '-', a, a < 10 ? " " : "", a == 1 ? ' ' : 's');
    for (int k = 0; k < 3; k++) {
      double v = day.cycle[k];
      PrintText(" ");
      SetAnsiColor(kCycles[k].color);
      PrintText(kCycles[k].name);
      SetAnsiColor(i == 0 ? kWhite : -1);
      PrintF(kCycleValue, v < 0.0 ? '-' : '+', std::fabs(v));
      SetAnsiColor(kPurple);
      // Exactly 50 or -50 still counts as the middle range.
      PrintF(kCycleMark, v > kHighPercent ? ')' : v < -kHighPercent ? '(' : '|');
      SetAnsiColor(i == 0 ? kWhite : -1);
      if (k < 2) PrintText(",");
    }
    PrintText("\n");
  }
}
