// Tests of the ephemeris library adapter: body and star positions against
// swetest (the Swiss Ephemeris' own test program, run at test time), the
// library's data path, the star file look-up and the library stage of
// planet casting.
#include "calc/ephemeris.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/reporting.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "app/reset_state.h"

namespace {

constexpr double kArcsec = kArcsecDeg;

// One line of swetest output split at its commas, blanks trimmed.
using Fields = std::vector<std::string>;

std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Runs swetest with the library's own data files; returns the data lines
// (those starting with a digit), split at commas.
std::vector<Fields> RunSwetest(const std::string &args) {
  std::string command = "swetest " + args + " -head -g, -edir" ZENOTAR_EPHE_DIR " 2>&1";
  std::vector<Fields> rows;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return rows;
  }
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    if (line[0] < '0' || line[0] > '9') continue;
    Fields f;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, ',')) f.push_back(Trim(item));
    rows.push_back(f);
  }
  int status = pclose(pipe);
  if (rows.empty()) ADD_FAILURE() << "no output from " << command << " (status " << status << ")";
  return rows;
}

double Num(const std::string &s) { return std::strtod(s.c_str(), nullptr); }

// Chart object of a library body number as swetest prints it; the node
// (10 mean, 11 true) also tells which node setting the object needs.
int ObjectOfBody(int body, bool *trueNode) {
  *trueNode = body == 11;
  if (body == 0) return oSun;
  if (body >= 1 && body <= 9) return body + 1;
  if (body == 10 || body == 11) return oNode;
  if (body == 12) return oLilith;
  if (body == 14) return oSun;  // the Earth, asked heliocentrically as object 1
  if (body == 15) return oChiron;
  if (body >= 17 && body <= 20) return body - 5;
  if (body >= 40 && body <= 47) return body - 7;
  return -1;
}

double AngleDiffDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

class EphemerisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
  }
};

// Sweeps of moments, each checked body by body against swetest.
struct BodySweep {
  const char *id;
  const char *swetestArgs;    // moments, bodies and centre for swetest
  bool heliocentric;
  double positionTolDeg;      // longitude and latitude
  double speedTolDegPerDay;
  double distanceTolRel;      // relative
};

const BodySweep kBodySweeps[] = {
    // 300 moments, 1800 Jan 1 to 2395, at irregular times of day: the span
    // of the library's data files.
    {"geocentric 1800..2400",
     "-bj2378500.137 -ut -n300 -s727.3913 -p0123456789DFGHImtAJKLMNOPQ -fJplbsR -eswe",
     false, 0.01 * kArcsec, 0.01 * kArcsec, 1e-9},
    // The twentieth century densely, where delta T is measured.
    {"geocentric 1900..2000",
     "-bj2415021.71 -ut -n80 -s456.61 -p0123456789DFGHImtAJKLMNOPQ -fJplbsR -eswe", false,
     0.01 * kArcsec, 0.01 * kArcsec, 1e-9},
    {"heliocentric 1800..2400",
     "-bj2378600.42 -ut -n60 -s3650.77 -hel -pC23456789DFGHIJKLMNOPQ -fJplbsR -eswe", true,
     0.01 * kArcsec, 0.01 * kArcsec, 1e-9},
    // Before the files begin the library falls back to its analytic
    // planetary theory: planets, the Moon, node, apogee and uranian bodies.
    // There the library's speeds of the Moon and the true node depend
    // slightly on what it computed before, so swetest's differ a little.
    {"geocentric 1500, analytic",
     "-bj2268932.3 -ut -n5 -s17.3 -p0123456789mtAJKLMNOPQ -fJplbsR -eswe", false,
     0.05 * kArcsec, 0.5 * kArcsec, 1e-5},
};

