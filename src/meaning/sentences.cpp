// The interpretation sentences, assembled from the phrase tables by fixed
// templates.
#include "meaning/sentences.h"

#include <cmath>
#include <cstdlib>

#include "calc/aspect_grid.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "core/ordinals.h"
#include "core/settings.h"
#include "core/signs.h"
#include "meaning/meanings_table.h"

namespace {

constexpr int kStrengthRows = 3;
constexpr int kOrbMinPerRow = 150;  // 2 degrees 30 minutes of orb per strength row
constexpr int kVeryBelowDeg = 10;   // the first ten degrees of a sign are "very" so

// Rows run from close to wide orbs; columns are aspect numbers, with column 0 unused. Each
// non-empty word ends in its own blank, so the empty middle row puts nothing into a phrase, not
// even a stray space.
const char *const kStrengthWords[kStrengthRows][kInterpretedAspects + 1] = {
    {"", "always ", "always ", "irreconcilably ", "always ", "much ", "completely ", "often ",
     "often ", "often ", "often ", "often "},
    {"", "", "", "", "", "", "", "", "", "", "", ""},
    {"", "somewhat ", "somewhat ", "somewhat ", "somewhat ", "some ", "somewhat ", "sometimes ",
     "sometimes ", "sometimes ", "sometimes ", "sometimes "},
};

constexpr char kRetrogradeClause[] = "in an independent, backward, introverted manner, and";

// Constructing a std::string from a null pointer is undefined, so a null table entry becomes empty
// text here first.
std::string Text(const char *s) { return s ? s : ""; }

std::string Name(int obj) { return Text(objectName[obj]); }
std::string Meaning(int obj) { return objectPhrase(obj); }
const char *Ordinal(int n) { return ordinalSuffix(n); }

std::string HouseWords(int house) { return std::to_string(house) + Ordinal(house) + " House"; }

int ElementColor(int sign) { return signElementColor(sign); }

std::string FirstPerson(const char *unnamed) { return personName(kMainChart, unnamed); }

// Objects the single-chart sentences speak of: the Earth (in a
// heliocentric chart), planets, nodes, parts and uranians up to 41, never
// the house cusps.
bool Interpreted(int obj) {
  return obj >= oEarth && obj <= kLastPlanetLike && !isHouseCusp(obj);
}

// "very" for a position in the first ten degrees of its sign.
bool Very(double degreesIntoSign) { return degreesIntoSign < kVeryBelowDeg; }

}  // namespace

std::string personName(int record, const char *unnamed) {
  std::string name = Text(ciChart[record].name);
  return name.empty() ? unnamed : name;
}

std::string objectPhrase(int obj) {
  return obj >= 0 && obj <= kLastPlanetLike ? Text(objectMeaning[obj]) : "";
}

// Signs four apart share a colour: 1, 5 and 9 use entry 0, while 4, 8 and 12 use entry 3. The
// glossary also passes house numbers, so a house is coloured like the sign of the same number.
int signElementColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }

// The sign of the orb is dropped, so applying and separating aspects read alike. Integer division
// gives row 0 up to 149 minutes and row 1 from 150 to 299; from 300 on, the cap keeps the index
// inside the table. An orb of -200 gives 200 / 150 = 1.
int strengthRow(int orbMin) {
  int row = std::abs(orbMin) / kOrbMinPerRow;
  return row < kStrengthRows - 1 ? row : kStrengthRows - 1;
}

const char *strengthWord(int row, int aspect) {
  if (row < 0 || row >= kStrengthRows || aspect < 1 || aspect > kInterpretedAspects) return "";
  return kStrengthWords[row][aspect];
}

std::string aspectPhraseWith(int aspect, const char *word) {
  if (aspect < 1 || aspect > kInterpretedAspects) return "";
  std::string phrase = Text(aspectPhrase[aspect]);
  size_t at = phrase.find('%');
  // Only the first '%' is tested as the placeholder, and a second one anywhere after it cancels
  // the replacement. "50% of %s" therefore comes back unchanged, with its "%s" still visible.
  if (at != std::string::npos && phrase.compare(at, 2, "%s") == 0 &&
      phrase.find('%', at + 1) == std::string::npos)
    phrase.replace(at, 2, Text(word));
  return phrase;
}

