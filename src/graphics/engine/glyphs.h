// The chart symbols drawn as vector strings, centred on a point.
#pragma once

// Sign 1..12.
void DrawSignGlyph(int sign, int x, int y);
// House number 1..12.
void DrawHouseNumber(int house, int x, int y);
// Object 0..115 in its own colour; stars are labelled by their name. Nothing
// at all with the labels off (_Xl).
void DrawObjectGlyph(int obj, int x, int y);
// Aspect 1..18 (the parallels with _gp).
void DrawAspectGlyph(int aspect, int x, int y);
