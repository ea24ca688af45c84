// X11 bitmap writer.
#include "graphics/output/x11_bitmap.h"

#include <cctype>
#include <cstring>

#include "graphics/output/raster_bitmap.h"

namespace {

constexpr char kWidthLine[] = "#define %s_width %d\n";
constexpr char kHeightLine[] = "#define %s_height %d\n";
constexpr char kArrayStart[] = "static %s %s_bits[] = {";
constexpr char kArrayEnd[] = "};\n";

constexpr int kBlack = 0;
constexpr int kWhite = 15;

// Black: colour 0; with reversed colours anything but white.
bool IsBlack(int color) { return us.reverseColors ? color != kWhite : color == kBlack; }

}  // namespace

// Works on the text after the last slash, so "out/2nd.wheel.xbm" becomes "2nd" and then "_2nd", as
// a C identifier cannot start with a digit. A null or empty name gives "_".
std::string X11BitmapName(const char *fileName) {
  const char *base = fileName ? fileName : "";
  if (const char *slash = std::strrchr(base, '/')) base = slash + 1;
  std::string name(base);
  // The cut is at the first dot, but a leading dot is kept: ".chart.xbm" ends as "_chart_xbm".
  const size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (char &c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(0, "_");
  return name;
}

void WriteX11Bitmap(FILE *f, char mode) {
  const std::string name = X11BitmapName(gd.fileName);
  const bool wide = mode == 'V';
  const int bits = wide ? 16 : 8;
  const int perLine = mode == 'N' ? 12 : mode == 'C' ? 15 : 11;
  const char *prefix = mode == 'N' ? "  " : mode == 'C' ? " " : "";
  std::fprintf(f, kWidthLine, name.c_str(), gd.width);
  std::fprintf(f, kHeightLine, name.c_str(), gd.height);
  std::fprintf(f, kArrayStart, wide ? "short" : "char", name.c_str());
  long item = 0;
  for (int y = 0; y < gd.height; y++) {
    // Each row starts a new item: a width of 10 takes two 8-bit items, the second with its upper
    // six bits left 0.
    for (int x = 0; x < gd.width; x += bits) {
      unsigned value = 0;
      // The leftmost pixel goes into the lowest bit, so black at only the first and third pixels
      // gives 0x05.
      for (int i = 0; i < bits && x + i < gd.width; i++)
        if (IsBlack(RasterPixel(x + i, y))) value |= 1u << i;
      if (item > 0) std::fputc(',', f);
      // The count runs on across rows, so line breaks in the text do not mark bitmap rows.
      if (item % perLine == 0) std::fprintf(f, "\n%s", prefix);
      if (mode == 'N') std::fputc(' ', f);
      std::fprintf(f, wide ? "0x%04x" : "0x%02x", value);
      item++;
    }
  }
  std::fputs(kArrayEnd, f);
}
