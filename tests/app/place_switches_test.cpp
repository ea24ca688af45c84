// --place, --places and --at as a user types them: the chart they cast
// against the same chart typed with -qa, the moment in its forms, the
// messages and exit status of names and moments that are not right, the
// listing, chart files and the longitude prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_binary.h"

namespace {

using json = nlohmann::json;

// The run gets no input, and ZENOTAR points at the data directory of the source tree, so the
// expected names, coordinates and populations come from the table kept with the tests. Only the
// chart file test passes a cwd, because its two runs must share a directory.
RunResult RunWithTable(const std::vector<std::string> &args, const std::string &cwd = "") {
  RunOptions o;
  o.noInput = true;
  o.cwd = cwd;
  o.env["ZENOTAR"] = std::string(ZENOTAR_SOURCE_DIR) + "/data";
  return RunZenotar(args, o);
}

// Each newline in keys ends one answer. With -v as the only switch the chart's data has to come
// from the prompts, so the answers must stand in the order the program asks for them.
RunResult Typed(const std::string &keys) {
  return RunOnTerminal({"-v"}, keys, {{"ZENOTAR", std::string(ZENOTAR_SOURCE_DIR) + "/data"}});
}

// Without a newline find gives npos and the whole text comes back, so empty output fails a
// comparison instead of throwing.
std::string FirstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

double ArcDiffSec(double a, double b) {
  // fabs comes before fmod because a negative remainder would be the smaller value below and would
  // pass every upper limit.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d) * 3600.0;
}

// The Seattle chart: 10:30pm at 5 hours west is 20:30 Pacific daylight
// time. Seattle's GeoNames coordinates (122.33207W 47.60621N) lie within a
// minute of the typed 122W20 47N36, so the cusps differ by a few tenths of a
// minute of arc and the planets (topocentric only with _YT) not at all.
TEST(PlaceSwitches, SeattleByNameCastsTheChartOfItsCoordinates) {
  // Both runs mean 3:30 UT on 21 August: 22:30 plus 5 hours here, and below 20:30 plus 8 hours
  // west less 1 of daylight time.
  RunResult typed = RunWithTable(Words("-qa Aug 20 1995 10:30pm 5 122W20 47N36 --json"));
  RunResult named = RunWithTable({"--place", "Seattle", "--at", "1995-08-20T20:30", "--json"});
  // A failed run has no JSON to parse, so the test stops here with the program's message instead
  // of a parse exception.
  ASSERT_EQ(typed.status, 0) << typed.err;
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "");
  json a = json::parse(typed.out), b = json::parse(named.out);
  // The tolerance of 1e-9 days is about 0.09 milliseconds, so the two moments must agree beyond
  // any rounding of minutes or seconds.
  EXPECT_NEAR(a["chart"]["julianDayUt"].get<double>(), b["chart"]["julianDayUt"].get<double>(),
              1e-9);
  // The loop reads both lists with one index and takes the name from the first alone, so the
  // lengths must agree before it starts.
  ASSERT_EQ(a["objects"].size(), b["objects"].size());
  for (size_t i = 0; i < a["objects"].size(); i++) {
    std::string name = a["objects"][i]["name"];
    double la = a["objects"][i]["longitudeDeg"], lb = b["objects"][i]["longitudeDeg"];
    // Points of the houses' frame move with the coordinates.
    bool frame = name == "Fortune" || name == "Vertex" || name == "East Point";
    EXPECT_LT(ArcDiffSec(la, lb), frame ? 30.0 : 1.0) << name;
  }
  for (int h = 0; h < 12; h++) {
    double ca = a["houses"]["cuspsDeg"][h], cb = b["houses"]["cuspsDeg"][h];
    EXPECT_LT(ArcDiffSec(ca, cb), 30.0) << "cusp " << h + 1;
  }
  // A missing key reads as null through this operator, so a chart without the place fails the
  // comparisons below and does not end the test program.
  json place = b["chart"]["gazetteerPlace"];
  EXPECT_EQ(place["name"], "Seattle");
  EXPECT_EQ(place["region"], "Washington");
  EXPECT_EQ(place["country"], "US");
  EXPECT_EQ(place["zone"], "America/Los_Angeles");
  EXPECT_EQ(b["chart"]["place"], "Seattle, Washington, United States");
  // The zone stays the standard one and daylight time is kept apart: 8 hours west less 1 makes the
  // 7 hours that the clock really showed.
  EXPECT_EQ(b["chart"]["zoneHoursWest"], 8.0);
  EXPECT_EQ(b["chart"]["daylightHours"], 1.0);
  EXPECT_FALSE(a["chart"].contains("gazetteerPlace"));
}

