// Hostile input through the real binary: charts that once crashed or showed
// values that are not numbers, chart files that are damaged or cannot be
// written, and silent fallbacks. One table of cases, each with the files of
// the working directory before and after.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "support/run_binary.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Expected contents of a file that must not exist.
const char kAbsent[] = "\x01(absent)";
// Contents that begin with this make the name a symbolic link to the rest
// (in the files before), or expect it to be one still (in the files after).
const char kLinkTo[] = "\x02->";

// Searching backwards from position 0 can match only there, so this is a test of the prefix. The
// control byte at the head of the marker keeps ordinary file contents from being taken for a link.
bool IsLink(const std::string &contents) { return contents.rfind(kLinkTo, 0) == 0; }
// Call this only when IsLink holds, since the marker's three bytes are cut off without a check:
// contents of the marker and made.dat give made.dat.
std::string LinkTarget(const std::string &contents) {
  return contents.substr(std::strlen(kLinkTo));
}

// The chart file of the chart -qa 1 1 2000 12:00 0 0E0 0N0.
const char kNoonChartFile[] =
    "@0102  ; Zenotar chart info.\n/qb Jan 1 2000 12:00pm ST +0:00   0:00W  0:00N\n/zi \"\" \"\"\n";

// One run of the binary with the state of its directory before and after. The rows of kCases fill
// the fields by position, so a new field goes at the end with a default value, as input and
// throughPipe do; put anywhere else it shifts the values of every row.
struct CliCase {
  const char *id;
  std::vector<std::string> args;
  Files before;             // files in the working directory at the start (a name
                            // ending in "/" is a directory)
  int status;               // exit status
  // An empty string is a strict demand here, that nothing at all was written, while an empty
  // outHas or outLacks just turns that check off.
  std::string err;          // a part of standard error; "" for none at all
  std::string outHas;       // a part of standard output, or ""
  std::string outLacks;     // never on standard output, or ""
  Files after;              // files and their contents at the end
  const char *source;       // where the expected behaviour comes from
  std::string input = "";   // standard input; none when empty
  bool throughPipe = false; // standard output a pipe rather than a file
};

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) n++;
  return n;
}

// Builds the directory from before, runs the binary there, then checks status, both outputs and
// the files of after. The checks do not stop at the first failure, so one run shows everything
// that is wrong with a case and still reaches the cleanup at the end.
void RunCase(const CliCase &c) {
  SCOPED_TRACE(c.id);
  // Each case has a directory of its own, so no file of one case can be found by the next, such as
  // a settings file or a damaged ephemeris file.
  std::string dir = MakeTempDir();
  for (const auto &f : c.before) {
    // The trailing slash is looked at first, so the contents given for a directory are ignored. A
    // name must not be empty, because its last character is read.
    if (f.first.back() == '/')
      mkdir((dir + "/" + f.first).c_str(), 0700);
    else if (IsLink(f.second))
      EXPECT_EQ(symlink(LinkTarget(f.second).c_str(), (dir + "/" + f.first).c_str()), 0);
    else
      WriteFile(dir + "/" + f.first, f.second);
  }
  RunOptions o;
  o.cwd = dir;
  // An empty input means no input at all. A case that wants the prompts answered has to give every
  // answer they will ask for.
  o.noInput = c.input.empty();
  o.input = c.input;
  o.throughPipe = c.throughPipe;
  RunResult r = RunZenotar(c.args, o);
  // Standard error is printed with a wrong status, as it usually holds the reason.
  EXPECT_EQ(r.status, c.status) << r.err;
  // A case that names no message also fails on an unexpected warning. A case that names one
  // accepts other text around it.
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << "standard error: " << r.err;
  }
  // The library's fallback is told once per run, and each object left out.
  EXPECT_LE(Count(r.err, "Ephemeris library:"), 1u) << r.err;
  // The lines already seen that report a body left out. Two equal lines mean that the same body
  // was reported twice, while lines for different bodies are fine.
  std::vector<std::string> told;
  // The text is taken line by line, each ending at its newline; a last piece without one is not
  // looked at.
  for (size_t start = 0, end; (end = r.err.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::string line = r.err.substr(start, end - start);
    if (line.find("can not be computed") == std::string::npos) continue;
    for (const std::string &t : told) EXPECT_NE(t, line);
    told.push_back(line);
  }
  if (!c.outHas.empty()) {
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
  }
  if (!c.outLacks.empty()) {
    EXPECT_EQ(r.out.find(c.outLacks), std::string::npos) << r.out;
  }
  for (const auto &f : c.after) {
    struct stat st;
    std::string path = dir + "/" + f.first;
    // stat follows links, so a link whose target does not exist also counts as absent.
    if (f.second == kAbsent) {
      EXPECT_NE(stat(path.c_str(), &st), 0) << f.first << " exists";
    } else if (IsLink(f.second)) {
      // readlink adds no terminating zero, so the string is built from the length it returns. A
      // negative length, as for a plain file, becomes a text that no expected target equals.
      char target[4096];
      ssize_t n = readlink(path.c_str(), target, sizeof target);
      EXPECT_EQ(n < 0 ? std::string("(not a link)") : std::string(target, static_cast<size_t>(n)),
                LinkTarget(f.second))
          << f.first;
    } else {
      // Whole contents are compared, so a leftover tail of a longer old file or a report cut short
      // shows up here.
      EXPECT_EQ(ReadFile(path), f.second) << f.first;
    }
  }
  // Directories need their write permission back before rm can empty them. A directory that stays
  // behind is reported as a failure, so that runs do not quietly fill the temporary directory.
  std::string cmd = "chmod -R u+rwx '" + dir + "' 2>/dev/null; rm -rf '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
}

// Rows that expect this line also expect status 0: the chart is shown without the body, and the
// name Chiron must not appear on standard output.
const char kChironLeftOut[] =
    "The position of Chiron can not be computed for this chart; it is left out.\n";

