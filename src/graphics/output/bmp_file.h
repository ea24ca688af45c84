// Windows BMP files: four bits per pixel with the 16-colour palette, or one
// bit per pixel in monochrome; rows stored bottom first.
#pragma once

#include <cstdio>

// Writes the rows held in the in-memory bitmap: the header and palette first
// when this is the bottom band (or the whole chart), then the rows from the
// lowest upward.
void WriteBmpBand(FILE *f);
