// The three looks: light (paper), dark (screen) and contrast (black on
// white and white on black only where it must, wide lines, for print and
// for weak eyes).
#include "graphics/cairo/themes.h"

#include "core/aspects.h"

namespace render {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1, with the opacity given apart: 0xff8000 becomes 1.0,
// about 0.502 and 0.0.
constexpr Rgba Hex(unsigned rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// The values are matched to the fields of Theme by position alone, so a field added or moved there
// has to be added or moved in each entry here. The order of the entries is also the order of
// ThemeNames.
const Theme kThemes[] = {
    {"light", Hex(0xfdfcf8), Hex(0x2b2b33), Hex(0x2b2b33, 0.28),
     {Hex(0xf6d5cc), Hex(0xdfe8cf), Hex(0xf3ecc4), Hex(0xd2e2f1)},
     {Hex(0xb83a26), Hex(0x4f7a28), Hex(0x9a7b0a), Hex(0x2a62a3)},
     Hex(0xf1efe8), Hex(0x1f2340), Hex(0xa23b72), Hex(0x2b2b33, 0.45), Hex(0x111111),
     {Hex(0x1f2340), Hex(0x8a4b08), Hex(0x2a6b55), Hex(0x6a3d9a)},
     Hex(0xd0312d), Hex(0x2a62c9), Hex(0xc98a00), Hex(0x6f7a86),
     Hex(0xe8e2cf), Hex(0xdde9f2), Hex(0x8a8470),
     {Hex(0xd0312d), Hex(0x2a62c9), Hex(0x2f8a3a), Hex(0x7a4ab5)}, 1.0},
    {"dark", Hex(0x14161f), Hex(0xe6e6ee), Hex(0xe6e6ee, 0.25),
     {Hex(0x4a2320), Hex(0x2a3a22), Hex(0x48421f), Hex(0x1f3047)},
     {Hex(0xff8a70), Hex(0x9fd67a), Hex(0xf2d46b), Hex(0x7fb5ff)},
     Hex(0x1c1f2b), Hex(0xf4f1e6), Hex(0xff8ac0), Hex(0xe6e6ee, 0.45), Hex(0xffffff),
     {Hex(0xf4f1e6), Hex(0xffc07a), Hex(0x8fe0c0), Hex(0xc7a6ff)},
     Hex(0xff5a55), Hex(0x5fa0ff), Hex(0xffc94a), Hex(0x9aa4b0),
     Hex(0x2c3140), Hex(0x171b26), Hex(0x6b7388),
     {Hex(0xff5a55), Hex(0x5fa0ff), Hex(0x6fd47a), Hex(0xc08cff)}, 1.0},
    {"contrast", Hex(0xffffff), Hex(0x000000), Hex(0x000000, 0.6),
     {Hex(0xffffff), Hex(0xffffff), Hex(0xffffff), Hex(0xffffff)},
     {Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0x000000)},
     Hex(0xffffff), Hex(0x000000), Hex(0xb00000), Hex(0x000000), Hex(0x000000),
     {Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0x000000)},
     Hex(0xc00000), Hex(0x0030c0), Hex(0x000000), Hex(0x404040),
     Hex(0xffffff), Hex(0xffffff), Hex(0x000000),
     {Hex(0xc00000), Hex(0x0030c0), Hex(0x000000), Hex(0x606060)}, 1.6},
};

}  // namespace

// Compares the whole name, case included, so "Dark" finds nothing. The pointer leads into the
// constant table and the caller must not free it.
const Theme *FindTheme(const std::string &name) {
  for (const Theme &t : kThemes)
    if (name == t.name) return &t;
  // Render turns this null into its message about an unknown theme.
  return nullptr;
}

std::vector<std::string> ThemeNames() {
  std::vector<std::string> names;
  for (const Theme &t : kThemes) names.push_back(t.name);
  return names;
}

// Sorts the aspects into four colour groups; in the light theme a trine gets 0x2a62c9 and a square
// 0xd0312d.
Rgba AspectColor(const Theme &t, int aspect) {
  switch (aspect) {
    case kConjunction: return t.conjunction;
    case kOpposition: case kSquare: case kSemisquare: case kSesquiquadrate: return t.hardAspect;
    case kTrine: case kSextile: return t.softAspect;
    // Takes the remaining aspects and also any number outside the range, so no aspect is refused.
    default: return t.minorAspect;
  }
}

}  // namespace render