// A chart switch on a chart known only by its positions (_YF sets the
// Moon's, so the chart has no time or place): the switch shows nothing but
// what it cannot show.
CliCase PositionsOnly(const char *id, const char *chartSwitch, const char *err,
                      const char *outLacks, const char *source,
                      const std::vector<std::string> &switchValues = {}) {
  // The words after -YF are the object and its seven numbers. The switch under test comes last,
  // when the chart has already lost its time and place, and its own values are added behind it.
  std::vector<std::string> args = {"-qa", "8",    "20", "1995", "22:30", "5", "122W20", "47N36",
                                   "-YF", "Moon", "0",  "1",    "0",     "0", "0",      "0",
                                   "0",   chartSwitch};
  args.insert(args.end(), switchValues.begin(), switchValues.end());
  // The exit status is 0, because the refusal is a message and not an error. The heading "(No time
  // or space)" must still appear, which shows that the rest of the output was produced.
  return {id, args, {}, 0, err, "(No time or space)", outLacks, {}, source};
}

// With times of 0 or less the result is empty.
std::string Repeated(const std::string &part, int times) {
  std::string text;
  for (int i = 0; i < times; i++) text += part;
  return text;
}

// A command file whose macros each run the one below them eight times, a
// name switch at the bottom: 8^levels names in all.
std::string MacroFanOut(int levels) {
  // Macro 1 holds the name switch, and macros 2 to levels + 1 each run the one below eight times.
  // Four levels make 8^4 = 4096 names and stay under the limit of 100000 switches; six make 8^6 =
  // 262144 and pass it.
  std::string file = "@\n-M0 1 \"-zi aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb\"\n";
  for (int m = 2; m <= levels + 1; m++)
    file += "-M0 " + std::to_string(m) + " \"" +
            Repeated("-M " + std::to_string(m - 1) + " ", 8) + "\"\n";
  return file + "-M " + std::to_string(levels + 1) + "\n";
}

// The library's file of the Moon for 1800 to 2400 with 48 bytes of the
// coefficients for August 1995 overwritten, which the library reads
// without a word: the Moon then moves backwards.
std::string DamagedMoonFile() {
  // The file is read while kCases is being built, before any test starts. An exception here would
  // end the whole test program, not just fail one case.
  std::string file = ReadFile(ZENOTAR_EPHE_DIR "/semo_18.se1");
  constexpr size_t kAugust1995 = 441620;
  // The test of the size matters because replace throws when its position lies past the end. A
  // file that is too short stays as it is, and its case then fails in the normal way. As many
  // bytes go in as come out, so everything behind them keeps its place.
  if (file.size() > kAugust1995 + 48) file.replace(kAugust1995, 48, 48, '\x7f');
  return file;
}

// Linux takes names of up to 255 bytes. A temporary name 8 bytes longer than this one has 256 and
// just fails to fit, so 248 is the shortest length that shows the problem. These strings must stay
// above kCases, which copies them when it is built.
const std::string kName248(248, 'n');
// The longest name that can exist, for which no longer temporary name in the same directory is
// possible.
const std::string kName255(255, 'n');
// Three levels of eight calls make 512 runs of this text, about 51 million characters against a
// limit of 16777216. The number of switches stays far below its own limit, so only the limit on
// characters can stop that case.
const std::string kLongMacroName(100000, 'x');

