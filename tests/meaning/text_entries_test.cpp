// The interpretation text files: the keys in their written forms, long
// lines, the last entry, the aspect passage of a pair, and the bad files,
// read directly and through the program's data-file search.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "charts/text_passages.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "meaning/text_entries.h"
#include "support/capture.h"
#include "support/example_chart.h"
#include "support/run_binary.h"

namespace {

struct EntryCase {
  const char *id;
  std::string contents;
  int key1, key2;
  TextFileStatus status;
  bool found;
  std::vector<std::string> chunks;  // expected, worked from the format by hand
};

const std::string kLong300(300, 'x');

const std::vector<EntryCase> kCases = {
    {"keys 01 05", "@&01 05\nFirst line.\nSecond line.\n&02 01 Other.\n", 1, 5,
     TextFileStatus::kRead, true, {"First line.", "Second line."}},
    {"keys blank 1, line break, blank 5", "@& 1\n 5\nText.\n", 1, 5, TextFileStatus::kRead, true,
     {"Text."}},
    {"key 05 after a tab", "@&01\t05 Text.", 1, 5, TextFileStatus::kRead, true, {"Text."}},
    {"key 5 then a blank", "@&01 5 Text.", 1, 5, TextFileStatus::kRead, true, {"Text."}},
    {"other keys skipped", "@&01 04 Four.&01 05 Five.&01 06 Six.", 1, 5, TextFileStatus::kRead,
     true, {"Five."}},
    {"first key differs", "@&02 05 No.\n", 1, 5, TextFileStatus::kRead, false, {}},
    {"last entry without a closing &", "@&00 00 General.\n&01 05 Last entry\nends here", 1, 5,
     TextFileStatus::kRead, true, {"Last entry", "ends here"}},
    {"line over 255 characters whole", "@&00 00\n" + kLong300 + "\n", 0, 0,
     TextFileStatus::kRead, true, {kLong300}},
    {"empty entry", "@&01 05\n\n&01 06 Six.", 1, 5, TextFileStatus::kRead, true, {}},
    {"carriage returns and escapes left out", "@&01 05 Windows\r\nline \x1b[31mred\r\n", 1, 5,
     TextFileStatus::kRead, true, {"Windows", "line [31mred"}},
    {"no leading @", "&01 05 Text.", 1, 5, TextFileStatus::kNotText, false, {}},
    {"empty file", "", 1, 5, TextFileStatus::kEmpty, false, {}},
    {"binary junk", std::string("@&\xff\xfe\x00\x01&&", 9), 0, 0, TextFileStatus::kRead, true, {}},
    {"key at the end of the file", "@&0", 0, 0, TextFileStatus::kRead, false, {}},
    {"key out of range reads as written", "@&99 99 Far.", 99, 99, TextFileStatus::kRead, true,
     {"Far."}},
};

TEST(TextEntriesTest, ReadsEachCase) {
  for (const EntryCase &c : kCases) {
    TextEntry e = findTextEntry(c.contents, c.key1, c.key2);
    EXPECT_EQ(e.status, c.status) << c.id;
    EXPECT_EQ(e.found, c.found) << c.id;
    EXPECT_EQ(e.chunks, c.chunks) << c.id;
  }
}

TEST(TextEntriesTest, FileNames) {
  EXPECT_EQ(objectTextFile(1, ""), "pl01.dat");
  EXPECT_EQ(objectTextFile(5, "a"), "pl05a.dat");
  EXPECT_EQ(objectTextFile(16, "ta"), "pl16ta.dat");
  EXPECT_EQ(houseTextFile(12), "house12.dat");
}

// Files through the data-file search: what is printed and what is warned.
class TextPassagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    us.interpretColumns = 40;
    dir_ = MakeTempDir();
  }
  // The passage of a file in the temporary directory: its text and warning.
  std::pair<std::string, std::string> Passage(const std::string &name, int k1, int k2,
                                              bool *ok = nullptr) {
    std::string path = dir_ + "/" + name;
    TextPassage p = readTextPassage(path.c_str(), k1, k2);
    if (ok) *ok = p.ok;
    std::string out;
    for (const std::string &l : p.lines) out += l + "\n";
    return {out, p.warning};
  }
  std::string dir_;
};

TEST_F(TextPassagesTest, PrintsWrappedWithoutIndent) {
  WriteFile(dir_ + "/pl01a.dat",
            "@&05 02 The Sun opposite Mars: a passage long enough to be wrapped at forty.\n"
            "&05 03 Square.");
  WriteFile(dir_ + "/pl05a.dat", "@&01 02 Never this one.");
  bool ok = false;
  auto [out, err] = Passage(objectTextFile(1, "a"), 5, 2, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out,
            "The Sun opposite Mars: a passage long\n"
            "enough to be wrapped at forty.\n");
  EXPECT_EQ(err, "");
}

