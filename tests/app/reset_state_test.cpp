// ResetAllState: after switches, a chart pass and a cast have written every
// kind of record, one reset gives back exactly the state of a fresh start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/aspect_grid.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/houses.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/command_files.h"
#include "app/main_loop.h"
#include "app/reset_state.h"
#include "app/switches.h"
#include "meaning/meanings_table.h"
#include "graphics/engine/themed_drawings.h"

namespace {

struct Record {
  const char *name;
  const void *address;
  size_t size;
};

#define RECORD(x) Record{#x, &(x), sizeof(x)}

// Every record of the program that outlives a pass.
std::vector<Record> AllRecords() {
  return {RECORD(us), RECORD(is), RECORD(cp0), RECORD(cp1), RECORD(cp2),
          RECORD(spaceXYZ), RECORD(restrictObject), RECORD(restrictTransit),
          RECORD(forcedPosition), RECORD(starDisplayOrder), RECORD(polarState), RECORD(cm),
          RECORD(grid), RECORD(orbitalElements), RECORD(objectName), RECORD(objectMeaning),
          RECORD(signRuler), RECORD(aspectAbbrev), RECORD(aspectAngle), RECORD(aspectOrb),
          RECORD(aspectInfluence), RECORD(aspectColor), RECORD(objectRule),
          RECORD(objectCoRule), RECORD(objectExalt), RECORD(objectMaxOrb),
          RECORD(objectOrbAdd), RECORD(objectInfluence), RECORD(transitInfluence),
          RECORD(houseInfluence), RECORD(generalColor), RECORD(rainbowColor),
          RECORD(elementColor), RECORD(starColor), RECORD(objectColor),
          RECORD(starDesignation), RECORD(starMagnitude), RECORD(macroText),
          RECORD(signAdjective), RECORD(signVerb), RECORD(housePhrase), RECORD(aspectPhrase),
          RECORD(aspectStatement)};
}

// The chart records field by field (their padding bytes are not copied by
// assignment), then every other record's bytes.
std::vector<std::string> Snapshot() {
  std::vector<std::string> bytes;
  for (const ChartInfo &ci : ciChart) {
    std::string fields;
    for (double v : {double(ci.month), double(ci.day), double(ci.year), ci.time, ci.daylight,
                     ci.zone, ci.longitude, ci.latitude})
      fields.append(reinterpret_cast<const char *>(&v), sizeof v);
    fields += std::string(ci.name) + '\0' + ci.place;
    bytes.push_back(fields);
  }
  for (const Record &r : AllRecords())
    bytes.emplace_back(static_cast<const char *>(r.address), r.size);
  return bytes;
}

int ApplyLine(const char *text) {
  std::vector<char> line(text, text + std::strlen(text) + 1);
  char *argv[kMaxLineWords];
  int argc = SplitCommandLine(line.data(), argv);
  return ApplySwitches(argc, argv);
}

// One chart pass with the switches of a line, its output dropped.
void Pass(const char *line) {
  us.noExit = true;
  is.argStringsInPlace = false;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ApplyLine(line), 1) << line;
  RunChartPass();
  testing::internal::GetCapturedStdout();
}

TEST(ResetAllState, GivesBackTheStartAfterSwitchesAPassAndACast) {
  ResetAllState();
  const std::vector<std::string> fresh = Snapshot();

  us.noExit = true;
  is.argStringsInPlace = false;
  // Forced position, orbs, influences, colours, a macro, restrictions, the
  // house system, the files off (object 17 becomes the south node), a phrase
  // and an element record; then a pass, a cast and the grid.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ApplyLine("-F 5 3 10.30 -YAo 1 3 1.5 2.5 3.5 -Yj 1 1 31 -YkA 1 2 Red Green"), 1);
  EXPECT_EQ(ApplyLine("-M0 7 \"-v -a\" -R Sun -c 3 -b -YIa 1 bold -C -u -U"), 1);
  EXPECT_EQ(ApplyLine("-YE 5 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"), 1);
  EXPECT_EQ(ApplyLine("-qa 8 20 1995 22:30 5 122W20 47N36 -a"), 1);
  RunChartPass();
  castChart(castOptionsOf(us, is));
  buildChartGrid(gridOptionsOf(us, is));
  testing::internal::GetCapturedStdout();
  EXPECT_NE(forcedPosition[5], 0.0);
  EXPECT_STREQ(objectName[oLilith], "S.Node");
  EXPECT_NE(grid, nullptr);

  ResetAllState();
  const std::vector<std::string> reset = Snapshot();
  const std::vector<Record> records = AllRecords();
  ASSERT_EQ(reset.size(), kChartRecordCount + records.size());
  for (int k = 0; k < kChartRecordCount; k++)
    EXPECT_TRUE(reset[k] == fresh[k]) << "ciChart[" << k << "] differs after the reset";
  for (size_t k = 0; k < records.size(); k++)
    EXPECT_TRUE(reset[kChartRecordCount + k] == fresh[kChartRecordCount + k])
        << records[k].name << " differs after the reset";

  // Object 17 keeps its own name when the files are turned off, the state
  // is reset, and a chart is cast with the files on.
  EXPECT_STREQ(objectName[oLilith], "Lilith");
  Pass("-b -qa 8 20 1995 22:30 5 122W20 47N36");
  EXPECT_STREQ(objectName[oLilith], "S.Node");
  ResetAllState();
  Pass("-qa 8 20 1995 22:30 5 122W20 47N36");
  EXPECT_STREQ(objectName[oLilith], "Lilith");
  ResetAllState();
}

// The themed look is a setting like the others: a program that runs passes
// one after another (the Python module) draws the classic look again after
// the reset.
TEST(ResetAllState, ForgetsTheTheme) {
  ResetAllState();
  EXPECT_EQ(ApplyLine("--theme dark"), 1);
  EXPECT_EQ(themedOutput.theme, "dark");
  ResetAllState();
  EXPECT_EQ(themedOutput.theme, "");
}

}  // namespace
