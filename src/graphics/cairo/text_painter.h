// Text and symbols through pango on a cairo context: measured by their ink
// and drawn centred on a point, with the stroke glyph where no font has
// the symbol.
#pragma once

#include <string>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "graphics/cairo/themes.h"

namespace render {

// The fonts: the symbols from the symbol fonts first, the text from a sans.
extern const char kSymbolFamilies[];
extern const char kTextFamilies[];

// A symbol or label: the text, and the stroke glyph drawn when the fonts
// lack a character of the text (or the text is empty).
struct Mark {
  std::string text;
  const char *stroke = "";
  bool symbol = true;  // the symbol fonts; false: the text font
};

// The size of a mark's ink in device units.
struct InkSize {
  double width = 0.0, height = 0.0;
};

class TextPainter {
 public:
  explicit TextPainter(cairo_t *cr);
  ~TextPainter();
  TextPainter(const TextPainter &) = delete;
  TextPainter &operator=(const TextPainter &) = delete;

  // The ink of mark at font size px.
  InkSize Measure(const Mark &mark, double px);
  // Draws the mark with its ink centred on (x, y); with a halo, first a
  // rim of that colour round it, so that lines behind it stop short of it.
  void DrawCentered(const Mark &mark, double px, double x, double y, const Rgba &color,
                    const Rgba *halo = nullptr);
  // Draws a line of text with its logical box's left (align 0), centre
  // (0.5) or right (1) at x and its top at y; returns its width.
  double DrawLine(const std::string &text, double px, double x, double y, double align,
                  const Rgba &color, bool bold = false);
  // The same at a size no larger than px that keeps its width within maxWidth.
  double DrawLineWithin(const std::string &text, double px, double x, double y, double maxWidth,
                        const Rgba &color, bool bold = false);
  // The logical width and height of a line of text.
  InkSize MeasureLine(const std::string &text, double px, bool bold = false);
  // Whether the last Measure or DrawCentered fell back to the stroke glyph.
  bool usedStroke() const { return usedStroke_; }

 private:
  // Lays the mark out; false when the fonts lack one of its characters.
  bool Lay(const Mark &mark, double px);
  void StrokePath(const char *stroke, double px, double x, double y);

  cairo_t *cr_;
  PangoLayout *layout_;
  bool usedStroke_ = false;
};

void SetSource(cairo_t *cr, const Rgba &c);

}  // namespace render
