// What to draw, in which look, at which size, into which file: one request
// to the themed renderer.
#pragma once

#include <string>

#include "graphics/drawing/chart_drawing.h"

namespace drawing {

enum class ImageFormat { kPng, kSvg, kPdf };
enum class DrawingKind { kWheel, kGrid, kMap, kReport };

// The format a file name's ending asks for (.png, .svg, .pdf, any case);
// false for any other ending.
bool FormatOfFileName(const std::string &name, ImageFormat *format);

struct RenderRequest {
  DrawingKind kind = DrawingKind::kWheel;
  std::string theme = "light";
  ImageFormat format = ImageFormat::kPng;
  int widthPx = 800, heightPx = 800;  // the picture; points for SVG and PDF
  std::string outputPath;             // "" gives the bytes back instead
  WheelDrawing wheel;
  GridDrawing grid;
  MapDrawing map;
  ReportDocument report;
};

}  // namespace drawing

namespace drawing {
// The themes the renderer knows, in the order the help lists them.
constexpr const char *kThemeNames[] = {"light", "dark", "contrast"};
}  // namespace drawing
