// Arabic parts: positions of a hand-made chart worked from the formulas (day
// and night, every reversal setting), the orders, the listing line by line,
// and Fortune against the cast chart's own Part of Fortune.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/arabic_parts.h"
#include "calc/casting.h"
#include "calc/tables.h"
#include "charts/arabic_parts_chart.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "support/capture.h"

namespace {

constexpr double kExactDeg = 1e-9;  // hand-worked sums of whole degrees

// The ANSI sequence of a PC colour: bright colours 8..15 in bold.
std::string ColorCode(int color) {
  return std::string("\x1b[") + (color > 7 ? "1" : "0") + ";" + std::to_string(30 + color % 8) + "m";
}

// Equal houses from 10 Aries (cusp h at 10 + 30 (h - 1)); the Sun at sunDeg,
// Moon 200 (house 7), Mercury 50, Venus 80 (house 3), Mars 245 (house 8),
// Jupiter 300, Saturn 20 (house 1). Everything else is left out.
void HandChart(double sunDeg) {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  is.outputStream = stdout;
  cp0 = ChartPositions{};
  for (int obj = 0; obj <= kLastObject; obj++) restrictObject[obj] = 1;
  const double lon[] = {0, sunDeg, 200, 50, 80, 245, 300, 20};
  for (int obj = oSun; obj <= oSaturn; obj++) {
    restrictObject[obj] = 0;
    cp0.longitude[obj] = lon[obj];
  }
  for (int h = 1; h <= 12; h++) cp0.longitude[cuspObject(h)] = cp0.cusp[h] = 10.0 + 30 * (h - 1);
  placeObjects();
}

TEST(ArabicParts, PositionsWorkedByHand) {
  // Night: the Sun at 105 is in house 4. Day: at 255 in house 9.
  struct Case {
    const char *id;
    double sunDeg;
    int nightParts;
    int part;
    double expectedDeg;
    const char *source;
  } cases[] = {
      {"fortune night", 105, 0, 1, 275, "Asc 10 + Sun 105 - Moon 200 (reversed)"},
      {"fortune day", 255, 0, 1, 315, "Asc 10 + Moon 200 - Sun 255"},
      {"fortune never reversed", 105, 1, 1, 105, "Asc 10 + Moon 200 - Sun 105"},
      {"j03 night", 105, 0, 8, 35, "Asc 10 + Sun 105 - (cusp 3 70 + 10)"},
      {"j03 day", 255, 0, 8, 195, "10 + 80 - 255 = -165, reduced at the end"},
      {"R02 unmarked at night", 105, 0, 13, 250,
       "Moon in 7th, cusp 190 Libra, ruler Venus 80: 10 + 80 - 200"},
      {"R02 all reversed", 105, -1, 13, 130, "10 + 200 - 80"},
      {"fixed 19", 105, 0, 71, 284, "10 + 19 - 105"},
      {"fixed 19 day", 255, 0, 71, 134, "10 + 19 - 255"},
      {"dispositor of Asc", 105, 0, 162, 45, "Asc 10 + MC 280 - Mars 245 (ruler of Aries)"},
      {"h02 r02 night", 105, 0, 6, 50, "10 + Venus 80 (ruler of cusp 2 Taurus) - cusp 2 40"},
      {"h02 r02 day", 255, 0, 6, 330, "10 + 40 - 80"},
      {"R07", 105, 0, 16, 235, "Saturn in 1st, Aries, Mars 245: 10 + 245 - 20"},
      {"victory from spirit", 105, 0, 3, 175,
       "Spirit night = 10 + 200 - 105 = 105; 10 + Spirit 105 - Jupiter 300 (reversed)"},
  };
  for (const Case &c : cases) {
    HandChart(c.sunDeg);
    us.nightParts = c.nightParts;
    ArabicPartsResult r = computeArabicParts(us.charts.partsReversed);
    EXPECT_NEAR(r.positionDeg[c.part], c.expectedDeg, kExactDeg) << c.id << ": " << c.source;
  }
}

TEST(ArabicParts, CountAndRestrictionLeavePartsOut) {
  HandChart(105);
  us.partsCount = 1;
  ArabicPartsResult r = computeArabicParts(us.charts.partsReversed);
  EXPECT_NEAR(r.positionDeg[1], 275, kExactDeg);
  for (int p = 2; p <= kPartCount; p++) EXPECT_EQ(r.positionDeg[p], kPartInvalid) << p;

  // Without the Moon neither Fortune nor the parts built on it exist.
  HandChart(105);
  restrictObject[oMoon] = 1;
  r = computeArabicParts(us.charts.partsReversed);
  EXPECT_EQ(r.positionDeg[1], kPartInvalid);
  EXPECT_EQ(r.positionDeg[4], kPartInvalid);  // Fortune + Mars ...
  EXPECT_NEAR(r.positionDeg[71], 284, kExactDeg);

  // A restricted cusp is a term without _C, not with it.
  HandChart(105);
  EXPECT_NE(computeArabicParts(us.charts.partsReversed).positionDeg[162], kPartInvalid);
  us.includeCusps = true;
  EXPECT_EQ(computeArabicParts(us.charts.partsReversed).positionDeg[162], kPartInvalid);
}

TEST(ArabicParts, NightReversalFollowsTheSunsHouse) {
  // At night under 0 a marked part is as under -1 and an unmarked one as
  // under 1; parts built on Fortune or Spirit follow those and are skipped.
  for (int p = 1; p <= kPartCount; p++) {
    const char *f = arabicParts[p - 1].formula;
    bool refersToPart = false;
    for (int t = 0; t < 3; t++)
      refersToPart |= f[3 * t] == ' ' && decodePartTerm(f + 3 * t).number <= 0;
    if (refersToPart) continue;
    HandChart(105);
    double night = computeArabicParts(us.charts.partsReversed).positionDeg[p];
    us.nightParts = 1;
    double never = computeArabicParts(us.charts.partsReversed).positionDeg[p];
    us.nightParts = -1;
    double always = computeArabicParts(us.charts.partsReversed).positionDeg[p];
    if (f[9] == 'F')
      EXPECT_EQ(night, always) << p;
    else
      EXPECT_EQ(night, never) << p;
  }
  // Day chart: nothing reverses under 0.
  for (int p = 1; p <= kPartCount; p++) {
    HandChart(255);
    double day = computeArabicParts(us.charts.partsReversed).positionDeg[p];
    us.nightParts = 1;
    EXPECT_EQ(day, computeArabicParts(us.charts.partsReversed).positionDeg[p]) << p;
  }
}

TEST(ArabicParts, Orders) {
  HandChart(105);
  us.partsOrder = 'z';
  ArabicPartsResult r = computeArabicParts(us.charts.partsReversed);
  for (int i = 1; i < kPartCount; i++)
    EXPECT_LE(r.positionDeg[r.order[i - 1]], r.positionDeg[r.order[i]]) << i;
  us.partsOrder = 'n';
  r = computeArabicParts(us.charts.partsReversed);
  for (int i = 1; i < kPartCount; i++)
    EXPECT_LT(std::string(arabicParts[r.order[i - 1] - 1].name),
              std::string(arabicParts[r.order[i] - 1].name)) << i;
  // By formula: T1, then the subtracted T3. Journeys (22) and Travel by
  // Land (67) share a formula and keep their table order.
  us.partsOrder = 'f';
  r = computeArabicParts(us.charts.partsReversed);
  int at22 = -1, at67 = -1;
  for (int i = 0; i < kPartCount; i++) {
    if (r.order[i] == 22) at22 = i;
    if (r.order[i] == 67) at67 = i;
  }
  EXPECT_EQ(at67, at22 + 1);
  // Blank T1 sorts first, then the lowest subtracted term " 01", then T2:
  // Fortune (T2 " 02"), Commerce and Sweets (" 03", unmarked before "F"),
  // Love, Beauty & Peace (" 04").
  EXPECT_EQ(r.order[0], 1);
  EXPECT_EQ(r.order[1], 65);
  EXPECT_EQ(r.order[2], 157);
  EXPECT_EQ(r.order[3], 120);
}

TEST(ArabicPartsChart, ExactListing) {
  struct Case {
    const char *id;
    int count, filter, list;
    double orbDeg;
    bool reversed, seconds, special;
    std::vector<std::string> expected;
  } cases[] = {
      {"default terms",
       8, 0, 0, 1.0, false, false, false,
       {"Num.                    Name Position House Formula              Flip Type",
        "  1:                 Fortune  5Cap00 [ 9th] (Asc   - Sun   + Moo   Y) ",
        "  2:                  Spirit 15Can00 [ 4th] (Asc   - Moo   + Sun   Y) ",
        "  3:                 Victory 25Vir00 [ 6th] (Asc   - Spi   + Jup   Y) ",
        "  4:         Valor & Bravery 10Pis00 [12th] (Asc   - Mar   + For   Y) ",
        "  5:   Mind & Administrators 25Vir00 [ 6th] (Asc   - Mer   + Mar   Y) ",
        "  6:        Property & Goods 20Tau00 [ 2nd] (Asc   -   2 R +   2   Y) ",
        "  7:                Siblings 20Cap00 [10th] (Asc   - Sat   + Jup   N) ",
        "  8:       Death of Siblings  5Tau00 [ 1st] (Asc   - Sun   +   3 & Y) "}},
      // Spirit 105: Sun 105 conjunct, Moon 200 square +5, Mercury 50
      // sextile -5, Saturn 20 square -5; Property 50: Sun sextile -5, Mercury
      // conjunct; Expected Birth 250: Mars 245 conjunct +5. Fortune (275) and
      // the rest have nothing within 6 degrees.
      {"aspect lines, special characters",
       13, 1, 5, 6.0, false, false, true,
       {"Num.                    Name Position House Formula              Flip Type",
        "  1:                  Spirit 15Can00 [ 4th] (Asc   - Moo   + Sun   Y) ",
        "                             Con  Sun    orb: +0\u00b000'",
        "                             Squ  Moon   orb: +5\u00b000'",
        "                             Sex  Merc   orb: -5\u00b000'",
        "                             Squ  Satu   orb: -5\u00b000'",
        "  2:        Property & Goods 20Tau00 [ 2nd] (Asc   -   2 R +   2   Y) ",
        "                             Sex  Sun    orb: -5\u00b000'",
        "                             Con  Merc   orb: +0\u00b000'",
        "  3:          Expected Birth 10Sag00 [ 9th] (Asc   - Moo   + Moo R N) ",
        "                             Con  Mars   orb: +5\u00b000'"}},
  };
  for (const Case &c : cases) {
    HandChart(105);
    us.partsCount = c.count;
    us.partsAspectFilter = c.filter;
    us.partsAspectList = c.list;
    us.partsOrb = c.orbDeg;
    us.charts.partsReversed = c.reversed;
    us.printSeconds = c.seconds;
    us.specialChars = c.special;
    EXPECT_EQ(Lines(Capture(PrintPartsChart)), c.expected) << c.id;
  }
}

TEST(ArabicPartsChart, ReversedTermsFixedTermsAndSeconds) {
  // Lines of the listing with _P0 and _b0: T1 + T2 - T3, the fixed term as
  // five characters without a mark; the parts of Uranus, Neptune and Pluto
  // are left out and the running numbers close up.
  struct Line {
    size_t index;
    const char *text;
    const char *source;
  } lines[] = {
      {0, "Num.                    Name Position     House Formula              Flip Type", ""},
      {1, "  1:                 Fortune  5Cap00'00\" [ 9th] (Asc   + Moo   - Sun   Y) ", "275"},
      {6, "  6:        Property & Goods 20Tau00'00\" [ 2nd] (Asc   +   2   -   2 R Y) ", "50"},
      {23, " 23:         Travel by Water 15Cap00'00\" [10th] (Asc   + 15Can - Sat   Y) ",
       "10 + 20 - 105 = -75"},
      {47, " 47:     Boldness & Violence 25Tau00'00\" [ 2nd] (Asc   + Moo   - Asc D Y) ",
       "10 + Mars 245 - Moon 200"},
      {64, " 64:      Marriage Contracts  0Sag00'00\" [ 8th] (  9   +   3   - Ven   N) ",
       "part 66: 250 + 70 - 80"},
      {68, " 68:   Honor, Nobility (Day) 14Cap00'00\" [10th] (Asc   + 19Ari - Sun   N) ",
       "10 + 19 - 105"},
  };
  HandChart(105);
  us.partsCount = 71;
  us.partsAspectFilter = 0;
  us.partsAspectList = 0;
  us.charts.partsReversed = true;
  us.printSeconds = true;
  std::vector<std::string> out = Lines(Capture(PrintPartsChart));
  ASSERT_EQ(out.size(), 69u);
  for (const Line &l : lines) EXPECT_EQ(out[l.index], l.text) << l.source;
}

TEST(ArabicPartsChart, Colours) {
  HandChart(105);
  us.ansiLevel = 1;
  us.partsCount = 7;
  us.partsAspectFilter = 0;
  us.partsAspectList = 0;
  std::vector<std::string> out = Lines(Capture(PrintPartsChart));
  ASSERT_EQ(out.size(), 8u);
  // Siblings: the unmarked flip letter in white; the house in the element
  // colour of the 10th (earth); Jupiter in the colour of Sagittarius (fire).
  const std::string &line = out[7];
  EXPECT_NE(line.find(ColorCode(kWhite) + "N"), std::string::npos) << line;
  EXPECT_NE(line.find(ColorCode(elementColor[kEarth]) + " [10th] "), std::string::npos) << line;
  EXPECT_NE(line.find(ColorCode(elementColor[kFire]) + "Jup"), std::string::npos) << line;
}

TEST(ArabicPartsChart, FortuneIsTheChartsPartOfFortune) {
  // A cast chart, by day and by night: part 1 is object 18.
  struct Case {
    const char *id;
    double time;
  } cases[] = {{"day", 12.0}, {"night", 23.0}};
  for (const Case &c : cases) {
    ResetAllState();
    us.useEphemerisFiles = false;
    ApplyRestrictionDefaults();
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, c.time, 0.0, 5.0, 122.20, 47.36);
    castChart(castOptionsOf(us, is));
    bool night = cp0.house[oSun] <= 6;
    EXPECT_EQ(night, c.time > 20) << c.id;
    EXPECT_NEAR(computeArabicParts(us.charts.partsReversed).positionDeg[1], cp0.longitude[oFortune], 1e-9) << c.id;
  }
}

