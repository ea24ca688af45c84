// The PDF report as pdfinfo and pdftotext read it: its pages on A4 and US
// Letter, the chart's positions and the natal report's sentences as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/example_chart.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

// Runs of white space as one space, so that a sentence broken over lines
// reads whole.
std::string Squeezed(const std::string &text) {
  std::string out;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

TEST(ThemedReport, PagesHoldTheChartItsTablesAndTheInterpretationAsText) {
  struct Case {
    const char *id;
    std::vector<std::string> args;
    const char *pageSize;
  };
  const Case cases[] = {
      {"A4", {"--report", "report.pdf"}, "595.276 x 841.89 pts (A4)"},
      {"US Letter, dark", {"--theme", "dark", "--report", "report.pdf", "--paper", "letter"},
       "612 x 792 pts (letter)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    const std::string dir = MakeTempDir();
    RunOptions o;
    o.cwd = dir;
    o.noInput = true;
    // The interpretation passages of the example texts in data/.
    o.env["ZENOTAR"] = ZENOTAR_SOURCE_DIR "/data";
    const RunResult r = RunZenotar(ExampleChartArgs(c.args), o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The chart itself is shown as without the report.
    EXPECT_NE(r.out.find("Sun       : 27Leo38"), std::string::npos) << r.out;
    const std::string info = Shell(dir, "pdfinfo report.pdf 2>&1");
    EXPECT_NE(info.find(std::string("Page size:       ") + c.pageSize), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Natal chart"), std::string::npos) << info;
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos);
    EXPECT_GE(std::stoi(info.substr(pages + 6)), 4) << info;
    const std::string text = Squeezed(Shell(dir, "pdftotext -layout -enc UTF-8 report.pdf - 2>&1"));
    for (const char *expected : {
             "Natal chart",
             "Sun Aug 20, 1995 10:30pm (-5:00 GMT) 122:20W 47:36N",
             "Placidus houses, tropical zodiac",
             // The positions and cusps, as the position listing gives them.
             "Sun 27Leo38", "Moon 0Can33", "Saturn 23Pis08 retrograde - 2:18' 1", "1 8Pis00 7 8Vir00",
             // An aspect with its orb and power, and an influence.
             "Sun Conjunct Venus s0\u00b002\u2032 16.33",
             "Sun Leo 6 27.78 67.35",
             // The interpretation's sentences.
             "The Sun stands for the centre of the self: what one wants to become, and where "
             "one shines without trying.",
             "Sun conjunct Venus: charm comes easily, and so does the wish to please.",
             "In the sixth house the self finds its worth in useful, careful work.",
             "PLANETS AND ASPECTS", "HOUSES",
             "Page 1", "Page 2", "Page 4"}) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 3000);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(ThemedReport, ErrorsOfTheReportSwitches) {
  struct Case {
    std::vector<std::string> args;
    const char *err;
  };
  const Case cases[] = {
      {{"--report", "report.ps"}, "--report writes a PDF file: 'report.ps' does not end in .pdf."},
      {{"--report"}, "--report needs the name of a PDF file after it."},
      {{"--report", "report.pdf", "--paper", "a5"}, "--paper is a4 or letter, not 'a5'."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.err);
    const std::string dir = MakeTempDir();
    const RunResult r = RunExampleChartIn(dir, c.args);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/report.pdf"));
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
