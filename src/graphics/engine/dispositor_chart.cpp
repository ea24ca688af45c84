// Graphic dispositor chart: each ruling object's glyph placed by its
// dispositor depth or on a wheel, an arrow to its dispositor, circles on the
// objects of the final cycles.
#include "graphics/engine/dispositor_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/casting.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "meaning/influences.h"

namespace {

// Works out where the ruling objects stand in the six panels, then draws them.
// computeDispositorLayout uses only the width and height it is given for its geometry and returns
// plain nodes; DrawDispositorChart calls it with the size in gd and goes through each panel's
// nodes for glyph, arrow and circle. dispositorArrow does the arrow geometry without drawing. The
// drawing depends on gd.glyphScale, which DrawChart sets before it calls here.
constexpr double kRadPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kShaftBarbs = 1.5;  // the shortest shaft, barb lengths
constexpr char kTitle[] = "%s dispositor %s.";
constexpr const char *kKindNames[3] = {"Sign", "House", "House"};
constexpr const char *kRowNames[2] = {"hierarchy", "wheel"};

void DrawArrow(int x1, int y1, int x2, int y2) {
  const DispositorArrow a = dispositorArrow(x1, y1, x2, y2, gd.glyphScale);
  DrawLine(a.shaft[0], a.shaft[1], a.shaft[2], a.shaft[3], 0);
  for (const auto &barb : a.barbs) DrawLine(a.shaft[2], a.shaft[3], barb[0], barb[1], 0);
}

const DispositorNode *Find(const std::vector<DispositorNode> &nodes, int obj) {
  for (const DispositorNode &n : nodes)
    if (n.obj == obj) return &n;
  return nullptr;
}

}  // namespace

// At glyph scale 1, centres (0, 0) and (30, 0) give a shaft from x 8 to 22 and barbs ending at
// (19, -3) and (19, 3). Centres 10 apart allow a pull of only 1.625, truncated to 1, so the shaft
// runs from 1 to 9.
DispositorArrow dispositorArrow(int x1, int y1, int x2, int y2, int glyphScale) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double d = std::atan2(dy, dx);
  const double barb = 4.5 * glyphScale;
  // Pulled in by a glyph's reach at each end, as far as the length allows:
  // the shaft keeps room for the heads of this arrow and of one coming back
  // (each reaching 0.71 of a barb along it) side by side.
  const double shaft = kShaftBarbs * barb;
  const double o = std::min(8.0 * glyphScale, std::max(0.0, (std::hypot(dx, dy) - shaft) / 2.0));
  DispositorArrow a;
  a.shaft[0] = x1 + static_cast<int>(std::cos(d) * o);
  a.shaft[1] = y1 + static_cast<int>(std::sin(d) * o);
  a.shaft[2] = x2 - static_cast<int>(std::cos(d) * o);
  a.shaft[3] = y2 - static_cast<int>(std::sin(d) * o);
  for (int i = 0; i < 2; i++) {
    const double b = d + (i == 0 ? -135.0 : 135.0) * kRadPerDegree;
    a.barbs[i][0] = a.shaft[2] + static_cast<int>(std::cos(b) * barb);
    a.barbs[i][1] = a.shaft[3] + static_cast<int>(std::sin(b) * barb);
  }
  return a;
}

