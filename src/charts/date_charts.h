// The charts of two dates: their difference in seven units (_rd) and the
// biorhythm around the days between them (_rb).
#pragma once

#include <vector>

// The difference of the two dates, line by line: years, months, weeks,
// days, hours, minutes, seconds.
struct DateDifference {
  double value[7];
};
DateDifference ComputeDateDifference(double days);

// One day of the biorhythm.
struct BiorhythmDay {
  int offset;        // days from the middle day, -h..h
  double cycle[3];   // physical, emotional, intellectual: sin(2 pi d / period) x 100
};
// The 2 (spanDays / 2) + 1 days around the whole day nearest to days.
std::vector<BiorhythmDay> ComputeBiorhythm(double days, int spanDays);

// Print the chart for relationship.dayDifference.
void PrintDateDifference();
void PrintBiorhythm();
