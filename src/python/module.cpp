// The extension module zenotar._zenotar: hands the words of a pass to an
// engine (engine_api.h) and its output and messages back to Python.
//
// An engine is a copy of the engine library with program records of its
// own: the file beside this module, loaded at the import, and copies of it
// in memory files loaded as calls from several threads need them, up to the
// engine limit (the processors the process may use, ZENOTAR_ENGINES, or
// set_engine_limit). A call gives up the interpreter's lock, takes a free
// engine (the one its thread used last when it can, else another, else it
// waits) and runs there, one call at a time in each engine, so that calls
// from several threads run side by side with the results each has alone.
//
// The copies share what the process holds once: the Swiss Ephemeris
// library, whose settings and open files are kept per thread, the C
// library's streams and signal handlers, cairo, pango and libpng. An engine
// that runs on a thread after another engine did (or on a new thread) is
// told so first, and gives the ephemeris library its settings again.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <datetime.h>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "python/engine_api.h"

namespace py = pybind11;

namespace {

struct Engine {
  void *handle = nullptr;
  EngineRunFunction run = nullptr;
  EngineCastAtFunction castAt = nullptr;
  EnginePackedWordFunction packedWord = nullptr;
  EngineThreadFunction enterThread = nullptr;
  int file = -1;  // the memory file a copy was loaded from, kept open
  std::mutex busy;
  std::atomic<unsigned long long> calls{0};
};

std::mutex poolLock;
std::vector<std::unique_ptr<Engine>> engines;
size_t engineLimit = 1;
size_t nextWait = 0;
std::string enginePath;
// The first engine's packed words (a function of its value alone), taken at
// the import.
EnginePackedWordFunction packedWordOfFirstEngine = nullptr;
// The engine that last ran on this thread: the ephemeris library's settings
// on the thread are the ones it gave.
thread_local const Engine *lastOnThread = nullptr;

// The processors this process may run on.
size_t UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<size_t>(CPU_COUNT(&set));
  return std::max<size_t>(1, std::thread::hardware_concurrency());
}

// The engine limit at the import: ZENOTAR_ENGINES when it is a number of 1
// or more, else one engine per usable processor.
size_t StartingEngineLimit() {
  if (const char *given = std::getenv("ZENOTAR_ENGINES")) {
    char *end = nullptr;
    const long n = std::strtol(given, &end, 10);
    if (end != given && *end == '\0' && n >= 1) return static_cast<size_t>(n);
  }
  return UsableProcessors();
}

// The engine library beside this module.
std::string EnginePath() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void *>(&EnginePath), &info) || !info.dli_fname)
    throw std::runtime_error("The zenotar module cannot find its own file.");
  std::string path(info.dli_fname);
  const size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
         "/libzenotar_engine.so";
}

// The bytes of the engine file that the loader reads: its header and
// program headers and the segments they name. What follows them (the
// symbols and debugging sections, the section headers) only tools read, and
// is most of a file built with debugging information. 0 when the file is not
// the 64-bit ELF file expected; else header holds the file's header.
size_t LoadedExtent(int file, off_t fileSize, Elf64_Ehdr *header) {
  if (pread(file, header, sizeof *header, 0) != static_cast<ssize_t>(sizeof *header)) return 0;
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
      header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_phentsize != sizeof(Elf64_Phdr))
    return 0;
  size_t end = header->e_phoff + header->e_phnum * sizeof(Elf64_Phdr);
  for (size_t k = 0; k < header->e_phnum; k++) {
    Elf64_Phdr segment;
    const off_t at = static_cast<off_t>(header->e_phoff + k * sizeof segment);
    if (pread(file, &segment, sizeof segment, at) != static_cast<ssize_t>(sizeof segment)) return 0;
    end = std::max<size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end <= static_cast<size_t>(fileSize) ? end : 0;
}

