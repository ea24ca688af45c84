// The turtle that runs vector strings: a pen-movement language of direction
// letters (U D L R E F G H) with counts and the prefixes B (move without
// drawing) and N (draw, then return), letters in either case.
#pragma once

// Runs the vector string s from (x, y) in the current colour; each count
// unit is one glyph-scale step. A letter that is not a direction is the
// error "Bad draw." (skipped, with its count, when the program goes on).
void DrawTurtle(const char *s, int x, int y);
// The vector string of character code c (32..255); "" for other codes.
const char *FontCharacter(int c);
