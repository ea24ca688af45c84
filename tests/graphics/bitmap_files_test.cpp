// Bitmap files: the exact text and bytes of the writers on small bitmaps,
// and the files of the real program opened by real readers (ImageMagick,
// netpbm, the X11 bitmap tools).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"
#include "graphics/output/ascii_bitmap.h"
#include "graphics/output/bmp_file.h"
#include "graphics/output/raster_bitmap.h"
#include "graphics/output/x11_bitmap.h"
#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

// A W x H bitmap filled with one colour.
class Surface {
 public:
  // A byte holds two 4-bit pixels, so an odd width rounds up: 9 pixels take 5 bytes a row.
  // Settings are initialized here, so a test that changes one in `us` does so after building its
  // Surface.
  Surface(int w, int h, int fill) : buffer_(static_cast<size_t>((w + 1) / 2) * h) {
    InitializeSettings();
    gd = GraphicsDevice{};
    gd.output = kOutputBitmap;
    gd.backEnd = &kRasterBackEnd;
    gd.width = w;
    gd.height = h;
    gd.stride = (w + 1) / 2;
    // The device borrows the buffer and doesn't own it; buffer_ keeps its size for the life of the
    // Surface, so the pointer stays valid.
    gd.bitmap = buffer_.data();
    // The X11 writer takes the prefix of its declared names from this, hence chart_width and
    // chart_bits in the expected text.
    gd.fileName = "chart.xbm";
    SetDrawColor(fill);
    DrawBlock(0, 0, w - 1, h - 1);
  }
  // The device is global, so clearing it drops the pointer to buffer_ before that memory is freed.
  // Two Surfaces must not be alive at once, as both would use the same device.
  ~Surface() { gd = GraphicsDevice{}; }

 private:
  std::vector<uint8_t> buffer_;
};

// What a writer puts into a file.
template <typename Fn>
std::string Written(Fn write) {
  // The size comes from the file position after the write, so a writer has to finish at the end of
  // what it wrote. The read count is checked against that size.
  FILE *f = std::tmpfile();
  write(f);
  std::string s(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(&s[0], 1, s.size(), f), s.size());
  std::fclose(f);
  return s;
}

// The search resumes one character after each match, so overlapping matches count too:
// "0xff,0xff,0xff" holds "0xff,0xff" twice.
size_t Count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
  return n;
}

