// PostScript output: a stroke graphic written as the chart is drawn, either
// encapsulated (_Xp) or as a complete page (_Xp0). Chart units are scaled by
// 11 and the page transform divides them again, so one unit is one point.
#pragma once

#include <string>

#include "graphics/engine/device.h"

extern const DeviceBackEnd kPostScriptBackEnd;

// The factor between chart units and the numbers written.
constexpr int kPostScriptScale = 11;

// Writes the header, the prolog and the page transform to the open file,
// and scales the working size and glyph scale of the device by 11.
void BeginPostScript();
// Strokes what is pending and writes the trailer.
void FinishPostScript();
// s as the inside of a PostScript string: backslash and parentheses
// escaped, control characters and characters the standard encoding lacks
// written as '?'.
std::string PostScriptString(const char *s);
