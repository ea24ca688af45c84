// The cast chart as JSON. The document is built whole in memory and written
// in one piece, so a failure leaves nothing half-written on the output; it
// bypasses PrintText, whose page pauses, colours and column clipping are
// for people reading text, not for a JSON reader.
#include "charts/json_chart.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "calc/aspect_grid.h"
#include "calc/ayanamsas.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/objects.h"
#include "core/relation_modes.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/aspect_ranking.h"

namespace {

// Keys keep the order they are written in: chart, objects, houses, aspects.
using json = nlohmann::ordered_json;

constexpr char kNoComparisons[] =
    "The JSON output shows one chart; charts compared side by side have no JSON form.";

// Day numbers count from midnight, Julian days from noon.
constexpr double kJulianDayOffset = 0.5;

// Text the program keeps as bytes: invalid UTF-8 is replaced rather than
// ending the output with an exception.
std::string Text(const char *s) { return s ? s : ""; }

json ObjectRef(int o) { return {{"index", o}, {"name", Text(objectName[o])}}; }

json ChartData(const ChartInfo &c) {
  return {
      {"name", Text(c.name)},
      {"place", Text(c.place)},
      {"month", c.month},
      {"day", c.day},
      {"year", c.year},
      {"timeHours", unpack(c.time)},
      {"zoneHoursWest", unpack(c.zone)},
      {"daylightHours", unpack(c.daylight)},
      {"longitudeDegWest", unpack(c.longitude)},
      {"latitudeDegNorth", unpack(c.latitude)},
      {"julianDayUt", cm.dayNumber + cm.utHours / kHoursPerDay - kJulianDayOffset},
  };
}

json Objects() {
  json list = json::array();
  for (int o = 0; o <= kLastObject; o++) {
    if (restrictObject[o] || o == us.centerObject) continue;
    int sign = signOf(cp0.longitude[o]);
    // Points computed from the chart's frame have no latitude or motion.
    bool point = isComputedPoint(o);
    list.push_back({
        {"index", o},
        {"name", Text(objectName[o])},
        {"longitudeDeg", cp0.longitude[o]},
        {"latitudeDeg", point ? json(nullptr) : json(cp0.latitude[o])},
        {"velocityDegPerDay", point ? json(nullptr) : json(cp0.velocity[o] * kDegPerRad)},
        {"house", cp0.house[o]},
        {"sign", sign},
        {"signName", Text(signName[sign])},
        {"retrograde", cp0.velocity[o] < 0.0},
    });
  }
  return list;
}

json Houses() {
  int system = us.houseSystem >= 0 && us.houseSystem < kHouseSystemCount ? us.houseSystem : 0;
  json cusps = json::array();
  for (int h = 1; h <= kSignCount; h++) cusps.push_back(cp0.cusp[h]);
  return {{"system", system}, {"systemName", Text(houseSystemName[system])},
          {"cuspsDeg", cusps}};
}

json Aspects(const AspectRanking &ranking) {
  json list = json::array();
  for (const RankedAspect &a : ranking.aspects)
    list.push_back({
        {"object1", ObjectRef(a.obj1)},
        {"object2", ObjectRef(a.obj2)},
        {"aspect", a.aspect},
        {"aspectName", Text(aspectName[a.aspect])},
        {"orbDeg", a.orbMin / 60.0},
        {"applying", us.charts.parallelAspects ? json(nullptr) : json(a.applying)},
        {"power", a.powerUnits * kPowerPerUnit},
    });
  return list;
}

}  // namespace

bool MakeJsonChart(std::string *text) {
  json doc = {
      {"program", kProgramName},
      {"version", kVersion},
      {"chart", ChartData(ciChart[kCurrentChart])},
  };
  // A named sidereal zodiac, with its ayanamsa at the cast's moment.
  const int ayanamsa = namedAyanamsa();
  if (ayanamsa >= 0)
    doc["zodiac"] = {{"name", ayanamsaName(ayanamsa)},
                     {"ayanamsa", ayanamsa},
                     {"ayanamsaDeg", us.siderealOffset - cm.siderealOffsetDeg}};
  doc["objects"] = Objects();
  doc["houses"] = Houses();
  if (us.charts.aspectList) {
    if (!buildChartGrid()) return false;
    doc["aspects"] = Aspects(rankChartAspects());
  }
  *text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  return true;
}

int PrintJsonChart() {
  if (isComparison(is.relationMode)) {
    PrintError(kNoComparisons);
    return 0;
  }
  std::string text;
  if (!MakeJsonChart(&text)) return 0;
  std::fwrite(text.data(), 1, text.size(), is.outputStream);
  is.outputStarted = true;
  return 1;
}
