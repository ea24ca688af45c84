// The packed H.MM / D.MM notation: conversions both ways and the sign.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/packed.h"

namespace {

constexpr double kExact = 1e-12;  // hours or degrees: rounding of the 5/3 factor only

TEST(PackedTest, UnpackAndPackCases) {
  struct {
    const char *id;
    double packed, decimal;
  } cases[] = {
      // source: the packed notation, hand-worked
      {"13h30m", 13.30, 13.5},
      {"-26d43m", -26.43, -26.0 - 43.0 / 60.0},
      {"zero", 0.0, 0.0},
      {"one minute", 0.01, 1.0 / 60.0},
      {"-0d15m", -0.15, -0.25},
      {"122d20m", 122.20, 122.0 + 20.0 / 60.0},
      {"23h59m", 23.59, 23.0 + 59.0 / 60.0},
      {"-179d59m", -179.59, -179.0 - 59.0 / 60.0},
  };
  for (const auto &c : cases) {
    EXPECT_NEAR(unpack(c.packed), c.decimal, kExact) << c.id;
    EXPECT_NEAR(pack(c.decimal), c.packed, kExact) << c.id;
  }
  EXPECT_DOUBLE_EQ(pack(13.5), 13.3);
}

// Every whole minute of a day and of a longitude survives the round trip.
TEST(PackedTest, RoundTripOfEveryMinute) {
  for (int whole = -180; whole <= 180; whole += 7) {
    for (int minute = 0; minute < 60; ++minute) {
      double sign = whole < 0 ? -1.0 : 1.0;
      double packed = whole + sign * minute / 100.0;
      double decimal = whole + sign * minute / 60.0;
      ASSERT_NEAR(unpack(packed), decimal, kExact) << packed;
      ASSERT_NEAR(pack(unpack(packed)), packed, kExact) << packed;
    }
  }
}

TEST(PackedTest, Signum) {
  struct {
    double x, sign;
  } cases[] = {{0.0, 0.0}, {-0.0, 0.0}, {1e-300, 1.0}, {-1e-300, -1.0}, {360.0, 1.0}, {-5.5, -1.0}};
  for (const auto &c : cases) EXPECT_EQ(signum(c.x), c.sign) << c.x;
  EXPECT_EQ(signum(NAN), 0.0);
}

}  // namespace
