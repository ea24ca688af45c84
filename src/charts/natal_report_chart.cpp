// The natal interpretation report: its own lines, and between them the
// passages of the user's text files (pl01.dat ..., house1.dat ...), each
// printed only for the kinds that ask for it.
#include "charts/natal_report_chart.h"

#include <cstdlib>

#include "calc/tables.h"
#include "charts/aspect_lists.h"
#include "charts/text_passages.h"
#include "core/ordinals.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "meaning/natal_report.h"
#include "meaning/sentences.h"
#include "meaning/text_entries.h"

namespace {

constexpr char kPlanetsHeading[] = "   ****** PLANETS AND ASPECTS ******\n\n";
constexpr char kHousesHeading[] = "   ****** HOUSES ******\n\n";
constexpr char kObjectLine[] = "%s in %s";
constexpr char kObjectHouse[] = " and %d%s House.";
constexpr char kPowers[] = "Powers -   position:%6.2f   total:%6.2f\n";
// A letter for the orb's sign, then degrees, separator and two-digit minutes; kStarOrb is the same
// with a line end, as no power follows it.
constexpr char kOrb[] = " - orb: %c%d%c%02d'";
constexpr char kPower[] = " - power:%6.2f\n";
constexpr char kInSign[] = "%s in %s:\n";
constexpr char kInHouse[] = "%s in %d%s House:\n";
constexpr char kHouseLine[] = "%d%s House:\n";
constexpr char kCuspLine[] = "House Cusp. in %s\n";
constexpr char kBothDispositor[] = "Natural and Situative Dispositor %s, total power %6.2f:\n";
constexpr char kSituative[] = "Situative Dispositor %s, total power %6.2f:\n";
constexpr char kNatural[] = "Natural Dispositor %s, total power %6.2f\n";
constexpr char kDispositorSign[] = "%d%s House dispositor in %s:\n";
constexpr char kDispositorHouse[] = "%d%s House dispositor in %d%s House:\n";
constexpr char kObjectInHouse[] = "In %d%s House %s, total power %6.2f:\n";
constexpr char kStarsHeading[] = "   ****** FIXED STARS ******\n\n";
constexpr char kStarName[] = "%-10.10s: ";
constexpr char kStarHouse[] = "  [%2d%s house]";
constexpr char kStarTail[] = "  %s %7.7s  Star #%2d: %5.2f\n";
constexpr char kStarOrb[] = " - orb: %c%d%c%02d'\n";
constexpr int kPowerColor = kDkGreen;
constexpr int kHeadingColor = kWhite;

// Takes a sign or a house number: 6 gives index 5 % 4 = 1, the same colour as 2 and 10.
int ElementColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }
// The direction of a velocity as 1, 0 or -1, the form PrintAspectLine is given.
int Motion(double v) { return (v > 0.0) - (v < 0.0); }

// Resets the colour first, so that the file's text does not take on the colour of the line above
// it. Callers set a colour again before the next line that needs its own.
void Passage(const std::string &file, int key1, int key2) {
  SetAnsiColor(-1);
  PrintTextPassage(file.c_str(), key1, key2);
}

