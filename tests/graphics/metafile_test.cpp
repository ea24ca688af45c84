// Windows metafile output: the records the primitives put into the buffer
// (cases worked from the record layout), and the program's files read by
// libwmf and ImageMagick.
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
#include "graphics/output/metafile.h"
#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kPlaceableWords = 11;
constexpr size_t kHeaderWords = 9;

// A drawing of a 480 x 480 chart: the words of the whole buffer and where
// the records drawn begin.
struct Drawn {
  std::vector<uint16_t> words;
  size_t first = 0;  // the first word after the object table
};

Drawn DrawnWords(const std::function<void()> &draw, int fonts = 0) {
  InitializeSettings();
  us.systemFonts = fonts;
  gd = GraphicsDevice{};
  gd.output = kOutputMetafile;
  gd.backEnd = &kMetafileBackEnd;
  gd.width = gd.height = 480;
  gd.glyphScale = 2;
  BeginMetafile();
  Drawn d;
  d.first = MetafileWords().size();
  draw();
  EXPECT_TRUE(FinishMetafile());
  d.words = MetafileWords();
  gd = GraphicsDevice{};
  return d;
}

// The records from word at on, as (function, words) with their operands.
struct Record {
  uint16_t function;
  std::vector<uint16_t> operands;
};
std::vector<Record> Records(const std::vector<uint16_t> &w, size_t at) {
  std::vector<Record> out;
  while (at + 2 < w.size()) {
    const uint32_t n = w[at] | static_cast<uint32_t>(w[at + 1]) << 16;
    if (n < 3 || at + n > w.size()) break;
    out.push_back({w[at + 2], std::vector<uint16_t>(w.begin() + static_cast<long>(at) + 3,
                                                   w.begin() + static_cast<long>(at + n))});
    at += n;
  }
  return out;
}

TEST(MetafileRecords, HeaderOfA480Chart) {
  const Drawn d = DrawnWords([] {});
  const std::vector<uint16_t> &w = d.words;
  // Scaled to 5760 x 5760: 960 units per inch; the checksum cancels W and H.
  EXPECT_EQ(w[0], 0xCDD7);
  EXPECT_EQ(w[1], 0x9AC6);
  EXPECT_EQ(w[5], 5760);
  EXPECT_EQ(w[6], 5760);
  EXPECT_EQ(w[7], 960);
  EXPECT_EQ(w[10], 960 ^ 0x5711);
  EXPECT_EQ(w[11], 1);
  EXPECT_EQ(w[12], 9);
  EXPECT_EQ(w[13], 0x0300);
  EXPECT_EQ(w[14] | w[15] << 16, static_cast<int>(w.size() - kPlaceableWords));
  EXPECT_EQ(w[16], 81);  // no fonts
  // 64 pens, 17 brushes and no font record.
  int pens = 0, brushes = 0, fonts = 0;
  for (const Record &r : Records(w, kPlaceableWords + kHeaderWords)) {
    pens += r.function == 0x02FA;
    brushes += r.function == 0x02FC;
    fonts += r.function == 0x02FB;
  }
  EXPECT_EQ(pens, 64);
  EXPECT_EQ(brushes, 17);
  EXPECT_EQ(fonts, 0);
  // The end: restore, then the end record.
  const std::vector<Record> tail = Records(w, d.first);
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[0].function, 0x0127);
  EXPECT_EQ(tail[1].function, 0);
}

TEST(MetafileRecords, FontsWithYXf) {
  const Drawn d = DrawnWords([] {}, 1);
  EXPECT_EQ(d.words[16], 85);
  std::vector<size_t> sizes;
  for (const Record &r : Records(d.words, kPlaceableWords + kHeaderWords))
    if (r.function == 0x02FB) sizes.push_back(r.operands.size() + 3);
  EXPECT_EQ(sizes, (std::vector<size_t>{17, 20, 18, 20}));
  // The largest record is the biggest font.
  EXPECT_EQ(d.words[17], 20);
}

struct RecordCase {
  const char *id;
  std::function<void()> draw;
  std::vector<Record> expected;  // worked by hand from the record layout
};

