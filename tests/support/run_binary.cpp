/*
 * Runs the program as a child process and collects its exit status and output, through files,
 * pipes or a pseudo-terminal. RunZenotar serves the first two; the two terminal runners share
 * ExecZenotar in the child and ReadTerminalUntilEnd in the parent. They all work in directories
 * from MakeTempDir, which enters each one in a registry that clears up at exit. A child that
 * cannot start the program leaves with _exit, so the test program's exit handlers and destructors
 * do not run a second time there.
 */
#include "support/run_binary.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

// Returns 0 even when an entry cannot be removed, because any other value would stop the nftw
// walk.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *) {
  std::remove(path);
  return 0;
}

// The directories MakeTempDir made, removed with all they hold when the test
// program ends, whether or not the test removed them itself. Only the
// process that made them removes them: a forked child (a death test, a pty
// test) that exits leaves them to its parent.
struct TempDirRegistry {
  // Set when the registry is built, at the first MakeTempDir call, so a child that makes the first
  // call itself owns its own registry.
  pid_t owner = getpid();
  std::vector<std::string> dirs;
  ~TempDirRegistry() {
    if (getpid() != owner) return;
    // FTW_DEPTH visits the contents before their directory, which is then empty and can be
    // removed; FTW_PHYS removes a symbolic link without following it. For a directory already gone
    // nftw just fails.
    for (const std::string &dir : dirs)
      nftw(dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
};

TempDirRegistry &Registry() {
  static TempDirRegistry registry;
  return registry;
}

// In a forked child: the program with args, the environment without the
// program's own variables and with env added; never returns.
[[noreturn]] void ExecZenotar(const std::vector<std::string> &args,
                              const std::map<std::string, std::string> &env) {
    for (const char *v : {"ZENOTAR", "ZENO", "ZENO5.41D", "ZENOTAR_TEST_WORKER_FAULT"})
      unsetenv(v);
    // Set after the removal above, so env can give one of those variables a value again.
    for (const auto &kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
    std::vector<char *> argv = {const_cast<char *>("zenotar")};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZENOTAR_BINARY, argv.data());
    _exit(127);
}

// Reads the terminal's master side into *text until the program at pid has
// ended, closes it and returns the program's exit status (128 + the signal
// for a program killed by one).
int ReadTerminalUntilEnd(int master, pid_t pid, std::string *text) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0)
      text->append(buf, static_cast<size_t>(n));
    else if (!(n < 0 && errno == EINTR))
      break;  // EIO once the program has ended
  }
  int status = 0;
  // The master stays open until the program has been reaped; closing it earlier would hang up the
  // terminal under a program still running.
  waitpid(pid, &status, 0);
  close(master);
  // A program killed by SIGSEGV, signal 11, gives 128 + 11 = 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::string MakeTempDir() {
  const char *base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/zenotar-test-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so it needs a writable buffer with its
  // own terminating zero.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back(0);
  if (!mkdtemp(buf.data())) std::abort();
  Registry().dirs.emplace_back(buf.data());
  return std::string(buf.data());
}

