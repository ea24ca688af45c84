// The server's pool of worker processes: each is the program started afresh
// with a socket to the server; a request takes an idle one, and a worker
// that dies is replaced while the others go on.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "server/worker_protocol.h"

class WorkerPool {
 public:
  // program is the executable to start as a worker (this program).
  WorkerPool(std::string program, int count);
  ~WorkerPool();
  WorkerPool(const WorkerPool &) = delete;
  WorkerPool &operator=(const WorkerPool &) = delete;

  // Whether every worker started.
  bool started() const { return started_; }
  // Runs the request on an idle worker, waiting at most waitMs for one.
  // answer.end is kNotStarted with errors set when no worker could take it.
  WorkerAnswer run(const WorkerRequest &request, int waitMs);
  // The workers' process ids (for the tests and the load test's kill).
  std::vector<pid_t> workerIds();
  // Ends the workers: closes their sockets and waits for them.
  void shutdown();

 private:
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
    bool busy = false;
  };
  bool spawn(Worker &worker);
  void reap();

  std::string program_;
  std::vector<Worker> workers_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::thread reaper_;
  bool stopping_ = false;
  bool started_ = false;
};
