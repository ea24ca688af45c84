// The sentences of the search events.
#include "meaning/event_sentences.h"

#include <string>
#include <vector>

#include "calc/tables.h"
#include "core/aspects.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/signs.h"
#include "meaning/meanings_table.h"

namespace {

// Turns the bare numbers of a search event or a transit into one sentence, using the phrase tables
// and, for transits, the first person's name. No grid or chart position is read, so the functions
// can be called without either being prepared. Both check their numbers before any table lookup
// and return an empty optional when there is nothing to say.
constexpr int kLastTransitObject = 20;  // transits speak of the objects up to the East Point

std::string Statement(int aspect) {
  const char *s = aspectStatement[aspect];
  return s ? s : "";
}

// The caller has to check the sign first, as the table is indexed directly.
std::string SignText(const char *const *table, int sign) {
  const char *s = table[sign];
  return s ? s : "";
}

}  // namespace

// The meaning of value depends on kind: an object, a sign or a direction flag. The first check
// admits 0..41 for all of them, and the sign branch narrows it further. Aspect numbers above
// kInterpretedAspects and unknown kinds end in the last branch without a sentence.
std::optional<Sentence> eventInterpretation(int obj, int kind, int value) {
  if (obj < 0 || obj > kLastPlanetLike || value < 0 || value > kLastPlanetLike) return std::nullopt;
  std::string phrase = objectPhrase(obj);
  // A cusp without a phrase of its own has nothing to say.
  if (phrase.empty()) return std::nullopt;
  Sentence s;
  std::vector<std::string> &p = s.pieces;
  if (kind >= 1 && kind <= kInterpretedAspects) {
    std::string other = objectPhrase(value);
    if (other.empty()) return std::nullopt;
    s.color = aspectColor[kind];
    p = {"Energy representing", phrase, aspectPhraseWith(kind, ""), "energies of " + other + "."};
    std::string statement = Statement(kind);
    if (!statement.empty())
      p.push_back(kind == kConjunction ? "They will affect each other prominently."
                                       : statement + ".");
  } else if (kind == kSentenceDirection) {
    s.color = objectColor[obj];
    p = {"Energy representing", phrase, "will tend to manifest in",
         value == 0 ? "the standard, direct, open" : "an independent, backward, introverted",
         "manner."};
  } else if (kind == kSentenceSignChange) {
    // Values such as 0 or 13 pass the check at the top but would index past the twelve signs.
    if (value < 1 || value > kSignCount) return std::nullopt;
    s.color = objectColor[obj];
    p = {"Energy representing", phrase, "will be " + SignText(signAdjective, value) + ",",
         "and it " + SignText(signVerb, value) + "."};
  } else {
    return std::nullopt;
  }
  return s;
}

// Takes only objects 0..20, a narrower range than the daily events allow.
std::optional<Sentence> transitInterpretation(int transiting, int aspect, int natal) {
  if (transiting < 0 || transiting > kLastTransitObject || natal < 0 ||
      natal > kLastTransitObject || aspect < 1 || aspect > kInterpretedAspects)
    return std::nullopt;
  Sentence s;
  s.color = aspectColor[aspect];
  std::string person = personName(kMainChart, "the person");
  // When an object transits its own natal place, naming it twice would read badly, so the second
  // mention becomes "the same aspect".
  s.pieces = {"Energy representing", objectPhrase(transiting), aspectPhraseWith(aspect, ""),
              transiting == natal ? "the same aspect inside " + person + "'s makeup."
                                  : person + "'s " + objectPhrase(natal) + "."};
  std::string statement = Statement(aspect);
  // An aspect without a statement ends the sentence here; a conjunction with one gets fixed
  // wording instead of the table's text.
  if (!statement.empty())
    s.pieces.push_back(aspect == kConjunction
                           ? "This part of their psyche will be strongly influenced."
                           : statement + ".");
  return s;
}
