// The graphic biorhythm chart (chart mode 14): the three cycles over the
// days around the day count between the two charts.
#pragma once

#include <vector>

struct BiorhythmPoint {
  int x, y;
};

// biorhythmPoint
// Given:    dayOffset  d, days from the chart date, -span..span
//           percent    v, -100..100
//           width, height, span   W, H and N
// Returned: x = (d + N) (W - 2a) / (2N) + a with a = 36 text-scale units,
//           y = trunc((100 - v) (H - 28) 0.005) + 14
BiorhythmPoint biorhythmPoint(int dayOffset, double percent, int width, int height, int span);

// biorhythmCurve
// Given:    dayCount  days between the two charts
//           cycleDays 23, 28 or 33
//           width, height, span
// Returned: the 2N + 1 points of 100 sin(2 pi (dayCount + d) / cycle)
std::vector<BiorhythmPoint> biorhythmCurve(double dayCount, int cycleDays, int width, int height,
                                           int span);

void DrawBiorhythmGraphic();
