// Graphic ephemeris: the positions of the text ephemeris drawn as tracks,
// one row per day, with the signs along the bottom and the objects' glyphs
// along the top.
#include "graphics/engine/ephemeris_graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyph_spreading.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr int kMarginTextUnits = 24;      // b for a month
constexpr int kYearMarginTextUnits = 30;  // b for years: room for a month's name
constexpr int kGlyphUnits = 12;           // glyph height in glyph-scale units
constexpr int kLeaderUnits = 8;           // below the glyphs: lines to where the tracks start
constexpr int kInfoLineUnits = 10;        // the info line's height in text-scale units
constexpr int kGlyphApartUnits = 10;      // glyph centres at least this far apart, glyph-scale units
constexpr int kSignLineSkip = 2;
constexpr int kDayLineSkip = 3;
constexpr int kLabelRows = 10;            // text-scale units a margin label needs
constexpr char kDayLabel[] = "%2d";

// A track from one day's position to the next. A track through 0 degrees
// leaves at one side and comes back in at the other, the crossing height
// found along the shorter way round.
void Track(const EphemerisFrame &f, double lon1, int y1, double lon2, int y2) {
  const double step = lon2 - lon1;
  if (std::fabs(step) <= 180.0) {
    DrawLine(ephemerisX(f, lon1), y1, ephemerisX(f, lon2), y2, 0);
    return;
  }
  // Forward through 360 (step < -180) or backward through 0 (step > 180).
  const bool forward = step < 0.0;
  const double toEdge = forward ? 360.0 - lon1 : lon1;
  const double span = forward ? step + 360.0 : 360.0 - step;
  const int ym = y1 + static_cast<int>((y2 - y1) * toEdge / span);
  DrawLine(ephemerisX(f, lon1), y1, forward ? f.right : f.left, ym, 0);
  DrawLine(forward ? f.left : f.right, ym, ephemerisX(f, lon2), y2, 0);
}

// The first day of each month of a year table, with its month.
struct MonthStart {
  int dayIndex, month;
};

}  // namespace

EphemerisFrame ephemerisFrame(int width, int height, bool yearForm, bool infoLine, int glyphScale,
                              int textScale, int dayCount) {
  EphemerisFrame f;
  const int b = (yearForm ? kYearMarginTextUnits : kMarginTextUnits) * textScale;
  f.left = b;
  f.right = width - b;
  f.top = (kGlyphUnits + kLeaderUnits) * glyphScale;
  f.bottom = height - 1 - kGlyphUnits * glyphScale - (infoLine ? kInfoLineUnits * textScale : 0);
  f.dayCount = dayCount;
  return f;
}

int ephemerisX(const EphemerisFrame &f, double lonDeg) {
  return f.left + static_cast<int>(lonDeg * (f.right - f.left) / 360.0);
}

int ephemerisY(const EphemerisFrame &f, int dayIndex) {
  if (f.dayCount < 2) return f.top;
  return f.top + static_cast<int>(static_cast<long>(dayIndex) * (f.bottom - f.top) /
                                  (f.dayCount - 1));
}

void spreadAlongAxis(std::vector<double> *x, double minSep, int maxPasses) {
  std::vector<double> &v = *x;
  for (int pass = 0; pass < maxPasses; pass++) {
    bool moved = false;
    for (size_t q = 0; q < v.size(); q++) {
      double next = 1e9, prev = -1e9;
      for (size_t r = 0; r < v.size(); r++) {
        if (r == q) continue;
        const double d = v[r] - v[q];
        if (d > 0.0 && d < next) next = d;
        if (d <= 0.0 && d > prev) prev = d;
      }
      double step;
      if (!glyphSpreadStep(prev, next, minSep, &step)) continue;
      v[q] += step;
      moved = true;
    }
    if (!moved) break;
  }
}

