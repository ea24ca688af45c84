// Pictures the program wrote, read back through netpbm's own readers so that
// a test checks the file as another program sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture read by netpbm: width, height and RGB triples.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::vector<uint8_t> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// A BMP or PNG file (told apart by its ".png" suffix) read by netpbm's reader
// for the format; an empty picture when the reader fails.
Picture ReadPicture(const std::string &file);

// The RGB triple of a palette colour, comparable with Picture::At.
std::vector<uint8_t> Rgb(int color);