// Loads copy number k of the engine library: the file itself first, then
// copies in memory files, which the loader takes for other libraries. A copy
// holds what the loader reads of the file alone, its header saying it has
// no section headers.
std::unique_ptr<Engine> LoadEngine(size_t k) {
  std::string path = enginePath;
  int copy = -1;
  if (k > 0) {
    const int source = open(enginePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) throw std::runtime_error("The engine " + enginePath + " cannot be read.");
    copy = memfd_create("zenotar-engine", MFD_CLOEXEC);
    struct stat st;
    bool copied = copy >= 0 && fstat(source, &st) == 0;
    Elf64_Ehdr header;
    const size_t extent = copied ? LoadedExtent(source, st.st_size, &header) : 0;
    size_t left = extent ? extent : static_cast<size_t>(copied ? st.st_size : 0);
    char buffer[1 << 16];
    while (copied && left > 0) {
      const ssize_t n = read(source, buffer, std::min(sizeof buffer, left));
      if (n <= 0 || write(copy, buffer, static_cast<size_t>(n)) != n) copied = false;
      if (copied) left -= static_cast<size_t>(n);
    }
    if (copied && extent) {
      header.e_shoff = 0;
      header.e_shnum = 0;
      header.e_shstrndx = SHN_UNDEF;
      copied = pwrite(copy, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    }
    close(source);
    if (!copied) {
      if (copy >= 0) close(copy);
      throw std::runtime_error("A copy of the engine could not be made.");
    }
    path = "/proc/self/fd/" + std::to_string(copy);
  }
  auto engine = std::make_unique<Engine>();
  engine->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The memory file stays open as long as the copy is loaded: the loader
  // knows a library by its path, and a later copy loaded from the same
  // descriptor number would be given this one again.
  engine->file = copy;
  if (!engine->handle) {
    if (copy >= 0) close(copy);
    throw std::runtime_error(std::string("The engine cannot be loaded: ") + dlerror());
  }
  for (const auto &other : engines)
    if (other->handle == engine->handle)
      throw std::runtime_error("The loader gave an engine already loaded for a copy.");
  engine->run = reinterpret_cast<EngineRunFunction>(dlsym(engine->handle, "zenotar_engine_run"));
  engine->castAt = reinterpret_cast<EngineCastAtFunction>(dlsym(engine->handle, "zenotar_engine_cast_at"));
  engine->packedWord =
      reinterpret_cast<EnginePackedWordFunction>(dlsym(engine->handle, "zenotar_engine_packed_word"));
  engine->enterThread =
      reinterpret_cast<EngineThreadFunction>(dlsym(engine->handle, "zenotar_engine_enter_thread"));
  if (!engine->run || !engine->castAt || !engine->packedWord || !engine->enterThread)
    throw std::runtime_error("The engine lacks its functions.");
  return engine;
}

// The engine, locked for this thread, told first when it did not run here
// last.
Engine &Entered(Engine &engine) {
  engine.calls++;
  if (lastOnThread != &engine) {
    engine.enterThread();
    lastOnThread = &engine;
  }
  return engine;
}

// A free engine, locked for the caller: the one this thread used last, else
// the first free one of those within the limit, else a new copy while the
// limit allows, else the thread waits for its last engine (or, on its first
// call, for one in turn).
Engine &TakeEngine(std::unique_lock<std::mutex> *hold) {
  Engine *wait = nullptr;
  {
    std::lock_guard<std::mutex> pool(poolLock);
    const size_t usable = std::min(engines.size(), engineLimit);
    Engine *last = nullptr;
    for (size_t k = 0; k < usable; k++)
      if (engines[k].get() == lastOnThread) last = engines[k].get();
    if (last) {
      std::unique_lock<std::mutex> lock(last->busy, std::try_to_lock);
      if (lock.owns_lock()) {
        *hold = std::move(lock);
        return Entered(*last);
      }
    }
    for (size_t k = 0; k < usable; k++) {
      std::unique_lock<std::mutex> lock(engines[k]->busy, std::try_to_lock);
      if (lock.owns_lock()) {
        *hold = std::move(lock);
        return Entered(*engines[k]);
      }
    }
    if (engines.size() < engineLimit) {
      engines.push_back(LoadEngine(engines.size()));
      *hold = std::unique_lock<std::mutex>(engines.back()->busy);
      return Entered(*engines.back());
    }
    wait = last ? last : engines[nextWait++ % usable].get();
  }
  *hold = std::unique_lock<std::mutex>(wait->busy);
  return Entered(*wait);
}

// The interpreter's lock given up for a call into an engine. A thread that
// has to wait for the lock when the call is done sleeps in the kernel, and
// waking it takes longer than the few microseconds that calls from other
// threads hold the lock: with many threads the lock would pass from sleeper
// to sleeper. So a thread taking it back after a call first waits on a
// processor while the thread that took it back last is, as far as the module
// knows, still holding it (until that thread's next call gives it up, for a
// short while at most), and takes it when it is free.
std::atomic<long long> lockTakenAtNs{0};  // 0: no thread of the module holds it

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class UnlockedInterpreter {
 public:
  UnlockedInterpreter() : state_(PyEval_SaveThread()) { lockTakenAtNs.store(0); }
  ~UnlockedInterpreter() {
    constexpr long long kHeldAtMostNs = 50000, kWaitAtMostNs = 200000;
    const long long start = NowNs();
    for (long long now = start;; now = NowNs()) {
      long long taken = lockTakenAtNs.load(std::memory_order_relaxed);
      if (taken == 0 || now - taken > kHeldAtMostNs || now - start > kWaitAtMostNs) {
        if (lockTakenAtNs.compare_exchange_weak(taken, now)) break;
        if (now - start > kWaitAtMostNs) break;
      }
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    PyEval_RestoreThread(state_);
    lockTakenAtNs.store(NowNs());
  }
  UnlockedInterpreter(const UnlockedInterpreter &) = delete;
  UnlockedInterpreter &operator=(const UnlockedInterpreter &) = delete;

 private:
  PyThreadState *state_;
};

struct Result {
  bool ok = false;
  std::string output;
  std::vector<std::pair<char, std::string>> messages;
  int endCode = 0;
};

Result RunOnEngine(Engine &engine, const std::vector<std::string> &words, bool cast) {
  std::vector<const char *> pointers;
  pointers.reserve(words.size());
  for (const std::string &w : words) pointers.push_back(w.c_str());
  EngineReply reply{};
  Result result;
  result.ok = engine.run(static_cast<int>(pointers.size()), pointers.data(), cast, &reply);
  result.output.assign(reply.output, reply.outputSize);
  for (size_t at = 0; at < reply.messagesSize;) {
    const char *text = reply.messages + at;
    const size_t n = std::strlen(text);
    result.messages.emplace_back(text[0], std::string(text + 1, n ? n - 1 : 0));
    at += n + 1;
  }
  result.endCode = reply.endCode;
  return result;
}

// A message about a file the program could not read or write.
bool IsFileMessage(const std::string &message) {
  return message.rfind("File ", 0) == 0 || message.find("can not be created") != std::string::npos ||
         message.find("could not be written") != std::string::npos ||
         message.find("not found") != std::string::npos;
}

// Raises the first error of a failed call.
void RaiseFailure(const Result &result) {
  std::string first = "The program failed.";
  for (const auto &m : result.messages)
    if (m.first == '2') {
      first = m.second;
      break;
    }
  if (IsFileMessage(first)) {
    PyErr_SetString(PyExc_OSError, first.c_str());
    throw py::error_already_set();
  }
  throw py::value_error(first);
}

py::list Texts(const Result &result, char kind) {
  py::list list;
  for (const auto &m : result.messages)
    if (m.first == kind) list.append(m.second);
  return list;
}

Result ResultOf(bool ok, const EngineReply &reply) {
  Result result;
  result.ok = ok;
  result.output.assign(reply.output, reply.outputSize);
  for (size_t at = 0; at < reply.messagesSize;) {
    const char *text = reply.messages + at;
    const size_t n = std::strlen(text);
    result.messages.emplace_back(text[0], std::string(text + 1, n ? n - 1 : 0));
    at += n + 1;
  }
  result.endCode = reply.endCode;
  return result;
}

// A cast by numbers (zenotar_engine_cast_at).
Result CastAt(const EngineMoment &moment, const std::vector<std::string> &options) {
  std::vector<const char *> pointers;
  pointers.reserve(options.size());
  for (const std::string &w : options) pointers.push_back(w.c_str());
  UnlockedInterpreter unlocked;
  std::unique_lock<std::mutex> hold;
  Engine &engine = TakeEngine(&hold);
  EngineReply reply{};
  const bool ok = engine.castAt(&moment, static_cast<int>(pointers.size()), pointers.data(), &reply);
  return ResultOf(ok, reply);
}

Result Call(const std::vector<std::string> &words, bool cast) {
  UnlockedInterpreter unlocked;
  std::unique_lock<std::mutex> hold;
  Engine &engine = TakeEngine(&hold);
  return RunOnEngine(engine, words, cast);
}

// The moment of a chart as the package casts it (zenotar.cast): the
// program's calendar date, the clock time, and the UTC offset and daylight
// saving time in microseconds.
struct Clock {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, microsecond = 0;
  long long offsetMicroseconds = 0, daylightMicroseconds = 0;
};

bool Digits(const char *text, int count, int *value) {
  int v = 0;
  for (int k = 0; k < count; k++) {
    if (text[k] < '0' || text[k] > '9') return false;
    v = v * 10 + (text[k] - '0');
  }
  *value = v;
  return true;
}

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// The clock of the ISO text "YYYY-MM-DDTHH:MM[:SS[.fff|.ffffff]]" followed by
// "Z", "z" or "+HH:MM"/"-HH:MM" (a space may stand for the T), as Python's
// datetime.fromisoformat reads it. False for any other text, which the
// package reads itself.
bool ReadIsoText(PyObject *when, Clock *clock) {
  Py_ssize_t size = 0;
  const char *text = PyUnicode_AsUTF8AndSize(when, &size);
  if (!text) {
    PyErr_Clear();
    return false;
  }
  const char *end = text + size;
  if (size < 17 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':')
    return false;
  if (!Digits(text, 4, &clock->year) || !Digits(text + 5, 2, &clock->month) ||
      !Digits(text + 8, 2, &clock->day) || !Digits(text + 11, 2, &clock->hour) ||
      !Digits(text + 14, 2, &clock->minute))
    return false;
  const char *at = text + 16;
  clock->second = clock->microsecond = 0;
  if (at < end && *at == ':') {
    if (end - at < 3 || !Digits(at + 1, 2, &clock->second)) return false;
    at += 3;
    if (at < end && *at == '.') {
      int fraction = 0;
      if (end - at >= 7 && Digits(at + 1, 6, &fraction) && (at + 7 == end || at[7] < '0' || at[7] > '9')) {
        clock->microsecond = fraction;
        at += 7;
      } else if (end - at >= 4 && Digits(at + 1, 3, &fraction) &&
                 (at + 4 == end || at[4] < '0' || at[4] > '9')) {
        clock->microsecond = fraction * 1000;
        at += 4;
      } else {
        return false;
      }
    }
  }
  int offsetHours = 0, offsetMinutes = 0;
  if (end - at == 1 && (*at == 'Z' || *at == 'z')) {
    clock->offsetMicroseconds = 0;
  } else if (end - at == 6 && (*at == '+' || *at == '-') && at[3] == ':' &&
             Digits(at + 1, 2, &offsetHours) && Digits(at + 4, 2, &offsetMinutes) &&
             offsetHours < 24 && offsetMinutes < 60) {
    const long long minutes = offsetHours * 60LL + offsetMinutes;
    clock->offsetMicroseconds = (*at == '-' ? -minutes : minutes) * 60000000LL;
  } else {
    return false;
  }
  clock->daylightMicroseconds = 0;
  return clock->year >= 1 && clock->month >= 1 && clock->month <= 12 && clock->day >= 1 &&
         clock->day <= DaysInMonth(clock->year, clock->month) && clock->hour < 24 &&
         clock->minute < 60 && clock->second < 60;
}

// The microseconds of a timedelta, or false (no error set) for None or
// anything else.
bool DeltaMicroseconds(PyObject *delta, long long *microseconds) {
  if (!delta || !PyDelta_Check(delta)) return false;
  *microseconds = (PyDateTime_DELTA_GET_DAYS(delta) * 86400LL + PyDateTime_DELTA_GET_SECONDS(delta)) *
                      1000000LL +
                  PyDateTime_DELTA_GET_MICROSECONDS(delta);
  return true;
}

// The clock of a datetime (exactly that type) with a tzinfo that gives its
// UTC offset, as its utcoffset() and dst() tell them. False otherwise, or
// when they fail, with no error set: the package reads the moment itself.
bool ReadDatetime(PyObject *when, Clock *clock) {
  if (!PyDateTime_CheckExact(when) || PyDateTime_DATE_GET_TZINFO(when) == Py_None) return false;
  PyObject *offset = PyObject_CallMethod(when, "utcoffset", nullptr);
  const bool hasOffset = DeltaMicroseconds(offset, &clock->offsetMicroseconds);
  Py_XDECREF(offset);
  PyObject *daylight = hasOffset ? PyObject_CallMethod(when, "dst", nullptr) : nullptr;
  bool ok = hasOffset && daylight != nullptr;
  if (ok && daylight != Py_None) ok = DeltaMicroseconds(daylight, &clock->daylightMicroseconds);
  else clock->daylightMicroseconds = 0;
  Py_XDECREF(daylight);
  if (!ok) {
    PyErr_Clear();
    return false;
  }
  clock->year = PyDateTime_GET_YEAR(when);
  clock->month = PyDateTime_GET_MONTH(when);
  clock->day = PyDateTime_GET_DAY(when);
  clock->hour = PyDateTime_DATE_GET_HOUR(when);
  clock->minute = PyDateTime_DATE_GET_MINUTE(when);
  clock->second = PyDateTime_DATE_GET_SECOND(when);
  clock->microsecond = PyDateTime_DATE_GET_MICROSECOND(when);
  return true;
}

// A float or an int (exactly those types) as a double.
bool ReadDegrees(PyObject *value, double *degrees) {
  if (PyFloat_CheckExact(value)) {
    *degrees = PyFloat_AS_DOUBLE(value);
    return true;
  }
  if (!PyLong_CheckExact(value)) return false;
  *degrees = PyLong_AsDouble(value);
  if (*degrees == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    return false;
  }
  return true;
}

// cast_moment(when, lon, lat, options): the chart of a moment given as an
// aware datetime or an ISO text with its offset, at lon east and lat north,
// cast with the interpreter's lock held only to read the arguments and to
// make the result: (bytes, numbers), numbers those the package's own reading
// of the moment gives (month, day, year, clock hours, daylight hours, zone
// hours west, longitude west, latitude). None for a moment read otherwise
// (years before 1583, other forms) or a chart the engine refuses: the
// package then casts the chart its own way, with its messages.
PyObject *CastMoment(PyObject *, PyObject *const *args, Py_ssize_t count) {
  if (count != 4) {
    PyErr_SetString(PyExc_TypeError, "cast_moment takes when, lon, lat and options");
    return nullptr;
  }
  Clock clock;
  double lonDeg = 0, latDeg = 0;
  const bool read = (PyUnicode_Check(args[0]) ? ReadIsoText(args[0], &clock)
                                              : ReadDatetime(args[0], &clock)) &&
                    clock.year > 1582 && ReadDegrees(args[1], &lonDeg) &&
                    ReadDegrees(args[2], &latDeg) && PyTuple_Check(args[3]);
  if (!read) Py_RETURN_NONE;
  std::vector<std::string> options;
  for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(args[3]); k++) {
    Py_ssize_t size = 0;
    PyObject *item = PyTuple_GET_ITEM(args[3], k);
    const char *word = PyUnicode_Check(item) ? PyUnicode_AsUTF8AndSize(item, &size) : nullptr;
    if (!word) {
      PyErr_Clear();
      Py_RETURN_NONE;
    }
    options.emplace_back(word, static_cast<size_t>(size));
  }
  // The arithmetic of the package's own reading, step by step.
  const double clockHours = clock.hour + clock.minute / 60.0 +
                            (clock.second + clock.microsecond / 1e6) / 3600.0;
  const double daylightSeconds = static_cast<double>(clock.daylightMicroseconds) / 1e6;
  const double offsetSeconds = static_cast<double>(clock.offsetMicroseconds) / 1e6;
  const double daylightHours = daylightSeconds / 3600.0;
  const double zoneHoursWest = (daylightSeconds - offsetSeconds) / 3600.0;
  const EngineMoment moment{clock.month, clock.day, clock.year, clockHours, daylightHours,
                            zoneHoursWest, -lonDeg, latDeg};
  Result result;
  {
    UnlockedInterpreter unlocked;
    std::unique_lock<std::mutex> hold;
    Engine &engine = TakeEngine(&hold);
    EngineReply reply{};
    const std::vector<const char *> pointers = [&options] {
      std::vector<const char *> p;
      for (const std::string &w : options) p.push_back(w.c_str());
      return p;
    }();
    const bool ok = engine.castAt(&moment, static_cast<int>(pointers.size()), pointers.data(), &reply);
    if (ok) result.output.assign(reply.output, reply.outputSize);
    result.ok = ok;
  }
  if (!result.ok) Py_RETURN_NONE;
  PyObject *made[2] = {
      PyBytes_FromStringAndSize(result.output.data(), static_cast<Py_ssize_t>(result.output.size())),
      PyTuple_New(8)};
  PyObject *numbers[8] = {PyLong_FromLong(moment.month),          PyLong_FromLong(moment.day),
                          PyLong_FromLong(moment.year),           PyFloat_FromDouble(moment.clockHours),
                          PyFloat_FromDouble(moment.daylightHours),
                          PyFloat_FromDouble(moment.zoneHoursWest),
                          PyFloat_FromDouble(moment.lonDegWest),  PyFloat_FromDouble(moment.latDegNorth)};
  PyObject *pair = PyTuple_New(2);
  bool complete = pair && made[0] && made[1];
  for (PyObject *n : numbers) complete = complete && n;
  if (!complete) {
    Py_XDECREF(pair);
    for (PyObject *o : made) Py_XDECREF(o);
    for (PyObject *n : numbers) Py_XDECREF(n);
    return nullptr;
  }
  for (int k = 0; k < 8; k++) PyTuple_SET_ITEM(made[1], k, numbers[k]);
  PyTuple_SET_ITEM(pair, 0, made[0]);
  PyTuple_SET_ITEM(pair, 1, made[1]);
  return pair;
}

PyMethodDef castMomentMethod = {
    "cast_moment", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&CastMoment)),
    METH_FASTCALL,
    "cast_moment(when, lon, lat, options): casts the chart of an aware datetime or an ISO "
    "8601 text with its UTC offset (years after 1582) at lon degrees east and lat degrees "
    "north with the option words (a tuple of str) and returns (bytes, numbers): the chart's "
    "bytes as cast_at gives them and the numbers cast_at was given. None for a moment of "
    "another form or a chart the engine refuses. Releases the interpreter's lock while it "
    "casts."};

