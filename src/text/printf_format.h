// printf-style formatting into a buffer without a stdio stream: what the
// printers format a few hundred times for one chart (names, signs, small
// numbers) costs a stdio string stream's set-up and its per-byte writes
// each time. The common conversions are done here, each number of a
// floating conversion by the C library's own formatting of that one number;
// anything else falls back on std::vsnprintf for the whole text, so that
// the text is always what std::vsnprintf makes of it.
#pragma once

#include <cstdarg>
#include <cstddef>

// std::vsnprintf's contract: writes at most size bytes (the text cut short,
// always ended by a zero byte when size > 0) and returns the length of the
// whole text, negative on a format error. ap is left as std::vsnprintf
// leaves it: indeterminate.
int FormatPrintfV(char *out, size_t size, const char *format, va_list ap);
int FormatPrintf(char *out, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
