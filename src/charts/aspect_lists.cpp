// Aspect and midpoint lists of one chart and of two charts compared, their
// summaries, and the aspect line that the searches share.
#include "charts/aspect_lists.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "charts/aspect_grid_chart.h"
#include "charts/chart_header.h"
#include "core/scoped_value.h"
#include "driver/formatting.h"
#include "core/settings.h"
#include "driver/text_output.h"
#include "meaning/influences.h"

namespace {

constexpr char kNoAspects[] = "No aspects in list.\n";
constexpr char kNoMidpoints[] = "No midpoints in list.\n";

constexpr int kSummaryItemsPerLine = 8;
constexpr int kMinutesPerSign = 1800;
constexpr int kMinutesPerCircle = 21600;
constexpr int kSecondSignRow = 7;  // the sign summary starts a line here
constexpr int kNameColumns = 10;   // object 2's name is padded to this

// Relationship modes whose chart-2 objects take their own weights.


bool leftOut(int o) { return restrictObject[o] || o == us.centerObject; }

// Chart-2 objects: in a transit comparison the transit restrictions apply.
bool chart2LeftOut(int o) {
  if (o == us.centerObject) return true;
  return is.relationMode == kModeTransits ? restrictTransit[o] != 0 : restrictObject[o] != 0;
}

int motionOf(double velocity) { return velocity > 0.0 ? 1 : velocity < 0.0 ? -1 : 0; }

int signColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }

char degreeChar() { return us.specialChars ? kCharDegree : ':'; }

// Orb sign: + and -, or with applying orbs s (separating) and a (applying).
char orbSignChar(int valueMin) {
  if (us.charts.applyingOrbs) return valueMin < 0 ? 'a' : 's';
  return valueMin < 0 ? '-' : '+';
}

void PrintPadding(const char *name) {
  int length = static_cast<int>(std::strlen(name));
  if (length < kNameColumns) PrintRepeated(' ', kNameColumns - length);
}

// Weight of an object of the current (or first) chart.
double chartWeight(int o) { return isStar(o) ? kStarWeight : positionPower[o]; }

// Weight of an object of the second chart of a comparison.
double chart2Weight(int o) {
  if (isStar(o)) return kStarWeight;
  switch (is.relationMode) {
    case kModeTransits: return transitInfluence[o];
    case kModeComparison: return chart2Power[o];
    case kModeProgressions: return positionPower[o];
    default: return objectInfluence[o];
  }
}

// One aspect or midpoint of a list: the two objects, its cell and its key
// (power units for aspects, zodiac minutes for midpoints).
struct Entry {
  int obj1, obj2;
  int cell;
  int key;
};

// Repeated selection, strongest first: each pass takes the first entry with
// the highest key below the bound, or equal to it and later in scan order
// than the previous pick. Keys below 0 and of the bound or more never
// qualify. Calls show(entry) for each pick in turn.
template <typename Show>
void SelectDescending(const std::vector<Entry> &entries, Show show) {
  int bound = kPowerBoundUnits;
  int previous = -1;  // index of the previous pick; none yet
  for (;;) {
    int best = -1;
    for (int n = 0; n < static_cast<int>(entries.size()); n++) {
      int key = entries[n].key;
      if (key < 0) continue;
      bool qualifies = key < bound || (key == bound && previous >= 0 && n > previous);
      if (qualifies && (best < 0 || key > entries[best].key)) best = n;
    }
    if (best < 0) return;
    previous = best;
    bound = entries[best].key;
    show(entries[best]);
  }
}

// The same ascending: the first entry with the smallest key above the
// previous one, or equal to it and later in scan order; keys of a whole
// circle or more never qualify.
template <typename Show>
void SelectAscending(const std::vector<Entry> &entries, Show show) {
  int bound = -1;
  int previous = -1;
  for (;;) {
    int best = -1;
    for (int n = 0; n < static_cast<int>(entries.size()); n++) {
      int key = entries[n].key;
      if (key >= kMinutesPerCircle) continue;
      bool qualifies = key > bound || (key == bound && previous >= 0 && n > previous);
      if (qualifies && (best < 0 || key < entries[best].key)) best = n;
    }
    if (best < 0) return;
    previous = best;
    bound = entries[best].key;
    show(entries[best]);
  }
}

// Counters of the aspect summary.
struct AspectTotals {
  int count = 0;
  double power = 0.0;
  int perAspect[kAspectCount + 1] = {};
  int perObject[kObjectCount] = {};
};