TEST_F(EphemerisTest, BodiesMatchSwetest) {
  for (const BodySweep &sweep : kBodySweeps) {
    SCOPED_TRACE(sweep.id);
    std::vector<Fields> rows = RunSwetest(sweep.swetestArgs);
    int checked = 0;
    for (const Fields &f : rows) {
      ASSERT_EQ(f.size(), 6u) << "unexpected swetest line";
      bool trueNode;
      int body = std::atoi(f[1].c_str());
      int obj = ObjectOfBody(body, &trueNode);
      ASSERT_GE(obj, 0) << "body " << body;
      us.trueNode = trueNode;
      double jd = Num(f[0]), lon, lat, speed, dist;
      SCOPED_TRACE("JD " + f[0] + " body " + f[1]);
      ASSERT_TRUE(bodyPosition(obj, jd, sweep.heliocentric, &lon, &lat, &speed, &dist));
      EXPECT_NEAR(AngleDiffDeg(lon, Num(f[2])), 0.0, sweep.positionTolDeg);
      EXPECT_NEAR(lat, Num(f[3]), sweep.positionTolDeg);
      EXPECT_NEAR(speed, Num(f[4]), sweep.speedTolDegPerDay);
      EXPECT_NEAR(dist, Num(f[5]), sweep.distanceTolRel * Num(f[5]) + 1e-9);
      checked++;
    }
    EXPECT_GT(checked, 0);
  }
}

}  // namespace

