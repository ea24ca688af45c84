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
  // The whole buffer, terminator included. It may be 0: then nothing is stored and buf is not
  // touched.
  size_t size;
  // Length of the whole text, which can run past size. It becomes the return value, so it grows
  // even when nothing is stored.
  size_t len = 0;

  void Put(char c) {
    // One byte is held back for the terminator: with size 4, three characters are kept and a
    // fourth is only counted. Writing len + 1 rather than size - 1 keeps size 0 from wrapping.
    if (len + 1 < size) buf[len] = c;
    len++;
  }
  void Put(const char *text, size_t n) {
    // This test also keeps the subtraction below from wrapping once the text has outgrown the
    // buffer.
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
    // A text that was cut gets its zero byte in the buffer's last place.
    if (size) buf[len < size ? len : size - 1] = '\0';
  }
};

// One conversion's flags, width and precision (-1: none).
struct Conversion {
  bool left = false, plus = false, space = false, alternate = false, zero = false;
  int width = -1, precision = -1;
  enum Length { kNone, kChar, kShort, kLong, kLongLong, kSize, kMax, kDiff, kLongDouble };
  Length length = kNone;
};

// Reads a decimal field of at most kLongestField; false when longer.
bool ReadNumber(const char *&p, int *value) {
  int v = 0;
  // No digit at all yields 0, which is what a bare point means as a precision: "%.f" is "%.0f".
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    // Tested after each digit, so v stays at or below 40969 and cannot overflow. On false, p is
    // left inside the number and value is not set, so the caller has to give up.
    if (v > kLongestField) return false;
  }
  *value = v;
  return true;
}

// Content wider than the width goes out whole: a width pads but never cuts.
void PadAround(Sink &out, const Conversion &conv, int contentWidth, const char *content, size_t n) {
  int pad = conv.width > contentWidth ? conv.width - contentWidth : 0;
  if (!conv.left) out.Repeat(' ', pad);
  out.Put(content, n);
  if (conv.left) out.Repeat(' ', pad);
}

// An integer conversion: the digits of magnitude in base 10 or 16 (upper
// case for X), with its sign.
void PutInteger(Sink &out, const Conversion &conv, bool negative, unsigned long long magnitude,
                bool isSigned, int base, bool upper) {
  // Filled from the last digit to the first and written out backwards. A 64-bit value takes at
  // most 20 decimal digits.
  char digits[24];
  int n = 0;
  const char *symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Zero with an explicit precision of 0 has no digits, but its sign and padding remain: "%+.0d"
  // gives "+".
  if (magnitude == 0 && conv.precision == 0) {
    n = 0;
  } else {
    // The test comes last so that a plain zero still yields one digit.
    do {
      digits[n++] = symbols[magnitude % static_cast<unsigned>(base)];
      magnitude /= static_cast<unsigned>(base);
    } while (magnitude);
  }
  char sign = 0;
  if (isSigned) sign = negative ? '-' : conv.plus ? '+' : conv.space ? ' ' : 0;
  // For integers the precision is a minimum count of digits: "%.3d" of -7 has n = 1 and zeros = 2,
  // giving "-007".
  int zeros = conv.precision > n ? conv.precision - n : 0;
  int content = (sign ? 1 : 0) + zeros + n;
  int pad = conv.width > content ? conv.width - content : 0;
  // The padding becomes zeros between sign and digits: "%05d" of -42 has content 3 and pad 2,
  // giving "-0042". Left alignment or a precision cancels the flag.
  if (conv.zero && !conv.left && conv.precision < 0) {
    zeros += pad;
    pad = 0;
  }
  if (!conv.left) out.Repeat(' ', pad);
  if (sign) out.Put(sign);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (conv.left) out.Repeat(' ', pad);
}

