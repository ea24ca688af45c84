// Zone words that are zone names, read into chart records.
#include "app/zone_names.h"

#include "calc/time_zones.h"
#include "text/text_output.h"
#include "text/value_parsing.h"

namespace {

// The word without the spaces and control characters around it.
std::string Trimmed(const char *word) {
  std::string s = word ? word : "";
  size_t first = 0;
  while (first < s.size() && static_cast<unsigned char>(s[first]) < '!') first++;
  size_t last = s.size();
  while (last > first && static_cast<unsigned char>(s[last - 1]) < '!') last--;
  return s.substr(first, last - first);
}

}  // namespace

bool IsZoneNameWord(const char *word) {
  std::string s = Trimmed(word);
  // No number holds a "/", so such a word is a name (and "../x" or
  // "/etc/x" are refused as names rather than read as numbers).
  if (s.find('/') != std::string::npos) return true;
  if (ParseReal(word, kRealZone) != kNotANumber) return false;
  // A word written as a number stays a number, even one out of range.
  char c = s.empty() ? 0 : s[0];
  return !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
}

int ReadZoneName(const char *word, ChartInfo *ci, std::string *error) {
  std::string name = Trimmed(word);
  ZoneReading r;
  if (resolveZoneName(name.c_str(), ci->month, ci->day, ci->year, ci->time, &r) != kZoneNameFound) {
    *error = r.error;
    return 0;
  }
  if (!r.warning.empty()) PrintWarning(r.warning.c_str());
  ci->zone = r.zone;
  ci->daylight = r.daylight;
  if (r.moved) {
    ci->month = static_cast<int16_t>(r.month);
    ci->day = static_cast<int16_t>(r.day);
    ci->year = static_cast<int16_t>(r.year);
    ci->time = r.time;
  }
  return 1;
}

std::string NowZoneName() {
  if (us.defaultZoneName && *us.defaultZoneName) return us.defaultZoneName;
  if (us.defaultZoneChosen) return std::string();
  return systemZoneName();
}

bool IsZoneNameArgument(const char *word) {
  if (!word || !*word) return false;
  char c = word[0];
  if (c == '-' || c == '/' || c == '_' || c == '=' || c == ':') return false;
  if (!IsZoneNameWord(word)) return false;
  if (std::string(word).find('/') != std::string::npos) return true;
  ZoneReading r;
  return zoneNameAtMoment(word, 0, &r) == kZoneNameFound;
}
