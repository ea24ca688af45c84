// The text printer, the page pause, colour, the message printers, line input
// and storage blocks. Each case that reads input or may end the program runs
// in a child process whose standard input and output are files or a
// pseudo-terminal, so the page pause meets a real terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/tables.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "app/reset_state.h"
#include "support/run_binary.h"

namespace {

std::string ReadAll(FILE *f) {
  std::string s;
  std::fflush(f);
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  return s;
}

// ---------------------------------------------------------------------------
// Child processes.

enum class Terminal {
  kNone,        // input and output are files
  kBoth,        // input and output are the terminal
  kInputOnly,   // input from the terminal, output to a file
  kOutputOnly,  // output to the terminal, input from a file
};

struct ChildResult {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs body in a fresh child with the program's start-up settings; input is
// what the user types (or what the input file holds). The terminal neither
// echoes nor translates newlines, so its output is exactly what was written.
ChildResult RunChild(const std::function<void()> &body, const std::string &input,
                     Terminal terminal) {
  bool ttyIn = terminal == Terminal::kBoth || terminal == Terminal::kInputOnly;
  bool ttyOut = terminal == Terminal::kBoth || terminal == Terminal::kOutputOnly;
  int master = -1, slave = -1;
  if (ttyIn || ttyOut) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty: " << std::strerror(errno);
      return {};
    }
    termios t;
    tcgetattr(slave, &t);
    t.c_lflag &= ~(ECHO | ECHONL);
    t.c_oflag &= ~OPOST;
    tcsetattr(slave, TCSANOW, &t);
  }
  FILE *inFile = std::tmpfile();
  FILE *outFile = std::tmpfile();
  FILE *errFile = std::tmpfile();
  if (!ttyIn) {
    std::fputs(input.c_str(), inFile);
    std::fflush(inFile);
    std::rewind(inFile);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(ttyIn ? slave : fileno(inFile), STDIN_FILENO);
    dup2(ttyOut ? slave : fileno(outFile), STDOUT_FILENO);
    dup2(fileno(errFile), STDERR_FILENO);
    if (master >= 0) {
      close(master);
      close(slave);
    }
    ResetAllState();
    is.outputStream = stdout;
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  ChildResult r;
  if (master >= 0) {
    close(slave);
    if (ttyIn && !input.empty()) {
      ssize_t w = write(master, input.data(), input.size());
      EXPECT_EQ(w, static_cast<ssize_t>(input.size()));
    }
    char buf[4096];
    for (;;) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) {
        r.out.append(buf, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the child has closed the terminal
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!ttyOut) r.out = ReadAll(outFile);
  r.err = ReadAll(errFile);
  if (master >= 0) close(master);
  std::fclose(inFile);
  std::fclose(outFile);
  std::fclose(errFile);
  return r;
}

std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; i++) s += StringF("line %d\n", i);
  return s;
}

void PrintLines(int from, int to) {
  for (int i = from; i <= to; i++) PrintF("line %d\n", i);
}

constexpr char kPause[] = "Press return to continue scrolling > ";
constexpr char kExitLine[] = "\nZenotar 5.41D exited.\n";

// ---------------------------------------------------------------------------
// The page pause.