// In many rows an outLacks of "Body", the heading of the listing, proves that no chart was shown
// after the error. Some inputs are chosen so that a wrong calculation looks plausible: -1073741820
// times 100 is -25 times 2^32 plus 400, which leaves exactly 400 in 32 bits, a scale that would
// pass a check made after the multiplication. Rows that write a chart file compare it whole, so
// any change of its format has to be made here as well.
const CliCase kCases[] = {
    // Casting: no value that is not a number leaves it, nothing indexes a
    // table with one.
    {"chiron-nan-aspects", {"-qa", "1", "1", "-11260", "12:00", "0", "0E0", "0N0", "-a"}, {}, 0,
     kChironLeftOut, "Sun (Lib) Con (Lib) Mercury", "Chiron", {},
     "issue: release SIGSEGV, the NaN longitude indexed the ruler table"},
    {"chiron-nan-influence", {"-qa", "1", "1", "-20000", "12:00", "0", "0E0", "0N0", "-j"}, {}, 0,
     kChironLeftOut, "Planet:", "Chiron", {}, "issue: same, through the influence chart"},
    {"chiron-nan-listing", {"-qa", "1", "1", "-11260", "12:00", "0", "0E0", "0N0", "-v"}, {}, 0,
     kChironLeftOut, "Sun       : 17Lib27", "Chiron", {},
     "issue: the listing showed the NaN as 0Ari00 without a word"},
    {"unset-speed", {"-qa", "1", "1", "-11260", "12:00", "0", "0E0", "0N0", "-v"}, {}, 0,
     kChironLeftOut, "Moon      :  9Ari47   + 4:26' (-) [ 3rd] [--] ______", "+57.30", {},
     "issue: an unset speed (one radian a day) printed as +57.30"},
    {"decan-nan", {"-qa", "1", "1", "-12000", "12:00", "0", "0E0", "0N0", "-3", "-v"}, {}, 0,
     kChironLeftOut, "Fri Jan  1, -12000", "Chiron", {}, "issue: decan() overflowed on NaN"},
    {"cusp-exactly-360",
     {"-qb", "Aug", "20", "1995", "10:30pm", "DT", "+8:00", "1", "0", "-2", "19", "-j"}, {}, 0, "",
     "Planet:", "", {}, "issue: a cusp of 360.0 read signRuler[13]"},
    {"flip-near-pole", {"-qa", "8", "20", "1995", "22:30", "8", "0", "-66.56", "-f", "-a", "-j"},
     {}, 0, "The Placidus system of houses is not defined at extreme latitudes.\n", "Planet:", "",
     {}, "issue: longitudes of 13,515 degrees and an index of 611"},
    {"scale-huge", {"-Xs", "-99999999999"}, {}, 1, "out of range", "", "", {},
     "issue: int overflow in -Xs"},
    {"scale-wraps-to-400", {"-Xs", "-1073741820"}, {}, 1,
     "Zenotar: Value -1073741820 passed to switch /Xs out of range.\n", "", "", {},
     "issue: -1073741820 * 100 wrapped round to 400%"},
    {"forced-sign-huge",
     {"-YF", "Moon", "0", "-99999999999", "0", "0", "0", "0", "0", "-qa", "1", "1", "2000",
      "12:00", "0", "0E0", "0N0", "-v"},
     {}, 0, "", "Moon", "", {}, "issue: int overflow of the sign in -YF"},
    // Silent fallbacks.
    {"library-outside-its-years", {"-qa", "1", "1", "3000", "12:00", "0", "0E0", "0N0", "-v"}, {},
     0,
     "Ephemeris library: no ephemeris file covers 1/1/3000 UT (sepl_30.se1 is not installed): the "
     "planets and the Moon come from the library's built-in series, within about an arc second "
     "of the files for the planets and a few arc seconds for the Moon; a body the series lack "
     "(Chiron, the asteroids) from the program's own formulas.\n",
     "Moon", "", {},
     "issue: the fallback to the own formulas said nothing; then the library's raw text, naming "
     "its search path, and not what it meant"},
    {"library-outside-its-years-searched",
     {"-qa", "1", "1", "3000", "12:00", "0", "0E0", "0N0", "-d"}, {}, 0,
     "Ephemeris library: no ephemeris file covers 1/1/3000 UT (sepl_30.se1 is not installed)", "", "",
     {}, "issue: told once per run, however many charts a search casts"},
    {"library-beyond-its-series", {"-qa", "1", "1", "-4000", "12:00", "0", "0E0", "0N0", "-v"},
     {}, 0,
     "Ephemeris library: no ephemeris file covers 1/1/-4000 UT (seplm42.se1 is not installed), and the "
     "library's built-in series do not give the Sun there: the program's own formulas are used, "
     "off by arc minutes or more.\n",
     "Moon", "", {}, "issue: beyond the library's own series the program's formulas stand in"},
    {"library-file-damaged", {"-qa", "1", "1", "3000", "12:00", "0", "0E0", "0N0", "-v"},
     {{"sepl_30.se1", "xx"}}, 0, "Ephemeris library: Ephemeris file sepl_30.se1 is damaged (0).\n",
     "Moon", "", {}, "issue: the library's own text where it explains a damaged file"},
    // A damaged ephemeris file in the working directory, found before the
    // library's own.
    {"damaged-moon-file", {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-v"},
     {{"semo_18.se1", DamagedMoonFile()}}, 1,
     "Zenotar: The ephemeris data in semo_18.se1 is damaged: Moon moves -0.761 degrees a day, "
     "outside the 11.00 to 16.00 it can.\n",
     "", "Body", {},
     "issue: a damaged copy of semo_18.se1 was read without a word (the Moon at 19Tau18 "
     "retrograde, -0.761 degrees a day)"},
    // Files: nothing lost, nothing half-written, a failed load is an error.
    {"report-to-full-device", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-v", "-os",
      "/dev/full"}, {}, 1,
     "Zenotar: File /dev/full could not be written completely: No space left on device.\n", "",
     "", {}, "issue: the report was lost with exit status 0"},
    {"chart-file-to-full-device", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o",
      "/dev/full"}, {}, 1,
     "Zenotar: File /dev/full could not be written completely: No space left on device.\n", "",
     "", {}, "issue: the system's reason in the message"},
    {"chart-file-onto-directory", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o", "d"},
     {{"d/", ""}}, 1, "Zenotar: File d can not be created: Is a directory.\n", "", "", {},
     "issue: \"can not be created\" gave no reason"},
    {"chart-file-in-missing-directory", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o",
      "no/such.dat"}, {}, 1,
     "Zenotar: File no/such.dat can not be created: No such file or directory.\n", "", "", {},
     "issue: the system's reason"},
    {"chart-file-replaced-whole", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o",
      "c.dat"}, {{"c.dat", std::string(5000, 'x')}}, 0, "", "", "",
     {{"c.dat", "@0102  ; Zenotar chart info.\n/qb Jan 1 2000 12:00pm ST +0:00   0:00W  0:00N\n"
                "/zi \"\" \"\"\n"}},
     "the old, longer file leaves no tail behind"},
    // Names that are not plain files: a link leads to what it names, a
    // descriptor or device is written where it is.
    {"report-through-link-to-own-output",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-v", "-os", "out"},
     {{"out", std::string(kLinkTo) + "/proc/self/fd/1"}}, 0, "", "Sun       : 10Cap22", "",
     {{"out", std::string(kLinkTo) + "/proc/self/fd/1"}},
     "issue: the link became a file holding the report; standard output stayed empty, status 0",
     "", true},
    {"report-to-own-descriptor",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-v", "-os", "/proc/self/fd/1"}, {}, 0,
     "", "Sun       : 10Cap22", "", {}, "issue: \"No such file or directory\"", "", true},
    {"report-to-dev-stdout",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-v", "-os", "/dev/stdout"}, {}, 0, "",
     "Sun       : 10Cap22", "", {}, "issue: run as root, /dev/stdout itself was replaced", "",
     true},
    {"chart-file-through-dangling-link",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o", "c.dat"},
     {{"c.dat", std::string(kLinkTo) + "made.dat"}}, 0, "", "", "",
     {{"c.dat", std::string(kLinkTo) + "made.dat"}, {"made.dat", kNoonChartFile}},
     "issue: the link was replaced instead of the file it names being created"},
    {"chart-file-with-longest-name",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o", kName255}, {}, 0, "", "", "",
     {{kName255, kNoonChartFile}}, "issue: names of 248 to 255 bytes failed: \"File name too long\""},
    {"chart-file-replacing-name-of-248",
     {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", "-o", kName248}, {{kName248, "old"}}, 0,
     "", "", "", {{kName248, kNoonChartFile}},
     "issue: the temporary name, 8 bytes longer, did not fit even where the file exists"},
    {"load-directory", {"-i", "d", "-v"}, {{"d/", ""}}, 1,
     "Zenotar: File 'd' can not be read: Is a directory.\n", "", "", {},
     "issue: a directory was reported as not found"},
    {"load-empty-file", {"-i", "e.dat", "-v"}, {{"e.dat", ""}}, 1,
     "Zenotar: The chart info file 'e.dat' is not in any valid format (character 255).\n", "",
     "Body", {}, "issue: a failed load ended with status 0"},
    {"load-dev-null", {"-i", "/dev/null", "-v"}, {}, 1,
     "Zenotar: The chart info file '/dev/null' is not in any valid format (character 255).\n", "", "Body",
     {}, "issue: a failed load ended with status 0"},
    {"load-nul-bytes", {"-i", "z.dat", "-v"}, {{"z.dat", std::string(64, '\0')}}, 1,
     "Zenotar: The chart info file 'z.dat' is not in any valid format (character 0).\n", "", "Body", {},
     "issue: a failed load ended with status 0"},
    {"load-old-style-out-of-range", {"-i", "o.dat", "-v"},
     {{"o.dat", "13\n20\n1995\n22.30\n5.00\n122.20\n47.36\n"}}, 1,
     "Zenotar: Values in old style chart info file 'o.dat' are out of range.\n", "", "Body", {},
     "issue: a failed load ended with status 0"},
    {"load-nesting-limit", {"-i", "self.dat", "-v"}, {{"self.dat", "@0102\n-i self.dat\n"}}, 1,
     "command files may load other command files only", "", "Body", {},
     "issue: a load refused by the nesting limit ended with status 0"},
    {"files-loading-themselves-from-several-lines",
     {"-0q", "-M0", "1", "-i self.dat", "-i", "self.dat"}, {{"self.dat", "@\n-M 1\n-M 1\n-M 1\n"}},
     2, "command files may load other command files only 16 deep.\n", "", "", {},
     "fuzzing: with exiting disallowed each refused load returned to the next line, 3^16 reads"},
    {"load-header-only", {"-i", "h.dat", "-v"}, {{"h.dat", "@0102  ; Zenotar chart info.\n"}}, 1,
     "Zenotar: The chart info file 'h.dat' holds no chart.\n", "", "1971", {},
     "issue: a header alone showed the built-in chart of 1971"},
    {"load-positions-cut", {"-i", "p.dat", "-v"},
     {{"p.dat", "@0203  ; Zenotar chart positions.\n/zi \"\" \"\"\n"
                "/YF Sun:  27 Leo 37.692098900,   0  0.000000000,   0.963000000   1.011000000\n"}},
     1, "Zenotar: The chart positions file 'p.dat' ends before all house cusps are given.\n", "",
     "Body", {}, "issue: the missing objects showed at 0 Aries"},
    {"load-old-positions-overflow", {"-i", "ov.dat", "-v"},
     {{"ov.dat", "Sun: 27  5 37.6920989\n[D]:   0  -0.01402603\nMoo:  1e308  4 32.8\n[D]: 0 0\n"}},
     1, "ends early or holds a word that is not a number.\n", "", "Body", {},
     "issue: an old style value that overflows became NaN"},
    // Macros and command files: a budget for what they expand to.
    {"macros-fanning-out-past-the-budget", {"-i", "fan.dat", "-v"}, {{"fan.dat", MacroFanOut(6)}},
     1,
     "Zenotar: File 'fan.dat', line 9: Macros and command files may run at most 100000 switches "
     "in one pass; the rest is not run.\n",
     "", "Body", {},
     "issue: macros running macros 8 times at each of 16 levels exhausted 3 GB from 768 bytes"},
    {"macros-fanning-out-within-the-budget", {"-i", "fan.dat", "-v"},
     {{"fan.dat", MacroFanOut(4)}}, 0, "", "Zenotar 5.41D chart for aaaaaaaaaaaaaaaaaaaa", "", {},
     "4,096 runs of the bottom macro, about 13,000 switches, stay within the budget"},
    {"macro-texts-past-the-budget-of-characters",
     {"-M0", "1", "-zi " + kLongMacroName + " b", "-M0", "2", Repeated("-M 1 ", 8), "-M0", "3",
      Repeated("-M 2 ", 8), "-M0", "4", Repeated("-M 3 ", 8), "-M", "4", "-v"},
     {}, 1,
     "Zenotar: Macros and command files may run at most 16777216 characters of switches in one "
     "pass; the rest is not run.\n",
     "", "Body", {}, "issue: every run of a long macro keeps copies of its words; 512 runs of 100 kB"},
    {"settings-file-line-number", {"-v"}, {{"zenotar.dat", "@\n-v\n\n-{\n"}}, 1,
     "Zenotar: File 'zenotar.dat', line 4: Unknown switch '-{'\n", "", "", {},
     "issue: an error inside zenotar.dat names the file and its line"},
    {"zero-minutes-keep-their-sign", {"-i", "n.dat", "-o", "out.dat"},
     {{"n.dat", "@0102\n-qb Aug 2 2000 12:00am ST +0:00 0.00001E 0.00001S\n"}}, 0, "", "", "",
     {{"out.dat", "@0102  ; Zenotar chart info.\n/qb Aug 2 2000 12:00am ST +0:00   0:00W  0:00N\n"
                  "/zi \"\" \"\"\n"}},
     "fuzzing: 0:00E was written, read back as 0:00W, and written again differently"},
    // Every chart accepted can be written and read back.
    {"zone-beyond-24-after-bare-z",
     {"-qa", "1", "1", "2000", "12:00", "-23", "0E0", "0N0", "-z", "-z", "-o", "z.dat"}, {}, 1,
     "Zenotar: Value -25 passed to switch /z out of range.\n", "", "", {{"z.dat", kAbsent}},
     "issue: zone -25 was written and then refused by -i"},
    {"bare-z-across-zero-minutes",
     {"-qa", "1", "1", "2000", "12:00", "0:21", "0E0", "0N0", "-z", "-o", "z.dat"}, {}, 0, "", "",
     "", {{"z.dat", "@0102  ; Zenotar chart info.\n/qb Jan 1 2000 12:00pm ST -0:39   0:00W  0:00N\n"
                    "/zi \"\" \"\"\n"}},
     "fuzzing: zone 0:21 an hour east became 0.79 (79 minutes), which no file reads back"},
    {"local-mean-time-just-below-the-hour",
     {"-qa", "1", "1", "2000", "12:00", "-24", "179:59958", "0N0", "-o", "z.dat"}, {}, 0, "", "",
     "", {{"z.dat", "@0102  ; Zenotar chart info.\n/qb Jan 1 2000 12:00pm ST +12:00 180:00W  0:00N\n"
                    "/zi \"\" \"\"\n"}},
     "fuzzing: the zone of local mean time was written as +11:60"},
    {"zone-minutes-99", {"-qa", "1", "1", "2000", "12:00", "-5:99", "0E0", "0N0", "-o", "z.dat"},
     {}, 1, "Zenotar: Value -5 passed to switch /a out of range.\n", "", "",
     {{"z.dat", kAbsent}}, "issue: zone minutes of 60 and more were accepted"},
    {"latitude-minutes-79", {"-qa", "1", "1", "2000", "12:00", "0", "0E0", "89:79S", "-o", "z.dat"},
     {}, 1, "Zenotar: Value -89 passed to switch /a out of range.\n", "", "",
     {{"z.dat", kAbsent}}, "fuzzing: 89:79S was read, written as 90:19S and refused"},
    {"day-offset-beyond-the-years",
     {"-qa", "1", "1", "20000", "12:00", "0", "0E0", "0N0", "-+", "32203", "-o", "y.dat"}, {}, 1,
     "Zenotar: Value 20088 passed to switch /+ out of range.\n", "", "Body", {{"y.dat", kAbsent}},
     "issue: year 20089 after -+ 32203 on 20000 was written and refused"},
    {"prompt-time-before-midnight-with-99-minutes", {"-o", "p.dat"}, {}, 0,
     "Value -2 out of range from -2 to 24.\n", "Body", "",
     {{"p.dat", "@0102  ; Zenotar chart info.\n/qb Aug 20 1995 -1.30 ST +5:00 122:20W 47:36N\n"
                "/zi \"x\" \"y\"\n"}},
     "issue: a prompted -1:99 was written and refused by -i",
     "8\n20\n1995\n-1:99\n-1:30\n0\n5\n122W20\n47N36\nx\ny\n"},
    {"prompt-words-that-are-no-place", {"-o", "p.dat"}, {}, 0,
     "Value nan out of range from -180 to 180.\nValue abc out of range from -90 to 90.\n", "Body",
     "", {{"p.dat", "@0102  ; Zenotar chart info.\n/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n"
                    "/zi \"x\" \"y\"\n"}},
     "issue: non-numbers for a place were read as 0 degrees",
     "8\n20\n1995\n10:30pm\n0\n5\nnan\n122W20\nabc\n47N36\nx\ny\n"},
    {"switch-words-that-are-no-place",
     {"-qa", "1", "1", "2000", "12:00", "0", "NaN", "0N0", "-v"}, {}, 1,
     "Zenotar: Value NaN passed to switch /a out of range.\n", "", "Body", {},
     "issue: NaN for a longitude was read as 0 and its letter as the point"},
    {"sidereal-offset-nan", {"-s", "nan", "-v"}, {}, 1,
     "Zenotar: Value nan passed to switch /s out of range.\n", "", "Body", {},
     "issue: -s nan left nan to run as _n, the chart of now"},
    {"progression-beyond-every-year",
     {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-pd", "1e-115", "-p", "1", "1",
      "2000", "-v"},
     {}, 1, "Zenotar: Value 0 passed to switch /pd out of range.\n", "", "Sun       :",
     {}, "fuzzing: the library, asked about a moment 1e118 days on, smashed its stack; "
         "a progression of less than a day per day runs past every year and is refused"},
    {"converse-progression-past-the-last-year",
     {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-pd", "-1", "-p", "1", "1",
      "-20000", "-v"},
     {}, 0, "The position of Lilith can not be computed for this chart; it is left out.\n",
     "Sun       :", "",
     {}, "the progressed moment 1995 + 21995 years lies past the library's years; "
         "the own formulas stand in"},
    {"progression-to-infinity-in-a-chart-file",
     {"-i", "c.dat", "-v"},
     {{"c.dat", "@\n-pd 179:59E-202\n-pn\n"}}, 1,
     "Zenotar: File 'c.dat', line 2: Value 0 passed to switch /pd out of range.\n", "", "Body",
     {}, "fuzzing (chart_file_fuzz): the progressed moment became infinite, every position "
         "was lost and the whole-sign houses turned a NaN Ascendant into an int"},
    PositionsOnly("K-of-a-chart-known-by-positions", "-K",
                  "Can't show the calendar of a chart with no time/space.\n",
                  "Su Mo Tu",
                  "fuzzing (pass_fuzz): the month calendar indexed the month names with -1 (UBSan)"),
    PositionsOnly("Ky-of-a-chart-known-by-positions", "-Ky",
                  "Can't show the calendar of a chart with no time/space.\n",
                  "Su Mo Tu",
                  "fuzzing (pass_fuzz): the year calendar showed the year left in the record"),
    PositionsOnly("E-of-a-chart-known-by-positions", "-E",
                  "Can't show the ephemeris of a chart with no time/space.\n",
                  "Mo/Dy/Yr",
                  "fuzzing (pass_fuzz): the ephemeris listed month -1 with one position for every day"),
    PositionsOnly("dy-of-a-chart-known-by-positions", "-dy",
                  "Can't show the day search of a chart with no time/space.\n",
                  "(Sun)",
                  "fuzzing (pass_fuzz): the year's day search ran over the year left in the record"),
    PositionsOnly("D-of-a-chart-known-by-positions", "-D",
                  "Can't show the day search by influence of a chart with no time/space.\n",
                  "power:",
                  "fuzzing (pass_fuzz): the day search listed the chart's own aspects as the day's"),
    PositionsOnly("Zd-of-a-chart-known-by-positions", "-Zd",
                  "Can't show the rising and setting search of a chart with no time/space.\n",
                  "No horizon events",
                  "fuzzing (pass_fuzz): the rising search found nothing and said so as a result"),
    PositionsOnly("tp-of-a-chart-known-by-positions", "-tp0",
                  "Can't show the progressions to natal of a chart with no time/space.\n", "progr",
                  "issue: 30,543 lines of progressions from a date the chart does not have",
                  {"8", "2000"}),
    {"tp-json-of-a-chart-known-by-positions",
     {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-YF", "Moon", "0", "1", "0", "0",
      "0", "0", "0", "-tp0", "8", "2000", "--json"},
     {}, 0, "Can't show the progressions to natal of a chart with no time/space.\n", "[]",
     "\"progressed\"", {}, "issue: the same, as events of JSON"},
    {"dy-json-of-a-chart-known-by-positions",
     {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-YF", "Moon", "0", "1", "0", "0",
      "0", "0", "0", "-dy", "--json"},
     {}, 0, "Can't show the day search of a chart with no time/space.\n", "[]", "\"daily\"", {},
     "the year's day search as JSON ran over the year left in the record, as the text one once did"},
    {"E-json-of-a-chart-known-by-positions",
     {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-YF", "Moon", "0", "1", "0", "0",
      "0", "0", "0", "-E", "--json"},
     {}, 0, "Can't show the ephemeris of a chart with no time/space.\n", "[]", "\"ephemeris\"",
     {}, "the ephemeris as JSON left the chart out without the text chart's word"},
    PositionsOnly("Tp-of-a-chart-known-by-positions", "-Tp",
                  "Can't show the progressions by importance of a chart with no time/space.\n",
                  "progr", "issue: progressions from a date the chart does not have",
                  {"8", "1", "2000"}),
    {"body-nobody-computes", {"-qa", "1", "1", "20000", "12:00", "0", "0E0", "0N0", "-+", "200", "-v"},
     {}, 0, "The position of Lilith can not be computed for this chart; it is left out.\n",
     "Node      : 14Vir18 R + 0:00' (e) [10th] [-F] ______", "Lilith", {},
     "issue: uncomputed positions showed at 0 Aries, the node's unset speed as -57.30"},
};

