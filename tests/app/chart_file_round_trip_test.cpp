// Chart files written with _o and _o0, in both styles, from names, places
// and extra words full of quotes, semicolons, slashes and switch-like words:
// no line is longer than the reader takes whole, and loading the file gives
// the same chart and runs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/capture.h"
#include "support/run_binary.h"

namespace {

// The longest line the command file reader takes whole.
constexpr size_t kLineChars = 255;
constexpr char kShortened[] =
    "The chart's name and place are shortened to fit the 255 characters of a chart file line.\n";

const std::vector<std::string> kChart = {"-qa",    "Aug",    "20",   "1995",
                                         "10:30pm", "5", "122W20", "47N36"};

// Everything a reader could take for a switch, a comment, a quote or a
// file: run as switches, any of it would create "pwned.txt" or another file.
const std::string kNasty =
    "\";/ -os pwned.txt /o evil.dat _i x.dat -w \"q\" ; \"\" @0102 -o0 p.dat =Yo :zi a b ";

// length bytes of the pattern, starting at offset.
std::string Text(size_t length, size_t offset) {
  std::string s;
  while (s.size() < length) s += kNasty.substr(s.empty() ? offset : 0);
  return s.substr(0, length);
}

// The text without its double quotes, which cannot stand inside a quoted
// word typed at the switch prompt.
std::string Unquoted(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
  return s;
}

std::set<std::string> FilesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

// The two quoted words of a "/zi" line, a doubled quote read as one.
bool ParseNameLine(const std::string &line, std::string *name, std::string *place) {
  if (line.rfind("/zi \"", 0) != 0) return false;
  std::string *out[2] = {name, place};
  size_t i = 4;
  for (std::string *word : out) {
    if (i >= line.size() || line[i] != '"') return false;
    word->clear();
    for (i++;; i++) {
      if (i >= line.size()) return false;
      if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        *word += '"';
        i++;
      } else if (line[i] == '"') {
        i++;
        break;
      } else {
        *word += line[i];
      }
    }
    if (word == name) {
      if (i >= line.size() || line[i] != ' ') return false;
      i++;
    }
  }
  return i == line.size();
}

bool ValidUtf8(const std::string &s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; k++)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

struct Style {
  const char *id;
  bool positions;  // _o0
  bool oldStyle;   // _Yo
};
const Style kStyles[] = {{"info", false, false},
                         {"old-info", false, true},
                         {"positions", true, false},
                         {"old-positions", true, true}};

// Writes the chart with name, place and extra word into file in dir; returns
// the run.
RunResult Write(const std::string &dir, const Style &style, const std::string &name,
                const std::string &place, const std::vector<std::string> &extra,
                const std::string &file) {
  std::vector<std::string> args = kChart;
  args.insert(args.end(), {"-zi", name, place});
  if (style.oldStyle) args.push_back("-Yo");
  args.insert(args.end(), {style.positions ? "-o0" : "-o", file});
  args.insert(args.end(), extra.begin(), extra.end());
  RunOptions options;
  options.cwd = dir;
  return RunZenotar(args, options);
}

RunResult Load(const std::string &dir, const std::string &file) {
  RunOptions options;
  options.cwd = dir;
  return RunZenotar({"-i", file, "-v"}, options);
}

struct TextCase {
  const char *id;
  std::string name, place, extra;
  bool mustFit = false;  // the name and place must come back exactly
};

