// The text astro-graph (_L, _L0): meridian, zenith, rising and setting
// longitudes of every shown object on a ladder of latitudes, and with _L0
// the latitudes where the lines cross.
#pragma once

void PrintAstroGraph();
