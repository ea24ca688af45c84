// The search events as JSON (--json with -d, -t, -Zd, -E): one event per
// text line in the text's order, each moment checked against the ephemeris
// library (the positions at the Julian day given, its Gregorian calendar
// for the ISO time), the same document from one process and from workers,
// the array written event by event, and the output of failed searches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/capture.h"
#include "support/run_binary.h"
#include "support/shell_command.h"
#include "swephexp.h"

namespace {

using json = nlohmann::json;

constexpr char kChartWords[] = "-qa Aug 20 1995 10:30pm 5 122W20 47N36";

json RunJson(const std::string &line) {
  RunResult r = RunZenotar(Words(line + " --json"));
  EXPECT_EQ(r.status, 0) << r.err;
  json doc = json::parse(r.out, nullptr, false);
  EXPECT_TRUE(doc.is_array()) << r.out.substr(0, 200);
  return doc.is_array() ? doc : json::array();
}

double LibraryLon(double jdUt, int body) {
  double xx[6];
  char error[256];
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH, xx, error), 0) << error;
  return xx[0];
}

double ArcDeg(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// " 1/ 1/1995  1:50am" (with --exact " 1:50:23am") as the text lines date
// and clock a local moment.
// An event at the very end of a day's step is at 24:00 of that day, which
// the text shows as 12:00am.
std::string TextMoment(const json &local) {
  int minute = 0, hour = 0, second = -1;
  std::sscanf(local["clock"].get<std::string>().c_str(), "%d:%d:%d", &hour, &minute, &second);
  char seconds[16] = "";
  if (second >= 0) std::snprintf(seconds, sizeof seconds, ":%02d", second);
  char text[64];
  std::snprintf(text, sizeof text, "%2d/%2d/%4d %2d:%02d%s%s", local["month"].get<int>(),
                local["day"].get<int>(), local["year"].get<int>(), (hour + 11) % 12 + 1,
                minute, seconds, hour % 24 < 12 ? "am" : "pm");
  return text;
}

struct LineCase {
  const char *id;
  const char *switches;
  const char *firstKey;  // the object whose name the line shows first
};

// Every text line has its event, in the same order, at the same local date
// and clock, naming the same first object.
TEST(EventJsonTest, OneEventPerTextLineInOrder) {
  const LineCase cases[] = {
      {"day search, a year", "-dy", "object1"},
      {"day search, parallels", "-dm -gp -g", "object1"},
      {"progressed day search", "-dpY 2001 2", "object1"},
      {"transits, a year", "-ty 2000", "transitObject"},
      {"returns", "-try 2000", "transitObject"},
      {"horizon events", "-Zd", "object"},
      {"day search, exact times", "-dm --exact", "object1"},
      {"transits, exact times", "-ty 2000 --exact", "transitObject"},
      {"horizon events, exact times", "-Zd --exact", "object"},
  };
  for (const LineCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string line = std::string(kChartWords) + " " + c.switches + " --jobs 1";
    RunResult text = RunZenotar(Words(line));
    ASSERT_EQ(text.status, 0);
    std::vector<std::string> lines = Lines(text.out);
    json events = RunJson(line);
    ASSERT_EQ(events.size(), lines.size());
    ASSERT_GT(events.size(), 2u);
    for (size_t i = 0; i < lines.size(); i++) {
      const json &e = events[i];
      EXPECT_NE(lines[i].find(TextMoment(e["local"])), std::string::npos)
          << lines[i] << " / " << e.dump();
      std::string name = e[c.firstKey]["name"].get<std::string>();
      EXPECT_NE(lines[i].find(name.substr(0, 7)), std::string::npos) << lines[i];
    }
  }
}

// The Julian day of an event is the moment it names: the Sun and the Moon
// meet at a New Moon, the Sun is back on its natal place at the solar
// return, and the ephemeris's positions are the library's at that moment.
TEST(EventJsonTest, JulianDaysAreTheMomentsOfTheEvents) {
  int newMoons = 0;
  for (const json &e : RunJson(std::string(kChartWords) + " -dy")) {
    if (e["note"] != "New Moon") continue;
    newMoons++;
    double jd = e["julianDayUt"].get<double>();
    // 30-minute steps interpolated: the Moon is within a few minutes of arc.
    EXPECT_LT(ArcDeg(LibraryLon(jd, SE_SUN), LibraryLon(jd, SE_MOON)), 0.05) << e.dump();
  }
  EXPECT_GE(newMoons, 12);

  json natal = json::parse(RunZenotar(Words(std::string(kChartWords) + " --json")).out);
  double natalSun = natal["objects"][0]["longitudeDeg"].get<double>();
  int returns = 0;
  for (const json &e : RunJson(std::string(kChartWords) + " -try 2000")) {
    if (e["return"] != "Solar Return") continue;
    returns++;
    EXPECT_LT(ArcDeg(LibraryLon(e["julianDayUt"].get<double>(), SE_SUN), natalSun), 0.001);
  }
  EXPECT_EQ(returns, 1);

  json days = RunJson(std::string(kChartWords) + " -Ey");
  ASSERT_EQ(days.size(), 365u);
  for (size_t i = 0; i < days.size(); i += 30) {
    const json &sun = days[i]["objects"][0];
    ASSERT_EQ(sun["name"], "Sun");
    EXPECT_LT(ArcDeg(LibraryLon(days[i]["julianDayUt"].get<double>(), SE_SUN),
                     sun["longitudeDeg"].get<double>()),
              1e-6);
  }
}

struct MomentCase {
  const char *id;
  const char *chart;  // the chart whose month the ephemeris lists
  bool gregorian;     // the local dates of the program's calendar
};

// The local date and clock, the Julian day and the ISO time say the same
// moment: the Julian day from the local date in its own calendar, the ISO
// time in the Gregorian calendar (years before 1582 and before year 1
// included), by the library's calendar routines.
TEST(EventJsonTest, UtTimesFollowTheLibrarysCalendar) {
  const MomentCase cases[] = {
      {"1995, zone 5 west", "-qa Aug 20 1995 10:30pm 5 122W20 47N36", true},
      {"daylight saving, east", "-qb Jul 1 2024 11:15pm 1 -1 13E24 52N31", true},
      {"1200, Julian dates", "-qa Mar 10 1200 12:00pm 0 0E0 51N0", false},
      {"astronomical year -500", "-qa Mar 10 -500 6:00am 0 0E0 51N0", false},
  };
  for (const MomentCase &c : cases) {
    SCOPED_TRACE(c.id);
    json days = RunJson(std::string(c.chart) + " -E");
    ASSERT_GE(days.size(), 28u);
    for (const json &e : days) {
      const json &local = e["local"];
      double hours = local["minutes"].get<double>() / 60.0 +
                     local["zoneHoursWest"].get<double>() - local["daylightHours"].get<double>();
      double jd = swe_julday(local["year"].get<int>(), local["month"].get<int>(),
                             local["day"].get<int>(), hours, c.gregorian ? SE_GREG_CAL : SE_JUL_CAL);
      EXPECT_NEAR(e["julianDayUt"].get<double>(), jd, 1e-8);
      int y, m, d;
      double h;
      swe_revjul(jd + 0.5 / 86400.0, SE_GREG_CAL, &y, &m, &d, &h);
      int seconds = static_cast<int>(h * 3600.0);
      char iso[64];
      if (y >= 0)
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
      else
        std::snprintf(iso, sizeof iso, "-%04d-%02d-%02dT%02d:%02d:%02dZ", -y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
      EXPECT_EQ(e["timeUt"].get<std::string>(), iso);
    }
  }
}

// The document of workers is the document of one process, written to a
// file (which the workers' texts are copied into by the kernel) and to a
// pipe (which they are sent into).
TEST(EventJsonTest, WorkersGiveTheSameDocument) {
  for (const char *search : {"-dy", "-dY 2 -gp", "-dpY 2001 3", "-tY 2000 2", "-try 2000",
                             "-tpy 2000", "-Ey -b0", "-Zd -dy -Ey -ty 2001", "-dy --exact",
                             "-tY 2000 2 --exact"}) {
    SCOPED_TRACE(search);
    std::string line = std::string(kChartWords) + " " + search + " --json --jobs ";
    RunResult one = RunZenotar(Words(line + "1"));
    RunResult eight = RunZenotar(Words(line + "8"));
    RunOptions piped;
    piped.throughPipe = true;
    RunResult eightPiped = RunZenotar(Words(line + "8"), piped);
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(json::parse(one.out, nullptr, false).is_array());
    EXPECT_EQ(eight.status, one.status);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_TRUE(eight.out == one.out);
    EXPECT_EQ(eightPiped.status, one.status);
    EXPECT_TRUE(eightPiped.out == one.out);
  }
}

// Several searches give one array in the text's order: horizon events,
// the day's events, the ephemeris, the transits.
TEST(EventJsonTest, SeveralSearchesInTheTextsOrder) {
  json events = RunJson(std::string(kChartWords) + " -ty 2001 -Ey -dm -Zd");
  std::vector<std::string> order;
  for (const json &e : events) {
    std::string search = e["search"].get<std::string>();
    if (order.empty() || order.back() != search) order.push_back(search);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"horizon", "daily", "ephemeris", "transit"}));
}

