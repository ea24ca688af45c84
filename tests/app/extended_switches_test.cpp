// The _Y, _X and _YX switch families: each row of the switch tables on the
// settings and tables it writes, the messages of every failure (and that a
// failing switch changes nothing), and the word counts seen through the real
// binary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "app/extended_switches.h"
#include "core/settings.h"
#include "meaning/meanings_table.h"
#include "support/run_binary.h"
#include "app/reset_state.h"

namespace {

// Words handed to the processors live for the whole test run, as words of an
// argument vector do (a kept string may point into them).
std::deque<std::string> wordArena;
// Kept strings the program no longer refers to (still reachable, as in the
// program, where they are never released).
const char *volatile keptString;

// What one call gave back: used counts the words taken after the switch word itself and is -1 on
// failure.
struct CallResult {
  int used;          // the processor's result
  std::string err;   // what it printed to standard error
};

// Applies one switch with its arguments the way the switch scan does: the
// prefix gives the set, clear and toggle bits, the family letter follows it.
CallResult Apply(const std::vector<std::string> &words) {
  std::vector<char *> argv;
  for (const std::string &w : words) {
    // A deque does not move its elements when one is added at the end, so the addresses handed out
    // earlier stay valid. With a vector, growth could leave argv and kept strings pointing at
    // released memory.
    wordArena.push_back(w);
    argv.push_back(&wordArena.back()[0]);
  }
  // The vector ends in a null pointer like a real argv, but the count passed below leaves it out.
  argv.push_back(nullptr);
  const char *sw = argv[0];
  // strchr also matches the terminating zero of the list, so an empty word needs the second test
  // to count as having no prefix.
  bool prefixed = std::strchr("-/_=:", sw[0]) != nullptr && sw[0] != '\0';
  int letter = prefixed ? 1 : 0;
  bool set = sw[0] == '=', clear = sw[0] == '_', keep = sw[0] == ':';
  // What is left toggles: "-", "/" and no prefix at all. For example "=Yd" gives letter 1 and set,
  // while "Yt" gives letter 0 and toggle.
  bool toggle = !set && !clear && !keep;
  testing::internal::CaptureStderr();
  // The family is picked by the letter after the prefix. Anything other than X goes to the Y
  // processor.
  int used = sw[letter] == 'X'
                 ? ApplyXSwitch(static_cast<int>(words.size()), argv.data(), letter, set, clear,
                                toggle)
                 : ApplyYSwitch(static_cast<int>(words.size()), argv.data(), letter, set, clear,
                                toggle);
  return {used, testing::internal::GetCapturedStderr()};
}

std::string TooFew(const std::string &name) {
  // Messages write the name with "/", whichever prefix was typed.
  return "Zenotar: Too few options to switch /" + name + "\n";
}
// The value is an int, so a refused fraction appears cut towards zero: 15.5 is reported as 15 and
// -0.5 as 0. The range messages end in an empty line, unlike the one for too few words.
std::string Range(const std::string &name, int value) {
  return "Zenotar: Value " + std::to_string(value) + " passed to switch /" + name +
         " out of range.\n\n";
}
// The range message for a word that is not a number, shown as typed.
std::string RangeWord(const std::string &name, const std::string &word) {
  return "Zenotar: Value " + word + " passed to switch /" + name + " out of range.\n\n";
}
std::string NotAllowed(const std::string &name) {
  return "Zenotar: The switch /" + name + " is not allowed now.\n\n";
}
// Here the word appears exactly as typed, prefix included, and not as a "/" name.
std::string Unknown(const std::string &word) {
  return "Zenotar: Unknown switch '" + word + "'\n";
}

template <typename T>
void AddBytes(std::string *s, const T &v) {
  // An array is passed by reference, so sizeof covers all of it. Pointers are added as addresses:
  // a phrase replaced by another string is noticed, but a change to the text behind an unchanged
  // pointer is not.
  s->append(reinterpret_cast<const char *>(&v), sizeof v);
}

// Every record and table the extended switches may write, as bytes.
std::string StateBytes() {
  // The failure tests compare this string before and after a switch. A table that switches can
  // write but that is not listed here could change without those tests noticing, so a new one has
  // to be added.
  std::string s;
  AddBytes(&s, us);
  AddBytes(&s, is);
  AddBytes(&s, ciChart);
  AddBytes(&s, cp0);
  AddBytes(&s, spaceXYZ);
  AddBytes(&s, restrictObject);
  AddBytes(&s, restrictTransit);
  AddBytes(&s, aspectAngle);
  AddBytes(&s, aspectOrb);
  AddBytes(&s, aspectInfluence);
  AddBytes(&s, aspectColor);
  AddBytes(&s, objectRule);
  AddBytes(&s, objectCoRule);
  AddBytes(&s, objectExalt);
  AddBytes(&s, objectMaxOrb);
  AddBytes(&s, objectOrbAdd);
  AddBytes(&s, objectInfluence);
  AddBytes(&s, transitInfluence);
  AddBytes(&s, houseInfluence);
  AddBytes(&s, signRuler);
  AddBytes(&s, generalColor);
  AddBytes(&s, rainbowColor);
  AddBytes(&s, elementColor);
  AddBytes(&s, starColor);
  AddBytes(&s, objectColor);
  AddBytes(&s, objectMeaning);
  AddBytes(&s, signAdjective);
  AddBytes(&s, signVerb);
  AddBytes(&s, housePhrase);
  AddBytes(&s, aspectPhrase);
  AddBytes(&s, aspectStatement);
  AddBytes(&s, orbitalElements);
  return s;
}

class ExtendedSwitchesTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again for each case, so that a case starts from the
  // defaults and not from what the one before it left.
  void SetUp() override {
    ResetAllState();
    us.noExit = true;  // errors are reported and the test goes on
  }
};