std::string decoratedName(int obj, double velocity) {
  std::string name = velocity < 0.0 ? "Retrograde " : "";
  if (obj == oNode) name += "North ";
  if (obj == oFortune) name += "Part of ";
  name += Name(obj);
  if (obj == oPallas) name += " Athena";
  return name;
}

Sentences chartInterpretation() {
  Sentences out;
  out.push_back({kKeepColor, "\n", {}});
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!Interpreted(o) || restrictObject[o]) continue;
    double lon = cp0.longitude[o];
    int sign = signOf(lon);
    int house = wrapSign(cp0.house[o]);
    Sentence s;
    s.color = objectColor[o];
    std::vector<std::string> &p = s.pieces;
    p.push_back(decoratedName(o, cp0.velocity[o]) + " in " + signName[sign]);
    p.push_back("and " + HouseWords(house) + ":");
    p.push_back(FirstPerson("This person") + "'s");
    p.push_back(Meaning(o));
    p.push_back("is");
    // The cast drops the fraction before the remainder is taken: longitude 127.8 gives 127 % 30 =
    // 7 and earns the word, while 130.0 gives 10 and does not.
    if (Very(static_cast<int>(lon) % 30)) p.push_back("very");
    p.push_back(Text(signAdjective[sign]) + ", and");
    p.push_back(Text(signVerb[sign]) + ".");
    p.push_back("Most often this manifests");
    // The node is exempt from this clause even with a negative velocity, though decoratedName
    // still marks it as retrograde.
    if (cp0.velocity[o] < 0.0 && o != oNode) p.push_back(kRetrogradeClause);
    p.push_back("in the area of life dealing with");
    p.push_back(Text(housePhrase[house]) + ".");
    switch (dignityLetter(o, sign)) {
      case 'R': p.push_back("This is a major aspect of their psyche!"); break;
      case 'F': p.push_back("(This bit plays only a minor part in their psyche.)"); break;
      case 'e': p.push_back("It is easy for them to express this part of themself."); break;
      case 'd': p.push_back("It is difficult for them to express this part of themself."); break;
      default: break;
    }
    out.push_back(std::move(s));
  }
  return out;
}

// Callers must pass a below b: the mirrored cell holds a midpoint, whose sign number could pass
// the range test below as an aspect code. Restrictions are left to the caller as well.
std::optional<Sentence> aspectInterpretation(int a, int b) {
  if (!grid || !Interpreted(a) || !Interpreted(b)) return std::nullopt;
  int k = grid->code[gridIndex(a, b)];
  int v = grid->value[gridIndex(a, b)];
  if (k < 1 || k > kInterpretedAspects) return std::nullopt;
  Sentence s;
  s.color = aspectColor[k];
  std::vector<std::string> &p = s.pieces;
  p.push_back(Name(a) + " " + aspectName[k] + " " + Name(b) + ": " + FirstPerson("This person") +
              "'s");
  p.push_back(Meaning(a));
  p.push_back(aspectPhraseWith(k, strengthWord(strengthRow(v), k)));
  p.push_back("their " + Meaning(b) + ".");
  // A null or empty statement adds no piece; otherwise a lone full stop would be printed.
  if (*Text(aspectStatement[k]).c_str()) p.push_back(Text(aspectStatement[k]) + ".");
  return s;
}

Sentences gridInterpretation() {
  Sentences out;
  // The outer loop stops one short because j needs a higher number than i. Cusps among j need no
  // test here, since aspectInterpretation rejects them; without a grid it rejects each pair and
  // the result is empty.
  for (int i = 1; i < kLastPlanetLike; i++) {
    if (!Interpreted(i) || restrictObject[i]) continue;
    for (int j = i + 1; j <= kLastPlanetLike; j++) {
      if (restrictObject[j]) continue;
      if (std::optional<Sentence> s = aspectInterpretation(i, j)) out.push_back(std::move(*s));
    }
  }
  return out;
}

