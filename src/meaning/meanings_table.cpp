// Default phrase tables of the interpretation sentences.
#include "meaning/meanings_table.h"

namespace {

const char *const kSignAdjectives[13] = {
    "",
    "forceful, energetic, direct, courageous",
    "practical, often skeptical and stubborn",
    "inquisitive, witty, perceptive, adaptable",
    "introspective, emotional, protective",
    "proud, gregarious, dramatic, dignified",
    "analytical, critical, modest, helpful",
    "affectionate, tolerant, often indecisive, appreciates beauty",
    "penetrating, suspicious, introspective",
    "jovial, open minded, loves freedom",
    "industrious, practical, disciplined",
    "progressive, erratic, revolutionary, idealistic, humanitarian, inventive",
    "imaginative, other worldly, impressionable",
};

const char *const kSignVerbs[13] = {
    "",
    "seeks adventure and challenge",
    "loves serenity and inner peace",
    "seeks out information",
    "wants inner and outer security",
    "desires self expression",
    "works toward perfection",
    "seeks balance, relationship, and calmness",
    "desires to transform and remove outer masks",
    "seeks meaning and new experience",
    "works for solitude and personal integrity",
    "desires individuality",
    "seeks transcendence of self",
};

const char *const kHousePhrases[13] = {
    "",
    "establishment of personal identity",
    "self image, self worth, and material security",
    "communicating to and receiving from the environment",
    "imagination, fantasies, inner feelings, and domestic life",
    "finding joy, pleasure, and creative expression",
    "work and feeling talented and useful",
    "personal relationships and intimacy",
    "sex, death, the occult, and other hard to grasp topics",
    "changes, exploration, and the breaking of routine",
    "career, social stature, and destiny",
    "the future, life goals, and association with friends and groups",
    "things that disrupt or cause disassociation with the personality",
};

const char *const kAspectPhrases[kInterpretedAspects + 1] = {
    "",
    "is %sconnected and fused together with",
    "%sopposes and creates tension with",
    "is %sin conflict with",
    "is %sin harmony with",
    "has %sopportunity for growth, exchange, and harmony in relation with",
    "is %sdifferent from",
    "%sgets new perspectives in relation with",
    "%screates internal friction with",
    "%screates internal agitation with",
    "%screatively relates externally with",
    "%screatively relates internally with",
};

const char *const kAspectStatements[kInterpretedAspects + 1] = {
    "",
    "Both parts are prominent in their psyche",
    "Balance is needed",
    "Adaptation is required by both sides",
    "",
    "",
    "They can often relate in a discordant way",
    "", "", "", "", "",
};

}  // namespace

const char *signAdjective[13];
const char *signVerb[13];
const char *housePhrase[13];
const char *aspectPhrase[kInterpretedAspects + 1];
const char *aspectStatement[kInterpretedAspects + 1];

void InitializeMeaningTables() {
  for (int i = 0; i <= 12; i++) {
    signAdjective[i] = kSignAdjectives[i];
    signVerb[i] = kSignVerbs[i];
    housePhrase[i] = kHousePhrases[i];
  }
  for (int i = 0; i <= kInterpretedAspects; i++) {
    aspectPhrase[i] = kAspectPhrases[i];
    aspectStatement[i] = kAspectStatements[i];
  }
}

namespace {
// The tables hold their defaults from the start, before any initialiser runs.
struct MeaningTablesAtStart {
  MeaningTablesAtStart() { InitializeMeaningTables(); }
} meaningTablesAtStart;
}  // namespace