// Reads four bytes, lowest first, wherever they lie. The casts to uint8_t keep bytes from 0x80 up
// from being sign-extended, and the top byte is widened to uint32_t so that its shift can't reach
// the sign bit of an int.
uint32_t Le32(const std::string &s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// The ninth pixel spills into a second byte, and the leftmost pixel is the lowest bit. Row 0 has
// only x = 8 black, giving 0x00, 0x01; row 1 is all black, giving 0xff, 0x01.
TEST(X11Bitmap, NineWideGivesTwoItemsPerRow) {
  Surface s(9, 2, 15);  // white
  SetDrawColor(0);
  DrawPoint(8, 0);
  DrawLine(0, 1, 8, 1, 0);
  EXPECT_EQ(Written([](FILE *f) { WriteX11Bitmap(f, 'N'); }),
            "#define chart_width 9\n#define chart_height 2\n"
            "static char chart_bits[] = {\n   0x00, 0x01, 0xff, 0x01};\n");
  // A short takes the left byte as its low half, so the same rows become 0x0100 and 0x01ff.
  EXPECT_EQ(Written([](FILE *f) { WriteX11Bitmap(f, 'V'); }),
            "#define chart_width 9\n#define chart_height 2\n"
            "static short chart_bits[] = {\n0x0100,0x01ff};\n");
}

TEST(X11Bitmap, LineLengthsOfTheThreeDensities) {
  Surface s(480, 480, 0);  // all black
  const std::string n = Written([](FILE *f) { WriteX11Bitmap(f, 'N'); });
  // 480 pixels are 60 bytes a row, 28800 items in all; at twelve a line that makes 2400 lines and
  // 2399 breaks between them.
  EXPECT_EQ(Count(n, "0xff"), 480u * 60u);
  // Twelve items a line, each line after the first ending in ",".
  EXPECT_EQ(Count(n, ",\n   0xff"), 480u * 60u / 12u - 1u);
  const std::string c = Written([](FILE *f) { WriteX11Bitmap(f, 'C'); });
  EXPECT_EQ(Count(c, ",\n 0xff"), 480u * 60u / 15u - 1u);
  // A line of 15 items has 14 neighbouring pairs, so the pairs are the 28800 items less one for
  // each of the 1920 lines. Pairs across a line break don't match, because of the newline and
  // space.
  EXPECT_EQ(Count(c, "0xff,0xff"), 480u * 60u - 480u * 60u / 15u);
  const std::string v = Written([](FILE *f) { WriteX11Bitmap(f, 'V'); });
  EXPECT_EQ(Count(v, "0xffff"), 480u * 30u);
  // 14400 shorts don't divide evenly by 11, so the line count rounds up: 14410 / 11 = 1310 lines,
  // 1309 breaks.
  EXPECT_EQ(Count(v, ",\n0xffff"), (480u * 30u + 10u) / 11u - 1u);
}

// Colour 7 at x = 1 sets bit 1 and black at x = 2 sets bit 2, 0x02 + 0x04 = 0x06, while the white
// pixels stay clear.
TEST(X11Bitmap, ReversedColoursSetEveryBitButWhite) {
  Surface s(8, 1, 15);
  us.reverseColors = true;
  SetDrawColor(7);
  DrawPoint(1, 0);
  SetDrawColor(0);
  DrawPoint(2, 0);
  EXPECT_EQ(Written([](FILE *f) { WriteX11Bitmap(f, 'C'); }),
            "#define chart_width 8\n#define chart_height 1\n"
            "static char chart_bits[] = {\n 0x06};\n");
}

TEST(X11Bitmap, DeclaredNameIsAnIdentifier) {
  // The directory and the extension go, and a character not allowed in a C identifier becomes an
  // underscore.
  EXPECT_EQ(X11BitmapName("out/my chart.xbm"), "my_chart");
  EXPECT_EQ(X11BitmapName("chart"), "chart");
  // An identifier can't begin with a digit, so an underscore is put in front.
  EXPECT_EQ(X11BitmapName("2024-05.xbm"), "_2024_05");
  // With nothing before the dot there is no extension to cut; the dot itself is replaced.
  EXPECT_EQ(X11BitmapName(".xbm"), "_xbm");
}

TEST(AsciiBitmap, OneCharacterPerPixel) {
  Surface s(5, 2, 15);
  SetDrawColor(0);
  DrawPoint(0, 0);
  SetDrawColor(10);
  DrawPoint(4, 1);
  // In colour the character is the pixel's colour number as a hex digit: 15 is f, 10 is a.
  EXPECT_EQ(Written([](FILE *f) { WriteAsciiBitmap(f); }), "0ffff\nffffa\n");
  us.colorGraphics = false;
  // In monochrome only black is '#'; the pixel of colour 10 falls in with the white ones.
  EXPECT_EQ(Written([](FILE *f) { WriteAsciiBitmap(f); }), "#----\n-----\n");
}

TEST(BmpFile, SizesAndHeader) {
  {
    Surface s(640, 480, 4);
    const std::string b = Written([](FILE *f) { WriteBmpBand(f); });
    // 14 bytes of file header, 40 of info header and 16 palette entries of 4 make 118; the pixels
    // add 320 x 480 = 153600.
    EXPECT_EQ(b.size(), 153718u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), 153718u);
    EXPECT_EQ(Le32(b, 10), 118u);
    EXPECT_EQ(Le32(b, 18), 640u);
    EXPECT_EQ(Le32(b, 22), 480u);
    EXPECT_EQ(b[28], 4);
    // Palette entry 9 (red) as blue, green, red, 0.
    EXPECT_EQ(Le32(b, 54 + 4 * 9), 0x00FF0000u);
    // Every pixel colour 4: bytes 0x44.
    EXPECT_EQ(static_cast<uint8_t>(b[118]), 0x44);
    EXPECT_EQ(static_cast<uint8_t>(b.back()), 0x44);
  }
  {
    Surface s(640, 480, 4);
    us.colorGraphics = false;
    const std::string b = Written([](FILE *f) { WriteBmpBand(f); });
    // One bit a pixel: the palette shrinks to two entries, so the pixels start at 54 + 8 = 62, and
    // 80 x 480 = 38400 bytes follow.
    EXPECT_EQ(b.size(), 38462u);
    EXPECT_EQ(Le32(b, 10), 62u);
    EXPECT_EQ(b[28], 1);
    EXPECT_EQ(Le32(b, 58), 0x00FFFFFFu);
  }
  {
    // 33 wide in monochrome: two 32-bit groups a row; non-black is 1.
    Surface s(33, 2, 0);
    us.colorGraphics = false;
    SetDrawColor(7);
    DrawPoint(0, 1);   // top row, stored last
    DrawPoint(32, 0);  // bottom row... of the top-down bitmap: row 0 is the top
    const std::string b = Written([](FILE *f) { WriteBmpBand(f); });
    // 33 bits round up to 64, so a row is 8 bytes and the second stored row starts at 62 + 8 = 70.
    EXPECT_EQ(b.size(), 62u + 2u * 8u);
    // Bottom row (y = 1) first: pixel 0 is the top bit of its first byte.
    EXPECT_EQ(static_cast<uint8_t>(b[62]), 0x80);
    EXPECT_EQ(static_cast<uint8_t>(b[62 + 4]), 0x00);
    // Then y = 0: pixel 32 is the top bit of the second group.
    EXPECT_EQ(static_cast<uint8_t>(b[70]), 0x00);
    EXPECT_EQ(static_cast<uint8_t>(b[70 + 4]), 0x80);
  }
}