// A fixed-point conversion (%f) of a finite v below 1e9 with at most nine
// decimals, rounded as the C library rounds: the exact binary value to the
// nearest, a tie to the even last digit. False for anything else.
bool PutFixed(Sink &out, const Conversion &conv, double v) {
  const int decimals = conv.precision < 0 ? 6 : conv.precision;
  // These limits keep units at or below 10^18, within 64 bits, and scaled below 2^83, within 128.
  // Nothing has been written yet, so the caller can still format the same value another way.
  if (!std::isfinite(v) || decimals > 9 || std::fabs(v) >= 1e9) return false;
  static const unsigned long long kPowers[] = {1,         10,         100,      1000,
                                               10000,     100000,     1000000,  10000000,
                                               100000000, 1000000000};
  // The sign bit rather than v < 0, so that -0.0 and values that round to zero keep their minus:
  // "%.1f" of -0.01 gives "-0.0".
  const bool negative = std::signbit(v);
  int exponent;
  const double fraction = std::frexp(std::fabs(v), &exponent);
  // |v| = mantissa * 2^shift exactly.
  const unsigned long long mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  // An integer product, still exact, so the value is rounded only once, below.
  unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowers[decimals];
  unsigned long long units;  // |v| * 10^decimals rounded
  if (shift >= 0) {
    units = static_cast<unsigned long long>(scaled << shift);
  } else if (-shift >= 127) {
    // scaled is below 2^83, so the quotient is far under one half. Stopping here also keeps the
    // shifts below within the 128-bit type.
    units = 0;
  } else {
    const int s = -shift;
    unsigned __int128 whole = scaled >> s;
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << s) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
    // 2.5 without decimals leaves whole = 2 and rest == half, and the even 2 stays; 3.5 goes from
    // 3 to 4. 2.675 with two decimals is stored just under the tie, so it gives 2.67.
    if (rest > half || (rest == half && (whole & 1))) whole++;
    units = static_cast<unsigned long long>(whole);
  }
  // Split after rounding, so that a carry reaches the integer part: 9.996 with two decimals is
  // 1000 units, hence 10 and 00.
  const unsigned long long intPart = units / kPowers[decimals];
  unsigned long long fracPart = units % kPowers[decimals];
  char digits[40];
  int n = 0;
  // Runs for the number of decimals, not until fracPart is 0, to keep inner zeros: 105 units with
  // two decimals store '5', '0', '.', '1', read backwards as "1.05".
  for (int d = 0; d < decimals; d++) {
    digits[n++] = static_cast<char>('0' + fracPart % 10);
    fracPart /= 10;
  }
  if (decimals > 0 || conv.alternate) digits[n++] = '.';
  unsigned long long i = intPart;
  do {
    digits[n++] = static_cast<char>('0' + i % 10);
    i /= 10;
  } while (i);
  const char sign = negative ? '-' : conv.plus ? '+' : conv.space ? ' ' : 0;
  const int content = n + (sign ? 1 : 0);
  int pad = conv.width > content ? conv.width - content : 0;
  int zeros = 0;
  // Unlike for integers, a precision does not cancel the zero flag: "%08.2f" of -1.5 gives
  // "-0001.50".
  if (conv.zero && !conv.left) {
    zeros = pad;
    pad = 0;
  }
  if (!conv.left) out.Repeat(' ', pad);
  if (sign) out.Put(sign);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (conv.left) out.Repeat(' ', pad);
  return true;
}