// Items of a summary block: three blanks between them, eight to a line.
void PrintItemSeparator(int itemsBefore) {
  if (itemsBefore == 0) return;
  PrintText(itemsBefore % kSummaryItemsPerLine == 0 ? "\n" : "   ");
}

// The _a0 block: the power totals, the count of each aspect in use and of
// each object taking part.
void PrintAspectSummary(const AspectTotals &t, bool (*takesPart)(int)) {
  if (t.count == 0) {
    PrintText(kNoAspects);
    return;
  }
  PrintText("\n");
  PrintF("Sum power: %.2f - Average power: %.2f\n", t.power, t.power / t.count);
  int lastAspect = us.aspectCount;
  if (us.charts.parallelAspects && lastAspect > 2) lastAspect = 2;
  int items = 0;
  for (int k = 1; k <= lastAspect; k++) {
    if (!(aspectOrb[k] > 0.0)) continue;
    PrintItemSeparator(items++);
    SetAnsiColor(aspectColor[k]);
    PrintF("%s:%3d", aspectAbbrev[k], t.perAspect[k]);
    SetAnsiColor(-1);
  }
  PrintText("\n");
  items = 0;
  for (int o = 0; o <= kLastObject; o++) {
    if (!takesPart(o)) continue;
    PrintItemSeparator(items++);
    SetAnsiColor(objectColor[o]);
    PrintF("%-3.3s:%3d", objectName[o], t.perObject[o]);
    SetAnsiColor(-1);
  }
  PrintText("\n");
}

bool singleTakesPart(int o) { return !leftOut(o); }

// Comparison summaries count an object number when it takes part in either
// chart.
bool comparisonTakesPart(int o) { return !leftOut(o) || !chart2LeftOut(o); }

// " - orb: +3:05'" (single list) and "- orb: +3,05'" (comparison list).
void PrintOrb(const char *format, int valueMin, char separator) {
  int orbMin = std::abs(valueMin);
  SetAnsiColor(valueMin < 0 ? kWhite : kLtGray);
  PrintF(format, orbSignChar(valueMin), orbMin / 60, separator, orbMin % 60);
}

void PrintPower(int units) {
  SetAnsiColor(kDkGreen);
  PrintF(" - power:%6.2f\n", units * kPowerPerUnit);
  SetAnsiColor(-1);
}

void CountAspect(AspectTotals &t, const Entry &e, int aspect) {
  t.count++;
  t.power += e.key * kPowerPerUnit;
  t.perAspect[aspect]++;
  t.perObject[e.obj1]++;
  t.perObject[e.obj2]++;
}

// Counters of the midpoint summary.
struct MidpointTotals {
  int count = 0;
  long spanMin = 0;
  int perSign[kSignCount + 1] = {};
};

void PrintMidpointSummary(const MidpointTotals &t) {
  if (t.count == 0) {
    PrintText(kNoMidpoints);
    return;
  }
  PrintText("\n");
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

int midpointKey(int cell) {
  return (grid->code[cell] - 1) * kMinutesPerSign + grid->value[cell];
}

// The whole-minute distance between two longitudes, "-  4:05' degree span."
int PrintSpan(double aDeg, double bDeg) {
  int spanMin = static_cast<int>(arcDistance(aDeg, bDeg) * 60.0);
  PrintF("-%4d%c%02d' degree span.\n", spanMin / 60, degreeChar(), spanMin % 60);
  return spanMin;
}

// _ma: the aspects that object k makes to the midpoint of i and j. Every
// object that takes part is tried, the last star (115) included.
void PrintMidpointAspects(int i, int j, double midDeg) {
  for (int k = 0; k <= kLastObject; k++) {
    if (leftOut(k)) continue;
    for (int a = us.aspectCount; a >= 1; a--) {
      if (!admissible(k, a, i)) continue;
      double difference = arcDistance(cp0.longitude[k], midDeg) - aspectAngle[a];
      if (!(std::fabs(difference) < orb(k, i, a))) continue;
      if (us.charts.applyingOrbs) {
        double meanVelocity = (cp0.velocity[i] + cp0.velocity[j]) / 2.0;
        double s1 = meanVelocity - cp0.velocity[k] >= 0.0 ? 1.0 : -1.0;
        double s2 = signedDifference(cp0.longitude[k], midDeg) >= 0.0 ? 1.0 : -1.0;
        double s3 = difference < 0.0 ? -1.0 : 1.0;
        difference = std::fabs(difference) * s1 * s2 * s3;
      }
      PrintText("      Midpoint ");
      PrintZodiacColored(midDeg);
      PrintText(" makes ");
      SetAnsiColor(aspectColor[a]);
      PrintText(aspectAbbrev[a]);
      SetAnsiColor(-1);
      PrintText(" to ");
      SetAnsiColor(objectColor[k]);
      PrintF("%.10s", objectName[k]);
      PrintPadding(objectName[k]);
      int orbMin = static_cast<int>(difference * 60.0);
      PrintOrb("- orb: %c%d%c%02d'", orbMin, degreeChar());
      PrintText("\n");
      SetAnsiColor(-1);
    }
  }
}

}  // namespace

