// SVG output: the elements the primitives write, the escaping of text, and
// the program's files read by xmllint and librsvg.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "graphics/output/svg_file.h"
#include "support/drawn_file.h"
#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

// Draws into a 48 x 48 drawing and returns what the drawing wrote after the
// root element's opening, the closing included.
std::string DrawnElements(const std::function<void()> &draw) {
  // Runs before draw, so a case that needs a setting of its own has to make it inside its lambda,
  // as the systemFonts one does.
  InitializeSettings();
  // Clears whatever the previous drawing left in the shared device; the fields below must
  // therefore be filled in after it.
  gd = GraphicsDevice{};
  gd.output = kOutputSvg;
  gd.backEnd = &kSvgBackEnd;
  gd.width = gd.height = 48;
  gd.fileName = "t.svg";
  // An unnamed temporary stream takes the output, so the drawing does not go to a t.svg on disk.
  gd.file = std::tmpfile();
  BeginSvg();
  // FinishSvg is handed over to run after draw, which is why the expected strings end with the
  // closing of the group and the root.
  return WrittenAfterOpening(draw, FinishSvg);
}

TEST(SvgElements, PrimitivesWriteTheirElements) {
  // Worked by hand.
  const DrawingCase cases[] = {
      {"lines end to start: one path",
       [] {
         SetDrawColor(15);
         DrawLine(0, 0, 10, 10, 0);
         // Starts at 10,10 where the line before ended, so it adds only an L. The next one starts
         // at 30,0 and not at 20,0, so it needs an M, still in the same path.
         DrawLine(10, 10, 20, 0, 0);
         DrawLine(30, 0, 40, 0, 0);
       },
       "<path stroke=\"#ffffff\" d=\"M0 0L10 10L20 0 M30 0L40 0\"/>\n</g>\n</svg>\n"},
      {"a colour change starts a new path",
       [] {
         SetDrawColor(9);
         DrawLine(0, 0, 10, 10, 0);
         SetDrawColor(12);
         // Continues from 10,10, but stroke belongs to the whole path element, so the new colour
         // needs a second path with its own M.
         DrawLine(10, 10, 20, 0, 0);
       },
       "<path stroke=\"#ff0000\" d=\"M0 0L10 10\"/>\n<path stroke=\"#0000ff\" d=\"M10 10L20 0\"/>\n"
       "</g>\n</svg>\n"},
      {"dotted with skip 5: one dot each 6 units",
       [] {
         SetDrawColor(7);
         // Dash 1 and gap 59 repeat every 60, ten times the 5 + 1 units from dot to dot.
         DrawLine(0, 0, 100, 0, 5);
       },
       "<path stroke=\"#bfbfbf\" stroke-dasharray=\"1 59\" d=\"M0 0L100 0\"/>\n</g>\n</svg>\n"},
      {"point, block and ellipse keep the drawing order",
       [] {
         SetDrawColor(2);
         // SVG paints in document order, so this line has to be written out before the point that
         // follows it.
         DrawLine(0, 0, 10, 0, 0);
         DrawPoint(3, 4);
         // The block grows by 5 on each side, the radius of the point: x is 10 - 5 = 5 and the
         // width 30 - 10 + 10 = 30.
         DrawBlock(10, 20, 30, 40);
         // The corners become a centre and radii: cx = (10 + 30) / 2 = 20, ry = (60 - 20) / 2 =
         // 20, without the block's widening.
         DrawEllipse(10, 20, 30, 60);
       },
       "<path stroke=\"#007f00\" d=\"M0 0L10 0\"/>\n"
       "<circle cx=\"3\" cy=\"4\" r=\"5\" fill=\"#007f00\" stroke=\"none\"/>\n"
       "<rect x=\"5\" y=\"15\" width=\"30\" height=\"30\" fill=\"#007f00\" stroke=\"none\"/>\n"
       "<ellipse cx=\"20\" cy=\"40\" rx=\"10\" ry=\"20\" stroke=\"#007f00\"/>\n</g>\n</svg>\n"},
  };
  for (const DrawingCase &c : cases) EXPECT_EQ(DrawnElements(c.draw), c.expected) << c.id;
}

