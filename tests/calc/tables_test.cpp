// Spot values of the reference tables, taken from the table definitions, and
// the small look-ups on them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

// Pins single entries of the global lookup tables by literal value, so a shifted, swapped or
// mistyped row fails here. The object tables share one index, the object number 0 to 115, while
// the star tables start again at 0 and are read with the object number less 42. Signs, houses and
// aspects count from 1. The fixture calls ResetAllState before each of its tests, because tables
// and settings are globals and some tests write to them. The start-up settings test stands outside
// the fixture and calls InitializeSettings itself.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
  }
};

// The cases sit on both sides of group edges, such as 32 and 33 (last cusp, first Uranian) or 41
// and 42 (last Uranian, first star). A name added or dropped inside a group moves the later ones
// and shows at the next edge.
TEST_F(TablesTest, ObjectNamesAtGroupBoundaries) {
  struct { int obj; const char *name; } cases[] = {
      {0, "Earth"}, {1, "Sun"}, {10, "Pluto"}, {11, "Chiron"}, {15, "Vesta"},
      {16, "Node"}, {17, "Lilith"}, {20, "East Point"}, {21, "Ascendant"},
      {24, "Nadir"}, {27, "Descendant"}, {30, "Midheaven"}, {32, "12th Cusp"},
      {33, "Cupido"}, {41, "Proserpina"}, {42, "Achernar"}, {96, "Mintaka"},
      {114, "Gal.Center"}, {115, "Apex"},
  };
  for (auto &c : cases) EXPECT_STREQ(objectName[c.obj], c.name) << c.obj;
}

TEST_F(TablesTest, SignsHousesAndSystems) {
  EXPECT_STREQ(signName[9], "Sagittarius");
  EXPECT_STREQ(signAbbrev[4], "Cn");
  EXPECT_STREQ(signEnglish[10], "Sea Goat");
  EXPECT_STREQ(houseName[9], "Long Journeys Over Water");
  // Modes repeat every 3 signs and elements every 4, both from index 0: sign 6 gives (6 - 1) % 3 =
  // 2, the third mode, and sign 8 gives (8 - 1) % 4 = 3, the fourth element.
  EXPECT_STREQ(modeName[(6 - 1) % 3], "Mutuable");
  EXPECT_STREQ(elementName[(8 - 1) % 4], "Water");
  EXPECT_EQ(signRuler[8], oPluto);
  EXPECT_EQ(signRuler[11], oUranus);
  EXPECT_STREQ(houseSystemName[0], "Placidus");
  EXPECT_STREQ(houseSystemName[10], "Equal (MC)");
  EXPECT_STREQ(houseSystemName[14], "Null");
}

TEST_F(TablesTest, AspectRows) {
  struct { int asp; const char *name, *abbr; double angle, orb, inf; int color; } cases[] = {
      {1, "Conjunct", "Con", 0, 7, 1.0, kYellow},
      {5, "Sextile", "Sex", 60, 6, 0.6, kCyan},
      {9, "Sesquiquadrate", "Ses", 135, 3, 0.2, kOrange},
      {13, "Septile", "Sep", 51.428571428571428, 1, 0.1, kMaroon},
      {17, "Triseptile", "TSp", 154.28571428571428, 1, 0.1, kMaroon},
      {18, "Quatronovile", "QNv", 160, 1, 0.1, kPurple},
  };
  for (auto &c : cases) {
    EXPECT_STREQ(aspectName[c.asp], c.name);
    EXPECT_STREQ(aspectAbbrev[c.asp], c.abbr);
    // Septile angles are fractions of the circle, 360 / 7 and 3 * 360 / 7, so they are compared
    // within a few units in the last place. Orbs and influences are short literals and must match
    // exactly.
    EXPECT_DOUBLE_EQ(aspectAngle[c.asp], c.angle);
    EXPECT_EQ(aspectOrb[c.asp], c.orb);
    EXPECT_EQ(aspectInfluence[c.asp], c.inf);
    EXPECT_EQ(aspectColor[c.asp], c.color);
  }
  EXPECT_STREQ(aspectGlyph[6], "'K' rotated right");
}

