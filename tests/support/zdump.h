// The system's zdump as the independent reading of the zone database: its
// "-v" listing of every transition, and what it says of a local clock time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One stretch of time with one offset, as zdump -v lists them.
struct ZdumpPeriod {
  int64_t startUt;      // first second, seconds since 1970 UT (INT64_MIN for the first)
  int64_t gmtoffSec;    // offset east of UT, seconds
  bool isDst;           // zdump's isdst=1
  std::string abbrev;   // zdump's abbreviation
  int64_t standardSec;  // offset of the latest standard stretch before (its own when standard)
};

// What zdump's listing says of one local clock time.
struct ZdumpReading {
  enum Kind { kUnique, kSkipped, kRepeated } kind;
  ZdumpPeriod period;   // the stretch that holds it (the later one when repeated,
                        // the one after the jump when skipped)
  int64_t movedLocal;   // local seconds since 1970, moved on by the jump when skipped
  int64_t otherGmtoff;  // the offset of the other reading (repeated) or before the jump (skipped)
};

// The listing of "zdump -v -c 1800,<lastYear> zone", in time order; empty
// when zdump cannot be run. The command line is returned in *command.
std::vector<ZdumpPeriod> ZdumpPeriods(const std::string &zone, int lastYear, std::string *command);

// Local seconds since 1970 of a proleptic Gregorian date and clock time.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute);

// The reading of localSeconds in the listing.
ZdumpReading ZdumpRead(const std::vector<ZdumpPeriod> &periods, int64_t localSeconds);

// An offset in seconds as the program's words take it, "h:mm" with its sign
// ("-1:00", "5:30"), for seconds west positive.
std::string ZoneWord(int64_t westSeconds);
