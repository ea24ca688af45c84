// The 88 constellations: Latin name, three-letter abbreviation, meaning in
// English and the rule that forms the genitive of the name.
#pragma once

constexpr int kConstellationCount = 88;

struct ConstellationEntry {
  const char *name;          // Latin name
  const char *abbrev;        // three-letter abbreviation, as the map data uses
  const char *meaning;       // English meaning; a leading space marks one shown without "the"
  const char *genitiveRule;  // rule text of the genitive (empty: the default rule)
};

// Constellations 1..88 in alphabetical order of the Latin name; entry 0 is
// empty.
extern const ConstellationEntry constellation[kConstellationCount + 1];
