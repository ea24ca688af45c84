// The progress bar. It is drawn with one write of the whole line, a
// carriage return first and the line's end cleared after it, so that what
// the terminal shows is always one whole line.
#include "text/progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long the work runs before the bar shows, and between redraws.
constexpr double kDefaultDelaySeconds = 1.0;
constexpr double kRedrawSeconds = 0.2;
constexpr int kBarWidth = 30;

struct Progress {
  bool open = false;
  bool silent = false;
  bool terminal = false;  // standard error is a terminal the bar may go to
  bool shown = false;     // a bar is on the line
  int total = 0, done = 0;
  const char *unitName = "";
  // The first unit not done.
  int reached = 0;
  // The unit of the outermost scope that unit 0 of the innermost one is.
  int first = 0;
  Clock::time_point start, lastDrawn;
  double delaySeconds = kDefaultDelaySeconds;
} progress;

// Each unit's name (none: the bar counts them) and whether it is done, made
// on first use so that a run without long work never touches them.
struct Units {
  std::vector<std::string> names;
  std::vector<bool> done;
};
Units &TheUnits() {
  static Units units;
  return units;
}

// Standard error is a terminal, and not the one standard output goes to.
bool BarTerminal() {
  if (!isatty(STDERR_FILENO)) return false;
  if (!isatty(STDOUT_FILENO)) return true;
  struct stat out {}, err {};
  if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
  return out.st_rdev != err.st_rdev;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string ClockText(double seconds) {
  long s = static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

void WriteAll(const std::string &text) {
  size_t at = 0;
  while (at < text.size()) {
    ssize_t n = write(STDERR_FILENO, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

void Draw(Clock::time_point now) {
  const double elapsed = Seconds(now - progress.start);
  const double share = progress.total > 0 ? static_cast<double>(progress.done) / progress.total : 0.0;
  const int filled = static_cast<int>(share * kBarWidth);
  std::string line = "\r[";
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(kBarWidth - filled), '.');
  char counts[96];
  const std::vector<std::string> &names = TheUnits().names;
  if (!names.empty()) {
    const std::string &first = names.front();
    line += "] ";
    line += progress.reached > 0 ? first + " to " + names[progress.reached - 1] : "none";
    line += " of " + first + " to " + names.back();
    std::snprintf(counts, sizeof counts, ", %3d%%", static_cast<int>(share * 100.0));
  } else {
    std::snprintf(counts, sizeof counts, "] %d/%d %s, %3d%%", progress.done, progress.total,
                  progress.unitName, static_cast<int>(share * 100.0));
  }
  line += counts;
  if (progress.done > 0)
    line += ", " + ClockText(elapsed * (progress.total - progress.done) / progress.done) + " left";
  line += "\x1b[K";
  WriteAll(line);
  progress.shown = true;
  progress.lastDrawn = now;
}

}  // namespace

ProgressScope::ProgressScope(int totalUnits, const char *unitName)
    : ProgressScope(totalUnits, unitName, nullptr) {}

ProgressScope::ProgressScope(std::vector<std::string> unitNames)
    : ProgressScope(static_cast<int>(unitNames.size()), "months", &unitNames) {}

ProgressScope::ProgressScope(int totalUnits, const char *unitName,
                             std::vector<std::string> *unitNames)
    : owner_(!progress.open && !progress.silent) {
  if (!owner_) {
    outerFirst_ = progress.first;
    progress.first = progress.reached;
    return;
  }
  progress.open = true;
  progress.first = 0;
  progress.shown = false;
  progress.total = totalUnits;
  progress.done = 0;
  progress.unitName = unitName;
  Units &units = TheUnits();
  units.names.clear();
  if (unitNames) units.names.swap(*unitNames);
  units.done.assign(static_cast<size_t>(totalUnits > 0 ? totalUnits : 0), false);
  progress.reached = 0;
  progress.start = Clock::now();
  progress.terminal = BarTerminal();
  progress.delaySeconds = kDefaultDelaySeconds;
  // Tests ask for the bar at once.
  if (const char *delay = std::getenv("ZENOTAR_TEST_PROGRESS_DELAY_MS"))
    progress.delaySeconds = std::atof(delay) / 1000.0;
}

ProgressScope::~ProgressScope() {
  if (!owner_) {
    progress.first = outerFirst_;
    return;
  }
  if (progress.shown) WriteAll("\r\x1b[K");
  progress.open = false;
  progress.shown = false;
}

namespace {

// Marks unit u done, moving the first unit not done on past it.
void MarkDone(int u) {
  std::vector<bool> &done = TheUnits().done;
  if (u < 0 || u >= progress.total || done[static_cast<size_t>(u)]) return;
  done[static_cast<size_t>(u)] = true;
  progress.done++;
  while (progress.reached < progress.total &&
         done[static_cast<size_t>(progress.reached)])
    progress.reached++;
}

void Redraw() {
  if (!progress.terminal) return;
  const Clock::time_point now = Clock::now();
  if (Seconds(now - progress.start) < progress.delaySeconds) return;
  if (progress.shown && Seconds(now - progress.lastDrawn) < kRedrawSeconds &&
      progress.done < progress.total)
    return;
  Draw(now);
}

}  // namespace

void ProgressAdvance(int units) {
  if (!progress.open || progress.silent) return;
  for (; units > 0 && progress.reached < progress.total; units--) MarkDone(progress.reached);
  Redraw();
}

void ProgressUnitsDone(int first, int last) {
  if (!progress.open || progress.silent) return;
  for (int u = first; u < last; u++) MarkDone(progress.first + u);
  Redraw();
}

std::string ProgressMonthName(int month, int year) {
  static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char *name = month >= 1 && month <= 12 ? kMonths[month - 1] : "???";
  return std::string(name) + " " + std::to_string(year);
}

void ProgressSilence() { progress.silent = true; }
