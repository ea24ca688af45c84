// The PDF report: a title page with the chart's data and the wheel, the
// tables of positions, aspects and influences, and the interpretation, all
// as text a reader can select and search, with the page numbers below.
#include <algorithm>
#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "graphics/cairo/painters.h"
#include "graphics/cairo/text_painter.h"

namespace render {

namespace {

// Pango tries the families in this order, ending with the generic monospace.
constexpr char kMonoFamilies[] = "DejaVu Sans Mono, Noto Sans Mono, monospace";
constexpr double kMargin = 56.0;       // points round the page
constexpr double kBodyPt = 9.5;
constexpr double kTablePt = 8.5;
constexpr double kMonoPt = 7.6;
constexpr double kHeadingPt = 13.0;
constexpr double kTitlePt = 22.0;

// Lays out and draws flowing text page by page.
class Pages {
 public:
  // One layout serves every text of the report. Metric hinting is off so that advances are not
  // rounded to whole units, and the layout must be told that its context changed. Begin then
  // paints the first page, so constructing the object already draws.
  Pages(cairo_t *cr, const Theme &t, double width, double height)
      : cr_(cr), t_(t), width_(width), height_(height), layout_(pango_cairo_create_layout(cr)) {
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout_);
    Begin();
  }
  ~Pages() { g_object_unref(layout_); }
  Pages(const Pages &) = delete;
  Pages &operator=(const Pages &) = delete;

  // On US Letter this is 612 - 2 * 56 = 500 points.
  double textWidth() const { return width_ - 2 * kMargin; }
  double left() const { return kMargin; }
  double y() const { return y_; }
  // What is left above the bottom margin; it turns negative when Skip has moved past it.
  double room() const { return height_ - kMargin - y_; }
  // Doesn't break the page itself; the next advancing Text does so if its block no longer fits.
  void Skip(double dy) { y_ += dy; }

  // Ends the page with its number and starts the next.
  void Break() {
    // The number has to be drawn before cairo_show_page, which emits the page.
    Footer();
    cairo_show_page(cr_);
    page_++;
    Begin();
  }
  // Numbers the last page without starting another; Break here would add an empty page.
  void Finish() { Footer(); }

  // A block of text at x with the given width (0: no wrapping); moves on
  // past it, first to a new page when it does not fit.
  double Text(const std::string &text, const char *families, double pt, double x, double width,
              const Rgba &color, bool bold = false, bool advance = true) {
    Set(text, families, pt, width, bold);
    int w, h;
    pango_layout_get_size(layout_, &w, &h);
    // Pango measures in units of 1 / PANGO_SCALE, so sizes are divided by it on the way out and
    // multiplied on the way in.
    const double height = static_cast<double>(h) / PANGO_SCALE;
    // At the top of a page there is no break, because a new page would offer no more room. Without
    // advance the block is drawn where it stands and y stays put, which lets table cells share a
    // line.
    if (advance && height > room() && y_ > kMargin + 1.0) {
      Break();  // the page number took the layout: set the text again
      Set(text, families, pt, width, bold);
    }
    // Set after a possible break, because Footer and Begin change the source colour.
    SetSource(cr_, color);
    cairo_move_to(cr_, x, y_);
    pango_cairo_show_layout(cr_, layout_);
    // Drops the current point, so that a later path doesn't start from it.
    cairo_new_path(cr_);
    if (advance) y_ += height;
    return static_cast<double>(w) / PANGO_SCALE;
  }
  // Measures through the shared layout and so replaces its text; nothing is drawn.
  double Width(const std::string &text, const char *families, double pt, bool bold = false) {
    Set(text, families, pt, 0.0, bold);
    int w, h;
    pango_layout_get_size(layout_, &w, &h);
    return static_cast<double>(w) / PANGO_SCALE;
  }
  double LineHeight(const char *families, double pt) {
    Set("Xg", families, pt, 0.0, false);
    int w, h;
    pango_layout_get_size(layout_, &w, &h);
    return static_cast<double>(h) / PANGO_SCALE;
  }

