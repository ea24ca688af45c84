// The transit interpretation report (_I with a kind letter, transits to a
// natal chart): each transiting object with its aspects to the natal
// objects. Computed here from the two charts of the transit comparison (cp1
// natal, cp2 transiting, cp0 the transiting objects in the natal houses);
// charts/transit_report_chart prints it with the passages of the user's
// text files.
#pragma once

#include <vector>

struct TransitReportAspect {
  int natal;     // the natal object 1..41
  int aspect;    // 1..11
  int orbMin;    // signed orb, arc minutes (negative applying)
  double power;  // sqrt(natal position power x transit influence) x closeness x aspect influence
};

struct TransitReportObject {
  int obj;          // the transiting object 1..41
  int sign;         // 1..12, of its transiting position
  int house;        // 1..12, in the natal houses
  double velocity;  // radians per day, negative retrograde
  std::vector<TransitReportAspect> aspects;
};

struct TransitReport {
  std::vector<TransitReportObject> objects;  // in object order
};

// Fills the report with applying orbs; the natal position powers are those
// the relationship casting computed for chart 1. False when the aspect grid
// could not be had.
bool computeTransitReport(TransitReport *report);