// All rows share one test. The trace set in RunCase names the row that failed, and the rows after
// it still run.
TEST(Reliability, CliCases) {
  for (const CliCase &c : kCases) RunCase(c);
}

// A full disk: a private tmpfs of 16 kB, mounted in a user and mount
// namespace of its own (it vanishes with the process), holding the old file
// and filled up before the program writes. Skipped where namespaces are not
// allowed; the /dev/full cases above run everywhere.
struct FullDiskCase {
  const char *id;
  std::string args;       // the switches, shell words, run in the full tmpfs
  std::string oldName;    // the file there before
  std::string oldText;    // its contents, which must survive
  int status;
  // Compared as a whole, unlike the err of CliCase, which is only looked for inside the output.
  std::string err;
  // Neither compared nor printed; it tells the reader why the row exists.
  const char *source;
};

// Each old text is shorter than one page of 4096 bytes, so it fits easily into the 16 kB before
// the rest is filled. The lengths differ from anything the program would write, and the repeated
// letter makes even a partly overwritten file easy to recognise.
const FullDiskCase kFullDiskCases[] = {
    {"chart-file", "-qa 8 20 1995 22:30 5 122W20 47N36 -o chart.dat", "chart.dat",
     std::string(126, 'c'), 1,
     "Zenotar: File chart.dat could not be written completely: No space left on device.\n",
     "issue: 126 bytes became a 4096-byte prefix"},
    {"positions-file", "-qa 8 20 1995 22:30 5 122W20 47N36 -o0 chart.dat", "chart.dat",
     std::string(2481, 'p'), 1,
     "Zenotar: File chart.dat could not be written completely: No space left on device.\n",
     "issue: 2481 bytes became 0"},
    {"report", "-qa 8 20 1995 22:30 5 122W20 47N36 -v -a -os report.txt", "report.txt",
     std::string(300, 'r'), 1,
     "Zenotar: File report.txt could not be written completely: No space left on device.\n",
     "issue: the report was lost with exit status 0"},
};

