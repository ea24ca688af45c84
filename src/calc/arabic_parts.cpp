// The Arabic parts table, the positions of the parts and their display order.
#include "calc/arabic_parts.h"

#include <cmath>
#include <cstring>

#include "calc/angles.h"
#include "calc/tables.h"
#include "core/settings.h"

// Each formula is 11 characters: three terms of three characters at offsets 0, 3 and 6, then at
// index 9 an 'F' for parts whose last two terms swap by night, and at index 10 a letter that only
// the formula ordering reads. A part is first term + second - third, so "    02 01F " is the
// Ascendant plus object 2 minus object 1. Fortune and Spirit must stay the first two entries,
// because " F " and " S " terms read positions 1 and 2, which have to be worked out before the
// parts that use them.
const ArabicPart arabicParts[kPartCount] = {
    {"Fortune", "    02 01F "},
    {"Spirit", "    01 02F "},
    {"Victory", "    06 S F "},
    {"Valor & Bravery", "    F  05F "},
    {"Mind & Administrators", "    05 03Fh"},
    {"Property & Goods", "   h02r02Fh"},
    {"Siblings", "    06 07 h"},
    {"Death of Siblings", "   j03 01Fh"},
    {"Death of Parents", "    06 07Fh"},
    {"Grandparents", "    07h02Fh"},
    {"Real Estate", "    06 03Fh"},
    {"Children & Life", "    07 06Fh"},
    {"Expected Birth", "   R02 02 h"},
    {"Disease & Defects (1)", "    05 03 h"},
    {"Disease & Defects (2)", "    05 07 h"},
    {"Captivity", "   R07 07 h"},
    {"Servants", "    02 03 h"},
    {"Partners", "   h07 04 h"},
    {"Death", "   h08 02 h"},
    {"Sickness & Murder", "    05 07Fh"},
    {"Danger, Violence & Debt", "    03 07Fh"},
    {"Journeys", "   h09r09 h"},
    {"Travel by Water", "   105 07Fh"},
    {"Faith, Trust & Belief", "    03 02Fh"},
    {"Deep Reflection", "    02 07Fh"},
    {"Understanding & Wisdom", "    01 07Fh"},
    {"Fame & Recognition", "    06 01Fh"},
    {"Rulers & Disassociation", "    02 05Fh"},
    {"Father, Fate & Karma", "    07 01Fh"},
    {"Sudden Advancement", "    F  07Fh"},
    {"Celebrity of Rank", "    01 07 h"},
    {"Surgery & Accident", "    07 05Fh"},
    {"Merchants & Their Work", "    04 03Fh"},
    {"Merchandise (Exchange)", "    F  S Fh"},
    {"Mother", "    02 04Fh"},
    {"Glory & Constancy", "    S  F Fh"},
    {"Honorable Acquaintances", "    01 F Fh"},
    {"Success", "    06 F Fh"},
    {"Worldliness", "    04 F Fh"},
    {"Acquaintances", "    03 02 h"},
    {"Violence", "    03 S  h"},
    {"Liberty of Person", "    01 03Fh"},
    {"Praise & Acceptance", "    04 06Fh"},
    {"Enmity", "   h12r12 h"},
    {"Bad Luck", "    F  S  h"},
    {"Debilitated Bodies", "    05 F F "},
    {"Boldness & Violence", "    02D  F "},
    {"Trickery & Deceit", "    S  03F "},
    {"Necessities", "   h03 05  "},
    {"Realization of Needs", "    03 F   "},
    {"Retribution", "    01 05F "},
    {"Children (Male)", "    06 02  "},
    {"Children (Female)", "    04 02  "},
    {"Play & Variety", "    05 04  "},
    {"Stability", "    07 03 h"},
    {"Speculation", "   h05 06Fh"},
    {"Art", "    03 04Fh"},
    {"Sexual Attraction", "   h05r05 h"},
    {"Sex Drive & Stimulation", "    10 04 h"},
    {"Passion", "    05 01 h"},
    {"Emotion & Affection", "    05 04 h"},
    {"Most Perilous Year", "   r08 07 h"},
    {"Peril", "   h08 07 h"},
    {"Occultism", "    09 08 h"},
    {"Commerce", "    03 01 h"},
    {"Marriage Contracts", "h09h03 04 h"},
    {"Travel by Land", "   h09r09 h"},
    {"Travel by Air", "    08H08 h"},
    {"Destiny", " 30 01 02Fh"},
    {"Vocation & Status", " 30 02 01Fh"},
    {"Honor, Nobility (Day)", "   019 01 h"},
    {"Honor, Nobility (Night)", "   033 02 h"},
    {"Organization", "    10 01 h"},
    {"Divorce", "    04h07 h"},
    {"Ostracism & Loss", "    08 01 h"},
    {"Friends", "    02 08Fh"},
    {"Tragedy & Brethren", "    07 01 h"},
    {"Race (Consciousness)", "    02 10Fh"},
    {"Bondage & Slavery", "    02D02Fh"},
    {"Imprisonment & Sorrow", "    F  09 h"},
    {"Perversion", "    04 08 h"},
    {"Self-Undoing", "   h12 09 h"},
    {"Treachery & Entrapment", "    09 01 h"},
    {"Bereavement", "h12r12 09 h"},
    {"Suicide (Yang)", "    06h12 h"},
    {"Suicide (Yin)", "   h08 09 h"},
    {"Depression", "    06 09 h"},
    {"Assassination (Yang)", " 05 09 08 h"},
    {"Assassination (Yin)", "   r12 09 h"},
    {"Cancer (Disease)", "    09 06  "},
    {"Catastrophe", "    08 07  "},
    {"Foolhardiness", "    07 08  "},
    {"Release & Luck", "    03 05  "},
    {"Benevolence & Assurance", "    06 03  "},
    {"Hope & Sensitivity", "    03 06  "},
    {"Aptness & Aloofness", "    03 07  "},
    {"Charm & Personality", "    08 09  "},
    {"Faith & Good Manners", "    02 03F "},
    {"Temperament", "    01 03  "},
    {"Security & Treasure", "    04 03  "},
    {"Originality", "    08 03  "},
    {"Eccentricity, Astrology", "    03 08  "},
    {"Divination", "    09 03  "},
    {"Intrusion", "    03 09  "},
    {"Negotiation", "    05 06  "},
    {"Discord & Controversy", "    06 05  "},
    {"Coincidence", "    05 08  "},
    {"Unpreparedness", "    08 05  "},
    {"Popularity", "    05 09  "},
    {"Misunderstanding", "    09 05  "},
    {"Sentiment & Marriage", "    04 06  "},
    {"Loneliness", "    06 04  "},
    {"Success in Investment", "    04 07  "},
    {"Frugality & Labor", "    07 04  "},
    {"Wastefulness", "    08 04  "},
    {"Vanity", "    04 09  "},
    {"Corruptness", "    09 04  "},
    {"Initiative", "    01 05  "},
    {"Memory", "    05 02F "},
    {"Love, Beauty & Peace", "    04 01  "},
    {"Disinterest & Boredom", "    01 04  "},
    {"Accomplishment", "    01 06  "},
    {"Influence", "    07 02F "},
    {"Increase & Impression", "    06 01  "},
    {"Caution", "    09 07  "},
    {"Timidity", "    07 09  "},
    {"Entertainment", "    08 06  "},
    {"Bequest", "    06 08  "},
    {"Genius", "    01 09  "},
    {"Revelation", "    02 09F "},
    {"Delusion", "    09 02F "},
    {"Misinterpretation", "    08 02F "},
    {"Intellectuality", "    01 08  "},
    {"Earth", "    06 07 E"},
    {"Water", "    04 02 E"},
    {"Air & Wind", "   r04 03 E"},
    {"Fire", "    05 01 E"},
    {"Clouds", "    07 05FE"},
    {"Rains", "    04 02FE"},
    {"Cold", "    07 03FE"},
    {"Wheat", "    06 01FC"},
    {"Barley & Meats", "    06 02FC"},
    {"Rice & Millet", "    04 06FC"},
    {"Corn", "    07 06FC"},
    {"Lentils, Iron, Pungents", "    07 05FC"},
    {"Beans & Onions", "    05 07FC"},
    {"Chick Peas", "    01 03FC"},
    {"Sesame & Grapes", "    04 07FC"},
    {"Sugar & Legumes", "    03 04FC"},
    {"Honey", "    01 02FC"},
    {"Oils", "    02 05FC"},
    {"Nuts & Flax", "    04 05FC"},
    {"Olives", "    02 03FC"},
    {"Apricots & Peaches", "    05 07FC"},
    {"Melons", "    03 06FC"},
    {"Salt", "    05 02FC"},
    {"Sweets", "    03 01FC"},
    {"Astrigents & Purgatives", "    07 03FC"},
    {"Silk & Cotton", "    04 03FC"},
    {"Purgatives (Bitter)", "    05 07FC"},
    {"Purgatives (Acid)", "    06 07FC"},
    {"Secrets", "    30D   H"},
    {"Information True/False", "    02 03FH"},
    {"Injury to Business", "    F D  FH"},
    {"Freedmen & Servants", " 03 07 06 H"},
    {"Employers", " 02 07 06 H"},
    {"Marriage", "   h07 04 H"},
    {"Time for Action/Success", "    06 01 H"},
    {"Time Occupied in Action", "    07 01 H"},
    {"Dismissal & Resignation", " 07 06 01 H"},
    {"Life/Death of Absentee", "    05 02 H"},
    {"Lost Animal (Light)", "    05 01 H"},
    {"Lost Animal (Dark)", "    05 07 H"},
    {"Lawsuit", "    03 05 H"},
    {"Decapitation", "h08 05 02 H"},
    {"Torture", " 30 07 02 H"},
    {"Lost Objects", " 02h04D   H"},
};

