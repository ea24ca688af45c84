// The program's start, loop and end, through the real binary.
#include <gtest/gtest.h>

#include <string>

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
  // With exiting disallowed "." does not end the program. End of input still
  // does, since nothing more could ever be read.
  RunOptions o;
  o.input = ".\n.\n";
  RunResult r = RunZenotar({"-0q", "-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  size_t banners = 0;
  for (size_t p = r.out.find("** Zenotar"); p != std::string::npos;
       p = r.out.find("** Zenotar", p + 1))
    banners++;
  EXPECT_GE(banners, 3u);
}

TEST(MainLoop, VeryLongLineAtThePromptIsCutNotOverrun) {
  RunOptions o;
  o.input = std::string(100000, 'x') + "\n.\n";
  RunResult r = RunZenotar({"-Q0"}, o);
  EXPECT_EQ(r.status, 2);
  // The line is cut at 254 characters: the unknown word holds exactly that many.
  EXPECT_EQ(r.err, "Zenotar: Unknown switch '" + std::string(254, 'x') + "'\n");
}

}  // namespace
