// The vector-string turtle, the glyph tables with their fine strings and
// glyph choices, and the vector font.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyph_tables.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/vector_font.h"
#include "graphics/engine/vector_strings.h"
#include "graphics/output/raster_bitmap.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A cleared 64 x 64 surface at the given glyph scale, drawing in colour 9.
class Surface {
 public:
  explicit Surface(int scale) : buffer_(32 * 64) {
    gd = GraphicsDevice{};
    gd.output = kOutputBitmap;
    gd.backEnd = &kRasterBackEnd;
    gd.width = gd.height = 64;
    gd.stride = 32;
    gd.bitmap = buffer_.data();
    gd.glyphScale = scale;
    for (int &c : gd.colors.object) c = 9;
    SetDrawColor(9);
  }
  ~Surface() { gd = GraphicsDevice{}; }
  Pixels Set() const {
    Pixels p;
    for (int y = 0; y < 64; y++)
      for (int x = 0; x < 64; x++)
        if (RasterPixel(x, y)) p.insert({x, y});
    return p;
  }

 private:
  std::vector<uint8_t> buffer_;
};

Pixels Turtle(const char *s, int scale, int x = 32, int y = 32) {
  Surface surface(scale);
  DrawTurtle(s, x, y);
  return surface.Set();
}

Pixels Glyph(int scale, void (*draw)(int, int, int), int index) {
  Surface surface(scale);
  draw(index, 32, 32);
  return surface.Set();
}

Pixels Row(int y, int from, int to) {
  Pixels p;
  for (int x = from; x <= to; x++) p.insert({x, y});
  return p;
}
Pixels Column(int x, int from, int to) {
  Pixels p;
  for (int y = from; y <= to; y++) p.insert({x, y});
  return p;
}
Pixels Union(Pixels a, const Pixels &b) {
  a.insert(b.begin(), b.end());
  return a;
}

class GlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeSettings();
    InitializeTables();
  }
};

struct TurtleCase {
  const char *id;
  const char *s;
  int scale;
  Pixels expected;  // worked by hand; the pen starts at (32, 32)
};

TEST_F(GlyphTest, TurtleDialect) {
  const TurtleCase cases[] = {
      {"U0 at scale 2 is one point", "U0", 2, {{32, 32}}},
      {"N returns to the start", "NR4D2", 1, Union(Row(32, 32, 36), Column(32, 32, 34))},
      {"B moves without drawing, counts times the scale", "BR2D4", 3, Column(38, 32, 44)},
      {"letters in either case", "br2d4", 3, Column(38, 32, 44)},
      {"BN acts as B", "BNR3D1", 1, Column(35, 32, 33)},
      {"diagonals and counts of two digits", "F2BU2BL12R10", 1,
       Union({{32, 32}, {33, 33}, {34, 34}}, Row(32, 22, 32))},
      {"E and H and G", "EHG", 2, {{32, 32}, {33, 31}, {34, 30}, {33, 29}, {32, 28}, {31, 29}, {30, 30}}},
  };
  for (const TurtleCase &c : cases) EXPECT_EQ(Turtle(c.s, c.scale), c.expected) << c.id;
}

TEST_F(GlyphTest, BadLetterIsReportedAndSkipped) {
  us.noExit = true;  // the error is reported and drawing goes on
  testing::internal::CaptureStderr();
  const Pixels drawn = Turtle("QR2", 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Zenotar: Bad draw.\n");
  EXPECT_EQ(drawn, Row(32, 32, 34));
  // The count of a bad letter goes with it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Turtle("X12D1", 1), Column(32, 32, 33));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zenotar: Bad draw.\n");
}

TEST_F(GlyphTest, FineStringsAtEvenScales) {
  const GlyphStrings &sun = kObjectGlyphs[oSun];
  ASSERT_STRNE(sun.fine, "");
  EXPECT_EQ(Glyph(2, DrawObjectGlyph, oSun), Turtle(sun.fine, 1));
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oSun), Turtle(sun.normal, 3));
  EXPECT_EQ(Glyph(4, DrawObjectGlyph, oSun), Turtle(sun.fine, 2));
  // Without a fine string the normal one is drawn at the even scale.
  EXPECT_STREQ(kObjectGlyphs[oMercury].fine, "");
  EXPECT_EQ(Glyph(2, DrawObjectGlyph, oMercury), Turtle(kObjectGlyphs[oMercury].normal, 2));
  EXPECT_EQ(Glyph(2, DrawSignGlyph, 1), Turtle(kSignGlyphs[1].fine, 1));
  EXPECT_EQ(Glyph(2, DrawHouseNumber, 10), Turtle(kHouseGlyphs[10].fine, 1));
  EXPECT_EQ(Glyph(1, DrawAspectGlyph, 4), Turtle(kAspectGlyphs[4].normal, 1));
}