// Kind 1 prints the report's own lines alone; other kinds add passages. In an object's file key 0
// 0 is the general text, 1 with a sign its text for that sign, and 2 with a house its text for
// that house.
void PrintPlanets(const NatalReport &r, int kind) {
  bool passages = kind != 1;
  PrintText(kPlanetsHeading);
  for (const ReportObject &o : r.objects) {
    std::string name = decoratedName(o.obj, o.velocity);
    std::string file = objectTextFile(o.obj, "");
    SetAnsiColor(objectColor[o.obj]);
    PrintF(kObjectLine, name.c_str(), signName[o.sign]);
    // A house cusp listed as an object gets neither this house phrase nor the house passage
    // further down.
    if (!isHouseCusp(o.obj)) PrintF(kObjectHouse, o.house, ordinalSuffix(o.house));
    PrintText("\n");
    PrintF(kPowers, o.positionPower, o.totalPower);
    if (passages) Passage(file, 0, 0);
    for (const ReportAspect &a : o.aspects) {
      // The other object's sign comes from the report but its motion from cp0, so cp0 must still
      // hold the chart the report was computed from.
      PrintAspectLine(o.obj, o.sign, Motion(o.velocity), a.aspect, a.other, r.sign[a.other],
                      Motion(cp0.velocity[a.other]), 'a');
      // The sign goes into the letter and the size is split into degrees and minutes: -95 prints
      // as a1:35', and 95 as s1:35'.
      int orbMin = std::abs(a.orbMin);
      PrintF(kOrb, a.orbMin < 0 ? 'a' : 's', orbMin / 60, us.specialChars ? kCharDegree : ':',
             orbMin % 60);
      SetAnsiColor(kPowerColor);
      PrintF(kPower, a.power);
      if (passages) {
        // A pair's text is kept once, in the aspect file of the lower-numbered object under the
        // higher number. Object 5 aspecting 2 looks in the file of 2 with key 5, just as 2
        // aspecting 5 does.
        int lo = o.obj < a.other ? o.obj : a.other, hi = o.obj < a.other ? a.other : o.obj;
        Passage(objectTextFile(lo, "a"), hi, a.aspect);
      }
    }
    if (passages) {
      SetAnsiColor(ElementColor(o.sign));
      PrintF(kInSign, name.c_str(), signName[o.sign]);
      Passage(file, 1, o.sign);
      if (!isHouseCusp(o.obj)) {
        SetAnsiColor(ElementColor(o.house));
        PrintF(kInHouse, name.c_str(), o.house, ordinalSuffix(o.house));
        Passage(file, 2, o.house);
      }
    }
    PrintText("\n");
  }
  PrintText("\n");
}

// For each house: its cusp sign, the situative dispositor, the natural one if it is another
// object, then the objects in the house. In a house file key 1 takes the cusp sign, 2 a
// dispositor's sign and 3 a dispositor's house.
void PrintHouses(const NatalReport &r, int kind) {
  // Kind 1 shows the dispositor lines without text, kinds from 5 up show them with passages, and
  // kinds 2 and 4 leave them out.
  bool dispositorLines = kind == 1 || kind >= 5;
  bool dispositorPassages = kind >= 5;
  SetAnsiColor(kHeadingColor);
  PrintText(kHousesHeading);
  for (int h = 1; h <= kSignCount; h++) {
    const ReportHouse &house = r.houses[h];
    std::string file = houseTextFile(h);
    SetAnsiColor(ElementColor(h));
    PrintF(kHouseLine, h, ordinalSuffix(h));
    if (kind >= 2) Passage(file, 0, 0);
    int c = house.cuspSign, s = house.situative, n = house.natural;
    SetAnsiColor(ElementColor(c));
    PrintF(kCuspLine, signName[c]);
    SetAnsiColor(objectColor[s]);
    // When one object is both dispositors this single line names it as both, and the natural block
    // below is skipped.
    PrintF(s == n ? kBothDispositor : kSituative, objectName[s], r.totalPower[s]);
    if (kind >= 2) Passage(file, 1, c);
    if (dispositorLines) {
      PrintF(kDispositorSign, h, ordinalSuffix(h), signName[r.sign[s]]);
      if (kind != 1) Passage(file, 2, r.sign[s]);
      PrintF(kDispositorHouse, h, ordinalSuffix(h), r.house[s], ordinalSuffix(r.house[s]));
      if (kind != 1) Passage(file, 3, r.house[s]);
    }
    if (s != n) {
      SetAnsiColor(objectColor[n]);
      PrintF(kNatural, objectName[n], r.totalPower[n]);
      if (dispositorLines) {
        PrintF(kDispositorSign, h, ordinalSuffix(h), signName[r.sign[n]]);
        if (dispositorPassages) {
          // With both dispositors in the same sign, passage 2 for that sign was already printed
          // above, so the short key 0 1 stands in for it. The house test below does the same for
          // passage 3.
          if (r.sign[n] == r.sign[s])
            Passage(file, 0, 1);
          else
            Passage(file, 2, r.sign[n]);
        }
        PrintF(kDispositorHouse, h, ordinalSuffix(h), r.house[n], ordinalSuffix(r.house[n]));
        if (dispositorPassages) {
          if (r.house[n] == r.house[s])
            Passage(file, 0, 1);
          else
            Passage(file, 3, r.house[n]);
        }
      }
    }
    for (int o : house.objects) {
      SetAnsiColor(objectColor[o]);
      PrintF(kObjectInHouse, h, ordinalSuffix(h), objectName[o], r.totalPower[o]);
      // Key 2 of the object's own file is the passage PrintPlanets uses for an object in this
      // house.
      if (kind == 2 || kind >= 4) Passage(objectTextFile(o, ""), 2, h);
    }
    SetAnsiColor(-1);
    PrintText("\n");
  }
  PrintText("\n");
}

