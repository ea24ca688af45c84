// Graphic calendar: the days of the text calendar in boxes, weekends and the
// chart's own day coloured as there.
#include "graphics/engine/calendar_graphic.h"

#include <algorithm>
#include <string>

#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr char kTitle[] = "%s, %d";
constexpr char kDayPadded[] = "%2d";  // with the chart information on (_Xt)
constexpr char kDay[] = "%d";

constexpr int kWeekRowsOfYear = 6;
constexpr int kMarginUnits = 4;       // around the whole drawing, text-scale units
constexpr int kWeekendColor = 1;      // rainbow colours, as in the text calendar
constexpr int kHeaderColor = 3;
constexpr int kChartDayColor = 4;
constexpr int kGridColor = 5;
constexpr int kFullNameChars = 8;     // the full weekday name when more than this fit

// Centre of a text's capitals given its top: DrawText lowers by 5 and the
// capitals stand 7 high.
int TextY(int centreY, int k) { return centreY + 5 * k - 7 * k / 2; }

// The lowest text position at which the capitals (7 high under the top that
// DrawText puts 5 above the position) leave a blank row above a line at
// lineY.
int HeaderLowestY(int lineY, int k) { return lineY - k - 7 * k + 5 * k; }

// The title scale the rectangle gives room for, no larger than what lets the
// whole title fit between the outer grid lines. Scales are whole multiples
// of the text scale, so that every device draws the same picture.
int TitleScale(int width, int rowHeight, int textScale, int titleChars, int gridWidth) {
  const int w = width / textScale, h = rowHeight / textScale;
  int k = std::min(w / 54, (3 * h / 2 - 10) / 10) - 1;
  while (k > 1 && 6 * k * titleChars > gridWidth / textScale) k--;
  return std::max(k, 1) * textScale;
}

// The largest scale up to the glyph scale at which two digits and a small
// margin fit in a box.
int DayScale(int boxWidth, int boxHeight, int glyphScale, int textScale) {
  const int w = boxWidth / textScale, h = boxHeight / textScale;
  int k = glyphScale / textScale;
  while (k > 1 && (12 * k + 2 > w || 8 * k + 2 > h)) k--;
  return std::max(k, 1) * textScale;
}

std::string Title(const CalendarMonth &m) { return StringF(kTitle, monthName[m.month], m.year); }

void DrawPanel(const CalendarPanel &p, int chartMonth, int chartDay) {
  const int ts = gd.textScale, w = p.columnWidth, h = p.rowHeight;
  const int right = p.gridLeft + 7 * w, bottom = p.gridTop + p.rows * h;
  // The title over the top row and a half.
  SetDrawColor(gd.colors.foreground);
  {
    const int scale = gd.glyphScale;
    gd.glyphScale = p.titleScale;
    DrawText(Title(p.month).c_str(), (p.x0 + p.x1) / 2, TextY(p.y0 + 3 * h / 4, p.titleScale),
             kTextGlyphScale);
    gd.glyphScale = scale;
  }
  // The weekdays in the half row above the grid.
  SetDrawColor(gd.colors.rainbow[kHeaderColor]);
  // Three letters run into the next column's in a column narrower than
  // their cells; the letters stand clear of the grid's top line.
  const int fits = w / (6 * ts);
  const size_t letters = fits > kFullNameChars ? std::string::npos : fits < 3 ? 2 : 3;
  const int headerY = std::min(TextY(p.gridTop - h / 4, ts), HeaderLowestY(p.gridTop, ts));
  for (int c = 0; c < 7; c++) {
    const std::string name = std::string(dayName[c]).substr(0, letters);
    DrawText(name.c_str(), p.gridLeft + c * w + w / 2, headerY, 0);
  }
  SetDrawColor(gd.colors.rainbow[kGridColor]);
  for (int c = 0; c <= 7; c++) DrawLine(p.gridLeft + c * w, p.gridTop, p.gridLeft + c * w, bottom, 0);
  for (int r = 0; r <= p.rows; r++) DrawLine(p.gridLeft, p.gridTop + r * h, right, p.gridTop + r * h, 0);
  // The days.
  const int scale = gd.glyphScale;
  gd.glyphScale = p.dayScale;
  const int k = p.dayScale;
  for (const CalendarDayBox &b : p.days) {
    int color = gd.colors.frame;
    if (b.column == 0 || b.column == 6) color = gd.colors.rainbow[kWeekendColor];
    if (us.showLabels && p.month.month == chartMonth && b.day == chartDay)
      color = gd.colors.rainbow[kChartDayColor];
    SetDrawColor(color);
    const std::string text = StringF(us.showInfoPanel ? kDayPadded : kDay, b.day);
    if (us.modifiedChart)
      DrawText(text.c_str(), (b.x1 + b.x2 + 1) / 2, TextY((b.y1 + b.y2) / 2, k), kTextGlyphScale);
    else
      DrawText(text.c_str(), b.x1 + ts - k, b.y1 + ts,
               kTextLeft | kTextGlyphScale | kTextNotLowered);
  }
  gd.glyphScale = scale;
}

}  // namespace

