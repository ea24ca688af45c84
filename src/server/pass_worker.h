// A worker process of the server: it waits on its socket for requests and
// runs each pass in a child forked from its own untouched state, so every
// request sees the program as it starts, and a pass that crashes or runs
// too long takes nothing else with it.
#pragma once

#include "server/worker_protocol.h"

// The most a pass may print before it is stopped (bytes).
constexpr size_t kMaxPassOutputBytes = 64u << 20;

// Runs one pass of the program with the given words in a child process and
// collects what it printed; kills it at the time limit.
WorkerAnswer RunPassInChild(const WorkerRequest &request);

// The worker's loop on the socket fd: answers requests until the server
// closes it. Returns the process's exit status.
int RunPassWorker(int fd);