// The stars with their aspects to the objects, and with kind 2 or more the
// text of each star from stars.dat, keyed by its catalogue number so that
// the text stays with its star whatever order the stars are shown in.
void PrintStars(const NatalReport &r, int kind) {
  SetAnsiColor(kHeadingColor);
  PrintText(kStarsHeading);
  for (const ReportStar &s : r.stars) {
    // Star numbers start at 1 just after kLastPlanetLike, while the designation and magnitude
    // tables start at 0, hence star - 1 below.
    int star = s.obj - kLastPlanetLike;
    int house = wrapSign(cp0.house[s.obj]);
    int sign = signOf(cp0.longitude[s.obj]);
    SetAnsiColor(objectColor[s.obj]);
    // A missing name or designation is printed as an empty string, since a null pointer must not
    // reach a %s format.
    PrintF(kStarName, objectName[s.obj] ? objectName[s.obj] : "");
    PrintZodiacColored(cp0.longitude[s.obj]);
    PrintText("   ");
    PrintText(FormatSignedAngle(cp0.latitude[s.obj]).c_str());
    SetAnsiColor(ElementColor(house));
    PrintF(kStarHouse, house, ordinalSuffix(house));
    SetAnsiColor(-1);
    // The number after "Star #" is s.position, the star's place in the listing; the passage below
    // is looked up by s.number instead.
    PrintF(kStarTail, us.printSeconds ? " " : "",
           starDesignation[star - 1] ? starDesignation[star - 1] : "", s.position,
           starMagnitude[star - 1]);
    for (const ReportStarAspect &a : s.aspects) {
      PrintAspectLine(s.obj, sign, Motion(cp0.velocity[s.obj]), a.aspect, a.other, r.sign[a.other],
                      Motion(cp0.velocity[a.other]), 'a');
      SetAnsiColor(-1);
      int orbMin = std::abs(a.orbMin);
      PrintF(kStarOrb, a.orbMin < 0 ? 'a' : 's', orbMin / 60, us.specialChars ? kCharDegree : ':',
             orbMin % 60);
    }
    if (kind >= 2) {
      Passage(kStarTextFile, 0, s.number);
      PrintText("\n");
    }
  }
}

}  // namespace

void PrintNatalReport() {
  // Being static, the report still holds the previous call's contents when computeNatalReport
  // receives it again.
  static NatalReport report;
  // Tested before any heading is printed, so a failed computation adds no part of the report to
  // the output.
  if (!computeNatalReport(&report)) return;
  int kind = us.interpretKind;
  // Kinds 4 and 6 leave out the planets and kind 3 the houses; kinds 1, 2 and 5 print both. The
  // stars depend on includeStars alone, and the kind only decides whether their texts follow.
  if (kind != 4 && kind != 6) PrintPlanets(report, kind);
  if (kind != 3) PrintHouses(report, kind);
  if (us.includeStars) PrintStars(report, kind);
  SetAnsiColor(-1);
}