// --- The program's files read by real readers.

struct Drawn {
  RunResult result;
  std::string dir;
};

// Makes a new directory for each run and doesn't remove it; the tests wrap the call in Keep for
// that.
Drawn Draw(const std::vector<std::string> &extra) {
  Drawn r;
  r.dir = MakeTempDir();
  r.result = RunExampleChartIn(r.dir, extra);
  return r;
}

// Sorted, since directory iteration has no fixed order. Comparing the whole list also catches
// stray files beside the expected one.
std::vector<std::string> DirEntries(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class BitmapFiles : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early, so registered directories are removed then
  // too.
  void TearDown() override {
    for (const std::string &d : dirs_) fs::remove_all(d);
  }
  Drawn Keep(Drawn r) {
    dirs_.push_back(r.dir);
    return r;
  }
  std::vector<std::string> dirs_;
};

struct ReaderCase {
  const char *id;
  std::vector<std::string> args;
  const char *file;
  const char *identify;  // identify's format, geometry
  const char *netpbm;    // a netpbm reader that must accept the file ("" none)
};

TEST_F(BitmapFiles, RealReadersOpenEveryFormat) {
  // The panel adds 160 to the width: 480 + 160 = 640 and 400 + 160 = 560. At 2730, where one
  // number sets both sides, the file has no such addition.
  const ReaderCase cases[] = {
      {"BMP, the default", {"-Xo", "c.bmp"}, "c.bmp", "c.bmp BMP3 640x480 640x480+0+0 4-bit", "bmptopnm"},
      {"monochrome BMP", {"-Xm", "-Xo", "c.bmp"}, "c.bmp", "c.bmp BMP3 640x480 640x480+0+0 1-bit", "bmptopnm"},
      {"PNG by its name", {"-Xo", "c.png"}, "c.png", "c.png PNG 640x480 640x480+0+0 8-bit", "pngtopnm"},
      {"PNG by the letter p", {"-Xbp", "-Xo", "c.img"}, "c.img", "c.img PNG 640x480 640x480+0+0 8-bit", "pngtopnm"},
      {"X11 bitmap", {"-Xbn", "-Xo", "c.xbm"}, "c.xbm", "c.xbm XBM 640x480 640x480+0+0", "xbmtopbm"},
      {"compacted X11 bitmap", {"-Xbc", "-Xo", "c.xbm"}, "c.xbm", "c.xbm XBM 640x480 640x480+0+0", "xbmtopbm"},
      {"very compact X11 bitmap", {"-Xbv", "-Xo", "c.xbm"}, "c.xbm", "c.xbm XBM 640x480 640x480+0+0", ""},
      {"bottom line instead of the panel", {"-v0", "-Xo", "c.bmp"}, "c.bmp", "c.bmp BMP3 480x480 480x480+0+0", "bmptopnm"},
      {"chosen size plus the panel", {"-Xw", "400", "300", "-Xo", "c.bmp"}, "c.bmp", "c.bmp BMP3 560x300 560x300+0+0", "bmptopnm"},
      {"largest size stays within bounds", {"-Xw", "2730", "-Xo", "c.bmp"}, "c.bmp", "c.bmp BMP3 2730x2730 2730x2730+0+0", ""},
  };
  for (const ReaderCase &c : cases) {
    const Drawn r = Keep(Draw(c.args));
    EXPECT_EQ(r.result.status, 0) << c.id << r.result.err;
    EXPECT_EQ(DirEntries(r.dir), std::vector<std::string>{c.file}) << c.id;
    // rfind from position 0 can only match at the start, so this is a prefix test; identify prints
    // further details after the geometry.
    EXPECT_EQ(Shell(r.dir, std::string("identify ") + c.file).rfind(c.identify, 0), 0u)
        << c.id << ": " << Shell(r.dir, std::string("identify ") + c.file);
    if (*c.netpbm) {
      // The tool's output is discarded, and "read" is echoed only if it exits with success.
      EXPECT_EQ(Shell(r.dir, std::string(c.netpbm) + " " + c.file + " >/dev/null 2>&1 && echo read"),
                "read\n")
          << c.id;
    }
    // The X11 library's own reader takes all three densities.
    if (std::string(c.file).find(".xbm") != std::string::npos) {
      EXPECT_EQ(Shell(r.dir, std::string("bmtoa ") + c.file + " >/dev/null && echo read"), "read\n")
          << c.id;
    }
  }
}