// The array is written event by event; each case's bytes must be those of
// the whole document dumped at once by the JSON library (the way it was
// written before), valid JSON to Python's own parser, with one event per
// line of the text search where the text has one line per event.
struct DocumentCase {
  const char *id;
  const char *switches;
  const char *jobs;
  const char *file;    // the -os file that gets the array, or null: standard output
  bool linePerEvent;   // the text search prints one line per event
};

TEST(EventJsonTest, StreamedArrayIsTheWholeDocument) {
  const DocumentCase cases[] = {
      {"a day", "-d", "1", nullptr, true},
      {"a month", "-dm", "1", nullptr, true},
      {"two years, one process", "-dY 2", "1", nullptr, true},
      {"two years, four workers", "-dY 2", "4", nullptr, true},
      {"progressed days, workers", "-dpY 2001 2", "4", nullptr, true},
      {"transits of a month", "-t 8 2000", "1", nullptr, true},
      {"transits of years, workers", "-tY 2000 2", "4", nullptr, true},
      {"progressed transits", "-tpY 2000 5", "1", nullptr, true},
      {"returns", "-try 2000", "4", nullptr, true},
      {"ephemeris", "-E", "1", nullptr, false},
      {"risings", "-Zd", "1", nullptr, true},
      {"risings of a year, workers", "-Zdy", "4", nullptr, true},
      {"parallels of a month", "-dm -gp", "1", nullptr, false},
      {"ephemeris of a year, workers", "-Ey", "4", nullptr, false},
      {"risings and the day's events", "-Zd -dm", "1", nullptr, false},
      {"exact times", "-dm --exact", "1", nullptr, true},
      {"exact times, workers", "-tY 2000 2 --exact", "4", nullptr, true},
      {"every search, workers", "-Zd -dy -Ey -ty 2001", "4", nullptr, false},
      {"to a file, workers", "-dy", "4", "events.json", true},
      {"no events", "-t 8 2000 -RT0", "1", nullptr, false},
  };
  for (const DocumentCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    RunOptions options;
    options.cwd = dir;
    std::string line = std::string(kChartWords) + " " + c.switches + " --jobs " + c.jobs;
    if (c.file) line += std::string(" -os ") + c.file;
    RunResult r = RunZenotar(Words(line + " --json"), options);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string doc = c.file ? ReadFile(dir + "/" + c.file) : r.out;
    if (c.file) {
      EXPECT_EQ(r.out, "");
    }
    nlohmann::ordered_json whole = nlohmann::ordered_json::parse(doc, nullptr, false);
    ASSERT_TRUE(whole.is_array()) << doc.substr(0, 200);
    EXPECT_TRUE(whole.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                    "\n" ==
                doc)
        << "the streamed bytes differ from the whole document";

    WriteFile(dir + "/doc.json", doc);
    EXPECT_EQ(Shell(dir, "python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "
                         "doc.json"),
              std::to_string(whole.size()) + "\n");

    if (!c.linePerEvent) continue;
    RunResult text = RunZenotar(Words(line), options);
    ASSERT_EQ(text.status, 0);
    std::vector<std::string> lines = Lines(c.file ? ReadFile(dir + "/" + c.file) : text.out);
    ASSERT_EQ(whole.size(), lines.size());
    for (size_t i = 0; i < lines.size(); i++)
      EXPECT_NE(lines[i].find(TextMoment(whole[i]["local"])), std::string::npos) << lines[i];
  }
}

