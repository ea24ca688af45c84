// Time zones by name, read from the system's zone database through the
// date/tz library (Debian builds it to read the compiled tzdata files in
// /usr/share/zoneinfo). The library gives, for each stretch of time, the
// total offset from UT and whether it is daylight time; the database files
// do not say how much of a daylight offset is daylight saving, so that part
// is the difference to the zone's standard offset before it (after it, for a
// zone whose records start in daylight time).
#include "calc/time_zones.h"


#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <date/tz.h>

#include "calc/calendar.h"
#include "calc/packed.h"

namespace {

using std::chrono::seconds;
using SysSeconds = date::sys_seconds;
using LocalSeconds = date::local_seconds;

constexpr int32_t kUnixEpochDayNumber = 2440588;  // day number of 1970-01-01
constexpr int64_t kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600.0;
// Stretches walked back (or on) to find the standard time under a daylight
// time; war-time zones chain a few daylight stretches.
constexpr int kMaxStandardSearch = 64;
// The database files list transitions up to 2037; later years repeat the
// rules in force then, so a later year is read in the last year of the same
// calendar (leap year and weekday of 1 January) within these years.
constexpr int kLastListedYear = 2037;
constexpr int kFirstFoldYear = 2010;

constexpr char kMsgInvalid[] = "'%s' is not a time zone name.";
constexpr char kMsgUnknown[] = "Unknown time zone '%s'.";
constexpr char kMsgOutOfRange[] = "The time zone '%s' is read for the years %d to %d only.";
constexpr char kMsgDatabase[] = "The time zone database could not be read for '%s': %s";
constexpr char kMsgSkipped[] =
    "The clock time %s of %s does not exist in %s: the clocks went from %s to %s. "
    "Using the shifted time %s at %s.";
constexpr char kMsgRepeated[] =
    "The clock time %s of %s happens twice in %s: at %s and at %s. Using the "
    "standard time reading at %s.";

template <typename... Args>
std::string format(const char *fmt, Args... args) {
  int n = std::snprintf(nullptr, 0, fmt, args...);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(&s[0], s.size(), fmt, args...);
  s.resize(static_cast<size_t>(n));
  return s;
}

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
  return q;
}

// The name as a message may show it: printable, and cut when very long.
std::string shownName(const char *name) {
  std::string s;
  for (const char *p = name; *p && s.size() < static_cast<size_t>(kMaxZoneNameLength); p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    s += (c < ' ' || c >= 127) ? '?' : static_cast<char>(c);
  }
  if (std::strlen(name) > static_cast<size_t>(kMaxZoneNameLength)) s += "...";
  return s;
}

// An offset east of UT in seconds as "+1:00" (seconds shown when there are any).
std::string offsetText(int64_t eastSeconds) {
  int64_t a = eastSeconds < 0 ? -eastSeconds : eastSeconds;
  char sign = eastSeconds < 0 ? '-' : '+';
  int h = static_cast<int>(a / 3600), m = static_cast<int>(a / 60 % 60), s = static_cast<int>(a % 60);
  return s ? format("%c%d:%02d:%02d", sign, h, m, s) : format("%c%d:%02d", sign, h, m);
}

// Seconds as packed H.MM, with seconds as hundredths of minutes.
double packedHours(int64_t secondsValue) {
  int64_t a = secondsValue < 0 ? -secondsValue : secondsValue;
  double packed = static_cast<double>(a / 3600) + static_cast<double>(a / 60 % 60) / 100.0 +
                  static_cast<double>(a % 60) / 6000.0;
  return secondsValue < 0 ? -packed : packed;
}

std::string clockText(int64_t secondOfDay) {
  int h = static_cast<int>(secondOfDay / 3600), m = static_cast<int>(secondOfDay / 60 % 60);
  int s = static_cast<int>(secondOfDay % 60);
  return s ? format("%d:%02d:%02d", h, m, s) : format("%d:%02d", h, m);
}

// Local seconds from 1970-01-01 0:00 to a calendar day and its seconds.
struct LocalClock {
  int month, day, year;
  int64_t secondOfDay;
};

LocalClock clockOf(int64_t localSeconds) {
  int64_t days = floorDiv(localSeconds, kSecondsPerDay);
  LocalClock c;
  dateOf(static_cast<int32_t>(days + kUnixEpochDayNumber), &c.month, &c.day, &c.year);
  c.secondOfDay = localSeconds - days * kSecondsPerDay;
  return c;
}

std::string dateText(const LocalClock &c) { return format("%d-%02d-%02d", c.year, c.month, c.day); }

