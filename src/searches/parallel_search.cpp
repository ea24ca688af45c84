// The worker processes of a long search. A worker's message through its
// pipe is a series of records, each a mark, a run number and a length in
// front of its body: for each run it computed, as soon as it has it, the
// warnings its castings gave with the objects they left out, its results
// and (with printing) the text it printed of them and what the parent
// needs to know of that text; last an end record with the number of its
// runs. The bodies of the results and of the texts are not in the pipe:
// the worker writes them one after the other into its temporary file (an
// unnamed one the parent made for it before the fork, gone with the last
// process that has it open), where the parent reads the results and has
// the kernel copy the texts to its output. A message without its end
// record, a file shorter than its records, or a worker ending with any
// status but 0, fails the search: nothing of it is shown as if it were
// complete.
#include "searches/parallel_search.h"
#include "text/progress.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/casting.h"
#include "calc/ephemeris.h"
#include "core/reporting.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/file_range.h"
#include "text/text_output.h"

namespace {

// The marks of a worker's records.
constexpr uint64_t kNotesMark = 0x544f4e534f4e455aULL;   // "ZENOSNOT": warnings, objects left out
constexpr uint64_t kRunMark = 0x4e5552534f4e455aULL;     // "ZENOSRUN": results (in the file)
constexpr uint64_t kTextMark = 0x545854534f4e455aULL;    // "ZENOSTXT": the text (in the file)
constexpr uint64_t kFinishMark = 0x4e4946534f4e455aULL;  // "ZENOSFIN": what finish says of it
constexpr uint64_t kEndMark = 0x444e45524f4e455aULL;     // "ZENOREND": the number of runs
constexpr size_t kRecordHead = 3 * sizeof(uint64_t);       // mark, run, length
// A worker hands back far less; a length beyond it is no length.
constexpr uint64_t kLongestRecord = uint64_t{1} << 40;
// A record's body is made this large at first and grows as its bytes
// come, so that a length is never taken on trust for memory.
constexpr size_t kFirstBodyBytes = size_t{1} << 16;
// The buffer of a worker's writes to its file.
constexpr size_t kSpoolBufferBytes = size_t{1} << 20;
// Runs are cut to about this many per worker at first, shorter ones later
// (and none longer than kMostUnitsPerRun).
constexpr int kRunsPerWorker = 2;

constexpr char kMsgKilled[] =
    "Worker %d of %d of the search was ended by signal %d (%s); the search is abandoned.";
constexpr char kMsgStatus[] =
    "Worker %d of %d of the search ended with status %d; the search is abandoned.";
constexpr char kMsgCutShort[] =
    "Worker %d of %d of the search handed back an incomplete result; the search is abandoned.";

// A test of the failure handling names one worker (1-based) and how it is
// to fail: "k:kill" (SIGKILL before it reports), "k:exit" (status 3),
// "k:short" (half of its message, then status 0) or "k:file" (its whole
// message, but half of what it wrote into its file, then status 0). It
// touches nothing but that worker.
constexpr char kFaultVariable[] = "ZENOTAR_TEST_WORKER_FAULT";

// The warnings of the run a worker is computing, each once, in order.
std::vector<std::string> *runWarnings = nullptr;
std::set<std::string> *runWarningsSeen = nullptr;
// This process is a worker of a split search.
bool inWorker = false;
// A warning came while a worker printed its events: the parent prints them
// instead, so that the warning comes where one process gives it.
bool warnedWhilePrinting = false;

void CollectWarning(const char *message) {
  if (!runWarnings || !runWarningsSeen->insert(message).second) return;
  runWarnings->push_back(message);
}

void NotePrintingWarning(const char *) { warnedWhilePrinting = true; }

void PutNumber(std::string *out, uint64_t n) {
  out->append(reinterpret_cast<const char *>(&n), sizeof n);
}

void PutPart(std::string *out, const char *data, size_t size) {
  PutNumber(out, size);
  out->append(data, size);
}

// Reads the numbers and parts of a message in turn; ok goes false at the
// first one that is not all there.
struct Reader {
  const std::string &text;
  size_t at = 0;
  bool ok = true;
  uint64_t Number() {
    uint64_t n = 0;
    if (!ok || text.size() - at < sizeof n) return ok = false, 0;
    std::memcpy(&n, text.data() + at, sizeof n);
    at += sizeof n;
    return n;
  }
  // Skips a part, leaving where it starts in *start and its length in *size.
  void Skip(size_t *start, size_t *size) {
    uint64_t n = Number();
    if (!ok || text.size() - at < n) {
      ok = false;
      *start = at, *size = 0;
      return;
    }
    *start = at;
    *size = static_cast<size_t>(n);
    at += static_cast<size_t>(n);
  }
  std::string Part() {
    size_t start = 0, size = 0;
    Skip(&start, &size);
    return ok ? text.substr(start, size) : std::string();
  }
};

bool WriteAll(int fd, const char *data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The fault the test variable asks of worker number (1-based), or "".
std::string FaultFor(int number) {
  const char *fault = std::getenv(kFaultVariable);
  if (!fault) return "";
  std::string text = fault;
  size_t colon = text.find(':');
  if (colon == std::string::npos || std::atoi(text.substr(0, colon).c_str()) != number) return "";
  return text.substr(colon + 1);
}

// Which run a worker computes next: the next one no worker has taken, from
// a counter the workers share; without one, every workers-th run.
struct RunClaims {
  std::atomic<int> *next = nullptr;
  int workers = 1;
  int Claim(int number, int *taken) {
    if (next) return next->fetch_add(1, std::memory_order_relaxed);
    return number - 1 + workers * (*taken)++;
  }
};

// A worker's message: sent record by record as they are made, or kept
// whole until the end when a test fault is to be applied to it. The bodies
// of the results and texts go to the worker's file, the heads that tell of
// them through the pipe.
struct Outbox {
  int fd;
  FILE *spool;
  bool keep;
  bool ok;
  std::string kept;
  void Send(uint64_t mark, uint64_t run, const std::string &body) {
    Head(mark, run, body.size());
    if (keep) kept += body;
    else if (ok) ok = WriteAll(fd, body.data(), body.size());
  }
  // A body for the file.
  void Spool(const std::string &body) {
    if (ok && !body.empty()) ok = std::fwrite(body.data(), 1, body.size(), spool) == body.size();
  }
  // The head of bodies written to the file since it stood at from. The
  // parent reads the file once the worker has ended: it is flushed before
  // the end record (Finish), and else when its buffer is full.
  void SendSpooled(uint64_t mark, uint64_t run, long from) {
    const long to = std::ftell(spool);
    if (to < from || std::ferror(spool)) ok = false;
    Head(mark, run, ok ? static_cast<uint64_t>(to - from) : 0);
  }
  void Finish(uint64_t runCount) {
    if (ok) ok = std::fflush(spool) == 0;
    Head(kEndMark, runCount, 0);
  }
  void Head(uint64_t mark, uint64_t run, uint64_t length) {
    std::string head;
    PutNumber(&head, mark);
    PutNumber(&head, run);
    PutNumber(&head, length);
    if (keep) kept += head;
    else if (ok) ok = WriteAll(fd, head.data(), head.size());
  }
};

// The worker's life after the fork: it never returns.
[[noreturn]] void RunWorker(int number, const std::vector<std::pair<int, int>> &runs,
                            RunClaims claims, const SplitWork &work, const SplitFinish &finish,
                            int fd, FILE *spool) {
  inWorker = true;
  ProgressSilence();
  SetWarningSink(CollectWarning);
  // Every run starts from the fork's state of what casting left out.
  const UnavailableObjects atFork = unavailableObjects();
  // And of the library's fallback warning, which one process gives once.
  const LibraryFallbackNote fallbackAtFork = libraryFallbackNote();
  uint8_t restrictedAtFork[kObjectCount];
  std::memcpy(restrictedAtFork, restrictObject, sizeof restrictedAtFork);

  const std::string fault = FaultFor(number);
  // The results and texts are written in large pieces (a buffer of the
  // C library's own size would be a page), which the file keeps in large
  // blocks of memory, quicker to write and to let go of.
  static char spoolBuffer[kSpoolBufferBytes];
  std::setvbuf(spool, spoolBuffer, _IOFBF, sizeof spoolBuffer);
  Outbox out{fd, spool, !fault.empty(), true, std::string()};
  int status = 0, taken = 0;
  uint64_t runCount = 0;
  try {
    for (;;) {
      const int run = claims.Claim(number, &taken);
      if (run < 0 || run >= static_cast<int>(runs.size())) break;
      restoreUnavailableObjects(atFork);
      restoreLibraryFallbackNote(fallbackAtFork);
      std::memcpy(restrictObject, restrictedAtFork, sizeof restrictedAtFork);
      std::vector<std::string> warnings;
      std::set<std::string> seen;
      runWarnings = &warnings;
      runWarningsSeen = &seen;
      std::string bytes;
      work(runs[static_cast<size_t>(run)].first, runs[static_cast<size_t>(run)].second, &bytes);
      runWarnings = nullptr;
      runWarningsSeen = nullptr;

      std::string notes;
      PutNumber(&notes, warnings.size());
      for (const std::string &w : warnings) PutPart(&notes, w.data(), w.size());
      UnavailableObjects left = unavailableObjects();
      PutPart(&notes, reinterpret_cast<const char *>(&left), sizeof left);
      // Which of the warnings is the fallback's, if the run gave it.
      const LibraryFallbackNote fallback = libraryFallbackNote();
      const std::string fallbackText =
          fallback.warned && !fallbackAtFork.warned ? fallback.text : std::string();
      PutPart(&notes, fallbackText.data(), fallbackText.size());
      out.Send(kNotesMark, static_cast<uint64_t>(run), notes);
      long from = std::ftell(spool);
      out.Spool(bytes);
      out.SendSpooled(kRunMark, static_cast<uint64_t>(run), from);
      runCount++;
      if (finish) {
        std::string made;
        from = std::ftell(spool);
        finish(runs[static_cast<size_t>(run)].first, runs[static_cast<size_t>(run)].second, bytes,
               &made, spool);
        out.SendSpooled(kTextMark, static_cast<uint64_t>(run), from);
        out.Send(kFinishMark, static_cast<uint64_t>(run), made);
      }
    }
    out.Finish(runCount);
  } catch (...) {
    status = 2;
  }

  if (fault == "kill") raise(SIGKILL);
  if (fault == "exit") _exit(3);
  if (fault == "short") out.kept.resize(out.kept.size() / 2);
  if (fault == "file" && std::fflush(spool) == 0 &&
      ftruncate(fileno(spool), std::ftell(spool) / 2) != 0)
    status = 2;
  if (status == 0 && !out.ok) status = 2;
  if (status == 0 && out.keep && !WriteAll(fd, out.kept.data(), out.kept.size())) status = 2;
  close(fd);
  // _exit: the parent's buffered output and exit handlers are the parent's.
  _exit(status);
}

// A record as the parent reads it. The bodies of results and texts lie in
// the worker's file, one after the other; the others (notes, what finish
// says, the end) are small and come through the pipe.
struct Record {
  uint64_t mark, run, length;
  std::string body;  // grows to length as the bytes come (not spooled)
  long spoolAt = -1; // where in the file the body starts; -1: in body
};

bool Spooled(uint64_t mark) { return mark == kRunMark || mark == kTextMark; }

// One worker seen from the parent: its records as they come through the
// pipe.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::shared_ptr<FILE> spool;  // the worker's file of results and texts
  size_t counted = 0;           // the records counted as work done
  long spooled = 0;             // bytes its records say it wrote there
  std::vector<Record> records;
  char head[kRecordHead];
  size_t got = 0;       // bytes of the head, then of the body, read so far
  bool inBody = false;
  bool broken = false;  // a record that is no record, or one cut off
  // Reads what the pipe holds; false at its end.
  bool Read() {
    char scratch[1 << 12];
    char *into;
    size_t room;
    if (broken) {
      into = scratch, room = sizeof scratch;
    } else if (!inBody) {
      into = head + got, room = kRecordHead - got;
    } else {
      Record &record = records.back();
      if (got == record.body.size())
        record.body.resize(static_cast<size_t>(
            std::min<uint64_t>(record.length, std::max<uint64_t>(2 * got, kFirstBodyBytes))));
      into = &record.body[got], room = record.body.size() - got;
    }
    ssize_t n = room ? read(fd, into, room) : 0;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0 && room) {
      if (inBody || got) broken = true;
      return false;
    }
    if (broken) return true;
    got += static_cast<size_t>(n);
    if (!inBody && got == kRecordHead) {
      uint64_t mark, run, length;
      std::memcpy(&mark, head, sizeof mark);
      std::memcpy(&run, head + sizeof mark, sizeof run);
      std::memcpy(&length, head + 2 * sizeof mark, sizeof length);
      if (length > kLongestRecord) {
        broken = true;
        return true;
      }
      records.push_back(Record{mark, run, length, std::string(), -1});
      got = 0;
      if (Spooled(mark)) {
        records.back().spoolAt = spooled;
        spooled += static_cast<long>(length);
        inBody = false;
      } else {
        inBody = length > 0;
      }
    } else if (inBody && got == records.back().length) {
      got = 0;
      inBody = false;
    }
    return true;
  }
};

}  // namespace

