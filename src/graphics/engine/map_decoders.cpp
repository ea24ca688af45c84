// Decoders of the world map and constellation paths.
#include <cctype>
#include <cstdlib>

#include "text/text_output.h"
#include "graphics/engine/map_data.h"

namespace {

constexpr char kBadDraw[] = "Bad draw.";
constexpr int kGridDeclination = 10;  // U and D stop at co-declinations divisible by this
constexpr int kGridRightAscension = 15;  // L and R stop at map x divisible by this

// Value of the digits s[0..n-1].
int Digits(const char *s, int n) {
  int v = 0;
  for (int i = 0; i < n; i++) v = v * 10 + (s[i] - '0');
  return v;
}

bool AllDigits(const char *s, int n) {
  for (int i = 0; i < n; i++)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Floor modulo, for grid lines at negative coordinates.
int Mod(int a, int m) { return ((a % m) + m) % m; }

}  // namespace

bool DecodeWorldRecord(int record, WorldPath *out) {
  if (record < 0 || record >= kWorldMapRecords) return false;
  const WorldMapRecord &r = kWorldMap[record];
  // "+LLL+BB"
  if (!*r.start || (r.start[0] != '+' && r.start[0] != '-') || !AllDigits(r.start + 1, 3) ||
      (r.start[4] != '+' && r.start[4] != '-') || !AllDigits(r.start + 5, 2))
    return false;
  int x = Digits(r.start + 1, 3) * (r.start[0] == '-' ? -1 : 1);
  int y = Digits(r.start + 5, 2) * (r.start[4] == '-' ? -1 : 1);
  out->points.clear();
  out->points.push_back({x, y, false});
  for (const char *p = r.path; *p; p++) {
    // x grows westward, y northward.
    int dx = 0, dy = 0;
    switch (*p) {
      case 'L': dx = 1; break;
      case 'R': dx = -1; break;
      case 'U': dy = 1; break;
      case 'D': dy = -1; break;
      case 'H': dx = 1; dy = 1; break;
      case 'E': dx = -1; dy = 1; break;
      case 'G': dx = 1; dy = -1; break;
      case 'F': dx = -1; dy = -1; break;
      default: continue;
    }
    x += dx;
    y += dy;
    out->points.push_back({x, y, true});
  }
  out->colorDigit = std::isdigit(static_cast<unsigned char>(r.label[0])) ? r.label[0] - '0' : 0;
  out->name = *r.label ? r.label + 1 : "";
  return true;
}

bool DecodeConstellation(int number, ConstellationPath *out) {
  if (number < 1 || number > kConstellationCount) return false;
  const char *s = kConstellations[number];
  // Two label digits, HHMM, a sign and two digits.
  if (!AllDigits(s, 6) || (s[6] != '+' && s[6] != '-') || !AllDigits(s + 7, 2)) return false;
  out->labelX = s[0] - '0';
  out->labelY = s[1] - '0';
  int x = 360 - (15 * Digits(s + 2, 2) + Digits(s + 4, 2));
  int y = 90 - Digits(s + 7, 2) * (s[6] == '-' ? -1 : 1);
  out->points.clear();
  out->points.push_back({x, y, false});
  bool blank = false;
  for (const char *p = s + 9; *p;) {
    const char c = *p++;
    if (c == 'b') {
      blank = true;
      continue;
    }
    int count = 0;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*p)) && count < 1000) {
      count = count * 10 + (*p++ - '0');
      digits = true;
    }
    if (!digits) count = 1;
    int dx = 0, dy = 0;
    switch (c) {
      // To the next grid line; a whole grid step from one already on it.
      case 'U': dy = -1; count = Mod(y, kGridDeclination) ? Mod(y, kGridDeclination) : kGridDeclination; break;
      case 'D': dy = 1; count = kGridDeclination - Mod(y, kGridDeclination); break;
      case 'L': dx = -1; count = Mod(x, kGridRightAscension) ? Mod(x, kGridRightAscension) : kGridRightAscension; break;
      case 'R': dx = 1; count = kGridRightAscension - Mod(x, kGridRightAscension); break;
      case 'u': dy = -1; break;
      case 'd': dy = 1; break;
      case 'l': dx = -1; break;
      case 'r': dx = 1; break;
      default:
        PrintError(kBadDraw);
        blank = false;
        continue;
    }
    // One point per degree, as the drawing steps.
    for (int i = 0; i < count; i++) {
      x += dx;
      y += dy;
      out->points.push_back({x, y, !blank});
    }
    blank = false;
  }
  return true;
}
