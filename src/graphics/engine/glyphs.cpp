// Sign, house, object and aspect glyphs, with the glyph choices of _YXG.
#include "graphics/engine/glyphs.h"

#include <cstring>

#include "calc/tables.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyph_tables.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/vector_strings.h"

namespace {

// Stars that the constellation map labels by their catalogue names.
constexpr int kStarAlnilam = 51;
constexpr int kAndromedaGalaxy = 88;

// The fine string at half an even scale, else the normal string.
void DrawGlyph(const GlyphStrings &g, int x, int y) {
  if (gd.glyphScale % 2 == 0 && *g.fine) {
    const int scale = gd.glyphScale;
    gd.glyphScale = scale / 2;
    DrawTurtle(g.fine, x, y);
    gd.glyphScale = scale;
  } else {
    DrawTurtle(g.normal, x, y);
  }
}

// The digit of the glyph choice _YXG at place 1000, 100, 10 or 1.
int ChoiceDigit(int place) { return us.glyphChoice / place % 10; }

// Whether the device's own font drew the symbol: signs and house numbers
// whenever device fonts are on (_YXf), objects and aspects only at 1.
bool DeviceGlyph(GlyphKind kind, int n, int x, int y) {
  const bool wanted = kind == kGlyphSign || kind == kGlyphHouse ? us.systemFonts != 0
                                                                : us.systemFonts == 1;
  return wanted && gd.backEnd && gd.backEnd->glyph && gd.backEnd->glyph(kind, n, x, y);
}

}  // namespace

void DrawSignGlyph(int sign, int x, int y) {
  if (sign < 1 || sign > 12) return;
  if (DeviceGlyph(kGlyphSign, sign, x, y)) return;
  if (sign == 10 && ChoiceDigit(1000) == 2) sign = kSecondCapricornGlyph;
  DrawGlyph(kSignGlyphs[sign], x, y);
}

void DrawHouseNumber(int house, int x, int y) {
  if (house < 1 || house > 12) return;
  if (DeviceGlyph(kGlyphHouse, house, x, y)) return;
  DrawGlyph(kHouseGlyphs[house], x, y);
}

void DrawObjectGlyph(int obj, int x, int y) {
  if (!us.showLabels || obj < 0 || obj > kLastObject) return;
  SetDrawColor(gd.colors.object[obj]);
  if (obj > kLastPlanetLike) {
    char label[4] = {0};
    if (us.constellationMap && obj == kStarAlnilam)
      std::strcpy(label, "Aln");
    else if (us.constellationMap && obj == kAndromedaGalaxy)
      std::strcpy(label, "M31");
    else
      std::strncpy(label, objectName[obj] ? objectName[obj] : "", 3);
    DrawText(label, x, y, 0);
    return;
  }
  if (DeviceGlyph(kGlyphObject, obj, x, y)) return;
  int glyph = obj;
  if (obj == oUranus && ChoiceDigit(100) == 2) glyph = kUranusGlyph2;
  if (obj == oPluto && ChoiceDigit(10) == 2) glyph = kPlutoGlyph2;
  if (obj == oLilith) {
    if (!us.useEphemerisFiles)
      glyph = kLilithGlyph3;
    else if (ChoiceDigit(1) == 2)
      glyph = kLilithGlyph2;
    else if (ChoiceDigit(1) == 3)
      glyph = kLilithGlyph3;
  }
  DrawGlyph(kObjectGlyphs[glyph], x, y);
}

void DrawAspectGlyph(int aspect, int x, int y) {
  if (aspect < 1 || aspect > kAspectCount) return;
  if (DeviceGlyph(kGlyphAspect, aspect, x, y)) return;
  if (us.charts.parallelAspects && aspect == 1) aspect = kParallelGlyph;
  if (us.charts.parallelAspects && aspect == 2) aspect = kContraparallelGlyph;
  DrawGlyph(kAspectGlyphs[aspect], x, y);
}
