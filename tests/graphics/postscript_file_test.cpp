// PostScript output: the commands the primitives write (cases worked from
// the file format's rules), the escaping of text, and the program's files
// rendered by Ghostscript.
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
#include "graphics/output/postscript_file.h"
#include "support/drawn_file.h"
#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

// Draws into an encapsulated 480 x 480 file and returns what the drawing
// wrote after the header and page transform, the trailer included.
std::string DrawnCommands(const std::function<void()> &draw) {
  // Settings and device are set up anew for each call, so a colour or path left by one drawing
  // can't change what the next one writes.
  InitializeSettings();
  gd = GraphicsDevice{};
  gd.output = kOutputPostScript;
  gd.backEnd = &kPostScriptBackEnd;
  gd.encapsulated = true;
  gd.width = gd.height = 480;
  gd.fileName = "t.eps";
  // std::tmpfile gives a file that disappears when it is closed, so nothing is left to clean up.
  gd.file = std::tmpfile();
  // Whatever opening the file prints is caught and dropped. The capture has to be ended before a
  // test starts another, since googletest allows one at a time.
  testing::internal::CaptureStderr();
  BeginPostScript();
  testing::internal::GetCapturedStderr();
  // FinishPostScript runs after the drawing, which is why the expected texts end with the last
  // stroke and %%EOF.
  return WrittenAfterOpening(draw, FinishPostScript);
}

// The search resumes one character after each hit, so overlapping matches would count too.
size_t Count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
  return n;
}

TEST(PostScriptCommands, PrimitivesWriteTheirOperators) {
  // Worked by hand from the operators' rules.
  const DrawingCase cases[] = {
      {"two lines sharing an end point: l then t",
       [] {
         // The second line starts where the first ended, so only its far end is written.
         SetDrawColor(15);
         DrawLine(0, 0, 10, 10, 0);
         DrawLine(10, 10, 20, 0, 0);
       },
       "1.00 1.00 1.00 c\n1 setlinecap\n0 0 10 10 l\n20 0 t\nstroke\n%%EOF\n"},
      {"lines apart: two l",
       [] {
         SetDrawColor(9);
         DrawLine(0, 0, 10, 10, 0);
         DrawLine(11, 10, 20, 0, 0);
       },
       "1.00 0.00 0.00 c\n1 setlinecap\n0 0 10 10 l\n11 10 20 0 l\nstroke\n%%EOF\n"},
      {"a colour change ends the path and the next line starts afresh",
       [] {
         // The second line again starts at 10 10, but stroke has emptied the path. There is no
         // current point to continue from, so both ends are written.
         SetDrawColor(9);
         DrawLine(0, 0, 10, 10, 0);
         SetDrawColor(12);
         DrawLine(10, 10, 20, 0, 0);
       },
       "1.00 0.00 0.00 c\n1 setlinecap\n0 0 10 10 l\nstroke\n0.00 0.00 1.00 c\n10 10 20 0 l\n"
       "stroke\n%%EOF\n"},
      {"the same colour again writes nothing",
       [] {
         SetDrawColor(8);
         SetDrawColor(8);
         DrawPoint(3, 4);
       },
       "0.50 0.50 0.50 c\n1 setlinecap\n3 4 d\nstroke\n%%EOF\n"},
      {"dotted with skip 5, then solid",
       [] {
         // The dash is 11 on and 5 * 11 = 55 off. PostScript applies the dash in force at the time
         // of the stroke, so the dotted path must be stroked before the solid pattern returns.
         SetDrawColor(15);
         DrawLine(0, 0, 100, 0, 5);
         DrawLine(100, 0, 100, 50, 0);
       },
       "1.00 1.00 1.00 c\n1 setlinecap\n[11 55]0 setdash\n0 0 100 0 l\nstroke\n[]0 setdash\n"
       "100 0 100 50 l\nstroke\n%%EOF\n"},
      {"big point: triple width and back",
       [] {
         // The width goes from 5 to 3 * 5 = 15. The stroke must come before the width is put back,
         // or the point would be painted with the thin pen.
         SetDrawColor(15);
         DrawBigPoint(7, 8);
       },
       "1.00 1.00 1.00 c\n15 setlinewidth\n1 setlinecap\n7 8 d\nstroke\n5 setlinewidth\n%%EOF\n"},
      {"ellipse: cap 0 and the pending path stroked first",
       [] {
         // The waiting line is stroked before the cap changes, because the cap in force at the
         // stroke shapes its ends.
         SetDrawColor(15);
         DrawLine(0, 0, 5, 5, 0);
         DrawEllipse(10, 20, 30, 60);
       },
       "1.00 1.00 1.00 c\n1 setlinecap\n0 0 5 5 l\nstroke\n0 setlinecap\n10 20 20 40 el\n%%EOF\n"},
      {"block: a quarter pen outward, not below 0",
       [] {
         // The left edge 1 - 2 = -1 is held at 0 and the top becomes 10 - 2 = 8. The sides are 20
         // - 1 + 2 = 21 and 30 - 10 + 2 = 22.
         SetDrawColor(0);
         DrawBlock(1, 10, 20, 30);
       },
       "0.00 0.00 0.00 c\n0 8 21 22 rf\n%%EOF\n"},
  };
  for (const DrawingCase &c : cases) EXPECT_EQ(DrawnCommands(c.draw), c.expected) << c.id;
}

