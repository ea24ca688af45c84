/*
 * Starts one of the two sides of the server: with the worker option as its only word it serves
 * passes on descriptor 3, otherwise it looks up the helper and its own executable and turns this
 * process into the helper.
 */
#include "server/serve_launch.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/data_directory.h"
#include "server/pass_worker.h"
#include "server/worker_protocol.h"

#ifndef ZENOTAR_SERVE_HELPER_FROM_PROGRAM
#define ZENOTAR_SERVE_HELPER_FROM_PROGRAM "../libexec/zenotar/zenotar-serve"
#endif

namespace {

constexpr const char *kHelperPlaces[] = {ZENOTAR_SERVE_HELPER_FROM_PROGRAM, "zenotar-serve"};

// The first place holding an executable file wins; the result is empty when neither does, which
// LaunchServe reports.
std::string HelperPath() {
  for (const char *place : kHelperPlaces) {
    std::string p = pathBesideProgram(place);
    if (!p.empty() && access(p.c_str(), X_OK) == 0) return p;
  }
  return std::string();
}

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = '\0';
  return path;
}

}  // namespace

int LaunchServe(int argc, char **argv) {
  if (argc == 1 && std::strcmp(argv[0], kWorkerOption) == 0) return RunPassWorker(3);
  std::string helper = HelperPath(), program = ProgramPath();
  if (helper.empty() || program.empty()) {
    std::fprintf(stderr, "zenotar serve: its program zenotar-serve is not installed\n");
    return 1;
  }
  // The helper finds this program's path in argv[1] and the user's options from argv[2] on.
  std::vector<char *> words = {&helper[0], &program[0]};
  for (int i = 0; i < argc; ++i) words.push_back(argv[i]);
  words.push_back(nullptr);
  // execv returns only when it fails.
  execv(helper.c_str(), words.data());
  std::perror("zenotar serve: zenotar-serve");
  return 1;
}