bool InSearchWorker() { return inWorker; }

void StartSearchUnit(int year) {
  // The files' years: 600 from each multiple of 600 (the year before one
  // and the year of one are near an edge in either calendar).
  constexpr int kFileYears = 600;
  const int inFile = ((year % kFileYears) + kFileYears) % kFileYears;
  if (inFile == 0 || inFile == kFileYears - 1) closeLibraryFiles();
}

std::string CutShortMessage(int number, int workers) {
  return StringF(kMsgCutShort, number, workers);
}

void PrintRunInWorker(bool firstRun, size_t count, const std::function<void(size_t)> &printEvent,
                      std::string *bytes, FILE *text) {
  const LinePlace start = firstRun ? CurrentLinePlace() : LinePlace{0, false};
  LinePlace end = start;
  int lines = 0;
  bool whole = false;
  {
    ScopedValue<FILE *> out(is.outputStream, text);
    ScopedValue<int> lineCount(is.lineCount, 0);
    const LinePlace before = CurrentLinePlace();
    SetLinePlace(start);
    warnedWhilePrinting = false;
    WarningSink sink = SetWarningSink(NotePrintingWarning);
    for (size_t i = 0; i < count; i++) printEvent(i);
    SetWarningSink(sink);
    // A file that takes no more fails the worker (see Outbox).
    whole = !warnedWhilePrinting && !std::ferror(text);
    lines = is.lineCount;
    end = CurrentLinePlace();
    SetLinePlace(before);
  }
  PutNumber(bytes, whole);
  PutNumber(bytes, static_cast<uint64_t>(lines));
  PutNumber(bytes, static_cast<uint64_t>(start.column));
  PutNumber(bytes, start.dropping);
  PutNumber(bytes, static_cast<uint64_t>(end.column));
  PutNumber(bytes, end.dropping);
}