TEST(PostScriptCommands, StrokeAfterAThousandPoints) {
  const std::string s = DrawnCommands([] {
    SetDrawColor(15);
    for (int i = 0; i < 1001; i++) DrawPoint(i, 0);
  });
  // The 1000th point (x = 999) fills the path; the 1001st starts a new one.
  EXPECT_NE(s.find("999 0 d\nstroke\n1000 0 d\nstroke\n%%EOF\n"), std::string::npos);
  // One stroke comes from the full path and one from the end of the file.
  EXPECT_EQ(Count(s, "stroke\n"), 2u);
}

TEST(PostScriptCommands, DeviceFontsOnlyWithYXf) {
  // Off: every glyph and text is stroked, no font is selected.
  std::string s = DrawnCommands([] {
    SetDrawColor(15);
    DrawSignGlyph(1, 100, 100);
    DrawObjectGlyph(1, 200, 200);
    DrawText("Sun", 50, 50, 0);
  });
  EXPECT_EQ(Count(s, "sf\n"), 0u);
  EXPECT_EQ(Count(s, "center"), 0u);
  // A stroked glyph may be written as separate lines or as continued ones, so both operators
  // count.
  EXPECT_GT(Count(s, " l\n") + Count(s, " t\n"), 10u);
  // On: the font lines and characters; aspect 8's parenthesis is escaped;
  // an object without a character is stroked.
  s = DrawnCommands([] {
    // This has to be set inside the drawing, because DrawnCommands calls InitializeSettings before
    // it runs the drawing.
    us.systemFonts = 1;
    SetDrawColor(15);
    DrawSignGlyph(2, 100, 100);
    DrawHouseNumber(11, 120, 100);
    DrawAspectGlyph(8, 130, 100);
    DrawObjectGlyph(1, 200, 200);
    DrawText("A(b)", 50, 50, 0);
    DrawObjectGlyph(19, 300, 300);
  });
  // These six lines must follow each other exactly, so each change of font or size has to bring
  // its own sf line. The object and the text are looked for separately below.
  const std::string expected =
      "/Zodix[352 0 0 -352 0 0]sf\n100 100(B)center\n"
      "/Times-Roman[286 0 0 -286 0 0]sf\n120 100(11)center\n"
      "/Zodix[253 0 0 -253 0 0]sf\n130 100(\\()center\n";
  EXPECT_NE(s.find(expected), std::string::npos) << s;
  EXPECT_NE(s.find("200 200(Q)center\n"), std::string::npos) << s;
  EXPECT_NE(s.find("/Courier[110 0 0 -110 0 0]sf\n"), std::string::npos) << s;
  EXPECT_NE(s.find("(A\\(b\\))center\n"), std::string::npos) << s;
  // The other five items are written as characters, so a line segment can only come from object
  // 19.
  EXPECT_NE(s.find(" l\n"), std::string::npos) << "the Vertex has no character: " << s;
}

