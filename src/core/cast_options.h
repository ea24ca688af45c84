// The options a chart is cast and its aspects are found with, as plain
// records: the calculation takes them as arguments instead of reading the
// switch settings. castOptionsOf and gridOptionsOf take a snapshot of the
// settings of the pass; a program using the calculation library alone
// fills them itself (the defaults cast a plain natal chart).
#pragma once

#include "core/relation_modes.h"

struct Settings;
struct PassState;

struct GridOptions {
  // _ga, _aa: applying orbs negative, separating positive.
  bool applyingOrbs = false;
  // _gp, _ap: aspects by declination (parallels), orbs divided by _YOp.
  bool parallels = false;
  // A comparison or the transit influence chart (_T): orbs divided by _YOc.
  bool comparisonOrbs = false;
};

struct CastOptions {
  // _v0: speeds as a multiple of each object's mean daily motion, in
  // degrees per day.
  bool relativeSpeeds = false;
  // A single progressed chart (_p without a comparison, transit or day
  // search): casting takes its target moment from progressionJulian.
  bool progressToTarget = false;
  double progressionJulian = 0.0;  // Julian day (day number + fraction)
  // How the charts of a relationship cast relate (_r, _y).
  RelationMode relationMode = kModeSingle;
  // _l0: sectors placed by Placidus houses instead of risings and settings.
  bool sectorsByPlacidus = false;
  // The orbs with which _YU keeps the stars that aspect an object.
  GridOptions starAspects;
};

// The options of the pass the settings describe.
CastOptions castOptionsOf(const Settings &settings, const PassState &pass);
GridOptions gridOptionsOf(const Settings &settings, const PassState &pass);
