// The chart window, run as a user runs it: on a display of its own (an Xvfb
// server each test program starts and stops), with keys and mouse clicks
// sent by xdotool. What the window shows is read back two ways: every
// screen the window program shows is written out as it is shown
// (ZENOTAR_WINDOW_DUMP), and the X server's own picture of the window is
// taken with ImageMagick's import. The screens are compared pixel for pixel,
// colour index by colour index, with BMP files of the same charts that the
// program writes and netpbm reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/picture_files.h"
#include "support/run_binary.h"

extern char **environ;

namespace {

// Generous limits: the machine may be busy with other builds and tests.
constexpr int kWaitSeconds = 90;
// The Seattle chart: 20 August 1995, 10:30 pm, zone 5 west, Seattle.
const std::vector<std::string> kChart = {"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20",
                                         "47N36"};

// The 16 colours the screen is programmed with (6-bit values widened to 8
// bits, the VGA colours), and the 16 colours of the BMP files' colour table.
constexpr int kScreenRgb[16][3] = {
    {0, 0, 0},      {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
    {0, 0, 170},    {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
    {85, 85, 85},   {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
    {85, 85, 255},  {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
};
constexpr int kFileRgb[16][3] = {
    {0, 0, 0},       {127, 0, 0},     {0, 127, 0},     {127, 127, 0},
    {0, 0, 127},     {127, 0, 127},   {0, 127, 127},   {191, 191, 191},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// A picture as colour indices; -1 where a colour is not in the table.
struct Indexed {
  int width = 0, height = 0;
  std::vector<int> index;
  bool operator==(const Indexed &o) const {
    return width == o.width && height == o.height && index == o.index;
  }
  int Colors() const {
    std::vector<bool> seen(17, false);
    int n = 0;
    for (int i : index)
      if (!seen[i + 1]) {
        seen[i + 1] = true;
        n++;
      }
    return n;
  }
  int Unknown() const {
    int n = 0;
    for (int i : index) n += i < 0;
    return n;
  }
};

// What differs between two pictures, for the failure message.
std::string Difference(const Indexed &a, const Indexed &b) {
  if (a.width != b.width || a.height != b.height)
    return std::to_string(a.width) + "x" + std::to_string(a.height) + " against " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  int n = 0, first = -1;
  for (size_t i = 0; i < a.index.size(); i++)
    if (a.index[i] != b.index[i]) {
      if (first < 0) first = static_cast<int>(i);
      n++;
    }
  if (n == 0) return "the same";
  return std::to_string(n) + " pixels differ, the first at (" + std::to_string(first % a.width) +
         ", " + std::to_string(first / a.width) + ")";
}

Indexed ToIndexed(const Picture &p, const int (&table)[16][3]) {
  Indexed r;
  r.width = p.width;
  r.height = p.height;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
    int found = -1;
    for (int c = 0; c < 16 && found < 0; c++)
      if (p.rgb[i] == table[c][0] && p.rgb[i + 1] == table[c][1] && p.rgb[i + 2] == table[c][2])
        found = c;
    r.index.push_back(found);
  }
  return r;
}

::testing::AssertionResult SamePicture(const char *aText, const char *bText, const Indexed &a,
                                       const Indexed &b) {
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << aText << " and " << bText << ": " << Difference(a, b);
}

// A binary PPM file.
Picture ReadPpm(const std::string &path) {
  Picture p;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return p;
  int maxval = 0;
  if (std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &maxval) == 3 && maxval == 255) {
    std::fgetc(f);
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    if (std::fread(p.rgb.data(), 1, p.rgb.size(), f) != p.rgb.size()) p.rgb.clear();
  }
  std::fclose(f);
  return p;
}

// The chart the switches ask for, written to a BMP file and read by netpbm;
// empty when the program could not write it.
Indexed Bmp(std::vector<std::string> args) {
  const std::string dir = MakeTempDir();
  const std::string file = dir + "/chart.bmp";
  args.insert(args.end(), {"-Xbb", "-Xo", file});
  RunResult r = RunZenotar(args);
  if (r.status != 0) return Indexed{};
  return ToIndexed(ReadPicture(file), kFileRgb);
}

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Columns left .. left + width - 1 of the top rows of a picture.
Indexed Crop(const Indexed &p, int left, int width, int height) {
  Indexed r;
  r.width = width;
  r.height = height;
  for (int y = 0; y < height && y < p.height; y++)
    for (int x = left; x < left + width && x < p.width; x++)
      r.index.push_back(p.index[static_cast<size_t>(y) * p.width + x]);
  return r;
}

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// The X server of this test program, on a display number it picks itself.
std::string display;
pid_t xvfb = -1;
std::string xvfbLog;  // what the server said

std::string Command(const std::string &command) {
  std::string out;
  FILE *f = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

// CPU seconds a process has used so far.
double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; i++) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One run of the program with its window.
class WindowRun {
 public:
  explicit WindowRun(const std::vector<std::string> &args, const std::string &input = "") {
    dir_ = MakeTempDir();
    dumps_ = dir_ + "/dumps";
    mkdir(dumps_.c_str(), 0700);
    mkdir((dir_ + "/cwd").c_str(), 0700);
    WriteFile(dir_ + "/stdin", input);
    std::vector<std::string> env;
    for (char **e = environ; *e; e++) {
      std::string kv = *e;
      if (kv.rfind("ZENO", 0) == 0 || kv.rfind("DISPLAY=", 0) == 0) continue;
      env.push_back(kv);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("ZENOTAR_WINDOW_DUMP=" + dumps_);
    pid_ = fork();
    if (pid_ == 0) {
      int in = open((dir_ + "/stdin").c_str(), O_RDONLY);
      int out = open((dir_ + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open((dir_ + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      if (chdir((dir_ + "/cwd").c_str()) != 0) _exit(126);
      std::vector<char *> argv{const_cast<char *>(ZENOTAR_BINARY)};
      for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      std::vector<char *> envp;
      for (std::string &s : env) envp.push_back(&s[0]);
      envp.push_back(nullptr);
      execve(ZENOTAR_BINARY, argv.data(), envp.data());
      _exit(127);
    }
  }
  ~WindowRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string FramePath(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.ppm", n);
    return dumps_ + name;
  }
  int Frames() const {
    int n = 0;
    while (Exists(FramePath(n + 1))) n++;
    return n;
  }
  // Waits for screen n to be shown; its colour indices, empty after the wait.
  Indexed Frame(int n) {
    for (auto end = Deadline(); !Exists(FramePath(n)) && Clock::now() < end;) Nap();
    return ToIndexed(ReadPpm(FramePath(n)), kScreenRgb);
  }
  // The window, found by its title once it is mapped.
  std::string Window() {
    if (window_.empty()) {
      std::string id = Command("timeout " + std::to_string(kWaitSeconds) +
                               " xdotool search --sync --onlyvisible --name '^Zenotar$'");
      window_ = id.substr(0, id.find('\n'));
      Command("xdotool windowfocus --sync " + window_);
      // Characters typed before the window has the keyboard are dropped.
      for (auto end = Deadline(); !Exists(dumps_ + "/focus") && Clock::now() < end;) Nap();
    }
    return window_;
  }
  void Keys(const std::string &keys) { Command("xdotool key --delay 20 " + keys); }
  // Sends one key and returns the screen it brings.
  Indexed Press(const std::string &key) {
    Window();
    const int next = Frames() + 1;
    Keys(key);
    return Frame(next);
  }
  Indexed Click(int x, int y, int button) {
    const int next = Frames() + 1;
    Command("xdotool mousemove --window " + Window() + " " + std::to_string(x) + " " +
            std::to_string(y) + " click " + std::to_string(button));
    return Frame(next);
  }
  // What the X server shows of the window.
  Indexed Screenshot() {
    const std::string file = dir_ + "/shot.png";
    Command("import -window " + Window() + " " + file);
    return ToIndexed(ReadPicture(file), kScreenRgb);
  }
  // Waits until the standard output holds the text n times.
  bool WaitOutput(const std::string &text, int n = 1) {
    for (auto end = Deadline(); Clock::now() < end; Nap()) {
      const std::string out = ReadFile(dir_ + "/stdout");
      int found = 0;
      for (size_t p = out.find(text); p != std::string::npos; p = out.find(text, p + 1)) found++;
      if (found >= n) return true;
    }
    return false;
  }
  std::string Out() const { return ReadFile(dir_ + "/stdout"); }
  std::string Err() const { return ReadFile(dir_ + "/stderr"); }
  pid_t Pid() const { return pid_; }
  // The window program, a child of the program.
  pid_t WindowProgram() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                    "/children");
    int child = -1;
    f >> child;
    return child;
  }
  // Waits for the program to end; its exit status, -1 when it did not.
  int Wait() {
    for (auto end = Deadline(); Clock::now() < end; Nap()) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    }
    return -1;
  }
  // Ends the loop with 'q' and returns the exit status.
  int Quit() {
    Window();
    Keys("q");
    return Wait();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point Deadline() { return Clock::now() + std::chrono::seconds(kWaitSeconds); }
  std::string dir_, dumps_, window_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

class ScreenWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    xvfbLog = MakeTempDir() + "/xvfb.log";
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfb = fork();
    if (xvfb == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      int log = open(xvfbLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(null, 0);
      dup2(null, 1);
      dup2(log, 2);
      const std::string fd = std::to_string(fds[1]);
      // A display number of this process's own: the lock files in /tmp that
      // would tell servers apart are not safe from other programs' cleaning.
      const std::string number = ":" + std::to_string(1000 + getppid());
      execlp("Xvfb", "Xvfb", number.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
             "1280x1024x24", "-nolisten", "tcp", static_cast<char *>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes the number, then the newline: closing the pipe
    // before the newline came would make its second write fail, and that
    // is fatal to it.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  static void TearDownTestSuite() {
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      waitpid(xvfb, nullptr, 0);
    }
    xvfb = -1;
  }
  void SetUp() override { ASSERT_FALSE(display.empty()) << "Xvfb (Debian xvfb) did not start"; }
  void TearDown() override {
    int status;
    if (xvfb > 0 && waitpid(xvfb, &status, WNOHANG) == xvfb) {
      ADD_FAILURE() << "Xvfb ended during the test (status " << status << "): "
                    << ReadFile(xvfbLog);
      xvfb = -1;
    }
  }
};

TEST_F(ScreenWindow, FirstScreenIsTheBmpPixelForPixel) {
  const Indexed bmp = Bmp(kChart);
  ASSERT_EQ(bmp.width, 640);
  ASSERT_EQ(bmp.height, 480);
  ASSERT_EQ(bmp.Unknown(), 0);
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed shown = run.Frame(1);
  EXPECT_EQ(shown.Unknown(), 0) << "colours outside the screen palette";
  EXPECT_PRED_FORMAT2(SamePicture, shown, bmp);
  const Indexed server = run.Screenshot();
  EXPECT_PRED_FORMAT2(SamePicture, server, bmp) << "the X server's picture of the window";
  EXPECT_GT(bmp.Colors(), 8);
  EXPECT_EQ(run.Quit(), 0) << run.Err();
  EXPECT_EQ(run.Err(), "");
}

TEST_F(ScreenWindow, MonochromeKey) {
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed first = run.Frame(1);
  const Indexed mono = run.Press("m");
  EXPECT_PRED_FORMAT2(SamePicture, mono, Bmp(Plus(kChart, {"-Xm"})));
  EXPECT_EQ(mono.Colors(), 2);
  EXPECT_GT(first.Colors(), 8);
  // And back to colour.
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("m"), first);
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

// The Moon's longitude in a position listing, degrees.
double MoonDeg(const std::string &listing) {
  static const char *signs[] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};
  size_t at = listing.find("Moon      :");
  if (at == std::string::npos) return -1;
  int deg = 0, min = 0;
  char sign[4] = {0};
  if (std::sscanf(listing.c_str() + at + 11, " %d%3s%d", &deg, sign, &min) != 3) return -1;
  for (int s = 0; s < 12; s++)
    if (std::strcmp(sign, signs[s]) == 0) return s * 30 + deg + min / 60.0;
  return -1;
}

TEST_F(ScreenWindow, PlusAddsADayAndTheMoonMoves) {
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed first = run.Frame(1);
  run.Keys("v");  // the listing on the terminal; the window waits for a key
  ASSERT_TRUE(run.WaitOutput("Moon      :"));
  run.Press("space");
  const Indexed nextDay = run.Press("plus");
  EXPECT_FALSE(nextDay == first);
  EXPECT_PRED_FORMAT2(SamePicture, nextDay,
                      Bmp({"-qa", "Aug", "21", "1995", "10:30pm", "5", "122W20", "47N36"}));
  run.Keys("v");  // the listing on the terminal; the window waits for a key
  ASSERT_TRUE(run.WaitOutput("Moon      :", 2));
  const std::string out = run.Out();
  const size_t second = out.find("Moon      :", out.find("Moon      :") + 1);
  const double before = MoonDeg(out), after = MoonDeg(out.substr(second));
  // The Moon's daily motion: 11.88 degrees a day in this chart's listing.
  EXPECT_NEAR(after - before, 12.0, 1.0) << out;
  EXPECT_NE(out.find("Mon Aug 21, 1995 10:30pm"), std::string::npos);
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

struct ModeKeyCase {
  const char *id;
  const char *key;                  // xdotool's name of the key
  std::vector<std::string> bmp;     // the same chart as a file
};

class ModeKeys : public ScreenWindow, public ::testing::WithParamInterface<ModeKeyCase> {};

// Each key from the wheel, 640 x 480 (with the side panel); the BMP files
// are asked for at the size the window keeps for the new chart.
TEST_P(ModeKeys, SwitchToTheChartOfTheKey) {
  const ModeKeyCase &c = GetParam();
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed first = run.Frame(1);
  const Indexed bmp = Bmp(Plus(kChart, c.bmp));
  if (bmp.width == 0) {
    // A chart this program cannot draw: the key rings the bell and the
    // wheel stays.
    run.Window();
    run.Keys(c.key);
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("space"), first);
    EXPECT_TRUE(run.WaitOutput("\a"));
  } else {
    const Indexed shown = run.Press(c.key);
    EXPECT_PRED_FORMAT2(SamePicture, shown, bmp);
    EXPECT_FALSE(shown == first);
  }
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

INSTANTIATE_TEST_SUITE_P(
    Screen, ModeKeys,
    ::testing::Values(
        ModeKeyCase{"A_grid", "A", {"-g"}},
        ModeKeyCase{"Z_horizon", "Z", {"-Z", "-Xw", "640", "480"}},
        ModeKeyCase{"S_space", "S", {"-S", "-Xw", "640", "480"}},
        ModeKeyCase{"M_sector", "M", {"-l", "-Xw", "480", "480"}},
        ModeKeyCase{"K_calendar", "K", {"-K", "-Xw", "640", "480"}},
        ModeKeyCase{"J_dispositors", "J", {"-j", "-Xw", "480", "480"}},
        ModeKeyCase{"L_astrograph", "L", {"-L"}},
        ModeKeyCase{"E_ephemeris", "E", {"-E", "-Xw", "640", "480"}},
        ModeKeyCase{"W_worldmap", "W", {"-XW"}},
        ModeKeyCase{"G_globe", "G", {"-XG", "-Xw", "640", "480"}},
        ModeKeyCase{"P_polar", "P", {"-XP", "-Xw", "640", "480"}}),
    [](const ::testing::TestParamInfo<ModeKeyCase> &i) { return std::string(i.param.id); });

// V brings the wheel back, in the size the grid left: 561 x 561.
TEST_F(ScreenWindow, WheelKeyAfterTheGrid) {
  WindowRun run(Plus(kChart, {"-X"}));
  run.Frame(1);
  const Indexed grid = run.Press("A");
  EXPECT_EQ(grid.width, 561);
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("V"), Bmp(Plus(kChart, {"-Xw", "401", "561"})));
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

TEST_F(ScreenWindow, ScaleKeysStopAtTheirLimits) {
  {
    // 1440 x 720 on a desktop 1280 wide: the window shows the left part
    // (section key 7), or with key 3 the right part.
    WindowRun run(Plus(kChart, {"-XW", "-Xs", "400", "-X"}));
    const Indexed first = run.Frame(1);
    const Indexed whole = Bmp(Plus(kChart, {"-XW", "-Xs", "400"}));
    ASSERT_EQ(whole.width, 1440);
    EXPECT_PRED_FORMAT2(SamePicture, first, Crop(whole, 0, first.width, first.height));
    EXPECT_LT(first.width, 1440);
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("greater"), first) << "'>' at 400";
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("3"),
                        Crop(whole, 1440 - first.width, first.width, first.height));
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("less"), Bmp(Plus(kChart, {"-XW", "-Xs", "300"})));
    EXPECT_EQ(run.Quit(), 0) << run.Err();
  }
  {
    WindowRun run(Plus(kChart, {"-XW", "-Xs", "100", "-X"}));
    const Indexed first = run.Frame(1);
    EXPECT_EQ(first.width, 360);
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("less"), first) << "'<' at 100";
    EXPECT_PRED_FORMAT2(SamePicture, run.Press("greater"), Bmp(Plus(kChart, {"-XW", "-Xs", "200"})));
    EXPECT_EQ(run.Quit(), 0) << run.Err();
  }
}

TEST_F(ScreenWindow, GlobeTiltReachesMinusNinetyAfterEightPresses) {
  WindowRun run(Plus(kChart, {"-XG", "-X"}));
  EXPECT_PRED_FORMAT2(SamePicture, run.Frame(1), Bmp(Plus(kChart, {"-XG"})));
  Indexed shown;
  for (int press = 1; press <= 8; press++) {
    shown = run.Press("bracketleft");
    if (press == 4) {
      EXPECT_PRED_FORMAT2(SamePicture, shown, Bmp(Plus(kChart, {"-XG", "0", "-45"})));
    }
  }
  EXPECT_PRED_FORMAT2(SamePicture, shown, Bmp(Plus(kChart, {"-XG", "0", "-90"})));
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("bracketleft"), shown) << "a ninth press tilts no further";
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

TEST_F(ScreenWindow, RightClickAtTheMapCentrePicksTheEquatorAtGreenwich) {
  WindowRun run(Plus(kChart, {"-XW", "-X"}));
  const Indexed map = run.Frame(1);
  ASSERT_EQ(map.width, 720);
  ASSERT_EQ(map.height, 360);
  // The pick recasts; the map itself does not change.
  EXPECT_PRED_FORMAT2(SamePicture, run.Click(360, 180, 3), map);
  run.Keys("v");  // the listing on the terminal; the window waits for a key
  ASSERT_TRUE(run.WaitOutput("Moon      :"));
  EXPECT_EQ(run.Quit(), 0) << run.Err();
  // Longitude 180 - 360 * 360 / 720 = 0, latitude 90 - 181 * 180 / 360 = -0.5.
  RunResult text = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "0E00", "0S30"});
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(run.Out().find(text.out), std::string::npos) << run.Out() << "\n---\n" << text.out;
}

TEST_F(ScreenWindow, LeftDragDrawsAStroke) {
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed first = run.Frame(1);
  run.Window();
  const int next = run.Frames() + 1;
  Command("xdotool mousemove --window " + run.Window() +
          " 100 100 key ctrl+y mousedown 1 mousemove --window " +
          run.Window() + " 200 100 mouseup 1");
  // The button goes down (a dot), then the pointer moves (the stroke).
  const Indexed stroke = run.Frame(next + 1);
  int changed = 0, yellow = 0;
  for (size_t i = 0; i < first.index.size() && i < stroke.index.size(); i++) {
    if (first.index[i] != stroke.index[i]) changed++;
    if (first.index[i] != stroke.index[i] && stroke.index[i] == 11) yellow++;
  }
  EXPECT_GT(changed, 50);
  EXPECT_EQ(yellow, changed) << "the stroke is in the pen colour Ctrl-Y chose";
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

TEST_F(ScreenWindow, MacroKeysRunTheirSwitches) {
  WindowRun run(Plus(kChart, {"-M0", "1", "-XW", "-M0", "13", "-XG", "-M0", "2", "-Xbb -Xo x.bmp",
                              "-X"}));
  run.Frame(1);
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("F1"), Bmp(Plus(kChart, {"-XW"})));
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("shift+F1"),
                      Bmp(Plus(kChart, {"-XG", "-Xw", "720", "360"})));
  // A macro may not write files from the screen.
  run.Press("F2");
  EXPECT_EQ(run.Quit(), 0) << run.Err();
  EXPECT_NE(run.Err().find("not allowed"), std::string::npos) << run.Err();
}

TEST_F(ScreenWindow, EnterReadsACommandLineFromTheTerminal) {
  WindowRun run(Plus(kChart, {"-X"}), "-XG\n");
  run.Frame(1);
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("Return"),
                      Bmp(Plus(kChart, {"-XG", "-Xw", "640", "480"})));
  EXPECT_NE(run.Out().find("Enter all parameter options below."), std::string::npos);
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

// Days from 1 March of year 0 of the Gregorian calendar.
long DayOf(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

// The date of the last chart header in the output, as a day count.
long LastChartDay(const std::string &out) {
  static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  size_t at = out.rfind("chart for ");
  if (at == std::string::npos) return 0;
  char weekday[4], month[4];
  int day, year;
  if (std::sscanf(out.c_str() + at + 10, "%3s %3s %d, %d", weekday, month, &day, &year) != 4)
    return 0;
  for (int m = 0; m < 12; m++)
    if (std::strcmp(month, months[m]) == 0) return DayOf(year, m + 1, day);
  return 0;
}

// '$' animates by days, '5' makes it five days a frame, 'r' turns it back;
// every animation frame is one step, so the frames shown tell how many.
TEST_F(ScreenWindow, AnimationStepsDaysAndSleepsWhenPaused) {
  WindowRun run(Plus(kChart, {"-X"}));
  run.Frame(1);
  const long start = DayOf(1995, 8, 20);
  run.Press("dollar");
  // The animation runs in the low resolution (640 x 350, shown as 640 x
  // 480), and each frame shows another day.
  const int now = run.Frames();
  const Indexed one = run.Frame(now + 1), two = run.Frame(now + 2);
  EXPECT_EQ(one.width, 640);
  EXPECT_EQ(one.height, 480);
  EXPECT_EQ(one.Unknown(), 0);
  EXPECT_FALSE(one == two);
  run.Press("5");
  run.Frame(run.Frames() + 1);
  run.Keys("p v");
  ASSERT_TRUE(run.WaitOutput("Moon      :"));
  const int pausedAt = run.Press("space").width ? run.Frames() : 0;
  ASSERT_GT(pausedAt, 3);
  const long steps = pausedAt - 2;  // frames 2 .. pausedAt - 1 each moved the chart
  const long days = LastChartDay(run.Out()) - start;
  // days = ones + 5 * fives with ones + fives = steps, both at least one.
  EXPECT_EQ((days - steps) % 4, 0) << days << " days in " << steps << " frames";
  EXPECT_GE((days - steps) / 4, 1);
  EXPECT_LE((days - steps) / 4, steps - 1);

  // Paused, neither program spends time.
  const pid_t window = run.WindowProgram();
  ASSERT_GT(window, 0);
  const double cpuBefore = CpuSeconds(run.Pid()) + CpuSeconds(window);
  const int framesBefore = run.Frames();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const double cpuAfter = CpuSeconds(run.Pid()) + CpuSeconds(window);
  EXPECT_LT(cpuAfter - cpuBefore, 0.2) << "CPU seconds used while idle";
  EXPECT_EQ(run.Frames(), framesBefore);

  // Backwards.
  run.Press("p");
  run.Press("r");
  run.Frame(run.Frames() + 1);
  run.Keys("p v");
  ASSERT_TRUE(run.WaitOutput("Moon      :", 2));
  const int pausedAgain = run.Press("space").width ? run.Frames() : 0;
  const long moreSteps = pausedAgain - pausedAt - 1;
  const long change = LastChartDay(run.Out()) - start - days;
  EXPECT_EQ(change % 5, 0) << change << " days in " << moreSteps << " frames";
  EXPECT_LT(std::labs(change), 5 * moreSteps);
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

// 'H' lists the keys on the terminal; a key in the window brings the chart
// back, 'q' there ends the program.
TEST_F(ScreenWindow, KeyHelpOnTheTerminal) {
  WindowRun run(Plus(kChart, {"-X"}));
  const Indexed first = run.Frame(1);
  run.Window();
  run.Keys("H");
  ASSERT_TRUE(run.WaitOutput("Zenotar graphics screen key press options (version 5.41D):"));
  EXPECT_PRED_FORMAT2(SamePicture, run.Press("space"), first);
  run.Keys("question");
  ASSERT_TRUE(run.WaitOutput(" Right mouse button: Set coordinates to pointer on world map.\n", 2));
  EXPECT_EQ(run.Quit(), 0) << run.Err();
}

// The window's place and size on the X server's 1280 x 1024 screen.
struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
};

Geometry WindowGeometry(const std::string &window) {
  Geometry g;
  const std::string shell = Command("xdotool getwindowgeometry --shell " + window);
  std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.x, &g.y, &g.width,
              &g.height);
  return g;
}

// The keys that size the chart to the screen grow the window to 1184 x 1024
// (the 1024 square wheel and its panel) and move it back onto the desktop,
// no window manager doing it for the program.
TEST_F(ScreenWindow, GrowingKeysKeepTheWindowOnTheDesktop) {
  const struct {
    const char *id;
    std::vector<std::string> keys;
  } cases[] = {
      {"B", {"B"}},
      {"Tab to the low and back to the high resolution", {"Tab", "Tab"}},
  };
  for (const auto &c : cases) {
    WindowRun run(Plus(kChart, {"-X"}));
    run.Frame(1);
    const Geometry before = WindowGeometry(run.Window());
    EXPECT_EQ(before.width, 640) << c.id;
    Indexed shown;
    for (const std::string &key : c.keys) shown = run.Press(key);
    EXPECT_EQ(shown.width, 1184) << c.id;
    Geometry g;
    for (int i = 0; i < 100; i++, Nap()) {
      g = WindowGeometry(run.Window());
      if (g.width == 1184 && g.x + g.width <= 1280 && g.y + g.height <= 1024) break;
    }
    EXPECT_EQ(g.width, 1184) << c.id;
    EXPECT_EQ(g.height, 1024) << c.id;
    EXPECT_GE(g.x, 0) << c.id;
    EXPECT_GE(g.y, 0) << c.id;
    EXPECT_LE(g.x + g.width, 1280) << c.id << " at " << g.x << "," << g.y;
    EXPECT_LE(g.y + g.height, 1024) << c.id << " at " << g.x << "," << g.y;
    EXPECT_EQ(run.Quit(), 0) << run.Err();
  }
}

// The window program started by hand, not on the program's socket, stops
// at once with its error: descriptor 3 closed (the display connection would
// take it), a file, a pipe.
TEST_F(ScreenWindow, WindowProgramWithoutItsSocketEndsWithAnError) {
  const std::string helper = std::string(ZENOTAR_BUILD_DIR) + "/zenotar-window";
  const std::string file = WriteFile(MakeTempDir() + "/three", "");
  const struct {
    const char *id;
    std::string command;
  } cases[] = {
      {"closed", "exec '" + helper + "' 3<&-"},
      {"a file", "exec '" + helper + "' 3<'" + file + "'"},
      {"a pipe", ": | exec '" + helper + "' 3<&0"},
  };
  for (const auto &c : cases) {
    RunOptions options;
    options.binary = "/bin/sh";
    options.env = {{"DISPLAY", display}};
    options.timeoutSeconds = 30;
    RunResult r = RunZenotar({"-c", c.command}, options);
    EXPECT_EQ(r.status, 1) << c.id;
    EXPECT_EQ(r.err,
              "zenotar-window: descriptor 3 is not the socket zenotar starts this program with; "
              "it shows the charts of zenotar -X and is not run by itself.\n")
        << c.id;
  }
}

TEST_F(ScreenWindow, ClosingTheWindowEndsTheProgram) {
  WindowRun run(Plus(kChart, {"-X"}));
  run.Frame(1);
  Command("xdotool windowclose " + run.Window());
  EXPECT_EQ(run.Wait(), 0);
}

// Without a display there is one clear error and status 1, at once.
TEST(ScreenWithoutDisplay, ErrorNamesTheFileOutputs) {
  RunOptions options;
  options.emptyEnvironment = true;
  options.env = {{"PATH", "/usr/bin:/bin"}};
  options.timeoutSeconds = 30;
  RunResult r = RunZenotar(Plus(kChart, {"-X"}), options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Zenotar: The chart can't be shown on the screen: no graphics display was found "
            "(neither DISPLAY nor WAYLAND_DISPLAY is set). Write it to a file instead with /Xb, "
            "/Xp or /XM (and /Xo <file>).\n");
  EXPECT_EQ(r.out, "");
}

TEST(ScreenWithoutDisplay, DisplayThatCannotBeOpened) {
  RunOptions options;
  options.env = {{"DISPLAY", ":59999"}};
  options.timeoutSeconds = 60;
  RunResult r = RunZenotar(Plus(kChart, {"-X"}), options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Zenotar: The chart can't be shown on the screen: the display could not "
                        "be opened: ",
                        0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find("Write it to a file instead with /Xb, /Xp or /XM"), std::string::npos);
}

TEST(ScreenWithoutDisplay, WindowProgramMissing) {
  const std::string dir = MakeTempDir();
  const std::string copy = dir + "/zenotar";
  ASSERT_EQ(std::system(("cp '" + std::string(ZENOTAR_BINARY) + "' '" + copy + "'").c_str()), 0);
  RunOptions options;
  options.env = {{"DISPLAY", ":59999"}};
  options.binary = copy;
  RunResult r = RunZenotar(Plus(kChart, {"-X"}), options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("its program zenotar-window is not installed"), std::string::npos) << r.err;
}

}  // namespace
