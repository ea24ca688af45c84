/*
 * Formats messages into a string of exactly the needed length and passes them to one of two
 * replaceable global sinks. The formatted text lives only for the call, so a sink that keeps it
 * must copy it.
 */
#include "core/reporting.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr char kMsgEphemerisMissing[] = "Ephemeris file %s not found.\n";
constexpr char kMsgEphemerisDamaged[] = "Ephemeris file %s is damaged at position %ld.\n";

WarningSink warningSink = nullptr;
ErrorSink errorSink = nullptr;

std::string FormatV(const char *format, va_list ap) {
  // Measuring uses up a va_list, so it runs on a copy and leaves ap for the writing call.
  va_list copy;
  va_copy(copy, ap);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The extra byte lets the terminator land on the string's own; an empty result or a format error
  // gives "".
  if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, ap);
  return text;
}

}  // namespace

WarningSink SetWarningSink(WarningSink sink) {
  WarningSink previous = warningSink;
  warningSink = sink;
  return previous;
}

void ReportWarning(const char *message) {
  if (warningSink) warningSink(message);
}

void ReportWarningF(const char *format, ...) {
  if (!warningSink) return;
  va_list ap;
  va_start(ap, format);
  std::string text = FormatV(format, ap);
  va_end(ap);
  warningSink(text.c_str());
}

ErrorSink SetErrorSink(ErrorSink sink) {
  ErrorSink previous = errorSink;
  errorSink = sink;
  return previous;
}

void ReportErrorF(const char *format, ...) {
  if (!errorSink) return;
  va_list ap;
  va_start(ap, format);
  std::string text = FormatV(format, ap);
  va_end(ap);
  errorSink(text.c_str());
}

void ReportEphemerisFile(const char *fileName, long position) {
  // Position 0 already counts as damage.
  if (position < 0)
    ReportWarningF(kMsgEphemerisMissing, fileName);
  else
    ReportWarningF(kMsgEphemerisDamaged, fileName, position);
}
