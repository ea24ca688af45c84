// --sidereal: the library's sidereal zodiacs by name.
#include "app/sidereal_option.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "calc/ayanamsas.h"
#include "calc/constants.h"
#include "calc/ephemeris.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

// Turns a sidereal zodiac's name or number into us.namedZodiac, or prints the list of them.
// ApplySiderealOption and YieldNamedZodiac together keep the rule that the later of --sidereal and
// an s switch decides: the first clears the offset of the program's own zodiac, the second clears
// the named one. Both tell the user with a notice when something is replaced.
constexpr char kOption[] = "--sidereal";
constexpr char kListWord[] = "list";
// The most names an unknown one is answered with.
constexpr int kNearestShown = 4;
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;

constexpr char kMsgMissing[] =
    "--sidereal needs the name of a sidereal zodiac after it ('--sidereal list' shows them).";
constexpr char kMsgUnknown[] =
    "Unknown sidereal zodiac '%s'. Nearest: %s ('--sidereal list' shows them all).";
constexpr char kMsgNoNumber[] =
    "There is no sidereal zodiac number %s: the library's are numbered 0 to %d ('--sidereal "
    "list' shows them all).";
constexpr char kMsgReplacesOwn[] = "--sidereal %s replaces the sidereal zodiac of an earlier s switch.";
constexpr char kMsgYields[] = "%s replaces the sidereal zodiac %s of an earlier --sidereal.";
constexpr char kListTitle[] =
    "Sidereal zodiacs of the ephemeris library, with their ayanamsas on %s %02d:%02d UT:\n"
    "  #  Name                               Ayanamsa  Also written\n";
constexpr char kListRow[] = "%3d  %-32s %11.6f  %s\n";

// The names of a list of ayanamsas, with commas between.
std::string NameList(const std::vector<int> &list) {
  std::string text;
  for (int a : list) {
    if (!text.empty()) text += ", ";
    text += ayanamsaName(a);
  }
  return text;
}

// The accepted spellings of an ayanamsa, with commas between.
std::string SpellingList(int ayanamsa) {
  std::string text = ayanamsaKey(ayanamsaName(ayanamsa).c_str());
  for (const std::string &alias : ayanamsaAliases(ayanamsa)) text += ", " + alias;
  return text;
}

// Every ayanamsa with its value at the present moment (the clock plus the
// _Yz minutes, as for the chart of now).
void PrintList() {
  const double utSeconds = static_cast<double>(std::time(nullptr)) + 60.0 * us.clockOffsetMinutes;
  // Unix seconds become a Julian day by division: 43200 seconds is half a day, giving 2440588.0.
  const double julianDayUt = kUnixEpochJulianDay + utSeconds / kSecondsPerDay;
  int month, day, year;
  double hour;
  libraryCalendarDate(julianDayUt, true, &month, &day, &year, &hour);
  // Minutes are cut, not rounded: an hour of 13.76 is 825.6 minutes, so 825, shown as 13:45.
  const int minutes = static_cast<int>(std::floor(hour * 60.0));
  std::printf(kListTitle, FormatDate(month, day, year, 3).c_str(), minutes / 60, minutes % 60);
  for (int a = 0; a < kAyanamsaCount; a++) {
    // A value that the call does not write prints as nan instead of whatever was in memory.
    double deg = NAN;
    ayanamsaOffset(a, julianDayUt, &deg);
    std::printf(kListRow, a, ayanamsaName(a).c_str(), deg, SpellingList(a).c_str());
  }
}

}  // namespace

bool IsSiderealOption(const char *word) {
  const size_t length = std::strlen(kOption);
  // A longer word that merely begins with the option's name is not taken for it.
  return std::strncmp(word, kOption, length) == 0 && (word[length] == 0 || word[length] == '=');
}

int ApplySiderealOption(const char *word, const char *next) {
  const size_t length = std::strlen(kOption);
  const char *value = next;
  int words = 2;
  // With '=' the next word is left alone, even if nothing follows the sign; that case gets the
  // missing-name error.
  if (word[length] == '=') {
    value = word + length + 1;
    words = 1;
  }
  if (!value || !*value) {
    PrintError(kMsgMissing);
    return 0;
  }
  if (std::strcmp(value, kListWord) == 0) {
    PrintList();
    return 0;
  }
  const int ayanamsa = findAyanamsa(value);
  // Only a value that begins with a digit gets the message about the number range; "-3" is
  // answered with the nearest names.
  if (ayanamsa < 0 && *value >= '0' && *value <= '9') {
    PrintError(StringF(kMsgNoNumber, value, kAyanamsaCount - 1).c_str());
    return 0;
  }
  if (ayanamsa < 0) {
    PrintError(
        StringF(kMsgUnknown, value, NameList(nearestAyanamsas(value, kNearestShown)).c_str())
            .c_str());
    return 0;
  }
  // The later of --sidereal and _s decides.
  if (us.namedZodiac == 0 && (us.sidereal || us.siderealOffset != 0.0))
    PrintNotice(StringF(kMsgReplacesOwn, value).c_str());
  // Stored one higher so that 0 can mean no named zodiac: ayanamsa 0 is kept as 1. The notice
  // above has to be decided before these writes, because a named zodiac also sets us.sidereal.
  us.namedZodiac = ayanamsa + 1;
  us.sidereal = true;
  us.siderealOffset = 0.0;
  return words;
}

bool YieldNamedZodiac(const char *word) {
  if (us.namedZodiac <= 0) return false;
  // The name is looked up from the setting, so the notice must come before the clearing.
  // us.sidereal is left as it is, for the caller's switch to settle.
  PrintNotice(StringF(kMsgYields, word, ayanamsaName(us.namedZodiac - 1).c_str()).c_str());
  us.namedZodiac = 0;
  return true;
}
