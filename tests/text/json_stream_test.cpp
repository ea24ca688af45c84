// The streamed JSON text against the JSON library's dump of the same
// document (indent 2, invalid UTF-8 replaced), the form the event arrays
// had when they were built as trees: numbers of every size and kind,
// strings that need escapes or hold bytes beyond ASCII, empty and nested
// objects and arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "text/json_stream.h"

namespace {

using json = nlohmann::ordered_json;

std::string Dumped(const json &j) { return j.dump(2, ' ', false, json::error_handler_t::replace); }

TEST(JsonStreamTest, SameTextAsTheLibrarysDump) {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            -7.0,
                            0.1,
                            1.0 / 3.0,
                            2461406.631731274,
                            189.6930348716126,
                            1e-300,
                            4.9e-324,
                            1e21,
                            1e300,
                            -123456789.125,
                            std::numeric_limits<double>::max(),
                            std::nan(""),
                            INFINITY};
  const char *strings[] = {"", "Sun", "say \"hi\"", "back\\slash", "tab\there", "line\nbreak",
                           "\x01\x1f", "Z\xc3\xbcrich", "\xe2\x99\x88 Aries", "bad \xff byte",
                           "cut \xc3", "del \x7f"};
  json whole = json::object();
  std::string text;
  JsonStream j(&text, 0);
  j.BeginObject();
  json numbers = json::array();
  j.Key("doubles");
  j.BeginArray();
  for (double d : doubles) {
    numbers.push_back(d);
    j.Double(d);
  }
  j.EndArray();
  whole["doubles"] = numbers;
  j.Key("ints");
  j.BeginArray();
  json ints = json::array();
  for (long long n : {0LL, -1LL, 42LL, -2147483648LL, 9007199254740993LL}) {
    ints.push_back(n);
    j.Int(n);
  }
  j.EndArray();
  whole["ints"] = ints;
  j.Key("strings");
  j.BeginObject();
  json texts = json::object();
  for (const char *s : strings) {
    // Each string as a key and as a value.
    texts[s] = s;
    j.Key(s);
    j.String(s);
  }
  j.EndObject();
  whole["strings"] = texts;
  j.Key("empty object");
  j.BeginObject();
  j.EndObject();
  whole["empty object"] = json::object();
  j.Key("empty array");
  j.BeginArray();
  j.EndArray();
  whole["empty array"] = json::array();
  j.Key("nested");
  j.BeginArray();
  j.BeginObject();
  j.Key("flag");
  j.Bool(true);
  j.Key("none");
  j.Null();
  j.Key("list");
  j.BeginArray();
  j.BeginArray();
  j.EndArray();
  j.Bool(false);
  j.EndArray();
  j.EndObject();
  j.BeginObject();
  j.EndObject();
  j.EndArray();
  whole["nested"] = json::array({{{"flag", true}, {"none", nullptr}, {"list", {json::array(), false}}},
                                 json::object()});
  j.EndObject();
  EXPECT_EQ(text, Dumped(whole));
}

// An element inside an array written at depth 1, as the event arrays put
// each event: the library's dump of a one-element array without its
// brackets' lines.
TEST(JsonStreamTest, ElementAtDepthOne) {
  std::string text = "  ";
  JsonStream j(&text, 1);
  j.BeginObject();
  j.Key("search");
  j.String("horizon");
  j.Key("local");
  j.BeginObject();
  j.Key("minutes");
  j.Double(480.0);
  j.EndObject();
  j.EndObject();
  json one = json::array({{{"search", "horizon"}, {"local", {{"minutes", 480.0}}}}});
  std::string dumped = Dumped(one);
  EXPECT_EQ(text, dumped.substr(2, dumped.size() - 4));
}

}  // namespace
