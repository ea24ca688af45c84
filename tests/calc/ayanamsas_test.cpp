// Named sidereal zodiacs: the names and their lookup, and charts cast in
// them against swetest -sid<N> (run at test time) for the same moment and
// place: the Sun, the Moon and the Ascendant, for a dozen of the library's
// ayanamsas in 1900, 2000 and 2100.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/ayanamsas.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "app/reset_state.h"

namespace {

constexpr double kArcsecondDeg = 1.0 / 3600.0;
// swetest prints ARMC and obliquity to 1e-7 degree; at 51 degrees north that
// moves the Ascendant by up to 0.01".
constexpr double kPrintedDeg = 0.01 * kArcsecondDeg;
// The place: the Greenwich meridian at 51:29N (packed D.MM for the chart
// record, decimal degrees for swetest).
constexpr double kPlaceLatPacked = 51.29;
constexpr double kPlaceLatDeg = 51.0 + 29.0 / 60.0;

// What swetest says about one moment: the Sun, the Moon, the Ascendant, and
// the ARMC and true obliquity its houses were computed from.
struct SweMoment {
  double sunDeg = NAN, moonDeg = NAN, ascDeg = NAN, armcDeg = NAN, oblDeg = NAN;
};

// swetest at a Julian day in UT, sidereal in the library's ayanamsa
// number sid (-1: tropical).
SweMoment Swetest(double julianDayUt, int sid) {
  char command[320];
  std::string sidWord = sid >= 0 ? "-sid" + std::to_string(sid) + " " : "";
  std::snprintf(command, sizeof command,
                "swetest -bj%.8f -ut %s-p01o -house0,%.4f,P -fPl -head -eswe -edir" ZENOTAR_EPHE_DIR
                " 2>/dev/null",
                julianDayUt, sidWord.c_str(), kPlaceLatDeg);
  SweMoment m;
  FILE *pipe = popen(command, "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return m;
  }
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    double v;
    if (std::sscanf(line, "Sun %lf", &v) == 1) m.sunDeg = v;
    else if (std::sscanf(line, "Moon %lf", &v) == 1) m.moonDeg = v;
    else if (std::sscanf(line, "Ascendant %lf", &v) == 1) m.ascDeg = v;
    else if (std::sscanf(line, "ARMC %lf", &v) == 1) m.armcDeg = v;
    else if (std::sscanf(line, "Ecl. Obl. %lf", &v) == 1) m.oblDeg = v;
  }
  pclose(pipe);
  return m;
}

double CastJulianDayUt() { return kDaysPerCentury * cm.t + kJulianEpoch1900; }

// Casts June 15 of a year, 12:00 UT, at the place, in the named zodiac
// (ayanamsa -1: tropical).
void Cast(int year, int ayanamsa, bool files) {
  ResetAllState();
  ApplyRestrictionDefaults();
  us.useEphemerisFiles = files;
  if (ayanamsa >= 0) {
    us.sidereal = true;
    us.namedZodiac = ayanamsa + 1;
  }
  ciChart[kCurrentChart] = MakeChartInfo(6, 15, year, 12.0, 0.0, 0.0, 0.0, kPlaceLatPacked);
  castChart(castOptionsOf(us, is));
}

// The Ascendant of the cast's offset and place at swetest's own ARMC and
// obliquity, so that only the zodiac's offset is compared, not the
// program's sidereal time.
double AscendantAt(const SweMoment &tropical) {
  ScopedValue<ChartMoment> kept(cm);
  cm.ramcRad = tropical.armcDeg * kRadPerDeg;
  cm.obliquityRad = tropical.oblDeg * kRadPerDeg;
  return ascendant();
}

}  // namespace

TEST(AyanamsasTest, NamesInAnyCaseAndPunctuation) {
  struct Case {
    const char *typed;
    int expected;  // the library's number, -1 unknown
  } cases[] = {
      {"lahiri", 1},          {"LAHIRI", 1},          {"fagan-bradley", 0},
      {"Fagan/Bradley", 0},   {"fagan", 0},           {"true-chitra", 27},
      {"True Citra", 27},     {"true_chitrapaksha", 27}, {"Raman", 3},
      {"krishnamurti", 5},    {"KP", 5},              {"\"Vedic\"/Sheoran", 39},
      {"Galact. Center = 0 Sag", 17},                 {"lahiri-1940", 43},
      {"27", 27},             {"0", 0},               {"46", 46},
      {"47", -1},             {"lahri", -1},          {"", -1},
      {"--", -1},             {"27x", -1},
  };
  for (const Case &c : cases) EXPECT_EQ(findAyanamsa(c.typed), c.expected) << c.typed;
}

