// The information tables: signs and houses, objects and stars, aspects,
// constellations and solar-system data. Each is computed into a plain table,
// then printed through the text printer in the colours of the tables.
#pragma once

#include "app/listing_results.h"

// _HO first marks the house cusp objects and the uranian bodies restricted
// when _C or _u is off (a lasting change, as every pass makes it); with _U
// it prepares the current chart's moment and places the stars.
ObjectTable ComputeObjectTable();
SignTable ComputeSignTable();
AspectTable ComputeAspectTable();
ConstellationTable ComputeConstellations();
SolarSystemTable ComputeSolarSystem();

void PrintObjectTable(const ObjectTable &table);
void PrintSignTable(const SignTable &table);
void PrintAspectTable(const AspectTable &table);
void PrintConstellations(const ConstellationTable &table);
void PrintSolarSystem(const SolarSystemTable &table);

// Compute and print, as the information dispatcher calls them.
void ShowObjectTable();
void ShowSignTable();
void ShowAspectTable();
void ShowConstellations();
void ShowSolarSystem();