int aspectPowerUnits(double weight1, double weight2, int aspect, int orbMin, double maxOrbDeg) {
  double product = weight1 * weight2;
  if (!(product >= 0.0)) return -1;
  double factor = maxOrbDeg > 0.0 ? 1.0 - (std::abs(orbMin) / 60.0) / maxOrbDeg : 0.0;
  factor *= aspectInfluence[aspect];
  double x = std::sqrt(product) * factor * 500.0;
  if (!(x == x)) return -1;
  if (x > 1e9) x = 1e9;
  if (x < -1e9) x = -1e9;
  int units = static_cast<int>(x);
  if (us.charts.parallelAspects) units /= 4;
  return units;
}

void PrintAspectLine(int obj1, int sign1, int motion1, int aspect, int obj2, int sign2,
                     int motion2, char mode) {
  auto marks = [](int motion, char *open, char *close) {
    *open = motion > 0 ? '(' : motion < 0 ? '[' : '<';
    *close = motion > 0 ? ')' : motion < 0 ? ']' : '>';
  };
  char open, close;
  sign1 = wrapSign(sign1);

  SetAnsiColor(objectColor[obj1]);
  if (mode == 'T' || mode == 't') PrintText("trans ");
  if (mode == 'U' || mode == 'u' || mode == 'e') PrintText("progr ");
  PrintF("%7.7s", objectName[obj1]);
  SetAnsiColor(signColor(sign1));
  marks(motion1, &open, &close);
  PrintF(" %c%-3.3s%c", open, signName[sign1], close);

  SetAnsiColor(aspect < 1 ? kWhite : aspectColor[aspect]);
  PrintText(" ");
  if (aspect == -1)
    PrintText("-->");
  else if (aspect == -2)
    PrintF("S/%c", obj2 ? 'R' : 'D');
  else if (aspect > 0)
    PrintText(aspectAbbrev[aspect]);
  else
    PrintText(mode == 'm' ? "&" : "with");
  if (aspect != -2) PrintText(" ");
  if (mode == 'A') PrintText("with ");

  if (aspect == -1) {
    int sign = wrapSign(obj2);
    SetAnsiColor(signColor(sign));
    PrintText(signName[sign]);
    return;
  }
  if (aspect < -1) return;
  sign2 = wrapSign(sign2);
  SetAnsiColor(signColor(sign2));
  if (mode == 'T' || mode == 'U' || mode == 't' || mode == 'u') PrintText("natal ");
  marks(motion2, &open, &close);
  PrintF("%c%-3.3s%c ", open, signName[sign2], close);
  SetAnsiColor(objectColor[obj2]);
  PrintF("%.10s", objectName[obj2]);
  if (std::strchr("ADMTUam", mode)) PrintPadding(objectName[obj2]);
}

void PrintAspectList() {
  PrintHeader();
  if (!grid) return;  // no grid could be built
  computeInfluences();

  // Every aspect of the grid in scan order, with its power.
  std::vector<Entry> entries;
  for (int i = 1; i <= kLastObject; i++) {
    if (leftOut(i)) continue;
    for (int j = 0; j < i; j++) {
      if (leftOut(j)) continue;
      int cell = gridIndex(j, i);
      int k = grid->code[cell];
      if (k == 0) continue;
      int units = aspectPowerUnits(chartWeight(j), chartWeight(i), k, grid->value[cell],
                                   orb(j, i, k));
      entries.push_back({j, i, cell, units});
    }
  }

  AspectTotals totals;
  int number = 0;
  SelectDescending(entries, [&](const Entry &e) {
    number++;
    if (us.interpret) return;  // interpretations take the place of the lines
    int k = grid->code[e.cell], value = grid->value[e.cell];
    CountAspect(totals, e, k);
    PrintF("%3d: ", number);
    PrintAspectLine(e.obj1, signOf(cp0.longitude[e.obj1]), motionOf(cp0.velocity[e.obj1]), k,
                    e.obj2, signOf(cp0.longitude[e.obj2]), motionOf(cp0.velocity[e.obj2]), 'a');
    PrintOrb(" - orb: %c%d%c%02d'", value, degreeChar());
    PrintPower(e.key);
  });

  if (us.charts.aspectSummary) {
    PrintAspectSummary(totals, singleTakesPart);
    PrintText("\n\n");
    PrintConfigurations();
  }
}

