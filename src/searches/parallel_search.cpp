// The worker processes of a long search. A worker's message through its
// pipe: a start mark, the warnings its castings gave, the objects they
// left out, its results, an end mark; each part with its length in front.
// A message without its end mark, or a worker ending with any status but
// 0, fails the search: nothing of it is shown as if it were complete.
#include "searches/parallel_search.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/casting.h"
#include "calc/ephemeris.h"
#include "core/reporting.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "driver/text_output.h"

namespace {

constexpr uint64_t kStartMark = 0x315345524f4e455aULL;  // "ZENOSER1"
constexpr uint64_t kEndMark = 0x444e45524f4e455aULL;    // "ZENOREND"

constexpr char kMsgKilled[] =
    "Worker %d of %d of the search was ended by signal %d (%s); the search is abandoned.";
constexpr char kMsgStatus[] =
    "Worker %d of %d of the search ended with status %d; the search is abandoned.";
constexpr char kMsgCutShort[] =
    "Worker %d of %d of the search handed back an incomplete result; the search is abandoned.";

// A test of the failure handling names one worker (1-based) and how it is
// to fail: "k:kill" (SIGKILL before it reports), "k:exit" (status 3) or
// "k:short" (half of its message, then status 0). It touches nothing but
// that worker.
constexpr char kFaultVariable[] = "ZENOTAR_TEST_WORKER_FAULT";

std::vector<std::string> *workerWarnings = nullptr;
// This process is a worker of a split search.
bool inWorker = false;
// A warning came while a worker printed its events: the parent prints them
// instead, so that the warning comes where one process gives it.
bool warnedWhilePrinting = false;

void CollectWarning(const char *message) {
  if (workerWarnings) workerWarnings->push_back(message);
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

// A message starts with its mark and its length: the buffer is made that
// large at once, so that the bytes are read into it with no copying.
constexpr size_t kHeaderBytes = 2 * sizeof(uint64_t);
constexpr size_t kFirstRead = 65536;
// A worker hands back far less; a length beyond it is no length.
constexpr uint64_t kLongestMessage = uint64_t{1} << 40;
constexpr int kPipeBytes = 1 << 20;

void ReadAll(int fd, std::string *out) {
  size_t used = 0;
  bool sized = false;
  out->resize(kFirstRead);
  for (;;) {
    if (used == out->size()) out->resize(out->size() * 2);
    ssize_t n = read(fd, &(*out)[used], out->size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    used += static_cast<size_t>(n);
    if (!sized && used >= kHeaderBytes) {
      sized = true;
      uint64_t length = 0;
      std::memcpy(&length, out->data() + sizeof(uint64_t), sizeof length);
      if (length > out->size() && length < kLongestMessage) out->resize(length);
    }
  }
  out->resize(used);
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

// The worker's life after the fork: it never returns.
[[noreturn]] void RunWorker(int number, int first, int last, const SplitWork &work, int fd) {
  inWorker = true;
  std::vector<std::string> warnings;
  workerWarnings = &warnings;
  SetWarningSink(CollectWarning);
  std::string results;
  int status = 0;
  try {
    work(first, last, &results);
  } catch (...) {
    status = 2;
  }
  std::string message;
  PutNumber(&message, kStartMark);
  PutNumber(&message, 0);  // the length, below
  PutNumber(&message, warnings.size());
  for (const std::string &w : warnings) PutPart(&message, w.data(), w.size());
  UnavailableObjects left = unavailableObjects();
  PutPart(&message, reinterpret_cast<const char *>(&left), sizeof left);
  PutPart(&message, results.data(), results.size());
  PutNumber(&message, kEndMark);
  const uint64_t length = message.size();
  std::memcpy(&message[sizeof(uint64_t)], &length, sizeof length);

  std::string fault = FaultFor(number);
  if (fault == "kill") raise(SIGKILL);
  if (fault == "exit") _exit(3);
  if (fault == "short") message.resize(message.size() / 2);
  if (status == 0 && !WriteAll(fd, message.data(), message.size())) status = 2;
  close(fd);
  // _exit: the parent's buffered output and exit handlers are the parent's.
  _exit(status);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string message;
};

}  // namespace

bool InSearchWorker() { return inWorker; }

std::string CutShortMessage(int number, int workers) {
  return StringF(kMsgCutShort, number, workers);
}

void PrintRunInWorker(bool firstWorker, size_t count,
                      const std::function<void(size_t)> &printEvent, std::string *bytes) {
  const LinePlace start = firstWorker ? CurrentLinePlace() : LinePlace{0, false};
  LinePlace end = start;
  int lines = 0;
  bool whole = false;
  char *buffer = nullptr;
  size_t size = 0;
  if (FILE *stream = open_memstream(&buffer, &size)) {
    {
      ScopedValue<FILE *> out(is.outputStream, stream);
      ScopedValue<int> lineCount(is.lineCount, 0);
      const LinePlace before = CurrentLinePlace();
      SetLinePlace(start);
      warnedWhilePrinting = false;
      WarningSink sink = SetWarningSink(NotePrintingWarning);
      for (size_t i = 0; i < count; i++) printEvent(i);
      SetWarningSink(sink);
      whole = !warnedWhilePrinting && std::fflush(stream) == 0 && !std::ferror(stream);
      lines = is.lineCount;
      end = CurrentLinePlace();
      SetLinePlace(before);
    }
    whole = std::fclose(stream) == 0 && whole;
  }
  PutNumber(bytes, whole);
  PutNumber(bytes, static_cast<uint64_t>(lines));
  PutNumber(bytes, static_cast<uint64_t>(start.column));
  PutNumber(bytes, start.dropping);
  PutNumber(bytes, static_cast<uint64_t>(end.column));
  PutNumber(bytes, end.dropping);
  // The text comes last: the parent writes it from where it lies.
  if (whole && buffer)
    PutPart(bytes, buffer, size);
  else
    PutPart(bytes, "", 0);
  std::free(buffer);
}

bool ReadPrintedRun(const std::string &bytes, size_t at, PrintedRun *run) {
  Reader r{bytes, at};
  run->whole = r.Number() != 0;
  run->lines = static_cast<int>(r.Number());
  run->start.column = static_cast<int>(r.Number());
  run->start.dropping = r.Number() != 0;
  run->end.column = static_cast<int>(r.Number());
  run->end.dropping = r.Number() != 0;
  size_t textSize = 0;
  r.Skip(&run->textAt, &textSize);
  return r.ok && r.at == bytes.size();
}

int SearchWorkerCount(int units) {
  long count = us.jobs;
  if (count <= 0) count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count < 1) count = 1;
  if (count > kMaxSearchWorkers) count = kMaxSearchWorkers;
  if (count > units) count = units;
  return count < 1 ? 1 : static_cast<int>(count);
}

bool RunSplitSearch(int units, int workers, const SplitWork &work,
                    std::vector<std::string> *parts, std::string *error) {
  // What was printed before stays the parent's alone to print, and each
  // worker opens the ephemeris files for itself.
  std::fflush(nullptr);
  closeLibraryFiles();
  std::vector<Worker> team(static_cast<size_t>(workers));
  bool started = true;
  for (int w = 0; w < workers; w++) {
    int fds[2];
    if (pipe(fds) != 0) {
      started = false;
      break;
    }
    // A larger pipe takes a worker's result in fewer reads (a pipe left at
    // its size works as well).
    fcntl(fds[0], F_SETPIPE_SZ, kPipeBytes);
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      started = false;
      break;
    }
    int first = static_cast<int>(static_cast<long long>(units) * w / workers);
    int last = static_cast<int>(static_cast<long long>(units) * (w + 1) / workers);
    if (pid == 0) {
      close(fds[0]);
      for (int v = 0; v < w; v++) close(team[static_cast<size_t>(v)].fd);
      RunWorker(w + 1, first, last, work, fds[1]);
    }
    close(fds[1]);
    team[static_cast<size_t>(w)].pid = pid;
    team[static_cast<size_t>(w)].fd = fds[0];
  }

  // Each worker's whole message, then its end.
  for (Worker &w : team) {
    if (w.pid < 0) continue;
    if (!started) kill(w.pid, SIGKILL);
    ReadAll(w.fd, &w.message);
    close(w.fd);
  }
  std::vector<int> statuses(team.size(), 0);
  for (size_t i = 0; i < team.size(); i++) {
    if (team[i].pid < 0) continue;
    while (waitpid(team[i].pid, &statuses[i], 0) < 0 && errno == EINTR) {
    }
  }
  if (!started) {
    // No processes to be had: the search runs here.
    parts->assign(1, std::string());
    work(0, units, &(*parts)[0]);
    return true;
  }

  parts->assign(team.size(), std::string());
  std::vector<std::vector<std::string>> warnings(team.size());
  std::vector<UnavailableObjects> left(team.size());
  for (size_t i = 0; i < team.size(); i++) {
    const int number = static_cast<int>(i) + 1, status = statuses[i];
    if (WIFSIGNALED(status)) {
      int sig = WTERMSIG(status);
      *error = StringF(kMsgKilled, number, workers, sig, strsignal(sig));
      return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      *error = StringF(kMsgStatus, number, workers,
                              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      return false;
    }
    std::string &message = team[i].message;
    Reader r{message};
    bool whole = r.Number() == kStartMark;
    whole = r.Number() == message.size() && whole;
    uint64_t count = r.Number();
    for (uint64_t k = 0; r.ok && k < count; k++) warnings[i].push_back(r.Part());
    std::string unavailable = r.Part();
    size_t resultsAt = 0, resultsSize = 0;
    r.Skip(&resultsAt, &resultsSize);
    whole = whole && r.Number() == kEndMark && r.ok && r.at == r.text.size() &&
            unavailable.size() == sizeof(UnavailableObjects);
    if (!whole) {
      *error = CutShortMessage(number, workers);
      return false;
    }
    std::memcpy(&left[i], unavailable.data(), sizeof left[i]);
    // The results are most of the message: they stay in its buffer.
    message.resize(resultsAt + resultsSize);
    message.erase(0, resultsAt);
    (*parts)[i] = std::move(message);
  }

  // The warnings in the order the units gave them, a repeat from a later
  // worker once only (one process warns of each once).
  std::set<std::string> passed;
  for (size_t i = 0; i < team.size(); i++) {
    std::set<std::string> mine;
    for (const std::string &w : warnings[i]) {
      if (passed.count(w)) continue;
      mine.insert(w);
      ReportWarning(w.c_str());
    }
    passed.insert(mine.begin(), mine.end());
    adoptUnavailableObjects(left[i]);
  }
  return true;
}
