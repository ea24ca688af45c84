// Naming, opening and finishing every graphics output file. A regular file
// is written under a temporary name beside it and renamed into place only
// when it is complete, so that a failed output never leaves a half-written
// file behind.
#pragma once

// Opens the file named by _Xo, or asks for a name until one can be created;
// false when file output is disallowed (_0o).
bool OpenGraphicsFile();
// Sets the back end of the open file's output kind; a bitmap whose format
// is SVG (_Xbs, or a name ending in ".svg") becomes an SVG drawing.
void ChooseFileBackEnd();
// Writes what a vector file holds before the drawing (PostScript prologue,
// metafile header, SVG root) and scales the working size for its units;
// false when the output cannot be started.
bool BeginFileDrawing();
// Writes the bitmap (or the band) just drawn; closes the file after the last
// band. False after a write failure, which is reported as an error.
bool FinishOutput();
// The format letter the open bitmap file is written in: the _Xb letter, or
// 'P' (PNG) for that letter or a name ending in ".png", 'S' (SVG) likewise
// for ".svg".
char BitmapFileFormat();
// Throws away a file that is still open (a request abandoned part-way).
void AbandonGraphicsFile();
