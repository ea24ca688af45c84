#include "server/serve_command.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

#include <httplib.h>

#include "server/http_service.h"
#include "server/worker_pool.h"

namespace {

constexpr char kUsage[] =
    "Usage: zenotar serve [--bind ADDR] [--port N] [--workers N] [--time-limit SECONDS]\n";

bool ReadCount(const char *text, long low, long high, long &value) {
  char *end = nullptr;
  value = std::strtol(text, &end, 10);
  return *text && end && *end == '\0' && value >= low && value <= high;
}

struct ServeOptions {
  std::string bind = "127.0.0.1";
  long port = 8080;
  long workers = 4;
  double timeLimitSeconds = 10;
};

bool ReadOptions(int argc, char **argv, ServeOptions &options) {
  for (int i = 0; i < argc; ++i) {
    std::string word = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zenotar serve: %s needs a value\n%s", word.c_str(), kUsage);
      return false;
    }
    const char *value = argv[++i];
    bool ok = true;
    if (word == "--bind") {
      options.bind = value;
    } else if (word == "--port") {
      ok = ReadCount(value, 0, 65535, options.port);
    } else if (word == "--workers") {
      ok = ReadCount(value, 1, 256, options.workers);
    } else if (word == "--time-limit") {
      char *end = nullptr;
      options.timeLimitSeconds = std::strtod(value, &end);
      ok = *value && *end == '\0' && options.timeLimitSeconds >= 0.001 &&
           options.timeLimitSeconds <= 3600;
    } else {
      std::fprintf(stderr, "zenotar serve: unknown option %s\n%s", word.c_str(), kUsage);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "zenotar serve: bad value %s for %s\n%s", value, word.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace

int ServeMain(int argc, char **argv, const char *program) {
  if (argc == 1 && (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  ServeOptions options;
  if (!ReadOptions(argc, argv, options)) return 2;

  // SIGTERM and SIGINT are taken by one thread with sigwait: blocked here,
  // before any thread starts, so every thread inherits the block.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  WorkerPool pool(program, static_cast<int>(options.workers));
  if (!pool.started()) {
    std::fprintf(stderr, "zenotar serve: could not start the workers\n");
    return 1;
  }
  httplib::Server server;
  // A thread holds a kept-alive connection to its end, and most of them wait
  // for a worker: many more threads than workers, so that clients with
  // several connections each are not left waiting for a free thread.
  size_t threads = std::max<size_t>(64, 8 * static_cast<size_t>(options.workers));
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(64 * 1024);
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  server.set_keep_alive_max_count(1000);
  // Small answers on kept connections: without it each waits for the
  // delayed acknowledgement of the one before.
  server.set_tcp_nodelay(true);
  ServiceLimits limits;
  limits.timeLimitMs = static_cast<int>(options.timeLimitSeconds * 1000 + 0.5);
  InstallService(server, pool, limits);

  int port = static_cast<int>(options.port);
  if (port == 0) {
    port = server.bind_to_any_port(options.bind);
  } else if (!server.bind_to_port(options.bind, port)) {
    port = -1;
  }
  if (port < 0) {
    std::fprintf(stderr, "zenotar serve: cannot listen on %s port %ld\n", options.bind.c_str(),
                 options.port);
    pool.shutdown();
    return 1;
  }
  std::fprintf(stderr, "zenotar serve: listening on http://%s:%d/ with %ld workers\n",
               options.bind.c_str(), port, options.workers);
  std::fflush(stderr);

  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "zenotar serve: %s, finishing the requests in flight\n",
                 signal == SIGTERM ? "SIGTERM" : "SIGINT");
    server.stop();
  });
  bool listened = server.listen_after_bind();
  // listen_after_bind returns once stop() has ended the accepting and the
  // threads have finished their requests.
  if (!listened && server.is_running()) server.stop();
  pool.shutdown();
  if (stopper.joinable()) {
    // The stopper may still wait for a signal when listening failed.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  std::fprintf(stderr, "zenotar serve: stopped\n");
  return 0;
}
