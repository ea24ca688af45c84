// Ascii picture writer.
#include "graphics/output/ascii_bitmap.h"

#include "graphics/output/raster_bitmap.h"

// Walks the raster from row 0, turning each pixel into one character; in colour the pixel value
// indexes the digit table, so it must stay within 0..15.
void WriteAsciiBitmap(FILE *f) {
  static const char kHexDigit[] = "0123456789abcdef";
  for (int y = 0; y < gd.height; y++) {
    for (int x = 0; x < gd.width; x++) {
      const int c = RasterPixel(x, y);
      std::fputc(us.colorGraphics ? kHexDigit[c] : (c == 0 ? '#' : '-'), f);
    }
    std::fputc('\n', f);
  }
}
