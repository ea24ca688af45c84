// A test that casts the example chart in the test process and draws it into
// bitmap files of a temporary directory, read back by netpbm.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/picture_files.h"

class DrawnChartTest : public ::testing::Test {
 protected:
  // The settings as the program starts them, the objects' colours and
  // restrictions, the example chart cast as the main chart.
  void SetUp() override;
  // The directory removed, the graphics device cleared.
  void TearDown() override;
  // Casts the example chart's time and place on another date as the main
  // chart.
  void SetChart(int month, int day, int year);
  // Draws the chart with the switches set into the bitmap file name of the
  // directory and reads it back; direct skips the checks of the graphics
  // entry (the comparison charts). The drawing must succeed; what it wrote
  // to standard error is kept in err_.
  Picture Draw(const std::string &name, bool direct = false);

  std::string dir_;     // the test's temporary directory
  std::string path_;    // the file of the last Draw, named to the program
  std::string err_;     // standard error of the last Draw
  double jdUt_ = 0.0;   // the chart's moment, Julian day UT
};
