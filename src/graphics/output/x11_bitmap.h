// X11 bitmap files in three densities: n (normal), c (compacted) and v (very
// compact, 16-bit items). A bit is set for a black pixel.
#pragma once

#include <cstdio>
#include <string>

// The C identifier the bitmap is declared under: the file's base name without
// its extension, other characters than letters and digits made '_'.
std::string X11BitmapName(const char *fileName);
// Writes the whole in-memory bitmap in mode 'N', 'C' or 'V'.
void WriteX11Bitmap(FILE *f, char mode);