// A month of transits with every object taking part: about 100,000 events,
// whose document built whole took some 400 MB. Written event by event the
// run keeps within an address space of 256 MB.
TEST(EventJsonTest, ManyEventsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit";
#else
  const std::string line = std::string(kChartWords) + " -t 1 2000 -RT1 -u -U --jobs 1";
  RunResult text = RunZenotar(Words(line));
  ASSERT_EQ(text.status, 0);
  const size_t events = Lines(text.out).size();
  ASSERT_GT(events, 50000u);

  RunOptions options;
  options.binary = "/usr/bin/prlimit";
  std::vector<std::string> args = {"--as=268435456", "--", ZENOTAR_BINARY};
  for (const std::string &w : Words(line + " --json")) args.push_back(w);
  RunResult r = RunZenotar(args, options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(json::accept(r.out));
  size_t found = 0;
  for (size_t at = r.out.find("\"search\": \"transit\""); at != std::string::npos;
       at = r.out.find("\"search\": \"transit\"", at + 1))
    found++;
  EXPECT_EQ(found, events);
#endif
}

// Split over workers, the program holds one run's events at a time and
// leaves the texts the workers wrote in their files: forty years of the
// day's events (some 70 MB of JSON) within an address space of 32 MB per
// process, the document one process writes, to a file as to a pipe.
TEST(EventJsonTest, SplitDocumentInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit";
#else
  const std::string line = std::string(kChartWords) + " -dY 40 --json --jobs ";
  RunResult free = RunZenotar(Words(line + "1"));
  ASSERT_EQ(free.status, 0) << free.err;
  ASSERT_GT(free.out.size(), 64000000u);
  for (bool throughPipe : {false, true}) {
    SCOPED_TRACE(throughPipe ? "to a pipe" : "to a file");
    RunOptions options;
    options.binary = "/usr/bin/prlimit";
    options.throughPipe = throughPipe;
    std::vector<std::string> args = {"--as=33554432", "--", ZENOTAR_BINARY};
    for (const std::string &w : Words(line + "4")) args.push_back(w);
    RunResult limited = RunZenotar(args, options);
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_TRUE(limited.out == free.out);
  }
#endif
}

// A search that fails before its first event writes nothing to standard
// output; one that fails after events were written leaves the array open
// (no closing bracket: not valid JSON), holding exactly the events of the
// searches that ran before it. The error goes to standard error, the
// status is 1, and an -os file is not written.
struct FailureCase {
  const char *id;
  const char *switches;
  const char *fault;    // ZENOTAR_TEST_WORKER_FAULT, or null
  const char *before;   // the searches whose events precede the failure, or null
  const char *err;
};

TEST(EventJsonTest, FailedSearchLeavesNoCompleteArray) {
  const FailureCase cases[] = {
      {"aspect list beside a search", "-a -dm", nullptr, nullptr,
       "Zenotar: With --json a search shows only its events: the aspect list (-a) has no "
       "place beside them.\n"},
      {"the only search fails", "-ty 2000 --jobs 3", "2:kill", nullptr,
       "Zenotar: Worker 2 of 3 of the search was ended by signal 9 (Killed); the search is "
       "abandoned.\n"},
      {"transits fail after the risings", "-Zd -ty 2000 --jobs 3", "2:kill", "-Zd",
       "Zenotar: Worker 2 of 3 of the search was ended by signal 9 (Killed); the search is "
       "abandoned.\n"},
      {"the year fails after the day's risings", "-Zd -dy --jobs 4", "4:exit", "-Zd",
       "Zenotar: Worker 4 of 4 of the search ended with status 3; the search is abandoned.\n"},
      {"the ephemeris fails after the days", "-dm -Ey --jobs 2", "1:short", "-dm",
       "Zenotar: Worker 1 of 2 of the search handed back an incomplete result; the search is "
       "abandoned.\n"},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.id);
    std::string dir = MakeTempDir();
    RunOptions options;
    options.cwd = dir;
    if (c.fault) options.env["ZENOTAR_TEST_WORKER_FAULT"] = c.fault;
    const std::string line = std::string(kChartWords) + " " + c.switches + " --json";
    RunResult r = RunZenotar(Words(line), options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(json::accept(r.out));
    if (!c.before) {
      EXPECT_EQ(r.out, "");
    } else {
      // Closed, the array is the one of the searches before alone.
      RunResult alone = RunZenotar(Words(std::string(kChartWords) + " " + c.before + " --json"));
      ASSERT_EQ(alone.status, 0);
      ASSERT_GT(alone.out.size(), 3u);
      EXPECT_EQ(r.out.substr(0, 2), "[\n");
      EXPECT_TRUE(r.out + "\n]\n" == alone.out) << r.out.substr(r.out.size() > 200 ? r.out.size() - 200 : 0);
    }

    WriteFile(dir + "/events.json", "old\n");
    RunResult toFile = RunZenotar(Words(line + " -os events.json"), options);
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadFile(dir + "/events.json"), "old\n");
  }
}

}  // namespace
