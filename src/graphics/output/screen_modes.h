// The screen modes of the _YX switch on a window display: what size of
// screen each mode number gives, how many colours it has, and how large the
// window shows it.
#pragma once

struct ScreenMode {
  bool available;             // false: the mode cannot be entered
  bool fitsChart;             // the screen is as large as the chart (within the desktop)
  int width, height;          // the screen's pixels (fixed modes)
  int colors;                 // 2, 4, 16 or 256
  int displayWidth, displayHeight;  // the window's pixels; screens of the old
                                    // modes with tall pixels are stretched to 4:3
};

// The mode numbers -3..263 of the _YX switch.
ScreenMode LookUpScreenMode(int mode);
// The screen of a mode that fits the chart: the chart's size, no larger than
// the desktop (a side of 0 takes the desktop's). Fixed modes keep their own.
void ScreenSize(const ScreenMode &m, int chartWidth, int chartHeight, int desktopWidth,
                int desktopHeight, int *width, int *height);
