// What the keys of the chart window ask of the application: a line of
// switches typed on the terminal, a macro, casting the charts again, the
// text charts and listings. The application installs its commands when it
// starts (ResetAllState); the screen calls nothing above it directly.
#pragma once

struct ScreenCommands {
  // Prompts on the terminal for a line of switches and applies it to the
  // current chart; true when every switch was accepted.
  bool (*applySwitchLine)();
  // Prints the help and information listings the switches applied ask for.
  void (*printInformation)();
  // Whether macro n (1..48) is defined, and running it.
  bool (*macroDefined)(int n);
  void (*runMacro)(int n);
  // Casts the current chart again from the main chart (a relationship chart
  // in a relationship mode); false when it could not be cast.
  bool (*recast)();
  // Reads the chart of the present moment into the current chart; false
  // when it could not (reported).
  bool (*loadNow)();
  // Prints the text charts the settings select.
  void (*printTextCharts)();
  // Prints the list of the window's keys.
  void (*printKeyHelp)();
};

// Installs the commands the screen uses; returns the ones it replaces.
ScreenCommands SetScreenCommands(const ScreenCommands &commands);
