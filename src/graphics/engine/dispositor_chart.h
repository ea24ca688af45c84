// The graphic dispositor chart (chart mode 8): the sign, house and
// cusp-sign dispositors of the ruling objects, each as a hierarchy (top
// row) and as a wheel (bottom row).
#pragma once

#include <vector>

// One ruling object in one panel.
struct DispositorNode {
  int obj;
  int dispositor;  // the object it is disposed of by (itself on a cycle of one)
  int depth;       // 1 on a cycle, n + 1 under an object of depth n, 0 none
  int x, y;        // its glyph's centre, units
};

// The six panels: [kind][row], kind 0 sign, 1 house, 2 cusp sign; row 0
// hierarchy, 1 wheel.
struct DispositorLayout {
  int panelWidth, panelHeight;  // r = W / 3, q = H / 2
  int spacing[3];               // r / m of each hierarchy
  std::vector<DispositorNode> panel[3][2];
};

// computeDispositorLayout
// Given:    width, height  W, H, units; the current chart
// Returned: the nodes of every panel: the wheel at angles 180 degrees and
//           on in steps of 360 / n (n the signs with distinct rulers), the
//           hierarchy levels at ((2d - 1) q) / (2L), each level centred
// Notes:    The chart is cast with every ruling object and restored.
DispositorLayout computeDispositorLayout(int width, int height);

// An arrow between two glyphs: its shaft and the two barbs at its head.
struct DispositorArrow {
  int shaft[4];    // x1, y1, x2, y2 of the shaft, the head at (x2, y2)
  int barbs[2][2]; // the far ends of the barbs, drawn from the head
};

// dispositorArrow
// Given:    x1, y1, x2, y2  the glyph centres it joins, units, y downward
//           glyphScale      the glyph scale in force
// Returned: the shaft from the first centre to the second, pulled in at both
//           ends by 8 glyph-scale units, and barbs of 4.5 units turned 135
//           degrees each way from its direction (coordinates truncated)
// Notes:    Between glyphs less than 16 + 1.5 x 4.5 units apart the ends
//           are pulled in less, so that a shaft of one and a half barbs is
//           left: the arrow keeps its direction, and the heads of two
//           objects disposing of each other stand apart.
DispositorArrow dispositorArrow(int x1, int y1, int x2, int y2, int glyphScale);

void DrawDispositorChart();
