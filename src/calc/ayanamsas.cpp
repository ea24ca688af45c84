// The library's sidereal zodiacs by name.
#include "calc/ayanamsas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <swephexp.h>

#include "core/settings.h"

// Typed names and known spellings are reduced to one compared form, then matched exactly or, for
// suggestions, ranked by edit distance. The loops run over 0..kAyanamsaCount-1 and hand each
// number to the library, so a library with a different count must stop the build.
static_assert(kAyanamsaCount == SE_NSIDM_PREDEF, "the library's list of ayanamsas has changed");

namespace {

// Spellings besides the library's own names, in the compared form.
struct Alias {
  int ayanamsa;
  const char *key;
};
// Keys must be written as ayanamsaKey would give them, since the lookup compares them as they
// stand: a capital or hyphen here would never match.
constexpr Alias kAliases[] = {
    {SE_SIDM_FAGAN_BRADLEY, "fagan"},
    {SE_SIDM_LAHIRI, "chitrapaksha"},
    {SE_SIDM_RAMAN, "bvraman"},
    {SE_SIDM_KRISHNAMURTI, "kp"},
    {SE_SIDM_YUKTESHWAR, "sriyukteshwar"},
    {SE_SIDM_JN_BHASIN, "bhasin"},
    {SE_SIDM_ALDEBARAN_15TAU, "aldebaran15tau"},
    {SE_SIDM_SS_CITRA, "sschitra"},
    {SE_SIDM_TRUE_CITRA, "truechitra"},
    {SE_SIDM_TRUE_CITRA, "truechitrapaksha"},
    {SE_SIDM_TRUE_PUSHYA, "truepushya"},
    {SE_SIDM_GALCENT_RGILBRAND, "gilbrand"},
    {SE_SIDM_GALALIGN_MARDYKS, "mardyks"},
    {SE_SIDM_GALALIGN_MARDYKS, "skydram"},
    {SE_SIDM_TRUE_MULA, "truemula"},
    {SE_SIDM_GALCENT_MULA_WILHELM, "wilhelm"},
    {SE_SIDM_TRUE_SHEORAN, "sheoran"},
    {SE_SIDM_TRUE_SHEORAN, "truesheoran"},
    {SE_SIDM_GALCENT_COCHRANE, "cochrane"},
    {SE_SIDM_GALEQU_FIORENZA, "fiorenza"},
    {SE_SIDM_VALENS_MOON, "valens"},
};

// Letters changed, put in or left out to turn a into b.
size_t editDistance(const std::string &a, const std::string &b) {
  // A single row of the edit table is kept: after pass i, row[j] is the cost of turning the first
  // i letters of a into the first j of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) row[j] = j;
  for (size_t i = 1; i <= a.size(); i++) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); j++) {
      // Saved before it is overwritten, because the next column needs it as its diagonal.
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Every compared form of an ayanamsa: its library name's, then its aliases.
std::vector<std::string> keysOf(int ayanamsa) {
  std::vector<std::string> keys{ayanamsaKey(ayanamsaName(ayanamsa).c_str())};
  for (const std::string &alias : ayanamsaAliases(ayanamsa)) keys.push_back(alias);
  return keys;
}

}  // namespace

std::string ayanamsaName(int ayanamsa) {
  if (ayanamsa < 0 || ayanamsa >= kAyanamsaCount) return "";
  const char *name = swe_get_ayanamsa_name(ayanamsa);
  return name ? name : "";
}

std::string ayanamsaKey(const char *name) {
  std::string key;
  for (const char *p = name; p && *p; p++) {
    // std::isalnum is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes.
    unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
  }
  return key;
}

std::vector<std::string> ayanamsaAliases(int ayanamsa) {
  std::vector<std::string> keys;
  for (const Alias &a : kAliases)
    if (a.ayanamsa == ayanamsa) keys.push_back(a.key);
  return keys;
}

int findAyanamsa(const char *word) {
  if (!word) return -1;
  // The library's number, as its own programs take it.
  if (*word >= '0' && *word <= '9') {
    char *end = nullptr;
    long n = std::strtol(word, &end, 10);
    // Trailing text refuses the word outright, with no fallback to names: "1" gives 1, but "1x"
    // and "47" give -1.
    return *end == 0 && n < kAyanamsaCount ? static_cast<int>(n) : -1;
  }
  const std::string key = ayanamsaKey(word);
  // A word of punctuation alone leaves no key and matches nothing.
  if (key.empty()) return -1;
  for (int i = 0; i < kAyanamsaCount; i++)
    for (const std::string &k : keysOf(i))
      if (k == key) return i;
  return -1;
}

std::vector<int> nearestAyanamsas(const char *word, int most) {
  const std::string key = ayanamsaKey(word);
  // A name that starts with the word or holds it counts as nearer than one
  // letter away.
  std::vector<std::pair<double, int>> scored;
  for (int i = 0; i < kAyanamsaCount; i++) {
    double best = 1e9;
    for (const std::string &k : keysOf(i)) {
      double d = static_cast<double>(editDistance(key, k));
      // 0.5 ranks between an exact match and one edit: "true" against "truemula" costs 0.5 instead
      // of 4. An empty key is excluded because every string contains it.
      if (!key.empty() && k.find(key) != std::string::npos) d = std::min(d, 0.5);
      best = std::min(best, d);
    }
    scored.push_back({best, i});
  }
  // Stable, so equal distances stay in ayanamsa number order.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const std::pair<double, int> &a, const std::pair<double, int> &b) {
                     return a.first < b.first;
                   });
  // The nearest, and those at most two letters further.
  std::vector<int> nearest;
  for (const auto &s : scored) {
    // The list is sorted, so the first entry too far ends it: with a best of 0.5, distance 2 stays
    // and 3 stops.
    if (static_cast<int>(nearest.size()) >= most || s.first > scored.front().first + 2.0) break;
    nearest.push_back(s.second);
  }
  return nearest;
}

int namedAyanamsa() {
  // The setting counts from one, leaving 0 for no named zodiac: 1 gives ayanamsa 0, 47 gives 46.
  if (!us.sidereal || us.namedZodiac <= 0 || us.namedZodiac > kAyanamsaCount) return -1;
  return us.namedZodiac - 1;
}
