// The graphics entry.
#pragma once

// Draws the current chart as graphics; 0 when it could not.
int GraphicsMain();
