// Second horizon form: rings of equal altitude about the zenith, spokes to
// the four quarters, azimuth ticks and degree labels round the rim, the
// ecliptic as points and every object at its azimuth and altitude.
#include "graphics/engine/polar_horizon_graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "calc/horizon.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr int kGlyphUnits = 12;        // glyph height in glyph-scale units
constexpr int kLtGray = 7;             // colour index of the ecliptic
constexpr int kEclipticPoints = 180;
constexpr int kLabelWidthUnits = 26;   // a rim label and its gap, text units
constexpr int kLabelHeightUnits = 12;
constexpr int kInfoLineUnits = 10;
constexpr int kLabelGapUnits = 6;      // rim to the nearest edge of a label
constexpr int kLabelHalfWidthUnits = 12;   // of four characters
constexpr int kLabelHalfHeightUnits = 4;
constexpr char kDegreeLabel[] = "%3.0f%c";
constexpr const char *kQuarterNames[4] = {"North", "East", "South", "West"};

int TickLength(int deg) {
  int n = deg % 30 == 0 ? 4 : 2;
  if (deg % 10 == 0) n++;
  return n * gd.textScale;
}

// The program's azimuth (from the east through the north) as one from the
// north through the east.
double NorthAzimuthDeg(double eastNorthDeg) {
  double az = 90.0 - eastNorthDeg;
  if (az < 0.0) az += 360.0;
  if (az >= 360.0) az -= 360.0;
  return az;
}

// The degree mark of the labels: the vector font has it, device fonts lack
// it.
char LabelDegreeMark() {
  const bool deviceFont =
      us.systemFonts && (gd.output == kOutputPostScript || gd.output == kOutputMetafile);
  return deviceFont ? ' ' : kCharDegree;
}

// Text centred on (x, y): DrawText puts the cell's middle a unit above y.
void DrawCentredText(const char *s, int x, int y) { DrawText(s, x, y + gd.textScale, 0); }

void DrawRim(const PolarHorizonFrame &f) {
  const int ts = gd.textScale;
  SetDrawColor(gd.colors.frame);
  for (int az = 0; az < 360; az += 5) {
    const double a = az * kRadPerDeg;
    const double ux = -std::sin(a), uy = -std::cos(a);
    const int n = TickLength(az);
    DrawLine(f.cx + static_cast<int>(std::lround(ux * (f.radius + 1))),
             f.cy + static_cast<int>(std::lround(uy * (f.radius + 1))),
             f.cx + static_cast<int>(std::lround(ux * (f.radius + n))),
             f.cy + static_cast<int>(std::lround(uy * (f.radius + n))), 0);
    if (az % 30 != 0) continue;
    // The label's box just clear of the rim in the azimuth's direction.
    const double r = f.radius + kLabelGapUnits * ts;
    const int x = f.cx + static_cast<int>(std::lround(ux * (r + kLabelHalfWidthUnits * ts)));
    const int y = f.cy + static_cast<int>(std::lround(uy * (r + kLabelHalfHeightUnits * ts)));
    if (az % 90 == 0) {
      const char letter[2] = {kQuarterNames[az / 90][0], '\0'};
      DrawCentredText(letter, x, y);
    } else {
      const std::string label = StringF(kDegreeLabel, static_cast<double>(az), LabelDegreeMark());
      DrawCentredText(label.c_str(), x, y);
    }
  }
}

}  // namespace

PolarHorizonFrame polarHorizonFrame(int width, int height, int glyphScale, int textScale,
                                    bool infoLine) {
  const int m = std::max(6 * glyphScale, 12);
  const int free = height - (infoLine ? kInfoLineUnits * textScale : 0);
  const int across = width - 2 * m - 2 * kLabelWidthUnits * textScale;
  const int down = free - 2 * m - 2 * kLabelHeightUnits * textScale;
  PolarHorizonFrame f;
  f.cx = width / 2;
  f.cy = free / 2;
  f.radius = std::max(1, std::min(across, down) / 2);
  return f;
}

void polarHorizonPoint(const PolarHorizonFrame &f, double azimuthDeg, double altitudeDeg, int *x,
                       int *y) {
  const double r = f.radius * (90.0 - altitudeDeg) / 180.0;
  const double a = azimuthDeg * kRadPerDeg;
  *x = f.cx + static_cast<int>(std::lround(-r * std::sin(a)));
  *y = f.cy + static_cast<int>(std::lround(-r * std::cos(a)));
}

std::vector<PlacedObject> placePolarHorizonObjects(const PolarHorizonFrame &f) {
  // The disc is itself the turn about the centre that _Z0 gives the text.
  ScopedValue<bool> horizonFrame(us.charts.horizonPolar, false);
  std::vector<PlacedObject> placed;
  for (const HorizonRow &row : ComputeHorizonChart(us.charts.horizonPolar).rows) {
    PlacedObject p{row.obj, 0, 0, 0, 0};
    polarHorizonPoint(f, NorthAzimuthDeg(row.azimuthDeg), row.altitudeDeg, &p.x, &p.y);
    placed.push_back(p);
  }
  SpreadGlyphs(&placed, kGlyphUnits * gd.glyphScale);
  return placed;
}

void DrawPolarHorizonGraphic() {
  const int ts = gd.textScale;
  const PolarHorizonFrame f =
      polarHorizonFrame(gd.width, gd.height, gd.glyphScale, ts, us.showInfoPanel);
  auto circle = [&](int r) { DrawEllipse(f.cx - r, f.cy - r, f.cx + r, f.cy + r); };
  // Rings every 30 degrees of altitude and the spokes of the meridian and
  // the prime vertical.
  SetDrawColor(gd.colors.dim);
  for (int alt = -60; alt <= 60; alt += 30)
    if (alt != 0) circle(f.radius * (90 - alt) / 180);
  for (int az = 0; az < 360; az += 90) {
    int x, y;
    polarHorizonPoint(f, az, -90.0, &x, &y);
    DrawLine(f.cx, f.cy, x, y, 1);
  }
  // The horizon and the rim.
  SetDrawColor(gd.colors.foreground);
  circle(f.radius / 2);
  circle(f.radius);
  DrawRim(f);
  // Altitude labels on their rings beside the northern spoke, each on a
  // block of the background that breaks the ring under it.
  SetDrawColor(gd.colors.frame);
  for (int alt = 60; alt >= -60; alt -= 30) {
    int x, y;
    polarHorizonPoint(f, 0.0, alt, &x, &y);
    const std::string label = StringF(kDegreeLabel, static_cast<double>(alt), LabelDegreeMark());
    DrawText(label.c_str(), x + (2 + kLabelHalfWidthUnits) * ts, y + ts, kTextBackground);
  }
  if (!us.horizonEquatorial) {
    SetDrawColor(us.colorGraphics ? kLtGray : gd.colors.foreground);
    const double placeLatDeg = unpack(ciChart[kMainChart].latitude);
    const double ramc = chartRamcRad();
    for (int i = 0; i < kEclipticPoints; i++) {
      double ra, dec, az, alt;
      int x, y;
      equatorialOfStored(i * 360.0 / kEclipticPoints, 0.0, 0.0, &ra, &dec);
      horizonOfEquatorial(ra, dec, placeLatDeg, ramc, false, &az, &alt);
      polarHorizonPoint(f, NorthAzimuthDeg(az), alt, &x, &y);
      DrawPoint(x, y);
    }
  }
  DrawPlacedObjects(placePolarHorizonObjects(f), 0, 0, gd.width - 1, gd.height - 1);
}
