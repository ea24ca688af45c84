// What zenotar and its window program zenotar-window say to each other over
// the socket the program hands the window program as its descriptor 3. Both
// ends run on the same machine from the same build, so the records travel
// in the machine's own byte order.
#pragma once

#include <cstdint>

// The descriptor the window program finds its end of the socket on.
constexpr int kWindowSocketFd = 3;

// Program to window: one record, then its payload.
enum WindowRequestKind : uint32_t {
  // A whole screen: 16 palette entries of 8-bit R, G, B, then width x height
  // colour indices, row by row from the top. The window is displayWidth x
  // displayHeight pixels; a screen of another size is stretched to fill it.
  kWindowShowFrame = 1,
};

struct WindowRequest {
  uint32_t kind;
  uint32_t width, height;                // the screen's pixels
  uint32_t displayWidth, displayHeight;  // the window's pixels
  uint32_t payloadBytes;                 // what follows this record
};

constexpr uint32_t kWindowPaletteBytes = 16 * 3;
// The largest screen either side accepts.
constexpr uint32_t kWindowMaxSide = 4096;

// Window to program: fixed records.
enum WindowEventKind : uint32_t {
  kWindowReady = 1,   // a, b: the usable desktop size in pixels
  kWindowFailed = 2,  // a: bytes of the reason text that follow
  kWindowKey = 3,     // a: the key (below)
  kWindowMouse = 4,   // a, b: pointer on the screen in its pixels; c: buttons held
  kWindowClosed = 5,  // the window was closed
};

struct WindowEvent {
  uint32_t kind;
  int32_t a, b, c;
};

// Keys: characters 1..255 as typed (Ctrl with a letter gives 1..26, Enter 13,
// Esc 27, Backspace and Delete 8, Tab 9; the cursor and keypad keys arrive
// as the digits of the keypad), and the function keys as macro keys
// kWindowMacroKey + 1..48: F1..F12 alone, with Shift, with Ctrl, with Alt.
constexpr int32_t kWindowMacroKey = 0x100;

// Mouse buttons held.
constexpr int32_t kWindowButtonLeft = 1;
constexpr int32_t kWindowButtonRight = 2;
constexpr int32_t kWindowButtonMiddle = 4;
