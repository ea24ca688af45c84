// Default phrase tables of the interpretation sentences.
#include "meaning/meanings_table.h"

#include "calc/tables.h"

namespace {

// Indexed by object number, so position is what ties a phrase to its object. The blanks hold
// places: eight after entry 21 put the "view as seen" phrase at 30, and two more put the group
// associations at 33. Removing one would shift every later phrase without a compile error and
// leave the last slot null. Each text is a noun phrase, because it follows "This person's" or
// "their" and is followed by "is" or an aspect phrase.
const char *const kObjectPhrases[kLastPlanetLike + 1] = {
    "earthy nature",
    "spirit, ego, image of self, and sense of aliveness",
    "emotional nature, moods, feelings, and caring tendencies",
    "thoughts, intellect, and communicative activity",
    "creativity, tendencies for affection and calmness, and relationship needs",
    "will, energy, activity, and aggressive, assertive tendencies",
    "enthusiastic, faithful, wise, expansive, spontaneous nature",
    "part of mind that is disciplined, respectful, and solitary",
    "individuality, desires for change, and tendency to go against social norms",
    "intuitive, spiritual, compassionate, psychic nature",
    "destiny, and capacity to transform the self and the outer world",
    "ability to help, heal, and teach others, and where one has much experience",
    "tendency to direct energy to instinctive, creative, reproductive goals",
    "tendency to direct energy away from emotional and into mental pursuits",
    "tendency to give away individual power for the benefit of a relationship",
    "capacity to direct creative energy into personal or devotional goals",
    "karmic goals, and best direction of evolutionary growth",
    "capacity to let go and accept their natural darker side",
    "place where opportunity and success can be found",
    "karmic fate and method of reception of energies",
    "generalized projected personality and outward appearance",
    "personality and outward appearance, as projected to the world",
    "", "", "", "", "", "", "", "",
    "view as seen in the eyes of others, reputation, and social standing",
    "", "",
    "group associations and matters relating to art",
    "dark, secretive, past, shameful side",
    "fiery, creative, leadership tendencies",
    "lofty, extraordinary parts",
    "progressive, abundant energies",
    "intense, focused nature",
    "greatly forceful energies",
    "sudden recovery ability",
    "idealistic, honorable side",
};

// Slot 0 is a filler so that signs 1..12 index directly. The text lands between "is" (or "is
// very") and ", and", so it has no closing punctuation. Sign 1 early in the sign reads "is very
// forceful, energetic, direct, courageous, and seeks adventure and challenge."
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

// Third person singular, since the subject is the object's phrase or the sign's name. The sentence
// builders add the closing period themselves.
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

// These complete "the area of life dealing with", so each must read as a noun phrase. The period
// is again added by the caller.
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

// The "%s" touches the word after it because each strength word brings its own trailing blank. For
// aspect 3, "somewhat " gives "is somewhat in conflict with", and an empty word gives "is in
// conflict with" without a double blank. aspectPhraseWith fills the mark only when it is the sole
// percent sign in the phrase.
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

// Whole sentences without their period. Callers test for an empty entry and then add nothing, so a
// blank here never prints a lone period.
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

// The working copies that the sentence builders read. Only pointers are held, so replacing an
// entry leaves the defaults above intact for the next reset.
const char *signAdjective[13];
const char *signVerb[13];
const char *housePhrase[13];
const char *aspectPhrase[kInterpretedAspects + 1];
const char *aspectStatement[kInterpretedAspects + 1];

// Overwrites every entry, objectMeaning included, so replacements made at run time are lost. It
// copies pointers and frees nothing.
void InitializeMeaningTables() {
  for (int o = 0; o <= kLastPlanetLike; o++) objectMeaning[o] = kObjectPhrases[o];
  for (int i = 0; i <= 12; i++) {
    signAdjective[i] = kSignAdjectives[i];
    signVerb[i] = kSignVerbs[i];
    housePhrase[i] = kHousePhrases[i];
  }
  // A loop of its own because the aspect tables end at 11, while the sign and house tables run to
  // 12.
  for (int i = 0; i <= kInterpretedAspects; i++) {
    aspectPhrase[i] = kAspectPhrases[i];
    aspectStatement[i] = kAspectStatements[i];
  }
}

namespace {
// The tables hold their defaults from the start, before any initialiser runs.
struct MeaningTablesAtStart {
  // The default tables are constant data and ready before this constructor runs, so copying from
  // them here does not depend on initialisation order.
  MeaningTablesAtStart() { InitializeMeaningTables(); }
} meaningTablesAtStart;
}  // namespace