std::string WriteFile(const std::string &path, const std::string &contents) {
  std::ofstream f(path, std::ios::binary);
  f << contents;
  return path;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Splits at blanks alone, so tabs stay inside words. Runs of blanks give no empty words: "a  b "
// yields "a" and "b", since the second blank is found at j == i and skipped.
std::vector<std::string> Words(const std::string &line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

RunResult RunZenotar(const std::vector<std::string> &args, const RunOptions &options) {
  std::string dir = MakeTempDir();
  std::string cwd = options.cwd.empty() ? dir + "/cwd" : options.cwd;
  if (options.cwd.empty()) mkdir(cwd.c_str(), 0700);
  std::string inPath = WriteFile(dir + "/stdin", options.input);
  std::string outPath = dir + "/stdout", errPath = dir + "/stderr";

  std::vector<std::string> envStrings;
  for (char **e = environ; *e && !options.emptyEnvironment; e++) {
    std::string kv = *e;
    if (kv.rfind("ZENO", 0) == 0) continue;
    std::string key = kv.substr(0, kv.find('='));
    // A variable the caller sets is left out here and added below, so that its name does not
    // appear twice in the environment.
    if (options.env.count(key)) continue;
    envStrings.push_back(kv);
  }
  for (const auto &kv : options.env) envStrings.push_back(kv.first + "=" + kv.second);

  // Pipes for standard output and error when asked for: [0] read, [1] write.
  int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  if (options.throughPipe) {
    if (pipe(outPipe) != 0) std::abort();
    if (!options.errorsIntoOutput && pipe(errPipe) != 0) std::abort();
  }
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(options.noInput ? "/dev/null" : inPath.c_str(), O_RDONLY);
    int out = options.throughPipe ? outPipe[1]
                                  : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = !options.throughPipe   ? open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
              : options.errorsIntoOutput ? outPipe[1]
                                         : errPipe[1];
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The program keeps the pipes just as its standard streams. The test on fd spares those and
    // also skips the -1 of a pipe that was not made.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      if (fd > 2) close(fd);
    // 126 marks a missing working directory, 127 a program that could not be executed.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char *> argv;
    std::string binary = options.binary.empty() ? ZENOTAR_BINARY : options.binary;
    argv.push_back(const_cast<char *>(binary.c_str()));
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (auto &s : envStrings) envp.push_back(const_cast<char *>(s.c_str()));
    envp.push_back(nullptr);
    // A pending alarm survives execve, so it limits the program itself; death by SIGALRM, signal
    // 14, gives status 142.
    alarm(options.timeoutSeconds);  // a hang ends as SIGALRM
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  RunResult r;
  if (options.throughPipe) {
    // While the parent held a write end, read would not report the end of the output and the loop
    // below would not finish.
    close(outPipe[1]);
    if (errPipe[1] >= 0) close(errPipe[1]);
    // Both pipes are drained together, so that neither fills and blocks the
    // program.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string *into[2] = {&r.out, &r.err};
    // With errors merged into the output errPipe[0] is -1; poll ignores a negative descriptor, so
    // one pipe is left to wait for.
    int openPipes = errPipe[0] >= 0 ? 2 : 1;
    while (openPipes > 0) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; i++) {
        // A hang-up can arrive with data still in the pipe, so it leads to a read as well; the
        // pipe is closed when read returns 0 or fails for good.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[65536];
        ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0) {
          into[i]->append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          close(fds[i].fd);
          fds[i].fd = -1;
          openPipes--;
        }
      }
    }
  }
  int wstatus = 0;
  // Waits after the draining, since a program blocked on a full pipe would not end.
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus))
    r.status = WEXITSTATUS(wstatus);
  else if (WIFSIGNALED(wstatus))
    r.status = 128 + WTERMSIG(wstatus);
  if (!options.throughPipe) {
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
  }
  std::string cmd = "rm -rf '" + dir + "'";
  // A failed removal is let pass, as the directory is still in the registry for the end of the
  // test program.
  if (std::system(cmd.c_str()) != 0) {
  }
  return r;
}

// The program on a terminal (input and output), in an empty directory; the
// terminal neither echoes nor translates newlines.
RunResult RunOnTerminal(const std::vector<std::string> &args, const std::string &typed,
                        const std::map<std::string, std::string> &env) {
  std::string dir = MakeTempDir();
  termios t{};
  cfmakeraw(&t);
  // Canonical mode hands input over by lines. Carriage returns are not translated, so typed must
  // end its lines with a newline.
  t.c_lflag |= ICANON;
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, &t, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    ExecZenotar(args, env);
  }
  RunResult r;
  EXPECT_GT(pid, 0) << std::strerror(errno);
  if (pid <= 0) return r;
  EXPECT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // Standard output and error share the terminal, so both arrive in r.out in the order written.
  r.status = ReadTerminalUntilEnd(master, pid, &r.out);
  // Removes the directory if it is empty; otherwise the registry does it at exit.
  std::remove(dir.c_str());
  return r;
}

RunResult RunWithErrorsOnTerminal(const std::vector<std::string> &args,
                                  const std::map<std::string, std::string> &env) {
  std::string dir = MakeTempDir();
  const std::string outPath = dir + "/stdout";
  termios t{};
  cfmakeraw(&t);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, &t, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    // forkpty put all three streams on the terminal; moving input and output away leaves standard
    // error alone there, which is why the master's text goes to r.err.
    if (out < 0 || in < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(in, STDIN_FILENO) < 0) _exit(127);
    close(out);
    close(in);
    ExecZenotar(args, env);
  }
  RunResult r;
  EXPECT_GT(pid, 0) << std::strerror(errno);
  if (pid <= 0) return r;
  r.status = ReadTerminalUntilEnd(master, pid, &r.err);
  r.out = ReadFile(outPath);
  return r;
}
