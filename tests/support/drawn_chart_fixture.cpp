/*
 * Builds a known program state for each test, casts a chart in the test process and draws it to a
 * file that is read back as pixels. The chart and switches travel through the program's globals,
 * so Draw uses what SetUp or the latest SetChart left there.
 */
#include "support/drawn_chart_fixture.h"

#include <filesystem>

#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "app/reset_state.h"
#include "graphics/engine/device.h"
#include "graphics/engine/graphics_main.h"
#include "support/run_binary.h"

void DrawnChartTest::SetUp() {
  ResetAllState();
  SetObjectColors();
  ApplyRestrictionDefaults();
  us.noExit = true;  // errors come back here instead of ending the test
  dir_ = MakeTempDir();
  SetChart(8, 20, 1995);
}

void DrawnChartTest::TearDown() {
  std::filesystem::remove_all(dir_);
  gd = GraphicsDevice{};
}

void DrawnChartTest::SetChart(int month, int day, int year) {
  ciChart[kCurrentChart] = MakeChartInfo(month, day, year, 22.30, 0.0, 5.0, 122.20, 47.36);
  castChart(castOptionsOf(us, is));
  // Copied after the cast, so both slots hold the same chart.
  ciChart[kMainChart] = ciChart[kCurrentChart];
  jdUt_ = kDaysPerCentury * cm.t + kJulianEpoch1900;
}

Picture DrawnChartTest::Draw(const std::string &name, bool direct) {
  path_ = dir_ + "/" + name;
  us.bitmapOutput = true;
  // path_ is a member, so this pointer stays valid after Draw returns, until path_ is assigned
  // again.
  us.graphicsFileName = path_.c_str();
  testing::internal::CaptureStderr();
  const int ok = direct ? WriteGraphicsFile() : GraphicsMain();
  err_ = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ok, 1) << err_;
  return ReadPicture(path_);
}
