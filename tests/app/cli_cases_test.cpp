// The program run as a user runs it: switch values at the edges of what they
// accept, and chart files whose text must never run as switches. Each case
// gives the arguments, files present before the run, and the exact standard
// error and exit status expected.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

constexpr char kChartWords[] = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";

std::string Range(const std::string &value, const std::string &sw) {
  return "Zenotar: Value " + value + " passed to switch /" + sw + " out of range.\n\n";
}

std::string FirstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

struct CliCase {
  const char *id;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;  // written into the working directory first
  std::string err;                           // standard error, exactly
  int status;
  std::string firstLine;                     // first line of standard output; "" = not checked
  std::string outLacks;                      // must not appear in standard output; "" = none
  std::vector<std::string> absent;           // files that must not exist afterwards
  std::vector<std::string> then = {};        // a second run in the same directory, which
                                             // must succeed without a word on standard error
};

std::vector<std::string> Chart(const std::string &switches) {
  return Words(std::string(kChartWords) + " " + switches);
}
std::vector<std::string> Chart(std::vector<std::string> switches) {
  std::vector<std::string> args = Words(kChartWords);
  args.insert(args.end(), switches.begin(), switches.end());
  return args;
}

const std::string kInfoLines =
    "@0102  ; Zenotar chart info.\n/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n";

const std::string kHeader1995 =
    "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N";

// Source of the expected values: the range rules of the switches (reals
// above 0 for the orb divisors, influences of objects and houses not
// negative, a year count other than 0) and the calendar (JD 2451545.5 is
// 2000 January 2, 0:00 UT).
const CliCase kCases[] = {
    {"orb divisor not a number", Chart("-YOc x -v"), {}, Range("x", "YOc"), 1, "", "", {}},
    {"parallel divisor not a number", Chart("-YOp x -v"), {}, Range("x", "YOp"), 1, "", "", {}},
    {"orb divisor nan", Chart("-YOc nan -v"), {}, Range("nan", "YOc"), 1, "", "", {}},
    {"orb divisor -nan", Chart("-YOc -nan -v"), {}, Range("-nan", "YOc"), 1, "", "", {}},
    {"orb divisor valid", Chart("-YOc 3.5 -v"), {}, "", 0, kHeader1995, "", {}},
    {"progression days not a number", Chart("-pd x -v"), {}, Range("x", "pd"), 1, "", "", {}},
    {"star orb -nan", Chart("-YUo -nan -v"), {}, Range("-nan", "YUo"), 1, "", "", {}},
    {"aspect orb not a number", Chart("-Ao 1 x -v"), {}, Range("x", "A"), 1, "", "", {}},
    {"aspect orb table not a number", Chart("-YAo 1 2 7 y -v"), {}, Range("y", "YA"), 1, "",
     "", {}},
    {"influence not a number", Chart("-Yj 1 1 one -j"), {}, Range("one", "Yj"), 1, "", "", {}},
    {"forced degree not a number", Chart("-F Sun Ari x -v"), {}, Range("x", "F"), 1, "", "",
     {}},
    {"orbit element not a number", Chart("-YE Mer 1 x 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -v"), {},
     Range("x", "YE"), 1, "", "", {}},
    {"forced position minutes not a number", Chart("-YF Sun 1 Ari x 0 0 1 1 -v"), {},
     Range("x", "YF"), 1, "", "", {}},
    {"julian day not a number", Words("-qj -x -v"), {}, Range("-x", "q"), 1, "", "", {}},
    {"years of transits zero", Chart("-tY 1995 0"), {}, Range("0", "t"), 1, "", "", {}},
    {"years of transits zero from now", Chart("-tYn 0"), {}, Range("0", "t"), 1, "", "", {}},
    {"years of transits negative", Chart("-tY 2000 -2 -v"), {}, "", 0, kHeader1995, "", {}},
    {"negative influences", Chart("-Yj 1 2 -50 -50 -j"), {}, Range("-50", "Yj"), 1, "", "", {}},
    {"negative transit influence", Chart("-YjT 3 3 -1 -j"), {}, Range("-1", "Yj"), 1, "", "", {}},
    {"negative house influence", Chart("-YjC 1 1 -20 -j"), {}, Range("-20", "Yj"), 1, "", "", {}},
    {"negative sign bonus", Chart("-Yj0 20 -10 15 5 -j"), {}, Range("-10", "Yj0"), 1, "", "", {}},
    {"negative aspect influences", Chart("-YjA 1 5 -1 -1 -1 -1 -1 -j0 -a"), {}, "", 0,
     kHeader1995, "nan", {}},
    {"julian day that shows as 24:00", Words("-qj 2451545.4999999 -v"), {}, "", 0,
     "Zenotar 5.41D chart for Sun Jan  2, 2000 12:00am (ST +0:00 GMT)  26:43E 58:23N", "", {}},
    {"typed time that shows as 24:00", Words("-qa 1 1 2000 23.5999999 0 0E0 0N0 -v"), {}, "", 0,
     "Zenotar 5.41D chart for Sun Jan  2, 2000 12:00am (ST +0:00 GMT)   0:00W  0:00N", "", {}},
    {"mistyped long option", Chart("--jsno"), {}, "Zenotar: Unknown switch '--jsno'\n", 1, "", "",
     {}},
    {"day back still taken", Chart("-- 2 -v"), {}, "", 0,
     "Zenotar 5.41D chart for Fri Aug 18, 1995 10:30pm (ST -5:00 GMT) 122:20W 47:36N", "", {}},
    {"julian day just before midnight", Words("-qj 2451545.49999 -v"), {}, "", 0,
     "Zenotar 5.41D chart for Sat Jan  1, 2000 11:59pm (ST +0:00 GMT)  26:43E 58:23N", "", {}},

    // Chart files. A comment line longer than a line, as an earlier writer
    // made it for long extra words, stays a comment to its end.
    {"long comment line", Words("-i inj.dat -v"),
     {{"inj.dat", kInfoLines + "/zi \"\" \"\"\n; " + std::string(253, 'A') + " -os pwned.txt\n"}},
     "", 0, kHeader1995, "", {"pwned.txt"}},
    // A longer switch line: neither its first 255 characters nor its rest
    // run, and the chart is not loaded.
    {"long name line", Words("-i long.dat -v"),
     {{"long.dat", kInfoLines + "/zi \"" + std::string(250, 'N') + "\" \"P -os pwned.txt\"\n"}},
     "Zenotar: A line of the command file 'long.dat' is longer than 255 characters; reading "
     "stops there.\n",
     1, "", "", {"pwned.txt"}},
    // The file that the command writes: its 270-character extra word
    // goes on over a second comment line.
    {"writing a long extra word", Chart({"-o", "inj.dat", std::string(253, 'A') + " -os pwned.txt"}),
     {}, "", 0, "", "", {"pwned.txt"}, Words("-i inj.dat -v")},
    {"switch-like name and place",
     Chart({"-zi", "\"a\" -os pwned.txt ;", "; -o x.dat", "-o", "n.dat", "; -w", "\"-os pwned.txt"}),
     {}, "", 0, "", "", {"pwned.txt", "x.dat"}, Words("-i n.dat -v")},
    {"names too long for a line", Chart({"-zi", std::string(300, 'n'), std::string(2000, 'p'), "-o",
                                         "n.dat"}),
     {},
     "The chart's name and place are shortened to fit the 255 characters of a chart file line.\n",
     0, "", "", {}, Words("-i n.dat -v")},
};

