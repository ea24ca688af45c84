// A progress bar for long work: once the work has run about a second, a
// line on standard error shows how much of it is done (the span of months
// covered, or a count) and how long the rest should take, redrawn in place a few times a second and wiped when
// the work ends. Only a terminal gets it: never a file or a pipe, and never
// the terminal standard output writes to (the lines the work prints there
// show how far it is, and the bar would tear them). Standard output is
// never touched.
#pragma once

#include <string>
#include <vector>

// The work of one scope: total units (months) of unitName ("months").
// Scopes inside an open one add nothing: the outermost one counts, and the
// units of an inner one are those of the outer one from the first not done
// when the inner one opens (a batch of the outer one's months).
class ProgressScope {
 public:
  ProgressScope(int totalUnits, const char *unitName);
  // The same with the name of each unit in order (ProgressMonthName): the
  // bar shows the span covered, from the first unit to the last one done
  // with all before it done too (workers finish their runs out of order),
  // and the span of the whole work.
  explicit ProgressScope(std::vector<std::string> unitNames);
  ~ProgressScope();
  ProgressScope(const ProgressScope &) = delete;
  ProgressScope &operator=(const ProgressScope &) = delete;

 private:
  ProgressScope(int totalUnits, const char *unitName, std::vector<std::string> *unitNames);
  bool owner_;
  int outerFirst_ = 0;  // an inner scope: the first unit of the one it is in
};

// units more of the open scope's work are done, the next ones in order.
void ProgressAdvance(int units);
// Units first..last-1 of the innermost scope are done (a worker's run).
void ProgressUnitsDone(int first, int last);
// A month's name on the bar: "Mar 2034".
std::string ProgressMonthName(int month, int year);
// The names of units that each have a month and a year, in order.
template <typename Units>
std::vector<std::string> ProgressMonthNames(const Units &units) {
  std::vector<std::string> names;
  names.reserve(units.size());
  for (const auto &unit : units) names.push_back(ProgressMonthName(unit.month, unit.year));
  return names;
}
// No bar from this process from now on (a search worker, whose parent
// shows the work of all of them).
void ProgressSilence();
