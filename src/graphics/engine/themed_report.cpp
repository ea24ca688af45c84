// The report's records: tables from the computed positions and the natal
// report, the prose from the natal report as the program prints it.
#include "graphics/engine/themed_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/tables.h"
#include "charts/natal_report_chart.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "graphics/engine/themed_drawings.h"
#include "meaning/natal_report.h"
#include "text/formatting.h"

namespace {

// The report is built in one pass from two sources. Its wheel, and the object list of the
// positions table, come from the wheel record, which must be filled first; the cusps are read from
// the chart positions, and the aspects and influences from the computed natal report. The prose
// takes another route: the natal report is printed into memory as plain text, then sorted line by
// line into headings, column blocks and joined passages.
std::string Fixed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

// The letter is chosen from the sign before the sign is dropped, and zero counts as s: -75 minutes
// becomes a1°15′.
std::string Orb(int orbMin) {
  char buf[32];
  const int a = std::abs(orbMin);
  std::snprintf(buf, sizeof buf, "%c%d\u00b0%02d\u2032", orbMin < 0 ? 'a' : 's', a / 60, a % 60);
  return buf;
}

// What the natal report prints, in plain text.
std::string NatalReportText() {
  char *buffer = nullptr;
  size_t size = 0;
  // The memory stream sets buffer and size only on a flush or close, and the buffer must be freed
  // here, so the text is copied after fclose and before free. If the stream cannot be opened, the
  // empty text leads to a report without prose, not to a failure.
  FILE *stream = open_memstream(&buffer, &size);
  if (!stream) return std::string();
  {
    // These overrides last only to the end of this block, so the program's output no longer points
    // at the memory stream when it is closed.
    ScopedValue<FILE *> output(is.outputStream, stream);
    ScopedValue<int> plain(us.ansiLevel, 0);
    ScopedValue<int> pause(us.pageRows, 0);
    // The passages with the planets and the houses.
    ScopedValue<int> kind(us.interpretKind, us.interpretKind > 1 ? us.interpretKind : 2);
    PrintNatalReport();
    std::fflush(stream);
  }
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// A line of the report's own columns (the aspect lines, the powers, the
// headings of each passage) rather than the passages' prose.
bool ColumnLine(const std::string &line) {
  return line.find("  ") != std::string::npos || line.find(" - ") != std::string::npos ||
         (!line.empty() && line.back() == ':') || line.find(" House.") != std::string::npos;
}

// The natal report's text as paragraphs: its headings, its column lines
// (kept as they are, in a fixed-width font) and the passages' lines joined.
void AddProse(const std::string &text, std::vector<drawing::ReportParagraph> *out) {
  drawing::ReportParagraph prose, columns;
  columns.mono = true;
  // Only the text is cleared, so columns stays mono for its next block. Each branch below flushes
  // the other paragraph before adding to its own, which keeps the output in the order of the
  // lines.
  auto flush = [&](drawing::ReportParagraph *p) {
    if (!p->text.empty()) out->push_back(*p);
    p->text.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t stars = line.find("******");
    if (stars != std::string::npos) {
      flush(&prose);
      flush(&columns);
      std::string title = line.substr(stars + 6);
      // Without closing stars, find gives npos and the rest of the line is the title; "****** Sun
      // ******" gives "Sun" once trimmed.
      title = title.substr(0, title.find("******"));
      while (!title.empty() && title.front() == ' ') title.erase(0, 1);
      while (!title.empty() && title.back() == ' ') title.pop_back();
      drawing::ReportParagraph heading;
      heading.heading = true;
      heading.text = title;
      out->push_back(heading);
      continue;
    }
    if (line.empty()) {
      flush(&prose);
      flush(&columns);
      continue;
    }
    if (ColumnLine(line)) {
      flush(&prose);
      columns.text += (columns.text.empty() ? "" : "\n") + line;
    } else {
      flush(&columns);
      prose.text += (prose.text.empty() ? "" : " ") + line;
    }
  }
  flush(&prose);
  flush(&columns);
}

}  // namespace

// The output is reset first, so on failure the caller holds a partly filled document: the title is
// set, but there are no tables and no prose.
bool ThemedReport(drawing::ReportDocument *out) {
  *out = drawing::ReportDocument{};
  const ChartInfo &ci = ciChart[kMainChart];
  out->title = ci.name && *ci.name ? std::string("Natal chart of ") + ci.name : "Natal chart";
  if (!ThemedWheel(false, &out->wheel)) return false;
  out->chartData = out->wheel.infoLines;
  out->chartData.push_back(std::string(houseSystemName[us.houseSystem]) + " houses, " +
                           (us.sidereal ? "sidereal" : "tropical") + " zodiac");
  NatalReport report;
  if (!computeNatalReport(&report)) return false;

  drawing::ReportTable positions;
  positions.heading = "Positions";
  positions.columns = {"Object", "Position", "Motion", "Latitude", "House"};
  for (const drawing::RingObject &o : out->wheel.rings[0].objects) {
    positions.rows.push_back({objectName[o.object] ? objectName[o.object] : "",
                              FormatZodiac(cp0.longitude[o.object]),
                              o.retrograde ? "retrograde" : "",
                              isComputedPoint(o.object) ? "" : FormatSignedAngle(cp0.latitude[o.object]),
                              std::to_string(o.house)});
  }
  out->tables.push_back(positions);

  drawing::ReportTable cusps;
  cusps.heading = "House cusps";
  cusps.columns = {"House", "Cusp", "House", "Cusp"};
  for (int h = 1; h <= 6; h++)
    cusps.rows.push_back({std::to_string(h), FormatZodiac(cp0.cusp[h]), std::to_string(h + 6),
                          FormatZodiac(cp0.cusp[h + 6])});
  out->tables.push_back(cusps);

  drawing::ReportTable aspects;
  aspects.heading = "Aspects";
  aspects.columns = {"Object", "Aspect", "Object", "Orb", "Power"};
  // An aspect listed under both its objects gives one row, since only the lower object number
  // passes the test: 1 with 4 is kept, 4 with 1 is dropped.
  for (const ReportObject &o : report.objects)
    for (const ReportAspect &a : o.aspects)
      if (o.obj < a.other)
        aspects.rows.push_back({objectName[o.obj], aspectName[a.aspect], objectName[a.other],
                                Orb(a.orbMin), Fixed(a.power)});
  out->tables.push_back(aspects);

  drawing::ReportTable influences;
  influences.heading = "Influences";
  influences.columns = {"Object", "Sign", "House", "Position power", "Total power"};
  for (const ReportObject &o : report.objects)
    influences.rows.push_back({objectName[o.obj], signName[o.sign], std::to_string(o.house),
                               Fixed(o.positionPower), Fixed(o.totalPower)});
  out->tables.push_back(influences);

  AddProse(NatalReportText(), &out->prose);
  return true;
}
