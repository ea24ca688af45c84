// Time zones by name: a name of the system's zone database (such as
// "Europe/Paris") read for a local date and clock time, or for a moment, as
// the packed zone and daylight offset that a chart record holds. The
// database is the system's tzdata, read by the date/tz library; nothing
// here prints, the messages are returned.
#pragma once

#include <cstdint>
#include <string>

// Results of the look-ups.
enum ZoneNameStatus {
  kZoneNameUnknown = -1,  // a plain name that the zone database does not hold
  kZoneNameInvalid = 0,   // not a plain zone name; the database was not asked
  kZoneNameFound = 1,     // found; the reading is filled
};

// The longest name accepted (the database's longest is 32 characters).
constexpr int kMaxZoneNameLength = 64;
// The years the look-ups answer for (a chart's years and a day or two more
// on either side), and the clock times, packed H.MM; a request beyond them
// is refused.
constexpr int kFirstZoneYear = -20001;
constexpr int kLastZoneYear = 20001;
constexpr double kMinZoneClock = -24.0;
constexpr double kMaxZoneClock = 48.0;

// A zone name read for one local clock time or one moment.
struct ZoneReading {
  double zone;        // standard time, packed H.MM, hours west of Greenwich positive
  double daylight;    // daylight offset, packed H.MM, clock ahead of standard time
  int month, day, year;  // local date (moved on when the clock time was skipped)
  double time;        // local clock time, packed H.MM (moved on past a skipped hour)
  bool moved;         // the local clock time was in a skipped hour and was moved on
  std::string abbreviation;  // the database's abbreviation of the offset, e.g. "CEST"
  std::string warning;       // a skipped or repeated clock time: what was chosen
  std::string error;         // why the name was not used
};

// Whether name has the form of a zone name: 1 to kMaxZoneNameLength
// characters of letters, digits, "_", "-", "+" and "/" between parts that
// are not empty and do not start with "."; so no "..", no leading "/".
bool isPlainZoneName(const char *name);

// A zone name for a local date and clock time.
int resolveZoneName(const char *name, int month, int day, int year, double time,
                    ZoneReading *reading);

// A zone name at a moment in seconds since 1970-01-01 0:00 UT.
int zoneNameAtMoment(const char *name, int64_t unixSeconds, ZoneReading *reading);

// The local zone name that the environment's TZ value (null when unset)
// names, else the target of the /etc/localtime link (null when none);
// "" when neither names a zone of the database's form.
std::string localZoneNameFrom(const char *tzVariable, const char *localtimeTarget);

// The same for this process: TZ and the link /etc/localtime.
std::string systemZoneName();
