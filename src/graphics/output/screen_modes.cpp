// The PC video modes mapped to windows. -3 (the highest resolution) and -2
// (the most colours) give a window the size of the chart; the classic modes
// keep their pixel counts, those with pixels taller than wide shown
// stretched to 640 x 480 so that a circle drawn for them looks round; the
// VESA modes are windows of their sizes. Text modes and numbers no adapter
// had cannot be entered.
#include "graphics/output/screen_modes.h"

#include <algorithm>

#include "graphics/output/window_protocol.h"

namespace {

struct ModeRow {
  int mode, width, height, colors;
};

constexpr ModeRow kModes[] = {
    {4, 320, 200, 4},     {5, 320, 200, 4},     {6, 640, 200, 2},     {13, 320, 200, 16},
    {14, 640, 200, 16},   {15, 640, 350, 2},    {16, 640, 350, 16},   {17, 640, 480, 2},
    {18, 640, 480, 16},   {19, 320, 200, 256},  {256, 640, 400, 256}, {257, 640, 480, 256},
    {258, 800, 600, 16},  {259, 800, 600, 256}, {260, 1024, 768, 16}, {261, 1024, 768, 256},
    {262, 1280, 1024, 16}, {263, 1280, 1024, 256},
};

constexpr int kFourByThreeWidth = 640;
constexpr int kFourByThreeHeight = 480;

}  // namespace

ScreenMode LookUpScreenMode(int mode) {
  ScreenMode m{};
  if (mode == -3 || mode == -2) {
    m.available = true;
    m.fitsChart = true;
    m.colors = 16;
    return m;
  }
  if (mode == -1) mode = 18;
  for (const ModeRow &row : kModes) {
    if (row.mode != mode) continue;
    m.available = true;
    m.width = row.width;
    m.height = row.height;
    m.colors = row.colors;
    // Fewer rows than 4:3 asks for: the pixels were taller than wide.
    const bool tall = row.width * 3 > row.height * 4 && row.width <= kFourByThreeWidth;
    m.displayWidth = tall ? kFourByThreeWidth : row.width;
    m.displayHeight = tall ? kFourByThreeHeight : row.height;
    return m;
  }
  return m;
}

void ScreenSize(const ScreenMode &m, int chartWidth, int chartHeight, int desktopWidth,
                int desktopHeight, int *width, int *height) {
  if (!m.fitsChart) {
    *width = m.width;
    *height = m.height;
    return;
  }
  const int most = static_cast<int>(kWindowMaxSide);
  const int deskW = desktopWidth > 0 ? std::min(desktopWidth, most) : most;
  const int deskH = desktopHeight > 0 ? std::min(desktopHeight, most) : most;
  *width = chartWidth > 0 ? std::min(chartWidth, deskW) : deskW;
  *height = chartHeight > 0 ? std::min(chartHeight, deskH) : deskH;
}
