// Formatters of positions, angles, dates, times, zones and locations: the
// short fixed-width texts that every chart prints.
#include "text/formatting.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calendar.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/printf_format.h"
#include "text/text_output.h"

// Slot 0 is empty so that a month number is the index as it stands. The short date styles read the
// first three letters of a name, so every name in slots 1 to 12 needs at least three.
const char *const monthName[13] = {"",        "January",  "February", "March",  "April",
                                   "May",     "June",     "July",     "August", "September",
                                   "October", "November", "December"};
const char *const dayName[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

namespace {

// Half of the last unit shown, so that truncation gives the nearest value.
constexpr double kHalfSecondDeg = 1.0 / 7200.0;
constexpr double kHalfMinuteDeg = 1.0 / 120.0;
constexpr double kHalfTimeSecondDeg = 1.0 / 480.0;  // 1 s of time = 1/240 degree
constexpr double kHalfTimeMinuteDeg = 0.125;        // 1 min of time = 1/4 degree
constexpr double kDegPerHour = 15.0;
// Guards against H.MM fractions such as .30 held as .2999...
constexpr double kTimeMinuteGuard = 1.0 / 1200.0;
constexpr double kZoneMinuteGuard = 1.0 / 120.0;
constexpr long long kMinutesPerDay = 1440;

// Shown in place of a month name for a month outside 1..12.
constexpr char kUnknownMonth[] = "???";

// Truncation toward zero that stays defined for any double.
int Trunc(double x) {
  // Converting a NaN or an out-of-range double to int is undefined, so both are settled before the
  // cast: NaN, the one value unequal to itself, gives 0, and the rest clamp to the ends of int.
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}

// The result is at least 0 and below 360, which keeps the sign index taken from it within 1..12.
// fmod keeps the sign of x, hence the added turn. A tiny negative such as -1e-20 plus 360 rounds
// to exactly 360, which the last test turns into 0.
double Reduce360(double x) {
  if (!std::isfinite(x)) return 0.0;
  x = std::fmod(x, 360.0);
  if (x < 0.0) x += 360.0;
  if (x >= 360.0) x = 0.0;
  return x;
}

// Measured from the floor, so a negative value gives the distance up from the whole number below
// it: -0.25 gives 0.75. Callers that want the fraction of a magnitude pass the absolute value.
double Fraction(double x) { return x - std::floor(x); }

char DegreeMark() { return us.specialChars ? kCharDegree : ':'; }

const char *MonthName(int month) {
  return month >= 1 && month <= 12 ? monthName[month] : kUnknownMonth;
}

// Degrees, minutes and seconds of a non-negative angle, rounded to the last
// unit shown.
struct Dms {
  int degrees, minutes, seconds;
};

// The half unit is added before the split, so a carry runs through by itself: without seconds
// 10.9999 becomes 11.0082 and gives 11 degrees 0 minutes, not 10 degrees 60. The seconds mean
// something only when they are shown, since otherwise the half minute is still in them.
Dms SplitDegrees(double a) {
  a += us.printSeconds ? kHalfSecondDeg : kHalfMinuteDeg;
  Dms d;
  d.degrees = Trunc(a);
  double minutes = (a - d.degrees) * 60.0;
  d.minutes = Trunc(minutes);
  d.seconds = Trunc((minutes - d.minutes) * 60.0);
  return d;
}

}  // namespace

int FormatZodiacInto(char *out, size_t size, double lonDeg) {
  if (us.positionFormat == 1) {
    // Rounding comes before the reduction, so that 359.9 without seconds becomes 360.025 and then
    // 0.025, shown as 0h,00m and not 24h. One degree is four minutes of time: 100 becomes 100.125,
    // which gives 6 hours and 10.125 x 4 = 40 minutes.
    double x = Reduce360(lonDeg + (us.printSeconds ? kHalfTimeSecondDeg : kHalfTimeMinuteDeg));
    int hours = Trunc(x) / static_cast<int>(kDegPerHour);
    int minutes = Trunc((x - kDegPerHour * hours) * 4.0);
    // A whole degree is exactly four minutes of time, so the seconds depend on the fraction of the
    // degree alone.
    if (us.printSeconds)
      return FormatPrintf(out, size, "%2dh,%02dm,%02ds", hours, minutes,
                          Trunc(Fraction(4.0 * Fraction(x)) * 60.0));
    return FormatPrintf(out, size, "%2dh,%02dm", hours, minutes);
  }
  // This form is not reduced to 0..360 and gets no half unit, because printf rounds the last
  // decimal itself.
  if (us.positionFormat == 2)
    return FormatPrintf(out, size, us.printSeconds ? "%11.7f" : "%7.3f", lonDeg);

  // Here too rounding comes first, so that a position can move into the next sign: 29.995 without
  // seconds becomes 30.0033 and shows as 0 degrees 00 of the second sign.
  double x = Reduce360(lonDeg + (us.printSeconds ? kHalfSecondDeg : kHalfMinuteDeg));
  int whole = Trunc(x);
  const char *sign = signName[whole / 30 + 1];
  double minutes = (x - whole) * 60.0;
  int minutesWhole = Trunc(minutes);
  if (us.printSeconds)
    return FormatPrintf(out, size, "%2d%c%c%c%02d'%02d\"", whole % 30, sign[0], sign[1], sign[2],
                        minutesWhole, Trunc((minutes - minutesWhole) * 60.0));
  return FormatPrintf(out, size, "%2d%c%c%c%02d", whole % 30, sign[0], sign[1], sign[2],
                      minutesWhole);
}

namespace {

// The text a formatter writes into a buffer, of any length.
template <typename Formatter>
std::string Text(const Formatter &format) {
  char text[kShortTextSize];
  int n = format(text, sizeof text);
  // The formatter returns the full length without the ending zero byte even when the text was cut
  // short. Only a length strictly below the buffer size means that all of it fitted.
  if (n <= 0) return std::string();
  if (static_cast<size_t>(n) < sizeof text) return std::string(text, static_cast<size_t>(n));
  // The second run writes the ending zero byte onto the string's own terminator, hence the size
  // plus one. The formatter must give the same text both times.
  std::string longer(static_cast<size_t>(n), '\0');
  format(&longer[0], longer.size() + 1);
  return longer;
}

}  // namespace

std::string FormatZodiac(double lonDeg) {
  return Text([&](char *out, size_t size) { return FormatZodiacInto(out, size, lonDeg); });
}

int FormatSignedAngleInto(char *out, size_t size, double deg) {
  // The magnitude is rounded and the sign printed apart, so that an angle and its negative show
  // the same digits.
  Dms d = SplitDegrees(std::fabs(deg));
  if (us.printSeconds)
    return FormatPrintf(out, size, "%c%2d%c%02d'%02d\"", deg >= 0.0 ? '+' : '-', d.degrees,
                        DegreeMark(), d.minutes, d.seconds);
  return FormatPrintf(out, size, "%c%2d%c%02d'", deg >= 0.0 ? '+' : '-', d.degrees, DegreeMark(),
                      d.minutes);
}

std::string FormatSignedAngle(double deg) {
  return Text([&](char *out, size_t size) { return FormatSignedAngleInto(out, size, deg); });
}

// The sign is dropped: -5.5 and 5.5 give the same text.
std::string FormatAngle(double deg) {
  Dms d = SplitDegrees(std::fabs(deg));
  std::string s = StringF("%3d%c%02d'", d.degrees, DegreeMark(), d.minutes);
  if (us.printSeconds) s += StringF("%02d\"", d.seconds);
  return s;
}

std::string FormatDate(int month, int day, int year, int style) {
  // An unknown month gives three question marks, so the styles that read name[0] to name[2] stay
  // within the text.
  const char *name = MonthName(month);
  bool dmy = us.dayMonthYear;
  switch (style) {
    case -1: {
      // The year is cut to its last two digits without its sign and padded with a blank, not a
      // zero: 1995 gives 95 and 2005 gives " 5".
      int shortYear = std::abs(year) % 100;
      return dmy ? StringF("%2d-%2d-%2d", day, month, shortYear)
                 : StringF("%2d/%2d/%2d", month, day, shortYear);
    }
    case 1:
      return dmy ? StringF("%d %s %d", day, name, year) : StringF("%s %d, %d", name, day, year);
    // The year's field of five supplies the blank before a four-digit year. A longer one joins up
    // with what precedes it.
    case 2:
      return dmy ? StringF("%2d %c%c%c%5d", day, name[0], name[1], name[2], year)
                 : StringF("%c%c%c %2d%5d", name[0], name[1], name[2], day, year);
    case 3:
      return dmy ? StringF("%2d-%2d-%4d", day, month, year)
                 : StringF("%c%c%c %2d, %d", name[0], name[1], name[2], day, year);
    default:
      return dmy ? StringF("%2d-%2d-%4d", day, month, year)
                 : StringF("%2d/%2d/%4d", month, day, year);
  }
}

std::string FormatClock(int hour, int minute) {
  // Reducing the hour first keeps the carry from the minutes from overflowing. That carry can
  // reach 24 again, as 23 hours 60 minutes does, so the hour is reduced once more, and a negative
  // remainder is then lifted into 0..23.
  hour %= 24;
  if (minute >= 60) {
    hour += minute / 60;
    minute %= 60;
  }
  hour %= 24;
  if (hour < 0) hour += 24;
  if (us.clock24) return StringF("%2d:%02d", hour, minute);
  // Hours 0 and 12 both show as 12 on the dial.
  int dial = hour % 12 == 0 ? 12 : hour % 12;
  return StringF("%2d:%02d%cm", dial, minute, hour < 12 ? 'a' : 'p');
}

// Only the hour is wrapped. Minutes and seconds are printed as given, with no carry, so the caller
// passes them within 0..59.
std::string FormatClockSeconds(int hour, int minute, int second) {
  hour %= 24;
  if (hour < 0) hour += 24;
  if (us.clock24) return StringF("%2d:%02d:%02d", hour, minute, second);
  int dial = hour % 12 == 0 ? 12 : hour % 12;
  return StringF("%2d:%02d:%02d%cm", dial, minute, second, hour < 12 ? 'a' : 'p');
}

long long ClockMinutes(double timePacked) {
  // Written as a negated comparison so that NaN is caught along with negative times.
  if (!(timePacked >= 0.0) || !std::isfinite(timePacked)) return 0;
  double hour = std::floor(timePacked);
  return static_cast<long long>(hour) * 60 +
         Trunc(Fraction(timePacked) * 100.0 + kTimeMinuteGuard);
}

ChartInfo ChartAsShown(const ChartInfo &ci) {
  ChartInfo out = ci;
  // Without a real month there is no calendar day to work from, so the chart is returned
  // untouched.
  if (ci.month < 1 || ci.month > 12) return out;
  int carryDays = 0;
  long long minutes = ClockMinutes(ci.time);
  // A packed time of 25.30 is 1530 minutes: one day is carried and the 90 minutes left are packed
  // again as 1.30. An earlier time is not rewritten and keeps its fraction of a minute.
  if (minutes >= kMinutesPerDay) {
    carryDays = static_cast<int>(minutes / kMinutesPerDay);
    minutes %= kMinutesPerDay;
    out.time = static_cast<double>(minutes / 60) + static_cast<double>(minutes % 60) / 100.0;
  }
  // Going to a day number and back carries the date over the end of a month or year.
  if (carryDays > 0 || ci.day > daysInMonth(ci.month, ci.year)) {
    int month, day, year;
    dateOf(dayNumber(ci.month, ci.day, ci.year) + carryDays, &month, &day, &year);
    out.month = static_cast<int16_t>(month);
    out.day = static_cast<int16_t>(day);
    out.year = static_cast<int16_t>(year);
  }
  return out;
}

std::string FormatTime(double timePacked) {
  int hour = Trunc(std::floor(timePacked));
  // The minutes can come out as 60: 10.599995 gives 59.9995 plus the guard, so 60, which
  // FormatClock carries into the hour as 11:00.
  int minute = Trunc(Fraction(std::fabs(timePacked)) * 100.0 + kTimeMinuteGuard);
  return FormatClock(hour, minute);
}

std::string FormatZone(double zonePacked) {
  double a = std::fabs(zonePacked);
  int hours = Trunc(a);
  // Beyond the small guard the minutes are truncated, not rounded: 4.565 shows 56 minutes.
  int minutes = Trunc((a - std::floor(a)) * 100.0 + kZoneMinuteGuard);
  // A local mean time zone a hair below the hour shows as the hour.
  hours += minutes / 60;
  minutes %= 60;
  // What shows as zero reads back as zero: it takes the plus.
  bool west = zonePacked > 0.0 && (hours > 0 || minutes > 0);
  return StringF("%c%d:%02d", west ? '-' : '+', hours, minutes);
}

namespace {

// A packed D.MM value as whole degrees and minutes rounded to the minute,
// with 60 minutes carried into the degree; negative only when what is
// shown is not zero, so that the text reads back as the value it shows.
struct DegreesMinutes {
  // Held as a double so that a value beyond the range of int still prints its own digits.
  double degrees;
  int minutes;
  bool negative;
};

DegreesMinutes SplitPacked(double packed) {
  double a = std::fabs(packed);
  double degrees = std::floor(a);
  // For 12.5997 this gives 59.97 + 0.5, cut to 60, and the carry below makes it 13 degrees 0
  // minutes.
  int minutes = Trunc(Fraction(a) * 100.0 + 0.5);
  degrees += minutes / 60;
  minutes %= 60;
  return {degrees, minutes, packed < 0.0 && (degrees > 0.0 || minutes > 0)};
}

}  // namespace

std::string FormatLocation(double lonPacked, double latPacked) {
  DegreesMinutes lon = SplitPacked(lonPacked), lat = SplitPacked(latPacked);
  return StringF("%3.0f%c%02d%c%3.0f%c%02d%c", lon.degrees, DegreeMark(), lon.minutes,
                 lon.negative ? 'E' : 'W', lat.degrees, DegreeMark(), lat.minutes,
                 lat.negative ? 'S' : 'N');
}

int ZodiacColor(double lonDeg) {
  int sign = Trunc(std::floor(lonDeg / kDegPerSign));
  // The remainder of a negative sign number is negative, so it is shifted into 0..3: sign -1 gives
  // 3, as sign 11 does. Twelve signs are a multiple of four, so the longitude needs no reduction
  // first.
  int element = ((sign % 4) + 4) % 4;
  return elementColor[element];
}

void PrintZodiacColored(double lonDeg) {
  SetAnsiColor(ZodiacColor(lonDeg));
  char text[kShortTextSize];
  int n = FormatZodiacInto(text, sizeof text, lonDeg);
  // The local buffer spares a string in the usual case. A text that does not fit is formatted
  // again at full length.
  PrintText(n >= 0 && static_cast<size_t>(n) < sizeof text ? text : FormatZodiac(lonDeg).c_str());
  SetAnsiColor(-1);
}
