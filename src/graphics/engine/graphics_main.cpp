// Graphics entry: graphic charts are not part of this build yet.
#include "graphics/engine/graphics_main.h"

#include "driver/text_output.h"

int GraphicsMain() {
  PrintError("Graphic charts are not available in this version.");
  return 0;
}
