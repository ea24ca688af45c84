// zenotar-zones: the helper program that reads zone names from the zone
// database for zenotar (see app/time_zones_by_helper.cpp). It holds the
// date/tz library, a shared C++ library that zenotar itself does not link.
//
//   zenotar-zones local NAME MONTH DAY YEAR TIME   a local date and clock time
//   zenotar-zones moment NAME SECONDS             a moment, seconds since 1970 UT
//
// It prints the result as one field a line (kZoneReplyFields below, in that
// order) and ends with status 0; a malformed request ends with status 2.
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/time_zones.h"

namespace {

constexpr char kUsage[] =
    "usage: zenotar-zones local NAME MONTH DAY YEAR TIME | moment NAME SECONDS\n";

bool ReadLong(const char *word, long long *value) {
  char *end = nullptr;
  *value = std::strtoll(word, &end, 10);
  return end != word && *end == '\0';
}

// A number read as a long taken as an int; one beyond an int's range
// becomes the nearest int, which the look-ups refuse like any other out of
// their range.
int Narrowed(long long value) {
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

bool ReadDouble(const char *word, double *value) {
  char *end = nullptr;
  *value = std::strtod(word, &end);
  return end != word && *end == '\0';
}

// One line per field; the texts never hold a line end.
void PrintReply(int status, const ZoneReading &r) {
  std::printf("%d\n%.17g\n%.17g\n%d\n%d\n%d\n%.17g\n%d\n%s\n%s\n%s\n", status, r.zone, r.daylight,
              r.month, r.day, r.year, r.time, r.moved ? 1 : 0, r.abbreviation.c_str(),
              r.warning.c_str(), r.error.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  ZoneReading r;
  long long month, day, year, seconds;
  double time;
  if (argc == 7 && std::strcmp(argv[1], "local") == 0 && ReadLong(argv[3], &month) &&
      ReadLong(argv[4], &day) && ReadLong(argv[5], &year) && ReadDouble(argv[6], &time)) {
    int status = resolveZoneName(argv[2], Narrowed(month), Narrowed(day), Narrowed(year), time, &r);
    PrintReply(status, r);
  } else if (argc == 4 && std::strcmp(argv[1], "moment") == 0 && ReadLong(argv[3], &seconds)) {
    PrintReply(zoneNameAtMoment(argv[2], static_cast<int64_t>(seconds), &r), r);
  } else {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