// One moment written six ways, and a later switch overriding the place.
TEST(PlaceSwitches, MomentsInTheirFormsGiveOneChart) {
  const std::string header =
      "Zenotar 5.41D chart for Sun Aug 20, 1995  8:30pm (DT -8:00 GMT)";
  // A time with Z or an offset fixes the instant, and the place's clock is worked out from it:
  // 00:30 at -03:00 is 03:30 UT, which is 20:30 in Seattle. A bare time is read on the place's own
  // clock, also when --at comes before --place.
  const std::vector<std::vector<std::string>> forms = {
      {"--place", "Seattle", "--at", "1995-08-20T20:30"},
      {"--place=Seattle", "--at=1995-08-20T20:30:00"},
      {"--place", "Seattle", "--at", "1995-08-21T03:30Z"},
      {"--place", "Seattle", "--at", "1995-08-20 20:30-07:00"},
      {"--place", "Seattle", "--at", "1995-08-21T00:30-0300"},
      {"--at", "1995-08-21T03:30Z", "--place", "Seattle"},
      {"--at", "1995-08-20T20:30", "--place", "seattle, wa"},
  };
  for (const auto &args : forms) {
    std::vector<std::string> all = args;
    all.push_back("-v");
    RunResult r = RunWithTable(all);
    std::string line;
    for (const std::string &a : all) line += a + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FirstLine(r.out), header);
    // The coordinates are shown in whole minutes: 122.33207 has 19.9 minutes and shows as 122:20,
    // 47.60621 has 36.4 and shows as 47:36.
    EXPECT_NE(r.out.find("Seattle, Washington, United States 122:20W 47:36N"), std::string::npos)
        << r.out;
  }
  // With no place given, the written offset itself becomes the zone, as standard time. The first
  // 63 characters end at the closing bracket, and what follows in the line is left out of the
  // comparison.
  RunResult offset = RunWithTable({"--at", "1995-08-20 22:30-05:00", "-v"});
  EXPECT_EQ(FirstLine(offset.out).substr(0, 63),
            "Zenotar 5.41D chart for Sun Aug 20, 1995 10:30pm (ST -5:00 GMT)");
  RunResult seconds = RunWithTable({"--place", "Seattle", "--at", "1995-08-20T20:30:45", "--json"});
  // 20 hours, 30/60 and 45/3600 add up to 20.5125, which shows that the seconds are not dropped.
  EXPECT_NEAR(json::parse(seconds.out)["chart"]["timeHours"].get<double>(), 20.5125, 1e-9);
  // Switches after the place override it.
  RunResult over = RunWithTable({"--place", "Seattle", "-zl", "122W20", "47N36", "--at",
                        "1995-08-20T20:30", "--json"});
  json chart = json::parse(over.out)["chart"];
  // The typed 122W20 is 122.33333 and the table's Seattle 122.33207, so the tolerance tells
  // clearly which of the two was used.
  EXPECT_NEAR(chart["longitudeDegWest"].get<double>(), 122.0 + 20.0 / 60.0, 1e-9);
  EXPECT_FALSE(chart.contains("gazetteerPlace"));
  // The date of this chart changes from run to run, so only the zone is compared. Tokyo keeps no
  // daylight time, which makes the expected text right in any season.
  RunResult now = RunWithTable({"--place", "Tokyo", "--at", "now", "-v"});
  EXPECT_EQ(now.status, 0) << now.err;
  EXPECT_NE(now.out.find("(ST +9:00 GMT)"), std::string::npos) << now.out;
}

// Clock times that the place's clocks skipped or showed twice, read as
// for zone names; source of truth: America/New_York's 2021 changes.
TEST(PlaceSwitches, SkippedAndRepeatedClockTimesWarnWithBothOffsets) {
  RunResult skipped = RunWithTable({"--place", "New York City", "--at", "2021-03-14T02:30", "-v"});
  EXPECT_EQ(skipped.status, 0);
  EXPECT_EQ(skipped.err,
            "The clock time 2:30 of 2021-03-14 does not exist in America/New_York: the clocks "
            "went from -5:00 to -4:00. Using the shifted time 3:30 at -4:00.\n");
  // The shifted time at -4:00 appears as DT -5:00, since the header names the standard offset and
  // marks the daylight hour with DT.
  EXPECT_EQ(FirstLine(skipped.out), "Zenotar 5.41D chart for Sun Mar 14, 2021  3:30am (DT -5:00 GMT)");
  // The two readings are an hour apart, 5:30 UT at -4:00 and 6:30 UT at -5:00. ST in the header
  // shows that the later one was cast.
  RunResult repeated = RunWithTable({"--place", "New York City", "--at", "2021-11-07T01:30", "-v"});
  EXPECT_EQ(repeated.err,
            "The clock time 1:30 of 2021-11-07 happens twice in America/New_York: at -4:00 and "
            "at -5:00. Using the standard time reading at -5:00.\n");
  EXPECT_EQ(FirstLine(repeated.out),
            "Zenotar 5.41D chart for Sun Nov  7, 2021  1:30am (ST -5:00 GMT)");
}