DispositorLayout computeDispositorLayout(int width, int height) {
  DispositorLayout l{};
  const int r = width / 3, q = height / 2;
  l.panelWidth = r;
  l.panelHeight = q;
  const Dispositors d = computeDispositors();
  std::vector<int> rulers;
  for (int o = 1; o <= kLastPlanetLike; o++)
    if (isSignRuler(o)) rulers.push_back(o);
  // Each pair of signs with the same ruler takes one off: twelve signs with five such pairs leave
  // 7, a wheel step of 360 / 7 degrees.
  int n = kSignCount;
  for (int i = 1; i <= kSignCount; i++)
    for (int j = i + 1; j <= kSignCount; j++)
      if (signRuler[i] == signRuler[j]) n--;
  // Keeps 360 / n finite and positive when the pairs are as many as the signs or more.
  if (n < 1) n = 1;
  for (int k = 0; k < 3; k++) {
    // The wheel.
    double a = 180.0;
    for (int o : rulers) {
      DispositorNode node{o, d.of[k][o], d.depth[k][o], 0, 0};
      node.x = r / 2 + r * k + static_cast<int>(std::cos(a * kRadPerDegree) * r * 0.4);
      node.y = q + q / 2 + static_cast<int>(std::sin(a * kRadPerDegree) * q * 0.35);
      l.panel[k][1].push_back(node);
      a -= 360.0 / n;
    }
    // The hierarchy: one level per depth, each centred in the column.
    int deepest = 0;
    int count[kLastPlanetLike + 2] = {0};
    for (int o : rulers) {
      deepest = std::max(deepest, d.depth[k][o]);
      count[d.depth[k][o]]++;
    }
    // Starts at 1 so that r / widest has no zero divisor when no object has a depth.
    int widest = 1;
    for (int depth = 1; depth <= deepest; depth++) widest = std::max(widest, count[depth]);
    const int step = r / widest;
    l.spacing[k] = step;
    int placed[kLastPlanetLike + 2] = {0};
    for (int o : rulers) {
      const int depth = d.depth[k][o];
      if (depth < 1) continue;  // a chain that ends outside the objects
      DispositorNode node{o, d.of[k][o], depth, 0, 0};
      // deepest is at least 1 here, since depth 0 was skipped above. With q 240 and three levels
      // the rows fall at 40, 120 and 200.
      node.y = ((2 * depth - 1) * q) / (2 * deepest);
      // With r 160, step 40 and two nodes on the level, the first column puts them at 60 and 100,
      // evenly about its middle at 80.
      node.x = (step * (1 - count[depth])) / 2 + r / 2 + r * k + step * placed[depth]++;
      l.panel[k][0].push_back(node);
    }
  }
  return l;
}

void DrawDispositorChart() {
  const DispositorLayout l = computeDispositorLayout(gd.width, gd.height);
  const int r = l.panelWidth, q = l.panelHeight, ts = gd.textScale;
  const int circle = 7 * gd.glyphScale;
  for (int k = 0; k < 3; k++) {
    for (int row = 0; row < 2; row++) {
      SetDrawColor(gd.colors.frame);
      const std::string title = StringF(kTitle, kKindNames[k], kRowNames[row]);
      DrawText(title.c_str(), r / 2 + r * k, 3 * ts + q * row, kTextNotLowered);
      const std::vector<DispositorNode> &nodes = l.panel[k][row];
      for (const DispositorNode &n : nodes) {
        DrawObjectGlyph(n.obj, n.x, n.y);
        // Null when the dispositor has no node in this panel; no arrow is drawn then.
        const DispositorNode *t = Find(nodes, n.dispositor);
        if (t && t->obj != n.obj) {
          const bool cycle = n.depth == 1;
          // Objects on a cycle share the hierarchy's top level, where a longer arrow would run
          // through the glyphs between. With a spacing of 40 the limit is 60, so only direct
          // neighbours are joined.
          if (row == 1 || !cycle || std::abs(t->x - n.x) < (3 * l.spacing[k]) / 2) {
            SetDrawColor(cycle ? gd.colors.foreground : gd.colors.object[n.obj]);
            DrawArrow(n.x, n.y, t->x, t->y);
          }
        }
        if (!us.modifiedChart && n.depth == 1) {
          SetDrawColor(n.dispositor == n.obj ? gd.colors.foreground : gd.colors.dim);
          DrawEllipse(n.x - circle, n.y - circle, n.x + circle, n.y + circle);
        }
      }
    }
  }
  if (us.showBorder) {
    SetDrawColor(gd.colors.frame);
    DrawBlock(r, 0, r, gd.height - 1);
    DrawBlock(2 * r, 0, 2 * r, gd.height - 1);
    DrawBlock(0, q, gd.width - 1, q);
  }
}
