// Pango layouts on the picture's cairo context, and the stroke glyphs.
#include "graphics/cairo/text_painter.h"

#include "graphics/engine/vector_strings.h"

namespace render {

const char kSymbolFamilies[] = "Noto Sans Symbols, Noto Sans Symbols 2, DejaVu Sans";
const char kTextFamilies[] = "Noto Sans, DejaVu Sans";

namespace {

// Units of the stroke dialect across a glyph of font size 1.
constexpr double kStrokeUnitsPerEm = 11.0;

// Adds the path of a stroke string starting at (x, y), unit u per step.
void AddStrokes(cairo_t *cr, const char *s, double x, double y, double u) {
  // The pen's position is tracked here, because a step that returns leaves it where it was.
  double px = x, py = y;
  cairo_move_to(cr, px, py);
  TurtleStep step;
  for (const char *p = ReadTurtleStep(s, &step); p; p = ReadTurtleStep(p, &step)) {
    if (!step.known) continue;
    // A step moves count times its direction: dx 1, count 2 and u 3 take the pen 6 to the right.
    const double nx = px + step.dx * step.count * u, ny = py + step.dy * step.count * u;
    if (step.blank) {
      cairo_move_to(cr, nx, ny);
    } else {
      cairo_line_to(cr, nx, ny);
      // Puts cairo's current point back to the start of the line, so the next step branches off
      // from there.
      if (step.back) cairo_move_to(cr, px, py);
    }
    if (!step.back) {
      px = nx;
      py = ny;
    }
  }
}

}  // namespace

void SetSource(cairo_t *cr, const Rgba &c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

TextPainter::TextPainter(cairo_t *cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
  // The same metrics on every surface: no hinting of outlines or metrics.
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  PangoContext *context = pango_layout_get_context(layout_);
  pango_cairo_context_set_font_options(context, options);
  // The layout has to be told that the options of its context changed, or it could keep
  // measurements made with the old ones.
  pango_layout_context_changed(layout_);
  cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() { g_object_unref(layout_); }

// Loads the mark into the shared layout, from which the callers then measure or draw. An empty
// text counts as lacking, which is how a mark asks for its stroke glyph.
bool TextPainter::Lay(const Mark &mark, double px) {
  PangoFontDescription *font =
      pango_font_description_from_string(mark.symbol ? kSymbolFamilies : kTextFamilies);
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout_, mark.text.c_str(), -1);
  return !mark.text.empty() && pango_layout_get_unknown_glyphs_count(layout_) == 0;
}

// Replaces the current path and leaves the stroking to the caller. At px 22 one unit of the
// dialect is 22 / 11 = 2.
void TextPainter::StrokePath(const char *stroke, double px, double x, double y) {
  cairo_new_path(cr_);
  AddStrokes(cr_, stroke, x, y, px / kStrokeUnitsPerEm);
}

InkSize TextPainter::Measure(const Mark &mark, double px) {
  usedStroke_ = !Lay(mark, px);
  if (usedStroke_) {
    // With neither usable text nor strokes the size is zero, though usedStroke is already true.
    if (!*mark.stroke) return {};
    cairo_save(cr_);
    StrokePath(mark.stroke, px, 0.0, 0.0);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    // cairo_save doesn't cover the path, so it has to be cleared by hand.
    cairo_new_path(cr_);
    cairo_restore(cr_);
    // Path extents leave out the line width, so the pen that DrawCentered uses is added: at px 20
    // a path 14 wide measures 16.
    const double pen = px / 10.0;
    return {x1 - x0 + pen, y1 - y0 + pen};
  }
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout_, &ink, &logical);
  return {static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
}

void TextPainter::DrawCentered(const Mark &mark, double px, double x, double y, const Rgba &color,
                               const Rgba *halo) {
  usedStroke_ = !Lay(mark, px);
  // The halo's width, a fraction of the font size.
  const double rim = px * 0.16;
  if (usedStroke_) {
    if (!*mark.stroke) return;
    cairo_save(cr_);
    // Built at the origin first to find its extents, then again shifted by their centre: if x runs
    // from 2 to 12, the centre is 7, and for x = 100 the path starts at 93.
    StrokePath(mark.stroke, px, 0.0, 0.0);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    StrokePath(mark.stroke, px, x - (x0 + x1) / 2.0, y - (y0 + y1) / 2.0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    if (halo) {
      SetSource(cr_, *halo);
      cairo_set_line_width(cr_, px / 10.0 + rim);
      cairo_stroke_preserve(cr_);
    }
    SetSource(cr_, color);
    cairo_set_line_width(cr_, px / 10.0);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    return;
  }
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout_, &ink, &logical);
  // The ink may begin away from the layout's origin, so its centre is taken from there and
  // subtracted from the target point.
  const double cx = (ink.x + ink.width / 2.0) / PANGO_SCALE;
  const double cy = (ink.y + ink.height / 2.0) / PANGO_SCALE;
  // The outline is stroked before the text, which then covers the inner half of the rim and leaves
  // the outer half visible.
  if (halo) {
    cairo_save(cr_);
    cairo_move_to(cr_, x - cx, y - cy);
    pango_cairo_layout_path(cr_, layout_);
    SetSource(cr_, *halo);
    cairo_set_line_width(cr_, rim);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }
  SetSource(cr_, color);
  cairo_move_to(cr_, x - cx, y - cy);
  pango_cairo_show_layout(cr_, layout_);
  cairo_new_path(cr_);
}

// Uses the logical box, not the ink, so the height doesn't depend on which letters have
// descenders. The text stays in the layout, and DrawLine relies on that.
InkSize TextPainter::MeasureLine(const std::string &text, double px, bool bold) {
  PangoFontDescription *font = pango_font_description_from_string(kTextFamilies);
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout_, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout_, &ink, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

double TextPainter::DrawLineWithin(const std::string &text, double px, double x, double y,
                                   double maxWidth, const Rgba &color, bool bold) {
  const InkSize size = MeasureLine(text, px, bold);
  // Shrinks in one step, as width grows in proportion to size without hinting: 100 wide at px 12
  // with a limit of 80 gives px 9.6.
  if (size.width > maxWidth && size.width > 0.0) px *= maxWidth / size.width;
  return DrawLine(text, px, x, y, 0.0, color, bold);
}

double TextPainter::DrawLine(const std::string &text, double px, double x, double y, double align,
                             const Rgba &color, bool bold) {
  // This call also loads the layout that is shown below, so it can't be dropped even where align
  // is 0.
  const InkSize size = MeasureLine(text, px, bold);
  SetSource(cr_, color);
  cairo_move_to(cr_, x - align * size.width, y);
  pango_cairo_show_layout(cr_, layout_);
  cairo_new_path(cr_);
  return size.width;
}

}  // namespace render
