// The data-file search, command files, the default settings file, macros and
// the rule that decides which switch strings are copied.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/planets.h"
#include "calc/tables.h"
#include "app/chart_input.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "support/run_binary.h"
#include "support/capture.h"
#include "app/reset_state.h"

namespace {

// Checks how the program finds its data files, reads command files, runs macros and keeps switch
// strings. The in-process tests share one fixture, which resets the global state, clears the
// search variables and moves into a temporary directory; they then read their results from the
// globals us, is and ciChart, from return values and from captured standard error. The tests after
// them start the built program with a working directory and environment of their own and compare
// lines of the chart file it saves. This array is in the order in which the variables are expected
// to be searched, and SearchCase::withFile uses the same indexes.
const char *const kSearchVariables[] = {"ZENO5.41D", "ZENOTAR", "ZENO"};

// Makes one directory level, so a parent has to exist before its child is made. Returning the path
// lets a call stand in an initializer or inside another call.
std::string MakeDir(const std::string &path) {
  mkdir(path.c_str(), 0700);
  return path;
}

// The working directory, the environment and the macro table belong to the whole process, so
// whatever a test changes in them has to be put back before the next test runs.
class CommandFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that it cannot overwrite the two settings made after it.
    ResetAllState();
    us.promptAfter = true;  // errors must not end the test process
    is.outputStream = stdout;
    // A variable set in the environment of whoever runs the tests would otherwise let the search
    // find files outside the test directory.
    for (const char *v : kSearchVariables) unsetenv(v);
    dir_ = MakeTempDir();
    char buf[4096];
    // A fatal failure in SetUp makes googletest skip the test body, so no test writes its files
    // into the wrong directory.
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    oldCwd_ = buf;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    for (const char *v : kSearchVariables) unsetenv(v);
    ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
    // Macros are numbered from 1. The entries are pointers in a global table, so without this a
    // macro defined in one test could still run in the next.
    for (int i = 1; i <= kMacroCount; i++) macroText[i] = nullptr;
  }
  // Writes a command file in the test directory and reads it.
  int Read(const std::string &contents) {
    // The file is written by its full path but read by its bare name. Messages therefore name
    // 'cmd.dat' without the changing temporary path, and the working directory must still be dir_
    // at this point.
    WriteFile(dir_ + "/cmd.dat", contents);
    // The result is 1 when the whole file was applied and 0 when it was refused or reading stopped
    // early.
    return ReadSwitchFile("cmd.dat", nullptr);
  }
  std::string dir_, oldCwd_;
};

// ---------------------------------------------------------------------------
// The data-file search.

struct SearchCase {
  const char *id;
  bool inCwd;                // a file "data.dat" in the current directory
  bool cwdIsDirectory;       // "data.dat" in the current directory is a directory
  const char *withFile[3];   // per variable ZENO5.41D, ZENOTAR, ZENO: "" unset, "file", "empty-dir", "set-empty"
  // This is also the text inside the file that should be opened, since each copy of data.dat holds
  // the name of its own place.
  const char *found;         // "cwd", "ZENO5.41D", "ZENOTAR", "ZENO" or "" for not found
};