TEST(CliCases, ExactMessagesAndStatuses) {
  for (const CliCase &c : kCases) {
    std::string dir = MakeTempDir();
    for (const auto &f : c.files) WriteFile(dir + "/" + f.first, f.second);
    RunOptions options;
    options.cwd = dir;
    RunResult r = RunZenotar(c.args, options);
    EXPECT_EQ(r.err, c.err) << c.id;
    EXPECT_EQ(r.status, c.status) << c.id;
    if (c.status != 0) {
      EXPECT_EQ(r.out, "") << c.id;
    }
    if (!c.firstLine.empty()) {
      EXPECT_EQ(FirstLine(r.out), c.firstLine) << c.id;
    }
    if (!c.outLacks.empty()) {
      EXPECT_EQ(r.out.find(c.outLacks), std::string::npos) << c.id;
    }
    if (!c.then.empty()) {
      RunResult then = RunZenotar(c.then, options);
      EXPECT_EQ(then.err, "") << c.id;
      EXPECT_EQ(then.status, 0) << c.id;
    }
    for (const std::string &name : c.absent) {
      EXPECT_FALSE(Exists(dir + "/" + name)) << c.id;
    }
    std::filesystem::remove_all(dir);
  }
}

// A moment that the clock shows as 24:00 is cast, shown and saved as
// midnight of the next day: the same chart as JD 2451545.5 itself.
TEST(CliCases, JulianDayAtMidnightAgreesEverywhere) {
  std::string dir = MakeTempDir();
  RunOptions options;
  options.cwd = dir;
  RunResult nearly = RunZenotar({"-qj", "2451545.4999999", "-v", "-o", "a.dat"}, options);
  RunResult exact = RunZenotar({"-qj", "2451545.5", "-v", "-o", "b.dat"}, options);
  ASSERT_EQ(nearly.status, 0);
  EXPECT_EQ(nearly.out, exact.out);
  EXPECT_EQ(ReadFile(dir + "/a.dat"), ReadFile(dir + "/b.dat"));
  EXPECT_NE(ReadFile(dir + "/a.dat").find("/qb Jan 2 2000 12:00am ST +0:00"), std::string::npos);
  RunResult loaded = RunZenotar({"-i", "a.dat", "-v"}, options);
  EXPECT_EQ(loaded.out, exact.out);
  std::filesystem::remove_all(dir);
}

}  // namespace