TEST(MetafileRecords, PrimitivesWriteTheirRecords) {
  const RecordCase cases[] = {
      {"two lines end to start: one polyline of three points",
       [] {
         SetDrawColor(15);
         DrawLine(0, 0, 10, 10, 0);
         DrawLine(10, 10, 20, 0, 0);
       },
       {{0x012D, {15}}, {0x0325, {3, 0, 0, 10, 10, 20, 0}}}},
      {"a colour change between connected lines starts a new polyline",
       [] {
         SetDrawColor(9);
         DrawLine(0, 0, 10, 10, 0);
         SetDrawColor(12);
         DrawLine(10, 10, 20, 0, 0);
       },
       {{0x012D, {9}}, {0x0325, {2, 0, 0, 10, 10}}, {0x012D, {12}}, {0x0325, {2, 10, 10, 20, 0}}}},
      {"skip 5 uses the dot pen class 3",
       [] {
         SetDrawColor(7);
         DrawLine(0, 0, 100, 0, 5);
       },
       {{0x012D, {48 + 7}}, {0x0325, {2, 0, 0, 100, 0}}}},
      {"skip 2 the dashed class 2, skip 1 the thin solid class 1",
       [] {
         SetDrawColor(7);
         DrawLine(0, 0, 100, 0, 2);
         DrawLine(100, 0, 100, 50, 1);
       },
       {{0x012D, {32 + 7}}, {0x0325, {2, 0, 0, 100, 0}}, {0x012D, {16 + 7}},
        {0x0325, {2, 100, 0, 100, 50}}}},
      {"point, block, ellipse and a one-unit frame",
       [] {
         SetDrawColor(2);
         DrawPoint(30, 40);
         DrawBlock(10, 20, 30, 40);
         DrawEllipse(10, 20, 30, 60);
         DrawBox(1, 2, 50, 60, 1, 1);
       },
       {{0x012D, {2}}, {0x012D, {64 + 2}}, {0x0418, {45, 35, 35, 25}},
        {0x041B, {45, 35, 15, 5}}, {0x012D, {80}}, {0x0418, {63, 33, 23, 13}},
        {0x041B, {60, 50, 2, 1}}}},
  };
  for (const RecordCase &c : cases) {
    const Drawn d = DrawnWords(c.draw);
    std::vector<Record> got = Records(d.words, d.first);
    ASSERT_GE(got.size(), 2u) << c.id;
    got.resize(got.size() - 2);  // restore and end
    ASSERT_EQ(got.size(), c.expected.size()) << c.id;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].function, c.expected[i].function) << c.id << " record " << i;
      EXPECT_EQ(got[i].operands, c.expected[i].operands) << c.id << " record " << i;
    }
  }
}

TEST(MetafileRecords, DeviceFontCharacters) {
  const Drawn d = DrawnWords(
      [] {
        SetDrawColor(15);
        DrawSignGlyph(1, 100, 100);      // Wingdings 94
        DrawHouseNumber(11, 200, 200);   // two digits in one record
        DrawObjectGlyph(19, 300, 300);   // no character: a polyline
      },
      1);
  bool sign = false, house = false, poly = false;
  for (const Record &r : Records(d.words, d.first)) {
    if (r.function == 0x0A32 && r.operands.size() == 5 && r.operands[2] == 1)
      sign = r.operands[4] == 94 && r.operands[0] == 100 + 4 * 24 && r.operands[1] == 100;
    if (r.function == 0x0A32 && r.operands.size() == 5 && r.operands[2] == 2)
      house = r.operands[4] == ('1' | '1' << 8);
    poly = poly || r.function == 0x0325;
  }
  EXPECT_TRUE(sign);
  EXPECT_TRUE(house);
  EXPECT_TRUE(poly);
}

// --- The program's files read by real readers.

TEST(MetafileFiles, LibwmfAndImageMagickReadEveryFile) {
  const struct {
    const char *id;
    std::vector<std::string> args;
  } cases[] = {
      {"wheel", {"-XM"}},
      {"house wheel", {"-w", "-XM"}},
      {"bottom line", {"-v0", "-XM"}},
      {"small size and scale", {"-Xw", "300", "-Xs", "1", "-XM"}},
      {"system fonts by _XM0", {"-XM0"}},
      {"odd name with fonts", {"-zi", "Anna (b) <&> \x01", "C:\\x", "-XM0"}},
  };
  for (const auto &c : cases) {
    const std::string dir = MakeTempDir();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-Xo", "c.wmf"});
    const RunResult r = RunExampleChartIn(dir, args);
    ASSERT_EQ(r.status, 0) << c.id << r.err;
    EXPECT_NE(r.err.find("Writing metafile to disk."), std::string::npos) << c.id;
    // (libwmf's SVG does not escape the text it copies, so only its reading counts.)
    EXPECT_EQ(Shell(dir, "wmf2svg -o c.svg c.wmf >/dev/null && echo read"), "read\n") << c.id;
    EXPECT_EQ(Shell(dir, "identify -format %m c.wmf"), "WMF") << c.id;
    fs::remove_all(dir);
  }
}

TEST(MetafileFiles, UnwritableFileLeavesNothing) {
  ExpectFullDeviceLeavesNothing({"-XM", "-Xo", "/dev/full"},
                                "could not be written completely: No space left on device.");
}

}  // namespace