// One-letter flags follow the prefix rule: "-" toggles, "=" sets, "_"
// clears, ":" keeps.
TEST_F(ExtendedSwitchesTest, FlagSwitchesFollowThePrefixRule) {
  struct Case {
    const char *word;
    // Points straight at the global setting, so the loop can set the starting value and read the
    // result without a function for each row.
    bool *flag;
    bool before, after;
  } cases[] = {
      {"-Y", &us.helpObscure, false, true},
      {"-Yn", &us.trueNode, false, true},
      {"-Yn", &us.trueNode, true, false},
      {"=Yd", &us.dayMonthYear, false, true},
      {"=Yd", &us.dayMonthYear, true, true},
      {"_Yt", &us.clock24, true, false},
      {":Yt", &us.clock24, true, true},
      {"Yt", &us.clock24, false, true},  // no prefix toggles
      {"-YC", &us.skipMinorCuspAspects, false, true},
      {"/Y8", &us.clipAt80, false, true},
      {"-Yo", &us.oldStyleFiles, false, true},
      {"-Yc", &us.cuspsAsHouses, false, true},
      {"-YH", &us.polarHouses, true, false},
      {"-YU", &us.starsByAspect, false, true},
      {"-YSa", &us.charts.applyingOrbs, false, true},
      {"-YSj", &us.charts.influenceSigns, false, true},
      {"_YSs", &us.charts.aspectSummary, true, false},
      {"-Xm", &us.colorGraphics, true, false},
      {"=Xr", &us.reverseColors, false, true},
      {"-Xi", &us.modifiedChart, false, true},
      {"_Xt", &us.showInfoPanel, true, false},
      {"-Xu", &us.showBorder, true, false},
      {":Xl", &us.showLabels, false, false},
      {"-Xj", &us.keepTrails, false, true},
      {"-XI", &us.graphicsOptionI, false, true},
  };
  for (const Case &c : cases) {
    *c.flag = c.before;
    // The word "next" follows each flag switch. A result of 0 shows that a flag takes no argument
    // even when one is there.
    CallResult r = Apply({c.word, "next"});
    EXPECT_EQ(r.used, 0) << c.word;
    EXPECT_EQ(*c.flag, c.after) << c.word << " from " << c.before;
    EXPECT_EQ(r.err, "") << c.word;
  }
}

// Switches with values: the words consumed and the value stored.
TEST_F(ExtendedSwitchesTest, ValueSwitchesStoreTheirArguments) {
  // Each row gives the words, the number consumed after the switch and a check on the globals.
  // Some stored values differ from the typed ones: "-Xs 3" is kept as 300 while "-Xs 100" stays
  // 100, "-X2 115" is kept as -115, and "-Xw 640" alone sets both sides to 640.
  struct Case {
    std::vector<std::string> words;
    int used;
    // The check is a function because it has to read the globals after the switch has run, not
    // when the table is built.
    std::function<bool()> holds;
  } cases[] = {
      {{"-YQ", "30"}, 1, [] { return us.pageRows == 30; }},
      {{"-YQ", "0"}, 1, [] { return us.pageRows == 0; }},
      {{"-Yz", "-90"}, 1, [] { return us.clockOffsetMinutes == -90; }},
      {{"-Yz", "1000000"}, 1, [] { return us.clockOffsetMinutes == 1000000; }},  // 32-bit
      {{"-Yz", "soon"}, 1, [] { return us.clockOffsetMinutes == 0; }},
      {{"-Yl", "2"}, 1, [] { return !us.sectorPlusZone[2]; }},  // default on, toggled off
      {{"=Yl", "4"}, 1, [] { return us.sectorPlusZone[4]; }},
      {{"_Yl", "36"}, 1, [] { return !us.sectorPlusZone[36]; }},
      {{"-YP", "-1"}, 1, [] { return us.nightParts == -1; }},
      {{"-YPa", "0"}, 1, [] { return us.partsAspectFilter == 0; }},
      {{"-YPs", "18"}, 1, [] { return us.partsAspectList == 18; }},
      {{"-YPp", "0.1"}, 1, [] { return us.partsGraphicScale == 0.1; }},
      {{"-YPo", "15"}, 1, [] { return us.partsOrb == 15.0; }},
      {{"-YUa", "3"}, 1, [] { return us.starAspectCount == 3; }},
      {{"-YUo", "2.5"}, 1, [] { return us.starMaxOrb == 2.5; }},
      {{"-YUb1", "Blue"}, 1, [] { return starColor[0] == kBlue; }},
      {{"-YUb2", "-2"}, 1, [] { return starColor[1] == -2; }},
      {{"-YUb3", "16"}, 1, [] { return starColor[2] == 16; }},
      {{"-YOc", "3"}, 1, [] { return us.comparisonOrbDivisor == 3.0; }},
      {{"-YOp", "4.5"}, 1, [] { return us.parallelOrbDivisor == 4.5; }},
      // Any other _YO form asks for a word and leaves it for the scan.
      {{"-YO", "7"}, 0,
       [] { return us.comparisonOrbDivisor == 2.5 && us.parallelOrbDivisor == 6.0; }},
      {{"-YOx", "7"}, 0, [] { return us.comparisonOrbDivisor == 2.5; }},
      {{"-Yb", "199"}, 1, [] { return us.biorhythmDays == 199; }},
      {{"-YX", "5", "-3"}, 2, [] { return us.screenModeHigh == 5 && us.screenModeLow == -3; }},
      {{"-YXG", "2223"}, 1, [] { return us.glyphChoice == 2223; }},
      {{"-YXg", "115"}, 1, [] { return us.gridCells == 115; }},
      {{"-YXc", "0.2"}, 1, [] { return us.graphicsOptionC == 0.2; }},
      {{"-YXf", "2"}, 1, [] { return us.systemFonts == 2; }},
      {{"-YXp", "-1"}, 1, [] { return us.paperOrientation == -1; }},
      {{"-YXp0", "8.27", "11.69"}, 2,
       [] { return us.paperWidth == 8.27 && us.paperHeight == 11.69; }},
      {{"-Xa", "-1"}, 1, [] { return us.graphicsOptionA == -1; }},
      {{"-Xw", "640"}, 1, [] { return us.graphicWidth == 640 && us.graphicHeight == 640; }},
      {{"-Xw", "640", "480"}, 2,
       [] { return us.graphicWidth == 640 && us.graphicHeight == 480; }},
      {{"-Xw", "640", "0"}, 2, [] { return us.graphicWidth == 640 && us.graphicHeight == 0; }},
      {{"-Xw", "640", "-v"}, 1,
       [] { return us.graphicWidth == 640 && us.graphicHeight == 640; }},
      {{"-Xw", "2730"}, 1, [] { return us.graphicWidth == 2730; }},
      {{"-Xs", "3"}, 1, [] { return us.graphicScale == 300; }},
      {{"-Xs", "100"}, 1, [] { return us.graphicScale == 100; }},
      {{"-X1", "Moon"}, 1, [] { return us.rotateObject == 2; }},
      {{"-X2", "115"}, 1, [] { return us.rotateObject == -115; }},
      {{"-Xn"}, 0, [] { return us.animationRate == 10; }},
      {{"-Xn", "-v"}, 0, [] { return us.animationRate == 10; }},
      {{"-Xn", "3"}, 1, [] { return us.animationRate == 3; }},
  };
  for (const Case &c : cases) {
    // Several rows depend on defaults, such as sector 2 being on before "-Yl 2" toggles it off, so
    // what an earlier row stored must be gone.
    SetUp();
    CallResult r = Apply(c.words);
    // This is where optional words are pinned down: "-Xw 640 -v" must take 1 word and "-Xn -v"
    // none, because a following word that is not a number belongs to the next switch.
    EXPECT_EQ(r.used, c.used) << c.words[0];
    EXPECT_TRUE(c.holds()) << c.words[0] << " " << (c.words.size() > 1 ? c.words[1] : "");
    EXPECT_EQ(r.err, "") << c.words[0];
  }
}

