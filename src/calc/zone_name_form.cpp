// The form of zone names and the local zone of the process: what a zone
// name may look like before the zone database is asked, and the name that TZ
// or /etc/localtime give. Nothing here reads the database.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "calc/time_zones.h"

namespace {

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '+';
}

}  // namespace

// isPlainZoneName
// Given:    name   a word (may be null)
// Returned: whether it has the form of a name in the zone database
// Notes:    Only such names reach the library, so no word can name a file
//           outside the database: no empty part, no part starting with "."
//           (so neither "." nor ".."), no leading or doubled "/".
bool isPlainZoneName(const char *name) {
  if (!name || !*name) return false;
  size_t length = std::strlen(name);
  if (length > static_cast<size_t>(kMaxZoneNameLength)) return false;
  bool partStart = true;
  for (const char *p = name; *p; p++) {
    if (*p == '/') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    if (!isNameChar(*p)) return false;
    partStart = false;
  }
  return !partStart;
}

// localZoneNameFrom
// Given:    tzVariable        the value of TZ, null when it is not set
//           localtimeTarget   where /etc/localtime links to, null when it is
//                             no link
// Returned: the zone name, or "" when neither gives one
// Notes:    A set TZ decides, as for the C library: ":Europe/Paris",
//           "Europe/Paris" and a path into a zoneinfo directory name a zone;
//           an empty TZ or a rule such as "CET-1CEST,M3.5.0,M10.5.0/3" does
//           not. The "posix/" and "right/" copies of the database count as
//           the zone itself.
std::string localZoneNameFrom(const char *tzVariable, const char *localtimeTarget) {
  const char *source = tzVariable ? tzVariable : localtimeTarget;
  if (!source) return std::string();
  std::string s = source;
  if (!s.empty() && s[0] == ':') s.erase(0, 1);
  size_t at = s.rfind("zoneinfo/");
  if (at != std::string::npos) {
    s.erase(0, at + std::strlen("zoneinfo/"));
    for (const char *copy : {"posix/", "right/"})
      if (s.compare(0, std::strlen(copy), copy) == 0) s.erase(0, std::strlen(copy));
  } else if (!tzVariable) {
    return std::string();  // a link that does not lead into a zone database
  }
  return isPlainZoneName(s.c_str()) ? s : std::string();
}

// systemZoneName
// Returned: the local zone name of this process (see localZoneNameFrom)
std::string systemZoneName() {
  char target[512];
  ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
  if (n >= 0) target[n] = '\0';
  return localZoneNameFrom(std::getenv("TZ"), n >= 0 ? target : nullptr);
}
