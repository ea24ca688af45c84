// Hostile input through the real binary: charts that once crashed or showed
// values that are not numbers, chart files that are damaged or cannot be
// written, and silent fallbacks. One table of cases, each with the files of
// the working directory before and after.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/run_binary.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Expected contents of a file that must not exist.
const char kAbsent[] = "\x01(absent)";

struct CliCase {
  const char *id;
  std::vector<std::string> args;
  Files before;             // files in the working directory at the start
  int status;               // exit status
  std::string err;          // a part of standard error; "" for none at all
  std::string outHas;       // a part of standard output, or ""
  std::string outLacks;     // never on standard output, or ""
  Files after;              // files and their contents at the end
  const char *source;       // where the expected behaviour comes from
};

// Counts the places where the part begins, overlapping ones included.
size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  // The search goes on one character after the last hit, not after its end, so "aa" in "aaa"
  // counts twice, at 0 and at 1.
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) n++;
  return n;
}

void RunCase(const CliCase &c) {
  SCOPED_TRACE(c.id);
  std::string dir = MakeTempDir();
  for (const auto &f : c.before) WriteFile(dir + "/" + f.first, f.second);
  RunOptions o;
  o.cwd = dir;
  o.noInput = true;
  RunResult r = RunZenotar(c.args, o);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << "standard error: " << r.err;
  }
  // The library's fallback and an object left out are told once per run.
  EXPECT_LE(Count(r.err, "Ephemeris library:"), 1u) << r.err;
  EXPECT_LE(Count(r.err, "can not be computed"), 1u) << r.err;
  if (!c.outHas.empty()) {
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
  }
  if (!c.outLacks.empty()) {
    EXPECT_EQ(r.out.find(c.outLacks), std::string::npos) << r.out;
  }
  for (const auto &f : c.after) {
    struct stat st;
    std::string path = dir + "/" + f.first;
    if (f.second == kAbsent) {
      EXPECT_NE(stat(path.c_str(), &st), 0) << f.first << " exists";
    } else {
      EXPECT_EQ(ReadFile(path), f.second) << f.first;
    }
  }
  std::string cmd = "chmod -R u+rwx '" + dir + "' 2>/dev/null; rm -rf '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
}

// Shared by the rows for very early years. It is matched as a part of standard error, with its
// line end, so nothing may follow the sentence on that line.
const char kChironLeftOut[] =
    "The position of Chiron can not be computed for this chart; it is left out.\n";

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
     0, "Ephemeris library: SwissEph file 'sepl_30.se1' not found", "Moon", "", {},
     "issue: the fallback to the own formulas said nothing; the library's serr text"},
};

// One test for the whole table: a failing case does not stop the next, and the trace set in
// RunCase tells them apart.
TEST(Reliability, CliCases) {
  for (const CliCase &c : kCases) RunCase(c);
}

}  // namespace
