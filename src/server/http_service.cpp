/*
 * Answers HTTP requests by running chart passes in the worker pool or by sending a built-in web
 * file. An API request is first reduced to single parameters and mapped to command words, and a
 * refusal at either step is sent without troubling a worker. Otherwise the handler waits for the
 * pool, and the way the pass ended decides the status and body. Refusals share one JSON shape,
 * whether they come from the routes or from the HTTP library itself.
 */
#include "server/http_service.h"

#include <chrono>
#include <memory>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "server/request_mapping.h"
#include "server/web_files.h"

namespace {

// Stamped before routing and read by the logger. The library handles a request on one thread from
// start to log line, so parallel requests don't overwrite each other's start.
thread_local std::chrono::steady_clock::time_point requestStart;

void SendError(httplib::Response &response, int status, const std::string &reason) {
  nlohmann::json body = {{"status", status}, {"error", reason}};
  response.status = status;
  response.set_content(body.dump() + "\n", "application/json");
}

std::string ContentTypeOf(const std::string &extension) {
  if (extension == "svg") return "image/svg+xml";
  if (extension == "png") return "image/png";
  return "application/json";
}

// The program's own message for a refused pass: its first line, without
// the program's name before it.
std::string ProgramMessage(const std::string &errors) {
  // Without a newline the whole text is taken. "Zenotar: Bad date." followed by more lines becomes
  // "Bad date.", and empty output gets the general sentence below.
  std::string line = errors.substr(0, errors.find('\n'));
  const std::string prefix = "Zenotar: ";
  if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
  return line.empty() ? "the program refused the request" : line;
}

void Answer(const PassRequest &pass, const WorkerAnswer &answer, const ServiceLimits &limits,
            httplib::Response &response) {
  switch (answer.end) {
    case PassEnd::kFinished:
      response.status = 200;
      if (pass.contentType == "application/x-ndjson") {
        // The events of a search, one JSON document a line, sent as they
        // are written.
        nlohmann::json events = nlohmann::json::parse(answer.output, nullptr, false);
        // Parsing runs with exceptions off, so malformed output yields a discarded value, which is
        // no array and ends here too.
        if (!events.is_array()) return SendError(response, 500, "the search printed no JSON array");
        // The provider is called after this function has returned, so the lambda must share
        // ownership of the events.
        auto lines = std::make_shared<nlohmann::json>(std::move(events));
        response.set_chunked_content_provider(
            pass.contentType, [lines](size_t, httplib::DataSink &sink) {
              // One call writes the whole list, which is why the offset is ignored. Returning
              // false when a write fails ends the transfer; an empty array goes straight to done.
              for (const auto &event : *lines) {
                std::string line = event.dump() + "\n";
                if (!sink.write(line.data(), line.size())) return false;
              }
              sink.done();
              return true;
            });
        return;
      }
      // A picture's type follows from its extension, which takes precedence over the content type
      // of the pass.
      response.set_content(answer.output, pass.pictureExtension.empty()
                                              ? pass.contentType
                                              : ContentTypeOf(pass.pictureExtension));
      return;
    // The words were well formed but the program ended with a nonzero status or drew no picture,
    // hence 422 and not the 400 of a bad parameter.
    case PassEnd::kRefused:
      SendError(response, 422, ProgramMessage(answer.errors));
      return;
    case PassEnd::kTimedOut:
      SendError(response, 503, "the pass took longer than the limit of " +
                                   std::to_string(limits.timeLimitMs) + " ms and was stopped");
      return;
    case PassEnd::kCrashed:
      SendError(response, 500, answer.errors.empty()
                                   ? "the chart pass crashed (signal " + std::to_string(answer.detail) + ")"
                                   : answer.errors);
      return;
    case PassEnd::kTooLarge:
      SendError(response, 503, "the answer is larger than the server sends");
      return;
    case PassEnd::kNotStarted:
      SendError(response, 503, answer.errors.empty() ? "no worker could take the request" : answer.errors);
      return;
  }
}

}  // namespace

void InstallService(httplib::Server &server, WorkerPool &pool, const ServiceLimits &limits) {
  server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
    requestStart = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          requestStart).count();
    std::fprintf(stderr, "%s %s %d %.1f ms\n", request.method.c_str(), request.path.c_str(),
                 response.status, ms);
  });
  server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
    // A body is already there when a handler refused the request itself; just the library's own
    // errors are filled in here.
    if (!response.body.empty()) return;
    std::string reason = response.status == 404   ? "not found"
                         : response.status == 414 ? "the request's address is too long"
                         : response.status == 413 ? "the request is too large"
                                                  : "the request is malformed";
    SendError(response, response.status, reason);
  });

  // The limits are copied because the handler outlives this call; the pool is held by reference
  // and must outlive the server.
  server.Get(R"(/api/[a-z./]*)", [&pool, limits](const httplib::Request &request,
                                                 httplib::Response &response) {
    QueryParameters query;
    std::string reason;
    if (!SingleValues(request.params, query, reason)) return SendError(response, 400, reason);
    PassRequest pass = MapApiRequest(request.path, query);
    if (pass.status != 200) return SendError(response, pass.status, pass.reason);
    WorkerRequest work;
    work.words = pass.words;
    work.pictureExtension = pass.pictureExtension;
    work.timeLimitMs = static_cast<uint32_t>(limits.timeLimitMs);
    // The wait for a worker and the time of the pass add up: with the default limits a request can
    // hold its thread for about 20 seconds.
    WorkerAnswer answer = pool.run(work, limits.queueWaitMs);
    Answer(pass, answer, limits, response);
  });

  // The pattern allows no second slash, so it doesn't overlap the API route above.
  server.Get(R"(/[A-Za-z0-9_.\-]*)", [](const httplib::Request &request, httplib::Response &response) {
    const WebFile *file = FindWebFile(request.path == "/" ? "/index.html" : request.path);
    if (!file) return SendError(response, 404, "not found");
    response.set_content(file->bytes, file->size, file->contentType);
  });

  // The library answers HEAD through the GET handlers, so both are named as allowed.
  auto notAllowed = [](const httplib::Request &, httplib::Response &response) {
    response.set_header("Allow", "GET, HEAD");
    SendError(response, 405, "only GET and HEAD are served");
  };
  server.Post(".*", notAllowed);
  server.Put(".*", notAllowed);
  server.Delete(".*", notAllowed);
  server.Patch(".*", notAllowed);
}
