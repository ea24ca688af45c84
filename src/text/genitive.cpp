// Genitive forms of the constellation names.
#include "text/genitive.h"

#include <cstring>

#include "calc/constellations.h"

namespace {

bool EndsWith(const std::string &word, const char *ending) {
  // The length is compared first, because the subtraction would wrap around for a word shorter
  // than the ending.
  size_t n = std::strlen(ending);
  return word.size() >= n && word.compare(word.size() - n, n, ending) == 0;
}

// A word with none of these endings stays as it is.
void ApplyDefaultRule(std::string &word) {
  if (EndsWith(word, "a")) {
    word += "e";
  } else if (EndsWith(word, "us") || EndsWith(word, "um")) {
    word.replace(word.size() - 2, 2, "i");
  } else if (EndsWith(word, "x")) {
    word.replace(word.size() - 1, 1, "cis");
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ApplyGenitiveRule(std::string &word, const char *rule, int pos) {
  char c = rule[pos];
  if (c == ' ' || c == 0) {
    ApplyDefaultRule(word);
    // A space is used up as the token, but the end of the rule is not, so a further call there
    // applies the default rule again.
    return c == ' ' ? pos + 1 : pos;
  }
  if (IsDigit(c)) {
    size_t drop = static_cast<size_t>(c - '0');
    // A digit as large as the word or larger empties it.
    word.erase(drop < word.size() ? word.size() - drop : 0);
    pos++;
  }
  // The letters of the token; the next token starts at the digit, space or
  // end that follows them.
  while (rule[pos] > '9') word += rule[pos++];
  return pos;
}

std::string BuildGenitive(int n) {
  // The table is indexed from 1, and a number outside it gives an empty text.
  if (n < 1 || n > kConstellationCount) return std::string();
  const ConstellationEntry &c = constellation[n];
  std::string name = c.name;
  const char *rule = c.genitiveRule;
  size_t space = name.find(' ');
  if (space == std::string::npos) {
    ApplyGenitiveRule(name, rule, 0);
    return name;
  }
  std::string first = name.substr(0, space);
  std::string second = name.substr(space + 1);
  if (rule[0] == '!') {
    ApplyGenitiveRule(first, rule, 1);
    return first;
  }
  // The first call tells where the second word's token starts: with "2um1orum" it makes "Canes"
  // into "Canum" and returns 3, the place of the digit 1.
  int next = ApplyGenitiveRule(first, rule, 0);
  ApplyGenitiveRule(second, rule, next);
  return first + " " + second;
}
