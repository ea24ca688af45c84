// The declination the searches compare, worked out from the ephemeris
// library's own positions.
#pragma once

// The library's apparent geocentric ecliptic longitude and latitude of body
// (an SE_ body number) at jdUt (Julian day, UT), turned to the equator by
// the fixed obliquity of the program's declinations (0.4092062118580066
// radians): the declination, degrees.
double LibraryDeclination(double jdUt, int body);
