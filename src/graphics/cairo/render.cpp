// The surfaces of the three formats, to a file or to memory.
#include "graphics/cairo/render.h"

#include <cstdio>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "graphics/cairo/painters.h"
#include "graphics/cairo/themes.h"

namespace render {

namespace {

// Paper sizes in points.
constexpr double kA4Width = 595.276, kA4Height = 841.89;
constexpr double kLetterWidth = 612.0, kLetterHeight = 792.0;

cairo_status_t Append(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Paint(cairo_t *cr, const drawing::RenderRequest &q, const Theme &t, double w, double h) {
  switch (q.kind) {
    case drawing::DrawingKind::kWheel: PaintWheel(cr, q.wheel, t, w, h); break;
    case drawing::DrawingKind::kGrid: PaintGrid(cr, q.grid, t, w, h); break;
    case drawing::DrawingKind::kMap: PaintMap(cr, q.map, t, w, h); break;
    case drawing::DrawingKind::kReport: break;
  }
}

}  // namespace

std::string Render(const drawing::RenderRequest &q, std::string *bytes) {
  const Theme *theme = FindTheme(q.theme);
  if (!theme) return "there is no theme '" + q.theme + "'";
  if (q.kind == drawing::DrawingKind::kReport) return "this renderer draws no reports yet";
  if (q.widthPx < 16 || q.heightPx < 16 || q.widthPx > 20000 || q.heightPx > 20000)
    return "the size must be from 16 to 20000";
  double w = q.widthPx, h = q.heightPx;
  drawing::ImageFormat format = q.format;
  if (q.kind == drawing::DrawingKind::kReport) {
    format = drawing::ImageFormat::kPdf;
    w = q.report.letterPaper ? kLetterWidth : kA4Width;
    h = q.report.letterPaper ? kLetterHeight : kA4Height;
  }
  std::string memory;
  cairo_surface_t *surface = nullptr;
  if (format == drawing::ImageFormat::kPng) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, q.widthPx, q.heightPx);
  } else if (format == drawing::ImageFormat::kSvg) {
    surface = q.outputPath.empty() ? cairo_svg_surface_create_for_stream(Append, &memory, w, h)
                                   : cairo_svg_surface_create(q.outputPath.c_str(), w, h);
  } else {
    surface = q.outputPath.empty() ? cairo_pdf_surface_create_for_stream(Append, &memory, w, h)
                                   : cairo_pdf_surface_create(q.outputPath.c_str(), w, h);
    if (q.kind == drawing::DrawingKind::kReport) {
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, q.report.title.c_str());
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Zenotar");
    }
  }
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return why;
  }
  cairo_t *cr = cairo_create(surface);
  Paint(cr, q, *theme, w, h);
  std::string why;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (why.empty() && format == drawing::ImageFormat::kPng) {
    cairo_surface_flush(surface);
    const cairo_status_t s = q.outputPath.empty()
                                 ? cairo_surface_write_to_png_stream(surface, Append, &memory)
                                 : cairo_surface_write_to_png(surface, q.outputPath.c_str());
    if (s != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(s);
  }
  cairo_surface_finish(surface);
  if (why.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    why = cairo_status_to_string(cairo_surface_status(surface));
  cairo_surface_destroy(surface);
  if (why.empty() && bytes && q.outputPath.empty()) *bytes = std::move(memory);
  return why;
}

}  // namespace render

// fontconfig, pango and glib keep their caches of fonts until the process
// ends, which the leak checker of a sanitizer build would report at exit.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\n"
         "leak:libharfbuzz\nleak:libcairo\nleak:libpixman\n";
}
#endif
