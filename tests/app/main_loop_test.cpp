// The program's start, loop and end, through the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

const char kBanner[] =
    "** Zenotar version 5.41D (See '/Hc' switch for copyrights and credits.) **\n"
    "Enter all parameter options below. (Enter '/H' for help. Enter '.' to exit.)\n"
    "Input command line > ";

TEST(MainLoop, UnknownSwitchIsAnErrorWithStatus1) {
  RunResult r = RunZenotar({"-{"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Zenotar: Unknown switch '-{'\n");
  EXPECT_EQ(r.out, "");
}

TEST(MainLoop, DotAtTheSwitchPromptExitsWithStatus2) {
  RunOptions o;
  o.input = ".\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, std::string(kBanner) + "\n\nZenotar 5.41D exited.\n");
  EXPECT_EQ(r.err, "");
}

TEST(MainLoop, EndOfInputAtTheSwitchPromptExitsWithStatus2) {
  RunOptions o;
  o.noInput = true;
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, std::string(kBanner) + "\nZenotar 5.41D exited.\n");
}

TEST(MainLoop, UnknownSwitchInThePromptLoopComesBackToThePrompt) {
  RunOptions o;
  o.input = "-{\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Zenotar: Unknown switch '-{'\n");
  // Two banners: the unknown switch did not end the loop.
  size_t first = r.out.find("** Zenotar version");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(r.out.find("** Zenotar version", first + 1), std::string::npos);
}

TEST(MainLoop, NoExitKeepsTheLoopAliveAfterDot) {
  // With exiting disallowed "." does not end the program: each line still
  // runs its pass and the prompt comes back. End of input does end it, since
  // nothing more could ever be read.
  RunOptions o;
  o.input =
      "-qa Aug 20 1995 10:30pm 5 122W20 47N36 .\n"
      "-qa Aug 20 1995 10:30pm 5 122W20 47N36 .\n";
  RunResult r = RunZenotar({"-0q", "-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  size_t banners = 0;
  for (size_t p = r.out.find("** Zenotar"); p != std::string::npos;
       p = r.out.find("** Zenotar", p + 1))
    banners++;
  EXPECT_EQ(banners, 3u);
  size_t headers = 0;
  for (size_t p = r.out.find("Zenotar 5.41D chart for"); p != std::string::npos;
       p = r.out.find("Zenotar 5.41D chart for", p + 1))
    headers++;
  EXPECT_EQ(headers, 2u);
  EXPECT_EQ(r.out.find("exited"), std::string::npos);
}

TEST(MainLoop, VeryLongLineAtThePromptIsCutNotOverrun) {
  RunOptions o;
  o.input = "{" + std::string(100000, 'x') + "\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  // The line is cut at 254 characters: the unknown word holds exactly that many.
  EXPECT_EQ(r.err, "Zenotar: Unknown switch '{" + std::string(253, 'x') + "'\n");
}

// The day offset moves the chart's date before casting; the header shows
// the moved date. Expected weekdays and dates worked by hand from 20 Aug 1995
// (a Sunday).
TEST(MainLoop, DayOffsetMovesTheDate) {
  struct Case {
    std::vector<std::string> offset;
    const char *header;
  } cases[] = {
      {{"-+", "3"}, "Wed Aug 23, 1995"},
      {{"--", "3"}, "Thu Aug 17, 1995"},
      {{"-+", "3", "--", "3"}, "Sun Aug 20, 1995"},
      {{"-+y", "2"}, "Tue Aug 19, 1997"},   // 730 days: 1996 is a leap year
      {{"-+m", "1"}, "Tue Sep 19, 1995"},   // 30 days per unit
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"-qa", "Aug", "20", "1995", "10:30pm", "5",
                                      "122W20", "47N36"};
    args.insert(args.end(), c.offset.begin(), c.offset.end());
    RunResult r = RunZenotar(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              std::string("Zenotar 5.41D chart for ") + c.header +
                  " 10:30pm (ST -5:00 GMT) 122:20W 47:36N")
        << c.header;
  }
}

// A day offset belongs to the pass it was given in: the next line at the
// switch prompt casts its chart for the date it names.
TEST(MainLoop, DayOffsetEndsWithItsPassAtTheSwitchPrompt) {
  const std::string chart = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";
  RunOptions o;
  o.input = chart + " -+ 3\n" + chart + "\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2) << r.err;
  const std::string head = "Zenotar 5.41D chart for ";
  const size_t first = r.out.find(head);
  ASSERT_NE(first, std::string::npos) << r.out;
  const size_t second = r.out.find(head, first + 1);
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(first + head.size(), 16), "Wed Aug 23, 1995");
  EXPECT_EQ(r.out.substr(second + head.size(), 16), "Sun Aug 20, 1995");
}

