// The application's commands for the keys of the chart window.
#pragma once

// Installs them (graphics/output/screen_commands.h).
void InstallScreenCommands();