TEST_F(CommandFiles, DataFileSearchOrder) {
  const SearchCase cases[] = {
      {"cwd-first", true, false, {"file", "file", "file"}, "cwd"},
      {"version-variable-next", false, false, {"file", "file", "file"}, "ZENO5.41D"},
      {"then-zenotar", false, false, {"empty-dir", "file", "file"}, "ZENOTAR"},
      {"then-zeno", false, false, {"", "empty-dir", "file"}, "ZENO"},
      {"empty-variable-skipped", false, false, {"set-empty", "", "file"}, "ZENO"},
      {"directory-is-not-a-file", false, true, {"", "", "file"}, "ZENO"},
      {"nowhere", false, true, {"empty-dir", "set-empty", ""}, ""},
  };
  int n = 0;
  for (const SearchCase &c : cases) {
    SCOPED_TRACE(c.id);
    // Each case gets its own tree (case0, case1 and so on), so files left by an earlier case
    // cannot be found by a later one.
    std::string base = MakeDir(dir_ + "/case" + std::to_string(n++));
    std::string cwd = MakeDir(base + "/cwd");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    if (c.inCwd) WriteFile(cwd + "/data.dat", "cwd");
    if (c.cwdIsDirectory) MakeDir(cwd + "/data.dat");
    for (int v = 0; v < 3; v++) {
      std::string kind = c.withFile[v];
      // Directories named with and without a trailing slash.
      std::string d = MakeDir(base + "/" + kSearchVariables[v]);
      // The directory is made for each kind, but only "file" puts data.dat into it. With
      // "empty-dir" the variable names a real directory without the file, and the search has to go
      // on to the next variable.
      if (kind == "file") WriteFile(d + "/data.dat", kSearchVariables[v]);
      if (kind == "file" || kind == "empty-dir")
        setenv(kSearchVariables[v], (v == 1 ? d + "/" : d).c_str(), 1);
      else if (kind == "set-empty")
        setenv(kSearchVariables[v], "", 1);
      else
        unsetenv(kSearchVariables[v]);
    }
    std::string path;
    bool found = LocateDataFile("data.dat", &path);
    EXPECT_EQ(found, *c.found != 0);
    // Locating and opening are checked against each other: both must succeed or both must fail for
    // the same name.
    FILE *f = OpenDataFile("data.dat", kOpenOptional);
    EXPECT_EQ(f != nullptr, found);
    if (found && f) {
      char text[32] = {0};
      // Reading the text shows which copy was opened, which the returned path alone would not
      // prove.
      ASSERT_NE(std::fgets(text, sizeof text, f), nullptr);
      std::fclose(f);
      EXPECT_STREQ(text, c.found);
      std::string expected = std::string(c.found) == "cwd"
                                 ? "data.dat"
                                 : base + "/" + c.found + "/data.dat";
      // The expected path has a single slash before data.dat. In the "then-zenotar" case the
      // variable already ends in a slash, so a search that always added one would give
      // "//data.dat" and fail here.
      EXPECT_EQ(path, expected);
    }
  }
}

TEST_F(CommandFiles, LongPathsAreSearched) {
  std::string d = dir_;
  // Six nested directories of 60 letters add 6 * 61 = 366 characters to the path, while each
  // single name stays well within the usual limit for file names.
  for (int i = 0; i < 6; i++) d = MakeDir(d + "/" + std::string(60, static_cast<char>('a' + i)));
  WriteFile(d + "/data.dat", "deep");
  setenv("ZENO", d.c_str(), 1);
  std::string path;
  ASSERT_TRUE(LocateDataFile("data.dat", &path));
  EXPECT_EQ(path, d + "/data.dat");
  // Guards the test itself: if the directory names were shortened, the path would no longer be
  // long enough to mean anything.
  EXPECT_GT(path.size(), 360u);
}

TEST_F(CommandFiles, RequiredFileNotFoundIsAnError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenDataFile("absent.dat", kOpenOptional), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The same missing name is tried in both modes. The result is null each time, and only the
  // required mode prints a message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenDataFile("absent.dat", kOpenRequired), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zenotar: File 'absent.dat' not found.\n");
}

// ---------------------------------------------------------------------------
// Command files.

TEST_F(CommandFiles, LinesOfUpTo255CharactersAreAppliedLongerOnesStopTheReading) {
  // 255 characters exactly: one line like any other.
  std::string fits = std::string(245, ' ') + "-v -zi X Y";
  // 245 blanks and the 10 characters of "-v -zi X Y" make 255, the longest line that is still
  // accepted.
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_EQ(Read("@\n" + fits + "\n"), 1);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "X");
  EXPECT_STREQ(ciChart[kCurrentChart].place, "Y");

  // One more: cut after 255 characters the line would end in a bare "-"
  // (a day back) and its rest "zi X Y" would run as a line of its own.
  // Neither piece is applied.
  us.charts.listPositions = false;
  ciChart[kCurrentChart].name = "";
  // 251 blanks and "-v -" fill the first 255 characters, which is where a cut would fall; the
  // whole line has 261.
  std::string longer = std::string(251, ' ') + "-v -zi X Y";
  testing::internal::CaptureStderr();
  // The "-w" on the next line shows that reading ends at the long line rather than skipping it and
  // going on.
  EXPECT_EQ(Read("@\n" + longer + "\n-w\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zenotar: A line of the command file 'cmd.dat' is longer than 255 characters; "
            "reading stops there.\n");
  EXPECT_FALSE(us.charts.listPositions);
  EXPECT_FALSE(us.charts.wheelChart);
  // A bare "-" run as a switch would have moved the day, so zero shows that the first piece was
  // not applied either.
  EXPECT_EQ(is.dayOffset, 0);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "");
}

TEST_F(CommandFiles, CommentsTabsAndLineEnds) {
  // One file mixes a comment after the header, CR LF and LF line ends and empty lines. Each "-w"
  // stands in a comment, so the wheel chart must stay off.
  EXPECT_EQ(Read("@0102 ; -w\r\n\r\n-v ; list positions -w\r\n-g ;\t-m\n\n"), 1);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_FALSE(us.charts.wheelChart);
  EXPECT_TRUE(us.charts.aspectGrid);
  EXPECT_TRUE(us.charts.midpointList);  // the tab ended the comment line
}