// Splits three characters into a kind and a number; text needs no terminator after them. "h12"
// gives kind 'h' and 12, "105" gives kind '1' and 5, which termValue joins again to 105 degrees.
PartTerm decodePartTerm(const char *text) {
  char x = text[1], y = text[2];
  int n;
  // A blank number means the Ascendant for whatever kind precedes it, so "D  " is the ruler of the
  // Ascendant's sign. F and S become 0 and -1, which no two-digit number can give.
  if (x == ' ')
    n = oAscendant;
  else if (x == 'F')
    n = 0;
  else if (x == 'S')
    n = -1;
  else
    n = 10 * (x - '0') + (y - '0');
  return PartTerm{text[0], n};
}

namespace {

// Sign 1..12 of a longitude, from its whole degrees.
int signOf(double lonDeg) { return static_cast<int>(lonDeg) / 30 + 1; }

// Gives where the ruler of the sign stands, not the sign itself: 95 degrees lies in sign 4, so the
// result is the longitude of signRuler[4]. The argument must lie in [0, 360), since 360 would give
// sign 13.
double rulerOf(double lonDeg) { return cp0.longitude[signRuler[signOf(lonDeg)]]; }

// The value of one term, degrees; false when it makes the part invalid.
bool termValue(const PartTerm &t, const double *positionDeg, double *valueDeg) {
  int n = t.number;
  switch (t.kind) {
    case ' ':
      // Maps 0 to positionDeg[1] (Fortune) and -1 to positionDeg[2] (Spirit), the results already
      // found in the same run.
      if (n <= 0) {
        *valueDeg = positionDeg[1 - n];
        // Passes on invalidity: a part built on an invalid Fortune or Spirit becomes invalid too.
        // This relies on kPartInvalid being negative.
        return *valueDeg >= 0.0;
      }
      if (n > kLastObject) return false;
      // A restricted object makes the part invalid, except that a restricted house cusp still
      // counts while includeCusps is off. Only this plain kind consults restrictObject; rulers and
      // house terms are used regardless.
      if (restrictObject[n] && (us.includeCusps || !isHouseCusp(n))) return false;
      *valueDeg = cp0.longitude[n];
      return true;
    case 'h': *valueDeg = cp0.cusp[n]; return true;
    // May pass 360, as a cusp at 355 gives 365; the caller normalises only the finished sum.
    case 'j': *valueDeg = cp0.cusp[n] + 10.0; return true;
    case 'r': *valueDeg = rulerOf(cp0.cusp[n]); return true;
    // Here n is an object, not a house: with object 8 in house 4, "H08" gives cusp 4. 'R' goes one
    // step further, to the ruler of that cusp's sign.
    case 'H': *valueDeg = cp0.cusp[cp0.house[n]]; return true;
    case 'R': *valueDeg = rulerOf(cp0.cusp[cp0.house[n]]); return true;
    case 'D': *valueDeg = rulerOf(cp0.longitude[n]); return true;
    default:  // '0'..'3': a fixed longitude
      *valueDeg = (t.kind - '0') * 100 + n;
      return true;
  }
}

// The formula characters in the order the 'f' ordering compares them.
void formulaKey(const char *formula, bool reversed, char *key) {
  // Puts the third term ahead of the second, so "    02 01F " is compared as "    01 02F ". With
  // reversed set the characters are compared as stored.
  static const int kDisplayOrder[11] = {0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10};
  for (int i = 0; i < 11; i++) key[i] = formula[reversed ? i : kDisplayOrder[i]];
}

// a and b are part numbers from 1, so they index positionDeg directly but the table less one. The
// comparison is strict: equal parts give false both ways, which the sort needs to stay stable.
bool before(const ArabicPartsResult &r, int a, int b, bool reversed) {
  const ArabicPart &pa = arabicParts[a - 1], &pb = arabicParts[b - 1];
  switch (us.partsOrder) {
    case 'z': return r.positionDeg[a] < r.positionDeg[b];
    case 'n': return std::strcmp(pa.name, pb.name) < 0;
    default: {
      char ka[11], kb[11];
      formulaKey(pa.formula, reversed, ka);
      formulaKey(pb.formula, reversed, kb);
      // The keys have no terminating zero, so they are compared by length rather than as strings.
      return std::memcmp(ka, kb, sizeof ka) < 0;
    }
  }
}

}  // namespace