// Seconds by which a moment is moved into the listed years (0 when it lies
// within them or the zone keeps one offset after them): a whole number of
// days to a year of the same calendar.
int64_t foldSeconds(const date::time_zone *tz, int64_t seconds1970) {
  using namespace date;
  sys_days afterListed = sys_days{year{kLastListedYear + 1} / 1 / 1};
  if (sys_seconds{seconds{seconds1970}} < afterListed) return 0;
  sys_days winter = sys_days{year{kLastListedYear} / 1 / 15};
  sys_days summer = sys_days{year{kLastListedYear} / 7 / 15};
  if (tz->get_info(winter).offset == tz->get_info(summer).offset) return 0;
  year_month_day ymd{floor<days>(sys_seconds{seconds{seconds1970}})};
  year y = ymd.year();
  weekday first{sys_days{y / 1 / 1}};
  for (int k = kLastListedYear; k >= kFirstFoldYear; k--) {
    year candidate{k};
    if (candidate.is_leap() == y.is_leap() && weekday{sys_days{candidate / 1 / 1}} == first)
      return std::chrono::duration_cast<seconds>(sys_days{candidate / 1 / 1} - sys_days{y / 1 / 1})
          .count();
  }
  return 0;
}

// The standard offset (seconds east) that a stretch of time belongs to.
int64_t standardOffset(const date::time_zone *tz, const date::sys_info &info) {
  if (info.save == std::chrono::minutes{0}) return info.offset.count();
  date::sys_info walk = info;
  for (int n = 0; n < kMaxStandardSearch && walk.begin > SysSeconds::min() + seconds{1}; n++) {
    walk = tz->get_info(walk.begin - seconds{1});
    if (walk.save == std::chrono::minutes{0}) return walk.offset.count();
  }
  walk = info;
  for (int n = 0; n < kMaxStandardSearch && walk.end < SysSeconds::max() - seconds{1}; n++) {
    walk = tz->get_info(walk.end);
    if (walk.save == std::chrono::minutes{0}) return walk.offset.count();
  }
  return info.offset.count();
}

void fillOffsets(const date::time_zone *tz, const date::sys_info &info, ZoneReading *r) {
  int64_t total = info.offset.count();
  int64_t standard = standardOffset(tz, info);
  r->zone = packedHours(-standard);
  r->daylight = packedHours(total - standard);
  r->abbreviation = info.abbrev;
}

void fillClock(int64_t localSeconds, ZoneReading *r) {
  LocalClock c = clockOf(localSeconds);
  r->month = c.month;
  r->day = c.day;
  r->year = c.year;
  r->time = packedHours(c.secondOfDay);
}

// The zone of a checked name; null with the error filled when it is not there.
const date::time_zone *findZone(const char *name, ZoneReading *r, int *status) {
  if (!isPlainZoneName(name)) {
    r->error = format(kMsgInvalid, shownName(name).c_str());
    *status = kZoneNameInvalid;
    return nullptr;
  }
  try {
    const date::time_zone *tz = date::locate_zone(name);
    *status = kZoneNameFound;
    return tz;
  } catch (const std::runtime_error &) {
    // The library's way of saying that the name is not in the database.
    const char *why = nullptr;
    try {
      date::get_tzdb();
    } catch (const std::exception &e) {
      why = e.what();
    }
    r->error = why ? format(kMsgDatabase, shownName(name).c_str(), why)
                   : format(kMsgUnknown, shownName(name).c_str());
  } catch (const std::exception &e) {
    r->error = format(kMsgDatabase, shownName(name).c_str(), e.what());
  }
  *status = kZoneNameUnknown;
  return nullptr;
}

// Seconds since 1970 of the first moment of kFirstZoneYear and of the last
// moment of kLastZoneYear.
int64_t firstZoneSecond() {
  return (static_cast<int64_t>(dayNumber(1, 1, kFirstZoneYear)) - kUnixEpochDayNumber) *
         kSecondsPerDay;
}
int64_t lastZoneSecond() {
  return (static_cast<int64_t>(dayNumber(1, 1, kLastZoneYear + 1)) - kUnixEpochDayNumber) *
             kSecondsPerDay -
         1;
}

void clearReading(ZoneReading *r) {
  r->zone = r->daylight = 0.0;
  r->month = r->day = r->year = 0;
  r->time = 0.0;
  r->moved = false;
  r->abbreviation.clear();
  r->warning.clear();
  r->error.clear();
}

}  // namespace

