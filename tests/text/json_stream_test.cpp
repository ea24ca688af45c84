// The streamed JSON text against the JSON library's dump of the same
// document (indent 2, invalid UTF-8 replaced), the form the event arrays
// had when they were built as trees: numbers of every size and kind,
// strings that need escapes or hold bytes beyond ASCII, empty and nested
// objects and arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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
                            // Whole numbers, written as digits and ".0" below
                            // 1e15 and with an exponent from there on.
                            5.0,
                            1350.0,
                            -86400.0,
                            999999999999999.0,
                            1e15,
                            -1e15,
                            9007199254740993.0,
                            1e22,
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
  for (long long n : {0LL, -1LL, 42LL, -2147483648LL, 9007199254740993LL,
                      std::numeric_limits<long long>::max(),
                      std::numeric_limits<long long>::min()}) {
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

// Numbers of the kinds the events carry (Julian days, minutes, degrees,
// whole hours, integers of every size) and numbers of any bit pattern,
// each against the library's own text of it.
TEST(JsonStreamTest, NumbersAsTheLibraryWritesThem) {
  uint64_t state = 0x9e3779b97f4a7c15ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<double> doubles;
  for (int i = 0; i < 20000; i++) {
    const uint64_t bits = next();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    doubles.push_back(x);
    doubles.push_back(2400000.0 + static_cast<double>(bits % 200000000) / 1000.0);
    doubles.push_back(static_cast<double>(bits % 1440) + static_cast<double>(bits % 7) / 8.0);
    doubles.push_back(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 64)));
    doubles.push_back(static_cast<double>(static_cast<int64_t>(bits) >> (bits % 64)));
  }
  for (double x : doubles) {
    char text[32];
    const std::string mine(text, static_cast<size_t>(JsonDoubleText(text, x) - text));
    ASSERT_EQ(mine, json(x).dump()) << std::hexfloat << x;
  }
  for (int i = 0; i < 20000; i++) {
    const long long n = static_cast<long long>(next()) >> (i % 64);
    char text[24];
    const std::string mine(text, static_cast<size_t>(JsonIntText(text, n) - text));
    ASSERT_EQ(mine, json(n).dump());
  }
}

// A text longer than the stream's own buffer, and strings longer than it,
// reach the text whole and in order.
TEST(JsonStreamTest, LongTextsAndStrings) {
  const std::string longName(10000, 'a');
  const std::string longEscaped = std::string(6000, 'b') + "\"" + std::string(6000, 'c');
  json whole = json::array();
  std::string text;
  JsonStream j(&text, 0);
  j.BeginArray();
  for (int i = 0; i < 500; i++) {
    j.BeginObject();
    j.Key("i");
    j.Int(i);
    j.Key(longName.c_str());
    j.String(i % 2 ? longEscaped : longName);
    j.Key("x");
    j.Double(i / 7.0);
    j.EndObject();
    whole.push_back({{"i", i}, {longName, i % 2 ? longEscaped : longName}, {"x", i / 7.0}});
  }
  j.EndArray();
  EXPECT_TRUE(text == Dumped(whole));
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
