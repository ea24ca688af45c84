#include "support/picture_files.h"

#include <cstdio>

#include "graphics/engine/device.h"

Picture ReadPicture(const std::string &file) {
  Picture p;
  const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
  const std::string command = (png ? "pngtopnm '" : "bmptopnm '") + file + "' 2>/dev/null";
  FILE *f = popen(command.c_str(), "r");
  if (f == nullptr) return p;
  int maxval = 0;
  if (std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &maxval) == 3 && maxval == 255) {
    std::fgetc(f);
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    if (std::fread(p.rgb.data(), 1, p.rgb.size(), f) != p.rgb.size()) p.rgb.clear();
  }
  pclose(f);
  return p;
}

std::vector<uint8_t> Rgb(int color) {
  return {kRgbColor[color][0], kRgbColor[color][1], kRgbColor[color][2]};
}
