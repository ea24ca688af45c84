// Chart input and chart files: the sources "nul", "set", "now" and "tty",
// the chart info and positions files in both styles, and writing them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "app/chart_input.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

// A packed value keeps minutes in the two digits after the point, so 22.30 is 22:30 and one second
// is 1/6000, about 0.000167. The tolerance is far below that, so a lost or shifted second fails
// the comparison.
constexpr double kPackedTol = 1e-9;  // packed H.MM / D.MM values read back
constexpr double kSecondsPerDay = 86400.0;
// The day number counts from midnight, so this whole number is the start of 1970-01-01, half a day
// more than the astronomical Julian Date of 2440587.5 for the same instant.
constexpr double kUnixEpochMoment = 2440588.0;  // day number + fraction of 1970-01-01 0:00 UT

// True for whatever stat can reach, directories included. A path that can't be examined counts as
// absent.
bool FileExists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Times, offsets and coordinates are all packed. West and north are positive: 122.2 is written as
// 122:20W and -33.52 as 33:52S. A positive zone lies behind UT, so 8.0 is written as +8:00.
ChartInfo Chart(int month, int day, int year, double time, double daylight, double zone,
                double lon, double lat, const char *name, const char *place) {
  return MakeChartInfo(month, day, year, time, daylight, zone, lon, lat, name, place);
}

// In-process tests start from the program's start-up state. Errors must not
// end the test process, as they would in single-shot mode.
class ChartInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so that the two settings below hold whatever start-up values it
    // gives.
    ResetAllState();
    us.promptAfter = true;
    is.outputStream = stdout;
    dir_ = MakeTempDir();
  }
  std::string Path(const std::string &name) const { return dir_ + "/" + name; }
  // Writes the file named by _o (or _o0 with positions) from the current
  // state and returns what SaveChartFile returned.
  int Save(const std::string &path, bool positions) {
    // The settings keep only a character pointer to the file name, so the text is held in a member
    // of the fixture. It then outlives this call even when the caller passed a temporary.
    path_ = path;
    is.chartFileName = path_.c_str();
    is.chartFilePositions = positions;
    return SaveChartFile();
  }
  std::string dir_;
  std::string path_;
};

// ---------------------------------------------------------------------------
// Chart info files, current style.

struct ChartInfoCase {
  const char *id;
  ChartInfo chart;
  bool clock24;
  // Given without its newline. The test puts the fixed header line before it and the name line
  // after it.
  const char *qbLine;       // the chart line written
  const char *nameRead;     // name and place as read back
  const char *placeRead;
  const char *ziLine = nullptr;  // the name line written, when not the two quoted as read
};

TEST_F(ChartInput, ChartInfoFileIsWrittenAndReadBack) {
  // The charts are given in packed form with seconds added as sixthousandths: 19.11 + 22/6000 is
  // 19:11:22. With clock24 off, 0.15 becomes 12:15am. A daylight offset of 0 or 1 is written as ST
  // or DT, another one as a signed offset, so 0.30 gives +0:30.
  const ChartInfoCase cases[] = {
      // The chart of the start-up record, as the file format's example shows it.
      {"example", Chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36, "", ""), false,
       "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N", "", ""},
      {"daylight-24h-southeast", Chart(8, 20, 1995, 22.30, 1.0, 5.0, -2.21, -33.52, "Ann", "Sydney"),
       true, "/qb Aug 20 1995 22:30 DT +5:00   2:21E 33:52S", "Ann", "Sydney"},
      {"odd-offsets-bc", Chart(1, 5, -500, 0.15, 0.30, -5.30, -77.13, 28.37, "Rao", "Delhi"), false,
       "/qb Jan 5 -500 12:15am +0:30 -5:30  77:13E 28:37N", "Rao", "Delhi"},
      // A time before midnight has no clock form of its own date; a quote
      // inside the quoted name is written twice, and the tab, which would
      // end the line, becomes a space.
      {"negative-time-odd-text",
       Chart(3, 1, 2000, -1.30, 0.0, 0.0, 0.0, -0.30, "He said \"hi\"", "Tab\there"), false,
       "/qb Mar 1 2000 -1.30 ST +0:00   0:00W  0:30S", "He said \"hi\"", "Tab here",
       "/zi \"He said \"\"hi\"\"\" \"Tab here\""},
      // Local mean time of 12:29E is 49 min 56 s ahead, and the clock of
      // "now" has seconds: both are written to the second.
      {"local-mean-time", Chart(3, 15, 1990, 12.0, 0.0, -(0.49 + 56.0 / 6000.0), -12.29, 41.54, "", ""),
       false, "/qb Mar 15 1990 12:00pm ST -0:49:56  12:29E 41:54N", "", ""},
      {"clock-seconds-west-offset",
       Chart(1, 3, 2027, 19.11 + 22.0 / 6000.0, 0.20 + 7.0 / 6000.0, 0.19 + 32.0 / 6000.0, 4.53, 52.22,
             "", ""),
       true, "/qb Jan 3 2027 19:11:22 +0:20:07 +0:19:32   4:53W 52:22N", "", ""},
      {"negative-time-seconds", Chart(3, 1, 2000, -(1.30 + 15.0 / 6000.0), 0.0, 0.0, 0.0, 0.0, "", ""),
       false, "/qb Mar 1 2000 -1:30:15 ST +0:00   0:00W  0:00N", "", ""},
  };
  for (const ChartInfoCase &c : cases) {
    SCOPED_TRACE(c.id);
    // Saving takes the chart from kMainChart, while loading fills kCurrentChart, so the two halves
    // of the trip are checked on separate records.
    ciChart[kMainChart] = c.chart;
    us.clock24 = c.clock24;
    std::string path = Path(std::string(c.id) + ".dat");
    ASSERT_EQ(Save(path, false), 1);
    std::string zi = c.ziLine ? std::string(c.ziLine)
                              : std::string("/zi \"") + c.nameRead + "\" \"" + c.placeRead + "\"";
    std::string expected =
        std::string("@0102  ; Zenotar chart info.\n") + c.qbLine + "\n" + zi + "\n";
    EXPECT_EQ(ReadFile(path), expected);

    // Every field gets a value that none of the cases uses, so a field the loader leaves alone
    // shows up as a mismatch instead of passing by chance.
    ciChart[kCurrentChart] = Chart(6, 6, 1966, 6.06, 0.0, 6.0, 6.06, 6.06, "x", "y");
    is.chartGiven = false;
    ASSERT_EQ(LoadChart(path.c_str()), 1);
    const ChartInfo &r = ciChart[kCurrentChart];
    EXPECT_TRUE(is.chartGiven);
    EXPECT_EQ(r.month, c.chart.month);
    EXPECT_EQ(r.day, c.chart.day);
    EXPECT_EQ(r.year, c.chart.year);
    EXPECT_NEAR(r.time, c.chart.time, kPackedTol);
    EXPECT_NEAR(r.daylight, c.chart.daylight, kPackedTol);
    EXPECT_NEAR(r.zone, c.chart.zone, kPackedTol);
    EXPECT_NEAR(r.longitude, c.chart.longitude, kPackedTol);
    EXPECT_NEAR(r.latitude, c.chart.latitude, kPackedTol);
    EXPECT_STREQ(r.name, c.nameRead);
    EXPECT_STREQ(r.place, c.placeRead);
  }
}