TEST_F(GlyphTest, GlyphChoices) {
  // Scale 3: the normal strings, so the alternatives are told apart simply.
  us.glyphChoice = 1111;
  const Pixels capricorn = Glyph(3, DrawSignGlyph, 10), uranus = Glyph(3, DrawObjectGlyph, oUranus),
               pluto = Glyph(3, DrawObjectGlyph, oPluto), lilith = Glyph(3, DrawObjectGlyph, oLilith);
  EXPECT_EQ(capricorn, Turtle(kSignGlyphs[10].normal, 3));
  EXPECT_EQ(uranus, Turtle(kObjectGlyphs[oUranus].normal, 3));
  EXPECT_EQ(pluto, Turtle(kObjectGlyphs[oPluto].normal, 3));
  EXPECT_EQ(lilith, Turtle(kObjectGlyphs[oLilith].normal, 3));
  us.glyphChoice = 0;
  EXPECT_EQ(Glyph(3, DrawSignGlyph, 10), capricorn);
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oUranus), uranus);
  us.glyphChoice = 2222;
  EXPECT_EQ(Glyph(3, DrawSignGlyph, 10), Turtle(kSignGlyphs[13].normal, 3));
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oUranus), Turtle(kObjectGlyphs[42].normal, 3));
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oPluto), Turtle(kObjectGlyphs[43].normal, 3));
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oLilith), Turtle(kObjectGlyphs[44].normal, 3));
  us.glyphChoice = 3;
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oLilith), Turtle(kObjectGlyphs[45].normal, 3));
  // Without the ephemeris files Lilith always takes the third glyph.
  us.glyphChoice = 1111;
  us.useEphemerisFiles = false;
  EXPECT_EQ(Glyph(3, DrawObjectGlyph, oLilith), Turtle(kObjectGlyphs[45].normal, 3));
}

TEST_F(GlyphTest, ParallelGlyphsWithParallelAspects) {
  us.charts.parallelAspects = true;
  EXPECT_EQ(Glyph(1, DrawAspectGlyph, 1), Turtle(kAspectGlyphs[19].normal, 1));
  EXPECT_EQ(Glyph(1, DrawAspectGlyph, 2), Turtle(kAspectGlyphs[20].normal, 1));
}

TEST_F(GlyphTest, NoObjectGlyphsWithoutLabels) {
  us.showLabels = false;
  EXPECT_TRUE(Glyph(2, DrawObjectGlyph, oSun).empty());
  EXPECT_TRUE(Glyph(2, DrawObjectGlyph, 50).empty());
}

