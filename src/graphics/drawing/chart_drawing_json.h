// The drawing records as JSON: how the program hands a drawing to its
// drawing helper, and how another program may describe one.
#pragma once

#include <string>

#include "graphics/drawing/chart_drawing.h"
#include "graphics/drawing/render_request.h"

namespace drawing {

// One request with its drawing as a JSON text.
std::string RequestToJson(const RenderRequest &request);
// The request of a JSON text; false (and *error set) when the text is not
// a request.
bool RequestFromJson(const std::string &text, RenderRequest *request, std::string *error);

}  // namespace drawing