// A daylight offset less than half a second away from 0:00 or 1:00 reads
// back as that: the file says so in words, as it will when the chart is
// written again. One a few seconds away keeps its seconds.
TEST_F(ChartInput, DaylightThatShowsAsWholeHoursIsWrittenAsItsWord) {
  // One second is 1/6000 in packed form, so 0.00001 is 0.06 s and rounds to ST, 1.000004 is 0.024
  // s past the hour and rounds to DT, 0.001 is 6 s and 1.0004 is 2.4 s past the hour, written as
  // +1:00:02.
  const struct {
    double daylight;
    const char *word;
  } cases[] = {{0.00001, " ST "},        {-0.00001, " ST "},       {1.000004, " DT "},
               {0.30, " +0:30 "},        {0.001, " +0:00:06 "},    {-0.001, " -0:00:06 "},
               {1.0004, " +1:00:02 "}};
  for (const auto &c : cases) {
    ciChart[kMainChart] = Chart(11, 19, 1971, 11.01, c.daylight, 8.0, 122.2, 47.36, "", "");
    std::string path = Path("daylight.dat");
    ASSERT_EQ(Save(path, false), 1);
    std::string first = ReadFile(path);
    EXPECT_NE(first.find(std::string("11:01am") + c.word), std::string::npos) << first;
    ASSERT_EQ(LoadChart(path.c_str()), 1);
    // The chart just read becomes the one to write. The second file must equal the first byte for
    // byte, so the rounding of the first save settles the value and repeated load and save can't
    // drift.
    ciChart[kMainChart] = ciChart[kCurrentChart];
    ASSERT_EQ(Save(path, false), 1);
    EXPECT_EQ(ReadFile(path), first);
  }
}

TEST_F(ChartInput, ExtraWordsFollowAsCommentsOrBareLines) {
  ciChart[kMainChart] = Chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36, "", "");
  // The array has the shape of argv: the switch, its file name, then the extra words and a closing
  // null. The position set below is the index of the first extra word, and the count covers
  // "first" and the word with a newline in it.
  char w0[] = "-o", w1[] = "x.dat", w2[] = "first", w3[] = "two\nlines";
  char *words[] = {w0, w1, w2, w3, nullptr};
  is.chartFileExtraArgs = words;
  is.chartFileExtraPos = 2;
  is.chartFileExtraCount = 2;
  std::string path = Path("extra.dat");
  ASSERT_EQ(Save(path, false), 1);
  std::vector<std::string> lines = Lines(ReadFile(path));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "; first");
  EXPECT_EQ(lines[4], "; two lines");

  // The old style has no comment mark, so the words stand bare after the seven numbers. The
  // newline inside a word becomes a space here too, which keeps one word on one line.
  us.oldStyleFiles = true;
  ASSERT_EQ(Save(path, false), 1);
  EXPECT_EQ(ReadFile(path), "11\n19\n1971\n11.01\n8.00\n122.20\n47.36\nfirst\ntwo lines\n");
}

// ---------------------------------------------------------------------------
// Chart info files, old style.

TEST_F(ChartInput, OldStyleChartInfoFoldsDaylightIntoTheZone) {
  // The old format has no field for daylight, so the offset is taken off the zone: 5.00 less 1.00
  // is written as 4.00. The chart read back has another zone and no daylight but means the same
  // moment. Name and place are not in the file either.
  ciChart[kMainChart] = Chart(8, 20, 1995, 22.30, 1.0, 5.0, -2.21, -33.52, "Ann", "Sydney");
  us.oldStyleFiles = true;
  std::string path = Path("old.dat");
  ASSERT_EQ(Save(path, false), 1);
  EXPECT_EQ(ReadFile(path), "8\n20\n1995\n22.30\n4.00\n-2.21\n-33.52\n");
  ASSERT_EQ(LoadChart(path.c_str()), 1);
  const ChartInfo &r = ciChart[kCurrentChart];
  EXPECT_EQ(r.month, 8);
  EXPECT_EQ(r.day, 20);
  EXPECT_EQ(r.year, 1995);
  EXPECT_NEAR(r.time, 22.30, kPackedTol);
  EXPECT_EQ(r.daylight, 0.0);
  EXPECT_NEAR(r.zone, 4.0, kPackedTol);
  EXPECT_NEAR(r.longitude, -2.21, kPackedTol);
  EXPECT_NEAR(r.latitude, -33.52, kPackedTol);
}

TEST_F(ChartInput, OldStyleTimesKeepTheirSecondsAndPlacesTheirMinutes) {
  // 23:59:35.4 stays on its day with its seconds; 47 degrees 59.7 minutes
  // rounds to 48:00.
  ciChart[kMainChart] = Chart(12, 31, 1999, 23.5959, 0.0, 0.0, 122.5970, 47.5970, "", "");
  us.oldStyleFiles = true;
  std::string path = Path("minutes.dat");
  ASSERT_EQ(Save(path, false), 1);
  EXPECT_EQ(ReadFile(path), "12\n31\n1999\n23.595900\n0.00\n123.00\n48.00\n");
  EXPECT_EQ(LoadChart(path.c_str()), 1);
  EXPECT_NEAR(ciChart[kCurrentChart].time, 23.5959, kPackedTol);

  // A local mean time zone less the daylight offset, to the second.
  ciChart[kMainChart] = Chart(3, 15, 1990, 12.0, 1.0, -(0.49 + 56.0 / 6000.0), -12.29, 41.54, "", "");
  // The zone is -0:49:56 and the daylight offset one hour, which leaves -1:49:56. The 56 s are
  // 0.9333 minutes, so the packed value is -1.499333.
  ASSERT_EQ(Save(path, false), 1);
  EXPECT_EQ(ReadFile(path), "3\n15\n1990\n12.00\n-1.499333\n-12.29\n41.54\n");
  ASSERT_EQ(LoadChart(path.c_str()), 1);
  // The comparison is made in seconds, as six packed decimals can't hold 56 s exactly: one unit of
  // the last decimal is worth 0.006 s, which stays inside the tolerance of 0.01 s.
  EXPECT_NEAR(unpack(ciChart[kCurrentChart].zone) * 3600.0, -(3600.0 + 49 * 60 + 56), 0.01);
}

// Shared by two tests that use the warning differently: the range test only asks whether it is
// empty and builds the message itself, while the format test appends it as the end of the message.
struct OldFileCase {
  const char *id;
  // A std::string and not a character pointer, because some contents hold null bytes that must
  // reach the file.
  std::string contents;
  int result;
  const char *warning;  // standard error, "" for none
};

