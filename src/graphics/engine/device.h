// The drawing device of the graphic charts: what is drawn on (the output
// kind and its back end), the chart's size in units, the scales, the colour
// roles and the in-memory bitmap that bitmap files are written from. One
// instance lives for the whole program; a graphics request fills it on entry.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/settings.h"

// Where the primitives draw.
enum OutputKind { kOutputScreen = 0, kOutputBitmap, kOutputPostScript, kOutputMetafile, kOutputSvg };

// The symbols a device may draw with a font of its own.
enum GlyphKind { kGlyphSign, kGlyphHouse, kGlyphObject, kGlyphAspect };

// The operations one back end supplies. A null entry means the device-free
// form of the primitive is used (lines walked point by point, ellipses drawn
// as chords, big points as five points).
struct DeviceBackEnd {
  void (*point)(int x, int y);                         // one unit in the current colour
  void (*block)(int x1, int y1, int x2, int y2);       // filled rectangle, corners included
  void (*line)(int x1, int y1, int x2, int y2, int skip);
  void (*ellipse)(int x1, int y1, int x2, int y2);
  void (*bigPoint)(int x, int y);
  void (*colorChanged)(int color);                     // told after each SetDrawColor
  void (*box)(int x1, int y1, int x2, int y2);         // one-unit frame; null: four blocks
  // With device fonts (_YXf): text whose first cell's top-left is (x, y) at
  // scale k, and the symbol n of a kind centred at (x, y). False when the
  // device has no font character for it: the vector font draws it then.
  bool (*text)(const char *s, int x, int y, int k);
  bool (*glyph)(GlyphKind kind, int n, int x, int y);
};

// Colour roles and the working colour tables that charts draw with; filled
// by ResolveGraphicColors from the tables of the reference data.
struct GraphicColors {
  int background;        // behind everything
  int foreground;        // lines and glyphs of the chart itself
  int frame;             // info text, border, grid lines
  int dim;               // secondary lines
  int general[9];        // working copy of the nine general colours
  int rainbow[8];        // working copy of the rainbow colours 1..7
  int element[4];        // fire, earth, air, water
  int aspect[kAspectCount + 3];   // aspects 1..18 (and the parallels 19, 20 as 1, 2)
  int object[kObjectCount];       // every object
};

struct GraphicsDevice {
  OutputKind output = kOutputScreen;         // the output kind of this request
  const DeviceBackEnd *backEnd = nullptr; // the back end the primitives route to
  bool fileOutput;            // bitmap, PostScript or metafile
  bool encapsulated;          // PostScript: encapsulated (_Xp) rather than a page (_Xp0)
  int width;                  // W: chart width in units
  int height;                 // H: chart height in units
  int glyphScale = 2;           // _Xs / 100 (1..4), times the file factor for PostScript/metafiles
  int textScale = 1;           // 1 screen and bitmap, 11 PostScript, 12 metafiles
  int penWidth = 10;           // 10: PostScript and metafile line width
  int scalePercent = 200;           // working copy of _Xs (multiplied for PostScript/metafiles)
  int color = -1;           // current colour 0..15, -1 before the first selection
  int screenOffsetX;          // added to every coordinate on the screen
  int screenOffsetY;
  int turtleX, turtleY;       // pen position while a vector string runs
  int mode;                   // graphic chart mode 1..14, 0 not chosen
  bool regionNamesListed;     // _XP0: the map's region names went to the console already
  // In-memory bitmap: four bits per pixel, even x in the high nibble.
  uint8_t *bitmap;            // the rows held, top to bottom
  int32_t stride;             // bytes per row: (W + 1) / 2
  int32_t bandRows;           // rows held when banded; 0 when the whole chart is held
  int32_t bandTop;            // chart row of the first row held
  long bitmapMemoryLimit = 16L * 1024 * 1024;     // largest bitmap buffer we ask for, bytes (forces bands)
  // Output file.
  FILE *file;                 // the open graphics file, null when none
  const char *fileName;       // its name as the user gave it (kept for the whole output)
  GraphicColors colors;       // colour roles and working tables
};

extern GraphicsDevice gd;

// 8-bit RGB of each colour index, used by files.
extern const uint8_t kRgbColor[kColorCount][3];
// 6-bit palette the screen is programmed with.
extern const uint8_t kScreenPalette[kColorCount][3];

// Recomputes the colour roles and the working colour tables from _Xr and _Xm.
void ResolveGraphicColors();

// Puts the device state back to its start-up value.
void ResetGraphicsDevice();
