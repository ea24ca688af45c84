// Windows metafile output (_XM): a placeable metafile built in memory as
// the chart is drawn and written in one piece at the end. Chart units are
// scaled by 12 in the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "graphics/engine/device.h"

extern const DeviceBackEnd kMetafileBackEnd;

// The factor between chart units and the numbers written.
constexpr int kMetafileScale = 12;
// The largest metafile we build, bytes: a chart of the largest size with
// every object and aspect takes a small part of it.
constexpr long kMetafileLimitBytes = 64L * 1024 * 1024;

// Scales the working size and glyph scale of the device by 12 and puts the
// headers and the table of pens, brushes and fonts into the buffer.
void BeginMetafile();
// Closes the record list and fills in the sizes; false when the buffer
// overflowed (the limit is in the message).
bool FinishMetafile();
// Writes the finished buffer.
void WriteMetafile(FILE *f);
// The buffer's words (for tests).
const std::vector<uint16_t> &MetafileWords();
