// The engine library: the program's passes for the Python module, output and
// messages caught in memory (engine_api.h). Every pass starts from the
// program's start-up state, so no pass depends on the calls before it; casts
// by numbers in a row that share their options keep the options' records
// and rewrite only the chart's moment and place. The records are this copy's
// of the library alone.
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
#include "calc/ephemeris.h"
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
  size_t n = from ? std::strlen(from) : 0;
  if (n >= size) n = size - 1;
  if (n) std::memcpy(to, from, n);
  std::memset(to + n, 0, size - n);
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

// The program's start-up state, its messages caught.
void StartFresh() {
  ResetAllState();
  SetTerminationHandler(EndPass);
  SetMessageCatcher(CatchMessage);
  SetRenderRunner(render::Render);
}

// The words as the program's arguments after its name, kept in *kept: the
// words outlive the pass, since switches may keep pointers into them. True
// when they applied without an error.
bool ApplyWords(int count, const char *const *words, std::vector<std::string> *kept) {
  kept->clear();
  kept->reserve(static_cast<size_t>(count) + 1);
  kept->emplace_back(kProgramName);
  for (int k = 0; k < count; k++) kept->emplace_back(words[k]);
  std::vector<char *> argv;
  for (std::string &w : *kept) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  is.programName = kProgramName;
  is.argStringsInPlace = true;
  StartExpansionBudget();
  return ApplySwitches(static_cast<int>(kept->size()), argv.data()) && !failed;
}

// The options the records hold for casts by numbers, kept since switches may
// keep pointers into their words; empty, with optionsApplied false, when a
// pass or a failure has left the records otherwise.
std::vector<std::string> appliedOptions;
bool optionsApplied = false;

bool SameOptions(int count, const char *const *options) {
  if (static_cast<size_t>(count) + 1 != appliedOptions.size()) return false;
  for (int k = 0; k < count; k++)
    if (appliedOptions[static_cast<size_t>(k) + 1] != options[k]) return false;
  return true;
}

// From the start-up state, the switches of options; true when they left the
// records ready for casting a single chart.
bool ApplyCastOptions(int count, const char *const *options) {
  StartFresh();
  if (!ApplyWords(count, options, &appliedOptions)) return false;
  if (is.chartGiven || is.relationMode != kModeSingle) {
    CatchMessage(2, "The options of a cast give no chart of their own.");
    return false;
  }
  return true;
}

void FillReply(int endCode, EngineReply *reply) {
  reply->output = output.data();
  reply->outputSize = output.size();
  reply->messages = messages.data();
  reply->messagesSize = messages.size();
  reply->endCode = endCode;
}

}  // namespace

extern "C" void zenotar_engine_packed_word(double value, char *to, size_t size) {
  if (!std::isfinite(value)) {
    std::snprintf(to, size, "nan");
    return;
  }
  const double a = std::fabs(value);
  double whole = std::floor(a);
  // The minutes to the nine places after their point: whole billionths.
  long long billionths = std::llround((a - whole) * 60.0 * 1e9);
  // Minutes within 2e-7 of 60 would read as 60 (out of range): they carry
  // into the next degree (an error below 4e-9 degrees).
  if (billionths >= 59999999800LL) {
    whole += 1.0;
    billionths = 0;
  }
  char digits[32];
  char *end = digits + sizeof digits;
  char *p = end;
  *--p = '\0';
  for (int k = 0; k < 11; k++, billionths /= 10) *--p = static_cast<char>('0' + billionths % 10);
  *--p = '.';
  if (whole < 1e15) {
    long long w = static_cast<long long>(whole);
    do {
      *--p = static_cast<char>('0' + w % 10);
      w /= 10;
    } while (w > 0);
    if (value < 0) *--p = '-';
    std::snprintf(to, size, "%s", p);
  } else {
    std::snprintf(to, size, "%s%.0f%s", value < 0 ? "-" : "", whole, p);
  }
}

extern "C" bool zenotar_engine_cast_at(const EngineMoment *moment, int count,
                                       const char *const *options, EngineReply *reply) {
  output.clear();
  messages.clear();
  failed = false;
  int endCode = 0;
  static EngineChart chart;
  try {
    if (!optionsApplied || !SameOptions(count, options))
      optionsApplied = ApplyCastOptions(count, options);
    if (optionsApplied) {
      // The values as the program reads the words of the moment (for these
      // words of digits and a point, what ParseReal reads is the decimal
      // number they write). A value that is not finite has no such word.
      const double given[5] = {moment->clockHours, moment->daylightHours, moment->zoneHoursWest,
                               moment->lonDegWest, moment->latDegNorth};
      double read[5];
      bool finite = true;
      for (int k = 0; k < 5; k++) {
        char word[64];
        finite = finite && std::isfinite(given[k]);
        zenotar_engine_packed_word(given[k], word, sizeof word);
        read[k] = std::strtod(word, nullptr);
      }
      const double time = read[0], daylight = read[1], zone = read[2], lon = read[3],
                   lat = read[4];
      if (!finite) {
        CatchMessage(2, "The moment or the place is not a number.");
      } else if (ChartValuesInRange(moment->month, moment->day, moment->year, time, daylight,
                                    zone, lon, lat)) {
        ChartInfo &ci = ciChart[kCurrentChart];
        ci.month = static_cast<int16_t>(moment->month);
        ci.day = static_cast<int16_t>(moment->day);
        ci.year = static_cast<int16_t>(moment->year);
        ci.time = time;
        ci.daylight = daylight;
        ci.zone = zone;
        ci.longitude = lon;
        ci.latitude = lat;
        CastSingleChart(&chart);
        output.assign(reinterpret_cast<const char *>(&chart),
                      offsetof(EngineChart, objects) +
                          static_cast<size_t>(chart.count) * sizeof(EngineObject));
      }
      // What a cast leaves behind for the rest of its pass (objects left
      // out, warnings given once) goes with it; after any message the next
      // cast starts from the start-up state.
      releaseUnavailableObjects();
      if (!messages.empty()) optionsApplied = false;
    }
  } catch (const PassEnded &end) {
    endCode = end.code;
    optionsApplied = false;
  }
  FillReply(endCode, reply);
  return !failed;
}

extern "C" bool zenotar_engine_run(int count, const char *const *words, bool cast,
                                   EngineReply *reply) {
  output.clear();
  messages.clear();
  failed = false;
  optionsApplied = false;
  StartFresh();

  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = cast ? nullptr : open_memstream(&buffer, &size);
  FILE *before = SetPassStream(stream);
  if (stream) is.outputStream = stream;

  std::vector<std::string> kept;
  int endCode = 0;
  static EngineChart chart;
  try {
    if (ApplyWords(count, words, &kept)) {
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
  FillReply(endCode, reply);
  return !failed;
}

extern "C" void zenotar_engine_enter_thread() { forgetLibrarySettings(); }