TEST_F(ChartInput, OldStyleChartInfoFilesAreCheckedBeforeAnythingChanges) {
  const std::string kOutOfRange = "out of range";  // the message names the file
  // The words may stand on seven lines or on one, and names are taken as well as numbers: 10:30pm
  // reads as 22.30, ET as 5.00 and 122W20 as 122.20. The refused cases cover a value past its
  // range, a day the month lacks, sixty packed minutes, missing words and a word of ten thousand
  // digits.
  const OldFileCase cases[] = {
      {"valid", "8\n20\n1995\n22.30\n5.00\n122.20\n47.36\n", 1, ""},
      {"one-line-with-names", "8 20 1995 10:30pm ET 122W20 47N36\n", 1, ""},
      {"month-13", "13\n20\n1995\n22.30\n5.00\n122.20\n47.36\n", 0, kOutOfRange.c_str()},
      {"february-30", "2\n30\n1995\n22.30\n5.00\n122.20\n47.36\n", 0, kOutOfRange.c_str()},
      {"sixty-minutes", "8\n20\n1995\n22.60\n5.00\n122.20\n47.36\n", 0, kOutOfRange.c_str()},
      {"truncated", "8\n20\n1995\n22.30\n", 0, kOutOfRange.c_str()},
      {"long-latitude-line", "8 20 1995 22.30 5 122.20 " + std::string(10000, '4') + "\n", 0,
       kOutOfRange.c_str()},
  };
  for (const OldFileCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string path = Path(std::string(c.id) + ".dat");
    WriteFile(path, c.contents);
    // The daylight of 0.5 matters for the valid files: they carry no daylight, so the loader has
    // to set it to 0 and not leave the old value standing.
    ciChart[kCurrentChart] = Chart(6, 6, 1966, 6.06, 0.5, 6.0, 6.06, 6.06, "x", "y");
    ChartInfo before = ciChart[kCurrentChart];
    is.chartGiven = false;
    testing::internal::CaptureStderr();
    int result = LoadChart(path.c_str());
    std::string expected = *c.warning ? "Zenotar: Values in old style chart info file '" + path +
                                            "' are out of range.\n"
                                      : "";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    EXPECT_EQ(result, c.result);
    const ChartInfo &r = ciChart[kCurrentChart];
    if (c.result) {
      EXPECT_EQ(r.month, 8);
      EXPECT_EQ(r.day, 20);
      EXPECT_EQ(r.year, 1995);
      EXPECT_NEAR(r.time, 22.30, kPackedTol);
      EXPECT_EQ(r.daylight, 0.0);
      EXPECT_NEAR(r.zone, 5.0, kPackedTol);
      EXPECT_NEAR(r.longitude, 122.20, kPackedTol);
      EXPECT_NEAR(r.latitude, 47.36, kPackedTol);
      EXPECT_TRUE(is.chartGiven);
    } else {
      // The record is compared as raw bytes, so the name and place pointers must be unchanged as
      // well as the numbers. A refused file may not leave a partly filled chart.
      EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
      EXPECT_FALSE(is.chartGiven);
    }
  }
}

TEST_F(ChartInput, FilesOfNoKnownFormatAreRefused) {
  const std::string kPrefix = "Zenotar: The chart info file '";
  // The number in the message is the code of the file's first byte: 'X' is 88 and 0x89 is 137. An
  // empty file reports 255, which is end of file (-1) seen as a byte. The strings with null bytes
  // are built with an explicit length, as they would otherwise end at the first null. In the last
  // case the '@' comes second and does not make the file a command file.
  const OldFileCase cases[] = {
      {"empty", "", 0, "255).\n"},
      {"letter", "Xyz\n", 0, "88).\n"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), 0, "137).\n"},
      {"nul-byte", std::string("\0@", 2), 0, "0).\n"},
  };
  for (const OldFileCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string path = Path(std::string(c.id) + ".dat");
    WriteFile(path, c.contents);
    ChartInfo before = ciChart[kCurrentChart];
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadChart(path.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              kPrefix + path + "' is not in any valid format (character " + c.warning);
    EXPECT_EQ(std::memcmp(&ciChart[kCurrentChart], &before, sizeof before), 0);
    EXPECT_FALSE(is.chartGiven);
  }
}

TEST_F(ChartInput, MissingFilesAreNotFoundAndDirectoriesSaySo) {
  // A directory exists, so it must not be reported as missing. The system's own reason is passed
  // on instead.
  const std::pair<std::string, std::string> cases[] = {
      {Path("absent.dat"), "not found.\n"},
      {dir_, "can not be read: Is a directory.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadChart(c.first.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zenotar: File '" + c.first + "' " + c.second);
    EXPECT_FALSE(is.chartGiven);
  }
}

TEST_F(ChartInput, FailingCurrentStyleFileLeavesTheChartAsItWas) {
  std::string path = Path("bad.dat");
  // The name line is valid and comes before the failing date line, so it has been read by the time
  // month 13 is met. The old name must still be there afterwards, which means a failure also
  // undoes the lines that succeeded.
  WriteFile(path, "@0102\n/zi \"New\" \"Name\"\n/qb 13 1 2000 12:00 ST +0:00 0:00W 0:00N\n");
  ciChart[kCurrentChart] = Chart(6, 6, 1966, 6.06, 0.0, 6.0, 6.06, 6.06, "Old", "Place");
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadChart(path.c_str()), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("Zenotar: File '" + path +
                          "', line 3: Value 13 passed to switch /q out of range.\n",
                      0),
            0u)
      << err;
  EXPECT_STREQ(ciChart[kCurrentChart].name, "Old");
  EXPECT_STREQ(ciChart[kCurrentChart].place, "Place");
  EXPECT_EQ(ciChart[kCurrentChart].month, 6);
  EXPECT_FALSE(is.chartGiven);
}

// ---------------------------------------------------------------------------
// Positions files.

