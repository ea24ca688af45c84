// The chart objects: their numbers and the ranges they fall in. Objects
// 0..41 have attributes (rulership, orbs, influence); 42..115 are the fixed
// stars.
#pragma once

constexpr int kObjectCount = 116;      // objects 0..115
constexpr int kLastObject = 115;
constexpr int kLastPlanetLike = 41;    // objects 0..41 have attributes, 42.. are stars
constexpr int kFirstStar = 42;
constexpr int kStarCount = 74;

// Indices of objects that other code names directly.
enum ObjectIndex {
  oEarth = 0, oSun = 1, oMoon = 2, oMercury = 3, oVenus = 4, oMars = 5,
  oJupiter = 6, oSaturn = 7, oUranus = 8, oNeptune = 9, oPluto = 10,
  oChiron = 11, oCeres = 12, oPallas = 13, oJuno = 14, oVesta = 15,
  oNode = 16, oLilith = 17, oFortune = 18, oVertex = 19, oEastPoint = 20,
  oAscendant = 21, oNadir = 24, oDescendant = 27, oMidheaven = 30,
  oFirstCusp = 21, oLastCusp = 32,
  oFirstUranian = 33, oLastUranian = 41,
};

// Objects 21..32: the twelve house cusps, cusp h being object 20 + h.
constexpr bool isHouseCusp(int obj) { return obj >= oFirstCusp && obj <= oLastCusp; }
// The four angles among the cusps: Ascendant, Nadir, Descendant, Midheaven.
constexpr bool isAngle(int obj) { return isHouseCusp(obj) && obj % 3 == 0; }
// The eight cusps that are not angles.
constexpr bool isMinorCusp(int obj) { return isHouseCusp(obj) && obj % 3 != 0; }
// Objects 18..32: Part of Fortune, Vertex, East Point and the cusps, points
// computed from the chart's frame, with no latitude or motion of their own.
constexpr bool isComputedPoint(int obj) { return obj >= oFortune && obj <= oLastCusp; }
// Objects 33..41: the uranian bodies.
constexpr bool isUranian(int obj) { return obj >= oFirstUranian && obj <= oLastUranian; }
// Objects 42..115: the fixed stars.
constexpr bool isStar(int obj) { return obj >= kFirstStar; }
// Object of the cusp of house 1..12, and the house of a cusp object.
constexpr int cuspObject(int house) { return oFirstCusp - 1 + house; }
constexpr int cuspHouse(int obj) { return obj - (oFirstCusp - 1); }
