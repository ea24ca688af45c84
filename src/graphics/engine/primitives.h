// The drawing primitives every graphic chart draws through. Coordinates are
// device units with the origin at the top-left, y growing downward; each call
// goes to the back end of the device state and draws in the current colour.
#pragma once

// DrawText flags.
constexpr int kTextLeft = 1;        // start at x instead of centring on it
constexpr int kTextRaised = 2;      // raised by 7 text-scale units (else 5)
constexpr int kTextBackground = 4;  // on a block of the background colour
constexpr int kTextGlyphScale = 8;  // drawn at the glyph scale instead of the text scale
constexpr int kTextNotLowered = 16; // with kTextRaised off: not moved up at all

void SetDrawColor(int color);
void DrawPoint(int x, int y);
void DrawBigPoint(int x, int y);
// skip 0 solid; skip k > 0 draws one point and leaves out the next k.
void DrawLine(int x1, int y1, int x2, int y2, int skip);
void DrawBlock(int x1, int y1, int x2, int y2);
void DrawBox(int x1, int y1, int x2, int y2, int tx, int ty);
void DrawEllipse(int x1, int y1, int x2, int y2);
// Text in the vector font; UTF-8 characters are drawn by their code page
// 437 glyphs.
void DrawText(const char *s, int x, int y, int flags);
void DrawClippedLine(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom,
                     int skip);
void DrawWrapLine(int x1, int y1, int x2, int y2, int left, int right);