// A consistent set of positions: cusps opposite each other, the cusp
// objects on their cusps, space coordinates from longitude and latitude.
void FillPositions() {
  // The steps spread the objects around the circle and give latitudes on both sides of zero. The
  // small term added to each velocity keeps every one away from zero, which the old-style test
  // needs because that format stores nothing but the direction.
  for (int obj = 0; obj <= kLastObject; obj++) {
    cp0.longitude[obj] = norm360(obj * 37.123456789 + 0.5);
    cp0.latitude[obj] = ((obj % 7) - 3) * 1.37123;
    cp0.velocity[obj] = ((obj % 3) - 1) * 0.0123456 + (obj % 2 ? 1e-4 : -1e-4);
  }
  // A latitude of -0.5 has zero whole degrees, so its minus sign is lost if it is taken from the
  // degrees as an integer. Venus at -1.25 is the ordinary negative case beside it.
  cp0.latitude[oMercury] = -0.5;  // between -1 and 0
  cp0.latitude[oVenus] = -1.25;
  // Houses 7 to 12 must lie exactly opposite 1 to 6: the old-style file stores six cusps, and the
  // other six are checked against these values after loading.
  for (int h = 1; h <= 6; h++) {
    cp0.cusp[h] = norm360(100.0 + h * 31.7654321);
    cp0.cusp[h + 6] = norm360(cp0.cusp[h] + 180.0);
  }
  // Overwrites the longitudes the first loop gave these objects, so that the object and the cusp
  // array agree. House 1 belongs to oFirstCusp.
  for (int h = 1; h <= 12; h++) cp0.longitude[oFirstCusp + h - 1] = cp0.cusp[h];
  // Runs last because it needs the final longitudes and latitudes. Each object gets its own
  // distance, 0.5 for object 0 and 1.25 for object 1, so coordinates swapped between objects are
  // noticed.
  for (int obj = 0; obj <= kLastPlanetLike; obj++) {
    double r = 0.5 + obj * 0.75;
    sphericalToRect(r, cp0.longitude[obj], cp0.latitude[obj], &spaceXYZ[obj][0],
                    &spaceXYZ[obj][1], &spaceXYZ[obj][2]);
  }
}

TEST_F(ChartInput, PositionsFileGivesBackThePositionsToThePrecisionWritten) {
  FillPositions();
  // The positions and the space coordinates are copied before saving, as both globals are cleared
  // before the file is loaded again.
  ChartPositions written = cp0;
  double space[kLastPlanetLike + 1][3];
  std::memcpy(space, spaceXYZ, sizeof space);
  ciChart[kMainChart] = Chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36, "Ann", "Here");
  std::string path = Path("pos.dat");
  ASSERT_EQ(Save(path, true), 1);
  std::string text = ReadFile(path);
  std::vector<std::string> lines = Lines(text);
  // Two heading lines and then one line for each object from 1 on. Object n therefore stands at
  // index n + 1: Mercury, object 3, at index 4 and object 42 at index 43. Object 0 is not in the
  // file.
  ASSERT_EQ(lines.size(), 2u + kLastObject);
  EXPECT_EQ(lines[0], "@0203  ; Zenotar chart positions.");
  EXPECT_EQ(lines[1], "/zi \"Ann\" \"Here\"");
  EXPECT_EQ(lines[4].substr(0, 8), "/YF Mer:");
  // The minus sign stays with the zero degrees, so -0.5 is written as "-0 30" and can be told from
  // +0.5.
  EXPECT_NE(lines[4].find(",  -0 30.000000000,"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[43].substr(0, 9), "/YF  42: ");

  // Clearing both globals makes sure that whatever matches below came from the file and not from
  // memory left over from the save.
  std::memset(&cp0, 0, sizeof cp0);
  std::memset(spaceXYZ, 0, sizeof spaceXYZ);
  ciChart[kCurrentChart].month = 5;
  ASSERT_EQ(LoadChart(path.c_str()), 1);
  // A month of -1 marks a chart that has positions but no date. The month was set to 5 before
  // loading, so this shows that the loader put the mark there.
  EXPECT_EQ(ciChart[kCurrentChart].month, -1);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "Ann");
  // Minutes written with nine decimals; velocities in degrees with nine.
  const double kLonTol = 1e-9 * kArcminDeg, kSpeedTol = 1e-9 * kRadPerDeg;
  for (int obj = 1; obj <= kLastObject; obj++) {
    SCOPED_TRACE(obj);
    EXPECT_NEAR(cp0.longitude[obj], written.longitude[obj], kLonTol);
    EXPECT_NEAR(cp0.latitude[obj], written.latitude[obj], kLonTol);
    EXPECT_NEAR(cp0.velocity[obj], written.velocity[obj], kSpeedTol);
    // The file gives a distance, not coordinates, so the coordinates are rebuilt from distance,
    // longitude and latitude. Only the planet-like objects have them, and the tolerance is wider
    // because three rounded values are combined.
    if (obj <= kLastPlanetLike) {
      for (int k = 0; k < 3; k++) EXPECT_NEAR(spaceXYZ[obj][k], space[obj][k], 1e-8);
    }
  }
  for (int h = 1; h <= 12; h++) EXPECT_NEAR(cp0.cusp[h], written.cusp[h], kLonTol);
}

// The twelve cusp lines every positions file holds: cusp h at 30 (h - 1)
// degrees.
std::string CuspLines() {
  std::string lines;
  // Object number less 20 is the house and also the number of the sign: object 24 is written as 0
  // degrees of sign 4, which is 90 degrees.
  for (int obj = 21; obj <= 32; obj++)
    lines += "/YF " + std::to_string(obj) + ":  0 " + std::to_string(obj - 20) +
             "  0.000000000,   0  0.000000000,   0.000000000 999.000000000\n";
  return lines;
}

// Every word of a positions line is a number the reader takes: a speed or
// distance that is not one is written as 0.
TEST_F(ChartInput, PositionsFileWithoutASpeedOrDistanceStillReads) {
  FillPositions();
  // One value breaks the speed and the other the distance, since the distance is worked out from
  // the space coordinates. The rest of the set stays ordinary.
  cp0.velocity[oMars] = NAN;
  spaceXYZ[oMars][0] = INFINITY;
  ciChart[kMainChart] = Chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36, "", "");
  std::string path = Path("pos.dat");
  ASSERT_EQ(Save(path, true), 1);
  // The whole text is searched, because either word on one line would stop the reader and make the
  // file useless.
  EXPECT_EQ(ReadFile(path).find("nan"), std::string::npos);
  EXPECT_EQ(ReadFile(path).find("inf"), std::string::npos);
  ASSERT_EQ(LoadChart(path.c_str()), 1);
  EXPECT_EQ(cp0.velocity[oMars], 0.0);
}

TEST_F(ChartInput, PositionsFilesWrittenBeforeTheSignFixStillRead) {
  // Older files wrote a latitude between -1 and 0 without its sign.
  std::string path = Path("older.dat");
  // Holds two planets and the cusps, so the reader does not ask for a line for every object. In
  // "-1 15" the sign covers the minutes too, giving -1.25 and not -0.75. "0 30" has no sign to
  // read and comes back as +0.5.
  WriteFile(path,
            "@0203  ; Zenotar chart positions.\n"
            "/YF Mer:  1 Ari  0.000000000,   0 30.000000000,   1.000000000   1.000000000\n"
            "/YF Ven:  2 Ari  0.000000000,  -1 15.000000000,   1.000000000   1.000000000\n" +
                CuspLines());
  ASSERT_EQ(LoadChart(path.c_str()), 1);
  EXPECT_NEAR(cp0.latitude[oMercury], 0.5, 1e-12);
  EXPECT_NEAR(cp0.latitude[oVenus], -1.25, 1e-12);
  EXPECT_NEAR(cp0.longitude[oVenus], 2.0, 1e-12);
}