TEST_F(ExtendedSwitchesTest, ScreenModesChooseTheScreenOverFileOutput) {
  // All three file outputs are switched on first, so the checks below show that each one is really
  // turned off.
  us.bitmapOutput = true;
  us.postscriptOutput = 2;
  us.metafileOutput = true;
  EXPECT_EQ(Apply({"-YX", "18", "16"}).used, 2);
  EXPECT_FALSE(us.bitmapOutput);
  EXPECT_EQ(us.postscriptOutput, 0);
  EXPECT_FALSE(us.metafileOutput);
}

// The range setters store word k into entry first + k and use
// last - first + 3 words.
TEST_F(ExtendedSwitchesTest, RangeSettersFillTheirTables) {
  // For "-YAo 1 3" the count is 3 - 1 + 3 = 5: the two bounds and three values. Names work as
  // bounds too: Moon to Mars is 2 to 5, which makes 5 - 2 + 3 = 6 words.
  struct Case {
    std::vector<std::string> words;
    int used;
    std::function<bool()> holds;
  } cases[] = {
      {{"-YAo", "1", "3", "1.5", "2.5", "3.5"}, 5,
       [] {
         // Entry 4 lies just past the range and must keep its default of 7.0, which would catch a
         // loop running one step too far.
         return aspectOrb[1] == 1.5 && aspectOrb[2] == 2.5 && aspectOrb[3] == 3.5 &&
                aspectOrb[4] == 7.0;
       }},
      {{"-YAa", "Tri", "Tri", "118"}, 3, [] { return aspectAngle[4] == 118.0; }},
      {{"-YAz", "5", "5", "61"}, 3, [] { return aspectAngle[5] == 61.0; }},  // other letters: angles
      {{"-YA", "18", "18", "159"}, 3, [] { return aspectAngle[18] == 159.0; }},
      {{"-YAm", "Moon", "Mars", "2", "3", "4", "5"}, 6,
       [] {
         // The same guard at the upper end: the entry after Mars still holds 360.
         return objectMaxOrb[2] == 2 && objectMaxOrb[3] == 3 && objectMaxOrb[4] == 4 &&
                objectMaxOrb[5] == 5 && objectMaxOrb[6] == 360;
       }},
      {{"-YAd", "41", "41", "0.5"}, 3, [] { return objectOrbAdd[41] == 0.5; }},
      {{"-Yj", "42", "43", "25", "12"}, 4,
       [] { return objectInfluence[42] == 25 && objectInfluence[43] == 12; }},
      {{"-Yj", "1", "1", "31"}, 3, [] { return objectInfluence[1] == 31; }},
      {{"-YjT", "1", "2", "11", "5"}, 4,
       [] { return transitInfluence[1] == 11 && transitInfluence[2] == 5; }},
      {{"-YjC", "Ari", "Tau", "21", "3"}, 4,
       [] { return houseInfluence[1] == 21 && houseInfluence[2] == 3; }},
      {{"-YjA", "1", "2", "1.5", "0.9"}, 4,
       [] { return aspectInfluence[1] == 1.5 && aspectInfluence[2] == 0.9; }},
      {{"-YR", "1", "3", "1", "0", "x"}, 5,
       [] { return restrictObject[1] == 1 && restrictObject[2] == 0 && restrictObject[3] == 0; }},
      {{"-YR", "115", "115", "7"}, 3, [] { return restrictObject[115] == 1; }},
      {{"-YRT", "2", "2", "0"}, 3, [] { return restrictTransit[2] == 0; }},
      {{"-YkA", "1", "2", "Red", "Green"}, 4,
       [] { return aspectColor[1] == kRed && aspectColor[2] == kGreen; }},
      {{"-Yk0", "7", "7", "White"}, 3,
       [] { return rainbowColor[7] == kWhite && objectColor[oFirstUranian] == kWhite; }},
      {{"-Yk", "8", "8", "Yellow"}, 3,
       [] { return generalColor[8] == kYellow && objectColor[oChiron] == kYellow; }},
      {{"-Yk", "0", "1", "20", "-1"}, 4,  // colours are kept modulo 16
       [] { return generalColor[0] == 4 && generalColor[1] == 15; }},
  };
  for (const Case &c : cases) {
    SetUp();
    // The "-YR 1 3 1 0 x" row writes 0 to entry 2. Starting from 1 makes that write visible; in
    // the same row the word "x" counts as 0.
    restrictObject[2] = 1;
    CallResult r = Apply(c.words);
    EXPECT_EQ(r.used, c.used) << c.words[0] << " " << c.words[1];
    EXPECT_TRUE(c.holds()) << c.words[0] << " " << c.words[1];
    EXPECT_EQ(r.err, "") << c.words[0];
  }
}

TEST_F(ExtendedSwitchesTest, FixedCountTableSwitches) {
  // The four values go to two tables: the first two to objects 42 and 43, the last two to houses
  // 13 and 14, which the "-YjC" range setter refuses.
  EXPECT_EQ(Apply({"-Yj0", "21", "11", "16", "6"}).used, 4);
  EXPECT_EQ(objectInfluence[42], 21);
  EXPECT_EQ(objectInfluence[43], 11);
  EXPECT_EQ(houseInfluence[13], 16);
  EXPECT_EQ(houseInfluence[14], 6);

  // The two words are read as yes or no, in the order sign changes, direction changes.
  EXPECT_EQ(Apply({"-YR0", "1", "0"}).used, 2);
  EXPECT_TRUE(us.restrictSignChanges);
  EXPECT_FALSE(us.restrictDirectionChanges);

  // Any number but zero counts as yes, as the "2" for the nadir shows.
  EXPECT_EQ(Apply({"-YRZ", "0", "1", "0", "2"}).used, 4);
  EXPECT_FALSE(us.restrictRise);
  EXPECT_TRUE(us.restrictZenith);
  EXPECT_FALSE(us.restrictSet);
  EXPECT_TRUE(us.restrictNadir);
}

