// The back ends' description of themselves to the engine.
#pragma once

// Installs the file back ends and the screen as the engine's outputs
// (graphics/engine/graphics_outputs.h).
void InstallGraphicsOutputs();
