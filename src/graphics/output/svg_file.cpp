// SVG writer: lines that continue each other are gathered into one path of
// one colour; points, blocks, ellipses and device-font text are elements of
// their own, in drawing order, so that later drawing covers earlier.
#include "graphics/output/svg_file.h"

#include <cstdint>
#include <cstdio>

#include "graphics/engine/cp437_text.h"

namespace {

// Paths are written once they hold this many points.
constexpr int kPathPoints = 1000;
// Device-font sizes, in glyph-scale steps.
constexpr int kSignFontSteps = 9;
constexpr int kObjectFontSteps = 7;
constexpr int kAspectFontSteps = 6;
constexpr int kHouseFontSteps = 5;
// Text is centred on its point: the baseline lies this far below, in em.
constexpr double kCentreDrop = 0.35;
constexpr char kSymbolFonts[] = "DejaVu Sans, Symbola, Segoe UI Symbol, sans-serif";
constexpr char kTextFonts[] = "DejaVu Sans Mono, Courier New, monospace";

// The astrological symbols of Unicode for the objects 0..18 and the
// aspects 1..9; 0 where there is none (the vector glyph is drawn).
constexpr uint32_t kObjectSymbols[] = {
    0x2641, 0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644, 0x2645, 0x2646,
    0x2647, 0x26B7, 0x26B3, 0x26B4, 0x26B5, 0x26B6, 0x260A, 0x26B8, 0x2297,
};
constexpr uint32_t kAspectSymbols[] = {
    0, 0x260C, 0x260D, 0x25A1, 0x25B3, 0x26B9, 0x26BB, 0x26BA, 0x2220, 0x26BC,
};
constexpr uint32_t kAriesSymbol = 0x2648;
constexpr uint32_t kReplacement = 0xFFFD;

// The writer's state; reset for every file.
struct SvgState {
  std::string path;       // the pending path's data, "" when none
  int pathColor = -1;     // its colour
  int pathSkip = 0;       // its dotting
  int points = 0;         // its points
  bool haveEnd = false;   // the last line's end is the path's current point
  int endX = 0, endY = 0; // that end
};
SvgState sv;

FILE *Out() { return gd.file; }

// "#rrggbb" of colour index c.
std::string Colour(int c) {
  if (c < 0 || c >= kColorCount) c = 0;
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", kRgbColor[c][0], kRgbColor[c][1], kRgbColor[c][2]);
  return s;
}

void AppendUtf8(std::string *out, uint32_t cp) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void Flush() {
  if (!sv.path.empty()) {
    if (sv.pathSkip)
      std::fprintf(Out(), "<path stroke=\"%s\" stroke-dasharray=\"1 %d\" d=\"%s\"/>\n",
                   Colour(sv.pathColor).c_str(), kSvgScale * (sv.pathSkip + 1) - 1,
                   sv.path.c_str());
    else
      std::fprintf(Out(), "<path stroke=\"%s\" d=\"%s\"/>\n", Colour(sv.pathColor).c_str(),
                   sv.path.c_str());
  }
  sv.path.clear();
  sv.points = 0;
  sv.haveEnd = false;
}

void SvgLine(int x1, int y1, int x2, int y2, int skip) {
  if (gd.color != sv.pathColor || skip != sv.pathSkip) Flush();
  sv.pathColor = gd.color;
  sv.pathSkip = skip;
  char step[64];
  if (sv.haveEnd && x1 == sv.endX && y1 == sv.endY) {
    std::snprintf(step, sizeof step, "L%d %d", x2, y2);
    sv.points++;
  } else {
    std::snprintf(step, sizeof step, "%sM%d %dL%d %d", sv.path.empty() ? "" : " ", x1, y1, x2,
                  y2);
    sv.points += 2;
  }
  sv.path += step;
  sv.haveEnd = true;
  sv.endX = x2;
  sv.endY = y2;
  if (sv.points >= kPathPoints) Flush();
}

void Dot(int x, int y, int radius) {
  Flush();
  std::fprintf(Out(), "<circle cx=\"%d\" cy=\"%d\" r=\"%d\" fill=\"%s\" stroke=\"none\"/>\n", x, y,
               radius, Colour(gd.color).c_str());
}

// A point is one pen width across; a big point three.
void SvgPoint(int x, int y) { Dot(x, y, kSvgScale / 2); }
void SvgBigPoint(int x, int y) { Dot(x, y, 3 * kSvgScale / 2); }

// Corners included: half a pen width beyond each.
void SvgBlock(int x1, int y1, int x2, int y2) {
  Flush();
  const int half = kSvgScale / 2;
  std::fprintf(Out(),
               "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\" stroke=\"none\"/>\n",
               x1 - half, y1 - half, x2 - x1 + 2 * half, y2 - y1 + 2 * half,
               Colour(gd.color).c_str());
}

void SvgEllipse(int x1, int y1, int x2, int y2) {
  Flush();
  std::fprintf(Out(), "<ellipse cx=\"%d\" cy=\"%d\" rx=\"%d\" ry=\"%d\" stroke=\"%s\"/>\n",
               (x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2,
               Colour(gd.color).c_str());
}

// Text centred on (x, y) in the current colour.
void Centred(const std::string &text, int x, int y, int size, const char *fonts) {
  Flush();
  std::fprintf(Out(),
               "<text x=\"%d\" y=\"%d\" font-family=\"%s\" font-size=\"%d\" fill=\"%s\" "
               "stroke=\"none\" text-anchor=\"middle\">%s</text>\n",
               x, y + static_cast<int>(kCentreDrop * size + 0.5), fonts, size,
               Colour(gd.color).c_str(), text.c_str());
}

// The cells of the text are 6 by 8 steps of k; a monospace font whose
// advance is 0.6 em fills them at 10 steps a em.
bool SvgTextAt(const char *s, int x, int y, int k) {
  Centred(SvgText(s), x + 3 * k * Cp437Length(s), y + 4 * k, 10 * k, kTextFonts);
  return true;
}

bool SvgGlyph(GlyphKind kind, int n, int x, int y) {
  uint32_t cp = 0;
  int steps = 0;
  switch (kind) {
    case kGlyphSign:
      cp = kAriesSymbol + static_cast<uint32_t>(n - 1);
      steps = kSignFontSteps;
      break;
    case kGlyphHouse:
      Centred(std::to_string(n), x, y, kHouseFontSteps * gd.glyphScale, kSymbolFonts);
      return true;
    case kGlyphObject:
      if (n >= 0 && n < static_cast<int>(sizeof kObjectSymbols / sizeof *kObjectSymbols))
        cp = kObjectSymbols[n];
      steps = kObjectFontSteps;
      break;
    case kGlyphAspect:
      // The parallels (_gp) have no symbol of their own.
      if (n >= 1 && n < static_cast<int>(sizeof kAspectSymbols / sizeof *kAspectSymbols) &&
          !(us.charts.parallelAspects && n <= 2))
        cp = kAspectSymbols[n];
      steps = kAspectFontSteps;
      break;
  }
  if (!cp) return false;
  std::string text;
  AppendUtf8(&text, cp);
  // Variation selector 15: the symbol as text, not as a coloured emoji.
  AppendUtf8(&text, 0xFE0E);
  Centred(text, x, y, steps * gd.glyphScale, kSymbolFonts);
  return true;
}

}  // namespace

const DeviceBackEnd kSvgBackEnd = {SvgPoint, SvgBlock,   SvgLine,  SvgEllipse, SvgBigPoint,
                                   nullptr,  nullptr,    SvgTextAt, SvgGlyph};

std::string SvgText(const char *s) {
  std::string out;
  const char *p = s;
  while (const int c = NextCp437Char(&p)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        AppendUtf8(&out, c < 32 || c == 127 ? kReplacement : static_cast<uint32_t>(Cp437ToUnicode(c)));
    }
  }
  return out;
}

void BeginSvg() {
  sv = SvgState{};
  FILE *f = Out();
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", f);
  std::fprintf(f,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" "
               "height=\"%d\" viewBox=\"0 0 %d %d\">\n",
               gd.width, gd.height, gd.width * kSvgScale, gd.height * kSvgScale);
  std::fprintf(f, "<title>%s</title>\n", SvgText(gd.fileName ? gd.fileName : "").c_str());
  std::fprintf(f,
               "<g fill=\"none\" stroke-width=\"%d\" stroke-linecap=\"round\" "
               "stroke-linejoin=\"round\">\n",
               kSvgScale);
  gd.scalePercent *= kSvgScale;
  gd.width *= kSvgScale;
  gd.height *= kSvgScale;
  gd.glyphScale *= kSvgScale;
  gd.textScale = kSvgScale;
}

void FinishSvg() {
  Flush();
  std::fputs("</g>\n</svg>\n", Out());
}
