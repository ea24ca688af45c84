// Pictures in the themed look (--theme) and the PDF report (--report): the
// program fills the drawing records and its drawing helper zenotar-render,
// which links cairo and pango, draws them into the file.
#pragma once

#include <string>

#include "graphics/drawing/render_request.h"

// Draws graphic chart mode `mode` of this pass in the chosen theme into the
// -Xo file; 0 when it could not (the error printed).
int WriteThemedGraphics(int mode);
// Writes the PDF report (--report) of this pass's chart; false after an
// error (reported).
bool WriteThemedReport();
// Hands the request to the drawing helper, the file's bytes into *bytes;
// "" when it drew, else why not.
std::string RunRenderHelper(const drawing::RenderRequest &request, std::string *bytes);
// A program that links the renderer itself (the Python module) draws in
// place of the helper: runner is called as RunRenderHelper would run it.
// Null (the start-up state) runs the helper. Returns the runner it replaces.
using RenderRunner = std::string (*)(const drawing::RenderRequest &request, std::string *bytes);
RenderRunner SetRenderRunner(RenderRunner runner);
