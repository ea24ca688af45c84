// Long searches split over worker processes (--jobs). The process forks
// once the search is set up, so every worker starts from the same state;
// each worker computes a contiguous run of the search's units (months) and
// hands its results back through a pipe as bytes; the parent puts the runs
// together in unit order, so that the result is the one a single process
// computes.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "driver/text_output.h"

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

// True in a worker process of a split search.
bool InSearchWorker();

// What a worker printed of its own events, for the parent to write as it
// stands instead of printing them again (PrintSplitEvents).
struct PrintedRun {
  size_t firstEvent = 0;  // its first event in the merged list
  size_t eventCount = 0;
  bool whole = false;     // printed without a warning or a failed stream
  std::string bytes;      // what the worker handed back, ending with the text
  size_t textAt = 0;      // where in bytes the text PrintText wrote for them starts
  int lines = 0;          // the newlines in the text
  LinePlace start{0, false}, end{0, false};  // the line place printed from, and left
};

// Prints one event of a search as the parent prints it.
template <typename Event>
using EventPrinter = std::function<void(const Event &)>;

// How the workers print their events besides finding them: print is the
// parent's printer of one event; settle gives back, inside a worker, what
// the search changes while it runs and puts back before its events are
// printed (the restrictions, the current chart and the like).
template <typename Event>
struct WorkerPrinting {
  EventPrinter<Event> print;
  std::function<void()> settle;
};

// In a worker: prints count events (printEvent(i) prints the i-th) into a
// text and appends it and its line numbers to *bytes. The first worker
// prints from the place the printer stood at the fork, any other one from
// the start of a line: the parent writes a text only where the printer
// stands at the place it was printed from.
void PrintRunInWorker(bool firstWorker, size_t count,
                      const std::function<void(size_t)> &printEvent, std::string *bytes);
// In the parent: reads what PrintRunInWorker appended, from at to the end
// of bytes (all but the bytes themselves, which the caller moves into
// run->bytes); false when it is not all there.
bool ReadPrintedRun(const std::string &bytes, size_t at, PrintedRun *run);
// The message of a worker whose result is not all there.
std::string CutShortMessage(int number, int workers);

// The same for events that are plain records: run(first, last, out)
// appends the events of units [first, last) to *out. In one process when
// a single worker is due; the events of all units, in unit order, end up
// in *events. With printing (and printed) given, each worker also prints
// its events unless a page pause may come (the parent alone can pause),
// and *printed gets one run per worker.
template <typename Event>
bool SplitSearch(int units, const std::function<void(int, int, std::vector<Event> *)> &run,
                 std::vector<Event> *events, std::string *error,
                 const WorkerPrinting<Event> *printing = nullptr,
                 std::vector<PrintedRun> *printed = nullptr) {
  static_assert(std::is_trivially_copyable_v<Event>, "events cross the pipe as bytes");
  int workers = SearchWorkerCount(units);
  if (workers <= 1) {
    run(0, units, events);
    return true;
  }
  const bool workersPrint = printing && printed && !PagePausePossible();
  std::vector<std::string> parts;
  bool ok = RunSplitSearch(
      units, workers,
      [&](int first, int last, std::string *bytes) {
        std::vector<Event> mine;
        run(first, last, &mine);
        const uint64_t size = mine.size() * sizeof(Event);
        bytes->append(reinterpret_cast<const char *>(&size), sizeof size);
        bytes->append(reinterpret_cast<const char *>(mine.data()), size);
        if (!workersPrint || !InSearchWorker()) return;
        printing->settle();
        PrintRunInWorker(
            first == 0, mine.size(), [&](size_t i) { printing->print(mine[i]); }, bytes);
      },
      &parts, error);
  if (!ok) return false;
  // The events of each part, checked and counted first so that the list is
  // made once at its full length.
  std::vector<uint64_t> sizes(parts.size(), 0);
  size_t total = events->size();
  for (size_t w = 0; w < parts.size(); w++) {
    const std::string &part = parts[w];
    uint64_t &size = sizes[w];
    if (part.size() >= sizeof size) std::memcpy(&size, part.data(), sizeof size);
    if (part.size() < sizeof size || size % sizeof(Event) != 0 ||
        size > part.size() - sizeof size) {
      *error = CutShortMessage(static_cast<int>(w) + 1, workers);
      return false;
    }
    total += static_cast<size_t>(size) / sizeof(Event);
  }
  events->reserve(total);
  for (size_t w = 0; w < parts.size(); w++) {
    const size_t n = static_cast<size_t>(sizes[w]) / sizeof(Event), at = events->size();
    events->resize(at + n);
    if (n)
      std::memcpy(static_cast<void *>(events->data() + at), parts[w].data() + sizeof(uint64_t),
                  n * sizeof(Event));
    if (!workersPrint) continue;
    PrintedRun printedRun;
    // A run that is not all there is printed by the parent.
    if (ReadPrintedRun(parts[w], sizeof(uint64_t) + static_cast<size_t>(sizes[w]), &printedRun))
      printedRun.bytes = std::move(parts[w]);
    else
      printedRun = PrintedRun{};
    printedRun.firstEvent = at;
    printedRun.eventCount = n;
    printed->push_back(std::move(printedRun));
  }
  return true;
}

// Prints the events of a search: a run the worker printed is written as it
// stands where the printer stands at the place it was printed from (and
// no page pause can come), every other event is printed here by print.
// save does for the last event of a written run what print does besides
// printing (the saved chart of the event).
template <typename Event>
void PrintSplitEvents(const std::vector<Event> &events, const std::vector<PrintedRun> &printed,
                      const EventPrinter<Event> &print, const EventPrinter<Event> &save) {
  size_t next = 0;
  const bool mayPause = PagePausePossible();
  for (const PrintedRun &run : printed) {
    if (run.eventCount == 0 || run.firstEvent < next ||
        run.firstEvent + run.eventCount > events.size())
      continue;
    for (; next < run.firstEvent; next++) print(events[next]);
    if (run.whole && !mayPause && CurrentLinePlace() == run.start) {
      WritePrinted(run.bytes.data() + run.textAt, run.bytes.size() - run.textAt, run.lines,
                   run.end);
      next = run.firstEvent + run.eventCount;
      save(events[next - 1]);
    }
  }
  for (; next < events.size(); next++) print(events[next]);
}
