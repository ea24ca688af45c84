/*
 * Hands the engine one table of output functions, filled by position, so their order must match
 * the members of GraphicsOutputs.
 */
#include "graphics/output/graphics_outputs.h"

#include "graphics/engine/graphics_outputs.h"
#include "graphics/output/graphics_file.h"
#include "graphics/output/screen_display.h"
#include "graphics/output/themed_file.h"

void InstallGraphicsOutputs() {
  SetGraphicsOutputs(GraphicsOutputs{OpenGraphicsFile, ChooseFileBackEnd, BitmapFileFormat,
                                     BeginFileDrawing, FinishOutput, AbandonGraphicsFile,
                                     RunScreenGraphics, WriteThemedGraphics});
}
