// The phrase tables the interpretation sentences are built from: sign
// adjectives and verbs, house phrases, aspect phrases and statements. The
// object phrases are objectMeaning in calc/tables.h. The _YI switches replace
// entries at run time.
#pragma once

constexpr int kInterpretedAspects = 11;  // aspects 1..11 have phrases

extern const char *signAdjective[13];    // signs 1..12 (_YIa)
extern const char *signVerb[13];         // signs 1..12 (_YIv)
extern const char *housePhrase[13];      // houses 1..12 (_YIC)
// Aspects 1..11 (_YIA); each holds one "%s" where the strength word goes.
extern const char *aspectPhrase[kInterpretedAspects + 1];
extern const char *aspectStatement[kInterpretedAspects + 1];  // (_YIA0); "" when none

// Puts the phrase tables back to their defaults.
void InitializeMeaningTables();