void DrawEphemerisGraphic() {
  const EphemerisTable table = ComputeEphemeris();
  const bool years = us.searchYears > 0;
  const int ts = gd.textScale, gs = gd.glyphScale, w = gd.width;
  // One list of days through all months of the table.
  std::vector<const EphemerisDay *> days;
  std::vector<MonthStart> monthStarts;
  for (const EphemerisMonth &m : table.months) {
    monthStarts.push_back({static_cast<int>(days.size()), m.month});
    for (const EphemerisDay &d : m.days) days.push_back(&d);
  }
  if (days.empty()) return;
  const int n = static_cast<int>(days.size());
  const EphemerisFrame f = ephemerisFrame(w, gd.height, years, us.showInfoPanel, gs, ts, n);

  // The signs: boundaries and glyphs.
  SetDrawColor(gd.colors.dim);
  for (int i = 1; i <= 13; i++) {
    const int x = (i - 1) * (w - 2 * f.left) / 12 + f.left;
    DrawLine(x, f.top, x, f.bottom, kSignLineSkip);
  }
  for (int i = 1; i <= 12; i++) {
    SetDrawColor(gd.colors.element[(i - 1) % 4]);
    const int x = (2 * i - 1) * (w - 2 * f.left) / 24 + f.left;
    DrawSignGlyph(i, x, f.bottom + kGlyphUnits * gs / 2);
  }
  // The days of a month, or the months of years, with their labels in the
  // margins where the rows leave room.
  int lastLabel = -kLabelRows * ts;
  if (!years) {
    for (int i = 0; i < n; i++) {
      const int y = ephemerisY(f, i);
      SetDrawColor(gd.colors.dim);
      DrawLine(f.left, y, f.right, y, kDayLineSkip);
      if (y - lastLabel < kLabelRows * ts) continue;
      lastLabel = y;
      SetDrawColor(gd.colors.frame);
      const std::string label = StringF(kDayLabel, days[i]->day);
      DrawText(label.c_str(), f.left / 2, y + ts, 0);
      DrawText(label.c_str(), w - f.left / 2, y + ts, 0);
    }
  } else {
    for (const MonthStart &m : monthStarts) {
      const int y = ephemerisY(f, m.dayIndex);
      SetDrawColor(gd.colors.dim);
      DrawLine(f.left, y, f.right, y, kDayLineSkip);
      if (y - lastLabel < kLabelRows * ts) continue;
      lastLabel = y;
      SetDrawColor(gd.colors.frame);
      const std::string label = std::string(monthName[m.month]).substr(0, 3);
      DrawText(label.c_str(), f.left / 2, y + ts, 0);
      DrawText(label.c_str(), w - f.left / 2, y + ts, 0);
    }
  }
  // The tracks, the lower objects last so that they stay on top.
  for (size_t k = table.objects.size(); k-- > 0;) {
    SetDrawColor(gd.colors.object[table.objects[k]]);
    for (int i = 1; i < n; i++)
      Track(f, days[i - 1]->lonDeg[k], ephemerisY(f, i - 1), days[i]->lonDeg[k],
            ephemerisY(f, i));
  }
  // The glyphs over the first day's positions, kept a glyph apart.
  std::vector<double> labelX;
  for (size_t k = 0; k < table.objects.size(); k++)
    labelX.push_back(ephemerisX(f, days[0]->lonDeg[k]));
  spreadAlongAxis(&labelX, kGlyphApartUnits * gs, 2 * us.searchDivisions);
  for (size_t k = 0; k < table.objects.size(); k++) {
    const int obj = table.objects[k];
    const int x = std::clamp(static_cast<int>(labelX[k]), kGlyphUnits * gs / 2,
                             w - 1 - kGlyphUnits * gs / 2);
    if (!us.showLabels) continue;
    SetDrawColor(gd.colors.object[obj]);
    DrawLine(x, kGlyphUnits * gs, ephemerisX(f, days[0]->lonDeg[k]), f.top, 0);
    DrawObjectGlyph(obj, x, kGlyphUnits * gs / 2);
  }
}
