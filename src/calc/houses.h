// House systems: the twelve cusps and the house of a longitude.
#pragma once

// Polar state: 0 normal, 1 polar chart, 2 polar chart with the Ascendant turned.
extern int polarState;

// Fills cp0.cusp[1..12] (degrees [0, 360), sidereal offset included) for house
// system 0..14 from the moment in cm; may turn cm.ascendantDeg and
// cm.midheavenDeg in polar charts.
void computeHouses(int system);
// House 1..12 of a longitude in degrees, by cp0.cusp (reversed order in
// polar charts turned by _YH).
int houseOf(double lonDeg);