// The script leaves status, messages, the file and a listing in dir, outside the small file
// system, because the mount is gone as soon as the script ends. What the test reads afterwards are
// those copies.
TEST(Reliability, FullDiskLeavesTheOldFile) {
  // A trial run of the same unshare call tells whether the kernel and its settings allow it.
  // Without it every case would fail on a machine that merely lacks the feature.
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no user and mount namespaces here";
  for (const FullDiskCase &c : kFullDiskCases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    std::string mnt = dir + "/mnt";
    mkdir(mnt.c_str(), 0700);
    // The old file is first written outside, as the test process itself never sees the mount, and
    // the script copies it in.
    WriteFile(dir + "/old", c.oldText);
    // Inside: mount, put the old file, fill the disk, run, and copy out
    // what is left (the listing shows any temporary file left behind).
    std::string script = "mount -t tmpfs -o size=16k zenotar-full '" + mnt + "' && cd '" + mnt +
                         "' && cp '" + dir + "/old' '" + c.oldName +
                         "' && (dd if=/dev/zero of=fill bs=1024 >/dev/null 2>&1; true) && '" +
                         ZENOTAR_BINARY + "' " + c.args + " >/dev/null 2>'" + dir +
                         "/err'; echo \\$? >'" + dir + "/status'; cp '" + c.oldName + "' '" + dir +
                         "/after'; ls -A | LC_ALL=C sort >'" + dir + "/listing'";
    // Two shells read this text. The outer one, started by system, sees the script in double
    // quotes and turns \$? into $?, and the inner one then puts in the program's status. Without
    // the backslash the outer shell would fill in its own status before the program had run.
    std::string command = "unshare -rm sh -c \"" + script + "\"";
    // The status of this command is that of the last pipeline, the listing. The program is
    // expected to fail, and its own status is read from the file on the next line.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(dir + "/status"), std::to_string(c.status) + "\n");
    EXPECT_EQ(ReadFile(dir + "/err"), c.err);
    // The old contents must be there to the last byte: neither emptied nor replaced by the part
    // that still fitted.
    EXPECT_EQ(ReadFile(dir + "/after"), c.oldText);
    // The listing is sorted by byte value, so chart.dat comes before fill and report.txt after it.
    // Since ls -A also shows names that begin with a dot, one forgotten temporary file is enough
    // to break the comparison.
    std::string first = c.oldName < "fill" ? c.oldName : "fill";
    std::string second = c.oldName < "fill" ? "fill" : c.oldName;
    EXPECT_EQ(ReadFile(dir + "/listing"), first + "\n" + second + "\n");
    // Nothing has to be unmounted first: the mount lived in the namespace of the finished script,
    // and mnt is an empty directory here.
    std::string cleanup = "rm -rf '" + dir + "'";
    if (std::system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
  }
}

// Every write to /dev/full fails as on a full disk. The program has to notice this for its
// standard output too and end with status 1, or a report redirected by the shell could be lost
// without a sign.
TEST(Reliability, StandardOutputOnAFullDeviceIsAnError) {
  std::string dir = MakeTempDir();
  // Only one shell reads this command, so $? needs no backslash here, unlike in the full disk
  // test. The files err and status are made in dir because of the cd before them.
  std::string command = std::string("cd '") + dir + "' && '" + ZENOTAR_BINARY +
                        "' -qa 8 20 1995 22:30 5 122W20 47N36 -v >/dev/full 2>err; echo $? >status";
  // This is the status of the final echo; the program's own is in the file status.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir + "/status"), "1\n");
  EXPECT_EQ(ReadFile(dir + "/err"),
            "Zenotar: Standard output could not be written completely: No space left on device.\n");
  std::string cleanup = "rm -rf '" + dir + "'";
  if (std::system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
}

// A long report interrupted by a signal that ends the program: the hidden
// temporary file goes with it, and the program ends as the signal ends it.
struct SignalCase {
  const char *id;
  int sig;
  // The search has to be long enough that the program is still writing when the signal arrives.
  // One that finished first would leave the complete report and fail every check.
  std::vector<std::string> args;
  const char *tempPrefix;  // the temporary file's name starts so
  const char *source;
};

// The rows with one job cover each signal for a single process. The row with four jobs adds worker
// processes, which a signal sent to the main process alone does not reach by itself.
const SignalCase kSignalCases[] = {
    {"report-on-INT", SIGINT, {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-dY",
                               "2000", "1000", "--jobs", "1", "-os", "r.txt"},
     ".r.txt.", "issue: 13 MB of .r.txt.XXXXXX stayed after the program ended"},
    {"report-on-TERM", SIGTERM, {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-dY",
                                 "2000", "1000", "--jobs", "1", "-os", "r.txt"},
     ".r.txt.", "issue: the same"},
    {"report-on-HUP", SIGHUP, {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-dY",
                               "2000", "1000", "--jobs", "1", "-os", "r.txt"},
     ".r.txt.", "issue: the same"},
    {"report-on-QUIT", SIGQUIT, {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36", "-dY",
                                 "2000", "1000", "--jobs", "1", "-os", "r.txt"},
     ".r.txt.", "issue: the same"},
    {"split-search-on-TERM", SIGTERM, {"-qa", "8", "20", "1995", "22:30", "5", "122W20", "47N36",
                                       "-dY", "2000", "1000", "--jobs", "4", "-os", "r.txt"},
     ".r.txt.", "the search's worker processes ran on for hours after the program ended"},
};

// How many processes have dir for their working directory.
int ProcessesIn(const std::string &dir) {
  // Compares the cwd link of every process under /proc with dir, which must therefore be an
  // absolute path without links in it. A link that can not be read, because the process has just
  // ended or belongs to someone else, is not counted. Call it while dir exists, as Linux adds a
  // remark to the link of a deleted directory.
  int count = 0;
  if (DIR *d = opendir("/proc")) {
    while (dirent *e = readdir(d)) {
      // Processes are the entries with a number for a name; the others, such as self, would count
      // a process twice or have no cwd.
      if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
      char cwd[4096];
      std::string link = std::string("/proc/") + e->d_name + "/cwd";
      ssize_t n = readlink(link.c_str(), cwd, sizeof cwd);
      if (n > 0 && std::string(cwd, static_cast<size_t>(n)) == dir) count++;
    }
    closedir(d);
  }
  return count;
}

// The names in a directory, sorted, one a line.
std::string Listing(const std::string &dir) {
  // Hidden names are included, which the signal test needs, as the temporary file begins with a
  // dot. A directory that can not be opened gives the same empty text as an empty one.
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
        names.push_back(e->d_name);
    closedir(d);
  }
  // readdir returns names in no fixed order, and the callers compare the text as a whole or look
  // at its first name.
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string &name : names) listing += name + "\n";
  return listing;
}

