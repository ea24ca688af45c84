// Ascii pictures: one text line per row, one character per pixel, the form of
// the bmtoa tool ('#' black, '-' other) in monochrome and a hexadecimal
// colour digit per pixel in colour.
#pragma once

#include <cstdio>

void WriteAsciiBitmap(FILE *f);
