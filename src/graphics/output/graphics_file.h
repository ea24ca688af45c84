// Naming, opening and finishing every graphics output file. A regular file
// is written under a temporary name beside it and renamed into place only
// when it is complete, so that a failed output never leaves a half-written
// file behind.
#pragma once

// Opens the file named by _Xo, or asks for a name until one can be created;
// false when file output is disallowed (_0o).
bool OpenGraphicsFile();
// Writes the bitmap (or the band) just drawn; closes the file after the last
// band. False after a write failure, which is reported as an error.
bool FinishOutput();
// The format letter the open bitmap file is written in: the _Xb letter, or
// 'P' (PNG) for that letter or a name ending in ".png".
char BitmapFileFormat();
// Throws away a file that is still open (a request abandoned part-way).
void AbandonGraphicsFile();
