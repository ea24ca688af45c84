// The world map and constellation data decode completely: counts, the rows
// the program has always had, closed constellation figures, coordinates on
// the sphere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/settings.h"
#include "graphics/engine/map_data.h"

namespace {

TEST(MapData, EveryWorldRecordDecodes) {
  int steps = 0;
  for (int r = 0; r < kWorldMapRecords; r++) {
    WorldPath w;
    ASSERT_TRUE(DecodeWorldRecord(r, &w)) << r;
    EXPECT_GE(w.points.size(), 2u) << r;
    EXPECT_GE(w.colorDigit, 0);
    EXPECT_LE(w.colorDigit, 7);
    EXPECT_FALSE(w.name.empty()) << r;
    EXPECT_FALSE(w.points[0].draw);
    for (size_t i = 1; i < w.points.size(); i++) {
      // One degree a step, never off the globe.
      EXPECT_LE(std::abs(w.points[i].x - w.points[i - 1].x), 1);
      EXPECT_LE(std::abs(w.points[i].y - w.points[i - 1].y), 1);
      EXPECT_LE(std::abs(w.points[i].y), 90) << r;
      EXPECT_LE(std::abs(w.points[i].x), 200) << r;
    }
    steps += static_cast<int>(w.points.size()) - 1;
  }
  EXPECT_EQ(steps, 3892);
  // The table ends with a record whose first string is empty.
  EXPECT_STREQ(kWorldMap[kWorldMapRecords].start, "");
  WorldPath w;
  EXPECT_FALSE(DecodeWorldRecord(kWorldMapRecords, &w));
  EXPECT_FALSE(DecodeWorldRecord(-1, &w));
}

TEST(MapData, FirstWorldRows) {
  struct Row {
    const char *start, *label;
    int steps;
  } rows[] = {{"-031+70", "5EUROPE", 224},    {"+006+50", "5ENGLAND", 49},
              {"+008+55", "5IRELAND", 12},    {"+023+64", "5ICELAND", 26},
              {"-011+80", "5SVALBARD", -1},   {"-014+45", "5MIDDLE EAST", 176}};
  for (int r = 0; r < 6; r++) {
    EXPECT_STREQ(kWorldMap[r].start, rows[r].start);
    EXPECT_STREQ(kWorldMap[r].label, rows[r].label);
    if (rows[r].steps >= 0) {
      EXPECT_EQ(std::string(kWorldMap[r].path).size(), static_cast<size_t>(rows[r].steps)) << r;
    }
  }
  EXPECT_STREQ(kWorldMap[1].path, "RRERRRRUELLUHHLLREULLELLDGHDUFDEGRDRRLFDLLRGRRGGL");
  EXPECT_STREQ(kWorldMap[2].path, "GLFGRRREUULL");
  EXPECT_STREQ(kWorldMap[3].path, "RRFRERRREHLLLLLGHLLRFLLRFL");
  // England from 6W 50N: two steps east, then one north-east.
  WorldPath england;
  ASSERT_TRUE(DecodeWorldRecord(1, &england));
  EXPECT_EQ(england.points[0].x, 6);
  EXPECT_EQ(england.points[0].y, 50);
  EXPECT_EQ(england.points[2].x, 4);
  EXPECT_EQ(england.points[3].x, 3);
  EXPECT_EQ(england.points[3].y, 51);
  EXPECT_EQ(england.colorDigit, 5);
  EXPECT_EQ(england.name, "ENGLAND");
  // Europe starts at 31E.
  WorldPath europe;
  ASSERT_TRUE(DecodeWorldRecord(0, &europe));
  EXPECT_EQ(europe.points[0].x, -31);
}

TEST(MapData, EveryConstellationIsAClosedFigure) {
  for (int n = 1; n <= kConstellationCount; n++) {
    ConstellationPath c;
    ASSERT_TRUE(DecodeConstellation(n, &c)) << n;
    EXPECT_GE(c.labelX, 1);
    EXPECT_LE(c.labelX, 9);
    EXPECT_GE(c.labelY, 1);
    EXPECT_LE(c.labelY, 9);
    ASSERT_GE(c.points.size(), 4u);
    for (const MapPoint &p : c.points) {
      EXPECT_GE(p.y, 0) << kConstellationNames[n];
      EXPECT_LE(p.y, 180) << kConstellationNames[n];
    }
    // Andromeda, as the program has always had it, leaves its last edges to
    // its neighbours; every other figure (Serpens has two) ends where it
    // began, a whole turn round the sky apart at most.
    if (n == 1) continue;
    size_t begin = 0;
    for (size_t i = 1; i <= c.points.size(); i++) {
      // A figure ends where the pen lifts, or at the end.
      if (i < c.points.size() && (c.points[i].draw || !c.points[i - 1].draw)) continue;
      const MapPoint &first = c.points[begin], &last = c.points[i - 1];
      EXPECT_EQ(((last.x - first.x) % 360 + 360) % 360, 0) << kConstellationNames[n];
      EXPECT_EQ(last.y, first.y) << kConstellationNames[n];
      // The next figure starts where the blank moves end.
      while (i < c.points.size() && !c.points[i].draw) i++;
      begin = i - 1;
    }
  }
  ConstellationPath c;
  EXPECT_FALSE(DecodeConstellation(0, &c));
  EXPECT_FALSE(DecodeConstellation(89, &c));
}

TEST(MapData, AndromedaAsTheProgramHasAlwaysHadIt) {
  EXPECT_STREQ(kConstellations[1],
               "550210+51DDd3r8d2Rr7d2Rr3Dd5l2d3r10uru6rUu2Rr2ur4u2RrUUu3Ll7d2l3DdLl5d");
  ConstellationPath c;
  ASSERT_TRUE(DecodeConstellation(1, &c));
  // Start 02h10: x = 360 - (30 + 10); declination +51: co-declination 39.
  EXPECT_EQ(c.points[0].x, 320);
  EXPECT_EQ(c.points[0].y, 39);
  // "DD": down to the grid line at 40 (one degree), then a whole grid step.
  EXPECT_EQ(c.points[1].y, 40);
  EXPECT_EQ(c.points[11].y, 50);
  EXPECT_EQ(c.points[11].x, 320);
  // "d3r8d2R": on to (328, 53), (328, 55), then across to the line at 330.
  EXPECT_EQ(c.points[14].y, 53);
  EXPECT_EQ(c.points[22].x, 328);
  EXPECT_EQ(c.points[24].y, 55);
  EXPECT_EQ(c.points[26].x, 330);
  // Worked through to the end, the walk stops at (355, 42): RA 0h20m, +48.
  EXPECT_EQ(c.points.back().x, 355);
  EXPECT_EQ(c.points.back().y, 42);
  EXPECT_EQ(c.labelX, 5);
  EXPECT_EQ(c.labelY, 5);
}

TEST(MapData, ConstellationNames) {
  EXPECT_STREQ(kConstellationNames[1], "And");
  EXPECT_STREQ(kConstellationNames[4], "Aqu");
  EXPECT_STREQ(kConstellationNames[76], "Ser");
  EXPECT_STREQ(kConstellationNames[86], "Vir");
  EXPECT_STREQ(kConstellationNames[87], "Vol");
  EXPECT_STREQ(kConstellationNames[88], "Vul");
}

}  // namespace
