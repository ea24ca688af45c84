// The themed renderer: anti-aliased wheels, grids, maps and reports drawn
// with cairo from the plain records of graphics/drawing, into PNG, SVG or
// PDF, as a file or as bytes in memory.
#pragma once

#include <string>

#include "graphics/drawing/render_request.h"

namespace render {

// Render
// Given:    request  what to draw, the theme, the format and size (pixels
//                    for PNG, points for SVG and PDF; a report's pages are
//                    A4 or US Letter whatever the size), and the file
// Returned: bytes    the file's bytes when request.outputPath is "" (may be
//                    null otherwise)
//           (function) "" when done, else what went wrong
std::string Render(const drawing::RenderRequest &request, std::string *bytes);

}  // namespace render
