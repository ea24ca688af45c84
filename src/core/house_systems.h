// The house systems, 0..kHouseSystemCount - 1, as _c numbers them.
#pragma once

constexpr int kHouseSystemCount = 15;  // systems 0..14

enum HouseSystem {
  kPlacidus = 0, kKoch, kEqual, kCampanus, kMeridian, kRegiomontanus,
  kPorphyry, kMorinus, kTopocentric, kAlcabitius, kEqualMc, kNeoPorphyry,
  kWholeSign, kVedic, kNoHouses,
};
static_assert(kNoHouses == kHouseSystemCount - 1, "one name per house system");