bool ReadPrintedRun(const std::string &bytes, PrintedRun *run) {
  Reader r{bytes};
  run->whole = r.Number() != 0;
  run->lines = static_cast<int>(r.Number());
  run->start.column = static_cast<int>(r.Number());
  run->start.dropping = r.Number() != 0;
  run->end.column = static_cast<int>(r.Number());
  run->end.dropping = r.Number() != 0;
  return r.ok && r.at == bytes.size();
}

bool WriteSpooledText(const SpooledText &text) {
  if (!text.file || text.size == 0) return true;
  return WriteFileRange(is.outputStream, fileno(text.file.get()), text.at, text.size);
}

int SearchWorkerCount(int units) {
  long count = us.jobs;
  if (count <= 0) count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count < 1) count = 1;
  if (count > kMaxSearchWorkers) count = kMaxSearchWorkers;
  if (count > units) count = units;
  return count < 1 ? 1 : static_cast<int>(count);
}

std::vector<std::pair<int, int>> SplitRuns(int units, int workers) {
  std::vector<std::pair<int, int>> runs;
  const long long cut = static_cast<long long>(kRunsPerWorker) * (workers < 1 ? 1 : workers);
  for (int at = 0; at < units;) {
    const long long left = units - at;
    const int size = static_cast<int>(std::min<long long>((left + cut - 1) / cut, kMostUnitsPerRun));
    runs.emplace_back(at, at + size);
    at += size;
  }
  return runs;
}

