/*
 * Formats warnings and hands them to one replaceable sink shared by the whole process.
 * ReportEphemerisFile goes through ReportWarningF, which calls the sink directly.
 */
#include "core/reporting.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr char kMsgEphemerisMissing[] = "Ephemeris file %s not found.\n";
constexpr char kMsgEphemerisDamaged[] = "Ephemeris file %s is damaged at position %ld.\n";

WarningSink warningSink = nullptr;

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
  va_list ap, copy;
  va_start(ap, format);
  // The measuring call uses up its argument list, so the call that writes the text needs a second
  // one.
  va_copy(copy, ap);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, ap);
  va_end(ap);
  // The text is freed on return, so a sink that keeps the message must copy it.
  warningSink(text.c_str());
}

void ReportEphemerisFile(const char *fileName, long position) {
  if (position < 0)
    ReportWarningF(kMsgEphemerisMissing, fileName);
  else
    ReportWarningF(kMsgEphemerisDamaged, fileName, position);
}
