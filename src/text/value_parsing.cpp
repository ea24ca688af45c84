// Reading values from words: the integer and real parsers with their value
// kinds, the name look-ups and the zone abbreviation table.
#include "text/value_parsing.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/tables.h"
#include "text/formatting.h"

namespace {

// A second in the packed H.MM notation: a hundredth of an hour is a minute.
constexpr double kPackedPerSecond = 1.0 / 6000.0;

struct ZoneName {
  const char *name;
  double zonePacked;  // H.MM, hours west of Greenwich positive; 24 = local mean time
};

// Compared in this order; the first equal name wins.
const ZoneName kZoneNames[] = {
    {"HST", 10.30}, {"HT", 10.30},  {"H", 10.30},   {"CAT", 10.00}, {"AHS", 10.00},
    {"HDT", 9.30},  {"AHD", 9.00},  {"YST", 9.00},  {"YT", 9.00},   {"Y", 9.00},
    {"YDT", 8.00},  {"PST", 8.00},  {"PT", 8.00},   {"P", 8.00},    {"PDT", 7.00},
    {"PWT", 7.00},  {"MST", 7.00},  {"MT", 7.00},   {"M", 7.00},    {"MDT", 6.00},
    {"MWT", 6.00},  {"CST", 6.00},  {"CT", 6.00},   {"C", 6.00},    {"CDT", 5.00},
    {"CWT", 5.00},  {"EST", 5.00},  {"ET", 5.00},   {"E", 5.00},    {"EDT", 4.00},
    {"EWT", 4.00},  {"AST", 4.00},  {"AT", 4.00},   {"A", 4.00},    {"ADT", 3.00},
    {"AWT", 3.00},  {"BST", 3.00},  {"BT", 3.00},   {"B", 3.00},    {"BDT", 2.00},
    {"WAT", 1.00},  {"GMT", 0.00},  {"GT", 0.00},   {"G", 0.00},    {"WET", 0.00},
    {"CET", -1.00}, {"EET", -2.00}, {"UZ3", -4.00}, {"UZ4", -5.00}, {"IST", -5.30},
    {"IT", -5.30},  {"I", -5.30},   {"UZ5", -6.00}, {"NST", -6.30}, {"SST", -7.00},
    {"CCT", -8.00}, {"JST", -9.00}, {"JT", -9.00},  {"J", -9.00},   {"SAS", -9.30},
    {"GST", -10.00}, {"UZ1", -11.00}, {"NZT", -11.30}, {"ZT", -11.30}, {"Z", -11.30},
    {"IDL", -12.00}, {"LMT", 24.00}, {"LT", 24.00}, {"L", 24.00},
};
static_assert(sizeof kZoneNames / sizeof kZoneNames[0] == 69, "the zone table has 69 names");

// The word without leading and trailing spaces and control characters.
std::string Trimmed(const char *word) {
  if (!word) return std::string();
  const char *begin = word;
  while (*begin && static_cast<unsigned char>(*begin) < '!') begin++;
  const char *end = begin;
  for (const char *p = begin; *p; p++)
    if (static_cast<unsigned char>(*p) >= '!') end = p + 1;
  return std::string(begin, end);
}

int Upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }
int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// Whether the first three characters of word (which has at least three)
// name the same thing as the first three of name, ignoring case.
bool SameThreeLetters(const std::string &word, const char *name) {
  if (!name) return false;
  if (!name[0] || Upper(word[0]) != Upper(name[0])) return false;
  if (!name[1] || Lower(word[1]) != Lower(name[1])) return false;
  if (!name[2] || Lower(word[2]) != Lower(name[2])) return false;
  return true;
}

// Index first..last of the first name matching word, or 0.
int MatchName(const std::string &word, const char *const *names, int first, int last) {
  for (int i = first; i <= last; i++)
    if (SameThreeLetters(word, names[i])) return i;
  return 0;
}

