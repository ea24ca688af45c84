// zenotar-window: the chart window of zenotar's screen graphics. zenotar
// draws every screen itself and sends it here whole; this program shows it
// in an SDL window and sends back the keys, the mouse and the closing of the
// window (graphics/output/window_protocol.h). SDL is a shared library; kept
// in this program, it costs nothing to the many runs of zenotar that draw no
// window.
//
// Two threads: the main one sleeps in SDL_WaitEvent until the window system
// or the reader has something; the reader sleeps in read() on the socket and
// hands each complete screen over as an SDL event. Nothing polls.
//
// With ZENOTAR_WINDOW_DUMP naming a directory, every screen is also written
// there as it is shown, read back from the window (frame-000001.ppm, ...),
// and the file "focus" appears there once the window takes the keyboard.
#include <SDL.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/output/window_protocol.h"

namespace {

constexpr char kWindowTitle[] = "Zenotar";

// A screen received, on its way from the reader to the main thread.
struct Frame {
  WindowRequest head;
  std::vector<uint8_t> payload;
};

int sock = kWindowSocketFd;
Uint32 frameEvent;  // user event: data1 a Frame, or null when the program is gone

bool ReadAll(void *buffer, size_t size) {
  auto *p = static_cast<uint8_t *>(buffer);
  while (size > 0) {
    ssize_t n = read(sock, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void Send(uint32_t kind, int32_t a, int32_t b, int32_t c, const void *extra = nullptr,
          size_t extraBytes = 0) {
  WindowEvent e{kind, a, b, c};
  send(sock, &e, sizeof e, MSG_NOSIGNAL);
  if (extraBytes) send(sock, extra, extraBytes, MSG_NOSIGNAL);
}

void SendFailure(const char *why) {
  Send(kWindowFailed, static_cast<int32_t>(std::strlen(why)), 0, 0, why, std::strlen(why));
}

bool Valid(const WindowRequest &r) {
  return r.kind == kWindowShowFrame && r.width >= 1 && r.height >= 1 &&
         r.width <= kWindowMaxSide && r.height <= kWindowMaxSide && r.displayWidth >= 1 &&
         r.displayHeight >= 1 && r.displayWidth <= kWindowMaxSide &&
         r.displayHeight <= kWindowMaxSide &&
         r.payloadBytes == kWindowPaletteBytes + r.width * r.height;
}

void PushFrame(Frame *frame) {
  SDL_Event e{};
  e.type = frameEvent;
  e.user.data1 = frame;
  // The queue is full only when the main thread is far behind: wait for it.
  while (SDL_PushEvent(&e) < 0) SDL_Delay(10);
}

int ReadRequests(void *) {
  for (;;) {
    auto *frame = new Frame;
    if (!ReadAll(&frame->head, sizeof frame->head) || !Valid(frame->head)) {
      delete frame;
      break;
    }
    frame->payload.resize(frame->head.payloadBytes);
    if (!ReadAll(frame->payload.data(), frame->payload.size())) {
      delete frame;
      break;
    }
    PushFrame(frame);
  }
  PushFrame(nullptr);
  return 0;
}

// The window and what it shows.
struct Screen {
  SDL_Window *window = nullptr;
  SDL_Surface *picture = nullptr;  // the last screen, 8 bits per pixel with its palette
  int displayWidth = 0, displayHeight = 0;
  long shown = 0;                  // screens shown so far
  SDL_Rect desktop{0, 0, 0, 0};    // the usable desktop; empty when unknown
};

// Moves a window that grew past an edge of the desktop back onto it; one
// larger than the desktop keeps its top-left corner on it.
void KeepOnDesktop(const Screen &s) {
  const SDL_Rect &d = s.desktop;
  if (d.w <= 0 || d.h <= 0) return;
  int x, y;
  SDL_GetWindowPosition(s.window, &x, &y);
  const int nx = std::max(d.x, std::min(x, d.x + d.w - s.displayWidth));
  const int ny = std::max(d.y, std::min(y, d.y + d.h - s.displayHeight));
  if (nx != x || ny != y) SDL_SetWindowPosition(s.window, nx, ny);
}

void Present(Screen &s) {
  SDL_Surface *target = SDL_GetWindowSurface(s.window);
  if (!target || !s.picture) return;
  SDL_Rect all{0, 0, target->w, target->h};
  if (s.picture->w == target->w && s.picture->h == target->h) {
    SDL_BlitSurface(s.picture, nullptr, target, nullptr);
  } else if (SDL_Surface *colors = SDL_ConvertSurface(s.picture, target->format, 0)) {
    // Stretching works between surfaces of one format only.
    SDL_BlitScaled(colors, nullptr, target, &all);
    SDL_FreeSurface(colors);
  }
  SDL_UpdateWindowSurface(s.window);
}

// Writes what the window holds as a binary PPM, under a temporary name first
// so that a reader never sees half a file.
void Dump(Screen &s, const char *directory) {
  SDL_Surface *target = SDL_GetWindowSurface(s.window);
  if (!target) return;
  SDL_Surface *rgb = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) return;
  char name[64];
  std::snprintf(name, sizeof name, "frame-%06ld.ppm", s.shown);
  const std::string path = std::string(directory) + "/" + name;
  const std::string temporary = path + ".part";
  if (FILE *f = std::fopen(temporary.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; y++)
      std::fwrite(static_cast<uint8_t *>(rgb->pixels) + y * rgb->pitch, 3,
                  static_cast<size_t>(rgb->w), f);
    if (std::fclose(f) == 0) std::rename(temporary.c_str(), path.c_str());
  }
  SDL_FreeSurface(rgb);
}

bool Show(Screen &s, const Frame &frame) {
  const WindowRequest &r = frame.head;
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  const int dw = static_cast<int>(r.displayWidth), dh = static_cast<int>(r.displayHeight);
  if (!s.window) {
    s.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, dw,
                                dh, 0);
    if (!s.window) return false;
    s.displayWidth = dw;
    s.displayHeight = dh;
    SDL_RaiseWindow(s.window);
  } else if (dw != s.displayWidth || dh != s.displayHeight) {
    SDL_SetWindowSize(s.window, dw, dh);
    s.displayWidth = dw;
    s.displayHeight = dh;
    KeepOnDesktop(s);
  }
  if (!s.picture || s.picture->w != w || s.picture->h != h) {
    SDL_FreeSurface(s.picture);
    s.picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s.picture) return false;
  }
  SDL_Color colors[16];
  const uint8_t *p = frame.payload.data();
  for (int i = 0; i < 16; i++)
    colors[i] = SDL_Color{p[3 * i], p[3 * i + 1], p[3 * i + 2], 255};
  SDL_SetPaletteColors(s.picture->format->palette, colors, 0, 16);
  SDL_LockSurface(s.picture);
  for (int y = 0; y < h; y++)
    std::memcpy(static_cast<uint8_t *>(s.picture->pixels) + y * s.picture->pitch,
                p + kWindowPaletteBytes + static_cast<size_t>(y) * w, static_cast<size_t>(w));
  SDL_UnlockSurface(s.picture);
  Present(s);
  s.shown++;
  if (const char *dump = std::getenv("ZENOTAR_WINDOW_DUMP")) Dump(s, dump);
  return true;
}

// The key of a key press that brings no text of its own, 0 for none.
int32_t KeyOf(const SDL_Keysym &k) {
  const Uint16 mod = k.mod;
  const SDL_Keycode sym = k.sym;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    int n = static_cast<int>(sym - SDLK_F1) + 1;
    if (mod & KMOD_SHIFT)
      n += 12;
    else if (mod & KMOD_CTRL)
      n += 24;
    else if (mod & KMOD_ALT)
      n += 36;
    return kWindowMacroKey + n;
  }
  if ((mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z) return static_cast<int32_t>(sym - SDLK_a) + 1;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE:
    case SDLK_DELETE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_HOME: return '7';
    case SDLK_UP: return '8';
    case SDLK_PAGEUP: return '9';
    case SDLK_LEFT: return '4';
    case SDLK_RIGHT: return '6';
    case SDLK_END: return '1';
    case SDLK_DOWN: return '2';
    case SDLK_PAGEDOWN: return '3';
    case SDLK_INSERT: return '0';
    default: break;
  }
  // Keypad digits give their text with Num Lock on; without it they are the
  // cursor keys above, the centre one included.
  if (!(mod & KMOD_NUM)) {
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + static_cast<int32_t>(sym - SDLK_KP_1);
    if (sym == SDLK_KP_0) return '0';
  }
  return 0;
}

