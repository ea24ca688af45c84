// The information tables: the worked rows, the genitive rule, row counts,
// restrictions, changed orbs and angles, stars for the current chart, and
// the colour changes of the constellation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/constellations.h"
#include "text/genitive.h"
#include "support/capture.h"
#include "support/run_binary.h"

namespace {

// Every test that needs program output runs it through here, so they all share the same options.
// The result carries the exit status, the standard output and the error text that the tests check
// or print.
RunResult RunListing(const std::vector<std::string> &args) {
  RunOptions options;
  options.noInput = true;
  return RunZenotar(args, options);
}

// The size test must come first: the subtraction is unsigned, so with an ending longer than the
// string it would wrap round and compare would throw.
bool EndsWith(const std::string &s, const std::string &end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The whole line has to be equal, so leading blanks, column padding and colour codes all count. A
// row that is merely contained in a longer line does not match.
bool HasLine(const std::string &out, const std::string &line) {
  std::vector<std::string> lines = Lines(out);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The listing rows (and genitives) the tables are checked against.
struct WorkedCase {
  const char *id;
  std::vector<std::string> args;  // the listing's switches; empty for a genitive
  // Zero marks a case as a listing row. WorkedRows branches on this field and not on empty args,
  // so a genitive case must give a number from 1 up.
  int constellation;              // genitive of this constellation
  std::string expected;           // one whole line, or the genitive
  const char *source;
};

// The expected rows include their leading blanks, since they are compared as whole lines. Chiron's
// row stops after distance, year and diameter, while the Earth and Sun rows go on to the
// satellites.
const WorkedCase kWorked[] = {
    {"HO Sun", {"-HO"}, 0, " 1 Sun         Leo          Aqu          Ari   Lib",
     "worked row of the object table"},
    {"HA aspect 1", {"-HA"}, 0,
     " 1 Conjunct       (Con)   0.00 +/- 7 degrees - Circle with extending line",
     "worked row of the aspect table"},
    {"HC row 9", {"-HC"}, 0,
     "Sagittarius the Archer         9th  House of Long Journeys Over Water  Jupiter",
     "worked row of the sign table"},
    {"HF row 1", {"-HF"}, 0, " 1: Andromeda           (And) the Chained Maiden     (Andromedae)",
     "worked row of the constellation table"},
    {"HF row 25", {"-HF"}, 0,
     "25: Coma Berenices      (Com) Berenice's Hair        (Comae Berenices)",
     "worked row: a meaning stored with a space has no article"},
    {"HS Earth", {"-HS"}, 0,
     "  Earth:    1.000   1.00    1.000   24.00      1.000    5.50 23.50          1",
     "worked row; density 5.974e21 / ((12756*500)^3 * 4pi/3) = 5.497"},
    {"HS Sun", {"-HS"}, 0,
     "    Sun:    0.000   0.00  109.125  720.00 322946.000    1.37  0.00          9",
     "worked row; 1392000 / 12756 = 109.125"},
    {"HS Chiron", {"-HS"}, 0, " Chiron:   13.670  51.00    0.025",
     "worked row; 2045.0028829 / 149.59787 = 13.670"},
    {"H e row", {"-H"}, 0,
     " /e: Print all charts together (i.e. /v/w/g0/a/m/Z/S/l/K/j0/L0/d/D/E).",
     "edge case: every _ printed as /, descriptions included"},
    {"Aquila", {}, 5, "Aquilae", "worked genitive: default rule -a"},
    {"Aquarius", {}, 4, "Aquarii", "worked genitive: default rule -us"},
    {"Lynx", {}, 51, "Lyncis", "worked genitive: default rule -x"},
    {"Apus", {}, 3, "Apodis", "worked genitive: rule 2odis"},
    {"Canes Venatici", {}, 13, "Canum Venaticorum", "worked genitive: rule 2um1orum"},
    {"Canis Major", {}, 14, "Canis Majoris", "worked genitive: rule ' is'"},
    {"Ursa Minor", {}, 84, "Ursae Minoris", "worked genitive: rule ' is'"},
    {"Leo Minor", {}, 47, "Leonis Minoris", "worked genitive: rule nis0is"},
    {"Triangulum Australe", {}, 81, "Trianguli Australis", "worked genitive: rule 2i1is"},
    {"Corona Borealis", {}, 27, "Coronae Borealis", "worked genitive: empty rule, two words"},
    {"Camelopardalis", {}, 11, "Camelopardalis", "worked genitive: empty rule, no ending"},
    {"Serpens", {}, 76, "Serpentis", "IAU genitive; the first word only, rule !1tis"},
    {"Octans", {}, 58, "Octantis", "IAU genitive, rule 1tis"},
    {"Antlia", {}, 2, "Antliae", "IAU name and genitive"},
    {"Pisces", {}, 66, "Piscium", "rule 2ium"},
    {"Piscis Austrinus", {}, 67, "Piscis Austrini", "empty rule: default on both words"},
};

// One loop serves both kinds of case. A wrong row or genitive is reported and the loop goes on,
// but a failed exit status ends the test, leaving the later cases unchecked.
TEST(InformationTables, WorkedRows) {
  for (const WorkedCase &c : kWorked) {
    if (c.constellation) {
      EXPECT_EQ(BuildGenitive(c.constellation), c.expected) << c.id << " (" << c.source << ")";
      continue;
    }
    RunResult r = RunListing(c.args);
    ASSERT_EQ(r.status, 0) << c.id;
    EXPECT_TRUE(HasLine(r.out, c.expected)) << c.id << " (" << c.source << ")\n" << r.out;
  }
}

// Each call handles one word, starting at pos in the rule, and returns where the next word starts.
// With 2um1orum, Canes loses two letters and gains um, giving Canum and position 3; from there
// Venatici loses one letter and gains orum, giving Venaticorum and 8, the rule's end. A leading
// blank applies the default ending and moves on by 1; an empty rule applies the default too but
// stays at 0.
TEST(Genitive, RuleTokensAndTheirNextPositions) {
  const struct {
    const char *word, *rule;
    int pos;
    const char *expected;
    int next;
  } cases[] = {
      {"Canes", "2um1orum", 0, "Canum", 3},      {"Venatici", "2um1orum", 3, "Venaticorum", 8},
      {"Leo", "nis0is", 0, "Leonis", 3},         {"Minor", "nis0is", 3, "Minoris", 6},
      {"Ursa", " is", 0, "Ursae", 1},            {"Corona", "", 0, "Coronae", 0},
      {"Ab", "9x", 0, "x", 2},  // dropping more than the word leaves only the appended letters
  };
  for (const auto &c : cases) {
    // A fresh copy is needed because ApplyGenitiveRule changes the word in place. The returned
    // position and the changed word are then checked separately.
    std::string word = c.word;
    EXPECT_EQ(ApplyGenitiveRule(word, c.rule, c.pos), c.next) << c.word << " " << c.rule;
    EXPECT_EQ(word, c.expected) << c.word << " " << c.rule;
  }
}

// The data rows of a table: the lines after the blank line under the title.
std::vector<std::string> TableRows(const std::string &out) {
  std::vector<std::string> lines = Lines(out);
  // The first wholly empty line ends the heading. If there is none, the result is an empty list,
  // because stepping one past the end iterator would be undefined.
  auto blank = std::find(lines.begin(), lines.end(), "");
  return std::vector<std::string>(blank == lines.end() ? blank : blank + 1, lines.end());
}

// The number is read from the first three characters, which is wide enough for 115, and stoi skips
// the padding, so " 1 " gives 1. A line without a number there makes stoi throw, which fails the
// calling test.
std::vector<int> RowNumbers(const std::vector<std::string> &rows) {
  std::vector<int> numbers;
  for (const std::string &r : rows) numbers.push_back(std::stoi(r.substr(0, 3)));
  return numbers;
}

// Both ends are included, and a last value below the first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; i++) v.push_back(i);
  return v;
}

TEST(ObjectTable, RestrictionsDecideTheRows) {
  RunResult plain = RunListing({"-HO"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(Lines(plain.out)[0], "Zenotar planets and objects:");
  EXPECT_EQ(Lines(plain.out)[1], "No. Name       Rule Co-Rule Fall Co-Fall Exalt Debilitate");
  EXPECT_EQ(RowNumbers(TableRows(plain.out)), Range(1, 20));

  std::vector<int> withoutMoon = Range(1, 20);
  // Index 1 holds number 2, the Moon. The expected list is then 1, 3, 4 and so on: a restricted
  // object leaves a gap, and the others keep their numbers.
  withoutMoon.erase(withoutMoon.begin() + 1);
  EXPECT_EQ(RowNumbers(TableRows(RunListing({"-R", "Moon", "-HO"}).out)), withoutMoon);

  std::vector<std::string> cusps = TableRows(RunListing({"-C", "-HO"}).out);
  // This must hold before the fixed indexes below are used. Rows start at index 0 and numbers at
  // 1, so with no gaps cusps[20] is object 21 and cusps[31] is object 32.
  ASSERT_EQ(RowNumbers(cusps), Range(1, 32));
  EXPECT_EQ(cusps[20], "21 Ascendant   Ari          Lib          Leo   Aqu  House Cusp #1");
  EXPECT_TRUE(EndsWith(cusps[31], "  House Cusp #12")) << cusps[31];

  std::vector<std::string> all = TableRows(RunListing({"-C", "-u", "-HO"}).out);
  // The Uranian rows follow the cusps, so number 33 is Uranian #1 at index 32 and number 41 is
  // Uranian #9 at index 40.
  ASSERT_EQ(RowNumbers(all), Range(1, 41));
  EXPECT_TRUE(EndsWith(all[32], "  Uranian #1")) << all[32];
  EXPECT_TRUE(EndsWith(all[40], "  Uranian #9")) << all[40];
}

TEST(ObjectTable, StarsAreNumberedByPlaceForTheCurrentChart) {
  // 10:30pm on 20 August plus the 5 hours of the zone is 3:30 on 21 August, the UT moment used for
  // the reference positions below.
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36"};
  std::vector<std::string> args = chart;
  for (const char *s : {"-U", "-HO"}) args.push_back(s);
  RunResult r = RunListing(args);
  ASSERT_EQ(r.status, 0) << r.err;
  // Source: swetest -b21.8.1995 -ut3:30 -pf -xfAldebaran -fPlb -head
  //   -edir/usr/share/libswe/ephe: 69.7297578 -5.4671066 (9Gem43.8, -5:28.0);
  // -xfSirius: 104.0190824 -39.6016814 (14Can01.1, -39:36.1).
  EXPECT_TRUE(HasLine(r.out, "46 Aldebaran   Star # 5    9Gem44    - 5:28'  0.86")) << r.out;
  // A star's number is 41 plus its place: Sirius at place 16 is 57, and Aldebaran at place 5 is
  // 46.
  EXPECT_TRUE(HasLine(r.out, "57 Sirius      Star #16   14Can01    -39:36' -1.46")) << r.out;

  // By brightness (_Ub) the places follow the magnitudes: Sirius comes first.
  args = chart;
  for (const char *s : {"-Ub", "-HO"}) args.push_back(s);
  RunResult bright = RunListing(args);
  std::vector<std::string> rows;
  for (const std::string &l : Lines(bright.out))
    if (l.find("Star #") != std::string::npos && std::isdigit(static_cast<unsigned char>(l[0])))
      rows.push_back(l);  // the listing's rows, not the chart's
  // The count guards the indexes up to 73 below. With 74 stars after object 41, the last row must
  // be numbered 115.
  ASSERT_EQ(rows.size(), 74u);
  EXPECT_EQ(rows[0], "42 Sirius      Star # 1   14Can01    -39:36' -1.46");
  EXPECT_EQ(rows[73].substr(0, 4), "115 ");
  for (int k = 1; k <= 74; k++) {
    char place[16];
    // The place is padded to two columns, as in the table, so place 1 reads "Star # 1" and cannot
    // match inside "Star #10".
    std::snprintf(place, sizeof place, "Star #%2d   ", k);
    EXPECT_NE(rows[static_cast<size_t>(k - 1)].find(place), std::string::npos) << k;
  }
}

// The star column of a row of the star listing (after "NN Name  Star #NN   ").
std::string StarColumn(const std::string &out, const std::string &name) {
  // The output may hold the chart's own lines as well, so a row must start with a digit. The
  // blanks round the name keep it from matching part of a longer word.
  for (const std::string &l : Lines(out))
    if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0])) &&
        l.find(" " + name + " ") != std::string::npos)
      return l.substr(26, 6);
  return "(none)";
}

