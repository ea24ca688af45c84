// Object powers and dispositors: dispositor depths and position powers of
// hand-worked charts (given by their positions), ranking, and the influence
// chart printed for a small chart and for a real one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/houses.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "charts/influence_chart.h"
#include "meaning/influences.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

constexpr double kPowerTol = 1e-9;

struct Placement {
  int o;
  double lonDeg;
  bool eligible;  // unrestricted; otherwise only placed (rulers need a position)
};

class InfluencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    polarState = 0;
    for (auto &f : forcedPosition) f = 0.0;
    for (auto &r : restrictObject) r = 1;
    cp0 = ChartPositions{};
  }
  void TearDown() override { ReleaseAspectGrid(); }

  // A chart known by its positions only (the cast keeps them): equal-width
  // houses from cuspStartDeg and the objects placed.
  static void PositionsChart(double cuspStartDeg, const std::vector<Placement> &objects) {
    ciChart[kCurrentChart].month = -1;
    ciChart[kMainChart].month = -1;
    for (int h = 1; h <= kSignCount; h++) cp0.cusp[h] = norm360(cuspStartDeg + 30.0 * (h - 1));
    for (const Placement &p : objects) {
      cp0.longitude[p.o] = p.lonDeg;
      restrictObject[p.o] = p.eligible ? 0 : 1;
    }
    placeObjects();
  }
};

