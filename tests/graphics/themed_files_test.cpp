// The themed pictures as the program writes them, opened by real readers:
// PNG by ImageMagick, SVG by xmllint and rsvg-convert, PDF by pdfinfo; the
// errors of the themed switches; the classic files unchanged by them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/example_chart.h"
#include "support/picture_files.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

// One kind of chart to draw: id only labels a failure through SCOPED_TRACE, while switches is
// copied for each run and gets the theme, size and output file appended.
struct ChartKind {
  const char *id;
  std::vector<std::string> switches;
};

// The three kinds that compare two charts name partner.dat without a path, so they rely on the
// test writing that file into the run's own directory first.
const ChartKind kKinds[] = {
    {"wheel", {"-X"}},
    {"house wheel", {"-X", "-w"}},
    {"progressed wheel", {"-p", "Jan", "1", "2020", "-X"}},
    {"bi-wheel", {"-r0", ZENOTAR_SOURCE_DIR "/data/seattle-1995.dat", "partner.dat", "-X"}},
    {"transit bi-wheel", {"-rt", ZENOTAR_SOURCE_DIR "/data/seattle-1995.dat", "partner.dat", "-X"}},
    {"comparison grid", {"-r0", ZENOTAR_SOURCE_DIR "/data/seattle-1995.dat", "partner.dat", "-g", "-X"}},
    {"aspect grid", {"-g", "-X"}},
    {"astro-graph", {"-L", "-X"}},
};

// Eight kinds, three themes and three formats make 72 runs, each in a fresh directory, so a reader
// can't pick up a file left by an earlier run.
TEST(ThemedFiles, EveryKindInEveryThemeAndFormatOpensInItsReader) {
  for (const ChartKind &kind : kKinds) {
    for (const char *theme : {"light", "dark", "contrast"}) {
      for (const char *ending : {"png", "svg", "pdf"}) {
        SCOPED_TRACE(std::string(kind.id) + " " + theme + " " + ending);
        const std::string dir = MakeTempDir();
        WriteFile(dir + "/partner.dat",
                  "@0102\n/qb Sep 11 1991 0:01am ST +0:00 0:07W 51:30N\n/zi \"Partner\" \"London\"\n");
        const std::string file = std::string("chart.") + ending;
        std::vector<std::string> args = kind.switches;
        // The file name must follow -Xo directly as its argument, so it is pushed straight after
        // this loop.
        for (const char *w : {"--theme", theme, "-Xw", "640", "480", "-Xo"}) args.push_back(w);
        args.push_back(file);
        const RunResult r = RunExampleChartIn(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string path = dir + "/" + file;
        // The std::string makes this compare text; two const char pointers would compare
        // addresses.
        if (std::string(ending) == "png") {
          EXPECT_EQ(IdentifiedSize(path), "640x480");
          const Picture p = ReadPictureByImageMagick(path);
          ASSERT_EQ(p.width, 640);
          // Drawn on: far more than the background colour.
          int differing = 0;
          // Every fourth pixel each way gives 160 x 120 = 19200 samples, compared with the bottom
          // left pixel as background, so the limit of 1000 is about 5 percent of them.
          for (int y = 0; y < p.height; y += 4)
            for (int x = 0; x < p.width; x += 4)
              if (p.At(x, y) != p.At(0, p.height - 1)) differing++;
          EXPECT_GT(differing, 1000);
        } else if (std::string(ending) == "svg") {
          // Standard error is merged in and the exit status echoed last, so an exact "0\n" demands
          // both success and no messages.
          EXPECT_EQ(Shell(dir, "xmllint --noout chart.svg 2>&1; echo $?"), "0\n");
          EXPECT_EQ(Shell(dir, "rsvg-convert chart.svg -o back.png 2>&1; echo $?"), "0\n");
          // The size is 4/3 of 640 x 480, as from points at 72 to pixels at 96 per inch: 480 gives
          // 640, and 640 gives 853.3, rounded up to 854.
          EXPECT_EQ(IdentifiedSize(dir + "/back.png"), "854x640");
        } else {
          const std::string info = Shell(dir, "pdfinfo chart.pdf 2>&1");
          // The run of spaces is part of the match, since pdfinfo pads its labels into a column.
          EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
          EXPECT_NE(info.find("Page size:       640 x 480 pts"), std::string::npos) << info;
        }
        std::filesystem::remove_all(dir);
      }
    }
  }
}

TEST(ThemedFiles, ErrorsOfTheThemedSwitches) {
  struct Case {
    std::vector<std::string> args;
    const char *err;
  };
  const Case cases[] = {
      {{"-X", "--theme", "sepia", "-Xo", "w.png"},
       "There is no theme 'sepia': the themes are light, dark and contrast."},
      {{"-X", "--theme"}, "--theme needs a theme name after it."},
      {{"-X", "--theme", "dark", "-Xo", "w.bmp"},
       "--theme writes PNG, SVG or PDF: the name w.bmp ends in none of .png, .svg, .pdf."},
      {{"-Z", "-X", "--theme", "dark", "-Xo", "w.png"},
       "--theme draws the wheel, the aspect grid and the astro-graph; this chart has the "
       "classic look only."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.err);
    const std::string dir = MakeTempDir();
    const RunResult r = RunExampleChartIn(dir, c.args);
    // A search rather than an equality, so other text around the message on standard error is
    // accepted.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/w.png"));
    std::filesystem::remove_all(dir);
  }
}

TEST(ThemedFiles, TheClassicPictureIsTheSameBeforeAndAfterAThemedOne) {
  // The themed switches of one run leave another run's classic picture as
  // it was: the same bytes with and without a themed picture beside it.
  const std::string dir = MakeTempDir();
  ASSERT_EQ(RunExampleChartIn(dir, {"-X", "-Xo", "plain.png"}).status, 0);
  ASSERT_EQ(RunExampleChartIn(dir, {"-X", "--theme", "dark", "-Xo", "themed.png"}).status, 0);
  // This has to run after the themed picture, in the same directory, or the comparison with
  // plain.png would show nothing about its effect.
  ASSERT_EQ(RunExampleChartIn(dir, {"-X", "-Xo", "again.png"}).status, 0);
  EXPECT_EQ(ReadFile(dir + "/plain.png"), ReadFile(dir + "/again.png"));
  // Guards the check above: if --theme changed nothing, equal classic files would prove little.
  EXPECT_NE(ReadFile(dir + "/plain.png"), ReadFile(dir + "/themed.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