TEST_F(ChartInput, OldStylePositionsFileRoundTrip) {
  for (bool uranians : {false, true}) {
    SCOPED_TRACE(uranians ? "with uranians" : "without uranians");
    // The second pass must not inherit settings from the first. This returns them to their start
    // values, so promptAfter, set by the fixture, has to be set again right after it.
    InitializeSettings();
    us.promptAfter = true;
    us.oldStyleFiles = true;
    us.includeUranians = uranians;
    FillPositions();
    ChartPositions w = cp0;
    std::string path = Path("oldpos.dat");
    ASSERT_EQ(Save(path, true), 1);
    std::vector<std::string> lines = Lines(ReadFile(path));
    // Each object takes two lines, longitude and then latitude, and six cusp lines follow: 46
    // lines without uranians and 64 with them.
    ASSERT_EQ(lines.size(), 2u * (20 + (uranians ? 9 : 0)) + 6);
    EXPECT_EQ(lines[0].substr(0, 4), "Sun:");
    // Mercury is the third object, so its second line is at index 5. Unlike the current style, the
    // old one puts the sign on the minutes when the degrees are zero, and marks a backward
    // velocity in the label.
    EXPECT_EQ(lines[5], "[R]:   0 -30.00000000");  // Mercury, latitude -0.5, retrograde

    std::memset(&cp0, 0, sizeof cp0);
    ASSERT_EQ(LoadChart(path.c_str()), 1);
    EXPECT_EQ(ciChart[kCurrentChart].month, -1);
    // Minutes with seven decimals, latitude minutes with eight.
    const double kLonTol = 1e-7 * kArcminDeg, kLatTol = 1e-8 * kArcminDeg;
    // Objects 17 and 20 are left out of the direct comparison. Points that the reader derives from
    // others are checked separately further down.
    std::vector<int> objects = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19};
    if (uranians)
      for (int obj = oFirstUranian; obj <= oLastUranian; obj++) objects.push_back(obj);
    for (int obj : objects) {
      SCOPED_TRACE(obj);
      EXPECT_NEAR(cp0.longitude[obj], w.longitude[obj], kLonTol);
      EXPECT_NEAR(cp0.latitude[obj], w.latitude[obj], kLatTol);
      // The old style keeps only the direction of motion, so a loaded speed is one degree forward
      // or backward, in radians, whatever its real size was.
      EXPECT_EQ(cp0.velocity[obj], (w.velocity[obj] >= 0 ? 1.0 : -1.0) * kRadPerDeg);
    }
    if (!uranians) {
      // The file has no lines for these objects, so the zero from the memset must still stand. The
      // reader must not take the cusp lines for them.
      EXPECT_EQ(cp0.longitude[oFirstUranian], 0.0);
    }
    // All twelve cusps are compared although six are in the file: the reader has to fill in the
    // others as opposites.
    for (int h = 1; h <= 12; h++) EXPECT_NEAR(cp0.cusp[h], w.cusp[h], kLonTol);
    EXPECT_NEAR(cp0.longitude[oMidheaven], w.longitude[oMidheaven], kLonTol);
    // From here on the expected values are derived, not stored: the nadir and the descendant lie
    // opposite their partners, the east point takes the ascendant's longitude, and oLilith stands
    // opposite oNode with the same velocity.
    EXPECT_NEAR(cp0.longitude[oNadir], norm360(w.longitude[oMidheaven] + 180.0), kLonTol);
    EXPECT_NEAR(cp0.longitude[oAscendant], w.longitude[oAscendant], kLonTol);
    EXPECT_NEAR(cp0.longitude[oDescendant], norm360(w.longitude[oAscendant] + 180.0), kLonTol);
    EXPECT_NEAR(cp0.longitude[oEastPoint], w.longitude[oAscendant], kLonTol);
    EXPECT_NEAR(cp0.longitude[oLilith], norm360(w.longitude[oNode] + 180.0), kLonTol);
    EXPECT_EQ(cp0.velocity[oLilith], cp0.velocity[oNode]);
    // Object 22 is the second cusp, as the cusp objects start at 21. Loading the cusps must fill
    // their objects too.
    EXPECT_NEAR(cp0.longitude[22], w.cusp[2], kLonTol);
  }
}

TEST_F(ChartInput, TruncatedOldStylePositionsFileChangesNothing) {
  us.oldStyleFiles = true;
  FillPositions();
  std::string path = Path("cut.dat");
  ASSERT_EQ(Save(path, true), 1);
  std::string text = ReadFile(path);
  ChartPositions before = cp0;
  ciChart[kCurrentChart].month = 5;
  // The cuts fall in the middle, 12 characters before the end and inside the first few lines. The
  // one near the end matters most: nearly everything has been read by then, and still nothing may
  // be stored.
  for (size_t keep : {text.size() / 2, text.size() - 12, static_cast<size_t>(30)}) {
    SCOPED_TRACE(keep);
    WriteFile(path, text.substr(0, keep));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadChart(path.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Zenotar: The old style chart positions file '" + path +
                  "' ends early or holds a word that is not a number.\n");
    EXPECT_EQ(std::memcmp(&cp0, &before, sizeof before), 0);
    EXPECT_EQ(ciChart[kCurrentChart].month, 5);
  }
}

// ---------------------------------------------------------------------------
// Writing refused.

TEST_F(ChartInput, ChartWithoutTimeIsNotWrittenAndTheFileIsKept) {
  // The file exists beforehand, so its text shows that the refusal comes before the file is opened
  // for writing, which would have emptied it. The month of -1 is the mark of a chart without a
  // date.
  std::string path = WriteFile(Path("keep.dat"), "precious\n");
  ciChart[kMainChart].month = -1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Save(path, false), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zenotar: Can't output chart with no time/space to file.\n");
  EXPECT_EQ(ReadFile(path), "precious\n");
}

TEST_F(ChartInput, NoFileOutputAndUncreatableFiles) {
  ciChart[kMainChart] = Chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.2, 47.36, "", "");
  // With file output turned off the save fails without a message. With it on, a path that can't be
  // created fails with the system's reason. Both return 0, so a caller can't tell them apart by
  // the result.
  us.noFileOutput = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Save(Path("refused.dat"), false), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(FileExists(Path("refused.dat")));

  us.noFileOutput = false;
  std::string bad = Path("no/such/dir.dat");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Save(bad, false), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zenotar: File " + bad + " can not be created: No such file or directory.\n");
}

// ---------------------------------------------------------------------------
// The sources "nul", "set" and "now".

