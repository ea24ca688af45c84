// The astrological symbols as Unicode text, and the program's own stroke
// glyphs for those a font lacks.
#pragma once

#include <string>

namespace render {

// Which table a symbol comes from.
enum class SymbolKind { kObject, kSign, kAspect };

// The UTF-8 text of object 0..115, sign 1..12 or aspect 1..18: its symbol
// (with the text presentation selector, so that no emoji font takes it), a
// short name where Unicode has no symbol (the angles, the east point), or
// "" where only the stroke glyph exists (the uranians) or the caller has a
// label (the stars).
std::string SymbolText(SymbolKind kind, int number);

// The stroke string of the symbol in the program's glyph dialect, "" when
// there is none.
const char *StrokeGlyph(SymbolKind kind, int number);

}  // namespace render
