// Time zones by name against zdump's listing of the same zone database, the
// refused names, and the local zone name taken from TZ and /etc/localtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/packed.h"
#include "calc/time_zones.h"
#include "support/zdump.h"

namespace {

constexpr double kHoursTol = 1e-9;  // unpacked offsets, hours

// Seconds west as the packed H.MM value of a chart record, unpacked.
double Hours(int64_t seconds) { return static_cast<double>(seconds) / 3600.0; }

struct KnownCase {
  const char *id;
  const char *zone;
  int year, month, day, hour, minute;
  int eastMinutes;     // the total offset, as zdump -v lists it (checked too)
  bool daylight;       // zdump's isdst
};

// Expected offsets: zdump -v -c 1800,<year+2, at least 2000> <zone> of Debian's tzdata,
// run by the test; the minutes in the table are what it printed when the
// table was written, so that a broken reading of the listing shows.
const KnownCase kKnownCases[] = {
    // Western European summer time before the occupation's Central time.
    {"paris-1940", "Europe/Paris", 1940, 6, 1, 12, 0, 60, true},
    // Double summer time on Western European time.
    {"paris-1945", "Europe/Paris", 1945, 7, 1, 12, 0, 120, true},
    {"paris-2021", "Europe/Paris", 2021, 7, 1, 12, 0, 120, true},
    {"paris-winter-2021", "Europe/Paris", 2021, 1, 15, 12, 0, 60, false},
    // Paris mean time before standard time came in 1891: +0:09:21.
    {"paris-1850-mean-time", "Europe/Paris", 1850, 1, 1, 12, 0, 9, false},
    // Daylight time started on 2 April 2006 but on 11 March 2007.
    {"new-york-2006", "America/New_York", 2006, 4, 1, 12, 0, -300, false},
    {"new-york-2007", "America/New_York", 2007, 3, 20, 12, 0, -240, true},
    // Beyond the years the zone files list: the rules go on.
    {"new-york-2050", "America/New_York", 2050, 7, 1, 12, 0, -240, true},
    {"new-york-2050-winter", "America/New_York", 2050, 12, 1, 12, 0, -300, false},
    {"kolkata", "Asia/Kolkata", 2021, 1, 1, 12, 0, 330, false},
    // Half an hour of daylight saving in the southern summer.
    {"lord-howe-summer", "Australia/Lord_Howe", 2021, 1, 1, 12, 0, 660, true},
    {"lord-howe-winter", "Australia/Lord_Howe", 2021, 7, 1, 12, 0, 630, false},
    {"lord-howe-2045", "Australia/Lord_Howe", 2045, 1, 1, 12, 0, 660, true},
    {"kiritimati", "Pacific/Kiritimati", 2021, 1, 1, 12, 0, 840, false},
    // 2:30 was skipped on 28 March and happened twice on 31 October.
    {"berlin-skipped", "Europe/Berlin", 2021, 3, 28, 2, 30, 120, true},
    {"berlin-repeated", "Europe/Berlin", 2021, 10, 31, 2, 30, 60, false},
};

TEST(TimeZones, KnownCasesAgreeWithZdump) {
  for (const KnownCase &c : kKnownCases) {
    SCOPED_TRACE(c.id);
    std::string command;
    std::vector<ZdumpPeriod> periods = ZdumpPeriods(c.zone, std::max(c.year + 2, 2000), &command);
    ASSERT_FALSE(periods.empty()) << command;
    SCOPED_TRACE(command);
    int64_t local = LocalSeconds(c.year, c.month, c.day, c.hour, c.minute);
    ZdumpReading truth = ZdumpRead(periods, local);
    EXPECT_EQ(truth.period.gmtoffSec / 60, c.eastMinutes);
    EXPECT_EQ(truth.period.isDst, c.daylight);

    ZoneReading r;
    double time = c.hour + c.minute / 100.0;
    ASSERT_EQ(resolveZoneName(c.zone, c.month, c.day, c.year, time, &r), kZoneNameFound);
    EXPECT_EQ(r.error, "");
    // The record's zone and daylight: UT = clock + zone - daylight.
    EXPECT_NEAR(unpack(r.daylight) - unpack(r.zone), Hours(truth.period.gmtoffSec), kHoursTol);
    EXPECT_NEAR(unpack(r.zone), -Hours(truth.period.standardSec), kHoursTol);
    EXPECT_EQ(r.daylight != 0.0, truth.period.isDst);
    EXPECT_EQ(r.abbreviation, truth.period.abbrev);
    // The clock time used: moved on by the jump when it was skipped.
    int64_t used = LocalSeconds(r.year, r.month, r.day, 0, 0) +
                   static_cast<int64_t>(unpack(r.time) * 3600.0 + 0.5);
    EXPECT_EQ(used, truth.movedLocal);
    EXPECT_EQ(r.moved, truth.kind == ZdumpReading::kSkipped);
    EXPECT_EQ(r.warning.empty(), truth.kind == ZdumpReading::kUnique) << r.warning;
  }
}

TEST(TimeZones, SkippedAndRepeatedClockTimesNameBothOffsets) {
  ZoneReading r;
  ASSERT_EQ(resolveZoneName("Europe/Berlin", 3, 28, 2021, 2.30, &r), kZoneNameFound);
  EXPECT_EQ(r.warning,
            "The clock time 2:30 of 2021-03-28 does not exist in Europe/Berlin: the clocks went "
            "from +1:00 to +2:00. Using the shifted time 3:30 at +2:00.");
  EXPECT_EQ(r.month * 100 + r.day, 328);
  EXPECT_NEAR(r.time, 3.30, kHoursTol);
  EXPECT_NEAR(r.zone, -1.0, kHoursTol);
  EXPECT_NEAR(r.daylight, 1.0, kHoursTol);

  ASSERT_EQ(resolveZoneName("Europe/Berlin", 10, 31, 2021, 2.30, &r), kZoneNameFound);
  EXPECT_EQ(r.warning,
            "The clock time 2:30 of 2021-10-31 happens twice in Europe/Berlin: at +2:00 and at "
            "+1:00. Using the standard time reading at +1:00.");
  EXPECT_NEAR(r.time, 2.30, kHoursTol);
  EXPECT_NEAR(r.zone, -1.0, kHoursTol);
  EXPECT_EQ(r.daylight, 0.0);

  // An hour on either side has one reading.
  ASSERT_EQ(resolveZoneName("Europe/Berlin", 10, 31, 2021, 3.00, &r), kZoneNameFound);
  EXPECT_EQ(r.warning, "");
  ASSERT_EQ(resolveZoneName("Europe/Berlin", 3, 28, 2021, 1.59, &r), kZoneNameFound);
  EXPECT_EQ(r.warning, "");
  EXPECT_EQ(r.daylight, 0.0);
}

TEST(TimeZones, MomentsReadTheOffsetInForce) {
  struct Case {
    const char *id;
    const char *zone;
    int64_t unixSeconds;
    int month, day, year;
    double time, zonePacked, daylightPacked;
  } cases[] = {
      // 2021-03-28 01:00 UT: the first second of summer time in Berlin.
      {"berlin-spring", "Europe/Berlin", 1616893200, 3, 28, 2021, 3.00, -1.0, 1.0},
            // Seconds are hundredths of a packed minute: 1:59:59 is 1.59 + 59/6000.
      {"berlin-before", "Europe/Berlin", 1616893199, 3, 28, 2021, 1.59 + 59 / 6000.0, -1.0, 0.0},
      {"kolkata", "Asia/Kolkata", 0, 1, 1, 1970, 5.30, -5.30, 0.0},
      {"kiritimati", "Pacific/Kiritimati", 1616893200, 3, 28, 2021, 15.00, -14.0, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    ZoneReading r;
    ASSERT_EQ(zoneNameAtMoment(c.zone, c.unixSeconds, &r), kZoneNameFound);
    EXPECT_EQ(r.month * 100 + r.day, c.month * 100 + c.day);
    EXPECT_EQ(r.year, c.year);
    EXPECT_NEAR(r.time, c.time, 1e-6);
    EXPECT_NEAR(r.zone, c.zonePacked, kHoursTol);
    EXPECT_NEAR(r.daylight, c.daylightPacked, kHoursTol);
    EXPECT_EQ(r.warning, "");
  }
}

// Requests beyond the years a chart may have are refused before the
// database is asked: the extreme ones overflowed the reckoning in seconds.
TEST(TimeZones, MomentsAndDatesBeyondTheYearsAreRefused) {
  const char kRefused[] = "The time zone 'Europe/Paris' is read for the years -20001 to 20001 only.";
  struct Case {
    const char *id;
    bool moment;
    int64_t unixSeconds;
    int month, day, year;
    double time;
    int status;
    const char *source;
  } cases[] = {
      {"moment-largest", true, INT64_MAX, 0, 0, 0, 0, kZoneNameInvalid,
       "issue: zenotar-zones moment Europe/Paris 9223372036854775807, signed overflow (UBSan)"},
      {"moment-smallest", true, INT64_MIN, 0, 0, 0, 0, kZoneNameInvalid, "the same, backwards"},
      {"moment-after-20001", true, 569034979200, 0, 0, 0, 0, kZoneNameInvalid,
       "20002-01-01 0:00 UT"},
      {"moment-last-of-20001", true, 569034979199, 0, 0, 0, 0, kZoneNameFound,
       "20001-12-31 23:59:59 UT"},
      {"date-year-2000000000", false, 0, 7, 1, 2000000000, 12.0, kZoneNameInvalid,
       "issue: an int year out of the day numbers' range"},
      {"date-month-99", false, 0, 99, 1, 2000, 12.0, kZoneNameInvalid, "no month 99"},
      {"date-time-1e308", false, 0, 7, 1, 2000, 1e308, kZoneNameInvalid,
       "a clock time that overflows seconds"},
      {"date-time-nan", false, 0, 7, 1, 2000, NAN, kZoneNameInvalid, "no clock time"},
      {"date-last-year", false, 0, 12, 31, 20001, 23.59, kZoneNameFound, "the last day"},
      {"date-first-year", false, 0, 1, 1, -20001, 0.0, kZoneNameFound, "the first day"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    ZoneReading r;
    int status = c.moment ? zoneNameAtMoment("Europe/Paris", c.unixSeconds, &r)
                          : resolveZoneName("Europe/Paris", c.month, c.day, c.year, c.time, &r);
    EXPECT_EQ(status, c.status) << c.source;
    EXPECT_EQ(r.error, c.status == kZoneNameFound ? "" : kRefused);
  }
}

TEST(TimeZones, NamesThatAreNotPlainZoneNamesAreRefused) {
  const std::string kLong(70, 'A');
  const std::string kHuge(100000, 'x');
  struct Case {
    const char *id;
    std::string name;
    int status;
    std::string error;
  } cases[] = {
      {"empty", "", kZoneNameInvalid, "'' is not a time zone name."},
      {"dot-dot", "..", kZoneNameInvalid, "'..' is not a time zone name."},
      {"up-and-out", "../../../etc/passwd", kZoneNameInvalid,
       "'../../../etc/passwd' is not a time zone name."},
      {"up-inside", "Europe/../Europe/Paris", kZoneNameInvalid,
       "'Europe/../Europe/Paris' is not a time zone name."},
      {"absolute", "/etc/passwd", kZoneNameInvalid, "'/etc/passwd' is not a time zone name."},
      {"absolute-zone-file", "/usr/share/zoneinfo/Europe/Paris", kZoneNameInvalid,
       "'/usr/share/zoneinfo/Europe/Paris' is not a time zone name."},
      {"doubled-slash", "Europe//Paris", kZoneNameInvalid,
       "'Europe//Paris' is not a time zone name."},
      {"trailing-slash", "Europe/", kZoneNameInvalid, "'Europe/' is not a time zone name."},
      {"hidden", "Europe/.Paris", kZoneNameInvalid, "'Europe/.Paris' is not a time zone name."},
      {"database-file", "tzdata.zi", kZoneNameInvalid, "'tzdata.zi' is not a time zone name."},
      {"space", "Europe/Pa ris", kZoneNameInvalid, "'Europe/Pa ris' is not a time zone name."},
      {"control", "Europe/Paris\n", kZoneNameInvalid, "'Europe/Paris?' is not a time zone name."},
      {"long", kLong, kZoneNameInvalid, "'" + kLong.substr(0, 64) + "...' is not a time zone name."},
      {"huge", kHuge, kZoneNameInvalid, "'" + kHuge.substr(0, 64) + "...' is not a time zone name."},
      {"unknown", "Mars/Olympus_Mons", kZoneNameUnknown, "Unknown time zone 'Mars/Olympus_Mons'."},
      // Names are compared exactly, as the database stores them.
      {"case", "europe/paris", kZoneNameUnknown, "Unknown time zone 'europe/paris'."},
      // A directory of the database is no zone.
      {"directory", "Europe", kZoneNameUnknown, "Unknown time zone 'Europe'."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    ZoneReading r;
    EXPECT_EQ(resolveZoneName(c.name.c_str(), 7, 1, 2021, 12.0, &r), c.status);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(zoneNameAtMoment(c.name.c_str(), 0, &r), c.status);
    EXPECT_EQ(r.error, c.error);
  }
  // The longest names of the database and its forms with signs pass.
  for (const char *name : {"America/Argentina/ComodRivadavia", "Etc/GMT+5", "Etc/GMT-14",
                           "America/Port-au-Prince", "EST5EDT", "UTC"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(isPlainZoneName(name));
    ZoneReading r;
    EXPECT_EQ(resolveZoneName(name, 7, 1, 2021, 12.0, &r), kZoneNameFound) << r.error;
  }
  EXPECT_FALSE(isPlainZoneName(nullptr));
}

TEST(TimeZones, LocalZoneNameFromTzAndTheLocaltimeLink) {
  struct Case {
    const char *id;
    const char *tz;      // null: not set
    const char *link;    // null: /etc/localtime is no link
    const char *name;
  } cases[] = {
      {"tz-name", "Europe/Paris", "/usr/share/zoneinfo/Asia/Tokyo", "Europe/Paris"},
      {"tz-colon", ":America/New_York", nullptr, "America/New_York"},
      {"tz-path", "/usr/share/zoneinfo/Europe/Berlin", nullptr, "Europe/Berlin"},
      // An empty TZ means UT to the C library: no name, and no link either.
      {"tz-empty", "", "/usr/share/zoneinfo/Asia/Tokyo", ""},
      {"tz-rule", "CET-1CEST,M3.5.0,M10.5.0/3", "/usr/share/zoneinfo/Asia/Tokyo", ""},
      {"tz-escape", "../../etc/passwd", nullptr, ""},
      {"link", nullptr, "/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"link-relative", nullptr, "../usr/share/zoneinfo/Etc/UTC", "Etc/UTC"},
      {"link-posix-copy", nullptr, "/usr/share/zoneinfo/posix/Europe/Rome", "Europe/Rome"},
      {"link-elsewhere", nullptr, "/etc/some-file", ""},
      {"nothing", nullptr, nullptr, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(localZoneNameFrom(c.tz, c.link), c.name);
  }
}

}  // namespace
