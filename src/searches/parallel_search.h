// Long searches split over worker processes (--jobs). The process forks
// once the search is set up, so every worker starts from the same state.
// The search's units (months) are cut into runs of consecutive units, long
// ones first and shorter ones towards the end; each worker takes the next
// run no worker has taken until none is left, so that a worker that starts
// late or runs slow takes fewer. A worker writes each run's results (and
// what it printed of them) into a temporary file of its own as soon as it
// has them, and says so through a pipe; once every worker has ended well
// the parent takes the runs in unit order, one at a time, so that the
// result is the one a single process computes and its memory does not grow
// with the span. The printed texts stay in the files: the parent has the
// kernel copy them to its output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "text/progress.h"
#include "text/text_output.h"

// Largest number of workers; more asked for are cut to it with a notice.
constexpr int kMaxSearchWorkers = 256;

// The worker count for units units of work: the --jobs setting (0 = the
// online processors), at most units; 1 means this process alone.
int SearchWorkerCount(int units);

// Computes units [first, last) and appends their results to *bytes.
using SplitWork = std::function<void(int first, int last, std::string *bytes)>;
// In a worker, once it has computed run [first, last): writes to text what
// it makes of the run's results besides them (its printed text) and
// appends to *bytes what the parent needs to know of that text, leaving the
// state the worker's next run starts from as it found it.
using SplitFinish = std::function<void(int first, int last, const std::string &results,
                                       std::string *bytes, FILE *text)>;

// The most units a run holds: the parent holds one run at a time, and so
// does a worker, so that their memory does not grow with the span (a month
// of transits of every object is some 50 MB of events and text).
constexpr int kMostUnitsPerRun = 1;

// The runs [first, last) that units units are cut into for workers workers:
// in unit order, none empty, each no longer than the one before nor than
// kMostUnitsPerRun.
std::vector<std::pair<int, int>> SplitRuns(int units, int workers);

// Bytes a worker left in its temporary file; the file stays open while
// anything refers to it.
struct SpooledText {
  std::shared_ptr<FILE> file;
  long at = 0;
  size_t size = 0;
};

// What RunSplitSearch hands back of one run.
struct SplitPart {
  std::string results;   // what work appended for the run
  std::string finished;  // what finish appended to bytes ("" without finish)
  SpooledText text;      // what finish wrote to text (nothing without finish)
  int worker = 0;        // the worker (1-based) that computed it; 0 in this process
};

// Takes run i of SplitRuns (part, which it may empty); false with *error
// set stops the search.
using SplitTake = std::function<bool(size_t run, SplitPart *part, std::string *error)>;

// Runs units 0..units-1 across workers (workers >= 2) and hands run after
// run of SplitRuns to take, in order, once every worker has ended well, or
// returns false with *error set when a worker failed (its exit status, a
// signal, or a message cut short), taking nothing then. The runs wait in
// temporary files until their turn: the memory held here is that of one
// run's results, whatever the span, and the texts finish printed stay in
// the files (SplitPart::text). Each run a worker computes starts from the
// state of the fork as far as the objects left out are concerned, as the
// first run of a worker does; finish (when given) is called in the workers
// alone. The warnings the workers' castings give are passed on in unit
// order before the first run is taken, each distinct one once; the
// objects their castings left out are left out here too. When no worker
// could be started (nor a temporary file made for each), the units are
// computed here as one run.
bool RunSplitSearch(int units, int workers, const SplitWork &work, const SplitFinish &finish,
                    const SplitTake &take, std::string *error);

// True in a worker process of a split search.
bool InSearchWorker();

// Called by a search at the start of each of its units (of the year
// given), before it casts anything of the unit: near the edges of the
// ephemeris files, which each cover the 600 years from a multiple of 600,
// the library starts the unit freshly opened, in one process as in a
// worker that starts there. What the library gives there depends on the
// file it has open (an asteroid a few days past its file's end), so that
// otherwise a long search and one cut into runs would differ.
void StartSearchUnit(int year);

// The events of one run of a split search and what its worker printed of
// them, for the parent to write as it stands instead of printing them
// again (PrintSplitEvents).
struct PrintedRun {
  std::string events;     // the run's events as bytes, in order
  size_t eventCount = 0;
  bool whole = false;     // printed without a warning
  SpooledText text;       // what PrintText wrote for them, in the worker's file
  int lines = 0;          // the newlines in the text
  LinePlace start{0, false}, end{0, false};  // the line place printed from, and left
};

// Event i of events held as bytes, one record after the other.
template <typename Event>
Event EventAt(const std::string &bytes, size_t i) {
  Event e;
  std::memcpy(static_cast<void *>(&e), bytes.data() + i * sizeof(Event), sizeof e);
  return e;
}

// Event i of a run.
template <typename Event>
Event RunEvent(const PrintedRun &run, size_t i) {
  return EventAt<Event>(run.events, i);
}

// Prints one event of a search as the parent prints it.
template <typename Event>
using EventPrinter = std::function<void(const Event &)>;

// How the workers print their events besides finding them: print is the
// parent's printer of one event; settle gives back, inside a worker, what
// the search changes while it runs and puts back before its events are
// printed (the restrictions, the current chart and the like), and resume
// takes it up again, so that the search goes on from where it was. A
// worker prints each run as soon as it has computed it.
template <typename Event>
struct WorkerPrinting {
  EventPrinter<Event> print;
  std::function<void()> settle;
  std::function<void()> resume;
};