void PrintComparisonAspectList() {
  PrintHeader();
  if (!grid) return;

  std::vector<Entry> entries;
  for (int c = 0; c <= kLastObject; c++) {  // chart 2
    if (chart2LeftOut(c)) continue;
    for (int r = 0; r <= kLastObject; r++) {  // chart 1
      if (leftOut(r)) continue;
      int cell = gridIndex(c, r);
      int k = grid->code[cell];
      if (k == 0) continue;
      int units = aspectPowerUnits(chartWeight(r), chart2Weight(c), k, grid->value[cell],
                                   orb(c, r, k));
      entries.push_back({r, c, cell, units});
    }
  }

  AspectTotals totals;
  int number = 0;
  SelectDescending(entries, [&](const Entry &e) {
    number++;
    if (us.interpret) return;
    int k = grid->code[e.cell], value = grid->value[e.cell];
    CountAspect(totals, e, k);
    PrintF("%3d: ", number);
    PrintAspectLine(e.obj1, signOf(cp1.longitude[e.obj1]), motionOf(cp1.velocity[e.obj1]), k,
                    e.obj2, signOf(cp2.longitude[e.obj2]), motionOf(cp2.velocity[e.obj2]), 'A');
    PrintOrb("- orb: %c%d%c%02d'", value, ',');
    PrintPower(e.key);
  });

  if (us.charts.aspectSummary) PrintAspectSummary(totals, comparisonTakesPart);
}

void PrintMidpointList() {
  if (!grid) return;
  // Midpoints are kept to the minute: no seconds while the list runs.
  ScopedValue<bool> minutes(us.printSeconds, false);

  std::vector<Entry> entries;
  for (int i = 0; i < kLastObject; i++) {
    if (leftOut(i)) continue;
    for (int j = i + 1; j <= kLastObject; j++) {
      if (leftOut(j)) continue;
      int cell = gridIndex(j, i);
      entries.push_back({i, j, cell, midpointKey(cell)});
    }
  }

  MidpointTotals totals;
  int number = 0;
  SelectAscending(entries, [&](const Entry &e) {
    number++;
    if (us.interpret) return;
    int i = e.obj1, j = e.obj2;
    totals.count++;
    totals.perSign[grid->code[e.cell]]++;
    double midDeg = e.key / 60.0;
    PrintF("%4d: ", number);
    PrintZodiacColored(midDeg);
    PrintText(" ");
    PrintAspectLine(i, signOf(cp0.longitude[i]), motionOf(cp0.velocity[i]), 0, j,
                    signOf(cp0.longitude[j]), motionOf(cp0.velocity[j]), 'm');
    SetAnsiColor(-1);
    totals.spanMin += PrintSpan(cp0.longitude[i], cp0.longitude[j]);
    if (us.charts.midpointAspects) PrintMidpointAspects(i, j, midDeg);
  });

  if (us.charts.midpointSummary) PrintMidpointSummary(totals);
}

void PrintComparisonMidpointList() {
  if (!grid) return;
  std::vector<Entry> entries;
  for (int r = 0; r <= kLastObject; r++) {  // chart 1
    if (leftOut(r)) continue;
    for (int c = 0; c <= kLastObject; c++) {  // chart 2
      if (chart2LeftOut(c)) continue;
      int cell = gridIndex(c, r);
      entries.push_back({r, c, cell, midpointKey(cell)});
    }
  }

  MidpointTotals totals;
  int number = 0;
  SelectAscending(entries, [&](const Entry &e) {
    number++;
    if (us.interpret) return;
    int r = e.obj1, c = e.obj2;
    totals.count++;
    totals.perSign[grid->code[e.cell]]++;
    PrintF("%4d: ", number);
    PrintZodiacColored(e.key / 60.0);
    PrintText(" ");
    PrintAspectLine(r, signOf(cp1.longitude[r]), motionOf(cp1.velocity[r]), 0, c,
                    signOf(cp2.longitude[c]), motionOf(cp2.velocity[c]), 'M');
    SetAnsiColor(-1);
    totals.spanMin += PrintSpan(cp1.longitude[r], cp2.longitude[c]);
  });

  if (us.charts.midpointSummary) PrintMidpointSummary(totals);
}