// The leading signed decimal integer of word (0 without digits), kept within
// the range of int so that an overlong number still fails range checks.
int LeadingInteger(const std::string &word) {
  const char *p = word.c_str();
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); p++) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// The decimal number at the start of text: sign, digits, fraction and
// exponent. Only decimal notation is read (no hexadecimal, infinity or NaN).
double LeadingDecimal(const std::string &text) {
  size_t n = 0;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) n++;
  size_t digits = 0;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) n++, digits++;
  if (n < text.size() && text[n] == '.') {
    n++;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) n++, digits++;
  }
  if (digits == 0) return 0.0;
  if (n < text.size() && (text[n] == 'E' || text[n] == 'e')) {
    size_t e = n + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) e++;
    if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
      while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) e++;
      n = e;
    }
  }
  return std::strtod(text.substr(0, n).c_str(), nullptr);
}

// The seconds of a clock or zone word "H:MM:SS" (already "H.MM.SS") as the
// packed fraction they add to H.MM; 0 when the word has no seconds.
double SecondsField(const std::string &text) {
  size_t n = 0;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) n++;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) n++;
  if (n >= text.size() || text[n] != '.') return 0.0;
  n++;
  size_t minutes = n;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) n++;
  if (n - minutes != 2 || n + 1 >= text.size() || text[n] != '.' ||
      !std::isdigit(static_cast<unsigned char>(text[n + 1])))
    return 0.0;
  return LeadingDecimal(text.substr(n + 1)) * kPackedPerSecond;
}

}  // namespace

int ParseInteger(const char *word, int kind) {
  std::string w = Trimmed(word);
  if (w.size() > 2) {
    int i;
    switch (kind) {
      case kIntMonth:
        if ((i = MatchName(w, monthName, 1, 12))) return i;
        break;
      case kIntObject:
        if ((i = MatchName(w, objectName, 1, kLastObject))) return i;
        // Object 17 answers to both of its names, whichever it carries now.
        if (SameThreeLetters(w, "Lil") || SameThreeLetters(w, "S.n")) return oLilith;
        break;
      case kIntAspect:
        if ((i = MatchName(w, aspectAbbrev, 1, kAspectCount))) return i;
        break;
      case kIntHouseSystem:
        // Placidus (0) is what a word without a match and without digits gives.
        if ((i = MatchName(w, houseSystemName, 1, kHouseSystemCount - 1))) return i;
        [[fallthrough]];
      case kIntSign:
        if ((i = MatchName(w, signName, 1, kSignCount))) return i;
        [[fallthrough]];
      case kIntColor:
        for (int c = 0; c < kColorCount; c++)
          if (SameThreeLetters(w, colorName[c])) return c;
        break;
      default:
        break;
    }
  }

  int value = LeadingInteger(w);
  if (kind == kIntYear && !w.empty()) {
    // "44BC", "44B.C." and "44bc" are years before the first year A.D.
    size_t n = w.size();
    if (n > 0 && w[n - 1] == '.') n--;
    if (n > 0 && (w[n - 1] == 'C' || w[n - 1] == 'c')) n--;
    if (n > 0 && w[n - 1] == '.') n--;
    if (n > 0 && (w[n - 1] == 'B' || w[n - 1] == 'b')) {
      long long bc = 1LL - value;
      value = bc > INT_MAX ? INT_MAX : static_cast<int>(bc);
    }
  }
  return value;
}

