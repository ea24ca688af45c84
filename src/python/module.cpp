// The extension module zenotar._zenotar: runs passes of the program in this
// process, with the switches as a list of words, and hands back what the
// pass printed and the messages it gave. The package zenotar (python/zenotar)
// builds the Python API on it.
//
// The program's records are global, so one pass runs at a time: a pass takes
// the engine's lock after giving up the interpreter's lock, so that other
// Python threads go on meanwhile. Every pass starts from the program's
// start-up state, so a pass never depends on the ones before it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/reset_state.h"
#include "app/switches.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "graphics/cairo/render.h"
#include "graphics/output/themed_file.h"
#include "text/text_output.h"

namespace py = pybind11;

namespace {

std::mutex engineLock;

// The messages of the running pass.
struct Messages {
  std::vector<std::string> notices;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
};
Messages *passMessages = nullptr;

void CatchMessage(int kind, const char *message) {
  if (!passMessages) return;
  std::vector<std::string> &list =
      kind == 2 ? passMessages->errors : kind == 1 ? passMessages->warnings : passMessages->notices;
  std::string text(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  list.push_back(text);
}

// The program's end within a pass (a help listing, the end of input): the
// pass stops there and what it printed stands. After an error the pass goes
// on the way the prompt loop goes on, and the error is raised at its end.
struct PassEnded {
  int code;
};
void EndPass(int code) {
  if (code == -1) return;
  throw PassEnded{code};
}

struct PassResult {
  std::string output;
  Messages messages;
  int endCode = 0;
};

// Runs one pass of words; the engine's lock is held by the caller.
PassResult RunPass(const std::vector<std::string> &words) {
  PassResult result;
  ResetAllState();
  SetTerminationHandler(EndPass);
  SetMessageCatcher(CatchMessage);
  SetRenderRunner(render::Render);
  passMessages = &result.messages;

  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  FILE *before = SetPassStream(stream);
  is.outputStream = stream;

  // The words outlive the pass: switches may keep pointers into them.
  std::vector<std::string> kept(words);
  kept.insert(kept.begin(), kProgramName);
  std::vector<char *> argv;
  for (std::string &w : kept) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  try {
    is.programName = kProgramName;
    is.argStringsInPlace = true;
    StartExpansionBudget();
    if (ApplySwitches(static_cast<int>(kept.size()), argv.data()) &&
        result.messages.errors.empty())
      RunChartPass();
  } catch (const PassEnded &end) {
    result.endCode = end.code;
  }
  is.outputStream = stdout;
  SetPassStream(before);
  std::fclose(stream);
  result.output.assign(buffer, size);
  std::free(buffer);
  // Nothing of this pass is kept: the next one starts afresh, and no message
  // of the program reaches standard error between passes.
  ResetAllState();
  SetMessageCatcher(CatchMessage);
  passMessages = nullptr;
  return result;
}

// A message about a file the program could not read or write.
bool IsFileMessage(const std::string &message) {
  return message.rfind("File ", 0) == 0 || message.find("can not be created") != std::string::npos ||
         message.find("could not be written") != std::string::npos ||
         message.find("not found") != std::string::npos;
}

}  // namespace

PYBIND11_MODULE(_zenotar, m) {
  m.doc() = "The engine of the zenotar package: passes of the program run in this process.";
  // From the import on, the program prints no message: they are caught.
  SetMessageCatcher(CatchMessage);

  m.def(
      "run",
      [](const std::vector<std::string> &words) {
        PassResult result;
        {
          py::gil_scoped_release unlocked;
          std::lock_guard<std::mutex> hold(engineLock);
          result = RunPass(words);
        }
        if (!result.messages.errors.empty()) {
          const std::string &first = result.messages.errors.front();
          if (IsFileMessage(first)) {
            PyErr_SetString(PyExc_OSError, first.c_str());
            throw py::error_already_set();
          }
          throw py::value_error(first);
        }
        py::dict reply;
        reply["output"] = py::bytes(result.output);
        reply["warnings"] = result.messages.warnings;
        reply["notices"] = result.messages.notices;
        reply["end"] = result.endCode;
        return reply;
      },
      py::arg("words"),
      "Runs one pass of the program with the switches in words (a chart must be given "
      "by them) and returns a dict: output (bytes printed), warnings, notices (lists of "
      "str) and end (0, or the end code of a pass that ended the program). Raises "
      "ValueError with the program's message for bad input, OSError for files. Passes "
      "run one at a time (a lock); the interpreter's lock is released meanwhile.");
  m.attr("version") = kVersion;
}