TEST(AyanamsasTest, EveryLibraryNameFindsItself) {
  for (int i = 0; i < kAyanamsaCount; i++) {
    std::string name = ayanamsaName(i);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(findAyanamsa(name.c_str()), i) << name;
    EXPECT_EQ(findAyanamsa(ayanamsaKey(name.c_str()).c_str()), i) << name;
    for (const std::string &alias : ayanamsaAliases(i)) EXPECT_EQ(findAyanamsa(alias.c_str()), i);
  }
}

TEST(AyanamsasTest, NearestNamesOfUnknownOnes) {
  struct Case {
    const char *typed;
    int first;  // the nearest
  } cases[] = {
      {"lahri", 1}, {"fagen", 0}, {"krishnamurty", 5}, {"truechitr", 27},
      {"yukteswar", 7}, {"babylonian", 9}, {"galactic", 30},
  };
  for (const Case &c : cases) {
    std::vector<int> nearest = nearestAyanamsas(c.typed, 4);
    ASSERT_FALSE(nearest.empty()) << c.typed;
    EXPECT_LE(nearest.size(), 4u);
    EXPECT_EQ(nearest.front(), c.first) << c.typed;
  }
}

// Sun, Moon and Ascendant of charts cast in named zodiacs against swetest
// -sid<N>, to 1 arc second; the tropical cast's Ascendant at swetest's ARMC
// is checked first, so that a wrong ARMC or obliquity cannot hide behind it.
TEST(AyanamsasTest, PositionsAgreeWithSwetestSidereal) {
  // Not J2000, J1900 and B1950: for them the library projects positions onto
  // the ecliptic of their epoch, which no offset can do (the Moon's 5 degrees
  // of latitude make some 1.5" in 1900).
  const int ayanamsas[] = {0, 1, 3, 5, 7, 17, 27, 28, 29, 35, 40, 46};
  const int years[] = {1900, 2000, 2100};
  double worstArcsec = 0.0;
  for (int year : years) {
    Cast(year, -1, true);
    const double jd = CastJulianDayUt();
    const SweMoment tropical = Swetest(jd, -1);
    ASSERT_TRUE(std::isfinite(tropical.armcDeg) && std::isfinite(tropical.oblDeg)) << year;
    EXPECT_NEAR(arcDistance(AscendantAt(tropical), tropical.ascDeg), 0.0, kPrintedDeg) << year;
    for (int a : ayanamsas) {
      SCOPED_TRACE(std::to_string(year) + " " + ayanamsaName(a));
      Cast(year, a, true);
      ASSERT_EQ(CastJulianDayUt(), jd);
      const SweMoment sidereal = Swetest(jd, a);
      ASSERT_TRUE(std::isfinite(sidereal.sunDeg) && std::isfinite(sidereal.moonDeg) &&
                  std::isfinite(sidereal.ascDeg));
      const double errors[] = {arcDistance(cp0.longitude[oSun], sidereal.sunDeg),
                               arcDistance(cp0.longitude[oMoon], sidereal.moonDeg),
                               arcDistance(AscendantAt(tropical), sidereal.ascDeg)};
      const char *what[] = {"Sun", "Moon", "Ascendant"};
      for (int k = 0; k < 3; k++) {
        EXPECT_LT(errors[k], kArcsecondDeg) << what[k];
        worstArcsec = std::fmax(worstArcsec, errors[k] * 3600.0);
      }
    }
  }
  RecordProperty("worstArcsec", std::to_string(worstArcsec));
}

// Without the ephemeris files the planets come from the own formulas, but
// the zodiac's offset is the same.
TEST(AyanamsasTest, OwnFormulasTakeTheSameOffset) {
  for (int a : {0, 1, 27}) {
    for (int year : {1900, 2000, 2100}) {
      Cast(year, a, true);
      const double withFiles = cm.siderealOffsetDeg;
      const double ascWithFiles = cm.ascendantDeg;
      Cast(year, a, false);
      EXPECT_EQ(cm.siderealOffsetDeg, withFiles) << a << " " << year;
      EXPECT_EQ(cm.ascendantDeg, ascWithFiles) << a << " " << year;
    }
  }
}
