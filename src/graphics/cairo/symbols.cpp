// Unicode symbols of the objects, signs and aspects.
#include "graphics/cairo/symbols.h"

#include "core/aspects.h"
#include "core/objects.h"
#include "graphics/engine/glyph_tables.h"

namespace render {

namespace {

// U+FE0E asks for the text form of a symbol that also has an emoji form.
constexpr char kText[] = "\xef\xb8\x8e";

const char *const kObjectSymbols[oLastCusp + 1] = {
    "\u2641", "\u2609", "\u263d", "\u263f", "\u2640", "\u2642", "\u2643", "\u2644",
    "\u2645", "\u2646", "\u2647", "\u26b7", "\u26b3", "\u26b4", "\u26b5", "\u26b6",
    "\u260a", "\u26b8", "\u2297", "Vx", "EP", "AC", "2", "3", "IC", "5", "6", "DC",
    "8", "9", "MC", "11", "12",
};

const char *const kAspectSymbols[kAspectCount + 1] = {
    "", "\u260c", "\u260d", "\u25a1", "\u25b3", "\u26b9", "\u26bb", "\u26ba", "\u2220",
    "\u26bc", "Q", "bQ", "sQ", "S7", "N", "bN", "S7\u00b2", "S7\u00b3", "N\u2074",
};

bool HasPresentation(const char *s) {
  // The zodiac and planet symbols of the Miscellaneous Symbols block.
  return s[0] == '\xe2' && (s[1] == '\x98' || s[1] == '\x99' || s[1] == '\x9a');
}

}  // namespace

std::string SymbolText(SymbolKind kind, int number) {
  const char *s = "";
  if (kind == SymbolKind::kObject && number >= 0 && number <= oLastCusp) s = kObjectSymbols[number];
  if (kind == SymbolKind::kAspect && number >= 1 && number <= kAspectCount) s = kAspectSymbols[number];
  if (kind == SymbolKind::kSign && number >= 1 && number <= 12) {
    // U+2648 Aries .. U+2653 Pisces.
    std::string sign = "\xe2\x99";
    sign += static_cast<char>(0x88 + number - 1);
    return sign + kText;
  }
  std::string text = s;
  if (HasPresentation(s)) text += kText;
  return text;
}

const char *StrokeGlyph(SymbolKind kind, int number) {
  switch (kind) {
    case SymbolKind::kObject:
      return number >= 0 && number <= kLastPlanetLike ? kObjectGlyphs[number].normal : "";
    case SymbolKind::kSign:
      return number >= 1 && number <= 12 ? kSignGlyphs[number].normal : "";
    case SymbolKind::kAspect:
      return number >= 1 && number <= kAspectCount ? kAspectGlyphs[number].normal : "";
  }
  return "";
}

}  // namespace render