TEST_F(ExtendedSwitchesTest, ColourSwitchesRecolourTheObjects) {
  // Element colours: the Sun rules Leo (fire), the Earth takes the earth
  // colour, the 4th house cusp object the colour of Cancer (water).
  EXPECT_EQ(Apply({"-YkC", "Blue", "17", "Red", "-1"}).used, 4);
  // The words come in the order fire, earth, air, water. Numbers are reduced modulo 16, so 17 is
  // stored as 1 and -1 as 15.
  EXPECT_EQ(elementColor[kFire], kBlue);
  EXPECT_EQ(elementColor[kEarth], 1);
  EXPECT_EQ(elementColor[kAir], kRed);
  EXPECT_EQ(elementColor[kWater], 15);
  // The objects must change along with the element table, because they keep colours of their own
  // that are derived from it.
  EXPECT_EQ(objectColor[oSun], kBlue);
  EXPECT_EQ(objectColor[oEarth], 1);
  EXPECT_EQ(objectColor[oNadir], 15);

  // Sirius (object 57) is brighter than magnitude 1.
  EXPECT_EQ(Apply({"-YUb1", "Green"}).used, 1);
  EXPECT_EQ(objectColor[57], kGreen);
}

TEST_F(ExtendedSwitchesTest, RulershipSwitches) {
  // The words are the object, the sign it rules and the sign it co-rules. For a planet from 1 to
  // 10 the reverse table, from sign to ruler, is updated too.
  EXPECT_EQ(Apply({"-YJ", "Mars", "Leo", "Sco"}).used, 3);
  EXPECT_EQ(objectRule[oMars], 5);
  EXPECT_EQ(objectCoRule[oMars], 8);
  EXPECT_EQ(signRuler[5], oMars);
  // Leo is a fire sign, so Mars now takes the fire colour: a new rulership also recolours the
  // object.
  EXPECT_EQ(objectColor[oMars], elementColor[kFire]);

  // Outside the planets 1..10 the sign's ruler stays.
  EXPECT_EQ(Apply({"-YJ", "Chiron", "Aries", "0"}).used, 3);
  EXPECT_EQ(objectRule[oChiron], 1);
  // Chiron is recorded as ruling Aries, yet Aries keeps Mars as its ruler.
  EXPECT_EQ(signRuler[1], oMars);
  // A sign of 0 changes no sign's ruler.
  int rulers[13];
  // The whole table is copied, since a sign of 0 could write to any entry by mistake. The copy
  // needs 13 elements of the same type as signRuler: entry 0 and the twelve signs.
  std::memcpy(rulers, signRuler, sizeof rulers);
  EXPECT_EQ(Apply({"-YJ", "Venus", "0", "0"}).used, 3);
  EXPECT_EQ(objectRule[oVenus], 0);
  EXPECT_EQ(std::memcmp(rulers, signRuler, sizeof rulers), 0);

  // The exaltation has a table of its own, so this form takes one sign and not two.
  EXPECT_EQ(Apply({"-YJ0", "Sun", "Leo"}).used, 2);
  EXPECT_EQ(objectExalt[oSun], 5);

  // Here the sign comes first and the object second, the reverse of "-YJ", and both directions of
  // the rulership are updated.
  EXPECT_EQ(Apply({"-Yr", "Vir", "Pluto"}).used, 2);
  EXPECT_EQ(signRuler[6], oPluto);
  EXPECT_EQ(objectRule[oPluto], 6);
}

TEST_F(ExtendedSwitchesTest, PhraseSwitches) {
  // The phrase arrives as one word with its blanks inside, so two words are used whatever its
  // length.
  EXPECT_EQ(Apply({"-YI", "Moon", "moods and tides"}).used, 2);
  EXPECT_STREQ(objectMeaning[oMoon], "moods and tides");
  EXPECT_EQ(Apply({"-YIa", "1", "bold"}).used, 2);
  EXPECT_STREQ(signAdjective[1], "bold");
  EXPECT_EQ(Apply({"-YIv", "Leo", "shines"}).used, 2);
  EXPECT_STREQ(signVerb[5], "shines");
  EXPECT_EQ(Apply({"-YIC", "10", "work"}).used, 2);
  EXPECT_STREQ(housePhrase[10], "work");
  EXPECT_EQ(Apply({"-YIA", "Squ", "is %sat odds with"}).used, 2);
  // The "%s" must be kept as typed; it is not filled in when the phrase is stored.
  EXPECT_STREQ(aspectPhrase[3], "is %sat odds with");
  EXPECT_EQ(Apply({"-YIA0", "11", "Flow"}).used, 2);
  // Statements are numbered up to 11, so this is the last entry that can be replaced.
  EXPECT_STREQ(aspectStatement[11], "Flow");
  // Untouched entries keep their defaults.
  EXPECT_STREQ(signAdjective[2], "practical, often skeptical and stubborn");
  EXPECT_STREQ(aspectStatement[1], "Both parts are prominent in their psyche");
}

TEST_F(ExtendedSwitchesTest, OrbitElementsGoIntoTheRecordLayout) {
  // Given: object, a, e(3), i(3), w(3), N(3), M(3). Stored: M(3) e(3) a w(3)
  // N(3) i(3).
  struct Case {
    const char *object;
    // The record number is not simply the object number: the Earth (0) and the Sun share record 0,
    // Mars is record 3, and object 41 is found in record 22, because objects without an orbit have
    // no record.
    int record;
  } cases[] = {{"Mars", 3}, {"0", 0}, {"Sun", 0}, {"Vesta", 13}, {"Cupido", 14}, {"41", 22}};
  for (const Case &c : cases) {
    SetUp();
    CallResult r = Apply({"-YE", c.object, "1.6", "0.1", "0.2", "0.3", "1.1", "1.2", "1.3",
                          "286", "1.7", "0.01", "49", "0.8", "0.02", "320", "19140", "0.03"});
    // 17 words are the object and its 16 elements.
    EXPECT_EQ(r.used, 17) << c.object;
    EXPECT_EQ(r.err, "") << c.object;
    // The 16 numbers all differ, so two swapped entries cannot go unnoticed. The size 1.6 is typed
    // first but lands at index 6, and 320, the first of the last group typed, lands at index 0.
    const double expected[16] = {320, 19140, 0.03, 0.1, 0.2,  0.3, 1.6, 286,
                                 1.7, 0.01,  49,   0.8, 0.02, 1.1, 1.2, 1.3};
    for (int k = 0; k < 16; k++)
      EXPECT_EQ(orbitalElements[c.record][k], expected[k]) << c.object << " entry " << k;
  }
}