// An unescaped ")" would end a PostScript string early and leave the rest to be run as commands.
// Control characters become one "?" each, while the two UTF-8 bytes of one letter give a single
// "?".
TEST(PostScriptString, TextCannotEndTheOperand) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"Anna (b)", "Anna \\(b\\)"},
      {"C:\\x", "C:\\\\x"},
      {"a)b(c", "a\\)b\\(c"},
      {"line\nbreak\r\tend", "line?break??end"},
      {"Zo\xc3\xab", "Zo?"},  // the standard encoding lacks it
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(PostScriptString(c.in), c.out) << c.in;
}

// --- The program's files rendered by Ghostscript.

class PostScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void TearDown() override { fs::remove_all(dir_); }
  RunResult Run(const std::vector<std::string> &extra) { return RunExampleChartIn(dir_, extra); }
  std::string dir_;
};

struct GsCase {
  const char *id;
  std::vector<std::string> args;
  // The newline is part of the text, so a longer last number can't match by its first digits.
  const char *bbox;  // the bounding box comment
};

TEST_F(PostScriptFiles, GhostscriptRendersEveryFile) {
  const GsCase cases[] = {
      {"wheel, encapsulated", {"-Xp"}, "%%BoundingBox: 0 0 640 480\n"},
      {"house wheel", {"-w", "-Xp"}, "%%BoundingBox: 0 0 640 480\n"},
      {"bottom line instead of the panel", {"-v0", "-Xp"}, "%%BoundingBox: 0 0 480 480\n"},
      {"chosen size and scale", {"-Xw", "300", "200", "-Xs", "100", "-Xp"},
       "%%BoundingBox: 0 0 460 200\n"},
      {"monochrome, reversed", {"-Xm", "-Xr", "-Xp"}, "%%BoundingBox: 0 0 640 480\n"},
      {"device fonts", {"-YXf", "1", "-Xp"}, "%%BoundingBox: 0 0 640 480\n"},
      {"device fonts for signs and houses only", {"-YXf", "2", "-Xp"},
       "%%BoundingBox: 0 0 640 480\n"},
      {"complete page", {"-Xp0"}, "%%BoundingBox: 9 9 603 783\n"},
      {"complete page, A4 portrait", {"-Xp0", "-YXp", "-1", "-YXp0", "8.27", "11.69"},
       "%%BoundingBox: 9 9 586 833\n"},
      {"odd name", {"-zi", "Anna (b) C:\\x", "<&> \"q\" \x01", "-YXf", "1", "-Xp"},
       "%%BoundingBox: 0 0 640 480\n"},
  };
  for (const GsCase &c : cases) {
    std::vector<std::string> args = c.args;
    // Each case writes the same c.ps, so the file is read and rendered before the next case runs.
    args.insert(args.end(), {"-Xo", "c.ps"});
    const RunResult r = Run(args);
    ASSERT_EQ(r.status, 0) << c.id << r.err;
    const std::string ps = ReadFile(dir_ + "/c.ps");
    EXPECT_NE(ps.find(c.bbox), std::string::npos) << c.id;
    // rfind with position 0 tests only the start of the file. The result decides which ending,
    // Ghostscript command and measurements apply.
    const bool eps = ps.rfind("%!PS-Adobe-2.0 EPSF-2.0\n", 0) == 0;
    // "%%EOF\n" is 6 characters long. For a complete page the offset is 0, so an empty string is
    // compared with an empty one and the ending isn't checked here.
    EXPECT_EQ(ps.substr(ps.size() - (eps ? 6 : 0)), eps ? "%%EOF\n" : "") << c.id;
    // Errors of the interpreter end it with a non-zero status; an EPS file
    // has no showpage of its own.
    const std::string gs =
        Shell(dir_, "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dEPSCrop "
                    "-sOutputFile=c.png c.ps" + std::string(eps ? " -c showpage" : "") +
                        " >gs.txt 2>&1; echo $?");
    // Ghostscript's own output goes to gs.txt, so the shell returns nothing but the exit status.
    EXPECT_EQ(gs, "0\n") << c.id << ReadFile(dir_ + "/gs.txt");
    EXPECT_EQ(ReadFile(dir_ + "/gs.txt").find("Error"), std::string::npos) << c.id;
    if (eps) {
      // Rendered at 72 dpi the picture is the chart's size in units.
      std::string size = c.bbox + std::string("%%BoundingBox: 0 0 ").size();
      // Past the fixed start, "640 480\n" loses its newline and becomes "640x480", the form
      // identify prints. This relies on the box starting at 0 0, as it does in the encapsulated
      // cases.
      size = size.substr(0, size.size() - 1);
      size[size.find(' ')] = 'x';
      EXPECT_EQ(Shell(dir_, "identify -format %wx%h c.png"), size) << c.id;
      // What is drawn stays inside the box (Ghostscript's own measure).
      const std::string drawn = Shell(dir_, "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox c.ps "
                                            "2>&1 | grep '^%%HiResBoundingBox'");
      double x1, y1, x2, y2;
      // In a scanf format "%%" matches one percent sign, so four of them stand for the two in the
      // comment.
      ASSERT_EQ(std::sscanf(drawn.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x1, &y1, &x2,
                            &y2),
                4)
          << c.id << drawn;
      // Ghostscript measures to its device's resolution.
      constexpr double kMeasurePoints = 0.05;
      int w, h;
      ASSERT_EQ(std::sscanf(c.bbox, "%%%%BoundingBox: 0 0 %d %d", &w, &h), 2);
      // Checking all four edges for nearness shows both that nothing sticks out and that the box
      // is filled.
      EXPECT_NEAR(x1, 0, kMeasurePoints) << c.id << ": the background fills the box";
      EXPECT_NEAR(y1, 0, kMeasurePoints) << c.id;
      EXPECT_NEAR(x2, w, kMeasurePoints) << c.id;
      EXPECT_NEAR(y2, h, kMeasurePoints) << c.id;
    }
  }
}

