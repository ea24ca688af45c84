// The vector strings of the chart symbols: signs, objects, house numbers and
// aspects. Each symbol has a normal string and an optional fine one, drawn
// at half the glyph scale (empty when there is none). Index 0 of every table
// is empty, but for the objects, whose index 0 is the Earth.
#pragma once

struct GlyphStrings {
  const char *normal;  // drawn at the glyph scale
  const char *fine;    // drawn at half an even glyph scale; "" when none
};

// Signs 1..12; 13 is the second Capricorn glyph.
constexpr int kSecondCapricornGlyph = 13;
extern const GlyphStrings kSignGlyphs[14];
// Objects 0..41; 42..45 are the glyphs chosen by _YXG.
constexpr int kUranusGlyph2 = 42;
constexpr int kPlutoGlyph2 = 43;
constexpr int kLilithGlyph2 = 44;
constexpr int kLilithGlyph3 = 45;
extern const GlyphStrings kObjectGlyphs[46];
// House numbers 1..12.
extern const GlyphStrings kHouseGlyphs[13];
// Aspects 1..18; 19 parallel, 20 contraparallel.
constexpr int kParallelGlyph = 19;
constexpr int kContraparallelGlyph = 20;
extern const GlyphStrings kAspectGlyphs[21];