// A ruler restricted from display still rules: with any one of the Moon to
// Pluto restricted, every part that stays valid (its plain terms do not name
// the restricted object) stands where the chart without the restriction
// puts it. Mars restricted moved "Property & Goods" (Asc - cusp 2 + ruler
// of cusp 2) from 4Sag59 to 12Aqu39, Mars read as 0 Aries.
TEST(ArabicPartsChart, ARulerHiddenFromDisplayStillRulesItsParts) {
  auto cast = [](int restricted) {
    ResetAllState();
    ApplyRestrictionDefaults();
    us.partsOrder = 1;  // _P
    if (restricted > 0) restrictObject[restricted] = 1;
    ciChart[kCurrentChart] = MakeChartInfo(3, 1, 1990, 6.0, 0.0, 0.0, 0.0, 40.0);
    castChart(castOptionsOf(us, is));
    return computeArabicParts(us.charts.partsReversed);
  };
  const ArabicPartsResult shown = cast(0);
  ASSERT_NEAR(shown.positionDeg[6], 240.0 + 4.0 + 59.0 / 60.0, 1.0 / 60.0);  // 4Sag59
  for (int obj = oMoon; obj <= oPluto; obj++) {
    const ArabicPartsResult hidden = cast(obj);
    int valid = 0;
    for (int p = 1; p <= kPartCount; p++) {
      if (hidden.positionDeg[p] == kPartInvalid) continue;
      valid++;
      EXPECT_NEAR(hidden.positionDeg[p], shown.positionDeg[p], 1e-9)
          << objectName[obj] << " restricted, part " << p << " " << arabicParts[p - 1].name;
    }
    EXPECT_GT(valid, 100) << objectName[obj];
  }
  ResetAllState();
}

}  // namespace
