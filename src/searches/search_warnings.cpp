// Warnings passed on once per search.
#include "searches/search_warnings.h"

#include <set>
#include <string>

#include "core/reporting.h"

namespace {

int depth = 0;                    // searches running, one inside another
WarningSink outerSink = nullptr;  // the sink before the outermost search
std::set<std::string> seen;       // messages passed on in this search

void PassOnce(const char *message) {
  if (!seen.insert(message).second) return;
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
  seen.clear();
}