namespace {

// Objects the library does not deliver, and bodies it cannot compute.
struct DeliveryCase {
  const char *id;
  int obj;
  double julianDayUt;
  bool heliocentric;
  bool delivered;
};

const DeliveryCase kDeliveryCases[] = {
    {"Earth has no body of its own", oEarth, 2451545.0, false, false},
    {"Fortune is computed by casting", oFortune, 2451545.0, false, false},
    {"Ascendant", oAscendant, 2451545.0, false, false},
    {"Proserpina is never asked of the library", oLastUranian, 2451545.0, false, false},
    {"a star is not a body", kFirstStar, 2451545.0, false, false},
    {"out of range below", -1, 2451545.0, false, false},
    {"out of range above", kObjectCount, 2451545.0, false, false},
    {"the node seen from the Sun", oNode, 2451545.0, true, false},
    {"Lilith seen from the Sun", oLilith, 2451545.0, true, false},
    {"the Sun heliocentric is the Earth", oSun, 2451545.0, true, true},
    // 1500 Jan 1: before the asteroid file; planets come from the analytic
    // theory, the asteroids not at all.
    {"Mars in 1500", oMars, 2268932.5, false, true},
    {"Pluto in 1500", oPluto, 2268932.5, false, true},
    {"Cupido in 1500", oFirstUranian, 2268932.5, false, true},
    {"Chiron in 1500", oChiron, 2268932.5, false, false},
    {"Ceres in 1500", oCeres, 2268932.5, false, false},
    {"Pallas in 1500", oPallas, 2268932.5, false, false},
    {"Juno in 1500", oJuno, 2268932.5, false, false},
    {"Vesta in 1500", oVesta, 2268932.5, false, false},
    {"Vesta in 1800", oVesta, 2378500.0, false, true},
    {"Vesta in 2399", oVesta, 2597500.0, false, true},
};

TEST_F(EphemerisTest, DeliversOnlyWhatTheLibraryHas) {
  for (const DeliveryCase &c : kDeliveryCases) {
    SCOPED_TRACE(c.id);
    double lon = -1, lat = -1, speed = -1, dist = -1;
    EXPECT_EQ(bodyPosition(c.obj, c.julianDayUt, c.heliocentric, &lon, &lat, &speed, &dist),
              c.delivered);
    if (c.delivered) {
      EXPECT_GE(lon, 0.0);
      EXPECT_LT(lon, 360.0);
      EXPECT_GT(dist, 0.0);
    }
  }
}

// The bounds of speed that tell a damaged file: the library's own answers,
// from its files between 1800 and 2400 and from its formulas over the rest
// of its years, never fall outside them.
std::vector<std::string> errorsSeen;
void NoteError(const char *message) { errorsSeen.push_back(message); }

TEST_F(EphemerisTest, EverySpeedOverTheYearsIsPossible) {
  ErrorSink before = SetErrorSink(NoteError);
  errorsSeen.clear();
  struct Span {
    double firstJd, lastJd, stepDays;
  } spans[] = {
      {-3026613.5, 7857131.5, 1111.1},  // 13000 BC to AD 16800: all it may have
      {2378496.5, 2597641.5, 29.3},     // 1800 to 2400, the files
  };
  int asked = 0, delivered = 0;
  for (const Span &span : spans)
    for (double jd = span.firstJd; jd <= span.lastJd; jd += span.stepDays)
      for (int obj = oSun; obj <= oPluto; obj++) {
        double lon, lat, speed, dist;
        asked++;
        if (bodyPosition(obj, jd, false, &lon, &lat, &speed, &dist)) delivered++;
        if (!errorsSeen.empty()) break;
      }
  SetErrorSink(before);
  EXPECT_EQ(errorsSeen, std::vector<std::string>());
  // Beyond its formulas' 6,000 years the library has nothing to give; the
  // rest of the sweep is checked.
  EXPECT_GT(delivered, asked / 2);
}

// Stars against swetest, which finds them by name in the library's file.
struct StarSweep {
  const char *id;
  int starNumber;
  const char *swetestName;
};

const StarSweep kStarSweeps[] = {
    {"Achernar, the catalogue's first star", 1, "Achernar"},
    {"Regulus", 26, "Regulus"},
    {"Spica", 32, "Spica"},
    {"Galactic Center", 73, "Gal.Center"},
};

TEST_F(EphemerisTest, StarsMatchSwetest) {
  for (const StarSweep &sweep : kStarSweeps) {
    SCOPED_TRACE(sweep.id);
    // Seven moments from 1800 to 2390.
    std::vector<Fields> rows = RunSwetest(std::string("-bj2378500.137 -ut -n7 -s35791.3 -pf -xf") +
                                          sweep.swetestName + " -fJPlbs -eswe");
    EXPECT_EQ(rows.size(), 7u);
    for (const Fields &f : rows) {
      ASSERT_EQ(f.size(), 6u);
      SCOPED_TRACE("JD " + f[0]);
      double lon, lat;
      ASSERT_TRUE(starPosition(sweep.starNumber, Num(f[0]), &lon, &lat));
      EXPECT_NEAR(AngleDiffDeg(lon, Num(f[3])), 0.0, 0.01 * kArcsec);
      EXPECT_NEAR(lat, Num(f[4]), 0.01 * kArcsec);
      EXPECT_EQ(starDesignation[sweep.starNumber - 1], f[2]);
    }
  }
}

// Every catalogue star must come back as itself: at J2000 the library's
// position lies where the catalogue's J2000 place puts it, apart from
// nutation and aberration (under an arc minute) and where the catalogue's
// place is coarse.
TEST_F(EphemerisTest, EveryCatalogueStarIsFoundAsItself) {
  struct Coarse {
    int starNumber;
    double tolDeg;
    const char *why;
  };
  const Coarse kCoarse[] = {
      {4, 30 * kArcminDeg, "Alcyone's catalogue place is 23' off"},
      {47, 10 * kArcminDeg, "the Andromeda galaxy's place is rounded"},
      {74, 45 * kArcminDeg, "the apex is given to the nearest minute of time"},
  };
  const double obliquityJ2000 = 23.4392911 * kRadPerDeg;
  for (int n = 1; n <= kStarCount; n++) {
    SCOPED_TRACE(std::string(objectName[kFirstStar + n - 1]) + " (star " + std::to_string(n) + ")");
    double tol = 2 * kArcminDeg;
    for (const Coarse &c : kCoarse)
      if (c.starNumber == n) tol = c.tolDeg;
    double ra = starRightAscensionDeg(n - 1) * kRadPerDeg;
    double dec = starDeclinationDeg(n - 1) * kRadPerDeg;
    double catLon = norm360(std::atan2(std::sin(ra) * std::cos(obliquityJ2000) +
                                           std::tan(dec) * std::sin(obliquityJ2000),
                                       std::cos(ra)) *
                            kDegPerRad);
    double catLat = std::asin(std::sin(dec) * std::cos(obliquityJ2000) -
                              std::cos(dec) * std::sin(obliquityJ2000) * std::sin(ra)) *
                    kDegPerRad;
    double lon, lat;
    ASSERT_TRUE(starPosition(n, 2451545.0, &lon, &lat));
    EXPECT_NEAR(AngleDiffDeg(lon, catLon) * std::cos(catLat * kRadPerDeg), 0.0, tol);
    EXPECT_NEAR(lat, catLat, tol);
  }
}

// Names, designations and magnitudes taken from the library's star file
// (/usr/share/libswe/ephe/sefstars.txt).
struct StarNameCase {
  int starNumber;
  const char *name;
  const char *designation;
  double magnitude;
  const char *why;
};

const StarNameCase kStarNameCases[] = {
    {1, "Achernar", "alEri", 0.46, "same name in both"},
    {3, "Zeta Retic.", "ze-1Ret", 5.54, "the file gives no name: the catalogue's stays"},
    {4, "Alcyone", "etTau", 2.87, "the magnitude is the file's"},
    {16, "Sirius", "alCMa", -1.46, "a negative magnitude"},
    {22, "Suhail al Mu", "ga-2Vel", 1.83, "the file's long name cut to 12"},
    {28, "Acrux", "alCru", 0.81, "designation spelled as in the file"},
    {36, "Toliman", "alCen", -0.10, "one of several names of alpha Centauri"},
    {65, "Unukalhai", "alSer", 2.63, "the file's spelling"},
    {73, "Gal. Center", "SgrA*", 9.99, "no brightness: the catalogue's 9.99"},
};

TEST_F(EphemerisTest, StarNamesComeFromTheFile) {
  for (const StarNameCase &c : kStarNameCases) {
    SCOPED_TRACE(c.why);
    double lon, lat;
    ASSERT_TRUE(starPosition(c.starNumber, 2451545.0, &lon, &lat));
    EXPECT_STREQ(objectName[kFirstStar + c.starNumber - 1], c.name);
    EXPECT_STREQ(starDesignation[c.starNumber - 1], c.designation);
    EXPECT_NEAR(starMagnitude[c.starNumber - 1], c.magnitude, 0.005);
  }
  double lon, lat;
  EXPECT_FALSE(starPosition(0, 2451545.0, &lon, &lat));
  EXPECT_FALSE(starPosition(kStarCount + 1, 2451545.0, &lon, &lat));
}

// The library's data path is fixed on first use and its star file is read
// once, so these run in a fresh process each.
class EphemerisFreshProcessTest : public EphemerisTest {
 protected:
  void SetUp() override {
    EphemerisTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char *var : {"ZENO5.41D", "ZENOTAR", "ZENO", "SE_EPHE_PATH"}) unsetenv(var);
  }
};

