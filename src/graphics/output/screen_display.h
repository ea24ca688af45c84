// The chart on the screen: the window, the loop that redraws it, and what
// the keys, the mouse and the animation do to it.
#pragma once

// Shows the chart of the given graphic chart mode in the window and runs
// the key loop until it ends; 0 when no window could be had (reported).
int RunScreenGraphics(int mode);
