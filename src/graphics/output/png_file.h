// PNG files through libpng: a 4-bit palette image with the 16 colours of the
// chart.
#pragma once

#include <cstdio>

// Writes the whole in-memory bitmap; false when libpng reports an error.
bool WritePngBitmap(FILE *f);
