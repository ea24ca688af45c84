// Pictures the program wrote, read back through netpbm's or ImageMagick's
// own readers so that a test checks the file as another program sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture read by another program: width, height and RGB triples.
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

// Any picture ImageMagick reads, as 8-bit RGB; an empty picture when it
// fails.
Picture ReadPictureByImageMagick(const std::string &file);

// The width and height ImageMagick's identify gives a file, as "WxH" (or
// what identify said instead).
std::string IdentifiedSize(const std::string &file);

// The RGB triple of a palette colour, comparable with Picture::At.
std::vector<uint8_t> Rgb(int color);

// Pixels of a palette colour in the rectangle x1..x2, y1..y2, corners
// included.
int CountIn(const Picture &pic, int x1, int y1, int x2, int y2, int color);

// Pixels of a palette colour within reach units of (x, y) on both axes.
int CountNear(const Picture &pic, int x, int y, int reach, int color);

// Pixels of a palette colour in the whole picture.
int CountColor(const Picture &pic, int color);
