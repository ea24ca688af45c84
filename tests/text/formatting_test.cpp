// The formatters of positions, angles, dates, times, zones and locations.
// Expected texts are worked by hand from the degrees, minutes and seconds of
// each value (the rounding is to the nearest unit shown).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calc/tables.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "app/reset_state.h"

namespace {

// The formatters take their options from the global us, and the tests leave it changed, so each
// one starts from ResetAllState rather than from the switches of the test before.
class Formatting : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
  }
};

// format and seconds are copied into us.positionFormat and us.printSeconds before the call; lonDeg
// is in plain decimal degrees and may lie outside 0 to 360.
struct PositionCase {
  const char *id;
  int format;    // _sz 0, _sh 1, _sd 2
  bool seconds;  // _b0
  double lonDeg;
  const char *expected;
};

// 229.0923333 = 229 deg 05' 32.4" = Scorpio 19 05'32"; 123.456 = Leo 3 27'21.6"
// = 8h13m49.44s of time; 80.75 = 5h23m00s.
const PositionCase kPositionCases[] = {
    {"zero", 0, false, 0.0, " 0Ari00"},
    {"half minute carries into Aries", 0, false, 359.999, " 0Ari00"},
    {"half minute carries into Taurus", 0, false, 29.995, " 0Tau00"},
    {"Scorpio rounds up to 06", 0, false, 229.0923333, "19Sco06"},
    {"Scorpio with seconds", 0, true, 229.0923333, "19Sco05'32\""},
    {"Leo", 0, false, 123.456, " 3Leo27"},
    {"Leo with seconds", 0, true, 123.456, " 3Leo27'22\""},
    {"negative wraps to Pisces", 0, false, -1.0, "29Pis00"},
    {"above 360 wraps", 0, false, 720.5, " 0Ari30"},
    {"hours", 1, false, 80.75, " 5h,23m"},
    {"hours with seconds", 1, true, 80.75, " 5h,23m,00s"},
    {"hours round to the minute", 1, false, 123.456, " 8h,14m"},
    {"hours with seconds rounded", 1, true, 123.456, " 8h,13m,49s"},
    {"hours carry past 24h", 1, false, 359.99, " 0h,00m"},
    {"degrees", 2, false, 123.456, "123.456"},
    {"degrees padded", 2, false, 5.25, "  5.250"},
    {"degrees with seconds", 2, true, 123.456, "123.4560000"},
    {"degrees unreduced", 2, false, 400.0, "400.000"},
};

// Rounding has to come before the split into sign and degree: 29.995 is 29 deg 59'42", which
// rounds to 30 deg 00' and must show as 0 Taurus, not as 30 Aries. The zodiac and hour forms wrap
// round the circle, so -1 reads as 359, but the degree form prints 400 as it stands.
TEST_F(Formatting, ZodiacInEachPositionFormat) {
  for (const PositionCase &c : kPositionCases) {
    us.positionFormat = c.format;
    us.printSeconds = c.seconds;
    EXPECT_EQ(FormatZodiac(c.lonDeg), c.expected) << c.id;
  }
}

// With the two switches set against each other, 3 deg 27'21.6" still prints to the minute, so
// us.printSeconds alone decides.
TEST_F(Formatting, ZodiacReadsThePrintedSecondsCopyNotTheSwitch) {
  us.showSeconds = true;
  us.printSeconds = false;
  EXPECT_EQ(FormatZodiac(123.456), " 3Leo27");
}

// isSigned picks the function, FormatSignedAngle or FormatAngle; the other two flags go into us.
struct AngleCase {
  const char *id;
  bool isSigned;
  bool seconds;
  bool special;
  double deg;
  const char *expected;
};

// 1.5125 deg is 1 deg 30'45", so it gives 1:31 to the minute and 1:30'45 with seconds. The
// literals are split after \xF8 because a hex escape takes in every hex digit that follows, and
// the 3 of "36" would become part of it.
const AngleCase kAngleCases[] = {
    {"signed", true, false, false, 47.6, "+47:36'"},
    {"signed negative", true, false, false, -5.5, "- 5:30'"},
    {"signed zero", true, false, false, 0.0, "+ 0:00'"},
    {"signed with seconds", true, true, false, 47.6, "+47:36'00\""},
    {"signed PC degree mark", true, false, true, 47.6, "+47\xF8" "36'"},
    {"unsigned", false, false, false, 122.3333333, "122:20'"},
    {"unsigned padded", false, false, false, 5.0, "  5:00'"},
    {"unsigned rounds to nearest minute", false, false, false, 1.5125, "  1:31'"},
    {"unsigned with seconds 1:30'45", false, true, false, 1.5125, "  1:30'45\""},
    {"unsigned drops the sign", false, false, false, -23.45, " 23:27'"},
    {"unsigned PC degree mark", false, false, true, 122.3333333, "122\xF8" "20'"},
};