// The same star in the position listing ("Name      : 29Leo46 ...").
std::string ListingColumn(const std::string &out, const std::string &name) {
  // Calling rfind with position 0 only tests the start of the line. The colon at column 10 tells a
  // position line from other lines that begin with the same name.
  for (const std::string &l : Lines(out))
    if (l.rfind(name + " ", 0) == 0 && l.find(':') == 10) return l.substr(12, 6);
  return "(none)";
}

TEST(ObjectTable, StarsStandWhereTheChartPutsThemInEveryZodiac) {
  const std::vector<std::string> chart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                          "47N36", "-U"};
  for (const std::vector<std::string> &extra :
       std::vector<std::vector<std::string>>{{}, {"-b"}, {"-s"}, {"-b", "-s"}}) {
    // Each pass starts from a new copy, so the zodiac switches of one pass do not carry over into
    // the next.
    std::vector<std::string> args = chart;
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult listing = RunListing(args);
    // The second run differs from the first only by the added table, so both columns describe the
    // same chart with the same settings.
    args.push_back("-HO");
    RunResult both = RunListing(args);
    ASSERT_EQ(both.status, 0) << both.err;
    for (const char *star : {"Regulus", "Spica", "Antares", "Vega"}) {
      std::string shown = ListingColumn(listing.out, star);
      // Both helpers return "(none)" for a star they cannot find, so without this check two misses
      // would compare as equal.
      EXPECT_NE(shown, "(none)") << star;
      EXPECT_EQ(StarColumn(both.out, star), shown) << star << " with" << (extra.empty() ? " defaults"
                                                                                  : " " + extra[0]);
    }
  }
  // Without a chart the current chart record (the start-up chart) is used.
  RunResult startUp = RunListing({"-U", "-HO"});
  // This spells out the start-up chart's date, time, zone and place. If the start-up chart
  // changes, these values must change with it.
  RunResult typed = RunListing({"-qa", "11", "19", "1971", "11:01am", "8", "122W20", "47N36", "-U"});
  for (const char *star : {"Regulus", "Spica", "Antares", "Vega"})
    EXPECT_EQ(StarColumn(startUp.out, star), ListingColumn(typed.out, star)) << star;
}