TEST_F(TablesTest, ObjectAttributes) {
  // Sun: Leo, exalted Aries, orb addition 1, influence 30, transit 10.
  EXPECT_EQ(objectRule[oSun], 5);
  EXPECT_EQ(objectExalt[oSun], 1);
  EXPECT_EQ(objectOrbAdd[oSun], 1);
  EXPECT_EQ(objectInfluence[oSun], 30);
  EXPECT_EQ(transitInfluence[oSun], 10);
  // Saturn co-rules Aquarius and is exalted in Libra.
  EXPECT_EQ(objectCoRule[oSaturn], 11);
  EXPECT_EQ(objectExalt[oSaturn], 7);
  EXPECT_EQ(transitInfluence[oPluto], 50);
  EXPECT_EQ(objectMaxOrb[oNode], 3);
  EXPECT_EQ(objectMaxOrb[oEastPoint], 3);
  EXPECT_EQ(objectMaxOrb[oFortune], 360);
  // Cusp objects: house h rules sign h, exalted in sign h + 4 (wrapped).
  EXPECT_EQ(objectRule[oFirstCusp + 9], 10);
  // House 10 is exalted in sign 10 + 4 = 14, which wraps to 2.
  EXPECT_EQ(objectExalt[oFirstCusp + 9], 2);
  EXPECT_EQ(objectInfluence[oAscendant], 20);
  EXPECT_EQ(objectInfluence[oMidheaven], 15);
  EXPECT_EQ(objectInfluence[oNadir], 10);
  EXPECT_EQ(objectRule[39], 1);   // Vulkanus rules Aries
  EXPECT_EQ(objectExalt[41], 12); // Proserpina exalted in Pisces
  EXPECT_EQ(objectInfluence[42], 20);
  EXPECT_EQ(objectInfluence[43], 10);
  EXPECT_EQ(houseInfluence[1], 20);
  EXPECT_EQ(houseInfluence[7], 5);
  EXPECT_EQ(houseInfluence[2], 0);
  EXPECT_EQ(houseInfluence[13], 15);
  EXPECT_EQ(houseInfluence[14], 5);
}

TEST_F(TablesTest, StarCatalogueAndSignSpreading) {
  EXPECT_STREQ(starDesignation[0], "alEri");
  EXPECT_STREQ(starDesignation[114 - 42], "SgrA*");
  EXPECT_EQ(starMagnitude[57 - 42], -1.46);
  EXPECT_EQ(starMagnitude[115 - 42], 9.99);
  // Achernar: 1h37m42.9s, -57 14 12.
  EXPECT_NEAR(starRightAscensionDeg(0), 15 + 37 / 4.0 + 42.9 / 240.0, 1e-12);
  // The minus covers the whole sum: -(57 + 14/60 + 12/3600) is about -57.237. Adding the minutes
  // to -57 would give about -56.763.
  EXPECT_NEAR(starDeclinationDeg(0), -(57 + 14 / 60.0 + 12 / 3600.0), 1e-12);
  // Mintaka: 0 -17 57 means minus 0 degrees 17 minutes 57 seconds.
  EXPECT_NEAR(starDeclinationDeg(96 - 42), -(17 / 60.0 + 57 / 3600.0), 1e-12);
  for (int i = 0; i < kStarCount; i++) {
    EXPECT_LE(std::strlen(objectName[kFirstStar + i]), 13u);
    EXPECT_LE(std::strlen(starDesignation[i]), 9u);
  }
}

TEST_F(TablesTest, SignOfAndWrap) {
  EXPECT_EQ(signOf(0.0), 1);
  EXPECT_EQ(signOf(29.9999), 1);
  EXPECT_EQ(signOf(30.0), 2);
  EXPECT_EQ(signOf(359.999), 12);
  // Remainders outside 1..12 are the trap, since % keeps the sign of a negative operand in C++.
  // Here 0 must give 12, and 1000 = 83 * 12 + 4 gives 4. The two int limits catch a formula that
  // adds or subtracts before reducing, which would overflow.
  struct { int in, out; } wraps[] = {{13, 1}, {0, 12}, {-1, 11}, {25, 1}, {12, 12},
                                     {-120, 12}, {1000, 4},
                                     {INT_MAX, 7}, {INT_MIN, 4}};
  for (auto &w : wraps) EXPECT_EQ(wrapSign(w.in), w.out) << w.in;
}

// Fall and debility letters belong to the sign six places on: the Sun rules 5 and so has F in 11,
// is exalted in 1 and so has d in 7. A dash means no dignity in that sign, whereas object 50, a
// star, gets a blank.
TEST_F(TablesTest, DignityLetters) {
  EXPECT_EQ(dignityLetter(oSun, 5), 'R');
  EXPECT_EQ(dignityLetter(oSun, 11), 'F');
  EXPECT_EQ(dignityLetter(oSun, 1), 'e');
  EXPECT_EQ(dignityLetter(oSun, 7), 'd');
  EXPECT_EQ(dignityLetter(oSun, 3), '-');
  EXPECT_EQ(dignityLetter(oMercury, 6), 'R');  // co-rule
  EXPECT_EQ(dignityLetter(oMercury, 12), 'F'); // opposite co-rule Virgo
  EXPECT_EQ(dignityLetter(50, 1), ' ');
}