TEST_F(Formatting, SignedAndUnsignedAngles) {
  for (const AngleCase &c : kAngleCases) {
    us.printSeconds = c.seconds;
    us.specialChars = c.special;
    EXPECT_EQ(c.isSigned ? FormatSignedAngle(c.deg) : FormatAngle(c.deg), c.expected) << c.id;
  }
}

// One date with its expected text in both orders; style is passed straight to FormatDate.
struct DateCase {
  int month, day, year, style;
  const char *mdy;  // default order
  const char *dmy;  // _Yd
};

// Style -1 keeps the last two digits of the year without a sign, so 2005 gives " 5" and -44 gives
// "44". In style 2 the year fills five columns, which is why 19999 touches the day before it.
// Style 3 names the month only in the month-first order.
const DateCase kDateCases[] = {
    {8, 20, 1995, -1, " 8/20/95", "20- 8-95"},
    {8, 20, 1995, 1, "August 20, 1995", "20 August 1995"},
    {8, 20, 1995, 2, "Aug 20 1995", "20 Aug 1995"},
    {8, 20, 1995, 3, "Aug 20, 1995", "20- 8-1995"},
    {8, 20, 1995, 0, " 8/20/1995", "20- 8-1995"},
    {8, 20, 1995, 7, " 8/20/1995", "20- 8-1995"},
    {1, 2, 2005, -1, " 1/ 2/ 5", " 2- 1- 5"},
    {1, 2, 2005, 2, "Jan  2 2005", " 2 Jan 2005"},
    {3, 15, -44, -1, " 3/15/44", "15- 3-44"},
    {3, 15, -44, 2, "Mar 15  -44", "15 Mar  -44"},
    {12, 31, 19999, 2, "Dec 3119999", "31 Dec19999"},
    {11, 19, 1971, 1, "November 19, 1971", "19 November 1971"},
    // An empty record's month never indexes past the month names.
    {-1, 2, 2005, 1, "??? 2, 2005", "2 ??? 2005"},
    {13, 2, 2005, 3, "???  2, 2005", " 2-13-2005"},
};

TEST_F(Formatting, DatesInEveryStyleAndBothOrders) {
  for (const DateCase &c : kDateCases) {
    us.dayMonthYear = false;
    EXPECT_EQ(FormatDate(c.month, c.day, c.year, c.style), c.mdy)
        << c.month << "/" << c.day << "/" << c.year << " style " << c.style;
    us.dayMonthYear = true;
    EXPECT_EQ(FormatDate(c.month, c.day, c.year, c.style), c.dmy)
        << c.day << "-" << c.month << "-" << c.year << " style " << c.style;
  }
}

struct ClockCase {
  int hour, minute;
  const char *h24;  // _Yt
  const char *h12;
};

// Surplus minutes carry into the hour before the hour wraps to 0 to 23: 11:75 becomes 12:15, 23:60
// becomes 0:00, and hour 49 becomes 1. Hour -1 wraps back to 23.
const ClockCase kClockCases[] = {
    {0, 5, " 0:05", "12:05am"},  {13, 30, "13:30", " 1:30pm"}, {24, 0, " 0:00", "12:00am"},
    {12, 0, "12:00", "12:00pm"}, {11, 59, "11:59", "11:59am"}, {11, 75, "12:15", "12:15pm"},
    {23, 60, " 0:00", "12:00am"}, {-1, 0, "23:00", "11:00pm"}, {49, 7, " 1:07", " 1:07am"},
};

TEST_F(Formatting, ClockOnBothDials) {
  for (const ClockCase &c : kClockCases) {
    us.clock24 = true;
    EXPECT_EQ(FormatClock(c.hour, c.minute), c.h24) << c.hour << ":" << c.minute;
    us.clock24 = false;
    EXPECT_EQ(FormatClock(c.hour, c.minute), c.h12) << c.hour << ":" << c.minute;
  }
}

// timePacked holds hours before the point and minutes as two decimals, so 22.30 means 22:30, not
// 22.3 hours.
struct TimeCase {
  double timePacked;
  const char *h24;
  const char *h12;
};