double ParseReal(const char *word, int kind) {
  std::string w = Trimmed(word);
  for (char &c : w) {
    if (c == ':')
      c = '.';
    else
      c = static_cast<char>(Upper(c));
  }

  bool negate = false;
  switch (kind) {
    case kRealTime:
      if (!w.empty() && w[0] == 'N') return 12.0;  // noon
      if (!w.empty() && w[0] == 'M') return 0.0;   // midnight
      break;
    case kRealDaylight:
      if (!w.empty() && (w[0] == 'D' || w[0] == 'Y' || w[0] == 'T')) return 1.0;
      if (!w.empty() && (w[0] == 'S' || w[0] == 'N' || w[0] == 'F')) return 0.0;
      break;
    case kRealZone:
      for (const ZoneName &z : kZoneNames)
        if (w == z.name) return z.zonePacked;
      break;
    case kRealLongitude:
    case kRealLatitude:
      // "122W20" is 122.20 west; an east longitude or a south latitude is negative.
      for (char &c : w) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          negate = c == 'E' || c == 'S';
          c = '.';
          break;
        }
      }
      break;
    default:
      break;
  }

  if (w.empty() || !(std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '+' ||
                     w[0] == '-' || w[0] == '.'))
    return kNotANumber;

  double value = LeadingDecimal(w);
  if (kind == kRealTime || kind == kRealDaylight || kind == kRealZone)
    value += std::copysign(SecondsField(w), w[0] == '-' ? -1.0 : 1.0);
  if (negate) value = -value;
  if (kind == kRealTime) {
    // "6:30pm", "12:15am", "6:30p.m.": the clock half of the day.
    size_t n = w.size();
    if (n > 0 && w[n - 1] == '.') n--;
    if (n > 0 && w[n - 1] == 'M') n--;
    if (n > 0 && w[n - 1] == '.') n--;
    if (n > 0) {
      if (w[n - 1] == 'A' && value >= 12.0) value -= 12.0;
      if (w[n - 1] == 'P' && value < 12.0) value += 12.0;
    }
  }
  return value;
}

bool IsWrittenNumber(const char *word) {
  if (!word) return false;
  while (*word && static_cast<unsigned char>(*word) < '!') word++;
  if (*word == '+' || *word == '-') word++;
  if (*word == '.') word++;
  return std::isdigit(static_cast<unsigned char>(*word)) != 0;
}

namespace {

// The upper-case word without leading and trailing blanks.
std::string UpperWord(const char *word) {
  std::string w = Trimmed(word);
  for (char &c : w) c = static_cast<char>(Upper(c));
  return w;
}

// Skips an optional sign and then digits with at most one point or colon;
// false when no digit is there.
bool SkipDecimal(const std::string &w, size_t *at) {
  size_t i = *at;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) i++;
  bool digits = false, point = false;
  for (; i < w.size(); i++) {
    char c = w[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ':') && !point) {
      point = true;
    } else {
      break;
    }
  }
  *at = i;
  return digits;
}

}  // namespace

bool IsPlaceWord(const char *word, int kind) {
  std::string w = UpperWord(word);
  const char *directions = kind == kRealLatitude ? "NS" : "WE";
  size_t i = 0;
  if (!SkipDecimal(w, &i)) return false;
  if (i == w.size()) return true;
  if (w[i] != directions[0] && w[i] != directions[1]) return false;
  // "122W20": minutes may follow the letter.
  for (i++; i < w.size(); i++)
    if (w[i] < '0' || w[i] > '9') return false;
  return true;
}

bool IsTimeWord(const char *word) {
  std::string w = UpperWord(word);
  if (w.empty()) return false;
  if (w[0] == 'N') return std::string("NOON").compare(0, w.size(), w) == 0;
  if (w[0] == 'M') return std::string("MIDNIGHT").compare(0, w.size(), w) == 0;
  size_t i = 0;
  if (!SkipDecimal(w, &i)) return false;
  // Seconds may follow the minutes: "12:00:30pm".
  if (i + 1 < w.size() && (w[i] == ':' || w[i] == '.') && w[i + 1] >= '0' && w[i + 1] <= '9')
    for (i++; i < w.size() && w[i] >= '0' && w[i] <= '9'; i++) {
    }
  std::string suffix;
  for (; i < w.size(); i++)
    if (w[i] != '.') suffix += w[i];
  return suffix.empty() || suffix == "A" || suffix == "P" || suffix == "AM" || suffix == "PM";
}