// A name of a chart's bytes as a str: the last one decoded for the slot is
// kept (the interpreter's lock held), since the names of the objects and
// signs come again in chart after chart.
struct NameCache {
  char bytes[kEngineMaxObjects + 16][24] = {};
  PyObject *text[kEngineMaxObjects + 16] = {};
};
NameCache nameCache;

PyObject *CachedName(size_t slot, const char *field, size_t size) {
  const size_t n = strnlen(field, size);
  if (slot < kEngineMaxObjects + 16 && n < sizeof nameCache.bytes[0]) {
    PyObject *&kept = nameCache.text[slot];
    if (kept && std::memcmp(nameCache.bytes[slot], field, n) == 0 &&
        nameCache.bytes[slot][n] == '\0') {
      Py_INCREF(kept);
      return kept;
    }
    PyObject *text = PyUnicode_DecodeUTF8(field, static_cast<Py_ssize_t>(n), "replace");
    if (!text) return nullptr;
    Py_XDECREF(kept);
    kept = text;
    std::memset(nameCache.bytes[slot], 0, sizeof nameCache.bytes[slot]);
    std::memcpy(nameCache.bytes[slot], field, n);
    Py_INCREF(text);
    return text;
  }
  return PyUnicode_DecodeUTF8(field, static_cast<Py_ssize_t>(n), "replace");
}

