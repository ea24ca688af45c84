// printf-style formatting without a stdio stream (see the header).
#include "text/printf_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Longest field width or precision taken here; longer ones go to the C
// library.
constexpr int kLongestField = 4096;

// The text written so far: bytes beyond the buffer are counted, not kept.
struct Sink {
  char *buf;
  size_t size;
  size_t len = 0;

  void Put(char c) {
    if (len + 1 < size) buf[len] = c;
    len++;
  }
  void Put(const char *text, size_t n) {
    if (len + 1 < size) {
      size_t room = size - 1 - len;
      std::memcpy(buf + len, text, n < room ? n : room);
    }
    len += n;
  }
  void Repeat(char c, int n) {
    for (; n > 0; n--) Put(c);
  }
  void End() {
    if (size) buf[len < size ? len : size - 1] = '\0';
  }
};

// One conversion's flags, width and precision (-1: none).
struct Spec {
  bool left = false, plus = false, space = false, alternate = false, zero = false;
  int width = -1, precision = -1;
  enum Length { kNone, kChar, kShort, kLong, kLongLong, kSize, kMax, kDiff, kLongDouble };
  Length length = kNone;
};

// Reads a decimal field of at most kLongestField; false when longer.
bool ReadNumber(const char *&p, int *value) {
  int v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    if (v > kLongestField) return false;
  }
  *value = v;
  return true;
}

void PadAround(Sink &out, const Spec &spec, int contentWidth, const char *content, size_t n) {
  int pad = spec.width > contentWidth ? spec.width - contentWidth : 0;
  if (!spec.left) out.Repeat(' ', pad);
  out.Put(content, n);
  if (spec.left) out.Repeat(' ', pad);
}

// An integer conversion: the digits of magnitude in base 10 or 16 (upper
// case for X), with its sign.
void PutInteger(Sink &out, const Spec &spec, bool negative, unsigned long long magnitude,
                bool isSigned, int base, bool upper) {
  char digits[24];
  int n = 0;
  const char *symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  if (magnitude == 0 && spec.precision == 0) {
    n = 0;
  } else {
    do {
      digits[n++] = symbols[magnitude % static_cast<unsigned>(base)];
      magnitude /= static_cast<unsigned>(base);
    } while (magnitude);
  }
  char sign = 0;
  if (isSigned) sign = negative ? '-' : spec.plus ? '+' : spec.space ? ' ' : 0;
  int zeros = spec.precision > n ? spec.precision - n : 0;
  int content = (sign ? 1 : 0) + zeros + n;
  int pad = spec.width > content ? spec.width - content : 0;
  if (spec.zero && !spec.left && spec.precision < 0) {
    zeros += pad;
    pad = 0;
  }
  if (!spec.left) out.Repeat(' ', pad);
  if (sign) out.Put(sign);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (spec.left) out.Repeat(' ', pad);
}

// A fixed-point conversion (%f) of a finite v below 1e9 with at most nine
// decimals, rounded as the C library rounds: the exact binary value to the
// nearest, a tie to the even last digit. False for anything else.
bool PutFixed(Sink &out, const Spec &spec, double v) {
  const int decimals = spec.precision < 0 ? 6 : spec.precision;
  if (!std::isfinite(v) || decimals > 9 || std::fabs(v) >= 1e9) return false;
  static const unsigned long long kPowers[] = {1,         10,         100,      1000,
                                               10000,     100000,     1000000,  10000000,
                                               100000000, 1000000000};
  const bool negative = std::signbit(v);
  int exponent;
  const double fraction = std::frexp(std::fabs(v), &exponent);
  // |v| = mantissa * 2^shift exactly.
  const unsigned long long mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowers[decimals];
  unsigned long long units;  // |v| * 10^decimals rounded
  if (shift >= 0) {
    units = static_cast<unsigned long long>(scaled << shift);
  } else if (-shift >= 127) {
    units = 0;
  } else {
    const int s = -shift;
    unsigned __int128 whole = scaled >> s;
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << s) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
    if (rest > half || (rest == half && (whole & 1))) whole++;
    units = static_cast<unsigned long long>(whole);
  }
  const unsigned long long intPart = units / kPowers[decimals];
  unsigned long long fracPart = units % kPowers[decimals];
  char digits[40];
  int n = 0;
  for (int d = 0; d < decimals; d++) {
    digits[n++] = static_cast<char>('0' + fracPart % 10);
    fracPart /= 10;
  }
  if (decimals > 0 || spec.alternate) digits[n++] = '.';
  unsigned long long i = intPart;
  do {
    digits[n++] = static_cast<char>('0' + i % 10);
    i /= 10;
  } while (i);
  const char sign = negative ? '-' : spec.plus ? '+' : spec.space ? ' ' : 0;
  const int content = n + (sign ? 1 : 0);
  int pad = spec.width > content ? spec.width - content : 0;
  int zeros = 0;
  if (spec.zero && !spec.left) {
    zeros = pad;
    pad = 0;
  }
  if (!spec.left) out.Repeat(' ', pad);
  if (sign) out.Put(sign);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (spec.left) out.Repeat(' ', pad);
  return true;
}