// Starts the program, waits until its temporary file appears, sends the signal, and then checks
// three things: how the program ended, that the directory is empty, and that no process is left in
// it.
TEST(Reliability, EndingSignalRemovesTheTemporaryFile) {
  for (const SignalCase &c : kSignalCases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    // The program is started by hand and not through RunZenotar, because the test needs its
    // process number while it is still running.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The signals as a shell leaves them for a program in the
      // foreground, and no core file from QUIT.
      for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
      // QUIT normally leaves a core file, which could land in the working directory and spoil the
      // check that it is empty.
      struct rlimit noCore = {0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      // All three standard streams go to /dev/null, so the program can neither wait for the
      // terminal nor write into the output of the tests.
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      // Leaving through _exit skips the exit handlers and buffered output copied from the test
      // process. A child that fails here or at execv ends with a number and not by a signal, so
      // the checks below report it.
      if (chdir(dir.c_str()) != 0) _exit(126);
      // Variables of the person running the tests must not change what the program finds or does.
      for (const char *v : {"ZENOTAR", "ZENO", "ZENO5.41D"}) unsetenv(v);
      // execv wants pointers to non-const characters although it does not change them, hence the
      // casts. The pointers refer to strings of the table, which outlive the call, and the list
      // has to end with a null pointer.
      std::vector<char *> argv = {const_cast<char *>(ZENOTAR_BINARY)};
      for (const std::string &a : c.args) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      // On success this does not return, so the line after it is reached only when the binary
      // could not be started.
      execv(ZENOTAR_BINARY, argv.data());
      _exit(127);
    }
    // Wait for the temporary file, then end the program while it writes.
    bool seen = false;
    // At most 3000 waits of 10 milliseconds, about 30 seconds, which leaves room for a slow
    // machine while a normal run goes on as soon as the file is there.
    for (int i = 0; i < 3000 && !seen; i++) {
      // It is enough to look at the start of the sorted listing, since a name with a leading dot
      // comes before one that starts with a letter. The finished r.txt does not match the prefix.
      seen = Listing(dir).rfind(c.tempPrefix, 0) == 0;
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(seen) << "no temporary file appeared";
    // The signal is sent even when no file was seen, as waitpid below would otherwise wait for the
    // whole search to finish.
    kill(pid, c.sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The program must really die of the signal. Cleaning up and then calling exit with some
    // number would hide from a calling shell that it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), c.sig);
    }
    // Neither the hidden file nor a partial r.txt may remain: an interrupted report leaves nothing
    // under its final name.
    EXPECT_EQ(Listing(dir), "");
    // No worker of the program is left working there.
    int left = ProcessesIn(dir);
    // Workers are children of the program and not of this test, so waitpid can not wait for them.
    // They get up to 500 waits of 10 milliseconds, about 5 seconds, to go away.
    for (int i = 0; i < 500 && left > 0; i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      left = ProcessesIn(dir);
    }
    EXPECT_EQ(left, 0);
  }
}

// Files the user may write in directories that do not let them be
// replaced: written in place. A process with the power to override file
// permissions runs the program in a user namespace of its own, where files
// of users it does not map are as closed to it as to anyone.
struct InPlaceCase {
  const char *id;
  mode_t dirMode;
  mode_t fileMode;
  // Such rows need root to set up and are passed over for an ordinary user.
  bool othersOwn;          // the directory and the file belong to other users
  int status;
  std::string err;
  std::string after;       // the file's contents at the end
  const char *source;
};

// A directory of mode 0555 takes no new names, so no temporary file can be made beside the old
// one. In the sticky directory, mode 01777, a new file can be made, but only the owner of the file
// or of the directory may replace the old name. In both cases the file itself is open for writing,
// and only the last row closes that way too.
const InPlaceCase kInPlaceCases[] = {
    {"read-only-directory", 0555, 0666, false, 0, "", kNoonChartFile,
     "issue: \"could not be written completely: Operation not permitted\""},
    {"sticky-directory-of-another-user", 01777, 0666, true, 0, "", kNoonChartFile,
     "issue: a file of another user in a sticky /tmp subdirectory could not be replaced"},
    {"read-only-directory-and-file", 0555, 0444, false, 1,
     "Zenotar: File d/f.dat can not be created: Permission denied.\n", "old",
     "the file that may not be written is named as the cause"},
};

// Sets up file and directory with the modes and owners of the row, has the program write a chart
// to the file, and checks that contents, mode and owner are as expected and that nothing else
// appeared beside it.
TEST(Reliability, FileInADirectoryThatTakesNoNewFile) {
  bool root = geteuid() == 0;
  // Root passes over permission bits, so without a user namespace the closed directory would not
  // be closed and the test would prove nothing.
  if (root && std::system("unshare -r true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "running as root, and no user namespaces here";
  for (const InPlaceCase &c : kInPlaceCases) {
    SCOPED_TRACE(c.id);
    if (c.othersOwn && !root) continue;  // no other user's files to be had
    std::string dir = MakeTempDir();
    // Only this inner directory is closed. The files err and status go into dir above it, which
    // has to stay writable.
    std::string sub = dir + "/d";
    mkdir(sub.c_str(), 0700);
    WriteFile(sub + "/f.dat", "old");
    // The mode is set explicitly, since the one a new file gets depends on the umask of whoever
    // runs the tests.
    chmod((sub + "/f.dat").c_str(), c.fileMode);
    if (root) {
      // Owned by users the namespace does not map.
      EXPECT_EQ(chown(sub.c_str(), 65534, 65534), 0);
      // In the sticky row the file and the directory get different owners, 65533 and 65534; in the
      // other rows they share one.
      EXPECT_EQ(chown((sub + "/f.dat").c_str(), c.othersOwn ? 65533 : 65534, 65534), 0);
    }
    // The directory is closed last: an ordinary user could no longer create f.dat in it after
    // this.
    chmod(sub.c_str(), c.dirMode);
    chmod(dir.c_str(), 0755);
    // The file is named d/f.dat relative to dir, the form in which the expected message repeats
    // it. As in the full disk test, the backslash before $? leaves it to the inner shell.
    std::string command = std::string(root ? "unshare -r " : "") + "sh -c \"cd '" + dir + "' && '" +
                          ZENOTAR_BINARY +
                          "' -qa 1 1 2000 12:00 0 0E0 0N0 -o d/f.dat >/dev/null 2>err; "
                          "echo \\$? >status\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(dir + "/status"), std::to_string(c.status) + "\n");
    EXPECT_EQ(ReadFile(dir + "/err"), c.err);
    EXPECT_EQ(ReadFile(sub + "/f.dat"), c.after);
    // An attempt to write through a temporary file may have been made first, but it must not leave
    // that file behind.
    EXPECT_EQ(Listing(sub), "f.dat\n");
    struct stat st;
    ASSERT_EQ(stat((sub + "/f.dat").c_str(), &st), 0);
    // The mask drops the bits for the type of the file and keeps the permissions with the sticky
    // and set-id bits.
    EXPECT_EQ(st.st_mode & 07777, c.fileMode);
    if (root) {
      // A file made anew would belong to root, who runs the program, so the old owner shows that
      // the existing file was written in place.
      EXPECT_EQ(st.st_uid, c.othersOwn ? 65533u : 65534u);
    }
    // An ordinary user needs write permission on the directory again to delete the file in it.
    chmod(sub.c_str(), 0700);
    std::string cleanup = "rm -rf '" + dir + "'";
    if (std::system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
  }
}

// Root rewriting another user's file: the new file keeps its owner, group
// and mode.
TEST(Reliability, RootKeepsTheOwnerOfAFileItRewrites) {
  // Only root can give a file to another user, which the setup below needs.
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  struct Case {
    const char *id;
    const char *option;
    uid_t uid;
    gid_t gid;
    mode_t mode;
  };
  // User and group differ in each row, so mixing them up would be noticed. The modes 0640 and 0604
  // are not what a new file usually gets, so a mode that was merely left at its default fails as
  // well. The rows cover both ways of writing, the chart file and the report.
  const Case cases[] = {
      {"chart-file", "-o", 65534, 65533, 0640},
      {"report", "-os", 1234, 4321, 0604},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    std::string file = dir + "/f.txt";
    WriteFile(file, "old");
    // If the owner or the mode can not be set, the checks at the end would say nothing about the
    // program, so the test stops.
    ASSERT_EQ(chown(file.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    RunOptions o;
    o.cwd = dir;
    o.noInput = true;
    RunResult r = RunZenotar({"-qa", "1", "1", "2000", "12:00", "0", "0E0", "0N0", c.option,
                              "f.txt"},
                             o);
    EXPECT_EQ(r.status, 0) << r.err;
    // A file that was never touched would also keep its owner and mode, so the test must first
    // know that it was rewritten.
    EXPECT_NE(ReadFile(file), "old");
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid) << "issue: root became the owner";
    EXPECT_EQ(st.st_gid, c.gid);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

}  // namespace
