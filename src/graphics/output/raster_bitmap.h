// The in-memory bitmap as a drawing device: four bits per pixel, two pixels
// per byte (even x in the high nibble), holding all rows of the chart or one
// band of them (device state of graphics/engine/device.h).
#pragma once

#include <cstdint>

#include "graphics/engine/device.h"

extern const DeviceBackEnd kRasterBackEnd;

// Colour index of pixel x of the held row r (0 = the first row held).
inline int RasterPixel(int x, int r) {
  const uint8_t b = gd.bitmap[static_cast<long>(r) * gd.stride + (x >> 1)];
  return (x & 1) ? (b & 0x0F) : (b >> 4);
}
