// The drawing records to and from JSON through nlohmann-json.
#include "graphics/drawing/chart_drawing_json.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace drawing {

// Converts the drawing records and render requests to and from JSON, and picks an image format
// from a file name. The macros generate a converter pair for each type, and a record that holds
// others builds on their converters, so the inner types come first and RenderRequest last. On
// reading, a missing key takes the value of a default-constructed record. The enums travel as the
// strings listed, and an unknown string reads as the first entry of its list.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RingObject, object, lonDeg, retrograde, house, label)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChartRing, title, objects, cuspDeg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AspectLink, ringA, indexA, ringB, indexB, aspect,
                                                orbDeg, strength)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelDrawing, infoLines, rings, aspects, houseForm)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GridCell, row, column, aspect, orbDeg, midpointSign,
                                                midpointDeg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GridDrawing, infoLines, rows, columns, cells,
                                                comparison)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MapLine, object, angle, pieces)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MapDrawing, infoLines, lines, placeLonDeg,
                                                placeLatDeg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReportTable, heading, columns, rows)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReportParagraph, heading, mono, text)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReportDocument, title, chartData, wheel, tables,
                                                prose, letterPaper)

NLOHMANN_JSON_SERIALIZE_ENUM(ImageFormat, {{ImageFormat::kPng, "png"},
                                           {ImageFormat::kSvg, "svg"},
                                           {ImageFormat::kPdf, "pdf"}})
NLOHMANN_JSON_SERIALIZE_ENUM(DrawingKind, {{DrawingKind::kWheel, "wheel"},
                                           {DrawingKind::kGrid, "grid"},
                                           {DrawingKind::kMap, "map"},
                                           {DrawingKind::kReport, "report"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RenderRequest, kind, theme, format, widthPx,
                                                heightPx, outputPath, wheel, grid, map, report)

bool FormatOfFileName(const std::string &name, ImageFormat *format) {
  // Only the part after the last dot counts, in any case of letters: "chart.2.SVG" gives "svg".
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ending;
  for (size_t i = dot + 1; i < name.size(); i++)
    ending += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  // *format is written only on a match; an unknown or empty ending returns false and leaves it as
  // it was.
  if (ending == "png") *format = ImageFormat::kPng;
  else if (ending == "svg") *format = ImageFormat::kSvg;
  else if (ending == "pdf") *format = ImageFormat::kPdf;
  else return false;
  return true;
}

std::string RequestToJson(const RenderRequest &request) {
  // Texts of the chart (names, places) may hold any bytes: invalid UTF-8 is
  // replaced rather than refused.
  return nlohmann::json(request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Malformed text and values of the wrong type both make the library throw, and the catch turns
// that into false with the message in *error. The assignment happens only after the whole
// conversion, so a failure there leaves *request unchanged; on success *error is not touched.
bool RequestFromJson(const std::string &text, RenderRequest *request, std::string *error) {
  try {
    *request = nlohmann::json::parse(text).get<RenderRequest>();
  } catch (const std::exception &e) {
    *error = e.what();
    return false;
  }
  return true;
}

}  // namespace drawing
