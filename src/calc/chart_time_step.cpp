/*
 * Moves a chart record's date and clock time by a signed count of one unit. The step is added to a
 * single field, then carries run from hours to days, from months to years, and last from days
 * through the calendar's day number back to a date. Work is done on wider local copies and the
 * record is written only after the final range check, so a refused step leaves no half-moved date.
 */
#include "calc/chart_time_step.h"

#include <cmath>
#include <cstdint>

#include "calc/calendar.h"
#include "calc/packed.h"

namespace {

constexpr int kMinYear = -20000;
constexpr int kMaxYear = 20000;
constexpr double kHoursPerDay = 24.0;

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
  return q;
}

}  // namespace

int stepChartTime(ChartInfo *ci, int unit, int count) {
  if (ci->month < 1 || ci->month > 12) return 0;
  long long month = ci->month, day = ci->day, year = ci->year;
  double hours = unpack(ci->time);
  switch (unit) {
    case kStepSeconds: hours += count / 3600.0; break;
    case kStepMinutes: hours += count / 60.0; break;
    case kStepHours: hours += count; break;
    case kStepMonths: month += count; break;
    case kStepYears: year += count; break;
    case kStepDecades: year += 10LL * count; break;
    case kStepCenturies: year += 100LL * count; break;
    case kStepMillennia: year += 1000LL * count; break;
    default: day += count; break;
  }
  // Hours outside the day carry whole days.
  const double carried = std::floor(hours / kHoursPerDay);
  hours -= carried * kHoursPerDay;
  day += static_cast<long long>(carried);
  // A minute's worth of rounding must not show as 23:59:60.
  if (hours >= kHoursPerDay - 1e-9) {
    hours = 0.0;
    day++;
  }
  // Must precede the next line, which overwrites month. Month 11 plus 3 is 14, giving February of
  // the next year; month -1 gives November of the year before.
  year += FloorDiv(month - 1, 12);
  month = month - 1 - 12 * FloorDiv(month - 1, 12) + 1;
  // Bounds the year before it is narrowed to int for dayNumber; the day carry can still cross the
  // limit, hence the second check below.
  if (year < kMinYear || year > kMaxYear) return 0;
  // Days outside the month carry through the day number.
  const long long first = dayNumber(static_cast<int>(month), 1, static_cast<int>(year));
  const long long target = first + day - 1;
  if (target < INT32_MIN || target > INT32_MAX) return 0;
  int m, d, y;
  dateOf(static_cast<int32_t>(target), &m, &d, &y);
  if (y < kMinYear || y > kMaxYear) return 0;
  ci->month = static_cast<int16_t>(m);
  ci->day = static_cast<int16_t>(d);
  ci->year = static_cast<int16_t>(y);
  ci->time = pack(hours);
  return 1;
}