TEST(AspectTable, ListsAllAspectsWithTheirCurrentOrbsAndAngles) {
  RunResult r = RunListing({"-A", "3", "-Ao", "2", "9", "-Aa", "5", "61", "-HA"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> rows = TableRows(r.out);
  // All 18 aspects are expected although -A 3 is given. The count also guards the indexes below,
  // where aspect n is at index n - 1.
  ASSERT_EQ(rows.size(), 18u);
  // The orb of 9 comes from -Ao 2 9; in the next check the angle of 61 comes from -Aa 5 61.
  EXPECT_EQ(rows[1], " 2 Opposite       (Opp) 180.00 +/- 9 degrees - Two circles joined by line");
  EXPECT_EQ(rows[4], " 5 Sextile        (Sex)  61.00 +/- 6 degrees - Six pointed asterisk");
  EXPECT_EQ(rows[17], "18 Quatronovile   (QNv) 160.00 +/- 1 degrees - '9' under Roman 'IV'");
  EXPECT_EQ(Lines(r.out)[1], "No. Name         Abbrev. Angle    Orb          Description of glyph");
}

TEST(SolarSystem, SixteenRowsTheLastFiveWithFourColumns) {
  RunResult r = RunListing({"-HS"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out)[1],
            "   Name: Distance   Year Diameter     Day       Mass Density  Axis Satellites");
  std::vector<std::string> rows = TableRows(r.out);
  ASSERT_EQ(rows.size(), 16u);
  // Rows 0 to 10 have every column and are 77 characters wide. The last five end after the
  // diameter: 8 for the name and colon, 9 for distance, 7 for year and 9 for diameter make 33.
  for (size_t i = 0; i < rows.size(); i++)
    EXPECT_EQ(rows[i].size(), i < 11 ? 77u : 33u) << rows[i];
  // Mars: 0.1074 * 5.974e21 / ((6786 * 500)^3 * 4.18879) = 3.9163.
  EXPECT_EQ(rows[5], "   Mars:    1.524   1.88    0.532   24.62      0.107    3.92 25.19          2");
}

TEST(Constellations, EightyEightRowsColourChangingWithTheFirstLetter) {
  RunResult plain = RunListing({"-HF"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(Lines(plain.out)[1],
            "No. Name                Abbrev.   Meaning            Genitive form");
  std::vector<std::string> rows = TableRows(plain.out);
  ASSERT_EQ(rows.size(), 88u);
  EXPECT_EQ(rows[75], "76: Serpens Caput/Cauda (Ser) Head/Tail of the Snake (Serpentis)");

  RunResult colour = RunListing({"-k", "-HF"});
  std::vector<std::string> coloured = TableRows(colour.out);
  ASSERT_GE(coloured.size(), 88u);
  // Element colours in turn: fire red, earth yellow, air green, water blue.
  const std::vector<std::string> turn = {"\x1b[1;31m", "\x1b[1;33m", "\x1b[1;32m", "\x1b[1;34m"};
  // Starting at -1 makes the first change group 0, which is red. The zero initial matches no
  // letter, so row 1 always counts as a change.
  int group = -1;
  char initial = 0;
  for (int n = 1; n <= 88; n++) {
    const std::string &row = coloured[static_cast<size_t>(n - 1)];
    // The constellation array is indexed from 1 and the rows from 0, hence n here and n - 1 above.
    bool changes = constellation[n].name[0] != initial;
    initial = constellation[n].name[0];
    if (changes) {
      group++;
      // The four colours repeat: A is red, B yellow, C green, D blue, and E, as group 4, is red
      // again.
      EXPECT_EQ(row.rfind(turn[static_cast<size_t>(group % 4)], 0), 0u) << row;
    } else {
      EXPECT_NE(row[0], '\x1b') << "colour set again within a letter: " << row;
    }
  }
  EXPECT_EQ(group + 1, 19);  // A B C D E F G H I L M N O P R S T U V
  // The colour code is written only where the letter changes, so this row starts directly with its
  // padded number.
  EXPECT_EQ(coloured[7].substr(0, 3), " 8:");   // Auriga: still the A colour
  // Bootes opens the second letter, so yellow comes first, ahead of the blank that pads the 9.
  EXPECT_EQ(coloured[8].rfind(turn[1] + " 9: Bootes", 0), 0u);
}

TEST(SignTable, TitleAndRowsInTheElementColours) {
  RunResult r = RunListing({"-k", "-HC"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = Lines(r.out);
  // The heading is looked for inside the line, so a colour code before or after it does not
  // matter.
  EXPECT_NE(lines[1].find(
                "Sign        English name      House Traditional name                   Ruler"),
            std::string::npos);
  std::vector<std::string> rows = TableRows(r.out);
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(rows[0], "\x1b[1;31mAries       the Ram            1st  House of Personality"
                     "               Mars");
  // The signs take the same four colours in turn: Taurus at index 1 is yellow, and Pisces at index
  // 11 is blue, since 11 % 4 is 3.
  EXPECT_EQ(rows[1].substr(0, 7), "\x1b[1;33m");
  EXPECT_EQ(rows[11].rfind("\x1b[1;34mPisces      the Fishes        12th  House of Troubles", 0),
            0u);
}

}  // namespace