// A star file holding Regulus only (its place from the library's own
// file), and the same with Regulus moved by twelve hours of right
// ascension, to tell which file the library read.
const char kRegulusOnly[] =
    "# test star file\n"
    "Regulus    ,alLeo,ICRS,10,08,22.31099,+11,58,01.9516,-248.73,5.59,5.9,41.13,1.4, 12, 2149\n";
const char kRegulusMoved[] =
    "Regulus    ,alLeo,ICRS,22,08,22.31099,-11,58,01.9516,0,0,0,41.13,1.4, 12, 2149\n";

int CheckMissingStar(bool showSeconds) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/" + kStarFileName, kRegulusOnly);
  if (chdir(dir.c_str()) != 0) return 3;
  us.showSeconds = showSeconds;
  double lon = 0, lat = 0;
  if (starPosition(1, 2451545.0, &lon, &lat)) return 1;  // Achernar is not in this file
  if (std::strcmp(objectName[kFirstStar], "Achernar") != 0) return 2;
  if (!starPosition(26, 2451545.0, &lon, &lat)) return 4;
  if (std::fabs(AngleDiffDeg(lon, 149.8292)) > 0.01) return 5;
  return 0;
}

TEST_F(EphemerisFreshProcessTest, MissingStarFailsWithWarningUnderSeconds) {
  EXPECT_EXIT(std::exit(CheckMissingStar(true)), ::testing::ExitedWithCode(0),
              "Ephemeris file sefstars.txt is damaged at position 1\\.");
}

