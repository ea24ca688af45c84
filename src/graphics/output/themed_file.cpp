// The themed pictures and the report through the drawing helper.
//
// cairo and pango come only as shared libraries, with fontconfig, glib and
// harfbuzz behind them: linked into the program they would be loaded at
// every start. So, as the window and the zone names are, the drawing lives
// in a helper program, zenotar-render, run only when a themed picture is
// asked for: the program sends it the request as JSON on its standard input
// and takes the file's bytes back from its standard output, and writes the
// file itself, whole or not at all.
#include "graphics/output/themed_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/data_directory.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/safe_file.h"
#include "text/text_output.h"
#include "graphics/drawing/chart_drawing_json.h"
#include "graphics/engine/themed_drawings.h"
#include "graphics/engine/themed_report.h"

extern char **environ;

#ifndef ZENOTAR_RENDER_HELPER_FROM_PROGRAM
#define ZENOTAR_RENDER_HELPER_FROM_PROGRAM "../libexec/zenotar/zenotar-render"
#endif

namespace {

constexpr const char *kHelperPlaces[] = {ZENOTAR_RENDER_HELPER_FROM_PROGRAM, "zenotar-render"};

constexpr char kMsgNoFile[] = "--theme draws into a file: name it with %cXo (ending .png, .svg or .pdf).";
constexpr char kMsgBadEnding[] = "--theme writes PNG, SVG or PDF: the name %s ends in none of .png, .svg, .pdf.";
constexpr char kMsgNoKind[] =
    "--theme draws the wheel, the aspect grid and the astro-graph; this chart has the classic look only.";
constexpr char kMsgNotDrawn[] = "The picture could not be drawn: %s.";
constexpr char kMsgCannotCreate[] = "File %s can not be created: %s.";
constexpr char kMsgCannotWrite[] = "File %s could not be written completely: %s.";
// The default size of a themed picture when -Xw keeps its own default.
constexpr int kThemedSize = 800;
constexpr int kClassicDefaultSize = 480;

std::string HelperPath() { return helperProgramPath(kHelperPlaces); }

// Writes all of text to fd; false when the reader went away.
bool WriteAll(int fd, const std::string &text) {
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

bool WriteFile(const std::string &path, const std::string &bytes) {
  SafeFile file;
  std::string reason;
  if (!OpenSafeFile(path.c_str(), true, &file, &reason)) {
    PrintError(StringF(kMsgCannotCreate, path.c_str(), reason.c_str()).c_str());
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream) != bytes.size()) {
    reason = std::strerror(errno);
    AbandonSafeFile(&file);
    PrintError(StringF(kMsgCannotWrite, path.c_str(), reason.c_str()).c_str());
    return false;
  }
  if (!CommitSafeFile(&file, &reason)) {
    PrintError(StringF(kMsgCannotWrite, path.c_str(), reason.c_str()).c_str());
    return false;
  }
  return true;
}

// Draws the request and writes its file; false after an error.
bool DrawAndWrite(drawing::RenderRequest request, const std::string &path) {
  request.outputPath.clear();
  std::string bytes;
  const std::string failure = RunRenderHelper(request, &bytes);
  if (failure.empty()) return WriteFile(path, bytes);
  PrintError(StringF(kMsgNotDrawn, failure.c_str()).c_str());
  return false;
}

}  // namespace

namespace {
RenderRunner renderRunner = nullptr;
}  // namespace

RenderRunner SetRenderRunner(RenderRunner runner) {
  RenderRunner previous = renderRunner;
  renderRunner = runner;
  return previous;
}

std::string RunRenderHelper(const drawing::RenderRequest &request, std::string *bytes) {
  if (renderRunner) return renderRunner(request, bytes);
  const std::string path = HelperPath();
  if (path.empty()) return "its program zenotar-render is not installed";
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return std::strerror(errno);
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return std::strerror(errno);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
  pid_t pid;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return std::strerror(spawned);
  }
  // A helper that dies early must not end the program with SIGPIPE.
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  WriteAll(in[1], drawing::RequestToJson(request));
  close(in[1]);
  sigaction(SIGPIPE, &old, nullptr);
  std::string reply;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) reply.append(buf, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    *bytes = std::move(reply);
    return std::string();
  }
  // A failing helper says why on its standard output.
  if (!reply.empty() && reply.size() < 500) return reply;
  return "its program zenotar-render failed";
}

int WriteThemedGraphics(int mode) {
  if (!us.graphicsFileName) {
    PrintError(StringF(kMsgNoFile, kSwitchChar).c_str());
    return 0;
  }
  drawing::RenderRequest request;
  request.theme = themedOutput.theme;
  if (!drawing::FormatOfFileName(us.graphicsFileName, &request.format)) {
    PrintError(StringF(kMsgBadEnding, us.graphicsFileName).c_str());
    return 0;
  }
  request.widthPx = us.graphicWidth;
  request.heightPx = us.graphicHeight;
  if (request.widthPx == kClassicDefaultSize && request.heightPx == kClassicDefaultSize)
    request.widthPx = request.heightPx = kThemedSize;
  // Chart modes: 1 and 2 the wheels, 3 the aspect grid, 9 the astro-graph.
  bool made = false;
  if (mode == 1 || mode == 2) {
    request.kind = drawing::DrawingKind::kWheel;
    made = ThemedWheel(mode == 2, &request.wheel);
  } else if (mode == 3) {
    request.kind = drawing::DrawingKind::kGrid;
    made = ThemedGrid(&request.grid);
  } else if (mode == 9) {
    request.kind = drawing::DrawingKind::kMap;
    made = ThemedMap(&request.map);
  } else {
    PrintError(kMsgNoKind);
    return 0;
  }
  if (!made) return 0;
  return DrawAndWrite(request, us.graphicsFileName) ? 1 : 0;
}

bool WriteThemedReport() {
  drawing::RenderRequest request;
  request.kind = drawing::DrawingKind::kReport;
  request.theme = themedOutput.theme.empty() ? "light" : themedOutput.theme;
  request.format = drawing::ImageFormat::kPdf;
  if (!ThemedReport(&request.report)) return false;
  request.report.letterPaper = themedOutput.letterPaper;
  return DrawAndWrite(request, themedOutput.reportPath);
}
