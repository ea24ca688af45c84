/*
 * Turns the text zdump prints into a list of constant-offset periods, then answers from that list
 * which period holds a local clock time. Each printed UT stamp is parsed into seconds by date
 * arithmetic kept here, and consecutive lines with the same reading are merged. The lookup relies
 * on the resulting time order, because a period ends where the next one starts. LocalSeconds
 * produces the clock value that the lookup expects.
 */
#include "support/zdump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil, written out here so that the check does not lean on the
// library under test).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end. For 1970-01-01, y becomes 1969,
  // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// "Mon Apr  2 01:00:00 1945" as seconds since 1970 (of that clock).
bool ParseStamp(const char *text, int64_t *seconds) {
  char weekday[4], month[4];
  int day, h, m, s;
  long long year;
  // Scanning stops after the year, so text may point into a longer line.
  if (std::sscanf(text, "%3s %3s %d %d:%d:%d %lld", weekday, month, &day, &h, &m, &s, &year) != 7)
    return false;
  for (int i = 0; i < 12; i++)
    if (std::strcmp(month, kMonths[i]) == 0) {
      *seconds = DaysFromCivil(year, i + 1, day) * 86400 + h * 3600 + m * 60 + s;
      return true;
    }
  return false;
}

}  // namespace

int64_t LocalSeconds(int year, int month, int day, int hour, int minute) {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

std::vector<ZdumpPeriod> ZdumpPeriods(const std::string &zone, int lastYear, std::string *command) {
  *command = "zdump -v -c 1800," + std::to_string(lastYear) + " " + zone;
  std::vector<ZdumpPeriod> periods;
  FILE *p = popen((*command + " 2>/dev/null").c_str(), "r");
  if (!p) return periods;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    // "Zone  <UT stamp> UT = <local stamp> ABBR isdst=N gmtoff=S"
    const char *ut = std::strstr(line, "  ");
    const char *eq = std::strstr(line, " UT = ");
    const char *isdst = std::strstr(line, " isdst=");
    const char *gmtoff = std::strstr(line, " gmtoff=");
    if (!ut || !eq || !isdst || !gmtoff) continue;  // the "NULL" lines
    int64_t utSeconds;
    if (!ParseStamp(ut + 2, &utSeconds)) continue;
    // The abbreviation is the word before " isdst=".
    const char *abbrEnd = isdst;
    const char *abbrStart = abbrEnd;
    while (abbrStart > eq && abbrStart[-1] != ' ') abbrStart--;
    ZdumpPeriod period;
    period.startUt = utSeconds;
    period.gmtoffSec = std::atoll(gmtoff + 8);
    period.isDst = std::atoi(isdst + 7) != 0;
    period.abbrev.assign(abbrStart, abbrEnd);
    // zdump lists each transition as the last second before and the first
    // second after; a stretch starts where the reading changes.
    if (!periods.empty()) {
      // The last second before a transition repeats the stored reading and is dropped; the first
      // second after differs and supplies startUt. A change of abbreviation alone also starts a
      // period.
      const ZdumpPeriod &last = periods.back();
      if (last.gmtoffSec == period.gmtoffSec && last.isDst == period.isDst &&
          last.abbrev == period.abbrev)
        continue;
    } else {
      period.startUt = std::numeric_limits<int64_t>::min();
    }
    periods.push_back(period);
  }
  pclose(p);
  // Daylight periods at the head of the list have no earlier standard offset, so they take the
  // first period's own.
  int64_t standard = periods.empty() ? 0 : periods[0].gmtoffSec;
  for (ZdumpPeriod &period : periods) {
    if (!period.isDst) standard = period.gmtoffSec;
    period.standardSec = standard;
  }
  return periods;
}

ZdumpReading ZdumpRead(const std::vector<ZdumpPeriod> &periods, int64_t local) {
  ZdumpReading r{};
  std::vector<size_t> holding;
  for (size_t i = 0; i < periods.size(); i++) {
    const ZdumpPeriod &p = periods[i];
    // Each period tests the clock time with its own offset. If the offset drops from 3600 to 0 at
    // T, local T+1800 is T-1800 in the old period and T+1800 in the new, so both hold it.
    bool afterStart = i == 0 || local - p.gmtoffSec >= p.startUt;
    bool beforeEnd = i + 1 == periods.size() || local - p.gmtoffSec < periods[i + 1].startUt;
    if (afterStart && beforeEnd) holding.push_back(i);
  }
  if (holding.size() == 1) {
    r.kind = ZdumpReading::kUnique;
    r.period = periods[holding[0]];
    r.movedLocal = local;
    return r;
  }
  if (holding.size() >= 2) {
    r.kind = ZdumpReading::kRepeated;
    r.period = periods[holding.back()];
    r.otherGmtoff = periods[holding[holding.size() - 2]].gmtoffSec;
    r.movedLocal = local;
    return r;
  }
  // Skipped: the transition whose jump spans the clock time.
  r.kind = ZdumpReading::kSkipped;
  for (size_t i = 1; i < periods.size(); i++) {
    const ZdumpPeriod &before = periods[i - 1], &after = periods[i];
    // If the offset rises from 0 to 3600 at T, local T+1800 lies in the gap [T, T+3600) and moves
    // to T+5400.
    if (local >= after.startUt + before.gmtoffSec && local < after.startUt + after.gmtoffSec) {
      r.period = after;
      r.otherGmtoff = before.gmtoffSec;
      r.movedLocal = local + after.gmtoffSec - before.gmtoffSec;
      break;
    }
  }
  return r;
}

std::string ZoneWord(int64_t westSeconds) {
  // The sign is printed separately because the hours can be zero: -1800 gives "-0:30". Leftover
  // seconds are dropped.
  int64_t a = westSeconds < 0 ? -westSeconds : westSeconds;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%lld:%02lld", westSeconds < 0 ? "-" : "",
                static_cast<long long>(a / 3600), static_cast<long long>(a / 60 % 60));
  return buf;
}