TEST_F(PostScriptFiles, LandscapePageIsCentred) {
  const RunResult r = Run({"-Xp0", "-Xo", "c.ps"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ps = ReadFile(dir_ + "/c.ps");
  // (612 + 480) / 2 and (792 + 640) / 2.
  EXPECT_NE(ps.find("gsave\n5 setlinewidth\n546 716 translate\n-90 rotate\n1 -1 scale\n"
                    "1 11 div dup scale\n"),
            std::string::npos);
  EXPECT_NE(ps.find("showpage\n%%PageTrailer\n%%Trailer\n%%DocumentFonts: Times-Roman\n"),
            std::string::npos);
  // Without -YXf the chart uses no Zodix characters, so the trailer must not list that font.
  EXPECT_EQ(ps.find("%%+ Zodix"), std::string::npos);
}

// A raw newline in the title would end the comment, and the interpreter would run what follows it.
// Only the title is altered: the file on disk keeps the newline in its name.
TEST_F(PostScriptFiles, TitleCommentCannotBreakTheFile) {
  const RunResult r = Run({"-Xp", "-Xo", "a\nshowpage.eps"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ps = ReadFile(dir_ + "/a\nshowpage.eps");
  EXPECT_NE(ps.find("%%Title: a?showpage.eps\n"), std::string::npos);
}

// On Linux /dev/full opens normally but fails each write for lack of space, so the error has to be
// noticed while writing, not on opening.
TEST_F(PostScriptFiles, UnwritableFileLeavesNothing) {
  ExpectFullDeviceLeavesNothing({"-Xp", "-Xo", "/dev/full"},
                                "Zenotar: File /dev/full could not be written completely: No "
                                "space left on device.");
}

}  // namespace
