// The surfaces of the three formats, to a file or to memory.
#include "graphics/cairo/render.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include "graphics/cairo/painters.h"
#include "graphics/cairo/themes.h"

namespace render {

namespace {

// Paper sizes in points.
constexpr double kA4Width = 595.276, kA4Height = 841.89;
// US Letter is 8.5 by 11 inches at 72 points an inch, which gives 612 by 792.
constexpr double kLetterWidth = 612.0, kLetterHeight = 792.0;

// The write callback of cairo's stream surfaces. The closure is the string given when the surface
// was created, and cairo may call this many times with pieces of the file, up to
// cairo_surface_finish, so the string has to outlive the surface.
cairo_status_t Append(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Paint(cairo_t *cr, const drawing::RenderRequest &q, const Theme &t, double w, double h) {
  switch (q.kind) {
    case drawing::DrawingKind::kWheel: PaintWheel(cr, q.wheel, t, w, h); break;
    case drawing::DrawingKind::kGrid: PaintGrid(cr, q.grid, t, w, h); break;
    case drawing::DrawingKind::kMap: PaintMap(cr, q.map, t, w, h); break;
    case drawing::DrawingKind::kReport: PaintReport(cr, q.report, t, w, h); break;
  }
}

// libpng's counterpart of Append: the io pointer is the string that EncodePng hands to
// png_set_write_fn.
void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

// The picture as PNG through libpng, fast rather than small: cairo's own
// writer compresses at zlib's default level, which took three times as long
// as drawing the wheel.
std::string EncodePng(cairo_surface_t *surface, std::string *out) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char *data = cairo_image_surface_get_data(surface);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "the PNG encoder could not start";
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  // With no error handler of its own, libpng reports a failure by jumping back to this setjmp,
  // which then returns nonzero. The row buffer is built before it, so a jump doesn't pass over its
  // construction and the return below frees it.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return "the PNG encoder failed";
  }
  png_set_write_fn(png, out, WriteBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  // The Sub filter stores each byte less the same byte of the pixel to its left, so an area of one
  // colour becomes a run of zeros, which the run-length strategy packs cheaply even at level 1.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; y++) {
    // Rows are found by the stride, since cairo may pad them beyond width * 4 bytes.
    const uint32_t *pixel = reinterpret_cast<const uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; x++) {
      // Premultiplied ARGB in native order to straight RGBA.
      const uint32_t p = pixel[x];
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Alpha 0 would divide by zero, and 255 needs no change. Otherwise adding a / 2 rounds to
      // the nearest value: with a = 128 a stored red of 64 becomes (16320 + 64) / 128 = 128.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      png_byte *o = &row[static_cast<size_t>(x) * 4];
      o[0] = static_cast<png_byte>(r);
      o[1] = static_cast<png_byte>(g);
      o[2] = static_cast<png_byte>(b);
      o[3] = static_cast<png_byte>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::string();
}

}  // namespace

// Checks the request, makes the surface, paints on it and completes the output. Each failure comes
// back as text, and bytes is then left as it was.
std::string Render(const drawing::RenderRequest &q, std::string *bytes) {
  const Theme *theme = FindTheme(q.theme);
  if (!theme) return "there is no theme '" + q.theme + "'";
  if (q.widthPx < 16 || q.heightPx < 16 || q.widthPx > 20000 || q.heightPx > 20000)
    return "the size must be from 16 to 20000";
  double w = q.widthPx, h = q.heightPx;
  drawing::ImageFormat format = q.format;
  // A report becomes a PDF on its paper size whatever format and size were asked for, though the
  // size check above still applies to it.
  if (q.kind == drawing::DrawingKind::kReport) {
    format = drawing::ImageFormat::kPdf;
    w = q.report.letterPaper ? kLetterWidth : kA4Width;
    h = q.report.letterPaper ? kLetterHeight : kA4Height;
  }
  std::string memory;
  cairo_surface_t *surface = nullptr;
  if (format == drawing::ImageFormat::kPng) {
    // The PNG surface knows nothing of the output path; its file is written further down, from the
    // encoded bytes.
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
  // cairo returns a surface in an error state rather than null, so the status has to be asked
  // before drawing.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return why;
  }
  cairo_t *cr = cairo_create(surface);
  Paint(cr, q, *theme, w, h);
  std::string why;
  // A cairo context keeps its first error, so one check after painting covers the drawing calls
  // before it.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (why.empty() && format == drawing::ImageFormat::kPng) {
    // EncodePng reads the pixel memory directly, so pending drawing must reach it first.
    cairo_surface_flush(surface);
    why = EncodePng(surface, &memory);
    // The file is opened after the encoding has succeeded, so a failed encoding doesn't truncate
    // an existing file.
    if (why.empty() && !q.outputPath.empty()) {
      FILE *file = std::fopen(q.outputPath.c_str(), "wb");
      if (!file || std::fwrite(memory.data(), 1, memory.size(), file) != memory.size())
        why = "the file could not be written";
      // Buffered bytes may reach the disk as late as the close, so its result counts as well.
      if (file && std::fclose(file) != 0) why = "the file could not be written";
    }
  }
  // Finishing writes the rest of an SVG or PDF, through Append or to the file. Until then memory
  // is incomplete and a late write error is not yet in the status, so the check and the move below
  // must follow it.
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
  // One pattern a line; the leak checker drops a leak when its allocation stack matches one of
  // them.
  return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\n"
         "leak:libharfbuzz\nleak:libcairo\nleak:libpixman\n";
}
// Quiet about them: the helper's standard error is the program's.
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
#endif
