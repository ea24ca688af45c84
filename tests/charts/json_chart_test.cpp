// The --json output through the binary: a real JSON reader (python's
// json.tool) accepts it, names with quotes, backslashes and control
// characters come back as they went in, the values equal those of the text
// listing and the aspect list of the same chart, and bad input leaves stdout
// empty with the error on stderr and status 1. --help and --version beside.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/capture.h"
#include "support/run_binary.h"

namespace {

using nlohmann::json;

// The Seattle chart: 20 August 1995, 10:30 pm, zone 5 west, Seattle.
const std::vector<std::string> kSeattle = {"-qa", "Aug", "20", "1995", "10:30pm",
                                            "5",   "122W20", "47N36"};

std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string> &more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A temporary directory removed at the end of the test.
struct TempDir {
  std::string path = MakeTempDir();
  ~TempDir() { std::filesystem::remove_all(path); }
};

// Whether python3 -m json.tool accepts the text (written to a file first).
bool JsonToolAccepts(const std::string &text) {
  TempDir dir;
  std::string file = WriteFile(dir.path + "/chart.json", text);
  std::string command = "python3 -m json.tool '" + file + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The zodiac position as the narrow listing shows it: degree, sign
// abbreviation, minutes ("27Leo38"), rounded to the nearest minute.
std::string Zodiac(double lonDeg) {
  static const char *const kSigns[] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                       "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};
  int minutes = static_cast<int>(lonDeg * 60.0 + 0.5) % (360 * 60);
  char text[16];
  std::snprintf(text, sizeof text, "%2d%s%02d", minutes / 60 % 30, kSigns[minutes / 1800],
                minutes % 60);
  return text;
}

TEST(JsonChart, SeattleChartIsValidJsonWithItsDataAndJulianDay) {
  RunResult r = RunZenotar(With(kSeattle, {"--json", "-a"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(JsonToolAccepts(r.out));
  json doc = json::parse(r.out);
  const json &c = doc["chart"];
  EXPECT_EQ(c["month"], 8);
  EXPECT_EQ(c["day"], 20);
  EXPECT_EQ(c["year"], 1995);
  EXPECT_DOUBLE_EQ(c["timeHours"].get<double>(), 22.5);
  EXPECT_DOUBLE_EQ(c["zoneHoursWest"].get<double>(), 5.0);
  EXPECT_DOUBLE_EQ(c["daylightHours"].get<double>(), 0.0);
  EXPECT_NEAR(c["longitudeDegWest"].get<double>(), 122.0 + 20.0 / 60, 1e-9);
  EXPECT_NEAR(c["latitudeDegNorth"].get<double>(), 47.6, 1e-9);
  // 21 August 1995, 3:30 UT: JD 2449950.5 at midnight plus 3.5 hours.
  EXPECT_NEAR(c["julianDayUt"].get<double>(), 2449950.5 + 3.5 / 24, 1e-6);
  EXPECT_EQ(doc["houses"]["systemName"], "Placidus");
  EXPECT_EQ(doc["houses"]["cuspsDeg"].size(), 12u);
  ASSERT_TRUE(doc.contains("aspects"));
  EXPECT_FALSE(doc["aspects"].empty());
}

// Every object line and every cusp of the text listing shows the JSON values
// as the listing rounds them.
TEST(JsonChart, ValuesEqualThePositionListing) {
  RunResult text = RunZenotar(kSeattle);
  RunResult js = RunZenotar(With(kSeattle, {"--json"}));
  ASSERT_EQ(text.status, 0);
  ASSERT_EQ(js.status, 0) << js.err;
  json doc = json::parse(js.out);
  std::map<std::string, std::string> lineOf;  // object name -> its listing line
  for (const std::string &line : Lines(text.out))
    if (line.size() > 12 && line[10] == ':') {
      std::string name = line.substr(0, 10);
      name.erase(name.find_last_not_of(' ') + 1);
      lineOf[name] = line;
    }
  int compared = 0;
  for (const json &o : doc["objects"]) {
    std::string name = o["name"];
    if (!lineOf.count(name)) continue;  // rows 22..31 list no cusp objects
    const std::string &line = lineOf[name];
    SCOPED_TRACE(line);
    EXPECT_EQ(line.substr(12, 7), Zodiac(o["longitudeDeg"].get<double>()));
    EXPECT_EQ(line[20] == 'R', o["retrograde"].get<bool>());
    int house = o["house"];
    EXPECT_EQ(std::stoi(line.substr(35, 2)), house);
    if (!o["velocityDegPerDay"].is_null()) {
      double v = o["velocityDegPerDay"].get<double>();
      char shown[16];
      std::snprintf(shown, sizeof shown, std::fabs(v) < 10 ? "%c%5.3f" : "%c%5.2f",
                    v < 0 ? '-' : '+', std::fabs(v));
      EXPECT_EQ(line.substr(46, 6), shown);
    }
    compared++;
  }
  EXPECT_GE(compared, 20);
  for (int h = 1; h <= 12; h++) {
    char label[32];
    std::snprintf(label, sizeof label, "House cusp %2d: ", h);
    size_t at = text.out.find(label);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.out.substr(at + 15, 7), Zodiac(doc["houses"]["cuspsDeg"][h - 1].get<double>()));
  }
}

// The JSON aspects are the text list's aspects, in its order, with its orbs
// and powers.
TEST(JsonChart, AspectsEqualTheAspectList) {
  for (const char *variant : {"-a", "-aa"}) {
    SCOPED_TRACE(variant);
    RunResult text = RunZenotar(With(kSeattle, {variant}));
    RunResult js = RunZenotar(With(kSeattle, {variant, "--json"}));
    ASSERT_EQ(js.status, 0) << js.err;
    json aspects = json::parse(js.out)["aspects"];
    std::vector<std::string> lines;
    for (const std::string &line : Lines(text.out))
      if (line.find(" - power:") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), aspects.size());
    ASSERT_GT(lines.size(), 10u);
    for (size_t n = 0; n < lines.size(); n++) {
      const json &a = aspects[n];
      const std::string &line = lines[n];
      SCOPED_TRACE(line);
      EXPECT_NE(line.find(a["object1"]["name"].get<std::string>()), std::string::npos);
      EXPECT_NE(line.find(a["object2"]["name"].get<std::string>()), std::string::npos);
      EXPECT_EQ(line.substr(19, 3), a["aspectName"].get<std::string>().substr(0, 3));
      char power[16];
      std::snprintf(power, sizeof power, "%6.2f", a["power"].get<double>());
      EXPECT_EQ(line.substr(line.find("power:") + 6), power);
      int orbMin = static_cast<int>(std::lround(a["orbDeg"].get<double>() * 60.0));
      size_t at = line.find("orb: ") + 5;
      char orb[16];
      std::snprintf(orb, sizeof orb, "%d:%02d'", std::abs(orbMin) / 60, std::abs(orbMin) % 60);
      EXPECT_EQ(line.substr(at + 1, std::string(orb).size()), orb);
      // With _aa the list marks applying aspects with 'a'.
      if (std::string(variant) == "-aa") {
        EXPECT_EQ(line[at] == 'a', a["applying"].get<bool>());
      }
    }
  }
}

TEST(JsonChart, NameWithQuotesBackslashesAndControlCharactersRoundTrips) {
  const std::string name = "He said \"hi\" \\ C:\\path\t\x01\x1f\x7f end";
  const std::string place = "Line\nbreak \"Seattle\"";
  RunResult r = RunZenotar(With(kSeattle, {"-zi", name, place, "--json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(JsonToolAccepts(r.out));
  json doc = json::parse(r.out);
  EXPECT_EQ(doc["chart"]["name"], name);
  EXPECT_EQ(doc["chart"]["place"], place);
}

TEST(JsonChart, BadInputPrintsTheErrorAndNoJson) {
  TempDir dir;
  struct Case {
    const char *id;
    std::vector<std::string> args;
    const char *error;
  };
  const Case cases[] = {
      {"unknown switch", With(kSeattle, {"--json", "-~"}), "Unknown switch"},
      {"missing file", {"--json", "-i", "no-such-chart.dat"}, "not found"},
      {"missing file after", {"-i", "no-such-chart.dat", "--json"}, "not found"},
      {"comparison", {"--json", "-r0", "no-such-chart.dat", "other.dat"}, "not found"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    RunOptions options;
    options.noInput = true;
    RunResult r = RunZenotar(c.args, options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

// Every relationship mode has its document: the combined chart as the
// single-chart displays show it, both charts as cast alone, and the aspects
// between the charts. Sources of truth: each chart cast alone (-i with
// --json), the comparison aspect list of the text (-a), the midpoint of the
// two Suns for the composite and of the two moments for the time-space
// midpoint.
TEST(JsonChart, RelationshipModesGiveBothChartsAndTheAspectsBetweenThem) {
  TempDir dir;
  RunOptions options;
  options.cwd = dir.path;
  ASSERT_EQ(RunZenotar(With(kSeattle, {"-o", "natal.dat"}), options).status, 0);
  ASSERT_EQ(RunZenotar({"-qa", "Jan", "1", "2000", "12:00", "0", "0W00", "51N30", "-o",
                        "london.dat"},
                       options)
                .status,
            0);
  json alone[2] = {json::parse(RunZenotar({"-i", "natal.dat", "--json"}, options).out),
                   json::parse(RunZenotar({"-i", "london.dat", "--json"}, options).out)};
  struct Case {
    const char *mode;
    int number;
    const char *name;
    bool listed;  // -a lists the aspects between the charts
  } cases[] = {
      {"-r", 1, "synastry", false},         {"-rc", 2, "composite", false},
      {"-rm", 3, "timeSpaceMidpoint", false}, {"-rd", 4, "dateDifference", false},
      {"-rb", 5, "biorhythm", false},       {"-r0", -1, "comparison", true},
      {"-rt", -4, "transits", true},        {"-rp", -5, "progressions", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    RunResult r = RunZenotar({c.mode, "natal.dat", "london.dat", "-a", "--json"}, options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(JsonToolAccepts(r.out));
    json doc = json::parse(r.out);
    ASSERT_TRUE(doc.contains("relationship"));
    const json &rel = doc["relationship"];
    EXPECT_EQ(rel["mode"], c.number);
    EXPECT_EQ(rel["modeName"], c.name);
    ASSERT_EQ(rel["charts"].size(), 2u);
    // Chart 1 as cast alone; chart 2 too, but under transits only the
    // objects the transit restrictions let in, and under progressions chart
    // 1 progressed to chart 2's moment.
    const json &one = rel["charts"][0], &two = rel["charts"][1];
    EXPECT_EQ(one["chart"], alone[0]["chart"]);
    EXPECT_EQ(one["objects"], alone[0]["objects"]);
    EXPECT_EQ(one["houses"], alone[0]["houses"]);
    EXPECT_EQ(two["chart"], alone[1]["chart"]);
    if (c.number == -5) {
      EXPECT_EQ(two["progressedFrom"], 1);
      // Secondary progression: about four years of life a day, so the Sun
      // has moved some four degrees from its natal place.
      double natalSun = alone[0]["objects"][0]["longitudeDeg"];
      double progressedSun = two["objects"][0]["longitudeDeg"];
      EXPECT_NEAR(progressedSun - natalSun, 4.2, 0.3);
    } else {
      EXPECT_EQ(two["houses"], alone[1]["houses"]);
      std::map<int, json> byIndex;
      for (const json &o : alone[1]["objects"]) byIndex[o["index"]] = o;
      for (const json &o : two["objects"]) {
        ASSERT_TRUE(byIndex.count(o["index"])) << o;
        EXPECT_EQ(o["longitudeDeg"], byIndex[o["index"]]["longitudeDeg"]);
      }
      if (c.number != -4) {
        EXPECT_EQ(two["objects"].size(), alone[1]["objects"].size());
      }
    }
    // The combined chart.
    const json &objects = doc["objects"];
    ASSERT_FALSE(objects.empty());
    if (c.number == 1 || c.number < 0) {
      // Chart 2's objects, those its listing shows, in chart 1's houses.
      ASSERT_EQ(objects.size(), two["objects"].size());
      for (size_t n = 0; n < objects.size(); n++) {
        EXPECT_EQ(objects[n]["index"], two["objects"][n]["index"]);
        EXPECT_EQ(objects[n]["longitudeDeg"], two["objects"][n]["longitudeDeg"]);
      }
      EXPECT_EQ(doc["houses"], one["houses"]);
    }
    if (c.number == 2) {
      double a = alone[0]["objects"][0]["longitudeDeg"], b = alone[1]["objects"][0]["longitudeDeg"];
      EXPECT_NEAR(objects[0]["longitudeDeg"].get<double>(), (a + b) / 2 - 180.0 * (b - a > 180),
                  1e-9);
      EXPECT_DOUBLE_EQ(rel["chart2Share"].get<double>(), 0.5);
    }
    if (c.number == 3) {
      EXPECT_NEAR(doc["chart"]["julianDayUt"].get<double>(),
                  (alone[0]["chart"]["julianDayUt"].get<double>() +
                   alone[1]["chart"]["julianDayUt"].get<double>()) / 2,
                  1e-6);
    }
    if (c.number == 4 || c.number == 5) {
      EXPECT_NEAR(rel["dayDifference"].get<double>(),
                  alone[1]["chart"]["julianDayUt"].get<double>() -
                      alone[0]["chart"]["julianDayUt"].get<double>(),
                  1e-6);
    }
    // The aspects between the charts; in the comparisons they are what -a
    // lists, line by line, with their orbs and powers.
    const json &aspects = rel["aspects"];
    ASSERT_FALSE(aspects.empty());
    if (!c.listed) continue;
    EXPECT_EQ(doc["aspects"], aspects);
    RunResult text = RunZenotar({c.mode, "natal.dat", "london.dat", "-a"}, options);
    std::vector<std::string> lines;
    for (const std::string &line : Lines(text.out))
      if (line.find(" - power:") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), aspects.size());
    for (size_t n = 0; n < lines.size(); n++) {
      const json &a = aspects[n];
      const std::string &line = lines[n];
      SCOPED_TRACE(line);
      size_t with = line.find(" with ");
      ASSERT_NE(with, std::string::npos);
      // The list cuts the first name to seven characters.
      EXPECT_NE(line.substr(0, with).find(" " + a["object1"]["name"].get<std::string>().substr(0, 7) +
                                          " "),
                std::string::npos);
      EXPECT_NE(line.find(" " + a["object2"]["name"].get<std::string>(), with), std::string::npos);
      char power[16];
      std::snprintf(power, sizeof power, "%6.2f", a["power"].get<double>());
      EXPECT_EQ(line.substr(line.find("power:") + 6), power);
      int orbMin = static_cast<int>(std::lround(a["orbDeg"].get<double>() * 60.0));
      char orb[16];
      std::snprintf(orb, sizeof orb, "%c%d,%02d'", orbMin < 0 ? '-' : '+', std::abs(orbMin) / 60,
                    std::abs(orbMin) % 60);
      EXPECT_EQ(line.substr(line.find("orb: ") + 5, std::string(orb).size()), orb);
    }
  }
}

TEST(LongOptions, VersionAndHelpPrintAndEnd) {
  RunResult version = RunZenotar(With(kSeattle, {"--version", "-a"}));
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Zenotar 5.41D\n");
  EXPECT_EQ(version.err, "");
  RunResult help = RunZenotar({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: zenotar ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--json"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

}  // namespace
