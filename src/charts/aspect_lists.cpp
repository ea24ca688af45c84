// Aspect and midpoint lists of one chart and of two charts compared, their
// summaries, and the aspect line that the searches share.
#include "charts/aspect_lists.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "charts/aspect_grid_chart.h"
#include "charts/chart_header.h"
#include "charts/interpretation_printer.h"
#include "core/scoped_value.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/aspect_line.h"
#include "text/text_output.h"
#include "meaning/aspect_ranking.h"
#include "meaning/comparison_sentences.h"

namespace {

// Prints the ranked aspects and the midpoints of one chart or of two compared, each with an
// optional summary. The four public functions share one path: they stop when there is no grid, get
// an ordered listing with its counts from the ranking code, and print either a numbered line or an
// interpretation for each entry. Single lists read both objects from cp0; comparison lists read
// the first from cp1 and the second from cp2. The helpers set text colours as they go, and some
// leave the reset to whatever is printed next.
constexpr char kNoAspects[] = "No aspects in list.\n";
constexpr char kNoMidpoints[] = "No midpoints in list.\n";

constexpr int kSummaryItemsPerLine = 8;
// Splits the twelve signs into two rows of six.
constexpr int kSecondSignRow = 7;  // the sign summary starts a line here

// Gives 1 for forward, -1 for backward and 0 only for a velocity of exactly zero; there is no
// tolerance for nearly stationary objects.
int motionOf(double velocity) { return velocity > 0.0 ? 1 : velocity < 0.0 ? -1 : 0; }

int signColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }

char degreeChar() { return us.specialChars ? kCharDegree : ':'; }

// Orb sign: + and -, or with applying orbs s (separating) and a (applying).
char orbSignChar(int valueMin) {
  if (us.charts.applyingOrbs) return valueMin < 0 ? 'a' : 's';
  return valueMin < 0 ? '-' : '+';
}

// Items of a summary block: three blanks between them, eight to a line.
void PrintItemSeparator(int itemsBefore) {
  if (itemsBefore == 0) return;
  // The separator is printed before an item, so no line ends in stray blanks: item 9 has 8 before
  // it and starts a new line.
  PrintText(itemsBefore % kSummaryItemsPerLine == 0 ? "\n" : "   ");
}

// The _a0 block: the power totals, the count of each aspect in use and of
// each object taking part.
void PrintAspectSummary(const AspectCounts &t, bool (*takesPart)(int)) {
  // Returning here also keeps the average below from dividing by zero.
  if (t.count == 0) {
    PrintText(kNoAspects);
    return;
  }
  PrintText("\n");
  PrintF("Sum power: %.2f - Average power: %.2f\n", t.power, t.power / t.count);
  int lastAspect = us.aspectCount;
  // With parallel aspects only the first two aspect numbers are in use, so the rest would be
  // columns of zeros.
  if (us.charts.parallelAspects && lastAspect > 2) lastAspect = 2;
  int items = 0;
  for (int k = 1; k <= lastAspect; k++) {
    // An aspect without a positive orb is switched off. It is skipped before items is raised, so
    // gaps in the aspect numbers do not upset the line breaks.
    if (!(aspectOrb[k] > 0.0)) continue;
    PrintItemSeparator(items++);
    SetAnsiColor(aspectColor[k]);
    PrintF("%s:%3d", aspectAbbrev[k], t.perAspect[k]);
    SetAnsiColor(-1);
  }
  PrintText("\n");
  items = 0;
  for (int o = 0; o <= kLastObject; o++) {
    // The caller's test decides who is shown; an object that takes part is printed even when its
    // count is 0.
    if (!takesPart(o)) continue;
    PrintItemSeparator(items++);
    SetAnsiColor(objectColor[o]);
    PrintF("%-3.3s:%3d", objectName[o], t.perObject[o]);
    SetAnsiColor(-1);
  }
  PrintText("\n");
}

bool singleTakesPart(int o) { return !leftOutOfLists(o); }

// Comparison summaries count an object number when it takes part in either
// chart.
bool comparisonTakesPart(int o) { return !leftOutOfLists(o) || !chart2LeftOutOfLists(o); }