int CheckMissingStarSilent() {
  std::string errFile = MakeTempDir() + "/stderr.txt";
  if (!std::freopen(errFile.c_str(), "w", stderr)) return 20;
  int result = CheckMissingStar(false);
  std::fflush(stderr);
  if (ReadFile(errFile).find("Ephemeris file") != std::string::npos) return 21;
  return result;
}

TEST_F(EphemerisFreshProcessTest, MissingStarFailsSilentlyOtherwise) {
  EXPECT_EXIT(std::exit(CheckMissingStarSilent()), ::testing::ExitedWithCode(0), "");
}

int CheckDataPath() {
  std::string cwd = MakeTempDir(), zenotar = MakeTempDir();
  WriteFile(zenotar + "/" + kStarFileName, kRegulusMoved);
  if (chdir(cwd.c_str()) != 0) return 10;
  setenv("ZENO5.41D", "/nonexistent/versioned", 1);
  setenv("ZENOTAR", zenotar.c_str(), 1);
  setenv("ZENO", "", 1);  // empty: left out
  const std::string expected = ".;/nonexistent/versioned;" + zenotar +
                               ";" ZENOTAR_DATA_DIR ";" ZENOTAR_EPHE_DIR;
  double lon, lat;
  if (!starPosition(26, 2451545.0, &lon, &lat)) return 1;
  if (libraryDataPath() != expected) return 2;
  // The file in ZENOTAR's directory comes before the library's own.
  if (std::fabs(AngleDiffDeg(lon, 149.8292)) < 90.0) return 3;
  // Found through the library's own directory, still.
  double speed, dist;
  if (!bodyPosition(oVesta, 2451545.0, false, &lon, &lat, &speed, &dist)) return 4;
  // Changed afterwards: the library keeps looking where it did.
  setenv("ZENO", "/nonexistent/later", 1);
  if (buildLibraryDataPath().find("/nonexistent/later") == std::string::npos) return 5;
  if (!bodyPosition(oMars, 2451545.0, false, &lon, &lat, &speed, &dist)) return 6;
  if (libraryDataPath() != expected) return 7;
  std::string found;
  if (!starFileFound(&found) || found != zenotar + "/" + kStarFileName) return 8;
  return 0;
}

TEST_F(EphemerisFreshProcessTest, DataPathIsSetOnceFromTheEnvironment) {
  EXPECT_EXIT(std::exit(CheckDataPath()), ::testing::ExitedWithCode(0), "");
}

// A directory too long for the library's path buffer is left out rather
// than making the library drop the whole list.
int CheckLongDirectory() {
  std::string longDir = "/" + std::string(300, 'x');
  setenv("ZENOTAR", longDir.c_str(), 1);
  setenv("ZENO", "/nonexistent/short", 1);
  std::string path = buildLibraryDataPath();
  if (path != ".;/nonexistent/short;" ZENOTAR_DATA_DIR ";" ZENOTAR_EPHE_DIR) return 1;
  if (libraryDataPath() != path) return 2;
  double lon, lat, speed, dist;
  if (!bodyPosition(oCeres, 2451545.0, false, &lon, &lat, &speed, &dist)) return 3;
  return 0;
}

TEST_F(EphemerisFreshProcessTest, OverlongDirectoryIsLeftOut) {
  EXPECT_EXIT(std::exit(CheckLongDirectory()), ::testing::ExitedWithCode(0), "");
}

