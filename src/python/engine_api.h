// What the engine library (libzenotar_engine.so) offers the Python module:
// plain C functions over the program's passes. The module loads several
// copies of the library, each with its own program records, so that passes
// run in parallel, one at a time in each copy (module.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One object of a cast chart, laid out for Python's struct module
// ("<4i3d24s16s").
struct EngineObject {
  int32_t index;
  int32_t house;          // 1..12
  int32_t sign;           // 1..12
  int32_t flags;          // kEngineRetrograde | kEngineMoving
  double lonDeg;          // zodiac longitude, [0, 360)
  double latDeg;          // latitude (NaN for a computed point)
  double speedDegPerDay;  // daily motion (NaN for a computed point)
  char name[24];
  char signName[16];
};
constexpr int32_t kEngineRetrograde = 1;
constexpr int32_t kEngineMoving = 2;
constexpr int kEngineMaxObjects = 128;

// A cast chart: the header ("<2id12d") and count objects after it.
struct EngineChart {
  int32_t count;
  int32_t houseSystem;
  double julianDayUt;
  double cuspsDeg[12];
  EngineObject objects[kEngineMaxObjects];
};

// What a call hands back: the pass's output (for a cast the EngineChart's
// bytes up to its last object) and its messages, each a kind byte ('0'
// notice, '1' warning, '2' error) and the text, ended by a zero byte. The
// buffers are the engine's, valid until its next call.
struct EngineReply {
  const char *output;
  size_t outputSize;
  const char *messages;
  size_t messagesSize;
  int endCode;  // 0, or the end code of a pass that ended the program
};

// A chart given by numbers, the way the Python package casts one: the
// moment on the program's calendar (the Julian calendar before 15 October
// 1582), the clock time, zone and place as decimal numbers.
struct EngineMoment {
  int32_t month;         // 1..12
  int32_t day;           // 1..31
  int32_t year;          // -20000..20000
  double clockHours;     // local clock time, decimal hours [0, 24)
  double daylightHours;  // the clock's hours ahead of the zone's standard time
  double zoneHoursWest;  // the zone's standard hours west of UT
  double lonDegWest;     // longitude, degrees, west positive
  double latDegNorth;    // latitude, degrees, north positive
};

// Runs a pass with the words (a chart among them), or with cast set casts
// the single chart they give and hands back its EngineChart. False when the
// words gave an error (in the messages).
typedef bool (*EngineRunFunction)(int count, const char *const *words, bool cast,
                                  EngineReply *reply);
bool zenotar_engine_run(int count, const char *const *words, bool cast, EngineReply *reply);

// Casts the chart of a moment with the switches in options (house system,
// zodiac, objects: no chart among them) and hands back its EngineChart, as
// zenotar_engine_run casts the words "-qb" with the moment's packed words
// (zenotar_engine_packed_word) followed by the options ("-qa" and the words
// without the daylight hours when there are none). The options are
// read once for a run of casts that share them. False when the moment or
// the options gave an error (in the messages).
typedef bool (*EngineCastAtFunction)(const EngineMoment *moment, int count,
                                     const char *const *options, EngineReply *reply);
bool zenotar_engine_cast_at(const EngineMoment *moment, int count, const char *const *options,
                            EngineReply *reply);

// The word the program reads a decimal value of degrees or hours from: the
// packed D.MM form with the minutes' fraction after the minutes (47.6
// degrees is "47.36000000000"), "nan" for a value that is not finite. The
// text goes into to (size bytes, at least 48), ended by a zero byte.
typedef void (*EnginePackedWordFunction)(double value, char *to, size_t size);
void zenotar_engine_packed_word(double value, char *to, size_t size);

// Tells the engine that the calling thread was not the last it ran on, or
// that another engine ran on it since: the Swiss Ephemeris library keeps its
// settings per thread and shares them among the copies, so the engine gives
// them again on its next request.
typedef void (*EngineThreadFunction)();
void zenotar_engine_enter_thread();
}
