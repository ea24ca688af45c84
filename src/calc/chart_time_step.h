// Moving a chart's moment by whole units of time, as the animation and the
// time keys of the screen do.
#pragma once

#include "core/settings.h"

// Units of a time step.
enum TimeStepUnit {
  kStepSeconds = 1, kStepMinutes, kStepHours, kStepDays, kStepMonths, kStepYears,
  kStepDecades, kStepCenturies, kStepMillennia,
};

// stepChartTime
// Given:    ci     a chart record with a date (month 1..12) and a local clock
//                  time, packed H.MM
//           unit   TimeStepUnit 1..9; any other value steps days
//           count  signed number of units
// Returned: 1 with ci's month, day, year and time moved; 0 when the chart
//           has no date or the result leaves years -20000..20000 (ci is
//           then unchanged)
// Notes:    Minutes carry into hours, hours into days, days beyond the month
//           into the next month and months into years; a month step that
//           lands past the month's last day carries the excess days into
//           the next month (31 January + 1 month = 2 or 3 March).
int stepChartTime(ChartInfo *ci, int unit, int count);