bool RunSplitSearch(int units, int workers, const SplitWork &work, const SplitFinish &finish,
                    const SplitTake &take, std::string *error) {
  const std::vector<std::pair<int, int>> runs = SplitRuns(units, workers);
  ProgressScope progress(units, "months");
  // The counter of runs taken, shared with the workers.
  static_assert(std::atomic<int>::is_always_lock_free, "the counter is shared across processes");
  void *shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  RunClaims claims;
  claims.workers = workers;
  if (shared != MAP_FAILED) claims.next = new (shared) std::atomic<int>(0);

  // What was printed before stays the parent's alone to print, and each
  // worker opens the ephemeris files for itself.
  std::fflush(nullptr);
  closeLibraryFiles();
  std::vector<Worker> team(static_cast<size_t>(workers));
  // Each worker's file, unnamed: nothing is left of it on the disk however
  // the program ends.
  bool started = true;
  for (Worker &w : team) {
    w.spool = std::shared_ptr<FILE>(std::tmpfile(), [](FILE *f) {
      if (f) std::fclose(f);
    });
    if (!w.spool) started = false;
  }
  for (int w = 0; started && w < workers; w++) {
    int fds[2];
    if (pipe(fds) != 0) {
      started = false;
      break;
    }
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      started = false;
      break;
    }
    if (pid == 0) {
      // A worker ends with the program, however the program ends (a signal
      // from outside the terminal's group reaches the program alone).
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      close(fds[0]);
      for (int v = 0; v < w; v++) close(team[static_cast<size_t>(v)].fd);
      for (int v = 0; v < workers; v++)
        if (v != w) close(fileno(team[static_cast<size_t>(v)].spool.get()));
      RunWorker(w + 1, runs, claims, work, finish, fds[1], team[static_cast<size_t>(w)].spool.get());
    }
    close(fds[1]);
    team[static_cast<size_t>(w)].pid = pid;
    team[static_cast<size_t>(w)].fd = fds[0];
  }

  // The records of every worker as they come, until each pipe ends.
  std::vector<pollfd> watched;
  std::vector<Worker *> watchedWorkers;
  for (Worker &w : team) {
    if (w.pid < 0) continue;
    if (!started) kill(w.pid, SIGKILL);
    watched.push_back(pollfd{w.fd, POLLIN, 0});
    watchedWorkers.push_back(&w);
  }
  while (!watched.empty()) {
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      // Without poll the pipes are read one after the other.
      for (pollfd &p : watched) p.revents = POLLIN;
    }
    for (size_t k = watched.size(); k-- > 0;) {
      if (!watched[k].revents) continue;
      Worker &w = *watchedWorkers[k];
      const bool more = w.Read();
      // Each run's results that are all there are work done.
      for (const size_t complete = w.records.size() - (w.inBody ? 1 : 0); w.counted < complete;
           w.counted++) {
        const Record &record = w.records[w.counted];
        if (record.mark == kRunMark && record.run < runs.size())
          ProgressUnitsDone(runs[record.run].first, runs[record.run].second);
      }
      if (more) continue;
      close(w.fd);
      watched.erase(watched.begin() + static_cast<long>(k));
      watchedWorkers.erase(watchedWorkers.begin() + static_cast<long>(k));
    }
  }
  std::vector<int> statuses(team.size(), 0);
  for (size_t i = 0; i < team.size(); i++) {
    if (team[i].pid < 0) continue;
    while (waitpid(team[i].pid, &statuses[i], 0) < 0 && errno == EINTR) {
    }
  }
  if (shared != MAP_FAILED) munmap(shared, sizeof(std::atomic<int>));
  if (!started) {
    // No processes to be had: the search runs here.
    SplitPart part;
    work(0, units, &part.results);
    return take(0, &part, error);
  }

  // Where each run's results lie in its worker's file.
  std::vector<SpooledText> results(runs.size());
  std::vector<SplitPart> parts(runs.size());
  std::vector<std::vector<std::string>> warnings(runs.size());
  std::vector<UnavailableObjects> left(runs.size());
  std::vector<std::string> fallbacks(runs.size());
  std::vector<bool> noted(runs.size(), false), computed(runs.size(), false),
      printed(runs.size(), false), finished(runs.size(), false);
  for (size_t i = 0; i < team.size(); i++) {
    const int number = static_cast<int>(i) + 1, status = statuses[i];
    if (WIFSIGNALED(status)) {
      int sig = WTERMSIG(status);
      *error = StringF(kMsgKilled, number, workers, sig, strsignal(sig));
      return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      *error = StringF(kMsgStatus, number, workers, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      return false;
    }
    // Its runs, what it made of them, and its end record last; its file
    // holds every body its records tell of.
    Worker &w = team[i];
    struct stat file;
    bool whole = !w.broken && !w.inBody && w.got == 0 && !w.records.empty() &&
                 w.records.back().mark == kEndMark && w.records.back().body.empty() &&
                 fstat(fileno(w.spool.get()), &file) == 0 && file.st_size >= w.spooled;
    uint64_t runCount = 0;
    for (size_t k = 0; whole && k + 1 < w.records.size(); k++) {
      Record &record = w.records[k];
      const uint64_t run = record.run;
      if (run >= runs.size()) {
        whole = false;
        break;
      }
      SplitPart &part = parts[static_cast<size_t>(run)];
      if (record.mark == kNotesMark && !noted[run]) {
        Reader r{record.body};
        const uint64_t count = r.Number();
        for (uint64_t c = 0; r.ok && c < count; c++) warnings[run].push_back(r.Part());
        std::string unavailable = r.Part();
        fallbacks[run] = r.Part();
        whole = r.ok && r.at == record.body.size() &&
                unavailable.size() == sizeof(UnavailableObjects);
        if (whole) std::memcpy(&left[run], unavailable.data(), sizeof left[run]);
        noted[run] = true;
        part.worker = number;
      } else if (record.mark == kRunMark && noted[run] && !computed[run] &&
                 part.worker == number) {
        results[run] = SpooledText{w.spool, record.spoolAt, static_cast<size_t>(record.length)};
        computed[run] = true;
        runCount++;
      } else if (record.mark == kTextMark && finish && computed[run] && part.worker == number &&
                 !printed[run]) {
        part.text = SpooledText{w.spool, record.spoolAt, static_cast<size_t>(record.length)};
        printed[run] = true;
      } else if (record.mark == kFinishMark && finish && printed[run] &&
                 part.worker == number && !finished[run]) {
        part.finished = std::move(record.body);
        finished[run] = true;
      } else {
        whole = false;
      }
    }
    if (!whole || w.records.back().run != runCount) {
      *error = CutShortMessage(number, workers);
      return false;
    }
    std::vector<Record>().swap(w.records);
  }
  for (size_t run = 0; run < runs.size(); run++) {
    if (computed[run] && (!finish || finished[run])) continue;
    // Every worker ended well, yet a run is missing: its worker is unknown.
    *error = CutShortMessage(computed[run] ? parts[run].worker : 1, workers);
    return false;
  }

  // The warnings in the order the units gave them, a repeat from a later
  // run once only (one process warns of each once), and of the library's
  // fallback only the first, which names the first moment it met (a later
  // run names its own).
  std::set<std::string> passed;
  for (size_t run = 0; run < runs.size(); run++) {
    for (const std::string &w : warnings[run]) {
      if (!fallbacks[run].empty() && w == fallbacks[run]) {
        if (libraryFallbackNote().warned) continue;
        restoreLibraryFallbackNote(LibraryFallbackNote{true, w});
      }
      if (passed.insert(w).second) ReportWarning(w.c_str());
    }
    adoptUnavailableObjects(left[run]);
  }

  // The runs in order, each one's results read back from its worker's file
  // when its turn comes and let go once taken.
  auto load = [&](const SpooledText &from, std::string *into, int number) {
    into->clear();
    if (from.size == 0) return true;
    into->resize(from.size);
    size_t got = 0;
    while (got < from.size) {
      ssize_t n = pread(fileno(from.file.get()), &(*into)[got], from.size - got,
                        from.at + static_cast<long>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == from.size) return true;
    *error = CutShortMessage(number, workers);
    return false;
  };
  for (size_t run = 0; run < runs.size(); run++) {
    SplitPart &part = parts[run];
    if (!load(results[run], &part.results, part.worker) || !take(run, &part, error))
      return false;
    part = SplitPart{};
  }
  return true;
}
