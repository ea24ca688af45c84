// Long searches split over worker processes (--jobs). The process forks
// once the search is set up, so every worker starts from the same state;
// each worker computes a contiguous run of the search's units (months) and
// hands its results back through a pipe as bytes; the parent puts the runs
// together in unit order, so that the result is the one a single process
// computes.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// Largest number of workers; more asked for are cut to it with a notice.
constexpr int kMaxSearchWorkers = 256;

// The worker count for units units of work: the --jobs setting (0 = the
// online processors), at most units; 1 means this process alone.
int SearchWorkerCount(int units);

// Computes units [first, last) and appends their results to *bytes.
using SplitWork = std::function<void(int first, int last, std::string *bytes)>;

// Runs units 0..units-1 across workers (workers >= 2) and returns in
// (*parts)[i] the bytes of worker i, or false with *error set when a
// worker failed (its exit status, a signal, or a message cut short). The
// warnings the workers' castings give are passed on in unit order, each
// distinct one once; the objects their castings left out are left out
// here too.
bool RunSplitSearch(int units, int workers, const SplitWork &work,
                    std::vector<std::string> *parts, std::string *error);

// The same for events that are plain records: run(first, last, out)
// appends the events of units [first, last) to *out. In one process when
// a single worker is due; the events of all units, in unit order, end up
// in *events.
template <typename Event>
bool SplitSearch(int units, const std::function<void(int, int, std::vector<Event> *)> &run,
                 std::vector<Event> *events, std::string *error) {
  static_assert(std::is_trivially_copyable_v<Event>, "events cross the pipe as bytes");
  int workers = SearchWorkerCount(units);
  if (workers <= 1) {
    run(0, units, events);
    return true;
  }
  std::vector<std::string> parts;
  bool ok = RunSplitSearch(
      units, workers,
      [&](int first, int last, std::string *bytes) {
        std::vector<Event> mine;
        run(first, last, &mine);
        bytes->append(reinterpret_cast<const char *>(mine.data()), mine.size() * sizeof(Event));
      },
      &parts, error);
  if (!ok) return false;
  for (const std::string &part : parts) {
    size_t n = part.size() / sizeof(Event);
    size_t at = events->size();
    events->resize(at + n);
    if (n) std::memcpy(static_cast<void *>(events->data() + at), part.data(), n * sizeof(Event));
  }
  return true;
}