// " - orb: +3:05'" (single list) and "- orb: +3,05'" (comparison list).
void PrintOrb(const char *format, int valueMin, char separator) {
  // The sign goes into its own character, so degrees and minutes come from the absolute value:
  // -185 gives '-', 3 and 05. The format must take a character, a number, a character and a number
  // in that order. The colour stays set on return, and the caller has to follow with a reset or
  // another colour.
  int orbMin = std::abs(valueMin);
  SetAnsiColor(valueMin < 0 ? kWhite : kLtGray);
  PrintF(format, orbSignChar(valueMin), orbMin / 60, separator, orbMin % 60);
}

void PrintPower(int units) {
  SetAnsiColor(kDkGreen);
  // Ends the list line, so it must come last, after PrintOrb.
  PrintF(" - power:%6.2f\n", units * kPowerPerUnit);
  SetAnsiColor(-1);
}

void PrintMidpointSummary(const MidpointCounts &t) {
  if (t.count == 0) {
    PrintText(kNoMidpoints);
    return;
  }
  PrintText("\n");
  // Whole minutes, the remainder dropped: 1000 minutes over 3 midpoints give 333, printed as 5
  // degrees 33. The return above guarantees a count other than 0.
  long average = t.spanMin / t.count;
  PrintF("Average span:%4ld%c%02ld'\n", average / 60, degreeChar(), average % 60);
  for (int s = 1; s <= kSignCount; s++) {
    if (s > 1) PrintText(s == kSecondSignRow ? "\n" : "   ");
    SetAnsiColor(signColor(s));
    PrintF("%-3.3s:%3d", signName[s], t.perSign[s]);
    SetAnsiColor(-1);
  }
  PrintText("\n");
}

// "-  4:05' degree span."
void PrintSpan(int spanMin) {
  PrintF("-%4d%c%02d' degree span.\n", spanMin / 60, degreeChar(), spanMin % 60);
}

// _ma: the aspects that objects make to the midpoint at midDeg.
void PrintMidpointAspects(const std::vector<MidpointAspect> &aspects, double midDeg) {
  for (const MidpointAspect &m : aspects) {
    PrintText("      Midpoint ");
    PrintZodiacColored(midDeg);
    PrintText(" makes ");
    SetAnsiColor(aspectColor[m.aspect]);
    PrintText(aspectAbbrev[m.aspect]);
    SetAnsiColor(-1);
    PrintText(" to ");
    SetAnsiColor(objectColor[m.object]);
    PrintF("%.10s", objectName[m.object]);
    PrintObjectNamePadding(objectName[m.object]);
    // PrintOrb leaves its colour on, which is why the reset follows the line end here.
    PrintOrb("- orb: %c%d%c%02d'", m.orbMin, degreeChar());
    PrintText("\n");
    SetAnsiColor(-1);
  }
}

// Interpretations take the place of the lines: the summaries then count
// nothing.
template <typename Counts>
const Counts &countsShown(const Counts &counts) {
  // Static because a reference to it is returned. Its zero count sends the summaries into their
  // "No ... in list." branch, so they print that message instead of totals.
  static const Counts kNone{};
  return us.interpret ? kNone : counts;
}

}  // namespace

void PrintAspectList() {
  PrintHeader();
  if (!grid) return;  // no grid could be built
  // The ranking fixes both the order of the lines and the counts, so the summary below covers the
  // same aspects as the list.
  AspectRanking ranking = rankChartAspects();
  int number = 0;
  for (const RankedAspect &a : ranking.aspects) {
    number++;
    if (us.interpret) {
      // A pair without an interpretation prints nothing.
      if (std::optional<Sentence> s = aspectInterpretation(a.obj1, a.obj2)) PrintSentences({*s});
      continue;
    }
    PrintF("%3d: ", number);
    // The final letter tells PrintAspectLine which list is calling: 'a' and 'A' for aspects of one
    // chart and of two, 'm' and 'M' for midpoints. The midpoint lists pass aspect 0, as their
    // pairs need not form one.
    PrintAspectLine(a.obj1, signOf(cp0.longitude[a.obj1]), motionOf(cp0.velocity[a.obj1]),
                    a.aspect, a.obj2, signOf(cp0.longitude[a.obj2]),
                    motionOf(cp0.velocity[a.obj2]), 'a');
    PrintOrb(" - orb: %c%d%c%02d'", a.orbMin, degreeChar());
    PrintPower(a.powerUnits);
  }
  if (us.charts.aspectSummary) {
    PrintAspectSummary(countsShown(ranking.counts), singleTakesPart);
    PrintText("\n\n");
    // Reads the grid itself rather than the ranking, so configurations are still printed when
    // interpretations have emptied the summary.
    PrintConfigurations();
  }
}

