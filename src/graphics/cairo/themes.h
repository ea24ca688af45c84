// The looks of the themed renderer: colours of every part of a picture.
#pragma once

#include <string>
#include <vector>

namespace render {

struct Rgba {
  double r, g, b, a;
};

struct Theme {
  const char *name;
  Rgba background;
  Rgba ink;          // rings, glyphs, text
  Rgba faint;        // minor ticks, cusp lines, grid lines
  Rgba signFill[4];  // the sign band by element: fire, earth, air, water
  Rgba signInk[4];   // the sign glyphs by element
  Rgba houseFill;    // the house band
  Rgba planet;       // object glyphs
  Rgba retrograde;   // glyphs and labels of objects moving backwards
  Rgba leader;       // leader lines from the glyph to its degree
  Rgba angle;        // the axes and their labels
  Rgba ringInk[4];   // the title and degree labels of rings 1..4
  Rgba hardAspect;   // opposition, square, semisquare, sesquiquadrate
  Rgba softAspect;   // trine, sextile
  Rgba conjunction;
  Rgba minorAspect;  // the rest
  Rgba land, sea, coast;
  Rgba mapLine[4];   // astro-graph lines: rising, culminating, setting, anti-culminating
  double lineScale;  // line widths times this
};

// The theme of a name (light, dark, contrast); null for any other.
const Theme *FindTheme(const std::string &name);
// The names of the themes, in the order the help lists them.
std::vector<std::string> ThemeNames();
// The colour of aspect 1..18 in a theme.
Rgba AspectColor(const Theme &t, int aspect);

}  // namespace render