// _YF as the chart positions file writes it: "/YF Sun: 12 Leo 30.500000000,
// -0 30.000000000, 0.985600000 1.016000000".
TEST_F(ExtendedSwitchesTest, FullPositionGoesIntoTheCurrentChart) {
  // The colon and the commas stay attached to their words as in the saved file, so the number and
  // name parsing has to accept them.
  CallResult r = Apply({"-YF", "Sun:", "12", "Leo", "30.500000000,", "-0", "30.000000000,",
                        "0.985600000", "1.016000000"});
  EXPECT_EQ(r.used, 8);
  EXPECT_EQ(r.err, "");
  // Leo is the fifth sign and starts at 4 * 30 = 120 degrees; 12 degrees and 30.5 minutes are
  // added to that.
  const double lonDeg = 4 * 30 + 12 + 30.5 / 60;  // 132.508333...
  const double latDeg = -0.5;                     // "-0" keeps the south
  EXPECT_NEAR(cp0.longitude[oSun], lonDeg, 1e-12);
  EXPECT_NEAR(cp0.latitude[oSun], latDeg, 1e-12);
  // The speed is typed in degrees but stored in radians, while longitude and latitude stay in
  // degrees.
  EXPECT_NEAR(cp0.velocity[oSun], 0.9856 * kPi / 180, 1e-15);
  // The space coordinates are the usual change from spherical to rectangular, with the last word,
  // 1.016, as the distance. The angles are converted to radians for the functions.
  EXPECT_NEAR(spaceXYZ[oSun][0], 1.016 * std::cos(latDeg * kPi / 180) * std::cos(lonDeg * kPi / 180),
              1e-12);
  EXPECT_NEAR(spaceXYZ[oSun][1], 1.016 * std::cos(latDeg * kPi / 180) * std::sin(lonDeg * kPi / 180),
              1e-12);
  EXPECT_NEAR(spaceXYZ[oSun][2], 1.016 * std::sin(latDeg * kPi / 180), 1e-12);
  // The current chart no longer has a date of its own once a position is typed in; a month of -1
  // marks this.
  EXPECT_EQ(ciChart[kCurrentChart].month, -1);
}

TEST_F(ExtendedSwitchesTest, FullPositionOfHouseCuspsAndStars) {
  // A cusp also sets its opposite, half a turn away: 5 Cancer is 95 and gives 275, and 0
  // Sagittarius is 240 and gives 420 - 360 = 60. For the star, 14 Cancer 6' is 90 + 14 + 0.1 =
  // 104.1. A latitude of 100 becomes 100 - 180 = -80, and 40 Pisces is 330 + 40 = 370, which wraps
  // to 10.
  struct Case {
    std::vector<std::string> words;
    std::function<bool()> holds;
  } cases[] = {
      // The Ascendant (house 1): its object and the Descendant object.
      {{"-YF", "Asc:", "10", "Ari", "0,", "0", "0,", "0", "0"},
       [] { return cp0.longitude[oAscendant] == 10 && cp0.longitude[oDescendant] == 190; }},
      // The Nadir (house 4): cusps 4 and 10.
      {{"-YF", "Nad:", "5", "Can", "0,", "0", "0,", "0", "0"},
       [] { return cp0.cusp[4] == 95 && cp0.cusp[10] == 275 && cp0.longitude[oNadir] == 0; }},
      // House 9: cusps 9 and 3.
      {{"-YF", "29", "0", "Sag", "0,", "0", "0,", "0", "0"},
       [] { return cp0.cusp[9] == 240 && cp0.cusp[3] == 60; }},
      // House 12: objects 32 and 26, wrapping past 360.
      {{"-YF", "32", "0", "Pis", "0,", "0", "0,", "0", "0"},
       [] { return cp0.longitude[32] == 330 && cp0.longitude[26] == 150; }},
      // A star: longitude and latitude; no space coordinates kept for stars.
      {{"-YF", "57", "14", "Can", "6,", "-39", "36,", "0", "0"},
       [] { return std::fabs(cp0.longitude[57] - 104.1) < 1e-12 && cp0.latitude[57] == -39.6; }},
      // A latitude beyond 90 is reduced by a half turn.
      {{"-YF", "Moon", "0", "Ari", "0,", "100", "0,", "0", "0"},
       [] { return cp0.latitude[oMoon] == -80; }},
      // Longitude reduced modulo 360.
      {{"-YF", "Moon", "40", "Pis", "0,", "0", "0,", "0", "0"},
       [] { return std::fabs(cp0.longitude[oMoon] - 10) < 1e-12; }},
  };
  for (const Case &c : cases) {
    SetUp();
    CallResult r = Apply(c.words);
    // Eight words are used in each row, even where some values, such as the speed and distance of
    // a cusp, are just zeros.
    EXPECT_EQ(r.used, 8) << c.words[1];
    EXPECT_TRUE(c.holds()) << c.words[1];
    EXPECT_EQ(r.err, "") << c.words[1];
  }
}