TEST_F(ChartInput, NulKeepsAndSetRestoresTheSavedChart) {
  // A chart unlike the saved one, so that "nul" leaving it alone and "set" replacing it can be
  // told apart. "nul" still counts as giving a chart, although it changes no field.
  ciChart[kCurrentChart] = Chart(2, 3, 1904, 5.06, 0.0, 7.0, 8.09, 10.11, "a", "b");
  ChartInfo before = ciChart[kCurrentChart];
  EXPECT_EQ(LoadChart("nul"), 1);
  EXPECT_TRUE(is.chartGiven);
  EXPECT_EQ(std::memcmp(&ciChart[kCurrentChart], &before, sizeof before), 0);

  is.chartGiven = false;
  EXPECT_EQ(LoadChart("set"), 1);
  EXPECT_TRUE(is.chartGiven);
  EXPECT_EQ(std::memcmp(&ciChart[kCurrentChart], &ciChart[kSavedChart], sizeof before), 0);
  EXPECT_EQ(ciChart[kCurrentChart].month, 12);  // the saved chart's start-up value
}

// Describes the defaults to cast with. The zone is what the chart must record, while effectiveZone
// is what the arithmetic has to use. They differ only for zone 24.
struct NowCase {
  const char *id;
  double zone, daylight, lon;
  int offsetMinutes;       // _Yz
  double effectiveZone;    // the zone that momentOf should see
};

TEST_F(ChartInput, NowIsTheSystemClockInTheDefaultZone) {
  // The Indian case moves the clock 90 minutes ahead. The next one goes back three days and 7
  // minutes, 4327 minutes in all, so the date has to be carried as well as the time. At 15 degrees
  // an hour, 90 degrees west gives the 6.0 of the last case.
  const NowCase cases[] = {
      {"greenwich", 0.0, 0.0, 0.0, 0, 0.0},
      {"pacific-daylight", 8.0, 1.0, 122.2, 0, 8.0},
      {"india-with-offset", -5.30, 0.0, -77.13, 90, -5.30},
      {"days-back", 5.0, 0.0, 75.0, -3 * 1440 - 7, 5.0},
      // A zone of 24 is local mean time: 90 degrees west is 6 hours behind.
      {"local-mean-time", 24.0, 0.0, 90.0, 0, 6.0},
  };
  for (const NowCase &c : cases) {
    SCOPED_TRACE(c.id);
    us.defaultZone = c.zone;
    us.defaultDaylight = c.daylight;
    us.defaultLongitude = c.lon;
    us.defaultLatitude = 47.36;
    us.clockOffsetMinutes = c.offsetMinutes;
    // As after _z or _z0: the system's own zone name does not apply.
    us.defaultZoneChosen = true;
    ciChart[kCurrentChart].name = "old";
    // The clock is read on both sides of the call, so the chart's moment must fall between the two
    // readings. They are whole seconds, which is why the checks allow one second more at each end.
    double before = static_cast<double>(std::time(nullptr));
    ASSERT_EQ(LoadChart("now"), 1);
    double after = static_cast<double>(std::time(nullptr));
    const ChartInfo &r = ciChart[kCurrentChart];
    EXPECT_TRUE(is.chartGiven);
    EXPECT_STREQ(r.name, "");
    // For local mean time the chart keeps the code 24 itself, not the 6 hours worked out from the
    // longitude.
    EXPECT_EQ(r.zone, c.zone);
    EXPECT_EQ(r.daylight, c.daylight);
    EXPECT_EQ(r.longitude, c.lon);
    double moment = momentOf(r.month, r.day, r.year, r.time, r.daylight, c.effectiveZone);
    // Turns the chart back into clock seconds: days since the epoch times 86400, less the offset
    // that "now" added. With an offset of 90 minutes, 5400 s are taken off again.
    double unixSeconds = (moment - kUnixEpochMoment) * kSecondsPerDay - c.offsetMinutes * 60.0;
    EXPECT_GE(unixSeconds, before - 1.0);
    EXPECT_LE(unixSeconds, after + 1.0);
  }
}

// ---------------------------------------------------------------------------
// End to end: the chart prompts through standard input.

const char kPromptBanner[] =
    "** Zenotar version 5.41D (See '/Hc' switch for copyrights and credits.) **\n"
    "   Invoke as 'zenotar /H' for list of command line options.\n";
// The prompts end without a newline, and piped answers are not echoed, so in the captured output
// each prompt follows directly on the one before. The spaces before the arrow are part of the
// exact comparison.
const char kMonthPrompt[] = "Enter month for chart (e.g. '8' 'Aug') > ";
const char kDayPrompt[] = "Enter day   for chart (e.g. '1' '31')  > ";
const char kYearPrompt[] = "Enter year  for chart (e.g. '1995')    > ";
const char kTimePrompt[] = "Enter time  for chart (e.g. '18:30' '6:30pm')   > ";
const char kDaylightPrompt[] = "Enter if Daylight time in effect (e.g. 'y' '1') > ";
const char kZonePrompt[] = "Enter time zone (e.g. '5' 'ET' for Eastern)     > ";
const char kLonPrompt[] = "Enter Longitude of place (e.g. '122W20') > ";
const char kLatPrompt[] = "Enter Latitude  of place (e.g. '47N36')  > ";
const char kNamePrompt[] = "Enter name or title for chart  > ";
const char kPlacePrompt[] = "Enter name of city or location > ";

struct PromptCase {
  const char *id;
  std::vector<std::string> args;  // before "-o chart.dat"
  const char *input;
  std::string prompts;  // standard output up to the newline after the prompts
  const char *err;
  // Null stands for a run in the old style, whose file has seven numbers and no chart line. The
  // test then compares the whole file with a fixed text.
  const char *chartLines;  // lines 2 and 3 of the chart file written
  // With --json the prompts and the warnings go to standard error, in the
  // order they are printed, and standard output holds the document alone.
  bool json = false;
};