TEST_F(GlyphTest, StarsAreLabelledByName) {
  // A star's label is the first three letters of its name, centred.
  Pixels expected;
  {
    Surface surface(2);
    const std::string three = std::string(objectName[60]).substr(0, 3);
    DrawText(three.c_str(), 32, 32, 0);
    expected = surface.Set();
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(Glyph(2, DrawObjectGlyph, 60), expected);
}

// Every string of every table runs without a bad letter and stays within the
// box a glyph of its table may take.
TEST_F(GlyphTest, EveryTableStringIsWellFormed) {
  us.noExit = true;
  struct Table {
    const char *name;
    const GlyphStrings *g;
    int first, last;
  } tables[] = {{"sign", kSignGlyphs, 1, 13},
                {"object", kObjectGlyphs, 0, 45},
                {"house", kHouseGlyphs, 1, 12},
                {"aspect", kAspectGlyphs, 1, 20}};
  testing::internal::CaptureStderr();
  for (const Table &t : tables) {
    for (int i = t.first; i <= t.last; i++) {
      for (const char *s : {t.g[i].normal, t.g[i].fine}) {
        if (!*s) continue;
        const int scale = s == t.g[i].fine ? 1 : 2;
        const Pixels p = Turtle(s, scale);
        EXPECT_FALSE(p.empty()) << t.name << " " << i;
        for (auto q : p) {
          // Glyphs are centred: within 10 units of the centre at scale 2.
          EXPECT_LE(std::abs(q.first - 32), 10) << t.name << " " << i << " " << s;
          EXPECT_LE(std::abs(q.second - 32), 10) << t.name << " " << i << " " << s;
        }
      }
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GlyphTest, FontCharactersStayInTheirCell) {
  us.noExit = true;
  int empty = 0;
  testing::internal::CaptureStderr();
  for (int c = 32; c <= 255; c++) {
    const char *s = FontCharacter(c);
    if (!*s) {
      empty++;
      continue;
    }
    const Pixels p = Turtle(s, 1, 10, 10);
    EXPECT_FALSE(p.empty()) << c;
    // The 6 x 8 cell with descenders on row 8; accents reach one row above
    // it and the hook of 'j' one unit left of it.
    for (auto q : p) {
      EXPECT_TRUE(q.first >= 9 && q.first <= 15 && q.second >= 9 && q.second <= 18)
          << "code " << c << " at " << q.first - 10 << "," << q.second - 10;
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(empty, 53);
  EXPECT_STREQ(FontCharacter(248), "BR2FGHE");
  EXPECT_STREQ(FontCharacter(31), "");
  EXPECT_STREQ(FontCharacter(256), "");
}

Pixels Text(const char *s, int x = 32) {
  Surface surface(1);
  gd.textScale = 1;
  DrawText(s, x, 32, kTextLeft);
  return surface.Set();
}

TEST_F(GlyphTest, Utf8TextIsDrawnInTheCodePage) {
  // "ü" typed as UTF-8 is code page 437's 129; the degree mark is 248 both as
  // the program's own byte and as UTF-8.
  EXPECT_EQ(Text("Z\xC3\xBCrich", 2), Text("Z\x81rich", 2));
  EXPECT_EQ(Text("\xC2\xB0"), Text("\xF8"));
  EXPECT_EQ(Text("\xF8"), Turtle(FontCharacter(248), 1, 33, 27));
  // A character the code page lacks is a question mark; a broken sequence
  // is taken byte by byte.
  EXPECT_EQ(Text("\xE2\x82\xAC"), Text("?"));
  EXPECT_EQ(Text("\xC3("), Text("\xC3("));
  // Centring counts characters, not bytes: one character centred at 40
  // starts at 40 + 1 - 3.
  Surface surface(1);
  gd.textScale = 1;
  gd.colors.background = 3;
  DrawText("\xC3\xBC", 40, 32, kTextBackground);
  int minX = 100, maxX = -1;
  for (auto p : surface.Set()) {
    minX = std::min(minX, p.first);
    maxX = std::max(maxX, p.first);
  }
  EXPECT_EQ(minX, 38);
  EXPECT_EQ(maxX, 43);
}

TEST_F(GlyphTest, FontCharacterShapes) {
  // "1" is "BFED6NLR": from (1, 1) up-right to (2, 0), down to (2, 6), a
  // foot one unit either side.
  EXPECT_EQ(Turtle(FontCharacter('1'), 1, 0, 0),
            Union({{1, 1}, {2, 0}, {1, 6}, {3, 6}}, Column(2, 0, 6)));
  // "-" is "BD3R4": a bar on row 3.
  EXPECT_EQ(Turtle(FontCharacter('-'), 1, 0, 0), Row(3, 0, 4));
}

}  // namespace