// resolveZoneName
// Given:    name               a zone name of the database, e.g. "Europe/Paris"
//           month, day, year   local date (Julian calendar before 15 October
//                              1582, as the chart records hold dates)
//           time               local clock time, packed H.MM, -2..24
// Returned: kZoneNameFound, kZoneNameInvalid or kZoneNameUnknown;
//           *reading           zone and daylight (packed H.MM, zone west
//                              positive), the local date and time used, the
//                              warning of a skipped or repeated clock time,
//                              the error
// Notes:    A clock time that the zone skipped (clocks put forward) is moved
//           on by the jump and read after it; a clock time that happens
//           twice (clocks put back) is read in the later stretch, which is
//           standard time wherever clocks go back for winter. Before the
//           zone's records start, its local mean time applies. A date
//           outside the years kFirstZoneYear..kLastZoneYear or a clock time
//           outside kMinZoneClock..kMaxZoneClock is refused
//           (kZoneNameInvalid), as is a moment outside those years.
int resolveZoneName(const char *name, int month, int day, int year, double time,
                    ZoneReading *reading) {
  clearReading(reading);
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < kFirstZoneYear ||
      year > kLastZoneYear || !(time >= kMinZoneClock && time <= kMaxZoneClock)) {
    reading->error = format(kMsgOutOfRange, shownName(name).c_str(), kFirstZoneYear,
                            kLastZoneYear);
    return kZoneNameInvalid;
  }
  int status = kZoneNameInvalid;
  const date::time_zone *tz = findZone(name, reading, &status);
  if (!tz) return status;
  int64_t localSeconds =
      (static_cast<int64_t>(dayNumber(month, day, year)) - kUnixEpochDayNumber) * kSecondsPerDay +
      std::llround(unpack(time) * kSecondsPerHour);
  try {
    // Local seconds are near enough to UT to tell whether to fold.
    int64_t fold = foldSeconds(tz, localSeconds);
    date::local_info li = tz->get_info(LocalSeconds{seconds{localSeconds + fold}});
    const LocalClock given = clockOf(localSeconds);
    if (li.result == date::local_info::unique) {
      fillOffsets(tz, li.first, reading);
      fillClock(localSeconds, reading);
      reading->time = time;  // kept exactly as entered
      return kZoneNameFound;
    }
    int64_t before = li.first.offset.count(), after = li.second.offset.count();
    fillOffsets(tz, li.second, reading);
    if (li.result == date::local_info::nonexistent) {
      // The same moment as the clock time read before the jump.
      int64_t moved = localSeconds + (after - before);
      fillClock(moved, reading);
      reading->moved = true;
      reading->warning =
          format(kMsgSkipped, clockText(given.secondOfDay).c_str(), dateText(given).c_str(),
                 shownName(name).c_str(), offsetText(before).c_str(), offsetText(after).c_str(),
                 clockText(clockOf(moved).secondOfDay).c_str(), offsetText(after).c_str());
    } else {
      fillClock(localSeconds, reading);
      reading->time = time;
      reading->warning =
          format(kMsgRepeated, clockText(given.secondOfDay).c_str(), dateText(given).c_str(),
                 shownName(name).c_str(), offsetText(before).c_str(), offsetText(after).c_str(),
                 offsetText(after).c_str());
    }
    return kZoneNameFound;
  } catch (const std::exception &e) {
    clearReading(reading);
    reading->error = format(kMsgDatabase, shownName(name).c_str(), e.what());
    return kZoneNameUnknown;
  }
}

// zoneNameAtMoment
// Given:    name          a zone name of the database
//           unixSeconds   a moment, seconds since 1970-01-01 0:00 UT
// Returned: as resolveZoneName, with the local date and clock time of the
//           moment in *reading (never a warning: a moment has one reading)
int zoneNameAtMoment(const char *name, int64_t unixSeconds, ZoneReading *reading) {
  clearReading(reading);
  if (unixSeconds < firstZoneSecond() || unixSeconds > lastZoneSecond()) {
    reading->error = format(kMsgOutOfRange, shownName(name).c_str(), kFirstZoneYear,
                            kLastZoneYear);
    return kZoneNameInvalid;
  }
  int status = kZoneNameInvalid;
  const date::time_zone *tz = findZone(name, reading, &status);
  if (!tz) return status;
  try {
    int64_t fold = foldSeconds(tz, unixSeconds);
    date::sys_info info = tz->get_info(SysSeconds{seconds{unixSeconds + fold}});
    fillOffsets(tz, info, reading);
    fillClock(unixSeconds + info.offset.count(), reading);
    return kZoneNameFound;
  } catch (const std::exception &e) {
    clearReading(reading);
    reading->error = format(kMsgDatabase, shownName(name).c_str(), e.what());
    return kZoneNameUnknown;
  }
}