TEST(ChartPrompts, AnswersThroughStandardInput) {
  const std::string kAll = std::string(kMonthPrompt) + kDayPrompt + kYearPrompt + kTimePrompt +
                           kDaylightPrompt + kZonePrompt + kLonPrompt + kLatPrompt + kNamePrompt +
                           kPlacePrompt;
  // "Au" is not taken as a month and gives 0, so a refused answer repeats only its own prompt. A
  // zone of 5.5 is read as packed, 5 hours 50 minutes, hence the warning and +5:50. The year 95
  // stays in the first century, where 29 February becomes 1 March; midnight there at 5:30 ahead is
  // 18:30 UT on 28 February, the date in the ephemeris message.
  const PromptCase cases[] = {
      {"plain", {}, "Aug\n20\n1995\n10:30pm\nn\nET\n122W20\n47N36\nJohn Smith\nSeattle, WA\n",
       kAll, "",
       "/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n/zi \"John Smith\" \"Seattle, WA\"\n"},
      {"rejected-answers-ask-again",
       {},
       "Au\n8\n20\n6000\n1995\n25\n22:30\ny\n5.5\n122W20\n47N36\n\n\n",
       std::string(kMonthPrompt) + kMonthPrompt + kDayPrompt + kYearPrompt + kYearPrompt +
           kTimePrompt + kTimePrompt + kDaylightPrompt + kZonePrompt + kLonPrompt + kLatPrompt +
           kNamePrompt + kPlacePrompt,
       "Value 0 out of range from 1 to 12.\n"
       "Value 6000 out of range from -5000 to 5000.\n"
       "Value 25 out of range from -2 to 24.\n"
       "Assuming unusual zone of 50 minutes after the hour instead of 30.\n",
       "/qb Aug 20 1995 10:30pm DT +5:50 122:20W 47:36N\n/zi \"\" \"\"\n"},
      {"first-century", {}, "2\n29\n95\n0:00\n0\nIST\n77E13\n28N37\nx\ny\n", kAll,
       "Assuming first century A.D. is really meant instead of 1995.\n"
       "Ephemeris library: no ephemeris file covers 2/28/95 UT (sepl_00.se1 is not installed): the "
       "planets and the Moon come from the library's built-in series, within about an arc second "
       "of the files for the planets and a few arc seconds for the Moon; a body the series lack "
       "(Chiron, the asteroids) from the program's own formulas.\n",
       "/qb Mar 1 95 12:00am ST -5:30  77:13E 28:37N\n/zi \"x\" \"y\"\n"},  // no 29 Feb in 95
      {"old-style-skips-daylight-and-names", {"-Yo"}, "8\n20\n1995\n10:30pm\n5\n122W20\n47N36\n",
       std::string(kMonthPrompt) + kDayPrompt + kYearPrompt + kTimePrompt + kZonePrompt +
           kLonPrompt + kLatPrompt,
       "", nullptr},
      {"json", {"--json"}, "Aug\n20\n1995\n10:30pm\nn\n5\n122W20\n47N36\nN\nP\n", kAll, "",
       "/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n/zi \"N\" \"P\"\n", true},
      {"json-warning-in-its-place", {"--json"}, "Aug\n20\n1995\n10:30pm\nn\n5.5\n122W20\n47N36\nN\nP\n",
       std::string(kMonthPrompt) + kDayPrompt + kYearPrompt + kTimePrompt + kDaylightPrompt +
           kZonePrompt + "Assuming unusual zone of 50 minutes after the hour instead of 30.\n" +
           kLonPrompt + kLatPrompt + kNamePrompt + kPlacePrompt,
       "", "/qb Aug 20 1995 10:30pm ST +5:50 122:20W 47:36N\n/zi \"N\" \"P\"\n", true},
  };
  for (const PromptCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    RunOptions o;
    o.cwd = dir;
    o.input = c.input;
    std::vector<std::string> args = c.args;
    args.push_back("-o");
    args.push_back("chart.dat");
    RunResult r = RunZenotar(args, o);
    EXPECT_EQ(r.status, 0);
    // The newline closes the last prompt's line, since the prompts themselves don't end one.
    std::string expected = std::string(kPromptBanner) + c.prompts + "\n";
    if (c.json) {
      EXPECT_EQ(r.err, expected + c.err);
      // Accepts the text only if it is one complete JSON document, so a stray prompt or warning on
      // standard output would fail here.
      EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out.substr(0, 200);
    } else {
      EXPECT_EQ(r.err, c.err);
      // Only the beginning is compared, because the printed chart follows the prompts on the same
      // stream.
      EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    }
    std::string file = ReadFile(dir + "/chart.dat");
    if (c.chartLines) {
      EXPECT_EQ(file, std::string("@0102  ; Zenotar chart info.\n") + c.chartLines);
    } else {
      EXPECT_EQ(file, "8\n20\n1995\n22.30\n5.00\n122.20\n47.36\n");
    }
  }
}

// The prompts take 29 February in every year and clock times up to 24:00
// with any minutes; a chart file states such a chart as the same moment on
// the day its clock time falls, so that it reads back and casts the same.
TEST(ChartPrompts, DatesAndTimesPastTheirEndAreSavedAsTheSameMoment) {
  // The clock time decides the day: 24:00 on 20 August is midnight on the 21st, and 23:75 on 31
  // December is 0:15 on 1 January. Local mean time takes 240 s for each degree: 12E29 is 2996 s,
  // or 0:49:56 ahead, and 115W08 is 27632 s, or 7:40:32 behind. In old-style files the day is at
  // index 1 and the zone at index 4.
  struct Case {
    const char *id;
    std::vector<std::string> args;  // before "-o chart.dat"
    const char *input;
    const char *fileLine;  // the date line of the file written
    std::vector<std::string> chart = {};  // a chart given as switches instead of typed
    size_t fileLineIndex = 1;             // which line fileLine is
  } cases[] = {
      {"no-leap-day", {}, "2\n29\n1995\n6:00\n0\n5\n122W20\n47N36\nx\ny\n",
       "/qb Mar 1 1995  6:00am ST +5:00 122:20W 47:36N"},
      {"midnight-at-24", {}, "8\n20\n1995\n24:00\n0\n5\n122W20\n47N36\nx\ny\n",
       "/qb Aug 21 1995 12:00am ST +5:00 122:20W 47:36N"},
      {"minutes-past-the-year-end", {}, "12\n31\n1999\n23:75\n1\n5\n122W20\n47N36\nx\ny\n",
       "/qb Jan 1 2000 12:15am DT +5:00 122:20W 47:36N"},
      {"old-style", {"-Yo"}, "8\n20\n1995\n24:00\n5\n122W20\n47N36\n", "21"},
      // Local mean time, as a word and as zone 24: the Moon shows the 4 s
      // of time that the zone's seconds are worth.
      {"local-mean-time", {"=b0"}, "", "/qb Mar 15 1990 12:00pm ST -0:49:56  12:29E 41:54N",
       {"-qb", "3", "15", "1990", "12:00", "0", "LMT", "12E29", "41N54"}},
      {"zone-24", {"=b0"}, "", "/qb Mar 15 1990 12:00pm ST +7:40:32 115:08W 36:10N",
       {"-qb", "3", "15", "1990", "12:00", "0", "24", "115W08", "36N10"}},
      {"old-style-local-mean-time", {"=b0", "-Yo"}, "", "-0.499333",
       {"-qb", "3", "15", "1990", "12:00", "0", "LMT", "12E29", "41N54"}, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    RunOptions o;
    o.cwd = dir;
    o.input = c.input;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), c.chart.begin(), c.chart.end());
    args.push_back("-o");
    args.push_back("chart.dat");
    RunResult typed = RunZenotar(args, o);
    ASSERT_EQ(typed.status, 0) << typed.err;
    std::vector<std::string> lines = Lines(ReadFile(dir + "/chart.dat"));
    ASSERT_GT(lines.size(), c.fileLineIndex);
    EXPECT_EQ(lines[c.fileLineIndex], c.fileLine);

    RunOptions again;
    again.cwd = dir;
    // The loading run repeats the style and display switches but not the chart's own, so its date,
    // zone and place can only come from the file.
    std::vector<std::string> loadArgs = c.args;
    loadArgs.push_back("-i");
    loadArgs.push_back("chart.dat");
    RunResult loaded = RunZenotar(loadArgs, again);
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    // The header names the moment as the file states it, and the positions
    // below it are those of the moment: both the same as typed.
    size_t typedBody = typed.out.find("Zenotar 5.41D chart for");
    // The typed run prints the banner and the prompts before its chart and the loaded run does
    // not. Both outputs are therefore compared from the chart header on.
    size_t loadedBody = loaded.out.find("Zenotar 5.41D chart for");
    ASSERT_NE(typedBody, std::string::npos);
    ASSERT_NE(loadedBody, std::string::npos);
    EXPECT_EQ(loaded.out.substr(loadedBody), typed.out.substr(typedBody));
  }
}

