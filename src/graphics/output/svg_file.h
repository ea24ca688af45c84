// SVG output: the chart as an SVG 1.1 drawing, written as it is drawn.
// Chart units are scaled by 10 in the file and the view box divides them
// again, so the picture is W x H pixels.
#pragma once

#include <string>

#include "graphics/engine/device.h"

extern const DeviceBackEnd kSvgBackEnd;

// The factor between chart units and the numbers written.
constexpr int kSvgScale = 10;

// Writes the XML declaration and the root element, and scales the working
// size and glyph scale of the device by 10.
void BeginSvg();
// Writes what is pending and closes the root element.
void FinishSvg();
// s as XML character data in UTF-8: the markup characters as entities,
// control characters (which XML 1.0 forbids) as U+FFFD.
std::string SvgText(const char *s);
