// The sentences of two charts.
#include "meaning/comparison_sentences.h"

#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/tables.h"
#include "core/aspects.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/signs.h"
#include "meaning/aspect_ranking.h"
#include "meaning/meanings_table.h"

namespace {

// Builds English sentences about two charts as lists of text pieces with a colour, taken from the
// phrase tables and the two persons' names. The synastry part reads positions from cp0 alone; the
// other functions read one cell of the shared grid per pair, so the matching comparison grid has
// to be built before they are called. A pair without a sentence gives an empty optional, which the
// grid walk skips.
constexpr int kVeryBelowDeg = 10;  // the first ten degrees of a sign are "very" so

// Phrase table entries may be null, and constructing a std::string from a null pointer is
// undefined, so null becomes an empty string here.
std::string Text(const char *s) { return s ? s : ""; }

std::string FirstPerson() { return personName(kMainChart, "Person1"); }
std::string SecondPerson() { return personName(kSlot2, "Person2"); }

// Objects the sentences speak of: 0..41 without the house cusps.
bool Interpreted(int obj) { return obj >= 0 && obj <= kLastPlanetLike && !isHouseCusp(obj); }

}  // namespace

Sentences synastryInterpretation() {
  Sentences out;
  out.push_back({kKeepColor, "\n", {}});
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (isHouseCusp(o) || restrictObject[o]) continue;
    double lon = cp0.longitude[o];
    int sign = signOf(lon);
    // Wrapped to 1..12 so that it can index housePhrase.
    int house = wrapSign(cp0.house[o]);
    Sentence s;
    s.color = objectColor[o];
    std::vector<std::string> &p = s.pieces;
    p.push_back(decoratedName(o, cp0.velocity[o]) + " in " + signName[sign] + ",");
    p.push_back("in their " + std::to_string(house) + ordinalSuffix(house) + " House:");
    p.push_back(SecondPerson() + "'s");
    p.push_back(objectPhrase(o));
    p.push_back("is");
    // Degrees are truncated before the test: longitude 129.9 gives 129 % 30 = 9 and is "very",
    // 130.0 gives 10 and is not.
    if (static_cast<int>(lon) % 30 < kVeryBelowDeg) p.push_back("very");
    p.push_back(Text(signAdjective[sign]) + ", and");
    p.push_back(Text(signVerb[sign]) + ".");
    p.push_back("This");
    // The node is left out because backward motion is its usual state and would say nothing
    // special.
    if (cp0.velocity[o] < 0.0 && o != oNode)
      p.push_back("manifests in an independent, backward, introverted manner, and");
    p.push_back("affects " + FirstPerson() + " in the area of life dealing with " +
                Text(housePhrase[house]) + ".");
    // Rulership and fall speak of the second person, whose object it is; the other two dignities
    // speak of the effect on the first. An object without a dignity adds nothing.
    switch (dignityLetter(o, sign)) {
      case 'R': p.push_back("This is a major aspect of " + SecondPerson() + "'s psyche!"); break;
      case 'F':
        p.push_back("(This bit plays only a minor part in " + SecondPerson() + "'s psyche.)");
        break;
      case 'e': p.push_back(FirstPerson() + " is affected harmoniously in this way."); break;
      case 'd': p.push_back(FirstPerson() + " is affected discordantly in this way."); break;
      default: break;
    }
    out.push_back(std::move(s));
  }
  return out;
}

// Both objects are checked before the grid is indexed. Code 0 marks a pair without an aspect, and
// aspects above kInterpretedAspects have no sentence either. The cell's orb value picks the
// strength word.
std::optional<Sentence> comparisonAspectInterpretation(int a, int b) {
  if (!grid || !Interpreted(a) || !Interpreted(b)) return std::nullopt;
  int cell = gridIndex(b, a);  // chart 2 first in a comparison cell
  int k = grid->code[cell];
  int v = grid->value[cell];
  if (k < 1 || k > kInterpretedAspects) return std::nullopt;
  Sentence s;
  s.color = aspectColor[k];
  std::vector<std::string> &p = s.pieces;
  p.push_back(Text(objectName[a]) + " " + aspectName[k] + " " + Text(objectName[b]) + ": " +
              FirstPerson() + "'s");
  p.push_back(objectPhrase(a));
  p.push_back(aspectPhraseWith(k, strengthWord(strengthRow(v), k)));
  p.push_back(SecondPerson() + "'s " + objectPhrase(b) + ".");
  std::string statement = Text(aspectStatement[k]);
  // For a conjunction the table entry only decides whether a closing sentence appears; its wording
  // is replaced.
  if (!statement.empty())
    p.push_back(k == kConjunction ? "These parts affect each other prominently." : statement + ".");
  return s;
}

// Each side is filtered by its own chart's restrictions, which differ when the second chart holds
// transits. Cusps pass these filters but are turned down by the call for the pair. The sentences
// come out by chart-1 object, then by chart-2 object.
Sentences comparisonGridInterpretation() {
  Sentences out;
  for (int a = 1; a <= kLastPlanetLike; a++) {
    if (leftOutOfLists(a)) continue;
    for (int b = 1; b <= kLastPlanetLike; b++) {
      if (chart2LeftOutOfLists(b)) continue;
      if (std::optional<Sentence> s = comparisonAspectInterpretation(a, b))
        out.push_back(std::move(*s));
    }
  }
  return out;
}

std::optional<Sentence> comparisonMidpointInterpretation(int a, int b) {
  if (!grid || !Interpreted(a) || !Interpreted(b)) return std::nullopt;
  int cell = gridIndex(b, a);
  int sign = grid->code[cell];
  int v = grid->value[cell];
  if (sign < 1 || sign > kSignCount) return std::nullopt;
  Sentence s;
  s.color = signElementColor(sign);
  std::vector<std::string> &p = s.pieces;
  p.push_back(Text(objectName[a]) + " midpoint " + Text(objectName[b]) + " in " + signName[sign] +
              ": The merging of " + FirstPerson() + "'s");
  p.push_back(objectPhrase(a));
  p.push_back("with " + SecondPerson() + "'s");
  p.push_back(objectPhrase(b));
  p.push_back("is");
  // 599 minutes gives 9 and is "very", 600 gives 10 and is not.
  if (v / 60 < kVeryBelowDeg) p.push_back("very");
  p.push_back(Text(signAdjective[sign]) + ", and");
  p.push_back(Text(signVerb[sign]) + ".");
  // The sum has the sign of the mean velocity, so it tells whether the midpoint itself moves
  // backward: 1.0 and -1.2 add up to -0.2, which counts as backward although one object is direct.
  if (cp2.velocity[b] + cp1.velocity[a] < 0.0 && a != oNode && b != oNode) {
    p.push_back("Most often this manifests in");
    p.push_back("an independent, backward, introverted manner.");
  }
  return s;
}
