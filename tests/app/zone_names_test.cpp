// Zone names where the program reads a zone: the _qa and _qb zone words, _z
// and the charts after it, the zone prompt, chart files, and "now".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/packed.h"
#include "core/settings.h"
#include "calc/tables.h"
#include "app/chart_input.h"
#include "app/switches.h"
#include "support/run_binary.h"
#include "support/zdump.h"

namespace {

// A temporary directory removed with its files at the end of the test.
struct TempDir {
  std::string path = MakeTempDir();
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::string TimeWord(int hour, int minute) {
  return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

struct CastCase {
  const char *id;
  const char *zone;
  int year, month, day, hour, minute;
  const char *warning;  // standard error of the named chart
};

// The chart cast with a zone name equals the chart typed with the zone and
// daylight offset that zdump's listing of the database gives for that clock
// time (at the moved clock time for a skipped one).
TEST(ZoneNames, NamedChartEqualsTheChartTypedWithZdumpsOffsets) {
  const CastCase cases[] = {
      {"paris-1945", "Europe/Paris", 1945, 7, 1, 12, 0, ""},
      {"new-york-2007", "America/New_York", 2007, 3, 20, 12, 0, ""},
      {"kolkata", "Asia/Kolkata", 1990, 11, 3, 5, 45, ""},
      {"lord-howe", "Australia/Lord_Howe", 2021, 1, 1, 12, 0, ""},
      {"kiritimati", "Pacific/Kiritimati", 2021, 1, 1, 23, 30, ""},
      {"berlin-skipped", "Europe/Berlin", 2021, 3, 28, 2, 30,
       "The clock time 2:30 of 2021-03-28 does not exist in Europe/Berlin: the clocks went from "
       "+1:00 to +2:00. Using the shifted time 3:30 at +2:00.\n"},
      {"berlin-repeated", "Europe/Berlin", 2021, 10, 31, 2, 30,
       "The clock time 2:30 of 2021-10-31 happens twice in Europe/Berlin: at +2:00 and at +1:00. "
       "Using the standard time reading at +1:00.\n"},
  };
  for (const CastCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string command;
    std::vector<ZdumpPeriod> periods = ZdumpPeriods(c.zone, c.year + 2, &command);
    ASSERT_FALSE(periods.empty()) << command;
    ZdumpReading truth = ZdumpRead(periods, LocalSeconds(c.year, c.month, c.day, c.hour, c.minute));
    int64_t moved = truth.movedLocal - LocalSeconds(c.year, c.month, c.day, 0, 0);
    ASSERT_GE(moved, 0);
    ASSERT_LT(moved, 86400);

    const std::string date[] = {std::to_string(c.month), std::to_string(c.day),
                                std::to_string(c.year)};
    RunResult named = RunZenotar({"-qa", date[0], date[1], date[2], TimeWord(c.hour, c.minute),
                                  c.zone, "2E20", "48N52", "-v", "-a"});
    RunResult typed = RunZenotar(
        {"-qb", date[0], date[1], date[2],
         TimeWord(static_cast<int>(moved / 3600), static_cast<int>(moved / 60 % 60)),
         ZoneWord(truth.period.gmtoffSec - truth.period.standardSec),
         ZoneWord(-truth.period.standardSec), "2E20", "48N52", "-v", "-a"});
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(named.err, c.warning);
    EXPECT_EQ(typed.err, "");
    EXPECT_GT(named.out.size(), 1000u);
    EXPECT_EQ(named.out, typed.out) << command;
  }
}

TEST(ZoneNames, HeaderShowsTheOffsetReadForTheDate) {
  struct Case {
    const char *id;
    std::vector<std::string> args;
    const char *header;  // the chart's first line
  } cases[] = {
      {"new-york-2006", {"-qa", "4", "1", "2006", "12:00", "America/New_York", "74W00", "40N43"},
       "Zenotar 5.41D chart for Sat Apr  1, 2006 12:00pm (ST -5:00 GMT)"},
      {"new-york-2007", {"-qa", "3", "20", "2007", "12:00", "America/New_York", "74W00", "40N43"},
       "Zenotar 5.41D chart for Tue Mar 20, 2007 12:00pm (DT -5:00 GMT)"},
      // Half an hour of daylight saving is "A", another offset.
      {"lord-howe", {"-qa", "1", "1", "2021", "12:00", "Australia/Lord_Howe", "159E05", "31S33"},
       "Zenotar 5.41D chart for Fri Jan  1, 2021 12:00pm (AT +10:30 GMT)"},
      // The daylight word of _qb gives way to the name's.
      {"qb", {"-qb", "7", "1", "2021", "12:00", "0", "Europe/Paris", "2E20", "48N52"},
       "Zenotar 5.41D chart for Thu Jul  1, 2021 12:00pm (DT +1:00 GMT)"},
      // _z names the zone of the charts after it, each read for its own date.
      {"z-then-q-summer", {"-z", "America/New_York", "-q", "7", "4", "1976", "9:00"},
       "Zenotar 5.41D chart for Sun Jul  4, 1976  9:00am (DT -5:00 GMT)"},
      {"z-then-qd-winter", {"-z", "America/New_York", "-qd", "1", "4", "1976"},
       "Zenotar 5.41D chart for Sun Jan  4, 1976 12:00pm (ST -5:00 GMT)"},
      // A number after the name takes over again (with the daylight offset
      // the name gave for the chart of that moment, here in November 1971).
      {"z-name-then-number", {"-z", "America/New_York", "-z", "3", "-q", "7", "4", "1976", "9:00"},
       "Zenotar 5.41D chart for Sun Jul  4, 1976  9:00am (ST -3:00 GMT)"},
      // The zone table's abbreviations and numbers keep their meaning.
      {"abbreviation", {"-qa", "7", "1", "2021", "12:00", "CET", "2E20", "48N52"},
       "Zenotar 5.41D chart for Thu Jul  1, 2021 12:00pm (ST +1:00 GMT)"},
      {"number-west", {"-qa", "7", "1", "2021", "12:00", "5W", "2E20", "48N52"},
       "Zenotar 5.41D chart for Thu Jul  1, 2021 12:00pm (ST -5:00 GMT)"},
      // Names the zone table lacks are read in the database.
      {"utc", {"-qa", "7", "1", "2021", "12:00", "UTC", "2E20", "48N52"},
       "Zenotar 5.41D chart for Thu Jul  1, 2021 12:00pm (ST +0:00 GMT)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::string> args = c.args;
    args.push_back("-v");
    RunResult r = RunZenotar(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')).substr(0, std::string(c.header).size()), c.header);
  }
}

TEST(ZoneNames, BadNamesAreErrorsThatNameThem) {
  const std::string kLong(300, 'Z');
  struct Case {
    const char *id;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"unknown", {"-qa", "7", "1", "2021", "12:00", "Mars/Olympus_Mons", "0E00", "0N00", "-v"},
       "Zenotar: Unknown time zone 'Mars/Olympus_Mons'.\n"},
      {"empty", {"-qa", "7", "1", "2021", "12:00", "", "0E00", "0N00", "-v"},
       "Zenotar: '' is not a time zone name.\n"},
      {"parent", {"-qa", "7", "1", "2021", "12:00", "../../etc/passwd", "0E00", "0N00", "-v"},
       "Zenotar: '../../etc/passwd' is not a time zone name.\n"},
      {"absolute", {"-qb", "7", "1", "2021", "12:00", "0", "/etc/passwd", "0E00", "0N00", "-v"},
       "Zenotar: '/etc/passwd' is not a time zone name.\n"},
      {"long", {"-qa", "7", "1", "2021", "12:00", kLong, "0E00", "0N00", "-v"},
       "Zenotar: '" + kLong.substr(0, 64) + "...' is not a time zone name.\n"},
      {"z-unknown", {"-z", "Europe/Atlantis", "-v"}, "Zenotar: Unknown time zone 'Europe/Atlantis'.\n"},
      {"z-parent", {"-z", "../zoneinfo/UTC", "-v"}, "Zenotar: '../zoneinfo/UTC' is not a time zone name.\n"},
      // The date is checked before the name is read for it.
      {"bad-date-first", {"-qa", "2", "30", "2021", "12:00", "Europe/Paris", "0E00", "0N00"},
       "Zenotar: Value 30 passed to switch /q out of range.\n\n"},
      // A word that is no number and no abbreviation is read as a name.
      {"not-a-zone", {"-qa", "7", "1", "2021", "12:00", "XYZ", "0E00", "0N00", "-v"},
       "Zenotar: Unknown time zone 'XYZ'.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    RunResult r = RunZenotar(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // After _z a word that is not a zone stays a switch: "v" typed without prefix.
  RunResult r = RunZenotar({"-qa", "7", "1", "2021", "12:00", "0", "0E00", "0N00", "-z", "v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("(ST +1:00 GMT)"), std::string::npos);  // zone 0 minus one hour
}

// A helper that answers what no zone is, or does not answer: the program
// beside a stand-in helper that prints the reply given (a shell script).
TEST(ZoneNames, RepliesOutOfRangeOrNoneAreErrors) {
  const std::string kOutOfRange =
      "Zenotar: The time zone database could not be read for 'Europe/Paris': its reader "
      "zenotar-zones gave an answer out of range.\n";
  struct Case {
    const char *id;
    std::string script;  // the stand-in helper's commands
    std::string err;
    const char *source;
  } cases[] = {
      {"month-99", "printf '1\\n-1\\n0\\n99\\n1\\n2000\\n12\\n1\\nCET\\n\\n\\n'",
       kOutOfRange, "issue: the header showed \"??? 99\""},
      {"year-2000000000", "printf '1\\n-1\\n0\\n7\\n1\\n2000000000\\n12\\n1\\nCET\\n\\n\\n'",
       kOutOfRange, "issue: the year became -27648"},
      {"zone-1e308", "printf '1\\n1e308\\n0\\n7\\n1\\n1945\\n12\\n0\\nCET\\n\\n\\n'",
       kOutOfRange, "issue: the zone became -2147483647:00"},
      {"zone-not-a-number", "printf '1\\nnan\\n0\\n7\\n1\\n1945\\n12\\n0\\nCET\\n\\n\\n'",
       kOutOfRange, "a zone that is no number"},
      {"status-7", "printf '7\\n-1\\n0\\n7\\n1\\n1945\\n12\\n0\\nCET\\n\\n\\n'",
       kOutOfRange, "a status the look-ups never give"},
      {"endless-reply", "yes 1", kOutOfRange, "a reply longer than any reply, read without end"},
      {"no-answer", "exec sleep 120",
       "Zenotar: The time zone database could not be read for 'Europe/Paris': its reader "
       "zenotar-zones did not answer within 10 seconds.\n",
       "issue: a helper that did not answer hung the program"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    TempDir dir;
    ASSERT_EQ(std::system(("cp '" ZENOTAR_BINARY "' '" + dir.path + "/zenotar'").c_str()), 0);
    WriteFile(dir.path + "/zenotar-zones", "#!/bin/sh\n" + c.script + "\n");
    ASSERT_EQ(chmod((dir.path + "/zenotar-zones").c_str(), 0755), 0);
    RunOptions o;
    o.binary = dir.path + "/zenotar";
    o.noInput = true;
    RunResult r = RunZenotar(
        {"-qa", "Jul", "1", "1945", "12:00", "Europe/Paris", "2E20", "48N52", "-v"}, o);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err) << c.source;
  }
}

// The zone prompt takes a name, read for the date and time entered, and asks
// again for a name the database does not hold.
TEST(ZoneNames, ZonePromptTakesAName) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path;
  o.input = "7\n1\n1945\n12:00\nn\nEurope/Pari\nEurope/Paris\n2E20\n48N52\nx\ny\n";
  RunResult r = RunZenotar({"-o", "chart.dat"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Unknown time zone 'Europe/Pari'.\n");
  EXPECT_EQ(ReadFile(dir.path + "/chart.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Jul 1 1945 12:00pm DT -1:00   2:20E 48:52N\n"
            "/zi \"x\" \"y\"\n");
}

// Chart files keep their numeric zone and daylight; files that name a zone
// are read for their date.
TEST(ZoneNames, ChartFilesWithZoneNames) {
  TempDir dir;
  std::string current = WriteFile(dir.path + "/named.dat",
                                  "@0102  ; Zenotar chart info.\n"
                                  "/qb Mar 20 2007 12:00pm ST America/New_York 74:00W 40:43N\n"
                                  "/zi \"n\" \"p\"\n");
  std::string old = WriteFile(dir.path + "/old.dat", "3\n20\n2007\n12.00\nAmerica/New_York\n74.00\n40.43\n");
  std::string bad = WriteFile(dir.path + "/bad.dat", "3\n20\n2007\n12.00\nAmerica/Nowhere\n74.00\n40.43\n");
  RunOptions o;
  o.cwd = dir.path;
  RunResult r = RunZenotar({"-i", current, "-o", "out.dat"}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir.path + "/out.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Mar 20 2007 12:00pm DT +5:00  74:00W 40:43N\n"
            "/zi \"n\" \"p\"\n");
  r = RunZenotar({"-i", old, "-Yo", "-o", "out-old.dat"}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  // Old style files hold the zone less the daylight offset.
  EXPECT_EQ(ReadFile(dir.path + "/out-old.dat"), "3\n20\n2007\n12.00\n4.00\n74.00\n40.43\n");
  r = RunZenotar({"-i", bad, "-v"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Zenotar: Unknown time zone 'America/Nowhere'.\n");
}

// "now" reads the zone that TZ names; a zone chosen with _z or _z0 wins.
TEST(ZoneNames, NowReadsTheSystemZone) {
  struct Case {
    const char *id;
    const char *tz;
    std::vector<std::string> args;
    const char *zoneShown;
  } cases[] = {
      {"kolkata", "Asia/Kolkata", {"-n"}, "(ST +5:30 GMT)"},
      {"kiritimati", ":Pacific/Kiritimati", {"-n"}, "(ST +14:00 GMT)"},
      {"zone-chosen", "Asia/Kolkata", {"-z", "5", "-n"}, "(ST -5:00 GMT)"},
      // "0" is no offset to _z0, which then turns daylight time on.
      {"daylight-chosen", "Asia/Kolkata", {"-z0", "-n"}, "(DT +2:00 GMT)"},
      {"name-chosen", "Asia/Kolkata", {"-z", "Asia/Tokyo", "-n"}, "(ST +9:00 GMT)"},
      // An empty TZ names no zone: the default zone as before.
      {"tz-empty", "", {"-n"}, "(ST +2:00 GMT)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    RunOptions o;
    o.env["TZ"] = c.tz;
    std::vector<std::string> args = c.args;
    args.push_back("-v");
    RunResult r = RunZenotar(args, o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string header = r.out.substr(0, r.out.find('\n'));
    EXPECT_NE(header.find(c.zoneShown), std::string::npos) << header;
  }
}

TEST(ZoneNames, HelpTellsOfZoneNames) {
  RunResult r = RunZenotar({"-H"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("     A zone name such as Europe/Paris gives the zone and daylight of\n"
                       "     each chart's date (also for /qa, /qb, files and the prompt); a\n"
                       "     skipped hour moves on past the jump, a repeated one is standard.\n"),
            std::string::npos);
}

// TZ set for one test, and restored after it.
class SystemZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    savedTz_ = tz ? tz : "";
    setenv("TZ", "Asia/Kolkata", 1);
    InitializeSettings();
    InitializeTables();
    us.noExit = true;
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", savedTz_.c_str(), 1);
    else
      unsetenv("TZ");
  }
  // Seconds since 1970 of a moment (day number + fraction).
  static double UnixSeconds(double moment) { return (moment - 2440588.0) * 86400.0; }
  static double UnixSeconds(const ChartInfo &ci) {
    return UnixSeconds(momentOf(ci.month, ci.day, ci.year, ci.time, ci.daylight, ci.zone));
  }
  bool hadTz_ = false;
  std::string savedTz_;
};

// The clock's moment read in the system's zone: date and time local to it,
// for the chart, the transit chart of a search and the progression date.
TEST_F(SystemZone, NowIsTheClockInTheSystemZone) {
  double before = static_cast<double>(std::time(nullptr));
  ASSERT_EQ(LoadChart("now"), 1);
  char a0[] = "zenotar", a1[] = "-Tn", a2[] = "-pn";
  char *argv[] = {a0, a1, a2, nullptr};
  ASSERT_EQ(ApplySwitches(3, argv), 1);
  double after = static_cast<double>(std::time(nullptr));
  for (int record : {static_cast<int>(kCurrentChart), static_cast<int>(kTransitChart),
                     static_cast<int>(kMainChart)}) {
    SCOPED_TRACE(record);
    const ChartInfo &r = ciChart[record];
    EXPECT_NEAR(r.zone, -5.30, 1e-9);
    EXPECT_EQ(r.daylight, 0.0);
    EXPECT_GE(UnixSeconds(r), before - 1.0);
    EXPECT_LE(UnixSeconds(r), after + 1.0);
  }
  EXPECT_GE(UnixSeconds(is.progressionJulian), before - 1.0);
  EXPECT_LE(UnixSeconds(is.progressionJulian), after + 1.0);
}

}  // namespace
