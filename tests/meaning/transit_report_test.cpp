// The transit report (_I with a kind letter under _rt): the transiting
// objects with their natal houses and their aspects to the natal chart,
// checked against the comparison aspect list of the same two charts, and
// the passages of the transit text files.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/capture.h"
#include "support/run_binary.h"

namespace {

constexpr char kNatal[] =
    "@0102\n/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N\n/zi \"Example chart\" \"Seattle\"\n";
constexpr char kThen[] = "@0102\n/qb Mar 3 1990 6:15am ST +0:00 0:07W 51:30N\n/zi \"\" \"London\"\n";

std::string ChartsDir() {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/natal.dat", kNatal);
  WriteFile(dir + "/then.dat", kThen);
  return dir;
}

RunResult RunTransits(const std::string &dir, std::vector<std::string> extra) {
  std::vector<std::string> args = {"-rt", "natal.dat", "then.dat"};
  args.insert(args.end(), extra.begin(), extra.end());
  RunOptions options;
  options.cwd = dir;
  return RunZenotar(args, options);
}

std::string Trimmed(std::string w) {
  w.erase(0, w.find_first_not_of(' '));
  w.erase(w.find_last_not_of(' ') + 1);
  return w.substr(0, 7);
}

struct Found {
  int orbMin;
  double power;
};

// Every aspect of the report is the comparison list's aspect of the same
// pair, with the same orb and power (the list truncates the power to
// hundredths, the report rounds); and no aspect is missing.
TEST(TransitReportTest, AspectsAgreeWithTheComparisonList) {
  std::string dir = ChartsDir();
  RunResult report = RunTransits(dir, {"-Ia"});
  RunResult list = RunTransits(dir, {"-a"});
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(report.err, "");
  // "  1:    Moon <Can> Con with (Can) Jupiter   - orb: +0,19' - power: 24.81"
  const std::regex listLine(
      R"( *\d+: (.{7}) \S{5} (\w\w\w) with \S{5} (.{10}) *- orb: [-+](\d+),(\d\d)' - power: *([-\d.]+))");
  std::map<std::string, Found> listed;
  for (const std::string &l : Lines(list.out)) {
    std::smatch m;
    if (!std::regex_match(l, m, listLine)) continue;
    listed[Trimmed(m[3]) + " " + m[2].str() + " " + Trimmed(m[1])] = {
        std::stoi(m[4]) * 60 + std::stoi(m[5]), std::stod(m[6])};
  }
  ASSERT_GT(listed.size(), 20u);
  // "Mercury (Aqu) Opp <Leo> Sun        - orb: s1:35' - power:  6.02"
  const std::regex reportLine(
      R"((.{7}) \S{5} (\w\w\w) <\w\w\w> (.{10}) - orb: [as](\d+):(\d\d)' - power: *([-\d.]+))");
  size_t matched = 0;
  for (const std::string &l : Lines(report.out)) {
    std::smatch m;
    if (!std::regex_match(l, m, reportLine)) continue;
    std::string key = Trimmed(m[1]) + " " + m[2].str() + " " + Trimmed(m[3]);
    auto it = listed.find(key);
    ASSERT_NE(it, listed.end()) << l;
    EXPECT_EQ(std::stoi(m[4]) * 60 + std::stoi(m[5]), it->second.orbMin) << l;
    EXPECT_NEAR(std::stod(m[6]), it->second.power, 0.0101) << l;
    matched++;
  }
  EXPECT_EQ(matched, listed.size());
  EXPECT_NE(report.out.find("\n\n   ****** TRANSITING PLANETS AND THEIR ASPECTS ******\n\n"
                            "Sun in Pisces and 1st House.\n\n"
                            "Mercury in Aquarius and 12th House.\n"
                            "Mercury (Aqu) Opp <Leo> Sun        - orb: s1:35' - power:  6.02\n"),
            std::string::npos)
      << report.out;
  // The transit restrictions hold: the Moon is left out by default.
  EXPECT_EQ(report.out.find("\nMoon in"), std::string::npos);
  RunResult withMoon = RunTransits(dir, {"-Ia", "-RT", "2"});
  EXPECT_NE(withMoon.out.find("\nMoon in "), std::string::npos);
}

// The passages of pl06t.dat and pl06ta.dat for transiting Jupiter: kind b
// prints them in their places, kind a does not; without files the two
// kinds print the same.
TEST(TransitReportTest, TransitTextFiles) {
  std::string dir = ChartsDir();
  RunResult bare = RunTransits(dir, {"-Ib"});
  RunResult bareA = RunTransits(dir, {"-Ia"});
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(bare.out, bareA.out);
  WriteFile(dir + "/pl06t.dat",
            "@\n&00 00\nJupiter passing by opens doors.\n&01 04\nIn the fourth house: more room at home.\n"
            "&01 05\nnot this house\n");
  WriteFile(dir + "/pl06ta.dat", "@\n&02 01\nJupiter on the Moon: feelings grow generous.\n&03 01\nnot this aspect");
  RunResult b = RunTransits(dir, {"-Ib"});
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(b.err, "");
  EXPECT_NE(b.out.find("\nJupiter in Cancer and 4th House.\n"
                       "Jupiter passing by opens doors.\n"
                       "In the fourth house: more room at home.\n"
                       "Jupiter (Can) Con <Can> Moon       - orb: s0:19' - power: 24.81\n"
                       "Jupiter on the Moon: feelings grow generous.\n"
                       "Jupiter (Can) Sex <Leo> Pallas     - orb: s2:08' - power:  0.82\n"),
            std::string::npos)
      << b.out;
  EXPECT_EQ(b.out.find("not this"), std::string::npos);
  RunResult a = RunTransits(dir, {"-Ia"});
  EXPECT_EQ(a.out, bareA.out);
  // A transit aspect file without its "@": one warning per passage asked.
  WriteFile(dir + "/pl06ta.dat", "Jupiter");
  RunResult bad = RunTransits(dir, {"-Ib"});
  ASSERT_EQ(bad.status, 0) << bad.err;
  size_t warnings = 0;
  for (size_t at = 0; (at = bad.err.find("'pl06ta.dat' is not in any valid format (character 74)", at)) !=
                      std::string::npos;
       at++)
    warnings++;
  EXPECT_EQ(warnings, 3u) << bad.err;  // Jupiter's three aspects
}

}  // namespace
