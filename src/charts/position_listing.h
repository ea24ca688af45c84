// The position listing (_v).
#pragma once

void PrintPositionListing();
