// The window program is a separate executable because SDL is a shared
// library: linked into zenotar it would make every run of the program, the
// many that show no window, pay the dynamic loader's start-up. It is started
// with posix_spawn and an argument vector (no shell), on one end of a Unix
// socket pair that becomes its descriptor 3.
#include "graphics/output/screen_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/data_directory.h"

extern char **environ;

#ifndef ZENOTAR_WINDOW_HELPER_FROM_PROGRAM
#define ZENOTAR_WINDOW_HELPER_FROM_PROGRAM "../libexec/zenotar/zenotar-window"
#endif

namespace {

// Installed, the window program lies in the libexec directory; in the build
// tree beside the program.
constexpr const char *kHelperPlaces[] = {ZENOTAR_WINDOW_HELPER_FROM_PROGRAM, "zenotar-window"};

constexpr char kNoDisplayVariable[] =
    "no graphics display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
constexpr char kNotInstalled[] = "its program zenotar-window is not installed";
constexpr char kNoAnswer[] = "the window program did not answer";
constexpr char kDisplayRefused[] = "the display could not be opened: ";

// How long the window program may take to reach the display, and to end.
constexpr int kStartMilliseconds = 30000;
constexpr int kEndMilliseconds = 3000;

int sock = -1;
pid_t child = -1;

std::string HelperPath() { return helperProgramPath(kHelperPlaces); }

bool Set(const char *name) {
  const char *v = std::getenv(name);
  return v && *v;
}

long long NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Reads exactly size bytes, waiting at most until the deadline (ms on the
// monotonic clock; negative: no limit). 1 read, 0 timed out, -1 end or error.
int ReadFully(void *buffer, size_t size, long long deadline) {
  auto *p = static_cast<uint8_t *>(buffer);
  while (size > 0) {
    int wait = -1;
    if (deadline >= 0) {
      long long left = deadline - NowMs();
      if (left <= 0) return p == buffer ? 0 : -1;
      wait = static_cast<int>(left);
    }
    pollfd pfd{sock, POLLIN, 0};
    int ready = poll(&pfd, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) {
      // Half a record would never be completed: treat it as the end.
      if (p != buffer) continue;
      return 0;
    }
    ssize_t n = recv(sock, p, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return 1;
}

bool SendAll(const void *buffer, size_t size) {
  auto *p = static_cast<const uint8_t *>(buffer);
  while (size > 0) {
    ssize_t n = send(sock, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Waits for the window program to end, ending it after a while.
void Reap() {
  if (child <= 0) return;
  int status;
  const long long deadline = NowMs() + kEndMilliseconds;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (NowMs() > deadline) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  child = -1;
}

void Disconnect() {
  if (sock >= 0) close(sock);
  sock = -1;
  Reap();
}

}  // namespace

std::string OpenScreenWindow(int *desktopWidth, int *desktopHeight) {
  *desktopWidth = *desktopHeight = 0;
  if (sock >= 0) return std::string();
  // SDL_VIDEODRIVER names a display of another kind (a console, a test
  // driver): the window program finds out then.
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    return kNoDisplayVariable;
  const std::string path = HelperPath();
  if (path.empty()) return kNotInstalled;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return std::strerror(errno);
  // dup2 onto the descriptor it already is would keep close-on-exec.
  int theirs = fds[1];
  if (theirs == kWindowSocketFd) {
    theirs = fcntl(fds[1], F_DUPFD_CLOEXEC, kWindowSocketFd + 1);
    close(fds[1]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, kWindowSocketFd);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
  pid_t pid;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(theirs);
  if (spawned != 0) {
    close(fds[0]);
    return std::strerror(spawned);
  }
  sock = fds[0];
  child = pid;

  WindowEvent e{};
  int got = ReadFully(&e, sizeof e, NowMs() + kStartMilliseconds);
  if (got == 1 && e.kind == kWindowReady) {
    *desktopWidth = e.a > 0 ? e.a : 0;
    *desktopHeight = e.b > 0 ? e.b : 0;
    return std::string();
  }
  std::string why = kNoAnswer;
  if (got == 1 && e.kind == kWindowFailed && e.a > 0 && e.a < 4096) {
    std::string text(static_cast<size_t>(e.a), '\0');
    if (ReadFully(&text[0], text.size(), NowMs() + kEndMilliseconds) == 1) {
      for (char &c : text)
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
      why = kDisplayRefused + text;
    }
  }
  if (got == 0 && child > 0) kill(child, SIGKILL);
  Disconnect();
  return why;
}

bool ShowScreenFrame(const uint8_t *indices, int width, int height, int displayWidth,
                     int displayHeight, const uint8_t palette[16][3]) {
  if (sock < 0) return false;
  const uint32_t pixels = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  WindowRequest r{kWindowShowFrame,
                  static_cast<uint32_t>(width),
                  static_cast<uint32_t>(height),
                  static_cast<uint32_t>(displayWidth),
                  static_cast<uint32_t>(displayHeight),
                  kWindowPaletteBytes + pixels};
  return SendAll(&r, sizeof r) && SendAll(palette, kWindowPaletteBytes) &&
         SendAll(indices, pixels);
}

bool WaitScreenEvent(WindowEvent *event, int timeoutMs) {
  if (sock < 0) {
    *event = WindowEvent{kWindowClosed, 0, 0, 0};
    return true;
  }
  for (;;) {
    int got = ReadFully(event, sizeof *event, timeoutMs < 0 ? -1 : NowMs() + timeoutMs);
    if (got == 0) return false;
    if (got < 0) {
      *event = WindowEvent{kWindowClosed, 0, 0, 0};
      Disconnect();
      return true;
    }
    if (event->kind == kWindowFailed) {
      // The reason's text follows; the window is gone after it.
      *event = WindowEvent{kWindowClosed, 0, 0, 0};
      Disconnect();
      return true;
    }
    if (event->kind == kWindowKey || event->kind == kWindowMouse || event->kind == kWindowClosed)
      return true;
  }
}

void CloseScreenWindow() { Disconnect(); }