TEST_F(TablesTest, ObjectColorsFollowTables) {
  EXPECT_EQ(objectColor[oEarth], kYellow);   // earth element
  EXPECT_EQ(objectColor[oSun], kRed);        // rules Leo, fire
  EXPECT_EQ(objectColor[oMoon], kBlue);      // rules Cancer, water
  EXPECT_EQ(objectColor[oVenus], kYellow);   // rules Taurus, earth
  EXPECT_EQ(objectColor[oCeres], kMagenta);  // general colour 8
  EXPECT_EQ(objectColor[oNode], kDkCyan);    // general colour 6
  EXPECT_EQ(objectColor[oAscendant], kRed);
  EXPECT_EQ(objectColor[oFirstCusp + 2], kGreen);
  EXPECT_EQ(objectColor[oFirstUranian], kPurple);
  EXPECT_EQ(objectColor[42], kRed);          // Achernar 0.46
  EXPECT_EQ(objectColor[43], kMaroon);       // Polaris 2.02
  EXPECT_EQ(objectColor[48], kRed);          // Rigel 0.12
  EXPECT_EQ(objectColor[49], kOrange);       // Bellatrix 1.64
  // objectColor holds derived values, so a changed rainbowColor entry shows only after
  // SetObjectColors has run again.
  rainbowColor[7] = kWhite;
  SetObjectColors();
  EXPECT_EQ(objectColor[oLastUranian], kWhite);
}

TEST_F(TablesTest, RestrictionDefaults) {
  EXPECT_EQ(restrictObject[oAscendant], 0);
  EXPECT_EQ(restrictTransit[oMoon], 1);
  EXPECT_EQ(restrictTransit[oSun], 0);
  EXPECT_EQ(restrictTransit[17], 1);
  EXPECT_EQ(restrictTransit[32], 1);
  EXPECT_EQ(restrictTransit[33], 0);
  ApplyRestrictionDefaults();
  // With the start-up settings the cusps, Uranians and stars, 21 to 115, are all restricted, and
  // 20 is the last object left alone.
  for (int i = 21; i <= 115; i++) EXPECT_EQ(restrictObject[i], 1) << i;
  EXPECT_EQ(restrictObject[20], 0);
  InitializeSettings();
  // Including cusps and stars frees those two groups, while the Uranians between them (33 here)
  // stay restricted.
  us.includeCusps = true;
  us.includeStars = 'z';
  ApplyRestrictionDefaults();
  EXPECT_EQ(restrictObject[oMidheaven], 0);
  EXPECT_EQ(restrictObject[33], 1);
  EXPECT_EQ(restrictObject[60], 0);
}

TEST(SettingsDefaults, StartUpValues) {
  InitializeSettings();
  EXPECT_TRUE(us.useEphemerisFiles);
  EXPECT_EQ(us.aspectCount, 5);
  EXPECT_EQ(us.houseSystem, 0);
  // Zones count hours west of Greenwich as positive, so -2.0 lies two hours east.
  EXPECT_EQ(us.defaultZone, -2.0);
  EXPECT_EQ(us.defaultLongitude, -26.43);
  EXPECT_EQ(us.defaultLatitude, 58.23);
  EXPECT_EQ(us.pageRows, 24);
  EXPECT_EQ(us.graphicWidth, 480);
  EXPECT_EQ(ciChart[0].month, 11);
  EXPECT_EQ(ciChart[0].year, 1971);
  // Clock times are packed as H.MM: 11.01 is 11:01, not a hundredth of an hour past eleven.
  EXPECT_EQ(ciChart[0].time, 11.01);
  EXPECT_EQ(ciChart[0].zone, 8.0);
  // A month of -1 marks a record that has no moment in time.
  EXPECT_EQ(ciChart[1].month, -1);
  EXPECT_EQ(ciChart[2].day, 11);
  EXPECT_EQ(ciChart[5].time, 23.59);
  EXPECT_EQ(ciChart[6].year, 1998);
  EXPECT_STREQ(ciChart[0].name, "");
}

}  // namespace