std::optional<Sentence> midpointInterpretation(int a, int b) {
  if (!grid || !Interpreted(a) || !Interpreted(b) || a >= b) return std::nullopt;
  int sign = grid->code[gridIndex(b, a)];  // midpoints below the diagonal
  int v = grid->value[gridIndex(b, a)];
  if (sign < 1 || sign > kSignCount) return std::nullopt;
  Sentence s;
  s.color = ElementColor(sign);
  std::vector<std::string> &p = s.pieces;
  p.push_back(Name(a) + " midpoint " + Name(b) + " in " + signName[sign] + ": The merging of " +
              FirstPerson("the person") + "'s");
  p.push_back(Meaning(a));
  p.push_back("with their");
  p.push_back(Meaning(b));
  p.push_back("is");
  // Here v is the midpoint's position inside the sign in arc minutes, not an orb. 599 / 60 gives 9
  // whole degrees and the word; 600 gives 10 and none.
  if (Very(v / 60)) p.push_back("very");
  p.push_back(Text(signAdjective[sign]) + ", and");
  p.push_back(Text(signVerb[sign]) + ".");
  p.push_back("Most often this manifests in");
  // A midpoint moves at half the sum of the two velocities, so the sum's sign gives its direction:
  // 0.01 and -0.03 add up to -0.02, backwards.
  if (cp0.velocity[a] + cp0.velocity[b] < 0.0 && a != oNode && b != oNode)
    p.push_back("an independent, backward, introverted manner, and");
  p.push_back("the area of life dealing with");
  // The house is worked out from the full longitude. Dividing by 60.0 keeps the fraction (750
  // minutes are 12.5 degrees), which matters close to a cusp.
  int house = wrapSign(houseOf(v / 60.0 + signStartDeg(sign)));
  p.push_back(Text(housePhrase[house]) + ".");
  return s;
}

Sentences meaningsGlossary() {
  Sentences out;
  out.push_back({kKeepColor, "Signs of the zodiac represent psychological characteristics.\n\n", {}});
  for (int s = 1; s <= kSignCount; s++)
    out.push_back({ElementColor(s), "",
                   {std::string(signName[s]) + " is", Text(signAdjective[s]) + ", and",
                    Text(signVerb[s]) + "."}});

  // Headings from here on reset the colour, which the coloured entries before them would otherwise
  // leave set.
  out.push_back({-1, "\nHouses represent different areas within one's life.\n\n", {}});
  for (int h = 1; h <= kSignCount; h++)
    out.push_back({ElementColor(h), "",
                   {"The " + HouseWords(h) + " is the area of life dealing with",
                    Text(housePhrase[h]) + "."}});

  out.push_back({-1, "\nPlanets represent various parts of one's mind or self.\n\n", {}});
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!Interpreted(o) || restrictObject[o]) continue;
    Sentence s;
    s.color = objectColor[o];
    // The article goes by number range, so reordering objects between oNode and oEastPoint changes
    // which ones get it. Lilith loses it when ephemeris files are in use.
    bool article = o == oSun || o == oMoon ||
                   (o >= oNode && o <= oEastPoint && !(o == oLilith && us.useEphemerisFiles));
    if (article) s.pieces.push_back("The");
    s.pieces.push_back(decoratedName(o, 0.0) + " represents one's");
    s.pieces.push_back(Meaning(o) + ".");
    out.push_back(std::move(s));
  }

  out.push_back({-1, "\nAspects are different relationships between planets.\n\n", {}});
  int last = us.aspectCount < kInterpretedAspects ? us.aspectCount : kInterpretedAspects;
  for (int k = 1; k <= last; k++) {
    Sentence s;
    s.color = aspectColor[k];
    s.pieces = {std::string("When planets are ") + aspectName[k] + ", one", aspectPhraseWith(k, ""),
                "another."};
    if (*Text(aspectStatement[k]).c_str()) s.pieces.push_back(Text(aspectStatement[k]) + ".");
    out.push_back(std::move(s));
  }
  // Prints no text; it only resets the colour after the last aspect.
  out.push_back({-1, "", {}});
  return out;
}