TEST(ChartPrompts, EndOfInputAtAPromptEndsTheProgram) {
  RunOptions o;
  // Two answers for ten prompts: the input ends while the year is being asked for. The program
  // must leave with status 2 and a closing message, not ask again without end.
  o.input = "Aug\n20\n";
  RunResult r = RunZenotar({}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, std::string(kPromptBanner) + kMonthPrompt + kDayPrompt + kYearPrompt +
                       "\nZenotar 5.41D exited.\n");
  // Under --json all of it goes where the prompts go, and standard output
  // holds nothing, as no document was made.
  RunResult json = RunZenotar({"--json"}, o);
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.out, "");
  // The JSON run must write to standard error exactly the text that the plain run wrote to
  // standard output.
  EXPECT_EQ(json.err, r.out);
}

TEST(ChartPrompts, OverlongAnswerIsCutAndItsRestDropped) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  // The name prompt keeps 79 of the 500 letters. The other 421 have to be thrown away up to the
  // newline, or they would be taken as the answer to the place prompt and "Place" would never be
  // reached.
  o.input = "8\n20\n1995\n10:30pm\n0\n5\n122W20\n47N36\n" + std::string(500, 'n') + "\nPlace\n";
  RunResult r = RunZenotar({"-o", "chart.dat"}, o);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines = Lines(ReadFile(dir + "/chart.dat"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "/zi \"" + std::string(79, 'n') + "\" \"Place\"");
}

// ---------------------------------------------------------------------------
// End to end: saving and loading with _o, _o0 and _i.

TEST(ChartFiles, ChartSavedWithOLoadsBackTheSame) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  // The words after the file name are extra words. Each becomes a comment line, and "at home"
  // stays one line because it is one argument.
  RunResult first = RunZenotar({"-qb", "Nov", "19", "1971", "11:01am", "ST", "+8:00", "122W20",
                                "47N36", "-zi", "John Smith", "Seattle", "-o", "a.dat",
                                "born", "at home"},
                               o);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(ReadFile(dir + "/a.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n"
            "/zi \"John Smith\" \"Seattle\"\n"
            "; born\n"
            "; at home\n");
  RunResult second = RunZenotar({"-i", "a.dat", "-o", "b.dat"}, o);
  ASSERT_EQ(second.status, 0) << second.err;
  // The second run loads the file but is given no extra words, so the comment lines are gone:
  // comments in a chart file are not part of the chart.
  EXPECT_EQ(ReadFile(dir + "/b.dat"),
            "@0102  ; Zenotar chart info.\n"
            "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n"
            "/zi \"John Smith\" \"Seattle\"\n");
  // Both passes printed the same chart.
  EXPECT_EQ(first.out, second.out);
}

TEST(ChartFiles, OldStyleChartFileLoadsIntoTheCurrentStyle) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  // Zone 9 with daylight time is written as 8.00. Loading that file and saving it in the current
  // style gives standard time at +8:00, so the moment survives although the original way of
  // stating it does not.
  ASSERT_EQ(RunZenotar({"-Yo", "-qb", "Nov", "19", "1971", "11:01am", "DT", "9", "122W20",
                        "47N36", "-o", "old.dat"},
                       o)
                .status,
            0);
  EXPECT_EQ(ReadFile(dir + "/old.dat"), "11\n19\n1971\n11.01\n8.00\n122.20\n47.36\n");
  RunResult r = RunZenotar({"-i", "old.dat", "-o", "new.dat"}, o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadFile(dir + "/new.dat"))[1], "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N");
}

TEST(ChartFiles, PositionsFileRoundTripAndNoChartInfoFromIt) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  ASSERT_EQ(RunZenotar({"-qb", "Jul", "4", "1976", "12:00", "DT", "ET", "0E30", "0S30", "-o0",
                        "p.dat"},
                       o)
                .status,
            0);
  // Saves the loaded positions straight away, with no new casting, since the file has no date to
  // cast from.
  RunResult again = RunZenotar({"-i", "p.dat", "-o0", "q.dat"}, o);
  ASSERT_EQ(again.status, 0) << again.err;
  std::string p = ReadFile(dir + "/p.dat");
  EXPECT_EQ(p.rfind("@0203  ; Zenotar chart positions.\n/zi ", 0), 0u);
  // The same positions to the precision written, signs of small latitudes included.
  EXPECT_EQ(ReadFile(dir + "/q.dat"), p);

  // The positions are loaded without trouble, but a chart info file needs a date and a place,
  // which they lack. The run ends with status 1 and must not leave an empty file behind.
  RunResult refused = RunZenotar({"-i", "p.dat", "-o", "c.dat"}, o);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Zenotar: Can't output chart with no time/space to file.\n");
  EXPECT_FALSE(FileExists(dir + "/c.dat"));
}

TEST(ChartFiles, OldStylePositionsFileRoundTrip) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  // Both runs are given "-u", because an old-style positions file says nothing about whether the
  // uranians are in it and its number of lines depends on that.
  ASSERT_EQ(RunZenotar({"-Yo", "-u", "-qa", "Jul", "4", "1976", "12:00", "ET", "74W00", "40N43",
                        "-o0", "p.dat"},
                       o)
                .status,
            0);
  std::string p = ReadFile(dir + "/p.dat");
  ASSERT_EQ(p.substr(0, 4), "Sun:");
  RunResult again = RunZenotar({"-Yo", "-u", "-i", "p.dat", "-o0", "q.dat"}, o);
  ASSERT_EQ(again.status, 0) << again.err;
  // Longitudes and latitudes come back to the precision written; speeds are
  // only directions, which come back too.
  std::vector<std::string> a = Lines(p), b = Lines(ReadFile(dir + "/q.dat"));
  ASSERT_EQ(a.size(), b.size());
  // Compared line by line, not as one text, so that a failure names the object line that differs.
  // The sizes are checked first, as both lists are indexed together.
  for (size_t i = 0; i < a.size(); i++) EXPECT_EQ(a[i], b[i]);
}

}  // namespace
