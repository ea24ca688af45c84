// The turtle that runs vector strings: a pen-movement language of direction
// letters (U D L R E F G H) with counts and the prefixes B (move without
// drawing) and N (draw, then return), letters in either case.
#pragma once

// One pen movement of a vector string: the step of its direction letter
// (known false for any other letter, dx and dy then 0), how many steps
// (1 without digits), and whether the pen moves without drawing (blank) or
// draws and returns (back; never both).
struct TurtleStep {
  int dx = 0, dy = 0, count = 1;
  bool blank = false, back = false, known = false;
};

// Reads the movement at p into *step; returns where the next one starts, or
// nullptr at the end of the string (a prefix with no letter after it ends
// it too). Counts stop growing past ten thousand, so that a corrupt string
// cannot overflow the pen position.
const char *ReadTurtleStep(const char *p, TurtleStep *step);

// Runs the vector string s from (x, y) in the current colour; each count
// unit is one glyph-scale step. A letter that is not a direction is the
// error "Bad draw." (skipped, with its count, when the program goes on).
void DrawTurtle(const char *s, int x, int y);
// The vector string of character code c (32..255); "" for other codes.
const char *FontCharacter(int c);