TEST(PagePause, ComesAfterThe24thNewlineOnATerminal) {
  ChildResult r = RunChild([] { PrintLines(1, 30); }, "\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + Lines(25, 30));
}

TEST(PagePause, InsideOneTextEverythingBeforeItIsShownFirst) {
  // The printer gathers a text before writing it: a pause in the middle of
  // one long text must still find its first 24 lines on the screen, and a
  // "q" must lose none of them.
  ChildResult r = RunChild([] { PrintText(Lines(1, 30).c_str()); }, "\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + Lines(25, 30));
  r = RunChild([] { PrintText(Lines(1, 30).c_str()); }, "q\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + kExitLine);
}

TEST(PagePause, EveryPageAfterTheFirstPausesAgain) {
  ChildResult r = RunChild([] { PrintLines(1, 50); }, "\n\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + Lines(25, 48) + kPause + Lines(49, 50));
}

TEST(PagePause, NeverWhenNotBothEndsAreTerminals) {
  struct {
    const char *id;
    Terminal terminal;
  } cases[] = {
      {"files", Terminal::kNone},
      {"output to a file", Terminal::kInputOnly},
      {"input from a file", Terminal::kOutputOnly},
  };
  for (const auto &c : cases) {
    ChildResult r = RunChild([] { PrintLines(1, 30); }, "", c.terminal);
    EXPECT_EQ(r.status, 0) << c.id;
    EXPECT_EQ(r.out, Lines(1, 30)) << c.id;
  }
}

TEST(PagePause, NeverInTheOutputFileOrWithRowsZero) {
  ChildResult r = RunChild(
      [] {
        us.pageRows = 0;
        PrintLines(1, 30);
        us.pageRows = 24;
        FILE *f = std::tmpfile();
        is.outputStream = f;
        PrintLines(31, 60);
        is.outputStream = stdout;
        std::fputs(ReadAll(f).c_str(), stdout);
      },
      "", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 60));
}

TEST(PagePause, DotOrQEndsTheProgramWithStatus2) {
  for (const char *reply : {".\n", "q\n"}) {
    ChildResult r = RunChild([] { PrintLines(1, 30); }, reply, Terminal::kBoth);
    EXPECT_EQ(r.status, 2) << reply;
    EXPECT_EQ(r.out, Lines(1, 24) + kPause + kExitLine) << reply;
  }
}

TEST(PagePause, QuitReplyGoesOnWhenExitingIsDisallowed) {
  ChildResult r = RunChild(
      [] {
        us.noExit = true;
        PrintLines(1, 26);
      },
      "q\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + Lines(25, 26));
}

TEST(PagePause, CapitalQStopsAllFurtherPauses) {
  ChildResult r = RunChild([] { PrintLines(1, 80); }, "Q\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + Lines(25, 80));
}

TEST(PagePause, EightTurnsClippingOn) {
  ChildResult r = RunChild(
      [] {
        PrintLines(1, 24);
        std::string wide(100, 'x');
        PrintF("%s\n", wide.c_str());
      },
      "8\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + std::string(79, 'x') + "\n");
}

TEST(PagePause, KSwitchesColourAndSpecialCharactersOn) {
  ChildResult r = RunChild(
      [] {
        PrintLines(1, 24);
        SetAnsiColor(kRed);
        PrintChar(kCharBoxVertical);
        PrintText("\n");
      },
      "k\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + "\x1b[1;31m\xE2\x94\x82\n");
}

TEST(PagePause, KResetsAndSwitchesColourOffAndThePromptIsPlain) {
  ChildResult r = RunChild(
      [] {
        us.ansiLevel = 1;
        us.specialChars = true;
        PrintLines(1, 24);
        SetAnsiColor(kRed);
        PrintText(us.specialChars ? "special\n" : "plain\n");
      },
      "k\n", Terminal::kBoth);
  EXPECT_EQ(r.status, 0);
  // No colour around " > " while pausing, a reset for the "k", nothing after.
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + "\x1b[0m" + "plain\n");
}

TEST(PagePause, EndOfInputAtThePauseEndsWithStatus2) {
  ChildResult r = RunChild([] { PrintLines(1, 30); }, "\x04", Terminal::kBoth);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, Lines(1, 24) + kPause + kExitLine);
}

// ---------------------------------------------------------------------------
// Printing into a file: counting, clipping, colour, special characters.

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    file_ = std::tmpfile();
    is.outputStream = file_;
  }
  void TearDown() override {
    is.outputStream = stdout;
    std::fclose(file_);
  }
  std::string Printed() {
    std::string s = ReadAll(file_);
    std::fclose(file_);
    file_ = std::tmpfile();
    is.outputStream = file_;
    return s;
  }
  FILE *file_ = nullptr;
};

TEST_F(Printer, CountsLinesAndColumns) {
  PrintText("ab\ncde\nfghi");
  EXPECT_EQ(is.lineCount, 2);
  EXPECT_EQ(is.columnCount, 4);
  EXPECT_EQ(Printed(), "ab\ncde\nfghi");
}

TEST_F(Printer, ClipsAtTheColumnSetting) {
  struct {
    const char *id;
    bool clip;
    int columns;
    std::string text;
    std::string expected;
  } cases[] = {
      {"100 characters at 80", true, 80, std::string(100, 'a') + "\nb\n",
       std::string(79, 'a') + "\nb\n"},
      {"exactly 79 kept whole", true, 80, std::string(79, 'a') + "\n",
       std::string(79, 'a') + "\n"},
      {"narrow interpretation width", true, 20, std::string(30, 'c') + "\n",
       std::string(19, 'c') + "\n"},
      {"no clipping without _Y8", false, 80, std::string(100, 'd') + "\n",
       std::string(100, 'd') + "\n"},
  };
  for (const auto &c : cases) {
    us.clipAt80 = c.clip;
    us.interpretColumns = c.columns;
    PrintText(c.text.c_str());
    EXPECT_EQ(Printed(), c.expected) << c.id;
  }
}

TEST_F(Printer, ColourEscapes) {
  struct {
    int level;
    int color;
    const char *expected;
  } cases[] = {
      {1, kBlack, "\x1b[0;30m"}, {1, kOrange, "\x1b[0;33m"}, {1, kLtGray, "\x1b[0;37m"},
      {1, kGray, "\x1b[1;30m"},  {1, kRed, "\x1b[1;31m"},    {1, kYellow, "\x1b[1;33m"},
      {1, kWhite, "\x1b[1;37m"}, {1, -1, "\x1b[0m"},         {1, -2, ""},
      {2, -2, "\x1b[7m"},        {2, kCyan, "\x1b[1;36m"},   {0, kRed, ""},
      {0, -1, ""},               {0, -2, ""},
  };
  for (const auto &c : cases) {
    us.ansiLevel = c.level;
    SetAnsiColor(c.color);
    EXPECT_EQ(Printed(), c.expected) << "level " << c.level << " colour " << c.color;
  }
}

TEST_F(Printer, EscapesNeverCountAsColumnsNorGetClipped) {
  us.ansiLevel = 1;
  us.clipAt80 = true;
  us.interpretColumns = 20;
  std::string text(19, 'x');
  PrintText(text.c_str());
  SetAnsiColor(kRed);
  EXPECT_EQ(is.columnCount, 19);
  PrintText("y\n");
  EXPECT_EQ(Printed(), text + "\x1b[1;31m\n");
}

TEST_F(Printer, SpecialCharactersAreWrittenAsUnicodeOneColumnEach) {
  struct {
    int pcCode;
    char code;
    const char *utf8;
  } cases[] = {
      {248, kCharDegree, "°"},         {179, kCharBoxVertical, "│"},
      {196, kCharBoxHorizontal, "─"},  {197, kCharBoxCross, "┼"},
      {218, kCharBoxTopLeft, "┌"},     {191, kCharBoxTopRight, "┐"},
      {192, kCharBoxBottomLeft, "└"},  {217, kCharBoxBottomRight, "┘"},
      {193, kCharBoxTeeUp, "┴"},       {194, kCharBoxTeeDown, "┬"},
      {180, kCharBoxTeeLeft, "┤"},     {195, kCharBoxTeeRight, "├"},
  };
  // The program prints them with _k0 only; otherwise such a byte is the
  // user's own (a name or a text file in Latin-1: 0xF8 is "ø", 0xFC "ü")
  // and goes out as given, still one column.
  for (bool special : {true, false}) {
    us.specialChars = special;
    for (const auto &c : cases) {
      EXPECT_EQ(PcChar(c.pcCode), c.code) << c.pcCode;
      PrintChar(c.code);
      EXPECT_EQ(is.columnCount, 1) << c.pcCode;
      EXPECT_EQ(Printed(), special ? std::string(c.utf8) : std::string(1, c.code)) << c.pcCode;
      is.columnCount = 0;
    }
  }
  EXPECT_EQ(PcChar(65), '?');
  EXPECT_EQ(SpecialCharUtf8('a'), nullptr);
}

TEST_F(Printer, RepeatedSpecialCharacters) {
  us.specialChars = true;
  PrintRepeated(kCharBoxHorizontal, 3);
  PrintRepeated('-', 2);
  PrintRepeated('x', 0);
  EXPECT_EQ(is.columnCount, 5);
  EXPECT_EQ(Printed(), "───--");
}

TEST_F(Printer, DegreeMarkOfTheFormattersPrintsAsUnicode) {
  us.specialChars = true;
  PrintF("%s|\n", FormatLocation(122.2, 47.36).c_str());
  EXPECT_EQ(Printed(), "122°20W 47°36N|\n");
}

TEST_F(Printer, Utf8TextCountsCharactersAndClipsThemWhole) {
  PrintText("Z\xC3\xBCrich");  // Zürich
  EXPECT_EQ(is.columnCount, 6);
  PrintText("\n");
  EXPECT_EQ(Printed(), "Zürich\n");
  us.clipAt80 = true;
  us.interpretColumns = 20;
  std::string text = std::string(18, 'a') + "üé\n";
  PrintText(text.c_str());
  EXPECT_EQ(Printed(), std::string(18, 'a') + "ü\n");
}

TEST_F(Printer, PrintFOfAnyLength) {
  std::string big(5000, 'z');
  PrintF("<%s>%d\n", big.c_str(), 7);
  EXPECT_EQ(Printed(), "<" + big + ">7\n");
}

// A text written in one call and the same text written one byte per call
// (which is how the printer used to write: a character at a time) give the
// same bytes and leave the same line and column counts, whatever the
// settings. The texts cross the printer's write chunks (1024 bytes) in the
// middle of special characters, UTF-8 characters and clipped lines.
TEST_F(Printer, OneCallAndOneByteAtATimeWriteTheSameBytes) {
  std::string mixed;
  for (int i = 0; i < 300; i++) {
    mixed += StringF("%3d Z\xC3\xBCrich ", i);
    mixed += std::string(static_cast<size_t>(i % 97), kCharBoxHorizontal);
    mixed += kCharDegree;
    mixed += std::string(static_cast<size_t>(i % 13), 'x');
    mixed += "\xE2\x82\xAC\n";  // a three-byte character ends each line
  }
  std::string wide;
  for (int i = 0; i < 40; i++) wide += std::string(1500, static_cast<char>('a' + i % 26)) + "\n";
  std::string boundary = std::string(1023, 'b') + kCharBoxCross + std::string(1022, 'c') +
                         "\xC3\xA9" + std::string(2000, kCharBoxVertical) + "\n";
  struct {
    const char *id;
    const std::string *text;
    bool clip;
    int columns;
  } cases[] = {
      {"mixed text", &mixed, false, 80},       {"mixed text clipped", &mixed, true, 80},
      {"mixed text at 20", &mixed, true, 20},  {"wide lines", &wide, false, 80},
      {"wide lines clipped", &wide, true, 80}, {"chunk boundaries", &boundary, false, 80},
      {"chunk boundaries clipped", &boundary, true, 1500},
  };
  for (const auto &c : cases) {
    us.clipAt80 = c.clip;
    us.interpretColumns = c.columns;
    is.lineCount = is.columnCount = 0;
    PrintText(c.text->c_str());
    int lines = is.lineCount, columns = is.columnCount;
    std::string whole = Printed();

    is.lineCount = is.columnCount = 0;
    for (char ch : *c.text) PrintChar(ch);
    EXPECT_EQ(is.lineCount, lines) << c.id;
    EXPECT_EQ(is.columnCount, columns) << c.id;
    std::string byByte = Printed();
    EXPECT_EQ(whole.size(), byByte.size()) << c.id;
    EXPECT_TRUE(whole == byByte) << c.id;
    EXPECT_GT(whole.size(), 1024u) << c.id;
  }
}

// ---------------------------------------------------------------------------
// The program's output through a pipe.

const std::vector<std::string> kSeattleChart = {"-qa",   "Aug",    "20",   "1995",
                                                 "10:30pm", "5", "122W20", "47N36"};

std::vector<std::string> SeattleWith(const std::vector<std::string> &more) {
  std::vector<std::string> args = kSeattleChart;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every chart there is of the Seattle chart, with the cusps, the uranian
// bodies, the stars and all eighteen aspects: close to a megabyte.
const std::vector<std::string> kLongListing = {"-v", "-C", "-u", "-U", "-a", "-g",
                                               "-g0", "-m", "-j", "-A", "18"};

RunOptions ThroughPipe(bool errorsIntoOutput = false) {
  RunOptions o;
  o.noInput = true;
  o.throughPipe = true;
  o.errorsIntoOutput = errorsIntoOutput;
  return o;
}

TEST(OutputThroughAPipe, SameBytesAsIntoAFileAndAsWithOs) {
  struct {
    const char *id;
    std::vector<std::string> more;  // switches added to kLongListing
    bool colours;                   // escapes also reach standard output with _os
  } cases[] = {
      {"plain", {}, false},
      {"colours", {"-k"}, true},
      {"colours, reverse video, line drawing", {"=k", "-k0", "-YQ", "0"}, true},
      {"clipped at 80 columns", {"=Y8"}, false},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = kLongListing;
    args.insert(args.end(), c.more.begin(), c.more.end());
    RunResult piped = RunZenotar(SeattleWith(args), ThroughPipe());
    EXPECT_EQ(piped.status, 0) << c.id;
    EXPECT_EQ(piped.err, "") << c.id;
    EXPECT_GT(piped.out.size(), 100000u) << c.id;

    RunOptions toFile;
    toFile.noInput = true;
    RunResult filed = RunZenotar(SeattleWith(args), toFile);
    EXPECT_TRUE(piped.out == filed.out) << c.id;

    std::string dir = MakeTempDir();
    RunOptions inDir = ThroughPipe();
    inDir.cwd = dir;
    args.push_back("-os");
    args.push_back("listing.txt");
    RunResult redirected = RunZenotar(SeattleWith(args), inDir);
    std::string os = ReadFile(dir + "/listing.txt");
    EXPECT_EQ(redirected.status, 0) << c.id;
    if (c.colours) {
      // The colour resets at the start of the pass and at the end go to the
      // screen; every other byte is the file's.
      EXPECT_NE(piped.out.find(os), std::string::npos) << c.id;
      EXPECT_EQ(piped.out.size(), os.size() + redirected.out.size()) << c.id;
      EXPECT_NE(os.find("\x1b[1;"), std::string::npos) << c.id;
    } else {
      EXPECT_TRUE(piped.out == os) << c.id;
      EXPECT_EQ(redirected.out, "") << c.id;
    }
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
  }
}

TEST(OutputThroughAPipe, AnErrorComesAfterTheLinesPrintedBeforeIt) {
  // Standard output and error in one pipe, as 2>&1 gives: the error of the
  // chart file that cannot be written follows the whole listing.
  const std::string error =
      "Zenotar: File /nonexistent-dir/chart.dat can not be created: No such file or directory.\n";
  for (bool colours : {false, true}) {
    std::vector<std::string> args = kLongListing;
    if (colours) args.push_back("-k");
    RunResult alone = RunZenotar(SeattleWith(args), ThroughPipe());
    args.push_back("-o");
    args.push_back("/nonexistent-dir/chart.dat");
    RunResult merged = RunZenotar(SeattleWith(args), ThroughPipe(true));
    EXPECT_EQ(merged.status, 1) << colours;
    // With colours the message is red and reset on its own stream.
    const std::string message =
        colours ? "\x1b[1;31m" + error.substr(0, error.size() - 1) + "\x1b[0m\n" : error;
    size_t at = merged.out.find(message);
    ASSERT_NE(at, std::string::npos) << colours;
    std::string before = merged.out.substr(0, at);
    std::string after = merged.out.substr(at + message.size());
    if (!colours) {
      EXPECT_TRUE(before == alone.out);
      EXPECT_EQ(after, "");
    } else {
      // The listing comes whole before the message; the program's final
      // reset of the output's colour follows it.
      EXPECT_TRUE(before == alone.out.substr(0, alone.out.size() - 4));
      EXPECT_EQ(after, "\x1b[0m");
    }
  }
}

TEST(OutputThroughAPipe, AnErrorInTheMiddleOfThePromptLoopKeepsItsPlace) {
  // Three passes at the switch prompt, the second one failing: its message
  // lies between the first chart and the third, exactly where it happened.
  const std::string chart = "-qa Aug 20 1995 10:30pm 5 122W20 47N36 -v -C -u -U -a -A 18\n";
  const std::string error = "Zenotar: Unknown switch '-Wx'\n";
  RunOptions o = ThroughPipe(true);
  o.noInput = false;
  o.input = chart + "-Wx\n" + chart + ".\n";
  RunResult merged = RunZenotar({"-Q0"}, o);
  RunOptions separate = ThroughPipe();
  separate.noInput = false;
  separate.input = o.input;
  RunResult apart = RunZenotar({"-Q0"}, separate);
  EXPECT_EQ(merged.status, 2);
  EXPECT_EQ(apart.err, error);
  size_t at = merged.out.find(error);
  ASSERT_NE(at, std::string::npos);
  // Without the message the merged stream is the output alone.
  std::string without = merged.out.substr(0, at) + merged.out.substr(at + error.size());
  EXPECT_TRUE(without == apart.out);
  // Before it: the first chart whole and the prompt that read the failing
  // line; after it: the next prompt, then the second chart.
  const std::string prompt = "Input command line > \n";
  size_t lastChartLine = merged.out.rfind("power:", at);
  size_t secondChart = merged.out.find("Zenotar 5.41D chart", at);
  ASSERT_NE(lastChartLine, std::string::npos);
  ASSERT_NE(secondChart, std::string::npos);
  EXPECT_EQ(merged.out.compare(at - prompt.size(), prompt.size(), prompt), 0);
  EXPECT_EQ(merged.out.find(prompt, lastChartLine), at - prompt.size());
  EXPECT_LT(merged.out.find("Zenotar 5.41D chart"), lastChartLine);
  EXPECT_EQ(merged.out.find(prompt, at), secondChart - prompt.size());
  EXPECT_GT(merged.out.size() - secondChart, 10000u);
}

// ---------------------------------------------------------------------------
// Messages.

// The colour goes with the message: a piped standard output or an _os file
// gets no escapes for text written to standard error.
TEST(Messages, NoticeWarningAndErrorCarryTheirColourOnStandardError) {
  ChildResult r = RunChild(
      [] {
        us.ansiLevel = 1;
        PrintText("before\n");
        PrintNotice("note this");
        PrintWarning("watch out");
        us.noExit = true;
        PrintError("bad thing");
        PrintText("after\n");
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "\x1b[1;33mnote this\x1b[0m\n\x1b[1;31mwatch out\x1b[0m\n"
            "\x1b[1;31mZenotar: bad thing\x1b[0m\n");
  EXPECT_EQ(r.out, "before\nafter\n");
}

TEST(Messages, ErrorEndsWithStatus1) {
  ChildResult r = RunChild([] { PrintError("bad thing"); }, "", Terminal::kNone);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Zenotar: bad thing\n");
  EXPECT_EQ(r.out, "");
}

TEST(Messages, ErrorReturnsInThePromptLoopOrWhenExitingIsDisallowed) {
  ChildResult r = RunChild(
      [] {
        us.promptAfter = true;
        PrintError("first");
        us.promptAfter = false;
        us.noExit = true;
        PrintError("second");
        PrintText("went on\n");
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Zenotar: first\nZenotar: second\n");
  EXPECT_EQ(r.out, "went on\n");
}

TEST(Messages, SwitchErrorsAndEphemerisWarnings) {
  struct {
    const char *id;
    std::function<void()> report;
    const char *expected;
  } cases[] = {
      {"too few", [] { ReportTooFewArgs("zl"); }, "Zenotar: Too few options to switch /zl\n"},
      {"out of range", [] { ReportOutOfRange("zl", 200); },
       "Zenotar: Value 200 passed to switch /zl out of range.\n\n"},
      {"not allowed", [] { ReportNotAllowed("os"); },
       "Zenotar: The switch /os is not allowed now.\n\n"},
      {"unknown", [] { ReportUnknownSwitch("-{"); }, "Zenotar: Unknown switch '-{'\n"},
      {"ephemeris missing", [] { ReportEphemerisFile("sepl_18.se1", -1); },
       "Ephemeris file sepl_18.se1 not found.\n\n"},
      {"ephemeris damaged", [] { ReportEphemerisFile("semo_18.se1", 4096); },
       "Ephemeris file semo_18.se1 is damaged at position 4096.\n\n"},
  };
  for (const auto &c : cases) {
    ChildResult r = RunChild(
        [&c] {
          us.promptAfter = true;
          c.report();
        },
        "", Terminal::kNone);
    EXPECT_EQ(r.status, 0) << c.id;
    EXPECT_EQ(r.err, c.expected) << c.id;
  }
}

TEST(Messages, LongUnknownSwitchIsReportedWhole) {
  std::string word = "-" + std::string(1000, 'w');
  ChildResult r = RunChild([&word] { ReportUnknownSwitch(word.c_str()); }, "", Terminal::kNone);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Zenotar: Unknown switch '" + word + "'\n");
}

// ---------------------------------------------------------------------------
// Storage blocks.

TEST(Blocks, AllocationAndItsFailure) {
  ChildResult r = RunChild(
      [] {
        char *p = static_cast<char *>(AllocateBlock(1000, false, "grid"));
        if (p) {
          std::memset(p, 1, 1000);
          PrintText("got block\n");
        }
        FreeBlock(p);
        void *none = AllocateBlock(-5, false, "crossing table");
        void *huge = AllocateBlock(0x100000000L, true, nullptr);
        void *named = AllocateBlock(0x100000000L, false, "grid");
        PrintF("%d %d %d\n", none == nullptr, huge == nullptr, named == nullptr);
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "got block\n1 1 1\n");
  EXPECT_EQ(r.err,
            "Zenotar: Not enough memory for crossing table (-5 bytes).\n"
            "Zenotar: Not enough memory for grid (4294967296 bytes).\n");
}

// ---------------------------------------------------------------------------
// Line input.

TEST(ReadLine, Replies) {
  struct {
    const char *id;
    const char *input;
    int size;
    const char *expected;  // the lines read, each in brackets
  } cases[] = {
      {"plain", "abc\n", 80, "[abc]"},
      {"trailing control characters stripped", "ab \t\r\n", 80, "[ab ]"},
      {"inner tab kept", "a\tb\n", 80, "[a\tb]"},
      {"empty line", "\n", 80, "[]"},
      {"long line cut to the buffer and consumed whole", "abcdefghijkl\nxy\n", 8,
       "[abcdefg][xy]"},
      {"at most 254 characters", nullptr, 256, nullptr},
      {"last line without a newline", "abc", 80, "[abc]"},
  };
  for (const auto &c : cases) {
    std::string input = c.input ? c.input : std::string(300, 'n') + "\nok\n";
    std::string expected = c.expected ? c.expected : "[" + std::string(254, 'n') + "][ok]";
    int lines = 0;
    for (char ch : input) lines += ch == '\n';
    if (input.back() != '\n') lines++;
    int size = c.size;
    ChildResult r = RunChild(
        [size, lines] {
          std::vector<char> buf(static_cast<size_t>(size), '#');
          for (int i = 0; i < lines; i++) {
            ReadLine("P", buf.data(), size);
            std::fprintf(stderr, "[%s]", buf.data());
          }
        },
        input, Terminal::kNone);
    EXPECT_EQ(r.status, 0) << c.id;
    EXPECT_EQ(r.err, expected) << c.id;
    std::string prompts;
    for (int i = 0; i < lines; i++) prompts += "P > ";
    EXPECT_EQ(r.out, prompts) << c.id;
  }
}

TEST(ReadLine, PromptMarkInColour11AndTheColumnReset) {
  ChildResult r = RunChild(
      [] {
        us.ansiLevel = 1;
        char buf[80];
        FILE *f = std::tmpfile();
        is.outputStream = f;
        PrintText("abc");
        ReadLine("Name", buf, sizeof buf);
        std::fprintf(stderr, "%d %d", is.outputStream == f, is.columnCount);
      },
      "x\n", Terminal::kNone);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Name\x1b[1;33m > \x1b[0m");
  EXPECT_EQ(r.err, "1 0");
}

TEST(ReadLine, EndOfInputEndsWithStatus2EvenWhenExitingIsDisallowed) {
  ChildResult r = RunChild(
      [] {
        char buf[80];
        ReadLine("P", buf, sizeof buf);
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, std::string("P > ") + kExitLine);

  r = RunChild(
      [] {
        us.noExit = true;
        char buf[80];
        ReadLine("P", buf, sizeof buf);
        PrintText("never\n");
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "P > ");
}

TEST(PrintToScreen, WritesToStandardOutputAndRestoresTheStream) {
  ChildResult r = RunChild(
      [] {
        FILE *f = std::tmpfile();
        is.outputStream = f;
        PrintToScreen("to screen\n");
        PrintText("to file\n");
        std::fprintf(stderr, "%s", ReadAll(f).c_str());
      },
      "", Terminal::kNone);
  EXPECT_EQ(r.out, "to screen\n");
  EXPECT_EQ(r.err, "to file\n");
}

}  // namespace