// A line longer than 255 characters is wrapped at its blanks like any other:
// no blank comes inside a word.
TEST_F(TextPassagesTest, LongLinesKeepTheirWords) {
  std::string line;
  for (int i = 0; i < 40; i++) line += (i ? " " : "") + std::string("abcdefghij");
  WriteFile(dir_ + "/long.dat", "@&00 00 " + line + "\n");
  auto [out, err] = Passage("long.dat", 0, 0);
  EXPECT_EQ(err, "");
  std::string words;
  for (const std::string &l : Lines(out)) {
    EXPECT_EQ(l.size() % 11, 10u) << l;  // whole words of ten and their blanks
    words += (words.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(words, line);
}

TEST_F(TextPassagesTest, BadFilesWarnOnceAndPrintNothing) {
  WriteFile(dir_ + "/nomark.dat", "Text without its mark.");
  WriteFile(dir_ + "/empty.dat", "");
  WriteFile(dir_ + "/locked.dat", "@&00 00 Locked.");
  ::chmod((dir_ + "/locked.dat").c_str(), 0);
  ::mkdir((dir_ + "/dir.dat").c_str(), 0755);
  struct {
    const char *file;
    const char *warning;  // "" none
    bool ok;
  } cases[] = {
      {"missing.dat", "", false},
      {"nomark.dat", "is not in any valid format (character 84)", false},
      {"empty.dat", "is empty", false},
      {"dir.dat", "cannot be read", false},
  };
  for (const auto &c : cases) {
    bool ok = true;
    auto [out, err] = Passage(c.file, 0, 0, &ok);
    EXPECT_EQ(out, "") << c.file;
    EXPECT_EQ(ok, c.ok) << c.file;
    if (*c.warning) {
      EXPECT_NE(err.find(c.warning), std::string::npos) << c.file << ": " << err;
      EXPECT_NE(err.find(c.file), std::string::npos) << c.file << ": " << err;
    } else {
      EXPECT_EQ(err, "") << c.file;
    }
  }
  if (::geteuid() != 0) {  // root reads any file
    auto [out, err] = Passage("locked.dat", 0, 0);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
  }
}

}  // namespace

namespace {

std::string ExampleFile(const char *name) {
  return ReadFile(std::string(ZENOTAR_SOURCE_DIR) + "/data/" + name);
}

// The natal report with the shipped example files in the working directory:
// the Sun's block exactly; its aspect passage from pl01a.dat.
TEST(NatalReportTest, SunBlockWithTheExampleFiles) {
  std::string dir = MakeTempDir();
  for (const char *f : {"pl01.dat", "pl01a.dat"}) WriteFile(dir + "/" + f, ExampleFile(f));
  RunOptions options;
  options.cwd = dir;
  RunResult r = RunZenotar(ExampleChartArgs({"-Ib"}), options);
  ASSERT_EQ(r.status, 0) << r.err;
  const char *expected =
      "   ****** PLANETS AND ASPECTS ******\n"
      "\n"
      "Sun in Leo and 6th House.\n"
      "Powers -   position: 27.78   total: 67.35\n"
      "The Sun stands for the centre of the self: what one wants to become, and where\n"
      "one shines without trying.\n"
      "    Sun (Leo) Sex (Can) Moon       - orb: s2:55' - power: 10.10\n"
      "    Sun (Leo) Con (Leo) Venus      - orb: s0:02' - power: 16.33\n"
      "Sun conjunct Venus: charm comes easily, and so does the wish to please.\n"
      "    Sun (Leo) Squ (Sco) Pluto      - orb: a0:13' - power: 15.85\n"
      "    Sun (Leo) Con (Leo) Pallas     - orb: a1:06' - power: 10.16\n"
      "    Sun (Leo) Con (Vir) Vesta      - orb: a2:23' - power:  5.52\n"
      "    Sun (Leo) Sex [Lib] Node       - orb: a1:50' - power:  3.83\n"
      "    Sun (Leo) Sex (Gem) Lilith     - orb: s1:59' - power:  3.85\n"
      "    Sun (Leo) Tri (Tau) Fortune    - orb: s7:26' - power:  0.50\n"
      "Sun in Leo:\n"
      "In Leo the self likes to be seen, and is warm and generous when it is.\n"
      "Sun in 6th House:\n"
      "In the sixth house the self finds its worth in useful, careful work.\n"
      "\n";
  size_t at = r.out.find('\n');
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(r.out.substr(at + 1, std::strlen(expected)), expected);
  EXPECT_EQ(r.err, "");
  // Kind a: no passages; the powers match the aspect list's.
  RunResult plain = RunZenotar(ExampleChartArgs({"-Ia"}), options);
  EXPECT_EQ(plain.out.find("The Sun stands"), std::string::npos);
  EXPECT_NE(plain.out.find("    Sun (Leo) Con (Leo) Venus      - orb: s0:02' - power: 16.33\n"),
            std::string::npos);
  RunResult list = RunZenotar(ExampleChartArgs({"-a"}), options);
  EXPECT_NE(list.out.find("Sun (Leo) Con (Leo) Venus      - orb: +0:02' - power: 16.33"),
            std::string::npos);
}

// Bytes that are not UTF-8 in the user's text file and in the chart's name
// (Latin-1 here) come out as they were given.
TEST(NatalReportTest, UserBytesComeOutAsGiven) {
  const std::string latin1 = "M\xfcller \xc0 \xf8re";
  std::string dir = MakeTempDir();
  WriteFile(dir + "/pl01.dat", "@&00 00 " + latin1 + "\n");
  RunOptions options;
  options.cwd = dir;
  // With _k0 too, where the program's own degree marks and box lines are
  // special characters: the header's place line has both kinds.
  for (std::string special : {"", "-k0"}) {
    SCOPED_TRACE(special);
    std::vector<std::string> args = {"-Ib", "-zi", latin1, latin1 + " \xfa"};
    if (!special.empty()) args.push_back(special);
    RunResult r = RunZenotar(ExampleChartArgs(args), options);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Zenotar 5.41D chart for " + latin1);
    const std::string degree = special == "-k0" ? "\xC2\xB0" : ":";
    EXPECT_NE(lines[1].find(" " + latin1 + " \xfa 122" + degree + "20W 47" + degree + "36N"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(r.out.find("\n" + latin1 + "\n"), std::string::npos) << r.out.substr(0, 400);
    // The wheel's centre and the sentences name the chart as given.
    args = {"-w", "-v", "-I", "-zi", latin1, "Place"};
    if (!special.empty()) args.push_back(special);
    RunResult more = RunZenotar(ExampleChartArgs(args), options);
    ASSERT_EQ(more.status, 0) << more.err;
    EXPECT_NE(more.out.find(" " + latin1 + " "), std::string::npos) << more.out.substr(0, 2000);
    EXPECT_NE(more.out.find(": " + latin1 + "'s"), std::string::npos);
  }
}

// The sections by kind, and a bad file warned about at each passage asked.
TEST(NatalReportTest, SectionsByKindAndBadFiles) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/pl02.dat", "no mark");
  RunOptions options;
  options.cwd = dir;
  struct {
    const char *kind;
    bool planets, houses;
  } kinds[] = {{"-Ia", true, true}, {"-Ip", true, false}, {"-Ih", false, true},
               {"-Id", false, true}};
  for (const auto &k : kinds) {
    RunResult r = RunZenotar(ExampleChartArgs({k.kind}), options);
    ASSERT_EQ(r.status, 0) << k.kind << r.err;
    EXPECT_EQ(r.out.find("PLANETS AND ASPECTS") != std::string::npos, k.planets) << k.kind;
    EXPECT_EQ(r.out.find("****** HOUSES") != std::string::npos, k.houses) << k.kind;
  }
  RunResult b = RunZenotar(ExampleChartArgs({"-Ib"}), options);
  ASSERT_EQ(b.status, 0);
  // Moon general, in sign, in house, and in the houses section: four passages.
  size_t warnings = 0;
  for (size_t at = 0; (at = b.err.find("pl02.dat' is not in any valid format (character 110)", at)) !=
                      std::string::npos;
       at++)
    warnings++;
  EXPECT_EQ(warnings, 4u) << b.err;
  EXPECT_EQ(b.out.find("no mark"), std::string::npos);
}

// The stars section with the shipped stars.dat: each star's line, its
// aspects, and its text; the star's place agrees with the position listing.
TEST(NatalReportTest, StarsWithTheExampleFile) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/stars.dat", ExampleFile("stars.dat"));
  RunOptions options;
  options.cwd = dir;
  RunResult r = RunZenotar(ExampleChartArgs({"-U", "-Ih"}), options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find("PLANETS AND ASPECTS"), std::string::npos);
  size_t stars = r.out.find("   ****** FIXED STARS ******\n\nAchernar  : 15Pis16   -59:23'  [ 1st house]");
  ASSERT_NE(stars, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nRegulus   : 29Leo46   + 0:28'  [ 6th house]     alLeo  Star #26:  1.40\n"
                       "Regulus (Leo) Sex (Can) Moon       - orb: s0:46'\n"
                       "Regulus (Leo) Con (Leo) Pallas     - orb: a1:01'\n"
                       "Regulus (Leo) Con (Vir) Vesta      - orb: s0:15'\n"
                       "Regulus (Leo) Sex [Lib] Node       - orb: s0:17'\n"
                       "Regulus, the heart of the Lion: a call to lead, and the reminder that standing\n"
                       "stays only with generosity.\n"
                       "\n"
                       "Dubhe     : 15Leo08"),
            std::string::npos)
      << r.out.substr(stars);
  // A star without an entry: its line, a blank line, the next star.
  EXPECT_NE(r.out.find("alEri  Star # 1:  0.46\n\nPolaris   : 28Gem30"), std::string::npos);
  RunResult listing = RunZenotar(ExampleChartArgs({"-U"}), options);
  EXPECT_NE(listing.out.find("Regulus   : 29Leo46   + 0:28'     [ 6th]       alLeo  Star #26:  1.40\n"),
            std::string::npos);
  // Kind a: no star texts, no blank lines between the stars.
  RunResult plain = RunZenotar(ExampleChartArgs({"-U", "-Ia"}), options);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("heart of the Lion"), std::string::npos);
  EXPECT_NE(plain.out.find("alEri  Star # 1:  0.46\nPolaris   : 28Gem30"), std::string::npos);
  // Without _U there is no stars section.
  RunResult none = RunZenotar(ExampleChartArgs({"-Ih"}), options);
  EXPECT_EQ(none.out.find("FIXED STARS"), std::string::npos);
}

