// Warnings passed on once per search.
#include "searches/search_warnings.h"

#include <set>
#include <string>

#include "core/reporting.h"

namespace {

int depth = 0;                    // searches running, one inside another
WarningSink outerSink = nullptr;  // the sink before the outermost search
// Messages passed on in this search, made on first use (a chart without a
// search never touches them).
std::set<std::string> &Seen() {
  static std::set<std::string> seen;
  return seen;
}

void PassOnce(const char *message) {
  if (!Seen().insert(message).second) return;
  if (outerSink) outerSink(message);
}

}  // namespace

OnceWarnings::OnceWarnings() {
  if (depth++ == 0) outerSink = SetWarningSink(PassOnce);
}

OnceWarnings::~OnceWarnings() {
  if (--depth > 0) return;
  SetWarningSink(outerSink);
  outerSink = nullptr;
  Seen().clear();
}