// The objects of a chart's bytes (as cast gives them), each an instance of
// the tuple type kind with nine items: index, name, longitude, latitude and
// speed (None for a point that does not move), house, sign, sign name and
// whether it is retrograde.
py::list ChartObjects(const py::bytes &raw, const py::type &kind) {
  char *data = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(raw.ptr(), &data, &size) != 0) throw py::error_already_set();
  PyTypeObject *type = reinterpret_cast<PyTypeObject *>(kind.ptr());
  if (!PyType_IsSubtype(type, &PyTuple_Type)) throw py::type_error("kind must be a tuple type");
  const size_t header = offsetof(EngineChart, objects);
  if (static_cast<size_t>(size) < header) throw py::value_error("These are no chart's bytes.");
  EngineChart chart;
  std::memcpy(&chart, data, header);
  if (chart.count < 0 || chart.count > kEngineMaxObjects ||
      static_cast<size_t>(size) < header + chart.count * sizeof(EngineObject))
    throw py::value_error("These are no chart's bytes.");
  py::list list(chart.count);
  for (int32_t k = 0; k < chart.count; k++) {
    EngineObject o;
    std::memcpy(&o, data + header + k * sizeof(EngineObject), sizeof o);
    const bool moving = (o.flags & kEngineMoving) != 0;
    const size_t nameSlot = o.index >= 0 && o.index < kEngineMaxObjects ? o.index : SIZE_MAX;
    const size_t signSlot = o.sign >= 0 && o.sign < 16 ? kEngineMaxObjects + o.sign : SIZE_MAX;
    PyObject *fields[9] = {
        PyLong_FromLong(o.index),
        CachedName(nameSlot, o.name, sizeof o.name),
        PyFloat_FromDouble(o.lonDeg),
        moving ? PyFloat_FromDouble(o.latDeg) : (Py_INCREF(Py_None), Py_None),
        moving ? PyFloat_FromDouble(o.speedDegPerDay) : (Py_INCREF(Py_None), Py_None),
        PyLong_FromLong(o.house),
        PyLong_FromLong(o.sign),
        CachedName(signSlot, o.signName, sizeof o.signName),
        PyBool_FromLong((o.flags & kEngineRetrograde) != 0)};
    PyObject *item = type->tp_alloc(type, 9);
    bool complete = item != nullptr;
    for (PyObject *f : fields) complete = complete && f != nullptr;
    if (!complete) {
      Py_XDECREF(item);
      for (PyObject *f : fields) Py_XDECREF(f);
      throw py::error_already_set();
    }
    for (int f = 0; f < 9; f++) PyTuple_SET_ITEM(item, f, fields[f]);
    PyList_SET_ITEM(list.ptr(), k, item);
  }
  return list;
}

}  // namespace

