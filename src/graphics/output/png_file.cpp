// PNG writer.
#include "graphics/output/png_file.h"

#include <png.h>

#include <csetjmp>

#include "graphics/output/raster_bitmap.h"

bool WritePngBitmap(FILE *f) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(gd.width), static_cast<png_uint_32>(gd.height),
               4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[kColorCount];
  for (int i = 0; i < kColorCount; i++) {
    palette[i].red = kRgbColor[i][0];
    palette[i].green = kRgbColor[i][1];
    palette[i].blue = kRgbColor[i][2];
  }
  png_set_PLTE(png, info, palette, kColorCount);
  png_write_info(png, info);
  // The in-memory layout is already PNG's: two pixels per byte, left pixel in
  // the high nibble; the nibble beyond an odd width is never drawn, so zero.
  for (int y = 0; y < gd.height; y++) png_write_row(png, gd.bitmap + static_cast<long>(y) * gd.stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
