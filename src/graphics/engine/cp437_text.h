// Text for the vector font, whose characters follow code page 437: UTF-8
// text (names and places as typed) is read character by character and each
// character taken to its code page 437 code.
#pragma once

// The code page 437 code (32..255) of the character at *p, and *p moved past
// it; 0 at the end of the text. A UTF-8 character the code page lacks gives
// '?'; a byte that starts no UTF-8 character (the program's own degree mark
// 248) stands for itself.
int NextCp437Char(const char **p);
// The number of characters NextCp437Char reads from s.
int Cp437Length(const char *s);
// The Unicode code point of code page 437 code c (32..255); other codes
// give themselves.
int Cp437ToUnicode(int c);