// Every ruler 1..10 placed; houses from 15 Tau. The dispositors:
//   by sign:  Sun, Venus, Jupiter in their own signs; Moon -> Mercury ->
//             Venus; Mars <-> Saturn; Uranus -> Neptune -> Pluto -> Uranus.
//   by house: Mercury <-> Neptune; Sun -> Mercury; Venus -> Sun; Jupiter ->
//             Venus; Pluto -> Jupiter; Mars -> Pluto; Moon -> Mars;
//             Saturn <-> Uranus.
//   by cusp:  Uranus on its own cusp sign; a ring of seven (Venus, Mercury,
//             Mars, Jupiter, Pluto, Saturn, Neptune); Moon -> Venus; Sun -> Moon.
// Chiron rules no sign.
TEST_F(InfluencesTest, DispositorDepths) {
  PositionsChart(45.0, {{oSun, 125, false},     {oMoon, 70, false},   {oMercury, 40, false},
                        {oVenus, 190, false},   {oMars, 280, false},  {oJupiter, 250, false},
                        {oSaturn, 10, false},   {oUranus, 340, false}, {oNeptune, 220, false},
                        {oPluto, 310, false},   {oChiron, 100, false}});
  computeInfluences();
  struct Case {
    int o;
    int sign, house, cusp;
  } cases[] = {
      {oSun, 1, 2, 3},     {oMoon, 3, 7, 2},    {oMercury, 2, 1, 1}, {oVenus, 1, 3, 1},
      {oMars, 1, 6, 1},    {oJupiter, 1, 4, 1}, {oSaturn, 1, 1, 1},  {oUranus, 1, 1, 1},
      {oNeptune, 1, 1, 1}, {oPluto, 1, 5, 1},   {oChiron, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(objectName[c.o]);
    EXPECT_EQ(signDispositorDepth[c.o], c.sign);
    EXPECT_EQ(houseDispositorDepth[c.o], c.house);
    EXPECT_EQ(cuspDispositorDepth[c.o], c.cusp);
  }
}

// Position powers worked by hand from the tables' defaults (influences Sun
// 30, Moon 25, planets 10, Chiron 5; house influence 20, 0, 0, 10, 0, 0, 5,
// 0, 0, 15, 0, 0; bonuses 20, 10, 15, 5).
TEST_F(InfluencesTest, PositionPowers) {
  // The other rulers, each in a sign of its own, out of the way.
  auto rulersAtHome = [](std::vector<Placement> extra) {
    std::vector<Placement> all = {{oSun, 125, false},     {oMoon, 100, false},
                                  {oMercury, 70, false},  {oVenus, 40, false},
                                  {oMars, 10, false},     {oJupiter, 250, false},
                                  {oSaturn, 280, false},  {oUranus, 310, false},
                                  {oNeptune, 340, false}, {oPluto, 220, false}};
    for (const Placement &p : extra) {
      bool replaced = false;
      for (Placement &q : all)
        if (q.o == p.o) q = p, replaced = true;
      if (!replaced) all.push_back(p);
    }
    return all;
  };
  struct Case {
    const char *id;
    double cuspStartDeg;
    int houseSystem;
    std::vector<Placement> objects;
    std::map<int, double> expected;
  } cases[] = {
      // Sun in Leo in the 1st, Leo on the 1st cusp only: (20 + 45 + 30 + 10) / 3.
      // Mars, the ruler of the 1st house's sign, sits in its own house and
      // takes 30 / 4 from the Sun; Pluto, Uranus and Venus rule cusps 4, 7, 10.
      {"Sun in its own sign and house",
       130.0,
       0,
       {{oSun, 140, true},     {oMoon, 145, false},   {oMercury, 145, false},
        {oVenus, 145, false},  {oMars, 145, false},   {oJupiter, 145, false},
        {oSaturn, 145, false}, {oUranus, 145, false}, {oNeptune, 145, false},
        {oPluto, 145, false}},
       {{oSun, 35.0}, {oMars, 17.5}, {oPluto, 15.0}, {oUranus, 12.5}, {oVenus, 17.5},
        {oMoon, 25.0}, {oJupiter, 10.0}}},
      // Venus in Aries and Mars in Taurus, each in its fall by co-rule:
      // Venus 20 + 15 - 5 - 2.5 - 2.5, Mars 0 + 15 - 10; each gives the other
      // 10 + 3.75 + 3.75 as a partner in mutual reception; Mars rules the 1st
      // cusp (10), Venus the 7th (2.5).
      {"mutual reception",
       0.0,
       0,
       rulersAtHome({{oVenus, 10, true}, {oMars, 40, true}}),
       {{oVenus, 45.0 / 3}, {oMars, 32.5 / 3}, {oMoon, 30.0}, {oSaturn, 17.5}}},
      // Moon in Gemini -> Mercury in Taurus -> Venus in Libra: depths 3, 2, 1.
      // Mercury takes 25 / (2 sqrt 2) by sign and 25 / (4 sqrt 2) by house
      // and by cusp from the Moon.
      {"chain of three",
       0.0,
       0,
       rulersAtHome({{oMoon, 70, true}, {oMercury, 40, false}, {oVenus, 190, false}}),
       {{oMoon, 42.5 / 3}, {oMercury, 10.0 + 25.0 / std::sqrt(2.0)}, {oVenus, 12.5},
        {oMars, 20.0}}},
      // Chiron rules nothing: a third of its 5 to Mercury by sign, a sixth by
      // house and a sixth by cusp sign; 7.5 / 3 of its own.
      {"a body that rules no sign",
       0.0,
       0,
       rulersAtHome({{oChiron, 75, true}}),
       {{oChiron, 2.5}, {oMercury, 10.0 + 5.0 / 3 + 5.0 / 6 + 5.0 / 6}, {oMars, 20.0}}},
      // With the Null house system the cusp-sign share is gone, but Mars
      // still takes 10 for the 1st cusp.
      {"a body that rules no sign, Null houses",
       0.0,
       14,
       rulersAtHome({{oChiron, 75, true}}),
       {{oChiron, 2.5}, {oMercury, 10.0 + 5.0 / 3 + 5.0 / 6}, {oMars, 20.0}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    us.houseSystem = c.houseSystem;
    PositionsChart(c.cuspStartDeg, c.objects);
    computeInfluences();
    for (const auto &[o, power] : c.expected) {
      SCOPED_TRACE(objectName[o]);
      EXPECT_NEAR(positionPower[o], power, kPowerTol);
    }
    EXPECT_EQ(positionPower[0], 0.0);
  }
}

// The extra cast leaves the chart, the restrictions, _u and _U as they were.
TEST_F(InfluencesTest, ComputationRestoresTheChart) {
  PositionsChart(30.0, {{oSun, 140, true}, {oMoon, 200, false}, {oMars, 300, true}});
  cp0.latitude[oMoon] = 4.5;
  cp0.velocity[oMars] = -0.01;
  us.includeUranians = false;
  us.includeStars = 'z';
  ChartPositions before = cp0;
  uint8_t restrictBefore[kObjectCount];
  std::memcpy(restrictBefore, restrictObject, sizeof restrictBefore);
  computeInfluences();
  EXPECT_EQ(std::memcmp(&before, &cp0, sizeof before), 0);
  EXPECT_EQ(std::memcmp(restrictBefore, restrictObject, sizeof restrictBefore), 0);
  EXPECT_FALSE(us.includeUranians);
  EXPECT_EQ(us.includeStars, 'z');
}

TEST_F(InfluencesTest, Ranking) {
  for (int o = 1; o <= 5; o++) restrictObject[o] = 0;
  restrictObject[oVenus] = 1;
  double objects[kLastPlanetLike + 1] = {99.0, 3.0, 7.0, 3.0, 50.0, 7.0};
  int ranks[kLastPlanetLike + 1];
  rankValues(objects, ranks, kLastPlanetLike);
  struct Case {
    int index, rank;
  } objectCases[] = {
      {oSun, 3}, {oMoon, 1}, {oMercury, 4}, {oVenus, -1}, {oMars, 2}, {oJupiter, -1},
  };
  for (const Case &c : objectCases) EXPECT_EQ(ranks[c.index], c.rank) << objectName[c.index];

  // Twelve signs all take part, restricted or not; equal values by index.
  double signs[13] = {0, 1, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  int signRanks[13];
  rankValues(signs, signRanks, kSignCount);
  const int expected[13] = {0, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 1};
  for (int s = 1; s <= kSignCount; s++) EXPECT_EQ(signRanks[s], expected[s]) << signName[s];

  // Negative values (negative influences) still rank, below every other.
  double negative[13] = {0, -2, 0, -1, -3, 0, 0, 0, 0, 0, 0, 0, 0};
  rankValues(negative, signRanks, kSignCount);
  EXPECT_EQ(signRanks[2], 1);
  EXPECT_EQ(signRanks[3], 10);
  EXPECT_EQ(signRanks[1], 11);
  EXPECT_EQ(signRanks[4], 12);
}

// Sun at 10 and Moon at 12 Aries in the 1st house, everything else left
// out: positions (15 + 65) / 3 and 62.5 / 3; the conjunction gives each
// sqrt(pS pM) (1 - 2 / 9) 0.6; the declinations 3 deg 57.7' and 4 deg 44.7'
// (asin(sin e sin L)) are 47' apart within 9 / 6, giving
// sqrt(pS pM) (1 - 47 / 60 / 1.5) 0.15. Expected text worked out from these
// by hand, to the tables' rounding.
TEST_F(InfluencesTest, InfluenceChartOfTwoPlanets) {
  PositionsChart(0.0, {{oSun, 10, true},       {oMoon, 12, true},     {oMercury, 70, false},
                       {oVenus, 40, false},    {oMars, 10, false},    {oJupiter, 250, false},
                       {oSaturn, 280, false},  {oUranus, 310, false}, {oNeptune, 340, false},
                       {oPluto, 220, false}});
  is.headerPrinted = true;

  // Silent: the opening newline only, and the totals filled.
  EXPECT_EQ(Capture([] { influenceChart(true); }), "\n");
  double r = std::sqrt(80.0 / 3 * 62.5 / 3);
  double aspPower = r * (1.0 - 2.0 / 9) * 0.6, parPower = r * (1.0 - 47.0 / 60 / 1.5) * 0.15;
  EXPECT_NEAR(totalPower[oSun], 80.0 / 3 + aspPower + parPower, kPowerTol);
  EXPECT_NEAR(totalPower[oMoon], 62.5 / 3 + aspPower + parPower, kPowerTol);
  EXPECT_FALSE(us.charts.parallelAspects);

  us.charts.influenceSigns = true;
  const std::string expected =
      "\n"
      "  Planet:    Position      Aspects     Parallel     Total Rank  Percent\n"
      "     Sun:   26.7 ( 1) +  11.0 ( 1) +   1.7 ( 1) =   39.4 ( 1) /  54.0%\n"
      "    Moon:   20.8 ( 2) +  11.0 ( 2) +   1.7 ( 2) =   33.5 ( 2) /  46.0%\n"
      "   Total:   47.5      +  22.0      +   3.4      =   72.9      / 100.0%\n"
      "\n"
      "       Sign:  Power Rank  Percent  -   Element  Power  Percent\n"
      "      Aries:   59.6 ( 1) /  81.8%  -     Fire:   66.8 /  91.6%\n"
      "     Taurus:    0.0 ( 4) /   0.0%  -    Earth:    0.0 /   0.0%\n"
      "     Gemini:    0.0 ( 5) /   0.0%  -      Air:    0.0 /   0.0%\n"
      "     Cancer:    6.1 ( 3) /   8.4%  -    Water:    6.1 /   8.4%\n"
      "        Leo:    7.2 ( 2) /   9.8%\n"
      "      Virgo:    0.0 ( 6) /   0.0%  -      Mode  Power  Percent\n"
      "      Libra:    0.0 ( 7) /   0.0%  - Cardinal:   65.7 /  90.2%\n"
      "    Scorpio:    0.0 ( 8) /   0.0%  -    Fixed:    7.2 /   9.8%\n"
      "Sagittarius:    0.0 ( 9) /   0.0%  - Mutuable:    0.0 /   0.0%\n"
      "  Capricorn:    0.0 (10) /   0.0%\n"
      "   Aquarius:    0.0 (11) /   0.0%\n"
      "     Pisces:    0.0 (12) /   0.0%\n"
      "      Total:   72.9      / 100.0%\n"
      "\n"
      "      House:  Power Rank  Percent  -   Element  Power  Percent\n"
      "        1st:   44.4 ( 1) /  60.9%  -     Fire:   48.8 /  67.0%\n"
      "        2nd:    0.0 ( 6) /   0.0%  -    Earth:   10.2 /  13.9%\n"
      "        3rd:    0.0 ( 7) /   0.0%  -      Air:    3.4 /   4.6%\n"
      "        4th:   10.5 ( 2) /  14.5%  -    Water:   10.5 /  14.5%\n"
      "        5th:    4.4 ( 4) /   6.1%\n"
      "        6th:    0.0 ( 8) /   0.0%  -      Mode  Power  Percent\n"
      "        7th:    3.4 ( 5) /   4.6%  - Cardinal:   68.4 /  93.9%\n"
      "        8th:    0.0 ( 9) /   0.0%  -    Fixed:    4.4 /   6.1%\n"
      "        9th:    0.0 (10) /   0.0%  - Mutuable:    0.0 /   0.0%\n"
      "       10th:   10.2 ( 3) /  13.9%\n"
      "       11th:    0.0 (11) /   0.0%\n"
      "       12th:    0.0 (12) /   0.0%\n"
      "      Total:   72.9      / 100.0%\n"
      "\n"
      "  Planet:       Harm.     Tens.      Sum      Conj.   Total\n"
      "     Sun:        0.0       0.0       0.0      18.3     18.3\n"
      "    Moon:        0.0       0.0       0.0      18.3     18.3\n"
      "   Total:        0.0       0.0       0.0      36.7     36.7\n";
  EXPECT_EQ(Capture([] { influenceChart(false); }), expected);

  // The heading of the text charts comes first when nothing printed it yet.
  is.headerPrinted = false;
  us.charts.influenceSigns = false;
  std::string withHeader = Capture([] { influenceChart(false); });
  EXPECT_EQ(withHeader.rfind("Zenotar 5.41D chart ", 0), 0u) << withHeader;
  EXPECT_NE(withHeader.find("\n\n  Planet:    Position"), std::string::npos) << withHeader;
}

// Parallels add power among objects 1..20 only: a body at 170 Virgo has the
// Sun's declination at 10 Aries and no aspect to it.
TEST_F(InfluencesTest, ParallelPowerAmongThePlanetsOnly) {
  struct Case {
    const char *id;
    int partner;
    bool gainsParallelPower;
  } cases[] = {
      {"Chiron", oChiron, true},
      {"Cupido", oFirstUranian, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    PositionsChart(0.0, {{oSun, 10, true},      {c.partner, 170, true}, {oMoon, 100, false},
                         {oMercury, 70, false}, {oVenus, 40, false},    {oMars, 130, false},
                         {oJupiter, 250, false}, {oSaturn, 280, false}, {oUranus, 310, false},
                         {oNeptune, 340, false}, {oPluto, 220, false}});
    is.headerPrinted = true;
    Capture([] { influenceChart(true); });
    EXPECT_EQ(totalPower[oSun] > positionPower[oSun] + 0.1, c.gainsParallelPower);
    EXPECT_EQ(totalPower[c.partner] > positionPower[c.partner] + 0.1, c.gainsParallelPower);
    if (!c.gainsParallelPower) {
      EXPECT_DOUBLE_EQ(totalPower[oSun], positionPower[oSun]);
    }
  }
}

// ---- The real program -------------------------------------------------------

// One row of a table: the label before ": " and the numbers after it, with
// the rank numbers "( n)" and the signs + = / % ( ) set aside.
struct Row {
  std::string label;
  std::vector<double> numbers;
};

Row ParseRow(const std::string &line) {
  Row row;
  size_t colon = line.find(':');
  row.label = line.substr(0, colon);
  row.label.erase(0, row.label.find_first_not_of(' '));
  std::string rest = line.substr(colon + 1);
  for (char &ch : rest)
    if (std::strchr("+=/%()-:", ch)) ch = ' ';  // the tables parsed so hold no negatives
  std::istringstream in(rest);
  for (std::string word; in >> word;) {
    char *end;
    double v = std::strtod(word.c_str(), &end);
    if (*end == '\0') row.numbers.push_back(v);
  }
  return row;
}

// The influence chart of a real chart: every eligible object once with its
// ranks, the ranks in the order of the values, the totals adding up.
TEST(InfluenceChartBinary, RanksAndTotalsOfARealChart) {
  InitializeTables();  // the object names
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-j0",
                            "-C"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Zenotar 5.41D chart for ", 0), 0u);
  EXPECT_EQ(lines[1], "");
  ASSERT_EQ(lines[2], "  Planet:    Position      Aspects     Parallel     Total Rank  Percent");

  // Objects 1..17 (the cusps, though included, and Fortune, Vertex and East
  // Point never appear here).
  std::vector<Row> rows;
  size_t i = 3;
  for (; i < lines.size() && lines[i].rfind("   Total:", 0) != 0; i++)
    rows.push_back(ParseRow(lines[i]));
  ASSERT_EQ(rows.size(), 17u);
  for (int o = 1; o <= 17; o++) EXPECT_EQ(rows[o - 1].label, objectName[o]);
  ASSERT_LT(i, lines.size());
  Row total = ParseRow(lines[i]);
  ASSERT_EQ(total.numbers.size(), 5u);

  double columnSums[4] = {0, 0, 0, 0}, percentSum = 0;
  for (int column = 0; column < 4; column++) {
    std::vector<bool> seen(18, false);
    for (size_t a = 0; a < rows.size(); a++) {
      ASSERT_EQ(rows[a].numbers.size(), 9u) << lines[3 + a];
      double value = rows[a].numbers[2 * column];
      int rank = static_cast<int>(rows[a].numbers[2 * column + 1]);
      ASSERT_GE(rank, 1);
      ASSERT_LE(rank, 17);
      EXPECT_FALSE(seen[rank]) << "rank " << rank << " twice in column " << column;
      seen[rank] = true;
      columnSums[column] += value;
      for (size_t b = 0; b < rows.size(); b++) {
        double other = rows[b].numbers[2 * column];
        int otherRank = static_cast<int>(rows[b].numbers[2 * column + 1]);
        if (value > other + 0.05) {
          EXPECT_LT(rank, otherRank) << lines[3 + a] << "\n" << lines[3 + b];
        }
      }
    }
  }
  for (const Row &row : rows) {
    EXPECT_NEAR(row.numbers[6], row.numbers[0] + row.numbers[2] + row.numbers[4], 0.151);
    percentSum += row.numbers[8];
  }
  EXPECT_NEAR(percentSum, 100.0, 17 * 0.05 + 1e-9);
  for (int column = 0; column < 4; column++)
    EXPECT_NEAR(columnSums[column], total.numbers[column], 17 * 0.05 + 0.05);
  double grand = total.numbers[3];

  // The sign and house tables spread the same grand total.
  for (const char *heading : {"       Sign:  Power Rank  Percent  -   Element  Power  Percent",
                              "      House:  Power Rank  Percent  -   Element  Power  Percent"}) {
    SCOPED_TRACE(heading);
    size_t h = 0;
    while (h < lines.size() && lines[h] != heading) h++;
    ASSERT_LT(h + 13, lines.size());
    double sum = 0;
    std::vector<bool> seen(13, false);
    for (int s = 1; s <= 12; s++) {
      Row row = ParseRow(lines[h + s]);
      sum += row.numbers[0];
      int rank = static_cast<int>(row.numbers[1]);
      ASSERT_GE(rank, 1);
      ASSERT_LE(rank, 12);
      EXPECT_FALSE(seen[rank]);
      seen[rank] = true;
    }
    EXPECT_NEAR(sum, grand, 12 * 0.05 + 0.05);
    char totalLine[64];
    std::snprintf(totalLine, sizeof totalLine, "      Total:%7.1f      / 100.0%%", grand);
    EXPECT_EQ(lines[h + 13], totalLine);
  }

  // The aspect balance has a row for every unrestricted object 1..32 (the
  // cusps included), the tension never positive, the sum harmony + tension.
  size_t b = 0;
  while (b < lines.size() && lines[b] != "  Planet:       Harm.     Tens.      Sum      Conj.   Total")
    b++;
  ASSERT_LT(b + 33, lines.size());
  for (int o = 1; o <= 32; o++) {
    const std::string &line = lines[b + o];
    SCOPED_TRACE(line);
    std::string label = line.substr(0, 8);
    EXPECT_EQ(label.substr(label.find_first_not_of(' ')), std::string(objectName[o]).substr(0, 8));
    double harmony, tension, sum, conj, all;
    ASSERT_EQ(std::sscanf(line.c_str() + 9, "%lf %lf %lf %lf %lf", &harmony, &tension, &sum, &conj,
                          &all),
              5);
    EXPECT_LE(tension, 0.0);
    EXPECT_GE(harmony, 0.0);
    EXPECT_NEAR(sum, harmony + tension, 0.151);
    EXPECT_GE(all + 0.2, harmony - tension + conj);
  }
  EXPECT_EQ(lines[b + 33].rfind("   Total:", 0), 0u);
}

}  // namespace