// Stars shown by name (_Un) keep their own texts: the key is the star's
// number in the catalogue, not its place in the list.
TEST(NatalReportTest, StarTextsFollowTheStarInAnyOrder) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/stars.dat", ExampleFile("stars.dat"));
  RunOptions options;
  options.cwd = dir;
  RunResult r = RunZenotar(ExampleChartArgs({"-Un", "-Ih"}), options);
  ASSERT_EQ(r.status, 0) << r.err;
  // Each star's block runs from its line to the next star's line.
  auto block = [&](const char *line) {
    size_t at = r.out.find(line);
    if (at == std::string::npos) return std::string();
    size_t end = r.out.find("  Star #", r.out.find('\n', at + 1));
    if (end != std::string::npos) end = r.out.rfind('\n', end);
    return r.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
  };
  std::string regulus = block("\nRegulus   : 29Leo46");
  ASSERT_FALSE(regulus.empty()) << r.out;
  EXPECT_EQ(regulus.find("Star #26"), std::string::npos) << regulus;  // listed elsewhere by name
  EXPECT_NE(regulus.find("Regulus, the heart of the Lion"), std::string::npos) << regulus;
  std::string sirius = block("\nSirius    : ");
  EXPECT_NE(sirius.find("Sirius, the brightest star"), std::string::npos) << sirius;
  EXPECT_EQ(sirius.find("Regulus"), std::string::npos) << sirius;
}

