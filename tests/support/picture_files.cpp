/*
 * Reads picture files through command-line converters and counts pixels by palette colour.
 * ReadPicture and ReadPictureByImageMagick differ in the command they build; ReadPixmapFrom runs
 * it and parses the pixmap that comes back. The counting functions all end in CountIn, which
 * compares Picture::At with Rgb.
 */
#include "support/picture_files.h"

#include <cstdio>

#include "graphics/engine/device.h"

namespace {

// A binary portable pixmap of maxval 255 from a reader's standard output.
Picture ReadPixmapFrom(const std::string &command) {
  Picture p;
  FILE *f = popen(command.c_str(), "r");
  if (f == nullptr) return p;
  int maxval = 0;
  if (std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &maxval) == 3 && maxval == 255) {
    // One whitespace byte separates maxval from the pixels. fscanf stops in front of it, and
    // leaving it there would shift every colour by a byte.
    std::fgetc(f);
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    // A short read empties rgb but leaves width and height set, so an empty rgb is the sign of
    // failure.
    if (std::fread(p.rgb.data(), 1, p.rgb.size(), f) != p.rgb.size()) p.rgb.clear();
  }
  pclose(f);
  return p;
}

}  // namespace

Picture ReadPicture(const std::string &file) {
  const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
  // ppmtoppm: a two-colour file comes out of the reader as a bitmap (PBM).
  return ReadPixmapFrom((png ? "pngtopnm '" : "bmptopnm '") + file +
                        "' 2>/dev/null | ppmtoppm 2>/dev/null");
}

Picture ReadPictureByImageMagick(const std::string &file) {
  return ReadPixmapFrom("convert '" + file + "' -depth 8 ppm:- 2>/dev/null");
}

std::string IdentifiedSize(const std::string &file) {
  const std::string command = "identify -format '%wx%h' '" + file + "' 2>&1";
  FILE *p = popen(command.c_str(), "r");
  char buf[256] = "";
  if (p == nullptr) return buf;
  // Just the first line of the answer is kept, which may be an error message because standard
  // error is merged in.
  if (!std::fgets(buf, sizeof buf, p)) buf[0] = '\0';
  pclose(p);
  return buf;
}

std::vector<uint8_t> Rgb(int color) {
  return {kRgbColor[color][0], kRgbColor[color][1], kRgbColor[color][2]};
}

int CountIn(const Picture &pic, int x1, int y1, int x2, int y2, int color) {
  const std::vector<uint8_t> rgb = Rgb(color);
  int n = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) n += pic.At(x, y) == rgb;
  return n;
}

// A reach of 2 covers 5 by 5 pixels. The square must lie inside the picture, as At does not check
// its coordinates.
int CountNear(const Picture &pic, int x, int y, int reach, int color) {
  return CountIn(pic, x - reach, y - reach, x + reach, y + reach, color);
}

int CountColor(const Picture &pic, int color) {
  return CountIn(pic, 0, 0, pic.width - 1, pic.height - 1, color);
}