TEST_F(BitmapFiles, PngAndBmpHoldTheSamePicture) {
  const Drawn bmp = Keep(Draw({"-Xo", "c.bmp"}));
  const Drawn png = Keep(Draw({"-Xo", "c.png"}));
  ASSERT_EQ(bmp.result.status, 0);
  ASSERT_EQ(png.result.status, 0);
  // ImageMagick counts the differing pixels.
  EXPECT_EQ(Shell(bmp.dir, "compare -metric AE c.bmp '" + png.dir + "/c.png' null:"), "0");
  // The palette: the wheel uses more than the four roles.
  const int colours = std::stoi(Shell(png.dir, "identify -format %k c.png"));
  EXPECT_GE(colours, 8);
  EXPECT_LE(colours, 16);
}

TEST_F(BitmapFiles, AsciiReadsBackToTheX11Bits) {
  const Drawn xbm = Keep(Draw({"-Xm", "-Xbn", "-Xo", "c.xbm"}));
  const Drawn ascii = Keep(Draw({"-Xm", "-Xba", "-Xo", "c.txt"}));
  ASSERT_EQ(xbm.result.status, 0);
  ASSERT_EQ(ascii.result.status, 0);
  const std::string text = ReadFile(ascii.dir + "/c.txt");
  EXPECT_EQ(text.size(), 641u * 480u);  // 640 characters and a newline per row
  Shell(ascii.dir, "atobm c.txt > back.xbm && xbmtopbm back.xbm > back.pbm");
  Shell(xbm.dir, "xbmtopbm c.xbm > c.pbm");
  EXPECT_EQ(ReadFile(ascii.dir + "/back.pbm"), ReadFile(xbm.dir + "/c.pbm"));
  // Two empty results would compare equal above, so this shows that there was a picture to
  // compare.
  EXPECT_FALSE(ReadFile(xbm.dir + "/c.pbm").empty());
}

