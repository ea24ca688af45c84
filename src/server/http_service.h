// The routes of the server: the API, the page and its files, the refusals;
// one log line per request.
#pragma once

#include <httplib.h>

#include "server/worker_pool.h"

struct ServiceLimits {
  int timeLimitMs = 10000;   // a pass's time
  int queueWaitMs = 10000;   // the wait for an idle worker
};

// Sets up the routes of server over the pool.
void InstallService(httplib::Server &server, WorkerPool &pool, const ServiceLimits &limits);