// Every failure prints its message, returns -1 and changes nothing at all.
TEST_F(ExtendedSwitchesTest, FailuresReportAndChangeNothing) {
  // The count and the values are valid, so in the rows built from them the object is the only
  // thing that can be refused.
  std::vector<std::string> e16(16, "1");  // sixteen element words
  auto elements = [&](const char *obj) {
    std::vector<std::string> w = {"-YE", obj};
    w.insert(w.end(), e16.begin(), e16.end());
    return w;
  };
  // The bounds are checked before the values are counted: "-YAm 1 50 1" lacks 49 values but
  // reports 50 as out of range. A last bound below the first is reported too, as with "3 2". The
  // range setters leave the table letter out of the name (YA, Yj, YR, Yk), whereas the phrase
  // switches keep theirs (YIa, YIA0).
  struct Case {
    std::vector<std::string> words;
    std::string err;
  } cases[] = {
      // Range setters: bounds, then the value count.
      {{"-YAm", "1", "50", "1"}, Range("YA", 50)},
      {{"-YAo", "1", "3", "1", "2"}, TooFew("YA")},
      {{"-YAo", "0", "1", "5"}, Range("YA", 0)},
      {{"-YAo", "3", "2", "5", "5"}, Range("YA", 2)},
      {{"-YAo", "1"}, TooFew("YA")},
      {{"-YAa"}, TooFew("YA")},
      {{"-YAd", "42", "42", "1"}, Range("YA", 42)},
      {{"-Yj", "1", "44", "1"}, Range("Yj", 44)},
      {{"-YjT", "1", "42", "1"}, Range("Yj", 42)},
      {{"-YjC", "0", "1", "1"}, Range("Yj", 0)},
      {{"-YjC", "1", "13", "1"}, Range("Yj", 13)},
      {{"-YjA", "1", "19", "1"}, Range("Yj", 19)},
      {{"-YjA", "1", "2", "1"}, TooFew("Yj")},
      // Values: a word that is not a number, a negative influence (the
      // first bad word is the one reported, and no entry changes).
      {{"-YAo", "2", "2", "bad"}, RangeWord("YA", "bad")},
      {{"-Yj", "1", "3", "5", "x", "-1"}, RangeWord("Yj", "x")},
      {{"-Yj", "1", "2", "5", "-1"}, Range("Yj", -1)},
      {{"-YjT", "1", "1", "-0.5"}, Range("Yj", 0)},
      {{"-YjC", "1", "1", "nan"}, RangeWord("Yj", "nan")},
      {{"-Yj0", "1", "2", "3", "-4"}, Range("Yj0", -4)},
      {{"-YR", "0", "116", "1"}, Range("YR", 116)},
      {{"-YR", "5", "6", "1"}, TooFew("YR")},
      {{"-YRT", "-1", "0", "1"}, Range("YR", -1)},
      {{"-YkA", "0", "1", "1"}, Range("Yk", 0)},
      {{"-Yk0", "1", "8", "1"}, Range("Yk", 8)},
      {{"-Yk", "0", "9", "1"}, Range("Yk", 9)},
      {{"-Yk", "3", "4", "Red"}, TooFew("Yk")},
      // Fixed word counts.
      {{"-Yj0", "1", "2", "3"}, TooFew("Yj0")},
      {{"-YR0", "1"}, TooFew("YR0")},
      {{"-YRZ", "1", "1", "1"}, TooFew("YRZ")},
      {{"-YkC", "1", "2", "3"}, TooFew("YkC")},
      {{"-YJ", "1", "5"}, TooFew("YJ")},
      {{"-YJ", "42", "1", "0"}, Range("YJ", 42)},
      {{"-YJ", "1", "13", "0"}, Range("YJ", 13)},
      {{"-YJ", "1", "1", "-1"}, Range("YJ", -1)},
      {{"-YJ0", "1"}, TooFew("YJ0")},
      {{"-YJ0", "1", "13"}, Range("YJ0", 13)},
      {{"-Yr", "13", "1"}, Range("Yr", 13)},
      {{"-Yr", "1", "42"}, Range("Yr", 42)},
      {{"-Yr", "1"}, TooFew("Yr")},
      // Phrases.
      {{"-YI", "42", "text"}, Range("YI", 42)},
      {{"-YI", "0", "text"}, Range("YI", 0)},
      {{"-YI", "1"}, TooFew("YI")},
      {{"-YIa", "13", "text"}, Range("YIa", 13)},
      {{"-YIv", "0", "text"}, Range("YIv", 0)},
      {{"-YIC", "13", "text"}, Range("YIC", 13)},
      {{"-YIA", "12", "text"}, Range("YIA", 12)},
      {{"-YIA0", "0", "text"}, Range("YIA0", 0)},
      // Orbits: the Moon, the points and the cusps have none.
      {elements("2"), Range("YE", 2)},
      {elements("Moon"), Range("YE", 2)},
      {elements("16"), Range("YE", 16)},
      {elements("32"), Range("YE", 32)},
      {elements("42"), Range("YE", 42)},
      {{"-YE", "1", "1", "1"}, TooFew("YE")},
      {{"-YF", "116", "0", "1", "0", "0", "0", "0", "0"}, Range("YF", 116)},
      {{"-YF", "Sun", "0", "1", "0", "0", "0", "0"}, TooFew("YF")},
      // Single values, including words that are not numbers.
      {{"-YQ", "-1"}, Range("YQ", -1)},
      {{"-YQ"}, TooFew("YQ")},
      {{"-Yz"}, TooFew("Yz")},
      {{"-Yl", "37"}, Range("Yl", 37)},
      {{"-Yl", "0"}, Range("Yl", 0)},
      {{"-Yl"}, TooFew("Yl")},
      {{"-YP", "2"}, Range("YP", 2)},
      {{"-YPa", "19"}, Range("YPa", 19)},
      {{"-YPs", "-1"}, Range("YPs", -1)},
      {{"-YPp", "0.05"}, Range("YPp", 0)},
      {{"-YPp", "many"}, RangeWord("YPp", "many")},
      {{"-YPo", "15.5"}, Range("YPo", 15)},
      {{"-YPo", "none"}, RangeWord("YPo", "none")},
      {{"-YUa", "19"}, Range("YUa", 19)},
      {{"-YUo", "16"}, Range("YUo", 16)},
      {{"-YUb2", "17"}, Range("YUb2", 17)},
      {{"-YUb3"}, TooFew("YUb3")},
      {{"-YOc", "0"}, Range("YOc", 0)},
      {{"-YOp", "-1"}, Range("YOp", -1)},
      {{"-YO"}, TooFew("YO")},
      {{"-Yb", "0"}, Range("Yb", 0)},
      {{"-Yb", "200"}, Range("Yb", 200)},
      {{"-YX", "5"}, TooFew("YX")},
      {{"-YX", "264", "0"}, Range("YX", 264)},
      {{"-YX", "0", "-4"}, Range("YX", -4)},
      {{"-YXG", "2224"}, Range("YXg", 2224)},
      {{"-YXg", "0"}, Range("YXg", 0)},
      {{"-YXg", "116"}, Range("YXg", 116)},
      {{"-YXc", "4.5"}, Range("YXc", 4)},
      {{"-YXc", "0.1"}, Range("YXc", 0)},
      {{"-YXf"}, TooFew("YXf")},
      {{"-YXp"}, TooFew("YXp")},
      {{"-YXp0", "8"}, TooFew("YXp0")},
      {{"-Xs", "250"}, Range("Xs", 250)},
      {{"-Xs", "5"}, Range("Xs", 5)},
      {{"-Xs"}, TooFew("Xs")},
      {{"-Xw", "100"}, Range("Xw", 100)},
      {{"-Xw", "640", "3000"}, Range("Xw", 3000)},
      {{"-Xw"}, TooFew("Xw")},
      {{"-Xa", "3"}, Range("Xa", 3)},
      {{"-Xa"}, TooFew("Xa")},
      {{"-X1", "116"}, Range("X1", 116)},
      {{"-X2"}, TooFew("X2")},
      {{"-Xn", "11"}, Range("Xn", 11)},
      {{"-XW", "360"}, Range("XW", 360)},
      {{"-XG", "10", "91"}, Range("XG", 91)},
      {{"-XG", "-5"}, Range("XG", -5)},
      {{"-XP", "400"}, Range("XP", 400)},
      {{"-Xo"}, TooFew("Xo")},
      // Letters no table knows.
      {{"-Yq"}, Unknown("-Yq")},
      {{"-Ynx"}, Unknown("-Ynx")},
      {{"-YS"}, Unknown("-YS")},
      {{"-YSx"}, Unknown("-YSx")},
      {{"-YUc", "1"}, Unknown("-YUc")},
      {{"-YjX", "1", "1", "1"}, Unknown("-YjX")},
      {{"-YRX", "1", "1", "1"}, Unknown("-YRX")},
      {{"-YkX", "1", "1", "1"}, Unknown("-YkX")},
      {{"-YIx", "1", "text"}, Unknown("-YIx")},
      {{"-YXz", "1"}, Unknown("-YXz")},
      {{"-Xq"}, Unknown("-Xq")},
      {{"-Xbz"}, Unknown("-Xbz")},
      {{"-Xp1"}, Unknown("-Xp1")},
  };
  for (const Case &c : cases) {
    SetUp();
    // Taken after the reset and before the switch, so any difference found later was made by the
    // switch itself.
    std::string before = StateBytes();
    CallResult r = Apply(c.words);
    std::string where = c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : "");
    EXPECT_EQ(r.used, -1) << where;
    EXPECT_EQ(r.err, c.err) << where;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both states, many bytes of binary
    // data, when they differ.
    EXPECT_TRUE(StateBytes() == before) << where << " changed the settings or tables";
  }
}

