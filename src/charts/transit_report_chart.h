// Prints the transit interpretation report (_I with a kind letter under
// _rt or _yt).
#pragma once

void PrintTransitReport();