TEST(PlaceSwitches, NamesThatAreNotOneOnePlace) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  };
  const std::string ctl = std::string("Par") + '\x01' + "is";
  const std::string longName(300, 'a');
  // The counts in the messages include the place used: for Paris one used, five listed and 5 more
  // make 11, for New York one used and two listed make 3. A name with nothing near it, such as
  // Xqzzyvw, gets no list at all. Rows with status 0 are ambiguous names, which still give a
  // chart.
  const Case cases[] = {
      {{"--place", "Atlantiss", "--json"},
       "Zenotar: Unknown place 'Atlantiss'. The nearest names: Atlantis, South Africa; "
       "Atlantis, Florida, United States; Atlantic, Iowa, United States; Atlántida, Uruguay; "
       "Atlanta, Georgia, United States.\n",
       1},
      {{"--place", "Xqzzyvw", "-v"}, "Zenotar: Unknown place 'Xqzzyvw'.\n", 1},
      {{"--place", ctl, "--json"},
       "Zenotar: Unknown place 'Par?is'. The nearest names: Paris, France; Paris, Texas, "
       "United States; Paris, Canada; Paris, Tennessee, United States; Paris, Kentucky, "
       "United States.\n",
       1},
      {{"--place", longName, "--json"},
       "Zenotar: The place name '" + std::string(64, 'a') + "...' is longer than 200 bytes.\n", 1},
      {{"--place"}, "Zenotar: --place needs a place name after it.\n", 1},
      {{"--places", ""}, "Zenotar: --places needs a place name after it.\n", 1},
      {{"--at", "yesterday"},
       "Zenotar: 'yesterday' is not a moment: write it as 1995-08-20T22:30 (seconds, and Z or "
       "an offset such as -07:00, if need be) or now.\n",
       1},
      {{"--at", "1995-02-29T10:00"},
       "Zenotar: The moment '1995-02-29T10:00' has no such date or clock time.\n", 1},
      {{"--at", "1995-08-20T24:00"},
       "Zenotar: The moment '1995-08-20T24:00' has no such date or clock time.\n", 1},
      {{"--at", "1995-08-20T22:30+25:00"},
       "Zenotar: The moment '1995-08-20T22:30+25:00' has no such date or clock time.\n", 1},
      {{"--place", "Paris", "--at", "1995-08-20T20:30", "-v"},
       "'Paris' names 11 places: using Paris, France (population 2138551). Others: Paris, "
       "Texas, United States; Paris, Canada; Paris, Tennessee, United States; Paris, "
       "Kentucky, United States; Paris, Illinois, United States and 5 more.\n",
       0},
      {{"--place", "New York", "--at", "1995-08-20T20:30", "--json"},
       "'New York' starts the names of 3 places: using New York City, New York, United States "
       "(population 8175133). Others: New York Mills, New York, United States; New York "
       "Mills, Minnesota, United States.\n",
       0},
  };
  for (const Case &c : cases) {
    // A switch without its value has no second word, hence the test of the size. The cut at 20
    // characters keeps the 300-letter name out of the trace.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1].substr(0, 20) : ""));
    RunResult r = RunWithTable(c.args);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    bool asJson = false;
    for (const std::string &a : c.args) asJson = asJson || a == "--json";
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
    } else if (asJson) {
      // The note on an ambiguous name belongs on standard error; mixed into standard output it
      // would make the JSON unreadable.
      EXPECT_NO_THROW(json::parse(r.out)) << r.out;
    }
  }
  // Accents, case and punctuation make no difference to the chart.
  RunResult plain = RunWithTable({"--place", "Sao Paulo", "--at", "2000-01-01T12:00", "-v"});
  // Whole outputs are compared, so the place text must come from the table and not from what was
  // typed.
  RunResult accented = RunWithTable({"--place", "SÃO-PAULO, br", "--at", "2000-01-01T12:00", "-v"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.out, accented.out);
  EXPECT_NE(plain.out.find("São Paulo, Brazil  46:38W 23:33S"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("(DT -3:00 GMT)"), std::string::npos) << plain.out;
}

TEST(PlaceSwitches, PlacesListsTheBestMatches) {
  RunResult text = RunWithTable({"--places", "Paris, US"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  // The inner find gives the end of the first line and the outer one the end of the second, so two
  // lines are compared. With fewer lines npos + 1 is 0 and the text compared is empty.
  EXPECT_EQ(text.out.substr(0, text.out.find('\n', text.out.find('\n') + 1) + 1),
            "Places named \"Paris, US\":\n"
            "Paris, Texas, United States      33N39'39\" 95W33'20\"   America/Chicago"
            "                     24782\n");
  RunResult listed = RunWithTable({"--places", "Pariss", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  json doc = json::parse(listed.out);
  EXPECT_EQ(doc["match"], "near");
  ASSERT_GE(doc["places"].size(), 2u);
  EXPECT_EQ(doc["places"][0]["name"], "Paris");
  EXPECT_EQ(doc["places"][0]["country"], "FR");
  EXPECT_EQ(doc["places"][0]["zone"], "Europe/Paris");
  EXPECT_EQ(doc["places"][0]["population"], 2138551);
  EXPECT_NEAR(doc["places"][0]["latitudeDegNorth"].get<double>(), 48.85341, 1e-9);
  // Longitudes count positive to the east in this listing, but positive to the west in the chart's
  // longitudeDegWest.
  EXPECT_NEAR(doc["places"][0]["longitudeDegEast"].get<double>(), 2.3488, 1e-9);
  RunResult prefix = RunWithTable({"--json", "--places", "new york"});
  EXPECT_EQ(json::parse(prefix.out)["match"], "prefix");
  RunResult none = RunWithTable({"--places", "Xqzzyvw", "--json"});
  // Even with --json an unknown name leaves standard output empty; a script has to look at the
  // exit status.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "Zenotar: Unknown place 'Xqzzyvw'.\n");
}

TEST(PlaceSwitches, ChartFilesKeepThePlaceText) {
  std::string dir = MakeTempDir();
  RunResult saved =
      RunWithTable({"--place", "Kraków", "--at", "1995-08-20T20:30", "-o", "chart.dat"}, dir);
  ASSERT_EQ(saved.status, 0) << saved.err;
  std::string file = ReadFile(dir + "/chart.dat");
  EXPECT_NE(file.find("\"Kraków, Poland\""), std::string::npos) << file;
  // This run is given neither a place nor a moment, so text, coordinates and zone can only come
  // from the file written above.
  RunResult read = RunWithTable({"-i", "chart.dat", "-v"}, dir);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.out.find("Kraków, Poland  19:56E 50:04N"), std::string::npos) << read.out;
  EXPECT_EQ(FirstLine(read.out), "Zenotar 5.41D chart for Sun Aug 20, 1995  8:30pm (DT +1:00 GMT)");
}

// A place name where the longitude is asked fills latitude and zone: the
// zone and daylight answers give way to the place's zone.
TEST(PlaceSwitches, ThePromptTakesAPlaceForTheLongitude) {
  // The two zeros answer daylight and zone, and Seattle stands where a longitude is asked. Friend
  // follows at once: if the latitude were still asked, it would be taken as that answer.
  RunResult r = Typed("8\n20\n1995\n8:30pm\n0\n0\nSeattle\nFriend\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Friend"), std::string::npos);
  EXPECT_NE(r.out.find("\nSun Aug 20, 1995  8:30pm (DT -8:00 GMT) Seattle, Washington, United "
                       "States 122:20W 47:36N\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Enter Latitude"), std::string::npos) << r.out;
  // After an unknown name the longitude is asked again. The coordinates typed then bring no zone
  // with them, so the zeros typed earlier stay and the header shows ST +0:00.
  RunResult wrong = Typed("8\n20\n1995\n8:30pm\n0\n0\nAtlantiss\n122W20\n47N36\n\n\n");
  EXPECT_NE(wrong.out.find("Unknown place 'Atlantiss'."), std::string::npos) << wrong.out;
  EXPECT_NE(wrong.out.find("(ST +0:00 GMT) 122:20W 47:36N"), std::string::npos) << wrong.out;
}

}  // namespace
