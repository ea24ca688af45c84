// printf-style formatting without stdio, checked against the C library's
// std::snprintf (the truth: the printers' texts must not change by a byte),
// for the whole text, its length and a text cut short by a small buffer.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "text/printf_format.h"

namespace {

// Formats with both and compares them at every buffer size from 0 to past
// the text's end.
template <typename... Args>
void ExpectSame(const char *format, Args... args) {
  char want[512], got[512];
  int wantN = std::snprintf(want, sizeof want, format, args...);
  int gotN = FormatPrintf(got, sizeof got, format, args...);
  ASSERT_EQ(gotN, wantN) << "format \"" << format << "\"";
  ASSERT_STREQ(got, want) << "format \"" << format << "\"";
  for (size_t size = 0; size <= static_cast<size_t>(wantN) + 1 && size < sizeof want; size++) {
    char cutWant[512], cutGot[512];
    std::memset(cutWant, '#', sizeof cutWant);
    std::memset(cutGot, '#', sizeof cutGot);
    int a = std::snprintf(size ? cutWant : nullptr, size, format, args...);
    int b = FormatPrintf(size ? cutGot : nullptr, size, format, args...);
    ASSERT_EQ(b, a) << "format \"" << format << "\" size " << size;
    ASSERT_EQ(std::string(cutGot, size + 2), std::string(cutWant, size + 2))
        << "format \"" << format << "\" size " << size;
  }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-zero-length"

// The printers' own formats and the corners of each conversion: flags,
// widths and precisions given and taken from the arguments, the lengths,
// the extremes of each type, and what goes to the C library whole (%p, %o,
// %n-free oddities, a lone % at the end, numbered arguments).
TEST(PrintfFormat, TheConversionsAsTheCLibraryMakesThem) {
  ExpectSame("");
  ExpectSame("plain text, no conversion");
  ExpectSame("100%% sure %%");
  ExpectSame("%-10.10s: ", "Sun");
  ExpectSame("%-10.10s: ", "East Point and more");
  ExpectSame(" [%2d%s] ", 6, "th");
  ExpectSame("[%c%c] ", 'R', '-');
  ExpectSame("%2d%c%c%c%02d", 27, 'L', 'e', 'o', 38);
  ExpectSame("%c%2d%c%02d'", '-', 0, ':', 0);
  ExpectSame("%c%5.3f", '+', 0.963);
  ExpectSame("%c%5.2f", '+', 11.8832187);
  ExpectSame("%c%9.7f", '-', 0.0652464);
  ExpectSame("  %c%c%c%3d %3d %3d %3d", 'F', 'i', 'r', 0, 3, 2, 5);
  ExpectSame("%s %d, %d", "August", 20, 1995);
  ExpectSame("%c%d:%02d", '-', 5, 0);
  ExpectSame("%3.0f%c%02d%c%3.0f%c%02d%c", 122.0, ':', 20, 'W', 47.0, ':', 36, 'N');
  ExpectSame("%d %i %u", INT_MIN, INT_MAX, UINT_MAX);
  ExpectSame("%ld %lu %lld %llu", LONG_MIN, ULONG_MAX, LLONG_MIN, ULLONG_MAX);
  ExpectSame("%02ld|%02lld|%4ld", -3L, 7LL, 123456L);
  ExpectSame("%zu %zd %jd %td", static_cast<size_t>(77), static_cast<ssize_t>(-5),
             static_cast<intmax_t>(-9), static_cast<ptrdiff_t>(12));
  ExpectSame("%hhd %hd %hhu %hu", 300, 70000, 300, 70000);
  ExpectSame("%+d % d %+d % d %+5d|%-+5d|", 3, 3, -3, -3, 42, 42);
  ExpectSame("%05d|%-05d|%05.3d|%.0d|%.0d|%5.0d|", -42, -42, 7, 0, 1, 0);
  ExpectSame("%.5d|%8.5d|%-8.5d|%08d|", -12, 34, -56, -78);
  ExpectSame("%x %X %08x %.3x %u", 255u, 0xBEEFu, 0xABu, 1u, 0u);
  ExpectSame("%02x%02x%02x", 0, 128, 255);
  ExpectSame("%*d|%-*d|%*d|%.*d|%.*d|", 6, 12, 6, 12, -6, 12, 4, 5, -2, 5);
  ExpectSame("%*s|%-*s|%.*s|%*.*s|", 8, "abc", 8, "abc", 2, "abc", 6, 1, "abc");
  ExpectSame("%5c|%-5c|%c", 'x', 'y', '\0');
  ExpectSame("%s|%10s|%-10s|%.0s|%.10s|", "", "right", "left", "gone", "short");
  ExpectSame("%3.3s %8.8s %23.23s", "Sagittarius", "alTau", "a name of thirty letters long");
  ExpectSame("\xF8%s\xC2\xB0%c", "\xE2\x94\x82", static_cast<char>(0xF8));
  ExpectSame("%6.1f %.2f %6.2f %.0f %7.3f %11.7f %.17g", 1.25, -0.005, 99.995, 0.5, 359.9999,
             -1e-9, 0.1);
  ExpectSame("%f %e %E %g %G %a %A", 1e300, 12345.678, -0.000123, 1e-5, 1e20, 1.0, -0.5);
  ExpectSame("%+4.1f|% .3f|%-9.2f|%012.9f|%#.0f|%#g", 2.5, 3.14159, -1.5, -3.25, 7.0, 1.0);
  ExpectSame("%f %f %f %F", NAN, -INFINITY, INFINITY, -NAN);
  ExpectSame("%*.*f|%*f|%.*f", 10, 3, 2.0 / 3.0, -9, 1.5, 1, 0.05);
  ExpectSame("%Lf %.3Le %10.2Lg", 1.5L, -2.25L, 1e100L);
  ExpectSame("%lf %le", 0.25, 0.125);
  ExpectSame("%p %o %#x %#o", reinterpret_cast<void *>(0x1234), 8u, 255u, 8u);
  ExpectSame("%s then %p", "text", static_cast<void *>(nullptr));
  ExpectSame("%2$s %1$s", "world", "hello");
  ExpectSame("%s", static_cast<const char *>(nullptr));
  ExpectSame("%05s|%05c", "ab", 'c');
  ExpectSame("%ls", L"wide");
  ExpectSame("%-5%|%5%|");
  ExpectSame("ends in a lone %");
}

#pragma GCC diagnostic pop

// One conversion at a time with random flags, widths, precisions and
// values, each type with its own conversions: what the table misses.
TEST(PrintfFormat, RandomConversionsAsTheCLibraryMakesThem) {
  std::mt19937_64 random(20270104);
  const char *flags[] = {"", "-", "+", " ", "0", "-0", "+0", " 0", "#", "-+", "#0"};
  auto spec = [&](const char *length, char conversion) {
    std::string s = "<%";
    s += flags[random() % (sizeof flags / sizeof flags[0])];
    if (random() % 2) s += std::to_string(random() % 14);
    if (random() % 2) s += "." + std::to_string(random() % 12);
    s += length;
    s += conversion;
    s += ">";
    return s;
  };
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 3000; i++) {
    long long whole = static_cast<long long>(random());
    int small = static_cast<int>(random() % 2001) - 1000;
    double scaled = unit(random) * std::pow(10.0, static_cast<int>(random() % 24) - 12);
    const char *conversions = "diuxX";
    char c = conversions[random() % 5];
    ExpectSame(spec("", c).c_str(), small);
    ExpectSame(spec("ll", c).c_str(), whole);
    ExpectSame(spec("", "feEgGa"[random() % 6]).c_str(), scaled);
    ExpectSame(spec("", 's').c_str(), "Capricorn");
    ExpectSame(spec("", 'c').c_str(), static_cast<int>('a' + random() % 26));
  }
}

// Fixed-point numbers, which are rounded here rather than by the C library:
// exact ties (multiples of a power of two), values a hair either side of a
// tie, negative zero and numbers that round to it, the carry into a new
// digit, and the edges where the C library takes over again.
TEST(PrintfFormat, FixedPointRoundsAsTheCLibraryDoes) {
  ExpectSame("%.0f %.0f %.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, -0.5, -1.5, 3.5);
  ExpectSame("%.2f %.2f %.2f %.2f %.1f %.1f", 0.125, 0.375, 2.675, 1.005, 0.25, 0.35);
  ExpectSame("%.3f %.3f %5.3f %+.3f % .3f", -0.0, -0.0001, 0.9995, 0.0, 0.0);
  ExpectSame("%f %.9f %.9f %.10f", 3.14159265358979, 0.1, 999999999.9999999, 0.1);
  ExpectSame("%5.2f %5.2f %6.2f %-8.3f| %08.3f %-08.3f|", 9.995, 99.995, 99.995, -1.5, -1.5, 2.0);
  ExpectSame("%.3f %.3f %.0f %#.0f %#.3f", 999999999.9995, 1e9, 999999999.5, 2.5, 7.0);
  ExpectSame("%.2f %.2f %.2f", 5e-324, -2.2250738585072014e-308, 1e-300);
  ExpectSame("%.4f %11.7f %7.3f %9.6f", 359.99995, 359.99999995, 0.0005, -11.8832187);
  std::mt19937_64 random(4021);
  const char *flags[] = {"", "-", "+", " ", "0", "-0", "+0", "#"};
  for (int i = 0; i < 20000; i++) {
    std::string format = "[%";
    format += flags[random() % (sizeof flags / sizeof flags[0])];
    if (random() % 2) format += std::to_string(random() % 16);
    if (random() % 4) format += "." + std::to_string(random() % 11);
    format += random() % 5 ? "f]" : "F]";
    double v;
    switch (random() % 4) {
      case 0:  // an exact binary fraction: ties at every precision
        v = std::ldexp(static_cast<double>(static_cast<long long>(random() % 2000001) - 1000000),
                       -static_cast<int>(random() % 24));
        break;
      case 1:  // a decimal that binary cannot hold, one way or the other
        v = static_cast<double>(static_cast<long long>(random() % 20000001) - 10000000) /
            std::pow(10.0, static_cast<int>(random() % 10));
        break;
      case 2:  // the next number either side of a tie
        v = std::nextafter(static_cast<double>(random() % 1000) + 0.5 +
                               static_cast<double>(random() % 2) * 0.25,
                           random() % 2 ? 1e10 : -1e10);
        break;
      default:  // anything up to and past where the C library takes over
        v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 90) - 100);
        if (random() % 2) v = -v;
        break;
    }
    ExpectSame(format.c_str(), v);
  }
}

}  // namespace
