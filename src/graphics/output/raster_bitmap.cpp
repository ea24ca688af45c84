// Drawing into the in-memory bitmap, band by band.
#include "graphics/output/raster_bitmap.h"

#include <algorithm>

namespace {

// First held chart row and the row after the last one.
int FirstRow() { return gd.bandRows ? gd.bandTop : 0; }
int EndRow() { return gd.bandRows ? std::min(gd.bandTop + gd.bandRows, gd.height) : gd.height; }

void Store(int x, int y, int color) {
  uint8_t &b = gd.bitmap[static_cast<long>(y - FirstRow()) * gd.stride + (x >> 1)];
  const uint8_t c = static_cast<uint8_t>(color & 0x0F);
  b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | c) : static_cast<uint8_t>((b & 0x0F) | (c << 4));
}

// Points off the chart land on its edge.
void RasterPoint(int x, int y) {
  x = std::clamp(x, 0, gd.width - 1);
  y = std::clamp(y, 0, gd.height - 1);
  if (y < FirstRow() || y >= EndRow() || gd.color < 0) return;
  Store(x, y, gd.color);
}

void RasterBlock(int x1, int y1, int x2, int y2) {
  if (gd.color < 0) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, gd.width - 1);
  y1 = std::max(y1, FirstRow());
  y2 = std::min(y2, EndRow() - 1);
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) Store(x, y, gd.color);
}

}  // namespace

const DeviceBackEnd kRasterBackEnd = {RasterPoint, RasterBlock, nullptr, nullptr, nullptr,
                                       nullptr,     nullptr,     nullptr, nullptr};
