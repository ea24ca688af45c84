// The month and year calendars (_K, _Ky) of the main chart's date.
#pragma once

#include "calc/calendar.h"

void PrintMonthCalendar();
void PrintYearCalendar();
