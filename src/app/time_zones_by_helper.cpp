// Zone names read by the helper program zenotar-zones, which links the
// date/tz library (see time_zones.cpp, its reading of the zone database).
// That library comes only as a shared C++ library, which would make the
// program load the shared C++ runtime at every start, about a million
// instructions before main, more than a whole chart takes. So the program
// stays self-contained, and a chart given with a zone name pays one short
// run of the helper instead.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/time_zones.h"
#include "core/data_directory.h"

extern char **environ;

#ifndef ZENOTAR_ZONES_HELPER_FROM_PROGRAM
#define ZENOTAR_ZONES_HELPER_FROM_PROGRAM "../libexec/zenotar/zenotar-zones"
#endif

namespace {

// Installed, the helper lies in the libexec directory; in the build tree
// beside the program.
constexpr const char *kHelperPlaces[] = {ZENOTAR_ZONES_HELPER_FROM_PROGRAM, "zenotar-zones"};

constexpr char kMsgNoHelper[] =
    "The time zone database could not be read for '%s': its reader zenotar-zones %s.";
// The helper's reply: status, zone, daylight, month, day, year, time, moved,
// abbreviation, warning, error; one a line.
constexpr int kReplyLines = 11;
// How long the helper may take to answer: a look-up takes milliseconds, a
// helper that has not answered by then never will.
constexpr int kHelperTimeoutSeconds = 10;
// The longest reply taken: eleven short lines, the warning the longest.
constexpr size_t kMaxReplyBytes = 16384;
// Offsets a reply may give, packed H.MM: a chart's zones run from -24 to 24.
constexpr double kMaxReplyOffsetHours = 24.0;

std::string helperPath() {
  static const std::string path = helperProgramPath(kHelperPlaces);
  return path;
}

std::string shownName(const char *name) {
  std::string s;
  for (const char *p = name; *p && s.size() < static_cast<size_t>(kMaxZoneNameLength); p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    s += (c < ' ' || c >= 127) ? '?' : static_cast<char>(c);
  }
  return s;
}

void clearReading(ZoneReading *r) {
  r->zone = r->daylight = 0.0;
  r->month = r->day = r->year = 0;
  r->time = 0.0;
  r->moved = false;
  r->abbreviation.clear();
  r->warning.clear();
  r->error.clear();
}

// Runs the helper with args (no shell); its standard output into *out.
// "" on success, else what went wrong.
std::string runHelper(const std::vector<std::string> &args, std::string *out) {
  const std::string path = helperPath();
  if (path.empty()) return "is not installed";
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(path.c_str()));
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return std::strerror(spawned);
  }
  // The reply as it comes, until the helper closes its end, the time is up
  // or the reply is longer than any reply can be.
  std::string failure;
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  char buf[1024];
  for (;;) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long elapsedMs = (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
    long leftMs = kHelperTimeoutSeconds * 1000L - elapsedMs;
    pollfd watched = {fds[0], POLLIN, 0};
    int ready = leftMs > 0 ? poll(&watched, 1, static_cast<int>(leftMs)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      failure = "did not answer within " + std::to_string(kHelperTimeoutSeconds) + " seconds";
      break;
    }
    ssize_t n = ready < 0 ? -1 : read(fds[0], buf, sizeof buf);
    if (n > 0) {
      out->append(buf, static_cast<size_t>(n));
      if (out->size() > kMaxReplyBytes) {
        failure = "gave an answer out of range";
        break;
      }
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  if (!failure.empty()) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!failure.empty()) return failure;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed";
  return std::string();
}

// Strict readings of a reply's fields: the whole line is the number.
bool ReplyInteger(const std::string &line, long lowest, long highest, int *value) {
  char *end = nullptr;
  errno = 0;
  long v = std::strtol(line.c_str(), &end, 10);
  if (line.empty() || *end || errno || v < lowest || v > highest) return false;
  *value = static_cast<int>(v);
  return true;
}

bool ReplyReal(const std::string &line, double lowest, double highest, double *value) {
  char *end = nullptr;
  double v = std::strtod(line.c_str(), &end);
  if (line.empty() || *end || !(v >= lowest && v <= highest)) return false;
  *value = v;
  return true;
}

// Reads the reply's lines into *r; false when a field is no number or lies
// outside what the look-ups give.
bool ReadReply(const std::vector<std::string> &lines, ZoneReading *r, int *status) {
  if (!ReplyInteger(lines[0], kZoneNameUnknown, kZoneNameFound, status) ||
      !ReplyReal(lines[1], -kMaxReplyOffsetHours, kMaxReplyOffsetHours, &r->zone) ||
      !ReplyReal(lines[2], -kMaxReplyOffsetHours, kMaxReplyOffsetHours, &r->daylight) ||
      (lines[7] != "0" && lines[7] != "1"))
    return false;
  // A name found gives a date and clock time, within a day of the years
  // asked about; one not found gives zeros.
  bool found = *status == kZoneNameFound;
  if (!ReplyInteger(lines[3], found ? 1 : 0, found ? 12 : 0, &r->month) ||
      !ReplyInteger(lines[4], found ? 1 : 0, found ? 31 : 0, &r->day) ||
      !ReplyInteger(lines[5], found ? kFirstZoneYear - 1 : 0, found ? kLastZoneYear + 1 : 0,
                    &r->year) ||
      !ReplyReal(lines[6], found ? kMinZoneClock : 0.0, found ? kMaxZoneClock : 0.0, &r->time))
    return false;
  r->moved = lines[7] == "1";
  r->abbreviation = lines[8];
  r->warning = lines[9];
  r->error = lines[10];
  return true;
}

// Asks the helper; the reply fills *r.
int askHelper(const char *name, const std::vector<std::string> &args, ZoneReading *r) {
  clearReading(r);
  std::string reply;
  std::string failure = runHelper(args, &reply);
  std::vector<std::string> lines;
  for (size_t at = 0; failure.empty() && at < reply.size();) {
    size_t end = reply.find('\n', at);
    if (end == std::string::npos) break;
    lines.push_back(reply.substr(at, end - at));
    at = end + 1;
  }
  if (failure.empty() && lines.size() != kReplyLines) failure = "gave no answer";
  int status = kZoneNameUnknown;
  if (failure.empty() && !ReadReply(lines, r, &status)) failure = "gave an answer out of range";
  if (!failure.empty()) {
    clearReading(r);
    char message[512];
    std::snprintf(message, sizeof message, kMsgNoHelper, shownName(name).c_str(),
                  failure.c_str());
    r->error = message;
    return kZoneNameUnknown;
  }
  return status;
}

std::string number(const char *format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// resolveZoneName and zoneNameAtMoment, as documented in time_zones.h, with
// the look-up made by the helper. A name that does not have a zone name's
// form is refused by the helper like any other, so the messages are its own.
int resolveZoneName(const char *name, int month, int day, int year, double time,
                    ZoneReading *reading) {
  if (!name) name = "";
  return askHelper(name,
                   {"local", name, std::to_string(month), std::to_string(day),
                    std::to_string(year), number("%.17g", time)},
                   reading);
}

int zoneNameAtMoment(const char *name, int64_t unixSeconds, ZoneReading *reading) {
  if (!name) name = "";
  return askHelper(name, {"moment", name, std::to_string(unixSeconds)}, reading);
}