// A chart read from a positions file has no date: a day offset leaves it,
// and its stored positions, as they are.
TEST(MainLoop, DayOffsetLeavesAPositionsOnlyChart) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  RunResult w = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36",
                            "-o0", "pos.dat"}, o);
  ASSERT_EQ(w.status, 0);
  RunResult plain = RunZenotar({"-i", "pos.dat", "-v"}, o);
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(plain.out.substr(0, plain.out.find('\n')),
            "Zenotar 5.41D chart (No time or space)");
  for (const std::vector<std::string> &offset :
       {std::vector<std::string>{"-+", "1"}, {"--", "3"}, {"-+y", "2"}}) {
    std::vector<std::string> args = {"-i", "pos.dat", "-v"};
    args.insert(args.end(), offset.begin(), offset.end());
    RunResult r = RunZenotar(args, o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, plain.out) << offset[0];
  }
}

// Without ephemeris files object 17 is the south node, ruling Leo; with them
// it is Lilith again with the rulership of the object table (Scorpio). On
// 1 Oct 1998 Lilith stands in Scorpio, which the listing marks "(R)".
TEST(MainLoop, LilithComesBackWhenEphemerisFilesAreTurnedOnAgain) {
  const std::string chart = "-qa 10 1 1998 12:00 0 0 51N30 -v";
  RunResult single = RunZenotar({"-qa", "10", "1", "1998", "12:00", "0", "0", "51N30", "-v"});
  ASSERT_EQ(single.status, 0);
  size_t at = single.out.find("\nLilith    :");
  ASSERT_NE(at, std::string::npos);
  std::string lilith = single.out.substr(at + 1, single.out.find('\n', at + 1) - at - 1);
  ASSERT_EQ(lilith.substr(0, 35), "Lilith    :  2Sco21   + 4:35' (R) [");

  RunOptions o;
  o.input = "-b " + chart + "\n-b " + chart + "\n.\n";
  RunResult loop = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(loop.status, 2);
  size_t second = loop.out.find("Input command line", loop.out.find("Input command line") + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(loop.out.find("\nS.Node    :"), std::string::npos);
  EXPECT_NE(loop.out.find("\n" + lilith + "\n", second), std::string::npos) << loop.out;
}

TEST(MainLoop, OutputFileThatCannotBeCreatedIsAnError) {
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36",
                            "-os", "/nonexistent-dir/out.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Zenotar: File /nonexistent-dir/out.txt can not be created: No such file or directory.\n");
  EXPECT_EQ(r.out, "");
}

TEST(MainLoop, OutputFileInThePromptLoopFallsBackToTheScreen) {
  RunOptions o;
  o.input = "-qa Aug 20 1995 10:30pm 5 122W20 47N36 -os /nonexistent-dir/out.txt\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Zenotar: File /nonexistent-dir/out.txt can not be created: No such file or directory.\n");
  EXPECT_NE(r.out.find("Zenotar 5.41D chart for Sun Aug 20, 1995"), std::string::npos);
}

TEST(MainLoop, RedirectedOutputGoesToTheFile) {
  std::string dir = MakeTempDir();
  RunOptions o;
  o.cwd = dir;
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36",
                            "-os", "out.txt"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(dir + "/out.txt").rfind("Zenotar 5.41D chart for Sun Aug 20, 1995", 0), 0u);
}

}  // namespace