TEST_F(EphemerisTest, StarFileIsFoundInTheLibraryDirectory) {
  std::string found;
  ASSERT_TRUE(starFileFound(&found));
  FILE *f = std::fopen(found.c_str(), "r");
  ASSERT_NE(f, nullptr) << found;
  std::fclose(f);
}

}  // namespace

namespace {

// The library stage of casting, on cp0 and spaceXYZ.
class LibraryStageTest : public EphemerisTest {
 protected:
  static constexpr double kSentinelLon = 123.25, kSentinelLat = 7.5, kSentinelVel = 9.0;

  void SetUp() override {
    EphemerisTest::SetUp();
    std::memset(restrictObject, 0, sizeof restrictObject);
    for (int i = 0; i < kObjectCount; i++) {
      cp0.longitude[i] = kSentinelLon;
      cp0.latitude[i] = kSentinelLat;
      cp0.velocity[i] = kSentinelVel;
    }
    for (int i = 0; i <= kLastPlanetLike; i++)
      for (int k = 0; k < 3; k++) spaceXYZ[i][k] = 1000.0 + i;
  }
  static void SetMoment(double julianDayUt, double siderealOffsetDeg) {
    cm.t = (julianDayUt - kJulianEpoch1900) / kDaysPerCentury;
    cm.siderealOffsetDeg = siderealOffsetDeg;
  }
  static void ExpectUntouched(int obj) {
    SCOPED_TRACE("object " + std::to_string(obj) + " keeps its value");
    EXPECT_EQ(cp0.longitude[obj], kSentinelLon);
    EXPECT_EQ(cp0.latitude[obj], kSentinelLat);
    EXPECT_EQ(cp0.velocity[obj], kSentinelVel);
    if (obj <= kLastPlanetLike) {
      EXPECT_EQ(spaceXYZ[obj][0], 1000.0 + obj);
    }
  }
  static void ExpectZero(int obj) {
    SCOPED_TRACE("object " + std::to_string(obj) + " at the origin");
    EXPECT_EQ(cp0.longitude[obj], 0.0);
    EXPECT_EQ(cp0.latitude[obj], 0.0);
    EXPECT_EQ(cp0.velocity[obj], 0.0);
    for (int k = 0; k < 3; k++) EXPECT_EQ(spaceXYZ[obj][k], 0.0);
  }
  // The stored values of obj against a swetest line (jd, body, lon, lat,
  // speed, distance); the rectangular place is in the tropical frame.
  static void ExpectMatches(int obj, const Fields &f, double offsetDeg, double posTolDeg,
                            bool checkSpeed = true, double distTolRel = 1e-8) {
    SCOPED_TRACE("object " + std::to_string(obj) + " against swetest body " + f[1]);
    EXPECT_NEAR(AngleDiffDeg(cp0.longitude[obj], Num(f[2]) + offsetDeg), 0.0, posTolDeg);
    EXPECT_GE(cp0.longitude[obj], 0.0);
    EXPECT_LT(cp0.longitude[obj], 360.0);
    EXPECT_NEAR(cp0.latitude[obj], Num(f[3]), posTolDeg);
    if (checkSpeed) {
      EXPECT_NEAR(cp0.velocity[obj], Num(f[4]) * kRadPerDeg, 0.01 * kArcsec * kRadPerDeg);
    }
    const double *p = spaceXYZ[obj];
    double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    EXPECT_NEAR(r, Num(f[5]), distTolRel * Num(f[5]) + 1e-9);  // printed to 1e-9 AU
    EXPECT_NEAR(AngleDiffDeg(std::atan2(p[1], p[0]) * kDegPerRad, Num(f[2])), 0.0, posTolDeg);
    EXPECT_NEAR(std::asin(p[2] / r) * kDegPerRad, Num(f[3]), posTolDeg);
  }
};

TEST_F(LibraryStageTest, GeocentricChartTakesEveryDeliveredBody) {
  const double jd = 2450000.3, offset = -23.8;
  SetMoment(jd, offset);
  restrictObject[oMoon] = 1;     // the Sun and Moon are computed in any case
  restrictObject[oJupiter] = 1;  // a restricted planet is not
  computeLibraryPlanets();
  std::vector<Fields> rows =
      RunSwetest("-bj2450000.3 -ut -p0123456789DFGHImAJKLMNOPQ -fJplbsR -eswe");
  int matched = 0;
  for (const Fields &f : rows) {
    bool trueNode;
    int obj = ObjectOfBody(std::atoi(f[1].c_str()), &trueNode);
    if (obj == oJupiter) continue;
    ExpectMatches(obj, f, offset, 0.01 * kArcsec);
    matched++;
  }
  EXPECT_EQ(matched, 24);
  for (int obj : {int(oEarth), int(oJupiter), int(oFortune), int(oAscendant), int(oMidheaven),
                  int(oLastCusp), int(oLastUranian), kFirstStar})
    ExpectUntouched(obj);
}

TEST_F(LibraryStageTest, RestrictedUraniansAreNotAsked) {
  SetMoment(2450000.3, 0.0);
  for (int i = oFirstUranian; i <= oLastUranian; i++) restrictObject[i] = 1;
  us.trueNode = true;
  computeLibraryPlanets();
  for (int i = oFirstUranian; i <= oLastUranian; i++) ExpectUntouched(i);
  std::vector<Fields> rows = RunSwetest("-bj2450000.3 -ut -pt -fJplbsR -eswe");
  ASSERT_EQ(rows.size(), 1u);
  ExpectMatches(oNode, rows[0], 0.0, 0.01 * kArcsec);
}

TEST_F(LibraryStageTest, NothingWithoutEphemerisFiles) {
  SetMoment(2450000.3, 0.0);
  us.useEphemerisFiles = false;
  computeLibraryPlanets();
  for (int obj = 0; obj < kObjectCount; obj++) ExpectUntouched(obj);
}

TEST_F(LibraryStageTest, HeliocentricChartPutsTheEarthInTheSunsPlace) {
  const double jd = 2380000.42;
  SetMoment(jd, 0.0);
  us.centerObject = oSun;
  computeLibraryPlanets();
  std::vector<Fields> helio =
      RunSwetest("-bj2380000.42 -ut -hel -pC123456789DFGHIJKLMNOPQ -fJplbsR -eswe");
  int matched = 0;
  for (const Fields &f : helio) {
    int body = std::atoi(f[1].c_str());
    bool trueNode;
    int obj = body == 14 ? oEarth : ObjectOfBody(body, &trueNode);
    ExpectMatches(obj, f, 0.0, 0.01 * kArcsec);
    matched++;
  }
  EXPECT_EQ(matched, 23);
  ExpectZero(oSun);
  // The node and Lilith stay points of the Moon's orbit seen from the Earth.
  std::vector<Fields> geo = RunSwetest("-bj2380000.42 -ut -pmA -fJplbsR -eswe");
  ASSERT_EQ(geo.size(), 2u);
  ExpectMatches(oNode, geo[0], 0.0, 0.01 * kArcsec);
  ExpectMatches(oLilith, geo[1], 0.0, 0.01 * kArcsec);
}

TEST_F(LibraryStageTest, PlanetCentredChartIsReCentredOnTheCentre) {
  const double jd = 2450000.3;
  SetMoment(jd, 0.0);
  us.centerObject = oMars;
  computeLibraryPlanets();
  // swetest's Mars-centred places are apparent ones as seen from Mars; the
  // re-centred heliocentric ones differ by aberration and light time.
  const double tolDeg = 1.0 * kArcminDeg;
  std::vector<Fields> fromMars = RunSwetest("-bj2450000.3 -ut -pc4 -p012356789DFGHI -fJplbsR -eswe");
  std::vector<Fields> helio = RunSwetest("-bj2450000.3 -ut -hel -pC12356789DFGHIJKLMNOPQ -fJplbsR -eswe");
  std::map<int, Fields> helioOf;
  for (const Fields &f : helio) helioOf[std::atoi(f[1].c_str())] = f;
  int matched = 0;
  for (const Fields &f : fromMars) {
    int body = std::atoi(f[1].c_str());
    bool trueNode;
    int obj = ObjectOfBody(body, &trueNode);
    ExpectMatches(obj, f, 0.0, tolDeg, false, 1e-3);
    // Velocities stay heliocentric; the Sun's is zero.
    ASSERT_TRUE(body == 0 || helioOf.count(body)) << "body " << body;
    double helioSpeed = body == 0 ? 0.0 : Num(helioOf[body][4]);
    EXPECT_NEAR(cp0.velocity[obj], helioSpeed * kRadPerDeg, 0.01 * kArcsec * kRadPerDeg)
        << "object " << obj;
    matched++;
  }
  EXPECT_EQ(matched, 14);
  ExpectZero(oMars);
  // The Earth seen from Mars: its heliocentric place plus the Sun's as seen
  // from Mars.
  ASSERT_TRUE(helioOf.count(14));
  const Fields &earth = helioOf[14], &sun = fromMars[0];
  double ex, ey, ez, sx, sy, sz;
  sphericalToRect(Num(earth[5]), Num(earth[2]), Num(earth[3]), &ex, &ey, &ez);
  sphericalToRect(Num(sun[5]), Num(sun[2]), Num(sun[3]), &sx, &sy, &sz);
  EXPECT_NEAR(AngleDiffDeg(cp0.longitude[oEarth], std::atan2(ey + sy, ex + sx) * kDegPerRad), 0.0,
              tolDeg);
  // Uranian bodies stay heliocentric in this stage.
  for (int body = 40; body <= 47; body++) {
    ASSERT_TRUE(helioOf.count(body)) << "body " << body;
    bool trueNode;
    ExpectMatches(ObjectOfBody(body, &trueNode), helioOf[body], 0.0, 0.01 * kArcsec);
  }
}

TEST_F(LibraryStageTest, UndeliveredBodiesKeepTheirOwnCentredValues) {
  // 1500: the asteroids are missing and keep what the own formulas left.
  SetMoment(2268932.5, 0.0);
  us.centerObject = oMars;
  computeLibraryPlanets();
  for (int obj = oChiron; obj <= oVesta; obj++) ExpectUntouched(obj);
  ExpectZero(oMars);
  EXPECT_NE(cp0.longitude[oJupiter], kSentinelLon);
}

TEST_F(LibraryStageTest, CentreWithoutLibraryBodyUsesTheOwnPlace) {
  // Proserpina has no library body. The own formulas leave the Sun as seen
  // from the centre, here a centre at (70, 30, 2) AU.
  SetMoment(2450000.3, 0.0);
  us.centerObject = oLastUranian;
  spaceXYZ[oSun][0] = -70.0;
  spaceXYZ[oSun][1] = -30.0;
  spaceXYZ[oSun][2] = -2.0;
  computeLibraryPlanets();
  std::vector<Fields> helio = RunSwetest("-bj2450000.3 -ut -hel -pC -fJplbsR -eswe");
  ASSERT_EQ(helio.size(), 1u);
  double ex, ey, ez;
  sphericalToRect(Num(helio[0][5]), Num(helio[0][2]), Num(helio[0][3]), &ex, &ey, &ez);
  EXPECT_NEAR(spaceXYZ[oEarth][0], ex - 70.0, 1e-8);
  EXPECT_NEAR(spaceXYZ[oEarth][1], ey - 30.0, 1e-8);
  EXPECT_NEAR(spaceXYZ[oEarth][2], ez - 2.0, 1e-8);
  EXPECT_NEAR(cp0.longitude[oEarth],
              norm360(std::atan2(ey - 30.0, ex - 70.0) * kDegPerRad), 1e-9);
  EXPECT_NEAR(cp0.longitude[oSun], norm360(std::atan2(-30.0, -70.0) * kDegPerRad), 1e-9);
  ExpectZero(oLastUranian);
}

}  // namespace