// The buttons held as the events tell them (SDL's own state is already that
// of the last event queued, so a quick click would look like no click).
int32_t buttonsHeld = 0;

int32_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kWindowButtonLeft;
    case SDL_BUTTON_RIGHT: return kWindowButtonRight;
    case SDL_BUTTON_MIDDLE: return kWindowButtonMiddle;
    default: return 0;
  }
}

// The pointer in the pixels of the screen shown (the window may stretch it).
void SendMouse(const Screen &s, int x, int y) {
  if (!s.picture || s.displayWidth <= 0 || s.displayHeight <= 0) return;
  int sx = x * s.picture->w / s.displayWidth;
  int sy = y * s.picture->h / s.displayHeight;
  Send(kWindowMouse, sx, sy, buttonsHeld);
}

int Run() {
  // Only the display the environment names: left to itself SDL goes on to
  // try the console's graphics devices, which can wait for ever.
  const char *x11 = std::getenv("DISPLAY");
  if (!std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", x11 && *x11 ? "x11" : "wayland", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SendFailure(SDL_GetError());
    return 1;
  }
  SDL_Rect desktop{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      desktop.w = mode.w;
      desktop.h = mode.h;
    }
  }
  frameEvent = SDL_RegisterEvents(1);
  if (frameEvent == static_cast<Uint32>(-1)) {
    SendFailure("no event of its own could be registered");
    SDL_Quit();
    return 1;
  }
  SDL_StartTextInput();
  Send(kWindowReady, desktop.w, desktop.h, 0);
  SDL_Thread *reader = SDL_CreateThread(ReadRequests, "requests", nullptr);
  if (!reader) {
    SendFailure(SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_DetachThread(reader);

  Screen screen;
  screen.desktop = desktop;
  int status = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) continue;
    if (e.type == frameEvent) {
      auto *frame = static_cast<Frame *>(e.user.data1);
      if (!frame) break;  // the program is gone
      if (!Show(screen, *frame)) {
        SendFailure(SDL_GetError());
        status = 1;
        running = false;
      }
      delete frame;
      continue;
    }
    switch (e.type) {
      case SDL_QUIT:
        Send(kWindowClosed, 0, 0, 0);
        running = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Present(screen);
        // Typed characters count only from here on: say so beside the dumps.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          if (const char *dump = std::getenv("ZENOTAR_WINDOW_DUMP"))
            if (FILE *f = std::fopen((std::string(dump) + "/focus").c_str(), "w")) std::fclose(f);
        break;
      case SDL_TEXTINPUT: {
        const unsigned char c = static_cast<unsigned char>(e.text.text[0]);
        if (c >= 32 && c < 127 && e.text.text[1] == '\0') Send(kWindowKey, c, 0, 0);
        break;
      }
      case SDL_KEYDOWN:
        if (int32_t key = KeyOf(e.key.keysym)) Send(kWindowKey, key, 0, 0);
        break;
      case SDL_MOUSEMOTION:
        SendMouse(screen, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        buttonsHeld |= ButtonBit(e.button.button);
        SendMouse(screen, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        buttonsHeld &= ~ButtonBit(e.button.button);
        SendMouse(screen, e.button.x, e.button.y);
        break;
      default:
        break;
    }
  }
  SDL_FreeSurface(screen.picture);
  if (screen.window) SDL_DestroyWindow(screen.window);
  SDL_Quit();
  return status;
}

// Whether the descriptor the program hands over is there and is what it
// hands over: a connected Unix stream socket. Started any other way (from a
// shell, descriptor 3 closed or a file), the display connection could take
// that descriptor and the window would talk to the display server.
bool HaveProgramSocket() {
  struct stat st;
  if (fstat(kWindowSocketFd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  int value = 0;
  socklen_t size = sizeof value;
  if (getsockopt(kWindowSocketFd, SOL_SOCKET, SO_DOMAIN, &value, &size) != 0 || value != AF_UNIX)
    return false;
  size = sizeof value;
  if (getsockopt(kWindowSocketFd, SOL_SOCKET, SO_TYPE, &value, &size) != 0 ||
      value != SOCK_STREAM)
    return false;
  sockaddr_un peer{};
  socklen_t peerSize = sizeof peer;
  return getpeername(kWindowSocketFd, reinterpret_cast<sockaddr *>(&peer), &peerSize) == 0;
}

}  // namespace

int main() {
  if (!HaveProgramSocket()) {
    std::fprintf(stderr,
                 "zenotar-window: descriptor %d is not the socket zenotar starts this program "
                 "with; it shows the charts of zenotar -X and is not run by itself.\n",
                 kWindowSocketFd);
    return 1;
  }
  signal(SIGPIPE, SIG_IGN);
  const int status = Run();
  // The reader thread may still sit in read(), and the display libraries
  // keep what they allocated: nothing is left to run at exit.
  std::fflush(nullptr);
  _exit(status);
}
