// Zone names read by the helper program zenotar-zones, which links the
// date/tz library (see time_zones.cpp, its reading of the zone database).
// That library comes only as a shared C++ library, which would make the
// program load the shared C++ runtime at every start, about a million
// instructions before main, more than a whole chart takes. So the program
// stays self-contained, and a chart given with a zone name pays one short
// run of the helper instead.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

std::string helperPath() {
  static const std::string path = [] {
    for (const char *place : kHelperPlaces) {
      std::string p = pathBesideProgram(place);
      if (!p.empty() && access(p.c_str(), X_OK) == 0) return p;
    }
    return std::string();
  }();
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
  char buf[1024];
  for (;;) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) {
      out->append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed";
  return std::string();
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
  if (!failure.empty()) {
    char message[512];
    std::snprintf(message, sizeof message, kMsgNoHelper, shownName(name).c_str(),
                  failure.c_str());
    r->error = message;
    return kZoneNameUnknown;
  }
  int status = std::atoi(lines[0].c_str());
  r->zone = std::strtod(lines[1].c_str(), nullptr);
  r->daylight = std::strtod(lines[2].c_str(), nullptr);
  r->month = std::atoi(lines[3].c_str());
  r->day = std::atoi(lines[4].c_str());
  r->year = std::atoi(lines[5].c_str());
  r->time = std::strtod(lines[6].c_str(), nullptr);
  r->moved = lines[7] == "1";
  r->abbreviation = lines[8];
  r->warning = lines[9];
  r->error = lines[10];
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