TEST(SvgElements, GlyphsArePathsUnlessYXf) {
  std::string s = DrawnElements([] {
    SetDrawColor(15);
    DrawSignGlyph(1, 100, 100);
    DrawObjectGlyph(1, 200, 200);
  });
  EXPECT_EQ(s.find("<text"), std::string::npos);
  EXPECT_NE(s.find("<path"), std::string::npos);
  s = DrawnElements([] {
    us.systemFonts = 1;
    SetDrawColor(15);
    DrawSignGlyph(1, 100, 100);   // Aries U+2648
    DrawObjectGlyph(1, 200, 200); // Sun U+2609
    DrawObjectGlyph(19, 300, 300); // the Vertex has no symbol: a path
    DrawText("A<&>", 10, 10, 0);
  });
  // The bytes after U+2648 are U+FE0E, the variation selector that asks for the plain text form
  // instead of an emoji.
  EXPECT_NE(s.find(">\xe2\x99\x88\xef\xb8\x8e</text>"), std::string::npos) << s;
  EXPECT_NE(s.find(">\xe2\x98\x89\xef\xb8\x8e</text>"), std::string::npos) << s;
  EXPECT_NE(s.find(">A&lt;&amp;&gt;</text>"), std::string::npos) << s;
  // The sign, the Sun and the string were found as text above, so this path stands for object 19.
  EXPECT_NE(s.find("<path"), std::string::npos) << s;
}

// XML 1.0 has no way to write most control characters, not even as references, so they turn into
// U+FFFD; the tab, which XML would allow, is replaced too.
TEST(SvgText, MarkupAndControlCharactersAreSafe) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
      {"Anna (b) C:\\x", "Anna (b) C:\\x"},
      {"tab\there\x01", "tab\xef\xbf\xbdhere\xef\xbf\xbd"},
      {"Zo\xc3\xab", "Zo\xc3\xab"},     // UTF-8 stays
      {"10\xf8", "10\xc2\xb0"},          // the program's degree mark 248
      {"\xff\xfe", "\xc2\xa0\xe2\x96\xa0"},  // bytes that are no UTF-8: code page 437
  };
  for (const auto &c : cases) EXPECT_EQ(SvgText(c.in), c.out) << c.in;
}

// --- The program's files read by real readers.

TEST(SvgFiles, XmllintAndRsvgAcceptEveryFile) {
  const struct {
    const char *id;
    // The output file must come last, because the loop takes its name from args.back().
    std::vector<std::string> args;
    // Width by height with the 160-unit side panel: 300 + 160 gives 460x300, while -v0 drops the
    // panel and leaves 480x480.
    const char *size;
  } cases[] = {
      {"by its name", {"-Xo", "c.svg"}, "640x480"},
      {"by the letter s", {"-Xbs", "-Xo", "c.img"}, "640x480"},
      {"house wheel", {"-w", "-Xo", "c.svg"}, "640x480"},
      {"bottom line", {"-v0", "-Xo", "c.svg"}, "480x480"},
      {"monochrome, reversed, small", {"-Xm", "-Xr", "-Xs", "1", "-Xw", "300", "-Xo", "c.svg"},
       "460x300"},
      {"Unicode symbols", {"-YXf", "1", "-Xo", "c.svg"}, "640x480"},
      {"odd name and place",
       {"-zi", "Anna (b) <&> \"q\" \x01\x1b", "C:\\x ]]> '", "-YXf", "1", "-Xo", "c.svg"},
       "640x480"},
      {"odd name, vector text", {"-zi", "<&>\x02", "\x7f", "-Xo", "c.svg"}, "640x480"},
  };
  for (const auto &c : cases) {
    // A fresh directory for each case keeps a c.svg from an earlier run from passing for this
    // one's.
    const std::string dir = MakeTempDir();
    const RunResult r = RunExampleChartIn(dir, c.args);
    ASSERT_EQ(r.status, 0) << c.id << r.err;
    const std::string file = c.args.back();
    // xmllint --noout prints nothing for a well-formed file, so the echo supplies the output to
    // compare. The name goes into the shell unquoted and must stay a plain word.
    EXPECT_EQ(Shell(dir, "xmllint --noout " + file + " && echo valid"), "valid\n") << c.id;
    // The size is read from the PNG that librsvg renders, so it tests what a viewer would show and
    // not just the root's attributes.
    EXPECT_EQ(Shell(dir, "rsvg-convert -o c.png " + file + " && identify -format %wx%h c.png"),
              c.size)
        << c.id;
    fs::remove_all(dir);
  }
}

TEST(SvgFiles, UnwritableFileLeavesNothing) {
  // Linux's /dev/full opens normally but fails each write with ENOSPC, which buffered output may
  // only notice on flushing or closing. The name has no svg extension, so -Xbs picks the format.
  ExpectFullDeviceLeavesNothing({"-Xbs", "-Xo", "/dev/full"},
                                "could not be written completely: No space left on device.");
}

}  // namespace
