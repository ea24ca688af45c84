// The packed sexagesimal notation of times, zones and coordinates (H.MM,
// D.MM: the two digits after the point are minutes).
#pragma once

// 0 for 0, 1 for positive, -1 for negative x.
double signum(double x);
// Packed H.MM (or D.MM) to decimal hours (degrees); the sign is kept.
double unpack(double packed);
// Decimal hours (degrees) to packed H.MM (D.MM); the sign is kept.
double pack(double decimal);
