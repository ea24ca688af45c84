// --sidereal as a user gives it: names the program does not know, the
// option and the s switch given together, the zodiac named in the chart
// header, the JSON chart and chart files (read back with -i), and the list of
// names. Values are checked against the ephemeris library called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <swephexp.h>

#include "support/run_binary.h"

namespace {

constexpr char kChartWords[] = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";
// The chart's moment: 10:30pm in zone 5 west is 3:30 UT the next day.
const double kChartJulianDayUt = 2449950.5 + 3.5 / 24.0;

std::vector<std::string> Chart(const std::string &switches) {
  return Words(std::string(kChartWords) + " " + switches);
}

// The library's true ayanamsa of a moment (the flags of the planets).
double LibraryAyanamsa(int ayanamsa, double julianDayUt) {
  swe_set_sid_mode(ayanamsa, 0.0, 0.0);
  double value = NAN;
  char error[AS_MAXCH] = "";
  EXPECT_GE(swe_get_ayanamsa_ex_ut(julianDayUt, SEFLG_SPEED, &value, error), 0) << error;
  return value;
}

// D:MM'SS" as the header shows an angle with -b0, rounded to the second.
std::string DegreesMinutesSeconds(double deg) {
  long seconds = std::lround(deg * 3600.0);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld'%02ld\"", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

std::string Line(const std::string &text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i <= n && std::getline(in, line);) i++;
  return line;
}

}  // namespace