TEST_F(BitmapFiles, ExtensionAdviceOnlyForBmp) {
  const std::string advice = "(It is recommended to specify an extension of '.bmp'.)";
  RunOptions options;
  // No -Xo is given, so the program prompts for the name and reads this line as the answer.
  options.input = "c.bmp\n";
  std::vector<std::string> args = ExampleChartArgs({"-Xb"});
  RunResult r = RunZenotar(args, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find(advice), std::string::npos);
  EXPECT_NE(r.out.find("Enter name of file to write bitmap to"), std::string::npos);
  // Replaces -Xb, which relies on the extra arguments coming last. The file name stays the same,
  // so only the format decides about the advice.
  args.back() = "-Xbn";
  r = RunZenotar(args, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.find("recommended"), std::string::npos);
}

TEST_F(BitmapFiles, UncreatableFileAsksAgainAndLeavesNothing) {
  const std::string dir = MakeTempDir();
  dirs_.push_back(dir);
  RunOptions options;
  options.cwd = dir;
  // Answers the prompt that follows the failed first name.
  options.input = "good.bmp\n";
  const RunResult r = RunZenotar(ExampleChartArgs({"-Xo", "missing/dir/c.bmp"}), options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Couldn't create output file."), std::string::npos);
  EXPECT_NE(r.out.find("Enter name of file to write bitmap to"), std::string::npos);
  EXPECT_EQ(DirEntries(dir), std::vector<std::string>{"good.bmp"});
}

TEST_F(BitmapFiles, WriteFailureIsAnError) {
  // /dev/full opens normally but fails writes with "no space left", so the error arises after the
  // file was opened.
  ExpectFullDeviceLeavesNothing({"-Xo", "/dev/full"},
                                "Zenotar: File /dev/full could not be written completely: No "
                                "space left on device.");
}

TEST_F(BitmapFiles, ReadOnlyFileIsLeftAlone) {
  const std::string dir = MakeTempDir();
  dirs_.push_back(dir);
  WriteFile(dir + "/old.bmp", "old");
  chmod((dir + "/old.bmp").c_str(), 0444);
  const RunResult r = RunExampleChartIn(dir, {"-Xo", "old.bmp"});
  // Root isn't bound by the file mode, so the refusal is expected only of other users. The
  // contents matter because a rename could replace a read-only file in a writable directory.
  if (geteuid() != 0) {
    EXPECT_NE(r.err.find("Couldn't create output file."), std::string::npos);
    EXPECT_EQ(ReadFile(dir + "/old.bmp"), "old");
  }
  // Whatever happened, no temporary is left beside it.
  EXPECT_EQ(DirEntries(dir), std::vector<std::string>{"old.bmp"});
}

TEST_F(BitmapFiles, BadSizesAndNoWindow) {
  struct {
    std::vector<std::string> args;
    int status;
    const char *err;
  } cases[] = {
      {{"-Xw", "100", "-Xo", "c.bmp"}, 1, "Zenotar: Value 100 passed to switch /Xw out of range.\n\n"},
      {{"-Xw", "480", "3000", "-Xo", "c.bmp"}, 1, "Zenotar: Value 3000 passed to switch /Xw out of range.\n\n"},
      {{"-Xs", "250", "-Xo", "c.bmp"}, 1, "Zenotar: Value 250 passed to switch /Xs out of range.\n\n"},
      {{"-X"}, 1,
       "Zenotar: The chart can't be shown on the screen: no graphics display was found (neither "
       "DISPLAY nor WAYLAND_DISPLAY is set). Write it to a file instead with /Xb, /Xp or /XM (and "
       "/Xo <file>).\n"},
  };
  for (const auto &c : cases) {
    const Drawn r = Keep(Draw(c.args));
    EXPECT_EQ(r.result.status, c.status);
    // The whole error text is compared, so the last case needs a run in which neither display
    // variable is set.
    EXPECT_EQ(r.result.err, c.err);
    EXPECT_TRUE(DirEntries(r.dir).empty());
  }
}

}  // namespace
