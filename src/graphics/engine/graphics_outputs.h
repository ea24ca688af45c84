// The outputs the engine draws into, as the back ends describe them: the
// steps of writing a graphics file (open, choose the back end, begin, write
// each band, give up) and the chart window. The back ends install their
// description (InstallGraphicsOutputs, graphics/output/graphics_outputs.h);
// the engine includes none of them.
#pragma once

struct GraphicsOutputs {
  // Opens the file named by _Xo; false when file output is refused.
  bool (*openFile)();
  // Sets the back end of the open file's output kind.
  void (*chooseFileBackEnd)();
  // The format letter of the open bitmap file ('B', 'P', 'S', ...).
  char (*bitmapFormat)();
  // Writes what the file holds before the drawing; false when it cannot.
  bool (*beginFile)();
  // Writes the band just drawn, closing the file after the last; false
  // after a write failure (reported).
  bool (*writeBand)();
  // Throws away a file that is still open.
  void (*abandonFile)();
  // Shows the chart of a mode in the window and runs its key loop; 0 when
  // no window could be had (reported).
  int (*runScreen)(int mode);
  // Draws the chart of a mode in the themed look (--theme) into the file
  // named by _Xo; 0 when it could not (reported).
  int (*writeThemed)(int mode);
};

// Installs the outputs; returns the ones it replaces.
GraphicsOutputs SetGraphicsOutputs(const GraphicsOutputs &outputs);
