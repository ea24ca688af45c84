// What the server and a worker process say to each other over their socket:
// a request is the words of a pass, the time limit and the picture file's
// extension; an answer is how the pass ended and what it printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The words that start the program as one of the server's workers, its
// socket on descriptor 3: `zenotar serve --worker-on-descriptor-3`.
constexpr char kServeWord[] = "serve";
constexpr char kWorkerOption[] = "--worker-on-descriptor-3";

struct WorkerRequest {
  std::vector<std::string> words;
  std::string pictureExtension;  // "" for the standard output, else "svg", "png"
  uint32_t timeLimitMs = 10000;
};

enum class PassEnd : uint32_t {
  kFinished = 0,   // the pass ended with status 0
  kRefused = 1,    // the program ended with another status (its message on stderr)
  kTimedOut = 2,   // the pass ran past the time limit and was killed
  kCrashed = 3,    // the pass ended by a signal
  kTooLarge = 4,   // the pass printed more than the answer may hold
  kNotStarted = 5, // the worker could not start the pass
};

struct WorkerAnswer {
  PassEnd end = PassEnd::kNotStarted;
  int32_t detail = 0;       // exit status or signal number
  std::string output;       // standard output, or the picture file
  std::string errors;       // standard error
};

// Whole messages over a stream socket; false when the other end is gone.
bool WriteRequest(int fd, const WorkerRequest &request);
bool ReadRequest(int fd, WorkerRequest &request);
bool WriteAnswer(int fd, const WorkerAnswer &answer);
bool ReadAnswer(int fd, WorkerAnswer &answer);