void CheckRoundTrip(const TextCase &c) {
  for (const Style &style : kStyles) {
    SCOPED_TRACE(std::string(c.id) + " " + style.id);
    std::string dir = MakeTempDir();
    RunResult written = Write(dir, style, c.name, c.place, {c.extra, "end"}, "chart.dat");
    ASSERT_EQ(written.status, 0) << written.err;
    std::string file = ReadFile(dir + "/chart.dat");
    std::vector<std::string> lines = Lines(file);
    ASSERT_GE(lines.size(), 2u);

    // Every line is taken whole by the reader.
    for (const std::string &line : lines) {
      EXPECT_LE(line.size(), kLineChars) << line.substr(0, 40);
      EXPECT_TRUE(ValidUtf8(line)) << line.substr(0, 40);
    }

    // The extra words follow in full, as comment lines (or bare lines after
    // the numbers in the old style), cut only to fit.
    std::string lead = style.oldStyle ? "" : "; ";
    size_t first = 0;
    if (style.oldStyle) {
      first = style.positions ? 2 * 20 + 6 : 7;  // twenty objects, six houses; seven numbers
    } else {
      while (first < lines.size() && lines[first].rfind("; ", 0) != 0) first++;
    }
    std::string tail;
    for (size_t k = first; k < lines.size(); k++) {
      ASSERT_EQ(lines[k].rfind(lead, 0), 0u) << k;
      tail += lines[k].substr(lead.size());
    }
    EXPECT_EQ(tail, c.extra + "end");

    // The name and place as the file holds them: in full when they fit the
    // line, otherwise each shortened from its end, with one warning.
    std::string name, place;
    bool named = !style.oldStyle;
    if (named) {
      const std::string &nameLine = lines[style.positions ? 1 : 2];
      ASSERT_TRUE(ParseNameLine(nameLine, &name, &place)) << nameLine;
      bool fits = name == c.name && place == c.place;
      if (c.mustFit) {
        EXPECT_TRUE(fits);
      }
      EXPECT_EQ(written.err, fits ? "" : kShortened);
      EXPECT_EQ(c.name.rfind(name, 0), 0u);
      EXPECT_EQ(c.place.rfind(place, 0), 0u);
      if (!fits) {
        EXPECT_GE(nameLine.size(), kLineChars - 4);
      }
    } else {
      EXPECT_EQ(written.err, "");
    }

    // Loading gives the chart that the same data typed as switches gives,
    // and runs nothing: no file appears, no chart is added, nothing warns.
    RunResult loaded = Load(dir, "chart.dat");
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(loaded.status, 0);
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"chart.dat"}));
    std::string plainDir = MakeTempDir();
    RunResult plain = Write(plainDir, style, named ? name : "", named ? place : "", {}, "plain.dat");
    ASSERT_EQ(plain.status, 0) << plain.err;
    RunResult plainLoaded = Load(plainDir, "plain.dat");
    EXPECT_EQ(loaded.out, plainLoaded.out);
    if (!style.positions) {
      // A chart info file: the cast chart itself, as typed.
      std::vector<std::string> args = kChart;
      args.insert(args.end(), {"-zi", named ? name : "", named ? place : "", "-v"});
      RunOptions options;
      options.cwd = plainDir;
      EXPECT_EQ(loaded.out, RunZenotar(args, options).out);
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(plainDir);
  }
}

TEST(ChartFileRoundTrip, NamesPlacesAndExtraWordsOfEveryLength) {
  for (size_t length : {1, 200, 255, 300, 2000}) {
    std::string id = std::to_string(length) + " characters";
    CheckRoundTrip({id.c_str(), Text(length, 0), Text(length, 2), Text(length, 1)});
  }
}

// What a user can type on one line fits: the switch prompt takes 254
// characters, so "-zi" and two quoted words leave 245 for the name and the
// place together, and the prompts take 79 for each.
TEST(ChartFileRoundTrip, WhatFitsOnOneLineComesBackExactly) {
  const TextCase cases[] = {
      {"prompt line", Unquoted(Text(260, 0)).substr(0, 200), Unquoted(Text(60, 2)).substr(0, 45),
       "", true},
      {"prompt answers", Text(79, 0), Text(79, 3), Text(79, 1), true},
      {"empty", "", "", "", true},
      {"one quote each", "\"", "\"", "\"", true},
      {"quotes only", std::string(120, '"'), std::string(2, '"'), std::string(300, '"'), true},
  };
  for (const TextCase &c : cases) CheckRoundTrip(c);
}

// A cut never falls inside a character: two-byte letters throughout.
TEST(ChartFileRoundTrip, LongTextsAreCutBetweenCharacters) {
  std::string letters;
  for (int i = 0; i < 300; i++) letters += "\xC3\xA9";  // e acute
  CheckRoundTrip({"two-byte letters", letters, "x" + letters, "y" + letters});
}

}  // namespace
