// The turtle executor of the vector strings.
#include "graphics/engine/vector_strings.h"

#include <cctype>

#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/vector_font.h"

namespace {

// Vector strings are drawn one movement at a time: one function reads a movement and returns where
// the next begins, and the drawing loop applies it until it gets a null pointer. The pen position
// lives in the shared device state, so it stays where the last movement left it.
constexpr char kBadDraw[] = "Bad draw.";
// Counts are glyph-sized; this bound only keeps a corrupt string from
// overflowing the pen position.
constexpr int kLargestCount = 10000;

// The step of a direction letter; false for any other letter.
bool Direction(char c, int *dx, int *dy) {
  // Screen y grows downwards, and a diagonal moves a full step on both axes: E3 goes 3 right and 3
  // up.
  switch (c) {
    case 'U': *dx = 0; *dy = -1; return true;
    case 'D': *dx = 0; *dy = 1; return true;
    case 'L': *dx = -1; *dy = 0; return true;
    case 'R': *dx = 1; *dy = 0; return true;
    case 'E': *dx = 1; *dy = -1; return true;
    case 'F': *dx = 1; *dy = 1; return true;
    case 'G': *dx = -1; *dy = 1; return true;
    case 'H': *dx = -1; *dy = -1; return true;
    default: return false;
  }
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

const char *ReadTurtleStep(const char *p, TurtleStep *step) {
  *step = TurtleStep();
  if (!*p) return nullptr;
  char c = Upper(*p++);
  if (c == 'B') {
    step->blank = true;
    if (!*p) return nullptr;
    c = Upper(*p++);
  }
  if (c == 'N') {
    // B wins over N and must come first: in NBU the B is read as the movement's letter, which is
    // unknown.
    step->back = !step->blank;
    if (!*p) return nullptr;
    c = Upper(*p++);
  }
  int count = 0;
  bool digits = false;
  while (*p >= '0' && *p <= '9') {
    // The bound is tested before the digit is added, so a count can reach 99999 but no more.
    if (count < kLargestCount) count = count * 10 + (*p - '0');
    digits = true;
    p++;
  }
  step->count = digits ? count : 1;
  step->known = Direction(c, &step->dx, &step->dy);
  return p;
}

void DrawTurtle(const char *s, int x, int y) {
  gd.turtleX = x;
  gd.turtleY = y;
  TurtleStep step;
  for (const char *p = ReadTurtleStep(s, &step); p; p = ReadTurtleStep(p, &step)) {
    if (!step.known) {
      PrintError(kBadDraw);
      continue;
    }
    const int length = step.count * gd.glyphScale;
    const int nx = gd.turtleX + step.dx * length, ny = gd.turtleY + step.dy * length;
    if (!step.blank) DrawLine(gd.turtleX, gd.turtleY, nx, ny, 0);
    // After N the pen stays put, so in NU3R2 the R starts from the same point as the U.
    if (!step.back) {
      gd.turtleX = nx;
      gd.turtleY = ny;
    }
  }
}

const char *FontCharacter(int c) {
  if (c < 32 || c > 255) return "";
  return kVectorFont[c - 32];
}
