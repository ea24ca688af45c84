// The cast chart as JSON. The document is built whole in memory and written
// in one piece, so a failure leaves nothing half-written on the output; it
// bypasses PrintText, whose page pauses, colours and column clipping are
// for people reading text, not for a JSON reader.
#include "charts/json_chart.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "calc/angles.h"
#include "calc/arabic_parts.h"
#include "calc/aspect_grid.h"
#include "calc/calendar.h"
#include "calc/relationship.h"
#include "calc/ayanamsas.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/objects.h"
#include "core/place_origin.h"
#include "core/relation_modes.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "charts/arabic_parts_chart.h"
#include "meaning/aspect_ranking.h"
#include "meaning/influences.h"

namespace {

// Keys keep the order they are written in: chart, objects, houses, aspects.
using json = nlohmann::ordered_json;

// Day numbers count from midnight, Julian days from noon.
constexpr double kJulianDayOffset = 0.5;

// Text the program keeps as bytes: invalid UTF-8 is replaced rather than
// ending the output with an exception.
std::string Text(const char *s) { return s ? s : ""; }

json ObjectRef(int o) { return {{"index", o}, {"name", Text(objectName[o])}}; }

// The gazetteer's record of the chart's place; null when it was not named
// from the gazetteer.
json GazetteerPlace(const ChartInfo &c) {
  const PlaceOrigin *o = PlaceOriginOf(c);
  if (!o) return nullptr;
  return {{"name", o->name},       {"region", o->region}, {"country", o->country},
          {"countryName", o->countryName}, {"zone", o->zone}};
}

// The chart data of a record; julianDayUt is the moment it was cast for,
// null for a chart known only by its positions.
json ChartData(const ChartInfo &c, double julianDayUt) {
  json data = {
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
      {"julianDayUt", c.month == -1 ? json(nullptr) : json(julianDayUt)},
  };
  json place = GazetteerPlace(c);
  if (!place.is_null()) data["gazetteerPlace"] = place;
  return data;
}

// The moment of the last casting, as a Julian day (UT).
double CastJulianDay() { return cm.dayNumber + cm.utHours / kHoursPerDay - kJulianDayOffset; }

// A chart's T (Julian centuries from JD 2415020.0, UT) as a Julian day.
double JulianDayOfT(double t) { return t * kDaysPerCentury + kJulianEpoch1900; }

// The objects of a position set: those its chart shows (leftOut says which
// it leaves out).
json Objects(const ChartPositions &cp, bool (*leftOut)(int)) {
  json list = json::array();
  for (int o = 0; o <= kLastObject; o++) {
    if (leftOut(o)) continue;
    int sign = signOf(cp.longitude[o]);
    // Points computed from the chart's frame have no latitude or motion.
    bool point = isComputedPoint(o);
    list.push_back({
        {"index", o},
        {"name", Text(objectName[o])},
        {"longitudeDeg", cp.longitude[o]},
        {"latitudeDeg", point ? json(nullptr) : json(cp.latitude[o])},
        {"velocityDegPerDay", point ? json(nullptr) : json(cp.velocity[o] * kDegPerRad)},
        {"house", cp.house[o]},
        {"sign", sign},
        {"signName", Text(signName[sign])},
        {"retrograde", cp.velocity[o] < 0.0},
    });
  }
  return list;
}

json Houses(const ChartPositions &cp) {
  int system = us.houseSystem >= 0 && us.houseSystem < kHouseSystemCount ? us.houseSystem : 0;
  json cusps = json::array();
  for (int h = 1; h <= kSignCount; h++) cusps.push_back(cp.cusp[h]);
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

// A share of the whole in per cent; 0 of an empty whole.
double PercentOf(double part, double whole) { return whole != 0.0 ? 100.0 * part / whole : 0.0; }

json PowerShare(const char *name, double power, double grand) {
  return {{"name", Text(name)}, {"power", power}, {"percent", PercentOf(power, grand)}};
}

// The twelve signs or houses of the influence chart, with the elements and
// modes they add up to.
json TwelvePowersOf(const TwelvePowers &t, bool houses, double grand) {
  json list = json::array();
  for (int s = 1; s <= kSignCount; s++) {
    json entry = houses ? json{{"house", s}} : json{{"sign", s}, {"signName", Text(signName[s])}};
    entry["power"] = t.power[s];
    entry["rank"] = t.rank[s];
    entry["percent"] = PercentOf(t.power[s], grand);
    list.push_back(entry);
  }
  json elements = json::array();
  for (int e = 0; e < 4; e++) elements.push_back(PowerShare(elementName[e], t.element[e], grand));
  json modes = json::array();
  for (int m = 0; m < 3; m++) modes.push_back(PowerShare(modeName[m], t.mode[m], grand));
  return {{"powers", list}, {"elements", elements}, {"modes", modes}};
}

json BalanceOf(const AspectBalance &b) {
  return {{"harmony", b.harmony}, {"tension", b.tension}, {"sum", b.sum},
          {"conjunction", b.conjunction}, {"total", b.all}};
}

// What the influence chart (-j, with -j0 its signs, houses and aspect
// balance) shows.
json Influences(const InfluenceTable &t) {
  json objects = json::array();
  for (int o = 1; o <= kLastPlanetLike; o++) {
    if (!isEligibleObject(o)) continue;
    objects.push_back({{"index", o},
                       {"name", Text(objectName[o])},
                       {"position", t.position[o]},
                       {"positionRank", t.rankPosition[o]},
                       {"aspects", t.aspect[o]},
                       {"aspectsRank", t.rankAspect[o]},
                       {"parallels", t.parallel[o]},
                       {"parallelsRank", t.rankParallel[o]},
                       {"total", t.total[o]},
                       {"totalRank", t.rankTotal[o]},
                       {"percent", PercentOf(t.total[o], t.grand)}});
  }
  json doc = {{"objects", objects},       {"positionTotal", t.sumPosition},
              {"aspectsTotal", t.sumAspect}, {"parallelsTotal", t.sumParallel},
              {"total", t.grand}};
  if (t.withSigns) {
    doc["signs"] = TwelvePowersOf(t.signs, false, t.grand);
    doc["houses"] = TwelvePowersOf(t.houses, true, t.grand);
    json balance = json::array();
    for (int o = 1; o <= kLastPlanetLike; o++) {
      if (restrictObject[o]) continue;
      json entry = ObjectRef(o);
      entry.update(BalanceOf(t.balance[o]));
      balance.push_back(entry);
    }
    doc["aspectBalance"] = {{"objects", balance}, {"total", BalanceOf(t.balanceTotal)}};
  }
  return doc;
}

// One term of a part's formula: what it takes the longitude of.
json PartTermOf(const char *text) {
  const PartTerm t = decodePartTerm(text);
  const int n = t.number;
  switch (t.kind) {
    case ' ':
      if (n <= 0) return {{"part", 1 - n}, {"name", Text(arabicParts[-n].name)}};
      return {{"object", n <= kLastObject ? ObjectRef(n) : json(nullptr)}};
    case 'h': return {{"cusp", n}};
    case 'j': return {{"cusp", n}, {"addDeg", 10.0}};
    case 'r': return {{"rulerOfCusp", n}};
    case 'H': return {{"cuspOfHouseOf", ObjectRef(n)}};
    case 'R': return {{"rulerOfCuspOfHouseOf", ObjectRef(n)}};
    case 'D': return {{"rulerOfSignOf", ObjectRef(n)}};
    default: return {{"longitudeDeg", (t.kind - '0') * 100 + n}};
  }
}

const char *PartKindName(char kind) {
  switch (kind) {
    case 'E': return "event";
    case 'C': return "commodity";
    case 'H': return "horary";
    default: return nullptr;
  }
}

// The parts the Arabic parts listing (-P) shows, in its order, with the
// aspects of its aspect lines. A part is its first term plus its second less
// its third.
json ArabicPartsOf(const std::vector<PartRow> &rows) {
  json list = json::array();
  for (const PartRow &row : rows) {
    const ArabicPart &part = arabicParts[row.part - 1];
    const char *f = part.formula;
    const int sign = signOf(row.lonDeg);
    json aspects = json::array();
    for (const PartAspect &a : row.aspects)
      aspects.push_back({{"object", ObjectRef(a.obj)},
                         {"aspect", a.aspect},
                         {"aspectName", Text(aspectName[a.aspect])},
                         {"orbDeg", a.orbDeg}});
    const char *kind = PartKindName(f[10]);
    list.push_back({{"number", row.part},
                    {"name", Text(part.name)},
                    {"longitudeDeg", row.lonDeg},
                    {"sign", sign},
                    {"signName", Text(signName[sign])},
                    {"house", row.house},
                    {"terms", json::array({PartTermOf(f), PartTermOf(f + 3), PartTermOf(f + 6)})},
                    {"reversesAtNight", f[9] == 'F'},
                    {"kind", kind ? json(kind) : json(nullptr)},
                    {"aspects", aspects}});
  }
  return list;
}

// The midpoints the midpoint list (-m) shows, in its zodiac order, with the
// aspects to them that -ma lists: the midpoint along the shorter arc, as the
// list shows it (whole minutes) and exactly, the span between the two
// objects, and each aspect's orb (whole minutes, as listed) and power.
json MidpointsOf(const MidpointListing &listing) {
  json list = json::array();
  for (const ListedMidpoint &m : listing.midpoints) {
    const double a = cp0.longitude[m.obj1], b = cp0.longitude[m.obj2];
    json aspects = json::array();
    for (const MidpointAspect &x : m.aspects)
      aspects.push_back({{"object", ObjectRef(x.object)},
                         {"aspect", x.aspect},
                         {"aspectName", Text(aspectName[x.aspect])},
                         {"orbDeg", x.orbMin / 60.0},
                         {"power", x.powerUnits * kPowerPerUnit}});
    list.push_back({{"object1", ObjectRef(m.obj1)},
                    {"object2", ObjectRef(m.obj2)},
                    {"longitudeDeg", norm360(midpoint(b, a))},  // as the grid takes them
                    {"listedDeg", m.zodiacMin / 60.0},
                    {"sign", m.sign},
                    {"signName", Text(signName[m.sign])},
                    {"spanDeg", arcDistance(a, b)},
                    {"aspects", aspects}});
  }
  return list;
}

const char *RelationName(RelationMode mode) {
  switch (mode) {
    case kModeSynastry: return "synastry";
    case kModeComposite: return "composite";
    case kModeTimeSpaceMidpoint: return "timeSpaceMidpoint";
    case kModeDateDifference: return "dateDifference";
    case kModeBiorhythm: return "biorhythm";
    case kModeComparison: return "comparison";
    case kModeTriWheel: return "triWheel";
    case kModeQuadWheel: return "quadWheel";
    case kModeTransits: return "transits";
    case kModeProgressions: return "progressions";
    default: return "single";
  }
}

// The two charts of a relationship pass, as cast (cp1, cp2), and the
// aspects between them; false when the comparison grid could not be had.
bool Relationship(json *out) {
  const RelationMode mode = is.relationMode;
  json r = {{"mode", static_cast<int>(mode)}, {"modeName", RelationName(mode)}};
  if (mode == kModeComposite || mode == kModeTimeSpaceMidpoint)
    r["chart2Share"] = relationship.ratio;
  if (mode == kModeDateDifference || mode == kModeBiorhythm)
    r["dayDifference"] = relationship.dayDifference;
  const bool progressed = mode == kModeProgressions;
  // Chart 2 of progressions is chart 1 progressed to the second record's
  // moment, which is the moment it names.
  json charts = json::array();
  // Chart 1 with its own motions: under transits and progressions the pass
  // holds its objects still.
  charts.push_back({{"chart", ChartData(relationship.chart1, JulianDayOfT(relationship.t1))},
                    {"objects", Objects(relationship.chart1Cast, leftOutOfLists)},
                    {"houses", Houses(relationship.chart1Cast)}});
  const ChartInfo &second = ciChart[kSlot2];
  double secondJulianDay =
      progressed ? momentOf(second.month, second.day, second.year, second.time, second.daylight,
                            second.zone) -
                       kJulianDayOffset
                 : JulianDayOfT(relationship.t2);
  charts.push_back({{"chart", ChartData(second, secondJulianDay)},
                    {"objects", Objects(cp2, chart2LeftOutOfLists)},
                    {"houses", Houses(cp2)}});
  if (progressed) charts[1]["progressedFrom"] = 1;
  r["charts"] = charts;
  // Chart 1's objects against chart 2's, as the comparison aspect list.
  if (!buildComparisonGrid(false, gridOptionsOf(us, is))) return false;
  r["aspects"] = Aspects(rankComparisonAspects());
  *out = r;
  return true;
}

}  // namespace

bool MakeJsonChart(std::string *text) {
  const RelationMode mode = is.relationMode;
  const bool related = mode != kModeSingle;
  // The chart of the pass: in a relationship the main chart, whose moment
  // is chart 1's (the time-space midpoint's own where it was cast).
  double julianDay = related && mode != kModeTimeSpaceMidpoint ? JulianDayOfT(relationship.t1)
                                                                : CastJulianDay();
  // The two charts come first: the comparison grid they need is replaced by
  // the chart's own below, and the object powers of chart 1 are still those
  // the casting left.
  json relation;
  if (related && !Relationship(&relation)) return false;
  json doc = {
      {"program", kProgramName},
      {"version", kVersion},
      {"chart", ChartData(ciChart[kCurrentChart], julianDay)},
  };
  // A named sidereal zodiac, with its ayanamsa at the cast's moment.
  const int ayanamsa = namedAyanamsa();
  if (ayanamsa >= 0)
    doc["zodiac"] = {{"name", ayanamsaName(ayanamsa)},
                     {"ayanamsa", ayanamsa},
                     {"ayanamsaDeg", us.siderealOffset - cm.siderealOffsetDeg}};
  // The positions the single-chart displays show: in a relationship the
  // combined chart (chart 2's objects in chart 1's houses for synastry and
  // the comparisons).
  doc["objects"] = Objects(cp0, isComparison(mode) ? chart2LeftOutOfLists : leftOutOfLists);
  doc["houses"] = Houses(cp0);
  if (us.charts.aspectList) {
    // What -a lists: the comparison's aspects between the charts, or the
    // chart's own.
    if (isComparison(mode)) {
      doc["aspects"] = relation["aspects"];
    } else {
      if (!buildChartGrid(gridOptionsOf(us, is))) return false;
      doc["aspects"] = Aspects(rankChartAspects());
    }
  }
  if (!related) {
    // The tables of -j, -P and -m of the chart (their text charts are not
    // printed with --json).
    if (us.charts.influenceChart) {
      InfluenceTable table;
      if (!computeInfluenceTable(&table, us.charts.influenceSigns)) return false;
      doc["influences"] = Influences(table);
    }
    if (us.partsOrder != 0) doc["arabicParts"] = ArabicPartsOf(ComputePartsChart());
    if (us.charts.midpointList) {
      if (!buildChartGrid(gridOptionsOf(us, is))) return false;
      doc["midpoints"] = MidpointsOf(listChartMidpoints(true));
    }
  }
  if (related) doc["relationship"] = relation;
  *text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  return true;
}

int PrintJsonChart() {
  std::string text;
  if (!MakeJsonChart(&text)) return 0;
  std::fwrite(text.data(), 1, text.size(), is.outputStream);
  is.outputStarted = true;
  return 1;
}
