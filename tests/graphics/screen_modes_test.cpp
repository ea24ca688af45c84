// The screen modes of _YX as windows.
#include <gtest/gtest.h>

#include "graphics/output/screen_modes.h"

namespace {

struct ModeCase {
  int mode;
  bool available;
  // The first two sizes are the mode's own pixels and the last two the size it is shown at: mode
  // 13 has 320 x 200 shown as 640 x 480.
  int width, height, colors, displayWidth, displayHeight;
};

// The PC modes' pixels and colours (VGA/EGA/CGA and VESA tables); the old
// modes whose pixels were taller than wide are shown at 4:3.
const ModeCase kModes[] = {
    {-1, true, 640, 480, 16, 640, 480},   {18, true, 640, 480, 16, 640, 480},
    {16, true, 640, 350, 16, 640, 480},   {15, true, 640, 350, 2, 640, 480},
    {14, true, 640, 200, 16, 640, 480},   {6, true, 640, 200, 2, 640, 480},
    {17, true, 640, 480, 2, 640, 480},    {13, true, 320, 200, 16, 640, 480},
    {256, true, 640, 400, 256, 640, 480}, {258, true, 800, 600, 16, 800, 600},
    {260, true, 1024, 768, 16, 1024, 768}, {262, true, 1280, 1024, 16, 1280, 1024},
    {3, false, 0, 0, 0, 0, 0},            {7, false, 0, 0, 0, 0, 0},
    {100, false, 0, 0, 0, 0, 0},
};

TEST(ScreenModes, FixedModes) {
  for (const ModeCase &c : kModes) {
    const ScreenMode m = LookUpScreenMode(c.mode);
    EXPECT_EQ(m.available, c.available) << c.mode;
    // For an unavailable mode only the flag is checked; the zeros in its row are fillers.
    if (!c.available) continue;
    EXPECT_FALSE(m.fitsChart) << c.mode;
    EXPECT_EQ(m.width, c.width) << c.mode;
    EXPECT_EQ(m.height, c.height) << c.mode;
    EXPECT_EQ(m.colors, c.colors) << c.mode;
    EXPECT_EQ(m.displayWidth, c.displayWidth) << c.mode;
    EXPECT_EQ(m.displayHeight, c.displayHeight) << c.mode;
    int w = 0, h = 0;
    // The chart of 2000 x 2000 is larger than each mode here, so a fixed mode that followed the
    // chart or the desktop would show up: mode 13 must still give 320 x 200.
    ScreenSize(m, 2000, 2000, 1280, 1024, &w, &h);
    EXPECT_EQ(w, c.width) << c.mode;
    EXPECT_EQ(h, c.height) << c.mode;
  }
}

TEST(ScreenModes, HighestResolutionFitsTheChartWithinTheDesktop) {
  for (int mode : {-3, -2}) {
    const ScreenMode m = LookUpScreenMode(mode);
    ASSERT_TRUE(m.available);
    EXPECT_TRUE(m.fitsChart);
    EXPECT_EQ(m.colors, 16);
    int w = 0, h = 0;
    ScreenSize(m, 640, 480, 1280, 1024, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Each side is limited by itself: 1440 is cut to 1280 while 720 stays, so the proportions
    // aren't kept.
    ScreenSize(m, 1440, 720, 1280, 1024, &w, &h);  // clipped by the desktop
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The desktop height differs from the calls above, so 1000 can only come from this call's
    // arguments.
    ScreenSize(m, 0, 0, 1280, 1000, &w, &h);  // as large as the desktop
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1000);
  }
}

}  // namespace