// Formats what it can into out; false, with nothing decided, at the first
// conversion it leaves to the C library.
bool FormatCommon(Sink &out, const char *format, va_list ap) {
  // Arguments are taken from ap strictly in the order the format names them: a starred width, a
  // starred precision, then the value.
  for (const char *p = format; *p;) {
    if (*p != '%') {
      const char *q = p;
      while (*q && *q != '%') q++;
      out.Put(p, static_cast<size_t>(q - p));
      p = q;
      continue;
    }
    p++;
    // Only a '%' right after the first one counts; "%5%" ends in the default case below.
    if (*p == '%') {
      out.Put('%');
      p++;
      continue;
    }
    Conversion conv;
    // Flags come in any order and may repeat. A leading 0 is taken here, which is why a width
    // starts with 1 to 9.
    for (;; p++) {
      if (*p == '-') conv.left = true;
      else if (*p == '+') conv.plus = true;
      else if (*p == ' ') conv.space = true;
      else if (*p == '#') conv.alternate = true;
      else if (*p == '0') conv.zero = true;
      else break;
    }
    if (*p == '*') {
      p++;
      conv.width = va_arg(ap, int);
      if (conv.width < 0) {
        // Tested before the sign is turned, since negating the smallest int would overflow. An
        // argument of -8 means left-aligned in 8.
        if (conv.width < -kLongestField) return false;
        conv.left = true;
        conv.width = -conv.width;
      }
      if (conv.width > kLongestField) return false;
    } else if (*p >= '1' && *p <= '9') {
      if (!ReadNumber(p, &conv.width)) return false;
      if (*p == '$') return false;  // numbered arguments
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        conv.precision = va_arg(ap, int);
        // A negative precision argument counts as no precision given.
        if (conv.precision < 0) conv.precision = -1;
        if (conv.precision > kLongestField) return false;
      } else if (!ReadNumber(p, &conv.precision)) {
        return false;
      }
    }
    switch (*p) {
      case 'h':
        p++;
        conv.length = *p == 'h' ? (p++, Conversion::kChar) : Conversion::kShort;
        break;
      case 'l':
        p++;
        conv.length = *p == 'l' ? (p++, Conversion::kLongLong) : Conversion::kLong;
        break;
      case 'z': p++; conv.length = Conversion::kSize; break;
      case 'j': p++; conv.length = Conversion::kMax; break;
      case 't': p++; conv.length = Conversion::kDiff; break;
      case 'L': p++; conv.length = Conversion::kLongDouble; break;
      default: break;
    }
    char conversion = *p;
    if (!conversion) return false;  // a lone % at the end
    p++;
    switch (conversion) {
      case 'd':
      case 'i': {
        if (conv.alternate || conv.length == Conversion::kLongDouble) return false;
        long long v;
        switch (conv.length) {
          // Narrow types arrive promoted to int, so the value is cut back to the type named:
          // "%hhd" of 300 gives 44.
          case Conversion::kChar: v = static_cast<signed char>(va_arg(ap, int)); break;
          case Conversion::kShort: v = static_cast<short>(va_arg(ap, int)); break;
          case Conversion::kLong: v = va_arg(ap, long); break;
          case Conversion::kLongLong: v = va_arg(ap, long long); break;
          case Conversion::kSize: v = static_cast<long long>(va_arg(ap, size_t)); break;
          case Conversion::kMax: v = va_arg(ap, intmax_t); break;
          case Conversion::kDiff: v = va_arg(ap, ptrdiff_t); break;
          default: v = va_arg(ap, int); break;
        }
        // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest long
        // long, which has no positive counterpart.
        unsigned long long magnitude =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        PutInteger(out, conv, v < 0, magnitude, true, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        // PutInteger writes no "0x" prefix, so the # flag is left to the C library.
        if (conv.alternate || conv.length == Conversion::kLongDouble) return false;
        unsigned long long v;
        switch (conv.length) {
          case Conversion::kChar: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
          case Conversion::kShort: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
          case Conversion::kLong: v = va_arg(ap, unsigned long); break;
          case Conversion::kLongLong: v = va_arg(ap, unsigned long long); break;
          case Conversion::kSize: v = va_arg(ap, size_t); break;
          case Conversion::kMax: v = va_arg(ap, uintmax_t); break;
          case Conversion::kDiff: v = static_cast<unsigned long long>(va_arg(ap, ptrdiff_t)); break;
          default: v = va_arg(ap, unsigned); break;
        }
        PutInteger(out, conv, false, v, false, conversion == 'u' ? 10 : 16, conversion == 'X');
        break;
      }
      case 'c': {
        if (conv.zero || conv.length != Conversion::kNone) return false;
        char c = static_cast<char>(va_arg(ap, int));
        // The length is passed as 1, so a zero character is written like any other.
        PadAround(out, conv, 1, &c, 1);
        break;
      }
      case 's': {
        if (conv.zero || conv.length != Conversion::kNone) return false;
        const char *s = va_arg(ap, const char *);
        if (!s) return false;
        // With a precision at most that many bytes are looked at, so the string then needs no
        // terminator.
        size_t n = conv.precision >= 0 ? strnlen(s, static_cast<size_t>(conv.precision))
                                       : std::strlen(s);
        PadAround(out, conv, static_cast<int>(n), s, n);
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
        bool longDouble = conv.length == Conversion::kLongDouble;
        if (conv.length != Conversion::kNone && conv.length != Conversion::kLong && !longDouble) return false;
        long double wide = 0.0L;
        double v = 0.0;
        if (longDouble)
          wide = va_arg(ap, long double);
        else
          v = va_arg(ap, double);
        // PutFixed writes nothing when it returns false, and v is already read from ap, so the
        // code below can start afresh with it.
        if (!longDouble && (conversion == 'f' || conversion == 'F') && PutFixed(out, conv, v))
          break;
        // The C library formats the one number, with the same flags, width
        // and precision.
        char one[32];
        // At most 11 characters and the terminator: five flags, '*', ".*", 'L' and the two ends.
        size_t n = 0;
        one[n++] = '%';
        if (conv.left) one[n++] = '-';
        if (conv.plus) one[n++] = '+';
        if (conv.space) one[n++] = ' ';
        if (conv.alternate) one[n++] = '#';
        if (conv.zero) one[n++] = '0';
        int field = 0;
        if (conv.width >= 0) {
          field = conv.width;
          one[n++] = '*';
        }
        if (conv.precision >= 0) {
          one[n++] = '.';
          one[n++] = '*';
        }
        if (longDouble) one[n++] = 'L';
        one[n++] = conversion;
        one[n] = '\0';
        // snprintf ends its piece with a zero byte, which the next text or End overwrites. When at
        // most the terminator's byte is left, room is 0 and snprintf only counts.
        size_t room = out.len + 1 < out.size ? out.size - out.len : 0;
        char *at = room ? out.buf + out.len : nullptr;
        int written;
        if (longDouble) {
          if (conv.width >= 0 && conv.precision >= 0)
            written = std::snprintf(at, room, one, field, conv.precision, wide);
          else if (conv.width >= 0)
            written = std::snprintf(at, room, one, field, wide);
          else if (conv.precision >= 0)
            written = std::snprintf(at, room, one, conv.precision, wide);
          else
            written = std::snprintf(at, room, one, wide);
        } else {
          if (conv.width >= 0 && conv.precision >= 0)
            written = std::snprintf(at, room, one, field, conv.precision, v);
          else if (conv.width >= 0)
            written = std::snprintf(at, room, one, field, v);
          else if (conv.precision >= 0)
            written = std::snprintf(at, room, one, conv.precision, v);
          else
            written = std::snprintf(at, room, one, v);
        }
        if (written < 0) return false;
        // The full length of the number even when it was cut, as for the other pieces.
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
  // Copied before FormatCommon takes arguments from ap: the fallback has to start again from the
  // first one.
  va_copy(again, ap);
  Sink sink{out, size};
  int result;
  // A length beyond int cannot be returned, so that case goes to the C library too.
  if (FormatCommon(sink, format, ap) && sink.len <= static_cast<size_t>(INT32_MAX)) {
    sink.End();
    result = static_cast<int>(sink.len);
  } else {
    // Starts at the beginning of out, over whatever FormatCommon had written there.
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
