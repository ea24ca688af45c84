// The engine library: the program's passes for the Python module, output and
// messages caught in memory (engine_api.h). Every call starts from the
// program's start-up state, so no call depends on the ones before it; the
// records are this copy's of the library alone.
#include "python/engine_api.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_files.h"
#include "app/main_loop.h"
#include "app/reset_state.h"
#include "app/switches.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "core/cast_options.h"
#include "meaning/aspect_ranking.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/cairo/render.h"
#include "graphics/output/themed_file.h"
#include "text/text_output.h"

namespace {

std::string output;
std::string messages;
bool failed = false;

void CatchMessage(int kind, const char *message) {
  std::string text(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  messages += static_cast<char>('0' + kind);
  messages += text;
  messages += '\0';
  if (kind == 2) failed = true;
}

// The program's end within a pass (a help listing, the end of input): the
// pass stops there and what it printed stands. After an error the pass goes
// on as the prompt loop goes on, and the call fails.
struct PassEnded {
  int code;
};
void EndPass(int code) {
  if (code == -1) return;
  throw PassEnded{code};
}

void CopyName(char *to, size_t size, const char *from) {
  std::snprintf(to, size, "%s", from ? from : "");
}

// The single chart of the words, as the JSON document lists it.
void CastSingleChart(EngineChart *chart) {
  PreparePassTables();
  castChart(castOptionsOf(us, is));
  chart->count = 0;
  chart->houseSystem = us.houseSystem >= 0 && us.houseSystem < kHouseSystemCount ? us.houseSystem : 0;
  chart->julianDayUt = cm.dayNumber + cm.utHours / 24.0 - 0.5;
  for (int h = 1; h <= 12; h++) chart->cuspsDeg[h - 1] = cp0.cusp[h];
  for (int o = 0; o <= kLastObject && chart->count < kEngineMaxObjects; o++) {
    if (leftOutOfLists(o)) continue;
    EngineObject &e = chart->objects[chart->count++];
    const bool point = isComputedPoint(o);
    const int sign = signOf(cp0.longitude[o]);
    e.index = o;
    e.house = cp0.house[o];
    e.sign = sign;
    e.flags = (cp0.velocity[o] < 0.0 ? kEngineRetrograde : 0) | (point ? 0 : kEngineMoving);
    e.lonDeg = cp0.longitude[o];
    e.latDeg = point ? NAN : cp0.latitude[o];
    e.speedDegPerDay = point ? NAN : cp0.velocity[o] * kDegPerRad;
    CopyName(e.name, sizeof e.name, objectName[o]);
    CopyName(e.signName, sizeof e.signName, signName[sign]);
  }
}

}  // namespace

extern "C" bool zenotar_engine_run(int count, const char *const *words, bool cast,
                                   EngineReply *reply) {
  output.clear();
  messages.clear();
  failed = false;
  ResetAllState();
  SetTerminationHandler(EndPass);
  SetMessageCatcher(CatchMessage);
  SetRenderRunner(render::Render);

  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = cast ? nullptr : open_memstream(&buffer, &size);
  FILE *before = SetPassStream(stream);
  if (stream) is.outputStream = stream;

  // The words outlive the pass: switches may keep pointers into them.
  std::vector<std::string> kept;
  kept.reserve(static_cast<size_t>(count) + 1);
  kept.emplace_back(kProgramName);
  for (int k = 0; k < count; k++) kept.emplace_back(words[k]);
  std::vector<char *> argv;
  for (std::string &w : kept) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  int endCode = 0;
  static EngineChart chart;
  try {
    is.programName = kProgramName;
    is.argStringsInPlace = true;
    StartExpansionBudget();
    if (ApplySwitches(static_cast<int>(kept.size()), argv.data()) && !failed) {
      if (!cast) {
        RunChartPass();
      } else if (is.relationMode != kModeSingle || !is.chartGiven) {
        CatchMessage(2, "A chart is cast from the words of one chart.");
      } else {
        CastSingleChart(&chart);
        output.assign(reinterpret_cast<const char *>(&chart),
                      offsetof(EngineChart, objects) +
                          static_cast<size_t>(chart.count) * sizeof(EngineObject));
      }
    }
  } catch (const PassEnded &end) {
    endCode = end.code;
  }
  is.outputStream = stdout;
  SetPassStream(before);
  if (stream) {
    std::fclose(stream);
    output.assign(buffer, size);
    std::free(buffer);
  }
  // Nothing of this pass is kept for the next, and no message of the
  // program ever reaches standard error.
  ResetAllState();
  SetMessageCatcher(CatchMessage);
  reply->output = output.data();
  reply->outputSize = output.size();
  reply->messages = messages.data();
  reply->messagesSize = messages.size();
  reply->endCode = endCode;
  return !failed;
}
