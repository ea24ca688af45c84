// The natal interpretation report (_I with a kind letter, a single chart):
// the objects with their powers and aspects, the houses with their
// dispositors. Computed here; charts/natal_report_chart prints it with the
// passages of the user's text files.
#pragma once

#include <vector>

#include "core/objects.h"
#include "core/signs.h"

struct ReportAspect {
  int other;     // the other object 1..41
  int aspect;    // 1..11
  int orbMin;    // signed orb, arc minutes (negative applying)
  double power;  // sqrt of the position powers x closeness x aspect influence
};

struct ReportObject {
  int obj;
  int sign;                          // 1..12
  int house;                         // 1..12
  double velocity;                   // radians per day, negative retrograde
  double positionPower, totalPower;  // as the influence chart has them
  std::vector<ReportAspect> aspects;
};

struct ReportHouse {
  int cuspSign;                // sign of the cusp
  int situative;               // ruler of the cusp's sign
  int natural;                 // ruler of the house's own sign
  std::vector<int> objects;    // unrestricted objects 1..41 in the house, no cusps
};

struct ReportStarAspect {
  int other;   // the object 1..41
  int aspect;  // 1..5
  int orbMin;  // signed orb, arc minutes (negative applying)
};

struct ReportStar {
  int obj;       // 42..115
  int number;    // in the star catalogue, 1..74: the key of its text
  int position;  // in the display order, 1..74
  std::vector<ReportStarAspect> aspects;
};

struct NatalReport {
  std::vector<ReportObject> objects;  // the unrestricted objects 1..41 in order
  std::vector<ReportStar> stars;      // with stars on: the unrestricted ones in display order
  ReportHouse houses[kSignCount + 1]; // 1..12
  int sign[kLastPlanetLike + 1];      // of every object 1..41
  int house[kLastPlanetLike + 1];
  double totalPower[kLastPlanetLike + 1];
};

// Computes the report of the current chart (cp0): the powers always afresh,
// with applying orbs; false when the aspect grid could not be had.
bool computeNatalReport(NatalReport *report);
