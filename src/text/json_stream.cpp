// The streaming JSON writer. Doubles with a fraction, and strings with
// escapes or bytes beyond ASCII, go through the JSON library's own
// formatting, so that the text is the one its dump gives; integers, whole
// doubles and plain strings are written here, the way it writes them.
#include "text/json_stream.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace {

// Printable ASCII but for the two a JSON string escapes.
inline bool Plain(char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }

// The digits of n, the last at end - 1; gives where the first is.
inline char *DigitsBefore(char *end, uint64_t n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  return end;
}

// Whole doubles below this size the library writes as their digits and
// ".0" (from 1e15 on it takes the exponent form).
constexpr double kWholeBelow = 1e15;

// A line's start: its newline and the blanks of up to 64 levels.
constexpr char kNewlineBlanks[] =
    "\n                                                                "
    "                                                                ";
constexpr size_t kMostBlanks = sizeof kNewlineBlanks - 2;

}  // namespace

void AppendJsonString(std::string *out, const char *s) {
  // Plain printable ASCII needs no escape.
  const char *p = s;
  while (Plain(*p)) p++;
  if (*p == '\0') {
    out->push_back('"');
    out->append(s, static_cast<size_t>(p - s));
    out->push_back('"');
    return;
  }
  out->append(nlohmann::ordered_json(std::string(s))
                  .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

char *JsonIntText(char *text, long long n) {
  char digits[24];
  char *end = digits + sizeof digits;
  // The magnitude as unsigned, so that the most negative number has one.
  const uint64_t magnitude =
      n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char *first = DigitsBefore(end, magnitude);
  if (n < 0) *text++ = '-';
  while (first < end) *text++ = *first++;
  return text;
}

char *JsonDoubleText(char *text, double x) {
  if (!std::isfinite(x)) {
    std::memcpy(text, "null", 4);
    return text + 4;
  }
  const double magnitude = std::fabs(x);
  if (magnitude < kWholeBelow && magnitude == std::floor(magnitude)) {
    // A whole number: its shortest digits are those of the integer.
    if (std::signbit(x)) *text++ = '-';
    char digits[24];
    char *end = digits + sizeof digits;
    char *first = DigitsBefore(end, static_cast<uint64_t>(magnitude));
    while (first < end) *text++ = *first++;
    *text++ = '.';
    *text++ = '0';
    return text;
  }
  return nlohmann::detail::to_chars(text, text + 32, x);
}

void AppendJsonDouble(std::string *out, double x) {
  char text[32];
  char *end = JsonDoubleText(text, x);
  out->append(text, static_cast<size_t>(end - text));
}

void JsonStream::Flush() {
  if (used_) out_->append(buffer_, used_);
  used_ = 0;
}

void JsonStream::Indent() {
  size_t blanks = static_cast<size_t>(2 * depth_);
  const size_t first = blanks < kMostBlanks ? blanks : kMostBlanks;
  Put(kNewlineBlanks, 1 + first);
  for (blanks -= first; blanks > 0;) {
    const size_t n = blanks < kMostBlanks ? blanks : kMostBlanks;
    Put(kNewlineBlanks + 1, n);
    blanks -= n;
  }
}

void JsonStream::Quoted(const char *s) {
  size_t n = 0;
  while (Plain(s[n])) n++;
  if (s[n] != '\0' || n + 2 > kBufferBytes) {
    Flush();
    AppendJsonString(out_, s);
    return;
  }
  char *at = Room(n + 2);
  at[0] = '"';
  std::memcpy(at + 1, s, n);
  at[n + 1] = '"';
  used_ += n + 2;
}

void JsonStream::Element() {
  if (levels_ == 0 || !array_[levels_ - 1]) return;
  if (!empty_[levels_ - 1]) Put(',');
  empty_[levels_ - 1] = false;
  Indent();
}

void JsonStream::Key(const char *key) {
  const bool first = empty_[levels_ - 1];
  empty_[levels_ - 1] = false;
  size_t n = 0;
  while (Plain(key[n])) n++;
  const size_t blanks = static_cast<size_t>(2 * depth_);
  // ",\n", the indent, the quoted key and ": " in one piece.
  const size_t size = (first ? 0 : 1) + 1 + blanks + n + 4;
  if (key[n] != '\0' || blanks > kMostBlanks || size > kBufferBytes) {
    if (!first) Put(',');
    Indent();
    Quoted(key);
    Put(": ", 2);
    return;
  }
  char *at = Room(size);
  char *p = at;
  if (!first) *p++ = ',';
  std::memcpy(p, kNewlineBlanks, 1 + blanks);
  p += 1 + blanks;
  *p++ = '"';
  std::memcpy(p, key, n);
  p += n;
  std::memcpy(p, "\": ", 3);
  used_ += static_cast<size_t>(p + 3 - at);
}

void JsonStream::Open(char bracket) {
  Element();
  Put(bracket);
  depth_++;
  empty_[levels_] = true;
  array_[levels_] = bracket == '[';
  levels_++;
}

void JsonStream::Close(char bracket) {
  depth_--;
  levels_--;
  if (!empty_[levels_]) Indent();
  Put(bracket);
  if (levels_ == 0) Flush();
}

void JsonStream::String(const char *s) {
  Element();
  Quoted(s);
}

void JsonStream::Int(long long n) {
  Element();
  char *at = Room(24);
  used_ += static_cast<size_t>(JsonIntText(at, n) - at);
}

void JsonStream::Double(double x) {
  Element();
  char *at = Room(32);
  used_ += static_cast<size_t>(JsonDoubleText(at, x) - at);
}

void JsonStream::Bool(bool b) {
  Element();
  if (b) Put("true", 4);
  else Put("false", 5);
}

void JsonStream::Null() {
  Element();
  Put("null", 4);
}
