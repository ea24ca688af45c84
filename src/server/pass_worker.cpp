#include "server/pass_worker.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_loop.h"
#include "server/request_mapping.h"

namespace {

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// Reads what is ready on fd into text; false at its end.
bool Drain(int fd, std::string &text) {
  char buffer[65536];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  text.append(buffer, static_cast<size_t>(n));
  return true;
}

bool ReadWholeFile(const std::string &name, std::string &text) {
  FILE *file = std::fopen(name.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
    if (text.size() > kMaxPassOutputBytes) break;
  }
  std::fclose(file);
  return true;
}

// Runs the program's own entry on words (the program's name first); its
// status.
int RunProgram(std::vector<std::string> words) {
  std::vector<char *> argv;
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  int status = ZenotarMain(static_cast<int>(words.size()), argv.data());
  std::fflush(nullptr);
  return status;
}

// A pass that writes a file, in a grandchild of its own so that it leaves
// the program's state to the next pass as it found it; its standard output
// dropped, its errors kept. The status the child should end with, 0 to go on.
int RunFilePass(const std::vector<std::string> &words) {
  pid_t writer = fork();
  if (writer < 0) return 1;
  if (writer == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int none = open("/dev/null", O_WRONLY);
    dup2(none, 1);
    CloseQuietly(none);
    std::exit(RunProgram(words));
  }
  int status = 0;
  while (waitpid(writer, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The child: standard input empty, output and errors into the pipes, then
// the program's own entry with the words (the passes that write the chart
// files first, each in turn).
[[noreturn]] void RunChild(const WorkerRequest &request, const std::string &picture,
                           const std::string &firstChart, const std::string &secondChart,
                           int out, int err) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int none = open("/dev/null", O_RDONLY);
  dup2(none, 0);
  dup2(out, 1);
  dup2(err, 2);
  CloseQuietly(none);
  CloseQuietly(out);
  CloseQuietly(err);
  std::vector<std::string> words{"zenotar"};
  for (const std::string &word : request.words) {
    if (word == kNextPassWord) {
      int status = RunFilePass(words);
      if (status != 0) std::exit(status);
      words = {"zenotar"};
      continue;
    }
    words.push_back(word == kOutputFileWord        ? picture
                    : word == kFirstChartFileWord  ? firstChart
                    : word == kSecondChartFileWord ? secondChart
                                                   : word);
  }
  std::exit(RunProgram(words));
}

bool NamesChartFiles(const WorkerRequest &request) {
  for (const std::string &word : request.words)
    if (word == kFirstChartFileWord || word == kSecondChartFileWord) return true;
  return false;
}

}  // namespace

WorkerAnswer RunPassInChild(const WorkerRequest &request) {
  WorkerAnswer answer;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return answer;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return answer;
  }
  std::string picture, firstChart, secondChart;
  char folder[] = "/tmp/zenotar-serve-XXXXXX";
  bool charts = NamesChartFiles(request);
  if (!request.pictureExtension.empty() || charts) {
    if (!mkdtemp(folder)) {
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      return answer;
    }
    if (!request.pictureExtension.empty())
      picture = std::string(folder) + "/chart." + request.pictureExtension;
    if (charts) {
      firstChart = std::string(folder) + "/first.dat";
      secondChart = std::string(folder) + "/second.dat";
    }
  }
  auto started = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) RunChild(request, picture, firstChart, secondChart, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  if (child < 0) {
    close(out[0]);
    close(err[0]);
    return answer;
  }
  bool outOpen = true, errOpen = true, killed = false;
  auto deadline = started + std::chrono::milliseconds(request.timeLimitMs);
  while (outOpen || errOpen) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      answer.end = PassEnd::kTimedOut;
      killed = true;
      break;
    }
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) outOpen = Drain(out[0], answer.output);
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) errOpen = Drain(err[0], answer.errors);
    if (answer.output.size() > kMaxPassOutputBytes || answer.errors.size() > kMaxPassOutputBytes) {
      answer.end = PassEnd::kTooLarge;
      killed = true;
      break;
    }
  }
  close(out[0]);
  close(err[0]);
  if (killed) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!killed) {
    if (WIFSIGNALED(status)) {
      answer.end = PassEnd::kCrashed;
      answer.detail = WTERMSIG(status);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      answer.end = PassEnd::kFinished;
    } else {
      answer.end = PassEnd::kRefused;
      answer.detail = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
  if (!picture.empty()) {
    if (answer.end == PassEnd::kFinished) {
      answer.output.clear();
      if (!ReadWholeFile(picture, answer.output)) {
        answer.end = PassEnd::kRefused;
        answer.errors += "the pass drew no picture\n";
      } else if (answer.output.size() > kMaxPassOutputBytes) {
        answer.end = PassEnd::kTooLarge;
      }
    }
  }
  for (const std::string *name : {&picture, &firstChart, &secondChart})
    if (!name->empty()) unlink(name->c_str());
  if (!picture.empty() || !firstChart.empty()) rmdir(folder);
  return answer;
}

int RunPassWorker(int fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The server's threads wait for its signals with them blocked; a worker
  // takes them as any process does, in a group of its own, so a Ctrl-C at
  // the terminal reaches the server alone and it ends the workers in turn.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  setpgid(0, 0);
  std::signal(SIGPIPE, SIG_IGN);
  WorkerRequest request;
  while (ReadRequest(fd, request)) {
    WorkerAnswer answer = RunPassInChild(request);
    if (!WriteAnswer(fd, answer)) break;
  }
  return 0;
}
