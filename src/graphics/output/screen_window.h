// The chart window: the window program zenotar-window, started when a chart
// is shown on the screen, and the socket between it and this program
// (graphics/output/window_protocol.h).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/output/window_protocol.h"

// Starts the window program and waits for it to reach the display. "" on
// success with the usable desktop size in *desktopWidth, *desktopHeight
// (0 when the display does not tell); otherwise why there is no window.
std::string OpenScreenWindow(int *desktopWidth, int *desktopHeight);
// Shows a width x height screen of colour indices with the 16 palette
// entries (8-bit R, G, B) in a window of displayWidth x displayHeight.
// False when the window program is gone.
bool ShowScreenFrame(const uint8_t *indices, int width, int height, int displayWidth,
                     int displayHeight, const uint8_t palette[16][3]);
// Waits for the next key, mouse change or closing of the window: up to
// timeoutMs milliseconds, or for as long as it takes when timeoutMs is
// negative. False when none came in time. A window program that has gone
// away reads as kWindowClosed.
bool WaitScreenEvent(WindowEvent *event, int timeoutMs);
// Closes the window and waits for its program to end.
void CloseScreenWindow();
