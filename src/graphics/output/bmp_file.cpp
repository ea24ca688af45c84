// Windows BMP writer.
#include "graphics/output/bmp_file.h"

#include <algorithm>
#include <cstdint>

#include "graphics/output/raster_bitmap.h"

namespace {

// Writes a BMP in one go or band by band. The band that reaches the bottom of the chart emits the
// headers, sized for the whole picture, and every call then appends its own rows. Bands must
// therefore arrive from bottom to top. Integers go out low byte first whatever the host's byte
// order.
constexpr int kHeaderBytes = 54;
constexpr int kInfoHeaderBytes = 40;

void Put16(FILE *f, unsigned v) {
  std::fputc(v & 0xFF, f);
  std::fputc((v >> 8) & 0xFF, f);
}
void Put32(FILE *f, uint32_t v) {
  Put16(f, v & 0xFFFF);
  Put16(f, v >> 16);
}

}  // namespace

void WriteBmpBand(FILE *f) {
  const bool color = us.colorGraphics;
  const int W = gd.width, H = gd.height;
  // Rows are padded to four bytes: 100 pixels take 52 bytes in colour and 16 in monochrome.
  const uint32_t rowBytes = 4u * (((W - 1) >> (color ? 3 : 5)) + 1);
  const uint32_t paletteBytes = color ? 64 : 8;
  const int top = gd.bandRows ? gd.bandTop : 0;
  // The band at the bottom may be shorter than the others.
  const int rows = gd.bandRows ? std::min(gd.bandRows, H - gd.bandTop) : H;
  if (top + rows >= H) {
    std::fputs("BM", f);
    Put32(f, kHeaderBytes + paletteBytes + rowBytes * static_cast<uint32_t>(H));
    Put32(f, 0);
    Put32(f, kHeaderBytes + paletteBytes);
    Put32(f, kInfoHeaderBytes);
    Put32(f, static_cast<uint32_t>(W));
    Put32(f, static_cast<uint32_t>(H));
    Put16(f, 1);
    Put16(f, color ? 4 : 1);
    for (int i = 0; i < 6; i++) Put32(f, 0);
    if (color) {
      for (int i = 0; i < kColorCount; i++) {
        // BMP palette entries are stored blue, green, red, zero.
        std::fputc(kRgbColor[i][2], f);
        std::fputc(kRgbColor[i][1], f);
        std::fputc(kRgbColor[i][0], f);
        std::fputc(0, f);
      }
    } else {
      Put32(f, 0);
      Put32(f, 0x00FFFFFF);
    }
  }
  // Pixels in 32-bit groups, written as four bytes in display order.
  for (int r = rows - 1; r >= 0; r--) {
    for (uint32_t byte = 0; byte < rowBytes; byte++) {
      unsigned v = 0;
      if (color) {
        for (int i = 0; i < 2; i++) {
          const int x = static_cast<int>(byte * 2) + i;
          // The left pixel takes the high bits: 3 then 10 gives 0x3A. Padding is 0.
          v = (v << 4) | (x < W ? static_cast<unsigned>(RasterPixel(x, r)) : 0u);
        }
      } else {
        for (int i = 0; i < 8; i++) {
          const int x = static_cast<int>(byte * 8) + i;
          v = (v << 1) | (x < W && RasterPixel(x, r) != 0 ? 1u : 0u);
        }
      }
      std::fputc(static_cast<int>(v), f);
    }
  }
}