TEST_F(ExtendedSwitchesTest, BitmapPostScriptAndMetafileExcludeEachOther) {
  // The rows show that "_Xb" and ":Xb" also end PostScript and metafile output although they do
  // not turn the bitmap on. The letter after "b" becomes the format in upper case, so "-Xbv" gives
  // 'V'.
  struct Case {
    const char *word;
    bool bitmapBefore;
    bool bitmap;
    int postscript;
    bool metafile;
    char format;
  } cases[] = {
      {"-Xb", false, true, 0, false, 'B'},
      {"-Xb", true, true, 0, false, 'B'},   // "-" turns it on, it does not toggle
      {"_Xb", true, false, 0, false, 'B'},
      {":Xb", false, false, 0, false, 'B'},
      {"-Xbv", false, true, 0, false, 'V'},
      {"-Xbn", false, true, 0, false, 'N'},
      {"-XbA", false, true, 0, false, 'A'},
      {"-Xp", true, false, 2, false, 'B'},  // encapsulated
      {"-Xp0", true, false, 1, false, 'B'},  // complete page
      {"-XM", true, false, 0, true, 'B'},
      {"_XM", false, false, 0, false, 'B'},
  };
  for (const Case &c : cases) {
    SetUp();
    us.bitmapOutput = c.bitmapBefore;
    // The competing outputs start switched on, otherwise turning them off could not be seen.
    us.postscriptOutput = 2;
    us.metafileOutput = true;
    // The kind under test starts switched off, so that a row expecting it on proves that the
    // switch did it.
    if (c.word[2] == 'p') us.postscriptOutput = 0;
    if (c.word[2] == 'M') us.metafileOutput = false;
    CallResult r = Apply({c.word});
    EXPECT_EQ(r.used, 0) << c.word;
    EXPECT_EQ(us.bitmapOutput, c.bitmap) << c.word;
    EXPECT_EQ(us.postscriptOutput, c.postscript) << c.word;
    EXPECT_EQ(us.metafileOutput, c.metafile) << c.word;
    // Switches that name no format must leave the default 'B' alone.
    EXPECT_EQ(us.bitmapFormat, c.format) << c.word;
  }
}

TEST_F(ExtendedSwitchesTest, MetafileWithZeroAlsoFlagsSystemFonts) {
  EXPECT_EQ(us.systemFonts, 0);  // vector glyphs by default
  // The "0" adds the system font flag, which follows the prefix rule: "-" takes it from 0 to 1 and
  // back to 0, while "=" leaves it at 1 however often it is given. Without the "0" the flag is not
  // touched.
  Apply({"-XM0"});
  EXPECT_TRUE(us.metafileOutput);
  EXPECT_EQ(us.systemFonts, 1);
  Apply({"-XM0"});
  EXPECT_EQ(us.systemFonts, 0);
  Apply({"=XM0"});
  EXPECT_EQ(us.systemFonts, 1);
  Apply({"=XM0"});
  EXPECT_EQ(us.systemFonts, 1);
  Apply({"-XM"});
  EXPECT_EQ(us.systemFonts, 1);
}

TEST_F(ExtendedSwitchesTest, OutputFileChoosesBitmapOnlyWhenNoKindIsChosen) {
  // No output kind has been chosen yet, so giving a file name turns on bitmap output by itself.
  EXPECT_EQ(Apply({"-Xo", "chart.bmp"}).used, 1);
  EXPECT_STREQ(us.graphicsFileName, "chart.bmp");
  EXPECT_TRUE(us.bitmapOutput);

  // Strings taken from switches live for the run; a later _Xo does not
  // release the earlier name.
  keptString = us.graphicsFileName;
  us.bitmapOutput = false;
  // With PostScript already chosen, a new file name must change only the name and leave the output
  // kind as it is.
  us.postscriptOutput = 2;
  EXPECT_EQ(Apply({"-Xo", "chart.eps"}).used, 1);
  EXPECT_STREQ(us.graphicsFileName, "chart.eps");
  EXPECT_FALSE(us.bitmapOutput);
  EXPECT_EQ(us.postscriptOutput, 2);
}

TEST_F(ExtendedSwitchesTest, GraphicsModeFollowsTheSuccessfulSwitch) {
  struct Case {
    // A bare "-X" turns graphics mode on even if it is on already, while "Xm" with "=", "_" or ":"
    // sets, clears or keeps it.
    const char *word;
    bool before, after;
  } cases[] = {
      {"-X", false, true}, {"-X", true, true},  // on, not toggled
      {"=Xm", false, true}, {"_Xm", true, false}, {":Xm", false, false}, {":Xm", true, true},
  };
  for (const Case &c : cases) {
    SetUp();
    us.graphicsMode = c.before;
    EXPECT_EQ(Apply({c.word}).used, 0) << c.word;
    EXPECT_EQ(us.graphicsMode, c.after) << c.word << " from " << c.before;
  }
  // A failing switch leaves graphics mode alone.
  SetUp();
  // The size 7 is refused. Graphics mode must therefore be set only after the switch has
  // succeeded, not when its family letter is seen.
  Apply({"-Xs", "7"});
  EXPECT_FALSE(us.graphicsMode);
}

TEST_F(ExtendedSwitchesTest, FileOutputSwitchesRefusedUnderNoFileOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"-Xb"}, {"-Xbv"}, {"-Xp"}, {"-Xp0"}, {"-XM"}, {"-XM0"}, {"-Xo", "chart.bmp"}};
  // Matched to the cases by index. The messages leave out the format letter and the "0", so "-Xbv"
  // is reported as "Xb".
  const char *names[] = {"Xb", "Xb", "Xp", "Xp", "XM", "XM", "Xo"};
  for (size_t i = 0; i < cases.size(); i++) {
    // The refusal has two independent causes, the no-file-output setting and a running screen
    // macro, and each must be enough alone.
    for (int way = 0; way < 2; way++) {
      SetUp();
      if (way == 0)
        us.noFileOutput = true;
      else
        is.screenMacroRunning = true;
      // The snapshot is taken after the cause has been set, so that setting is not mistaken for a
      // change made by the switch.
      std::string before = StateBytes();
      CallResult r = Apply(cases[i]);
      EXPECT_EQ(r.used, -1) << cases[i][0];
      EXPECT_EQ(r.err, NotAllowed(names[i])) << cases[i][0];
      EXPECT_TRUE(StateBytes() == before) << cases[i][0];
    }
  }
  // Other graphics switches are still allowed.
  SetUp();
  // "-Xs" writes no file, so it must go on working under the same setting.
  us.noFileOutput = true;
  EXPECT_EQ(Apply({"-Xs", "4"}).used, 1);
  EXPECT_EQ(us.graphicScale, 400);
}