TEST_F(CommandFiles, ReadingStopsAtTheFirstFailingLine) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read("@\n-v\n-{\n-w\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zenotar: File 'cmd.dat', line 3: Unknown switch '-{'\n");
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_FALSE(us.charts.wheelChart);
}

TEST_F(CommandFiles, ACommentLineStaysACommentWhateverItHolds) {
  // 10,000 characters, switches among them, more than 30 words: passed
  // over whole, without a word of warning; the next line is read.
  std::string words;
  // Each round adds six words, 240 in all. The "-os" among them would set an output file name if
  // the comment were read as switches.
  for (int i = 0; i < 40; i++) words += " -os pwned.txt -w -zi A B";
  // The semicolon is tried at the start of the line, straight after a switch prefix, after blanks
  // and an opening quote, and repeated 301 times.
  std::string comments[] = {"; " + std::string(9998, 'x') + words, "-;" + words,
                            "  \";" + words, ";" + std::string(300, ';')};
  for (const std::string &comment : comments) {
    // The four comments share one state, so the flag is cleared to make each round prove that its
    // own "-v" was read.
    us.charts.listPositions = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Read("@\n" + comment + "\n-v\n"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << comment.substr(0, 20);
    EXPECT_TRUE(us.charts.listPositions);
    EXPECT_FALSE(us.charts.wheelChart);
    EXPECT_EQ(is.outputFileName, nullptr);
  }
}

TEST_F(CommandFiles, FilesNotStartingWithTheAtSignAreRefused) {
  const struct {
    const char *id;
    std::string contents;
    // The first byte as a number from 0 to 255, so 0xe9 is shown as 233 and not as a negative
    // value. An empty file has no first byte and is reported as 255.
    int code;
  } cases[] = {
      {"switches-without-header", "-v\n", '-'},
      {"empty", "", 255},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0", 8), 127},
      {"high-byte", "\xe9t\xe9\n", 0xe9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Read(c.contents), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The command file 'cmd.dat' is not in any valid format (character " +
                  std::to_string(c.code) + ").\n");
    EXPECT_FALSE(us.charts.listPositions);
  }
  // A missing file is silent.
  testing::internal::CaptureStderr();
  // The result is 0, as for a refused file, so only the message tells the two apart.
  EXPECT_EQ(ReadSwitchFile("absent.dat", nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CommandFiles, ChartFilesLoadingThemselvesStopAtTheNestingLimit) {
  WriteFile(dir_ + "/self.dat", "@0102\n-i self.dat\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadChart("self.dat"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zenotar: File 'self.dat', line 2: Command file 'self.dat' not read: command files may "
            "load other command files only " +
                std::to_string(kMaxCommandFileNesting) + " deep.\n");
}

// ---------------------------------------------------------------------------
// Macros and switch strings.

TEST_F(CommandFiles, MacroRunsItsSwitches) {
  // The table keeps the pointer it is given, so the text goes through KeepSwitchString to make it
  // outlast the call.
  DefineMacro(1, KeepSwitchString("-v -w"));
  EXPECT_EQ(RunMacro(1), 1);
  EXPECT_TRUE(us.charts.listPositions);
  EXPECT_TRUE(us.charts.wheelChart);
  EXPECT_EQ(RunMacro(2), 1);   // empty entry: nothing happens
  EXPECT_EQ(RunMacro(49), 0);  // no such macro
  EXPECT_EQ(RunSwitchString(nullptr), 1);
}

TEST_F(CommandFiles, MacroStartsFromTheMainChartWhenThereIsOne) {
  DefineMacro(5, KeepSwitchString("-zt 10:00"));
  // Main chart empty: the current chart is used as it is.
  ciChart[kMainChart].month = -1;
  // A month of -1 marks the main chart as empty. The run then works on the current chart and the
  // result is copied to the main chart, which is why both carry the name "Current" afterwards.
  ciChart[kCurrentChart].name = "Current";
  EXPECT_EQ(RunMacro(5), 1);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "Current");
  EXPECT_STREQ(ciChart[kMainChart].name, "Current");
  EXPECT_DOUBLE_EQ(ciChart[kMainChart].time, 10.00);

  // Main chart present: it becomes the current chart first.
  ciChart[kMainChart].name = "Main";
  ciChart[kCurrentChart].name = "Other";
  // The first run left 10.00 here. Setting 3.0 makes sure that the value checked below comes from
  // the second run.
  ciChart[kMainChart].time = 3.0;
  EXPECT_EQ(RunMacro(5), 1);
  EXPECT_STREQ(ciChart[kCurrentChart].name, "Main");
  EXPECT_DOUBLE_EQ(ciChart[kCurrentChart].time, 10.00);
  EXPECT_DOUBLE_EQ(ciChart[kMainChart].time, 10.00);
}

TEST_F(CommandFiles, MacrosRunningThemselvesStopWithOneWarning) {
  // In the doubling case each run of macro 1 runs macro 2 twice, and each of those runs macro 1
  // twice, so the number of runs grows fourfold per round. One warning is expected in all, not one
  // for each branch that reaches the limit.
  const std::string kWarning = "Macro 1 not run: macros may run other macros only " +
                               std::to_string(kMaxMacroNesting) + " deep.\n";
  // Directly, and through a second macro that runs the first twice per run.
  const struct {
    const char *id;
    const char *m1;
    const char *m2;
  } cases[] = {
      {"direct", "-v -M 1", nullptr},
      {"mutual-doubling", "-M 2 -M 2", "-M 1 -M 1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    DefineMacro(1, KeepSwitchString(c.m1));
    DefineMacro(2, c.m2 ? KeepSwitchString(c.m2) : nullptr);
    testing::internal::CaptureStderr();
    RunMacro(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kWarning);
    // The limit is reset afterwards: a harmless macro runs again.
    DefineMacro(2, KeepSwitchString("-w"));
    // The state is not reset between the cases and "-w" toggles, so the test looks for a change
    // instead of a fixed value.
    bool wheel = us.charts.wheelChart;
    EXPECT_EQ(RunMacro(2), 1);
    EXPECT_NE(us.charts.wheelChart, wheel);
  }
}

TEST_F(CommandFiles, WordsAfterOInAMacroAreNotRecorded) {
  // As on the command line: the words there belong to the argument vector.
  is.argStringsInPlace = true;
  DefineMacro(3, KeepSwitchString("-o chart.dat"));
  RunMacro(3);
  ASSERT_NE(is.chartFileName, nullptr);
  // The name is usable after RunMacro has returned, so it does not point into a buffer that is
  // gone by then.
  EXPECT_STREQ(is.chartFileName, "chart.dat");
  EXPECT_EQ(is.chartFileExtraCount, 0);
  EXPECT_TRUE(is.argStringsInPlace);
}

TEST_F(CommandFiles, OnlyWordsOfTheProgramArgumentsAreKeptInPlace) {
  char a0[] = "zenotar", a1[] = "-zi", a2[] = "Name";
  char *argv[] = {a0, a1, a2, nullptr};
  RecordProgramArguments(3, argv);
  EXPECT_EQ(KeepSwitchString(argv[2]), argv[2]);
  // An address inside a word counts as well, as when a switch keeps only the tail of its argument.
  EXPECT_EQ(KeepSwitchString(argv[2] + 2), argv[2] + 2);
  // The text equals argv[2] but lies elsewhere, so this shows that the address decides and not the
  // contents.
  char line[] = "Name";
  const char *copy = KeepSwitchString(line);
  EXPECT_NE(copy, line);
  EXPECT_STREQ(copy, "Name");
  line[0] = 'X';
  EXPECT_STREQ(copy, "Name");
  EXPECT_EQ(KeepSwitchString(nullptr), nullptr);
  EXPECT_STREQ(ProgramFilePath(), "zenotar");
  // The recorded words are local arrays. Clearing the record keeps later tests from comparing
  // against addresses that are no longer valid.
  RecordProgramArguments(0, nullptr);
}

// ---------------------------------------------------------------------------
// End to end: the default settings file.

struct SettingsFileCase {
  const char *id;
  const char *variable;  // the variable naming the settings directory
  bool alsoInCwd;        // a second settings file in the working directory
  const char *location;  // what line 2 of the saved chart ends with
};

TEST(DefaultSettingsFile, ChangesTheDefaultLocation) {
  const SettingsFileCase cases[] = {
      {"zeno", "ZENO", false, "122:20W 47:36N"},
      {"version-variable", "ZENO5.41D", false, "122:20W 47:36N"},
      {"long-directory-name", "ZENOTAR", false, "122:20W 47:36N"},
      {"working-directory-first", "ZENO", true, "  0:10E 51:29N"},
  };
  for (const SettingsFileCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string base = MakeTempDir();
    std::string settings = MakeDir(base + "/settings");
    // A 120-letter directory name makes the settings path long. Its parent was made on the line
    // before, as MakeDir needs.
    if (std::string(c.id) == "long-directory-name")
      settings = MakeDir(settings + "/" + std::string(120, 'd'));
    WriteFile(settings + "/zenotar.dat", "@\n-zl 122W20 47N36 ; Seattle\n");
    std::string cwd = MakeDir(base + "/cwd");
    // The second file gives another location, so the saved chart shows which of the two files was
    // read.
    if (c.alsoInCwd) WriteFile(cwd + "/zenotar.dat", "@0102\n-zl 0E10 51N29\n");
    RunOptions o;
    o.cwd = cwd;
    o.env[c.variable] = settings;
    RunResult r = RunZenotar({"-q", "1", "1", "2000", "12:00", "-o", "out.dat"}, o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = Lines(ReadFile(cwd + "/out.dat"));
    ASSERT_GE(lines.size(), 2u);
    // The settings line changes the location only, so the date, time and zone stay the same in all
    // cases.
    EXPECT_EQ(lines[1], std::string("/qb Jan 1 2000 12:00pm ST -2:00 ") + c.location);
  }
}

TEST(DefaultSettingsFile, EmptyFileWarnsAndNothingElseHappens) {
  std::string cwd = MakeTempDir();
  WriteFile(cwd + "/zenotar.dat", "");
  RunOptions o;
  o.cwd = cwd;
  RunResult r = RunZenotar({"-q", "1", "1", "2000", "12:00", "-o", "out.dat"}, o);
  // A refused settings file is only a warning: the program still ends with status 0 and saves the
  // chart with the built-in location.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "The command file 'zenotar.dat' is not in any valid format (character 255).\n");
  EXPECT_EQ(Lines(ReadFile(cwd + "/out.dat"))[1],
            "/qb Jan 1 2000 12:00pm ST -2:00  26:43E 58:23N");
}

TEST(DefaultSettingsFile, DirectoryOfThatNameIsPassedOver) {
  std::string base = MakeTempDir();
  std::string cwd = MakeDir(base + "/cwd");
  // A directory called zenotar.dat comes first in the search order. Taking it for the file would
  // hide the real one that ZENO points to.
  MakeDir(cwd + "/zenotar.dat");
  std::string settings = MakeDir(base + "/settings");
  WriteFile(settings + "/zenotar.dat", "@\n-zl 122W20 47N36\n");
  RunOptions o;
  o.cwd = cwd;
  o.env["ZENO"] = settings;
  RunResult r = RunZenotar({"-q", "1", "1", "2000", "12:00", "-o", "out.dat"}, o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadFile(cwd + "/out.dat"))[1],
            "/qb Jan 1 2000 12:00pm ST -2:00 122:20W 47:36N");
}

TEST(DefaultSettingsFile, BinaryContentEndsCleanly) {
  std::string cwd = MakeTempDir();
  std::string junk = "@";
  // Since 37 is odd, every run of 256 steps yields each byte value once, zero bytes and line ends
  // included; 4096 steps give 16 such rounds, starting 11, 48, 85.
  for (int i = 0; i < 4096; i++) junk += static_cast<char>((i * 37 + 11) % 256);
  WriteFile(cwd + "/zenotar.dat", junk);
  RunOptions o;
  o.cwd = cwd;
  o.noInput = true;
  RunResult r = RunZenotar({"-q", "1", "1", "2000", "12:00"}, o);
  // An error, a normal end or an end at a prompt: never a crash.
  EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status << "\n" << r.err;
}

TEST(Macros, DefinedInTheSettingsFileAndRunFromTheCommandLine) {
  // The macro's text comes from a settings file line, whose buffer the next
  // line reuses: the text must have been copied.
  std::string cwd = MakeTempDir();
  // Two definitions are needed: if macro 1 only pointed into the line buffer, it would now hold
  // text of the second line and the chart would not be named "Mac".
  WriteFile(cwd + "/zenotar.dat", "@\n-M0 1 \"-zi Mac Place\"\n-M0 2 \"-zi Other Town\" ; more\n");
  RunOptions o;
  o.cwd = cwd;
  RunResult r = RunZenotar({"-q", "1", "1", "2000", "12:00", "-M", "1", "-o", "out.dat"}, o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadFile(cwd + "/out.dat"))[2], "/zi \"Mac\" \"Place\"");

  // The macro text is a single program argument that is split again when the macro runs. The inner
  // quotes keep "Arg Name" together as one word.
  r = RunZenotar({"-M0", "7", "-zi \"Arg Name\" There", "-q", "1", "1", "2000", "12:00", "-M", "7",
                  "-o", "out.dat"},
                 o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(ReadFile(cwd + "/out.dat"))[2], "/zi \"Arg Name\" \"There\"");
}

}  // namespace
