// The transit interpretation report: each transiting object, its aspects to
// the natal chart, and between them the passages of the user's transit text
// files (pl01t.dat ..., pl01ta.dat ...), unless the kind is 1.
#include "charts/transit_report_chart.h"

#include <cstdlib>
#include <string>

#include "calc/tables.h"
#include "charts/aspect_lists.h"
#include "charts/text_passages.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/sentences.h"
#include "meaning/text_entries.h"
#include "meaning/transit_report.h"

namespace {

constexpr char kHeading[] = "\n   ****** TRANSITING PLANETS AND THEIR ASPECTS ******\n\n";
constexpr char kObjectLine[] = "%s in %s";
constexpr char kObjectHouse[] = " and %d%s House.";
constexpr char kOrb[] = " - orb: %c%d%c%02d'";
constexpr char kPower[] = " - power:%6.2f\n";
constexpr int kPowerColor = kDkGreen;

// Reduces a speed to its direction: 1 for forward, -1 for retrograde and 0 for exactly zero.
int Motion(double v) { return (v > 0.0) - (v < 0.0); }

void Passage(const std::string &file, int key1, int key2) {
  // The colour is reset first because the object or power line printed before leaves its own
  // colour on. The result of PrintTextPassage is not used, so a missing passage does not stop the
  // report.
  SetAnsiColor(-1);
  PrintTextPassage(file.c_str(), key1, key2);
}

}  // namespace

void PrintTransitReport() {
  // One static report serves every call, so calls must not overlap. If it cannot be computed,
  // nothing is printed, not even the heading.
  static TransitReport report;
  if (!computeTransitReport(&report)) return;
  bool passages = us.interpretKind != 1;
  PrintText(kHeading);
  for (const TransitReportObject &o : report.objects) {
    SetAnsiColor(objectColor[o.obj]);
    PrintF(kObjectLine, decoratedName(o.obj, o.velocity).c_str(), signName[o.sign]);
    // A house cusp gets its sign but no house clause.
    if (!isHouseCusp(o.obj)) PrintF(kObjectHouse, o.house, ordinalSuffix(o.house));
    PrintText("\n");
    std::string file = objectTextFile(o.obj, "t");
    if (passages) {
      Passage(file, 0, 0);
      Passage(file, 1, o.house);
    }
    for (const TransitReportAspect &a : o.aspects) {
      // The moving object's data come from the report, while the natal object's sign and direction
      // are read from cp1, which must still hold the natal chart.
      PrintAspectLine(o.obj, o.sign, Motion(o.velocity), a.aspect, a.natal,
                      signOf(cp1.longitude[a.natal]), Motion(cp1.velocity[a.natal]), 'a');
      // The sign of the orb only chooses the letter, 'a' below zero and 's' otherwise, so the
      // digits use the absolute value: -75 prints as a1:15.
      int orbMin = std::abs(a.orbMin);
      PrintF(kOrb, a.orbMin < 0 ? 'a' : 's', orbMin / 60, us.specialChars ? kCharDegree : ':',
             orbMin % 60);
      SetAnsiColor(kPowerColor);
      PrintF(kPower, a.power);
      // The aspect passages come from a second file for the same object, with the natal object and
      // the aspect as keys.
      if (passages) Passage(objectTextFile(o.obj, "ta"), a.natal, a.aspect);
    }
    SetAnsiColor(-1);
    PrintText("\n");
  }
  SetAnsiColor(-1);
}