PYBIND11_MODULE(_zenotar, m) {
  m.doc() = "The engine of the zenotar package: passes of the program run in this process.";
  enginePath = EnginePath();
  engineLimit = StartingEngineLimit();
  engines.push_back(LoadEngine(0));
  packedWordOfFirstEngine = engines.front()->packedWord;
  PyDateTime_IMPORT;
  if (!PyDateTimeAPI) throw py::error_already_set();
  m.add_object("cast_moment", py::reinterpret_steal<py::object>(
                                  PyCFunction_NewEx(&castMomentMethod, nullptr, nullptr)));

  m.def(
      "run",
      [](const std::vector<std::string> &words) {
        Result result = Call(words, false);
        if (!result.ok) RaiseFailure(result);
        py::dict reply;
        reply["output"] = py::bytes(result.output);
        reply["warnings"] = Texts(result, '1');
        reply["notices"] = Texts(result, '0');
        reply["end"] = result.endCode;
        return reply;
      },
      py::arg("words"),
      "Runs one pass of the program with the switches in words (a chart must be given "
      "by them) and returns a dict: output (bytes printed), warnings, notices (lists of "
      "str) and end (0, or the end code of a pass that ended the program). Raises "
      "ValueError with the program's message for bad input, OSError for files. Releases "
      "the interpreter's lock; calls from several threads run on engines of their own.");
  m.def(
      "cast",
      [](const std::vector<std::string> &words) {
        Result result = Call(words, true);
        if (!result.ok) RaiseFailure(result);
        return py::make_tuple(py::bytes(result.output), Texts(result, '1'));
      },
      py::arg("words"),
      "Casts the single chart of the switches in words and returns (chart, warnings): "
      "the chart's bytes (header '<2id12d': object count, house system, Julian day UT, "
      "the twelve cusps; then per object '<4i3d24s16s': index, house, sign, flags "
      "(1 retrograde, 2 moving), longitude, latitude, speed, name, sign name). "
      "ValueError or OSError with the program's message. Releases the interpreter's lock.");
  m.def(
      "cast_at",
      [](int month, int day, int year, double clockHours, double daylightHours,
         double zoneHoursWest, double lonDegWest, double latDegNorth,
         const std::vector<std::string> &options) {
        const EngineMoment moment{month, day, year, clockHours, daylightHours, zoneHoursWest,
                                  lonDegWest, latDegNorth};
        Result result = CastAt(moment, options);
        if (!result.ok) RaiseFailure(result);
        return py::bytes(result.output);
      },
      py::arg("month"), py::arg("day"), py::arg("year"), py::arg("clock_hours"),
      py::arg("daylight_hours"), py::arg("zone_hours_west"), py::arg("lon_deg_west"), py::arg("lat_deg_north"),
      py::arg("options"),
      "Casts the chart of a moment given by numbers (the program's calendar date, the clock "
      "time in decimal hours, the clock's daylight hours ahead of standard time, the zone's "
      "standard hours west of UT, the longitude in degrees west, the latitude in degrees "
      "north) with the switches in options (no chart among them) and returns its bytes as "
      "cast gives them: the chart the words '-qb' and the moment's packed_word()s followed "
      "by options cast. Casts in a row with the same "
      "options read them once. ValueError with the program's message. Releases the "
      "interpreter's lock.");
  m.def("chart_objects", &ChartObjects, py::arg("raw"), py::arg("kind"),
        "The objects of a chart's bytes (as cast gives them) as instances of the tuple type "
        "kind: (index, name, lon, lat, speed, house, sign, sign_name, retrograde), lat and "
        "speed None for a point that does not move.");
  m.def(
      "packed_word",
      [](double value) {
        char word[64];
        packedWordOfFirstEngine(value, word, sizeof word);
        return std::string(word);
      },
      py::arg("value"),
      "The word the program reads the decimal degrees or hours value from: packed D.MM "
      "with the minutes' fraction after the minutes (47.6 is '47.36000000000'); 'nan' for "
      "a value that is not finite.");
  m.def(
      "cast_many",
      [](const std::vector<std::vector<std::string>> &charts) {
        std::vector<Result> results(charts.size());
        {
          UnlockedInterpreter unlocked;
          std::unique_lock<std::mutex> hold;
          Engine &engine = TakeEngine(&hold);
          for (size_t k = 0; k < charts.size(); k++) {
            results[k] = RunOnEngine(engine, charts[k], true);
            if (!results[k].ok) break;
          }
        }
        py::list list;
        for (const Result &r : results) {
          if (!r.ok) RaiseFailure(r);
          list.append(py::bytes(r.output));
        }
        return list;
      },
      py::arg("charts"),
      "Casts every chart of a list of word lists on one engine, the interpreter's lock "
      "released throughout, and returns the list of their bytes (as cast gives them). "
      "Raises for the first chart that fails.");
  m.def(
      "engines",
      []() {
        std::lock_guard<std::mutex> pool(poolLock);
        return py::make_tuple(engines.size(), engineLimit);
      },
      "The engines loaded and the most that may be used: (loaded, limit).");
  m.def(
      "engine_calls",
      []() {
        std::lock_guard<std::mutex> pool(poolLock);
        std::vector<unsigned long long> calls;
        for (const auto &engine : engines) calls.push_back(engine->calls.load());
        return calls;
      },
      "The number of calls each engine loaded has taken, in the order they were loaded.");
  m.def(
      "set_engine_limit",
      [](size_t limit) {
        if (limit < 1) throw py::value_error("The engine limit is 1 or more.");
        std::lock_guard<std::mutex> pool(poolLock);
        engineLimit = limit;
      },
      py::arg("limit"),
      "Sets the most engines that calls from several threads run on at once (at the "
      "import, ZENOTAR_ENGINES or the processors the process may use). Engines loaded "
      "beyond a lowered limit stay loaded but idle.");
  m.attr("version") = kVersion;
}