// A stars.dat that is a directory, that lacks the "@", or holds binary
// junk: the report goes on, names the file, prints nothing from outside it.
TEST(NatalReportTest, BadStarFiles) {
  struct {
    const char *id;
    bool directory;
    std::string contents;
    const char *warning;  // "" none
  } cases[] = {
      {"directory", true, "", "The interpretation file 'stars.dat' cannot be read: Is a directory."},
      {"no mark", false, "Regulus is bright\n", "'stars.dat' is not in any valid format (character 82)"},
      {"empty", false, "", "'stars.dat' is empty"},
      {"junk", false, std::string("@&00 26\x01\xff\x80\x1b[2J\x00&\x02\x03", 17), ""},
  };
  for (const auto &c : cases) {
    std::string dir = MakeTempDir();
    if (c.directory) {
      ASSERT_TRUE(std::filesystem::create_directory(dir + "/stars.dat")) << c.id;
      WriteFile(dir + "/stars.dat/inside", "@\n&00 26\nnot this\n");
    } else {
      WriteFile(dir + "/stars.dat", c.contents);
    }
    RunOptions options;
    options.cwd = dir;
    RunResult r = RunZenotar(ExampleChartArgs({"-U", "-Ih"}), options);
    ASSERT_EQ(r.status, 0) << c.id << r.err;
    EXPECT_NE(r.out.find("Apex      : "), std::string::npos) << c.id;  // the last star
    EXPECT_EQ(r.out.find("not this"), std::string::npos) << c.id;
    EXPECT_EQ(r.out.find("\x1b[2J"), std::string::npos) << c.id;
    if (*c.warning)
      EXPECT_NE(r.err.find(c.warning), std::string::npos) << c.id << r.err;
    else
      EXPECT_EQ(r.err, "") << c.id;
  }
}

}  // namespace