// Formats what it can into out; false, with nothing decided, at the first
// conversion it leaves to the C library.
bool FormatCommon(Sink &out, const char *format, va_list ap) {
  for (const char *p = format; *p;) {
    if (*p != '%') {
      const char *q = p;
      while (*q && *q != '%') q++;
      out.Put(p, static_cast<size_t>(q - p));
      p = q;
      continue;
    }
    p++;
    if (*p == '%') {
      out.Put('%');
      p++;
      continue;
    }
    Spec spec;
    for (;; p++) {
      if (*p == '-') spec.left = true;
      else if (*p == '+') spec.plus = true;
      else if (*p == ' ') spec.space = true;
      else if (*p == '#') spec.alternate = true;
      else if (*p == '0') spec.zero = true;
      else break;
    }
    if (*p == '*') {
      p++;
      spec.width = va_arg(ap, int);
      if (spec.width < 0) {
        if (spec.width < -kLongestField) return false;
        spec.left = true;
        spec.width = -spec.width;
      }
      if (spec.width > kLongestField) return false;
    } else if (*p >= '1' && *p <= '9') {
      if (!ReadNumber(p, &spec.width)) return false;
      if (*p == '$') return false;  // numbered arguments
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        spec.precision = va_arg(ap, int);
        if (spec.precision < 0) spec.precision = -1;
        if (spec.precision > kLongestField) return false;
      } else if (!ReadNumber(p, &spec.precision)) {
        return false;
      }
    }
    switch (*p) {
      case 'h':
        p++;
        spec.length = *p == 'h' ? (p++, Spec::kChar) : Spec::kShort;
        break;
      case 'l':
        p++;
        spec.length = *p == 'l' ? (p++, Spec::kLongLong) : Spec::kLong;
        break;
      case 'z': p++; spec.length = Spec::kSize; break;
      case 'j': p++; spec.length = Spec::kMax; break;
      case 't': p++; spec.length = Spec::kDiff; break;
      case 'L': p++; spec.length = Spec::kLongDouble; break;
      default: break;
    }
    char conversion = *p;
    if (!conversion) return false;  // a lone % at the end
    p++;
    switch (conversion) {
      case 'd':
      case 'i': {
        if (spec.alternate || spec.length == Spec::kLongDouble) return false;
        long long v;
        switch (spec.length) {
          case Spec::kChar: v = static_cast<signed char>(va_arg(ap, int)); break;
          case Spec::kShort: v = static_cast<short>(va_arg(ap, int)); break;
          case Spec::kLong: v = va_arg(ap, long); break;
          case Spec::kLongLong: v = va_arg(ap, long long); break;
          case Spec::kSize: v = static_cast<long long>(va_arg(ap, size_t)); break;
          case Spec::kMax: v = va_arg(ap, intmax_t); break;
          case Spec::kDiff: v = va_arg(ap, ptrdiff_t); break;
          default: v = va_arg(ap, int); break;
        }
        unsigned long long magnitude =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        PutInteger(out, spec, v < 0, magnitude, true, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        if (spec.alternate || spec.length == Spec::kLongDouble) return false;
        unsigned long long v;
        switch (spec.length) {
          case Spec::kChar: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
          case Spec::kShort: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
          case Spec::kLong: v = va_arg(ap, unsigned long); break;
          case Spec::kLongLong: v = va_arg(ap, unsigned long long); break;
          case Spec::kSize: v = va_arg(ap, size_t); break;
          case Spec::kMax: v = va_arg(ap, uintmax_t); break;
          case Spec::kDiff: v = static_cast<unsigned long long>(va_arg(ap, ptrdiff_t)); break;
          default: v = va_arg(ap, unsigned); break;
        }
        PutInteger(out, spec, false, v, false, conversion == 'u' ? 10 : 16, conversion == 'X');
        break;
      }
      case 'c': {
        if (spec.zero || spec.length != Spec::kNone) return false;
        char c = static_cast<char>(va_arg(ap, int));
        PadAround(out, spec, 1, &c, 1);
        break;
      }
      case 's': {
        if (spec.zero || spec.length != Spec::kNone) return false;
        const char *s = va_arg(ap, const char *);
        if (!s) return false;
        size_t n = spec.precision >= 0 ? strnlen(s, static_cast<size_t>(spec.precision))
                                       : std::strlen(s);
        PadAround(out, spec, static_cast<int>(n), s, n);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        bool longDouble = spec.length == Spec::kLongDouble;
        if (spec.length != Spec::kNone && spec.length != Spec::kLong && !longDouble) return false;
        long double wide = 0.0L;
        double v = 0.0;
        if (longDouble)
          wide = va_arg(ap, long double);
        else
          v = va_arg(ap, double);
        if (!longDouble && (conversion == 'f' || conversion == 'F') && PutFixed(out, spec, v))
          break;
        // The C library formats the one number, with the same flags, width
        // and precision.
        char one[32];
        size_t n = 0;
        one[n++] = '%';
        if (spec.left) one[n++] = '-';
        if (spec.plus) one[n++] = '+';
        if (spec.space) one[n++] = ' ';
        if (spec.alternate) one[n++] = '#';
        if (spec.zero) one[n++] = '0';
        int field = 0;
        if (spec.width >= 0) {
          field = spec.width;
          one[n++] = '*';
        }
        if (spec.precision >= 0) {
          one[n++] = '.';
          one[n++] = '*';
        }
        if (longDouble) one[n++] = 'L';
        one[n++] = conversion;
        one[n] = '\0';
        size_t room = out.len + 1 < out.size ? out.size - out.len : 0;
        char *at = room ? out.buf + out.len : nullptr;
        int written;
        if (longDouble) {
          if (spec.width >= 0 && spec.precision >= 0)
            written = std::snprintf(at, room, one, field, spec.precision, wide);
          else if (spec.width >= 0)
            written = std::snprintf(at, room, one, field, wide);
          else if (spec.precision >= 0)
            written = std::snprintf(at, room, one, spec.precision, wide);
          else
            written = std::snprintf(at, room, one, wide);
        } else {
          if (spec.width >= 0 && spec.precision >= 0)
            written = std::snprintf(at, room, one, field, spec.precision, v);
          else if (spec.width >= 0)
            written = std::snprintf(at, room, one, field, v);
          else if (spec.precision >= 0)
            written = std::snprintf(at, room, one, spec.precision, v);
          else
            written = std::snprintf(at, room, one, v);
        }
        if (written < 0) return false;
        out.len += static_cast<size_t>(written);
        break;
      }
      default:
        // %n, %p, %o, %m, wide characters and whatever else.
        return false;
    }
  }
  return true;
}

}  // namespace

int FormatPrintfV(char *out, size_t size, const char *format, va_list ap) {
  va_list again;
  va_copy(again, ap);
  Sink sink{out, size};
  int result;
  if (FormatCommon(sink, format, ap) && sink.len <= static_cast<size_t>(INT32_MAX)) {
    sink.End();
    result = static_cast<int>(sink.len);
  } else {
    result = std::vsnprintf(out, size, format, again);
  }
  va_end(again);
  return result;
}

int FormatPrintf(char *out, size_t size, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = FormatPrintfV(out, size, format, ap);
  va_end(ap);
  return n;
}
