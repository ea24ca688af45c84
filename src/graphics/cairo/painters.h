// The painters of the themed renderer, each drawing one kind of picture on
// a cairo context of the given size.
#pragma once

#include <cairo.h>

#include "graphics/cairo/themes.h"
#include "graphics/drawing/chart_drawing.h"

namespace render {

void PaintWheel(cairo_t *cr, const drawing::WheelDrawing &d, const Theme &t, double width,
                double height);
void PaintGrid(cairo_t *cr, const drawing::GridDrawing &d, const Theme &t, double width,
               double height);
void PaintMap(cairo_t *cr, const drawing::MapDrawing &d, const Theme &t, double width,
              double height);
// The report's pages on a PDF surface of the paper's size.
void PaintReport(cairo_t *cr, const drawing::ReportDocument &d, const Theme &t, double width,
                 double height);

}  // namespace render