TEST_F(ExtendedSwitchesTest, WholeFamilyRefusedUnderNoGraphics) {
  for (const char *word : {"-X", "-Xm", "-Xs", "_Xb", "-XW"}) {
    SetUp();
    us.noGraphics = true;
    std::string before = StateBytes();
    // The message names just "X" for each word, so the refusal comes before the rest of the switch
    // is looked at. The "3" would be a valid size for "-Xs" but changes nothing.
    CallResult r = Apply({word, "3"});
    EXPECT_EQ(r.used, -1) << word;
    EXPECT_EQ(r.err, NotAllowed("X")) << word;
    EXPECT_TRUE(StateBytes() == before) << word;
  }
}

TEST_F(ExtendedSwitchesTest, MapsAndGlobes) {
  // The numbers after the switch are optional and read from left to right. In "-XG -v 30" the
  // first word is not a number, so the 30 is not taken as a tilt and no words are used.
  struct Case {
    std::vector<std::string> words;
    int used;
    int mode, degrees;
    double tiltDeg;
    bool mollweide, polarVariant;
  } cases[] = {
      {{"-XW"}, 0, 11, 45, 5, false, false},  // degrees unchanged
      {{"-XW", "90"}, 1, 11, 90, 5, false, false},
      {{"-XW", "0"}, 1, 11, 0, 5, false, false},
      {{"-XW0", "-v"}, 0, 11, 45, 5, true, false},
      {{"-XG", "90", "23.5"}, 2, 12, 90, 23.5, false, false},
      {{"-XG", "0", "-10"}, 2, 12, 0, -10, false, false},
      {{"-XG", "0", "0.0"}, 2, 12, 0, 0, false, false},
      {{"-XG", "120"}, 1, 12, 120, 5, false, false},      // tilt unchanged
      {{"-XG", "-v", "30"}, 0, 12, 45, 5, false, false},  // no degrees: no tilt either
      {{"-XP"}, 0, 13, 0, 5, false, false},               // set to 0 without a number
      {{"-XP0", "30"}, 1, 13, 30, 5, false, true},
  };
  for (const Case &c : cases) {
    SetUp();
    // Start values of 45 and 5 make "unchanged" visible: "-XW" must leave the 45, while "-XP"
    // without a number must replace it with 0.
    us.mapDegrees = 45;
    us.globeTilt = 5;
    CallResult r = Apply(c.words);
    std::string where = c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : "");
    EXPECT_EQ(r.used, c.used) << where;
    EXPECT_EQ(us.graphicsChartMode, c.mode) << where;
    EXPECT_EQ(us.mapDegrees, c.degrees) << where;
    EXPECT_EQ(us.globeTilt, c.tiltDeg) << where;
    EXPECT_EQ(us.mollweideMap, c.mollweide) << where;
    EXPECT_EQ(us.polarGlobeVariant, c.polarVariant) << where;
    // A map counts as a chart request, so the program has something to show without another chart
    // switch.
    EXPECT_TRUE(is.chartGiven) << where;
  }
  // The Mollweide and polar variant flags are only ever set.
  SetUp();
  Apply({"-XW0"});
  // Even the clearing prefix must leave the flag on.
  Apply({"_XW0"});
  EXPECT_TRUE(us.mollweideMap);
}

TEST_F(ExtendedSwitchesTest, ConstellationsToggleWhateverThePrefix) {
  struct Case {
    // Modes 9, 11, 12 and 13 can show constellations and are kept. Any other mode tried here, such
    // as 0 or 5, is changed to 11.
    int modeBefore, modeAfter;
  } cases[] = {{0, 11}, {9, 9}, {11, 11}, {12, 12}, {13, 13}, {5, 11}};
  for (const Case &c : cases) {
    SetUp();
    us.graphicsChartMode = c.modeBefore;
    // "_" would normally clear and "=" would set, yet here the first turns the flag on and the
    // second turns it off again: only the number of uses matters.
    EXPECT_EQ(Apply({"_XF"}).used, 0);
    EXPECT_EQ(us.graphicsChartMode, c.modeAfter) << c.modeBefore;
    EXPECT_TRUE(us.constellationMap);
    EXPECT_TRUE(is.chartGiven);
    Apply({"=XF"});
    EXPECT_FALSE(us.constellationMap);
  }
}

// Through the real program: the message, the status and how many words each
// switch takes (a word left over is read as the next switch).
TEST(ExtendedSwitchesProgram, ErrorsAndWordCounts) {
  // "-Y{" is a switch no table knows, put where the scan should go on. If "-Xw 640 480" took one
  // word too few, the message would name "480" instead; if it took one too many, "-Y{" would not
  // be reported at all.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-YAm", "1", "50"}, Range("YA", 50)},
      {{"-YAo", "1", "3", "1", "2"}, TooFew("YA")},
      {{"-Yl", "37"}, Range("Yl", 37)},
      {{"-Xs", "250"}, Range("Xs", 250)},
      {{"-Xw", "100"}, Range("Xw", 100)},
      {{"-0X", "-Xs", "3"}, NotAllowed("X")},
      {{"-0o", "-Xo", "chart.bmp"}, NotAllowed("Xo")},
      {{"-YE", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
        "1"},
       Range("YE", 2)},
      // Words consumed: the scan goes on at the word after the arguments.
      {{"-YAo", "1", "3", "1", "2", "3", "-Y{"}, Unknown("-Y{")},
      {{"-Xw", "640", "480", "-Y{"}, Unknown("-Y{")},
      {{"-Xw", "640", "-Y{"}, Unknown("-Y{")},
      {{"-XG", "90", "23.5", "-Y{"}, Unknown("-Y{")},
      {{"-Xn", "-Y{"}, Unknown("-Y{")},
      {{"-YX", "5", "7", "-Y{"}, Unknown("-Y{")},
      {{"-YF", "Sun:", "12", "Leo", "0,", "0", "0,", "1", "1", "-Y{"}, Unknown("-Y{")},
      {{"-YO", "-Y{"}, Unknown("-Y{")},  // asks for the word, leaves it
  };
  for (const Case &c : cases) {
    // Each row runs in a new process, so "-0X" and "-0o" in one row cannot affect the next.
    RunResult r = RunZenotar(c.args);
    // Each row ends in an error, so the status is 1 and no chart may reach standard output.
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
  }
}

}  // namespace
