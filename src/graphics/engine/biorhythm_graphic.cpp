// Graphic biorhythm: a grid of points, the axis and the chart date, and a
// curve with its name for each of the physical, emotional and intellectual
// cycles; the percent scale at the right.
#include "graphics/engine/biorhythm_graphic.h"

#include <cmath>
#include <string>

#include "calc/relationship.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr int kMarginTextUnits = 36;  // a, left and right, in text-scale units
constexpr int kTopBottom = 14;        // plot rows start and end this far in
constexpr double kTwoPi = 6.28318530717958647692;
constexpr char kPercentText[] = "%c%3d%%";

struct Cycle {
  int days;
  int element;       // colour: fire, earth, air, water
  const char *name;
};
constexpr Cycle kCycles[3] = {{23, 0, "PHYS"}, {28, 3, "EMOT"}, {33, 1, "INTE"}};

}  // namespace

BiorhythmPoint biorhythmPoint(int dayOffset, double percent, int width, int height, int span) {
  const int a = kMarginTextUnits * gd.textScale;
  BiorhythmPoint p;
  p.x = (dayOffset + span) * (width - 2 * a) / (2 * span) + a;
  p.y = static_cast<int>((100.0 - percent) * (height - 2 * kTopBottom) * 0.005) + kTopBottom;
  return p;
}

std::vector<BiorhythmPoint> biorhythmCurve(double dayCount, int cycleDays, int width, int height,
                                           int span) {
  std::vector<BiorhythmPoint> curve;
  for (int d = -span; d <= span; d++) {
    const double v = 100.0 * std::sin(kTwoPi * (dayCount + d) / cycleDays);
    curve.push_back(biorhythmPoint(d, v, width, height, span));
  }
  return curve;
}

void DrawBiorhythmGraphic() {
  const int w = gd.width, h = gd.height, n = us.biorhythmDays, ts = gd.textScale;
  const int a = kMarginTextUnits * ts;
  // Grid of points, the axis and the chart date.
  SetDrawColor(gd.colors.dim);
  for (int d = -n + 1; d <= n - 1; d++)
    for (int v = -90; v <= 90; v += 10) {
      const BiorhythmPoint p = biorhythmPoint(d, v, w, h, n);
      DrawPoint(p.x, p.y);
    }
  const BiorhythmPoint left = biorhythmPoint(-n, 0, w, h, n), right = biorhythmPoint(n, 0, w, h, n);
  DrawLine(left.x, left.y, right.x, right.y, 1);
  const BiorhythmPoint top = biorhythmPoint(0, 100, w, h, n), bottom = biorhythmPoint(0, -100, w, h, n);
  DrawLine(top.x, top.y, bottom.x, bottom.y, 1);
  // The cycles.
  for (const Cycle &c : kCycles) {
    const std::vector<BiorhythmPoint> curve =
        biorhythmCurve(relationship.dayDifference, c.days, w, h, n);
    SetDrawColor(gd.colors.element[c.element]);
    for (size_t i = 1; i < curve.size(); i++)
      DrawLine(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, 0);
    DrawText(c.name, a / 2, curve[0].y, 0);
  }
  // The percent scale.
  SetDrawColor(gd.colors.frame);
  for (int v = -100; v <= 100; v += 10) {
    const BiorhythmPoint p = biorhythmPoint(n, v, w, h, n);
    const std::string text = StringF(kPercentText, v < 0 ? '-' : '+', std::abs(v));
    DrawText(text.c_str(), w - a / 2, p.y, 0);
  }
}
