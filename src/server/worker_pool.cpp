#include "server/worker_pool.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

WorkerPool::WorkerPool(std::string program, int count) : program_(std::move(program)) {
  workers_.resize(static_cast<size_t>(count));
  started_ = true;
  for (Worker &worker : workers_)
    if (!spawn(worker)) started_ = false;
  reaper_ = std::thread([this] { reap(); });
}

WorkerPool::~WorkerPool() { shutdown(); }

bool WorkerPool::spawn(Worker &worker) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // Everything the child needs is ready before the fork: between fork and
  // exec a process with threads may only make system calls.
  std::string programCopy = program_;
  std::string serve = kServeWord;
  std::string option = kWorkerOption;
  char *argv[] = {&programCopy[0], &serve[0], &option[0], nullptr};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[1], 3);  // dup2 clears close-on-exec on the copy
    execv(argv[0], argv);
    _exit(127);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return false;
  }
  worker.pid = pid;
  worker.fd = ends[0];
  worker.busy = false;
  return true;
}

void WorkerPool::reap() {
  for (;;) {
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      // No child at the moment (all being replaced): look again shortly.
      mutex_.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      mutex_.lock();
      continue;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) continue;
    for (Worker &worker : workers_) {
      if (worker.pid != pid) continue;
      std::fprintf(stderr, "zenotar serve: worker %d ended (%s %d); starting another\n",
                   static_cast<int>(pid), WIFSIGNALED(status) ? "signal" : "status",
                   WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
      // A busy worker's request sees its socket end; the thread holding it
      // closes the socket and gives the slot back for the new worker.
      if (!worker.busy) {
        close(worker.fd);
        worker.fd = -1;
        worker.pid = -1;
        spawn(worker);
        idle_.notify_one();
      } else {
        worker.pid = -2;  // replaced when its request comes back
      }
    }
  }
}

WorkerAnswer WorkerPool::run(const WorkerRequest &request, int waitMs) {
  WorkerAnswer answer;
  // A worker that died idle before the reaper saw it fails at the send, and
  // the request, which it never held, goes to another.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Worker *worker = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
      for (;;) {
        if (stopping_) {
          answer.errors = "the server is shutting down";
          return answer;
        }
        for (Worker &candidate : workers_)
          if (!candidate.busy && candidate.fd >= 0 && candidate.pid > 0) {
            worker = &candidate;
            break;
          }
        if (worker) break;
        if (idle_.wait_until(lock, deadline) == std::cv_status::timeout) {
          answer.errors = "all workers are busy";
          return answer;
        }
      }
      worker->busy = true;
    }
    bool sent = WriteRequest(worker->fd, request);
    bool answered = sent && ReadAnswer(worker->fd, answer);
    std::lock_guard<std::mutex> lock(mutex_);
    worker->busy = false;
    if (answered) {
      idle_.notify_one();
      return answer;
    }
    // The worker is gone: a new one takes its slot (the reaper collects the
    // old process, or has already).
    close(worker->fd);
    worker->fd = -1;
    if (worker->pid > 0) kill(worker->pid, SIGKILL);
    worker->pid = -1;
    if (!stopping_) spawn(*worker);
    idle_.notify_one();
    answer = WorkerAnswer();
    if (sent) {
      answer.end = PassEnd::kCrashed;
      answer.errors = "the worker holding the request ended";
      return answer;
    }
  }
  answer.errors = "no worker could take the request";
  return answer;
}

std::vector<pid_t> WorkerPool::workerIds() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<pid_t> ids;
  for (const Worker &worker : workers_) ids.push_back(worker.pid);
  return ids;
}

void WorkerPool::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    for (Worker &worker : workers_) {
      if (worker.fd >= 0) close(worker.fd);
      worker.fd = -1;
    }
    idle_.notify_all();
  }
  if (reaper_.joinable()) reaper_.join();
}