// Unknown and missing names: the nearest names, status 1, nothing printed.
TEST(SiderealOptionTest, UnknownAndMissingNames) {
  struct Case {
    const char *args;
    const char *err;
  } cases[] = {
      {"--sidereal lahri -v",
       "Zenotar: Unknown sidereal zodiac 'lahri'. Nearest: Lahiri ('--sidereal list' shows them "
       "all).\n"},
      {"--sidereal=galactic -v",
       "Zenotar: Unknown sidereal zodiac 'galactic'. Nearest: Galactic Center (Gil Brand), "
       "Galactic Equator (IAU1958), Galactic Equator, Galactic Equator mid-Mula ('--sidereal "
       "list' shows them all).\n"},
      {"--sidereal 47 -v",
       "Zenotar: There is no sidereal zodiac number 47: the library's are numbered 0 to 46 "
       "('--sidereal list' shows them all).\n"},
      {"--sidereal",
       "Zenotar: --sidereal needs the name of a sidereal zodiac after it ('--sidereal list' "
       "shows them).\n"},
      {"--sidereal= -v",
       "Zenotar: --sidereal needs the name of a sidereal zodiac after it ('--sidereal list' "
       "shows them).\n"},
  };
  for (const Case &c : cases) {
    RunResult r = RunZenotar(Chart(c.args));
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

// The later of --sidereal and the s switch decides, with a note; the format
// letters of the s family leave the named zodiac alone.
TEST(SiderealOptionTest, TheLaterOfTheOptionAndTheSSwitchWins) {
  struct Case {
    const char *args;
    const char *sameAs;  // the run that must print the same
    const char *err;
  } cases[] = {
      {"-s --sidereal lahiri -v", "--sidereal lahiri -v",
       "--sidereal lahiri replaces the sidereal zodiac of an earlier s switch.\n"},
      {"-s 2.5 --sidereal raman -v", "--sidereal raman -v",
       "--sidereal raman replaces the sidereal zodiac of an earlier s switch.\n"},
      {"--sidereal lahiri -s -v", "-s -v",
       "-s replaces the sidereal zodiac Lahiri of an earlier --sidereal.\n"},
      {"--sidereal lahiri -s 2.5 -v", "-s 2.5 -v",
       "-s replaces the sidereal zodiac Lahiri of an earlier --sidereal.\n"},
      {"--sidereal lahiri _s -v", "-v",
       "_s replaces the sidereal zodiac Lahiri of an earlier --sidereal.\n"},
      {"--sidereal lahiri --sidereal fagan -v", "--sidereal fagan -v", ""},
      {"--sidereal lahiri -sd -v", "-sd --sidereal lahiri -v", ""},
  };
  for (const Case &c : cases) {
    RunResult both = RunZenotar(Chart(c.args));
    RunResult alone = RunZenotar(Chart(c.sameAs));
    EXPECT_EQ(both.status, 0) << c.args;
    EXPECT_EQ(both.err, c.err) << c.args;
    EXPECT_EQ(alone.err, "") << c.sameAs;
    EXPECT_EQ(both.out, alone.out) << c.args;
  }
  // The named zodiac is not the own one of -s.
  EXPECT_NE(RunZenotar(Chart("-s -v")).out, RunZenotar(Chart("--sidereal fagan -v")).out);
}

// The header names the zodiac with its ayanamsa at the chart's moment.
TEST(SiderealOptionTest, HeaderNamesTheZodiac) {
  struct Case {
    const char *spelling;
    int ayanamsa;
    const char *name;
  } cases[] = {{"lahiri", 1, "Lahiri"},
               {"Fagan/Bradley", 0, "Fagan/Bradley"},
               {"true-chitra", 27, "True Citra"},
               {"KP", 5, "Krishnamurti"}};
  for (const Case &c : cases) {
    RunResult r = RunZenotar(Chart(std::string("--sidereal ") + c.spelling + " -b0 -v"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Line(r.out, 0),
              "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N");
    EXPECT_EQ(Line(r.out, 1), std::string("Sidereal zodiac ") + c.name + ", ayanamsa " +
                                  DegreesMinutesSeconds(LibraryAyanamsa(c.ayanamsa,
                                                                        kChartJulianDayUt)));
  }
  // Charts combined or shown side by side have one ayanamsa each, or none:
  // only the name is shown.
  const std::string dir = MakeTempDir();
  RunOptions in;
  in.cwd = dir;
  ASSERT_EQ(RunZenotar(Chart("-o a.dat"), in).status, 0);
  ASSERT_EQ(RunZenotar(Words("-qa Jan 1 2000 12:00 0 0E 51N -o b.dat"), in).status, 0);
  for (const char *sw : {"-rc a.dat b.dat", "-r0 a.dat b.dat -v"}) {
    RunResult r = RunZenotar(Words(std::string("--sidereal lahiri ") + sw), in);
    ASSERT_EQ(r.status, 0) << sw << r.err;
    EXPECT_EQ(Line(r.out, 1), "Sidereal zodiac Lahiri") << sw;
  }
  // A tropical chart and one in the own zodiac of -s have no such line.
  for (const char *sw : {"-v", "-s -v"})
    EXPECT_EQ(Line(RunZenotar(Chart(sw)).out, 1).rfind("Body", 0), 0u) << sw;
}

// The JSON chart: the zodiac with its ayanamsa at the chart's moment, and
// every longitude the tropical one less that ayanamsa.
TEST(SiderealOptionTest, JsonNamesTheZodiacAndShiftsEveryLongitude) {
  RunResult sidereal = RunZenotar(Chart("--sidereal true-chitra --json"));
  RunResult tropical = RunZenotar(Chart("--json"));
  ASSERT_EQ(sidereal.status, 0) << sidereal.err;
  nlohmann::json s = nlohmann::json::parse(sidereal.out);
  nlohmann::json t = nlohmann::json::parse(tropical.out);
  ASSERT_TRUE(s.contains("zodiac"));
  EXPECT_FALSE(t.contains("zodiac"));
  const double jd = s["chart"]["julianDayUt"].get<double>();
  EXPECT_NEAR(jd, kChartJulianDayUt, 1e-8);
  EXPECT_EQ(s["zodiac"]["name"], "True Citra");
  EXPECT_EQ(s["zodiac"]["ayanamsa"], 27);
  const double ayanamsaDeg = s["zodiac"]["ayanamsaDeg"].get<double>();
  EXPECT_NEAR(ayanamsaDeg, LibraryAyanamsa(27, jd), 1e-9);
  ASSERT_EQ(s["objects"].size(), t["objects"].size());
  for (size_t i = 0; i < s["objects"].size(); i++) {
    double shifted = t["objects"][i]["longitudeDeg"].get<double>() - ayanamsaDeg;
    shifted -= 360.0 * std::floor(shifted / 360.0);
    double got = s["objects"][i]["longitudeDeg"].get<double>();
    double d = std::fabs(got - shifted);
    EXPECT_LT(std::fmin(d, 360.0 - d), 1e-9) << s["objects"][i]["name"];
  }
}

// A chart file written in a named zodiac keeps it: read back with -i it
// gives the same charts, and written again the same file.
TEST(SiderealOptionTest, ChartFilesKeepTheZodiac) {
  const std::string dir = MakeTempDir();
  RunOptions in;
  in.cwd = dir;
  RunResult write = RunZenotar(Chart("--sidereal true-chitra -o named.dat"), in);
  ASSERT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(ReadFile(dir + "/named.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n"
            "/zi \"\" \"\"\n"
            "--sidereal truecitra\n");
  RunResult read = RunZenotar(Words("-i named.dat -v -a"), in);
  RunResult direct = RunZenotar(Chart("--sidereal true-chitra -v -a"), in);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(read.out, direct.out);
  RunResult again = RunZenotar(Words("-i named.dat -o again.dat"), in);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadFile(dir + "/again.dat"), ReadFile(dir + "/named.dat"));

  // A positions file names it too, and its chart read back says so.
  ASSERT_EQ(RunZenotar(Chart("--sidereal lahiri -o0 positions.dat"), in).status, 0);
  const std::string positions = ReadFile(dir + "/positions.dat");
  EXPECT_EQ(Line(positions, 2), "--sidereal lahiri");
  RunResult back = RunZenotar(Words("-i positions.dat -v"), in);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(Line(back.out, 1), "Sidereal zodiac Lahiri");

  // A tropical chart's file has no such line.
  ASSERT_EQ(RunZenotar(Chart("-o tropical.dat"), in).status, 0);
  EXPECT_EQ(ReadFile(dir + "/tropical.dat").find("sidereal"), std::string::npos);
}

// The list: every name with the library's ayanamsa at the moment it names.
TEST(SiderealOptionTest, ListShowsEveryNameWithItsAyanamsaOfNow) {
  RunResult r = RunZenotar(Words("--sidereal list"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::istringstream in(r.out);
  std::string title, columns;
  std::getline(in, title);
  std::getline(in, columns);
  char month[4];
  int day, year, hour, minute;
  ASSERT_EQ(std::sscanf(title.c_str(),
                        "Sidereal zodiacs of the ephemeris library, with their ayanamsas on %3s "
                        "%d, %d %d:%d UT:",
                        month, &day, &year, &hour, &minute),
            5)
      << title;
  const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int m = 0;
  for (int i = 0; i < 12; i++)
    if (std::string(month) == months[i]) m = i + 1;
  ASSERT_GT(m, 0) << month;
  // The printed minute, within the minute: the offsets move 0.00000003
  // degree a minute.
  const double jd = swe_julday(year, m, day, hour + (minute + 0.5) / 60.0, SE_GREG_CAL);
  EXPECT_EQ(columns, "  #  Name                               Ayanamsa  Also written");
  std::string row;
  int rows = 0;
  while (std::getline(in, row)) {
    int number;
    ASSERT_EQ(std::sscanf(row.c_str(), "%d", &number), 1) << row;
    EXPECT_EQ(number, rows);
    const std::string name = swe_get_ayanamsa_name(number);
    EXPECT_EQ(row.substr(5, name.size()), name) << row;
    double value = std::stod(row.substr(38, 11));
    EXPECT_NEAR(value, LibraryAyanamsa(number, jd), 2e-6) << row;
    rows++;
  }
  EXPECT_EQ(rows, SE_NSIDM_PREDEF);
}