// Decimals such as 17.57 have no exact binary form, so minutes that were cut off instead of
// rounded could come out one too low.
const TimeCase kTimeCases[] = {
    {22.30, "22:30", "10:30pm"}, {11.01, "11:01", "11:01am"}, {0.01, " 0:01", "12:01am"},
    {17.57, "17:57", " 5:57pm"}, {12.0, "12:00", "12:00pm"},  {23.59, "23:59", "11:59pm"},
};

TEST_F(Formatting, PackedTimes) {
  for (const TimeCase &c : kTimeCases) {
    us.clock24 = true;
    EXPECT_EQ(FormatTime(c.timePacked), c.h24) << c.timePacked;
    us.clock24 = false;
    EXPECT_EQ(FormatTime(c.timePacked), c.h12) << c.timePacked;
  }
}

// Packed like the times, as hours.minutes: 5.30 is five and a half hours.
struct ZoneCase {
  double zonePacked;
  const char *expected;
};

// West of Greenwich is behind it, so a positive zone prints with "-".
const ZoneCase kZoneCases[] = {
    {5.0, "-5:00"},  {0.0, "+0:00"},   {-2.0, "+2:00"}, {8.0, "-8:00"},
    {5.30, "-5:30"}, {-5.30, "+5:30"}, {10.0, "-10:00"}, {-9.45, "+9:45"},
};

TEST_F(Formatting, Zones) {
  for (const ZoneCase &c : kZoneCases) EXPECT_EQ(FormatZone(c.zonePacked), c.expected) << c.zonePacked;
}

// Both coordinates are packed as degrees.minutes, so 122.2 is 122 deg 20'. Positive means west and
// north, and a longitude of zero prints as W.
struct LocationCase {
  double lon, lat;
  bool special;
  const char *expected;
};

const LocationCase kLocationCases[] = {
    {122.2, 47.36, false, "122:20W 47:36N"},
    {-26.43, 58.23, false, " 26:43E 58:23N"},
    {0.0, -33.55, false, "  0:00W 33:55S"},
    {-151.13, -33.52, false, "151:13E 33:52S"},
    {180.0, 90.0, false, "180:00W 90:00N"},
    {122.2, 47.36, true, "122\xF8" "20W 47\xF8" "36N"},
};

TEST_F(Formatting, Locations) {
  for (const LocationCase &c : kLocationCases) {
    us.specialChars = c.special;
    EXPECT_EQ(FormatLocation(c.lon, c.lat), c.expected) << c.lon << " " << c.lat;
  }
}

// Results kept in storage shared between calls could be overwritten by the second call before the
// joined text is complete.
TEST_F(Formatting, TwoResultsInOneExpressionStayApart) {
  std::string both = FormatZone(5.0) + " " + FormatZone(-2.0);
  EXPECT_EQ(both, "-5:00 +2:00");
}

// Months are indexed from 1 and days from 0, with Sunday first.
TEST_F(Formatting, NamesOfMonthsAndDays) {
  EXPECT_STREQ(monthName[1], "January");
  EXPECT_STREQ(monthName[12], "December");
  EXPECT_STREQ(dayName[0], "Sunday");
  EXPECT_STREQ(dayName[6], "Saturday");
}

// Catches what PrintZodiacColored writes by pointing is.outputStream at a temporary file. The
// stream goes back to stdout before the file is closed, or later output would go to a closed
// stream.
std::string PrintedByColored(double lonDeg) {
  FILE *f = std::tmpfile();
  is.outputStream = f;
  PrintZodiacColored(lonDeg);
  is.outputStream = stdout;
  std::string s;
  // Rewinding also makes the switch from writing to reading, which stdio requires between the two.
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
  return s;
}

// Colours 9 to 12 appear as the bold ANSI codes 31 to 34, so Red 9 gives 1;31. The reset follows
// the text directly.
TEST_F(Formatting, ZodiacColoredTakesTheElementColour) {
  struct {
    double lonDeg;
    const char *expected;
  } cases[] = {
      // Element colours: fire Red (9), earth Yellow (11), air Green (10), water Blue (12).
      {5.0, "\x1b[1;31m 5Ari00\x1b[0m"},
      {45.5, "\x1b[1;33m15Tau30\x1b[0m"},
      {229.0923333, "\x1b[1;34m19Sco06\x1b[0m"},
      {300.0, "\x1b[1;32m 0Aqu00\x1b[0m"},
  };
  us.ansiLevel = 1;
  for (const auto &c : cases) EXPECT_EQ(PrintedByColored(c.lonDeg), c.expected) << c.lonDeg;
  // At level 0 the bare text is expected, without even the closing reset.
  us.ansiLevel = 0;
  EXPECT_EQ(PrintedByColored(5.0), " 5Ari00");
}

}  // namespace