 private:
  void Begin() {
    SetSource(cr_, t_.background);
    cairo_paint(cr_);
    y_ = kMargin;
  }
  // Centres the number across the page and on a line half a margin, 28 points, above its lower
  // edge. It overwrites the layout but leaves y alone.
  void Footer() {
    const std::string number = "Page " + std::to_string(page_);
    Set(number, kTextFamilies, 8.0, 0.0, false);
    int w, h;
    pango_layout_get_size(layout_, &w, &h);
    SetSource(cr_, t_.ink);
    cairo_move_to(cr_, (width_ - static_cast<double>(w) / PANGO_SCALE) / 2.0,
                  height_ - kMargin / 2.0 - static_cast<double>(h) / PANGO_SCALE / 2.0);
    pango_cairo_show_layout(cr_, layout_);
    cairo_new_path(cr_);
  }
  // Sets the font, width, wrapping and text afresh on each call, so no bold weight or width
  // carries over from the text before.
  void Set(const std::string &text, const char *families, double pt, double width, bool bold) {
    PangoFontDescription *font = pango_font_description_from_string(families);
    // An absolute size is in units of the context, here points, and is not scaled by a screen
    // resolution.
    pango_font_description_set_absolute_size(font, pt * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    // A width of -1 turns wrapping off. Otherwise lines break between words, and inside a word
    // that is too long for a line.
    pango_layout_set_width(layout_, width > 0.0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout_, text.c_str(), -1);
  }

  cairo_t *cr_;
  const Theme &t_;
  double width_, height_;
  PangoLayout *layout_;
  double y_ = kMargin;
  int page_ = 1;
};

// Works in two passes: the first finds each column's width from its title and cells, the second
// draws line by line.
void Table(Pages &p, const drawing::ReportTable &table, const Theme &t) {
  // Keeps the heading from standing at the foot of a page without rows below it.
  if (p.room() < 80.0) p.Break();
  p.Text(table.heading, kTextFamilies, kHeadingPt, p.left(), p.textWidth(), t.ink, true);
  p.Skip(4.0);
  const size_t columns = table.columns.size();
  std::vector<double> widths(columns, 0.0);
  for (size_t c = 0; c < columns; c++) {
    // Titles are measured bold and cells regular, just as they are drawn. A row may have fewer
    // cells than there are columns.
    widths[c] = p.Width(table.columns[c], kTextFamilies, kTablePt, true);
    for (const auto &row : table.rows)
      if (c < row.size()) widths[c] = std::max(widths[c], p.Width(row[c], kTextFamilies, kTablePt));
  }
  const double gap = 14.0;
  const double line = p.LineHeight(kTextFamilies, kTablePt) * 1.15;
  auto head = [&] {
    double x = p.left();
    for (size_t c = 0; c < columns; c++) {
      p.Text(table.columns[c], kTextFamilies, kTablePt, x, 0.0, t.ink, true, false);
      x += widths[c] + gap;
    }
    p.Skip(line);
  };
  head();
  for (const auto &row : table.rows) {
    // The cells are drawn without advancing and so don't break pages themselves; the row has to be
    // tested as a whole. The column titles are repeated on the new page.
    if (p.room() < line) {
      p.Break();
      head();
    }
    double x = p.left();
    for (size_t c = 0; c < columns && c < row.size(); c++) {
      p.Text(row[c], kTextFamilies, kTablePt, x, 0.0, t.ink, false, false);
      x += widths[c] + gap;
    }
    p.Skip(line);
  }
  p.Skip(14.0);
}

}  // namespace

void PaintReport(cairo_t *cr, const drawing::ReportDocument &d, const Theme &t, double width,
                 double height) {
  Pages p(cr, t, width, height);
  // The title page: the title, the chart's data, the wheel.
  p.Text(d.title, kTextFamilies, kTitlePt, p.left(), p.textWidth(), t.ink, true);
  p.Skip(10.0);
  for (const std::string &line : d.chartData)
    p.Text(line, kTextFamilies, kBodyPt + 1.0, p.left(), p.textWidth(), t.ink);
  p.Skip(16.0);
  // The wheel gets the largest square that fits the text width and the room left under the chart's
  // data.
  const double side = std::min(p.textWidth(), p.room());
  if (side > 100.0 && !d.wheel.rings.empty()) {
    // The shift and the clip hold for the wheel alone; Pages needs the page's own coordinates
    // again afterwards.
    cairo_save(cr);
    cairo_translate(cr, (width - side) / 2.0, p.y());
    cairo_rectangle(cr, 0.0, 0.0, side, side);
    cairo_clip(cr);
    drawing::WheelDrawing wheel = d.wheel;
    wheel.infoLines.clear();  // the page says it above
    PaintWheel(cr, wheel, t, side, side);
    cairo_restore(cr);
  }
  // Drawing the wheel didn't move y, so what follows has to begin on a new page.
  p.Break();
  for (const drawing::ReportTable &table : d.tables) Table(p, table, t);
  // The interpretation.
  bool first = true;
  for (const drawing::ReportParagraph &para : d.prose) {
    if (para.heading) {
      // A later heading moves to the next page when under 120 points are left, so that some of its
      // text can stand below it.
      if (!first && p.room() < 120.0) p.Break();
      p.Skip(first ? 0.0 : 8.0);
      p.Text(para.text, kTextFamilies, kHeadingPt, p.left(), p.textWidth(), t.ink, true);
      p.Skip(4.0);
    } else if (para.mono) {
      p.Text(para.text, kMonoFamilies, kMonoPt, p.left(), p.textWidth(), t.ink);
      p.Skip(3.0);
    } else {
      p.Skip(2.0);
      p.Text(para.text, kTextFamilies, kBodyPt, p.left(), p.textWidth(), t.ink);
      p.Skip(3.0);
    }
    first = false;
  }
  p.Finish();
}

}  // namespace render