CalendarPanel layoutCalendarMonth(const CalendarMonth &month, int x0, int y0, int x1, int y1,
                                  bool sixRows, int glyphScale, int textScale) {
  CalendarPanel p{};
  p.month = month;
  p.x0 = x0;
  p.y0 = y0;
  p.x1 = x1;
  p.y1 = y1;
  const int shown = static_cast<int>(month.days.size());
  p.rows = sixRows ? kWeekRowsOfYear : (shown + month.startColumn + 6) / 7;
  p.columnWidth = (x1 - x0) / 8;
  p.rowHeight = (y1 - y0) / (p.rows + 2);
  p.gridLeft = x0 + (x1 - x0 - 7 * p.columnWidth) / 2;
  p.gridTop = y0 + 2 * p.rowHeight;
  const int titleChars = static_cast<int>(Title(month).size());
  p.titleScale = TitleScale(x1 - x0, p.rowHeight, textScale, titleChars, 7 * p.columnWidth);
  p.dayScale = DayScale(p.columnWidth - 1, p.rowHeight - 1, glyphScale, textScale);
  int column = month.startColumn, row = 0;
  for (int day : month.days) {
    CalendarDayBox b;
    b.day = day;
    b.column = column;
    b.row = row;
    b.x1 = p.gridLeft + column * p.columnWidth + 1;
    b.y1 = p.gridTop + row * p.rowHeight + 1;
    b.x2 = b.x1 + p.columnWidth - 2;
    b.y2 = b.y1 + p.rowHeight - 2;
    p.days.push_back(b);
    if (++column == 7) {
      column = 0;
      row++;
    }
  }
  return p;
}

std::vector<CalendarPanel> layoutCalendar(int width, int height) {
  const ChartInfo &ci = ciChart[kMainChart];
  const int ts = gd.textScale, m = kMarginUnits * ts;
  const int left = m, top = m, w = width - 2 * m, h = height - 2 * m;
  std::vector<CalendarPanel> panels;
  if (ci.month < 1 || ci.month > 12) return panels;  // a chart of positions only has no date
  if (!us.charts.calendarYear) {
    panels.push_back(layoutCalendarMonth(ComputeCalendarMonth(ci.month, ci.year), left, top,
                                         left + w, top + h, false, gd.glyphScale, ts));
    return panels;
  }
  int columns = 3, rows = 4;
  if (2 * width < height) {
    columns = 2;
    rows = 6;
  } else if (3 * height < width) {
    columns = 6;
    rows = 2;
  } else if (height < width) {
    columns = 4;
    rows = 3;
  }
  const int pw = w / columns, ph = h / rows;
  const int mx = left + (w - columns * pw) / 2, my = top + (h - rows * ph) / 2;
  const std::vector<CalendarMonth> months = ComputeCalendarYear(ci.year);
  for (int i = 0; i < 12; i++) {
    const int x0 = mx + (i % columns) * pw, y0 = my + (i / columns) * ph;
    panels.push_back(layoutCalendarMonth(months[i], x0, y0, x0 + pw, y0 + ph, true,
                                         gd.glyphScale, ts));
  }
  return panels;
}

void DrawCalendarGraphic() {
  const ChartInfo &ci = ciChart[kMainChart];
  for (const CalendarPanel &p : layoutCalendar(gd.width, gd.height)) DrawPanel(p, ci.month, ci.day);
}