// In a worker: prints count events (printEvent(i) prints the i-th) into
// text and appends its line numbers to *bytes. The first run prints from
// the place the printer stood at the fork, any other one from the start of
// a line: the parent writes a text only where the printer stands at the
// place it was printed from.
void PrintRunInWorker(bool firstRun, size_t count, const std::function<void(size_t)> &printEvent,
                      std::string *bytes, FILE *text);
// In the parent: reads what PrintRunInWorker appended into bytes; false
// when it is not all there.
bool ReadPrintedRun(const std::string &bytes, PrintedRun *run);
// Writes a run's text where the parent's output stands; false when the
// file does not hold it.
bool WriteSpooledText(const SpooledText &text);
// The message of a worker whose result is not all there.
std::string CutShortMessage(int number, int workers);

// Takes a search's events in order, a run of them at a time; it keeps
// nothing of the vector it is given.
template <typename Event>
using EventSink = std::function<void(const std::vector<Event> &events)>;

// run(first, last, out, unitDone) appends the events of units [first,
// last) to *out, calling unitDone() each time a unit's events are all
// there; unitDone may take them and empty *out.
template <typename Event>
using UnitRun = std::function<void(int first, int last, std::vector<Event> *out,
                                   const std::function<void()> &unitDone)>;

// Takes a run the workers printed, in order (see PrintSplitRun).
using PrintedRunSink = std::function<void(const PrintedRun &run)>;

// The same for events that are plain records. In one process when a single
// worker is due; the events of all units, in unit order, end up in *events,
// or, with sink given, go to sink unit by unit as each is complete (while
// the search goes on, so that it holds one unit's events at a time) and
// *events is left alone; split over workers, sink takes them run by run.
// With printing (and printed) given, the workers also print their events
// unless a page pause may come (the parent alone can pause); then the runs
// go to printedSink in unit order as each is taken, or without it stay in
// *printed, one run after the other, and *events is left alone.
template <typename Event>
bool SplitSearch(int units, const UnitRun<Event> &run, std::vector<Event> *events,
                 std::string *error, const WorkerPrinting<Event> *printing = nullptr,
                 std::vector<PrintedRun> *printed = nullptr,
                 const EventSink<Event> *sink = nullptr,
                 const PrintedRunSink *printedSink = nullptr) {
  static_assert(std::is_trivially_copyable_v<Event>, "events cross the pipe as bytes");
  ProgressScope progress(units, "months");
  int workers = SearchWorkerCount(units);
  if (workers <= 1) {
    run(0, units, events, [&] {
      ProgressAdvance(1);
      if (!sink) return;
      (*sink)(*events);
      events->clear();
    });
    return true;
  }
  const bool workersPrint = printing && printed && !PagePausePossible();
  SplitFinish finish;
  if (workersPrint) {
    finish = [&](int first, int, const std::string &results, std::string *bytes, FILE *text) {
      printing->settle();
      PrintRunInWorker(
          first == 0, results.size() / sizeof(Event),
          [&](size_t i) { printing->print(EventAt<Event>(results, i)); },
          bytes, text);
      printing->resume();
    };
  }
  return RunSplitSearch(
      units, workers,
      [&](int first, int last, std::string *bytes) {
        std::vector<Event> mine;
        run(first, last, &mine, [] {});
        bytes->append(reinterpret_cast<const char *>(mine.data()), mine.size() * sizeof(Event));
      },
      finish,
      [&](size_t, SplitPart *part, std::string *failure) {
        if (part->results.size() % sizeof(Event) != 0) {
          *failure = CutShortMessage(part->worker, workers);
          return false;
        }
        const size_t n = part->results.size() / sizeof(Event);
        if (workersPrint) {
          PrintedRun printedRun;
          // A run not printed in full is printed by the parent.
          if (ReadPrintedRun(part->finished, &printedRun))
            printedRun.text = part->text;
          else
            printedRun = PrintedRun{};
          printedRun.eventCount = n;
          printedRun.events = std::move(part->results);
          if (printedSink)
            (*printedSink)(printedRun);
          else
            printed->push_back(std::move(printedRun));
          return true;
        }
        std::vector<Event> some(n);
        if (n) std::memcpy(static_cast<void *>(some.data()), part->results.data(), n * sizeof(Event));
        if (sink)
          (*sink)(some);
        else
          events->insert(events->end(), some.begin(), some.end());
        return true;
      },
      error);
}

// Prints one run the workers printed: written as it stands where the
// printer stands at the place it was printed from (and no page pause can
// come), else each event printed here by print; save does for the last
// event of a written run what print does besides printing (the saved chart
// of the event). Gives the number of its events.
template <typename Event>
size_t PrintSplitRun(const PrintedRun &run, const EventPrinter<Event> &print,
                     const EventPrinter<Event> &save) {
  if (run.eventCount == 0) return 0;
  if (run.whole && !PagePausePossible() && CurrentLinePlace() == run.start) {
    WriteSpooledText(run.text);
    WritePrinted(nullptr, 0, run.lines, run.end);
    save(RunEvent<Event>(run, run.eventCount - 1));
  } else {
    for (size_t i = 0; i < run.eventCount; i++) print(RunEvent<Event>(run, i));
  }
  return run.eventCount;
}

// Prints the events of a search, those of events and then those of the
// runs (see PrintSplitRun), and gives their number.
template <typename Event>
size_t PrintSplitEvents(const std::vector<Event> &events, const std::vector<PrintedRun> &printed,
                        const EventPrinter<Event> &print, const EventPrinter<Event> &save) {
  for (const Event &e : events) print(e);
  size_t count = events.size();
  for (const PrintedRun &run : printed) count += PrintSplitRun(run, print, save);
  return count;
}