void PrintComparisonAspectList() {
  PrintHeader();
  if (!grid) return;
  AspectRanking ranking = rankComparisonAspects();
  int number = 0;
  for (const RankedAspect &a : ranking.aspects) {
    number++;
    if (us.interpret) {
      if (std::optional<Sentence> s = comparisonAspectInterpretation(a.obj1, a.obj2))
        PrintSentences({*s});
      continue;
    }
    PrintF("%3d: ", number);
    // The objects belong to different charts, so obj1 must be looked up in cp1 and obj2 in cp2;
    // the same number may stand on both sides.
    PrintAspectLine(a.obj1, signOf(cp1.longitude[a.obj1]), motionOf(cp1.velocity[a.obj1]),
                    a.aspect, a.obj2, signOf(cp2.longitude[a.obj2]),
                    motionOf(cp2.velocity[a.obj2]), 'A');
    PrintOrb("- orb: %c%d%c%02d'", a.orbMin, ',');
    PrintPower(a.powerUnits);
  }
  if (us.charts.aspectSummary) PrintAspectSummary(countsShown(ranking.counts), comparisonTakesPart);
}

void PrintMidpointList() {
  if (!grid) return;
  // Midpoints are kept to the minute: no seconds while the list runs.
  ScopedValue<bool> minutes(us.printSeconds, false);
  // Aspects to midpoints are requested only when lines are printed, since the interpretation
  // branch never reaches PrintMidpointAspects.
  MidpointListing listing = listChartMidpoints(us.charts.midpointAspects && !us.interpret);
  int number = 0;
  for (const ListedMidpoint &m : listing.midpoints) {
    number++;
    if (us.interpret) {
      if (std::optional<Sentence> s = midpointInterpretation(m.obj1, m.obj2)) PrintSentences({*s});
      continue;
    }
    int i = m.obj1, j = m.obj2;
    // Dividing by 60.0 keeps the minutes: 4525 becomes 75.4167 degrees, which is 15 degrees 25
    // minutes into the third sign. Integer division would lose the 25.
    double midDeg = m.zodiacMin / 60.0;
    PrintF("%4d: ", number);
    PrintZodiacColored(midDeg);
    PrintText(" ");
    PrintAspectLine(i, signOf(cp0.longitude[i]), motionOf(cp0.velocity[i]), 0, j,
                    signOf(cp0.longitude[j]), motionOf(cp0.velocity[j]), 'm');
    SetAnsiColor(-1);
    PrintSpan(m.spanMin);
    PrintMidpointAspects(m.aspects, midDeg);
  }
  if (us.charts.midpointSummary) PrintMidpointSummary(countsShown(listing.counts));
}

void PrintComparisonMidpointList() {
  if (!grid) return;
  // Follows the single list, with the first object from chart 1 and the second from chart 2, but
  // prints no aspects to the midpoints.
  MidpointListing listing = listComparisonMidpoints();
  int number = 0;
  for (const ListedMidpoint &m : listing.midpoints) {
    number++;
    if (us.interpret) {
      if (std::optional<Sentence> s = comparisonMidpointInterpretation(m.obj1, m.obj2))
        PrintSentences({*s});
      continue;
    }
    int r = m.obj1, c = m.obj2;
    PrintF("%4d: ", number);
    PrintZodiacColored(m.zodiacMin / 60.0);
    PrintText(" ");
    PrintAspectLine(r, signOf(cp1.longitude[r]), motionOf(cp1.velocity[r]), 0, c,
                    signOf(cp2.longitude[c]), motionOf(cp2.velocity[c]), 'M');
    SetAnsiColor(-1);
    PrintSpan(m.spanMin);
  }
  // The counts live in listing, which outlasts this call, so passing them on by reference is
  // sound.
  if (us.charts.midpointSummary) PrintMidpointSummary(countsShown(listing.counts));
}
