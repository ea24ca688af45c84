// Device state and colour roles of the graphic charts.
#include "graphics/engine/device.h"

#include "calc/tables.h"

// Static storage zeroes every member that has no initializer in the struct, so the pointers, sizes
// and flags start null, 0 or false.
GraphicsDevice gd;

const uint8_t kRgbColor[kColorCount][3] = {
    {0, 0, 0},       {127, 0, 0},     {0, 127, 0},     {127, 127, 0},
    {0, 0, 127},     {127, 0, 127},   {0, 127, 127},   {191, 191, 191},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Same index order as kRgbColor but in the range 0..63, and not a plain rescaling: index 3 is 42,
// 21, 0 here and 127, 127, 0 there.
const uint8_t kScreenPalette[kColorCount][3] = {
    {0, 0, 0},    {42, 0, 0},   {0, 42, 0},   {42, 21, 0},  {0, 0, 42},   {42, 0, 42},
    {0, 42, 42},  {42, 42, 42}, {21, 21, 21}, {63, 21, 21}, {21, 63, 21}, {63, 63, 21},
    {21, 21, 63}, {63, 21, 63}, {21, 63, 63}, {63, 63, 63},
};

// Works from the settings and the reference tables, so it has to run again after either changes
// and after ResetGraphicsDevice, which zeroes gd.colors.
void ResolveGraphicColors() {
  GraphicColors &c = gd.colors;
  const bool rev = us.reverseColors;
  c.background = generalColor[rev ? 1 : 0];
  c.foreground = generalColor[rev ? 0 : 1];
  if (us.colorGraphics) {
    c.frame = generalColor[rev ? 3 : 2];
    c.dim = generalColor[rev ? 2 : 3];
  } else {
    c.frame = c.dim = c.foreground;
  }
  // Monochrome: every working colour is the foreground.
  auto pick = [&](int color) { return us.colorGraphics ? color : c.foreground; };
  for (int i = 0; i < 9; i++) c.general[i] = pick(generalColor[i]);
  for (int i = 0; i < 8; i++) c.rainbow[i] = pick(rainbowColor[i]);
  for (int i = 0; i < 4; i++) c.element[i] = pick(elementColor[i]);
  c.aspect[0] = c.foreground;
  for (int i = 1; i <= kAspectCount; i++) c.aspect[i] = pick(aspectColor[i]);
  // Copied after the loop, so the two extra slots already carry the monochrome choice.
  c.aspect[kAspectCount + 1] = c.aspect[1];
  c.aspect[kAspectCount + 2] = c.aspect[2];
  for (int i = 0; i < kObjectCount; i++) c.object[i] = pick(objectColor[i]);
}

// Only overwrites the struct: an open file or a held bitmap must be released first, as the
// pointers to them are lost here.
void ResetGraphicsDevice() { gd = GraphicsDevice{}; }