// Works out the positions from cp0, whose longitudes, cusps and houses must already be filled in,
// and then the display order. reversedFormulas affects only the 'f' ordering, never a position.
ArabicPartsResult computeArabicParts(bool reversedFormulas) {
  ArabicPartsResult r;
  // Parts that are skipped below, or lie beyond count, keep this mark.
  for (double &p : r.positionDeg) p = kPartInvalid;
  int count = us.partsCount < kPartCount ? us.partsCount : kPartCount;
  // Houses 1 to 6 lie below the horizon, so this is the test for a night chart.
  bool sunBelowHorizon = cp0.house[oSun] >= 1 && cp0.house[oSun] <= 6;
  for (int p = 1; p <= count; p++) {
    const char *f = arabicParts[p - 1].formula;
    double t[3];
    bool valid = true;
    // Stops at the first invalid term, leaving the later entries of t unset; they are not read,
    // because the part is then skipped.
    for (int i = 0; i < 3 && valid; i++) valid = termValue(decodePartTerm(f + 3 * i), r.positionDeg, &t[i]);
    if (!valid) continue;
    double d = t[1] - t[2];
    // Negating d swaps the second and third terms. A negative nightParts swaps them for every
    // part, zero only for 'F' parts by night, and a positive one never. With the Ascendant at 100,
    // object 2 at 50 and object 1 at 200, Fortune is 100 - 150 = -50, so 310, by day and 100 + 150
    // = 250 by night.
    if (us.nightParts < 0 || (us.nightParts == 0 && f[9] == 'F' && sunBelowHorizon)) d = -d;
    r.positionDeg[p] = norm360(t[0] + d);
  }

  // Lists all kPartCount part numbers, invalid and uncounted ones included. Any partsOrder other
  // than the three letters below leaves this table order.
  for (int i = 0; i < kPartCount; i++) r.order[i] = i + 1;
  if (us.partsOrder == 'z' || us.partsOrder == 'n' || us.partsOrder == 'f') {
    // Stable insertion sort: equal parts keep their table order.
    for (int i = 1; i < kPartCount; i++) {
      int part = r.order[i], j = i;
      // Moves each part that must come after the lifted one up a place, and stops at the first
      // that need not, so j ends at the gap to fill.
      for (; j > 0 && before(r, part, r.order[j - 1], reversedFormulas); j--) r.order[j] = r.order[j - 1];
      r.order[j] = part;
    }
  }
  return r;
}
