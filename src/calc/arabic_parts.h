// Arabic parts: sensitive points, each one chart position plus the
// difference of two others (Fortune = Ascendant + Moon - Sun and 176 more).
#pragma once

constexpr int kPartCount = 177;
constexpr double kPartInvalid = -360.0;  // position of a part not computed or not valid

// One entry of the fixed parts table. The formula holds three terms of three
// characters (T1, T2, T3; the part is T1 + T2 - T3), then 'F' when the part
// reverses at night (blank otherwise), then its kind: 'E' event, 'C'
// commodity, 'H' horary, 'h' or blank none.
struct ArabicPart {
  const char *name;
  const char *formula;  // 11 characters
};

// Parts 1..177 at index 0..176.
extern const ArabicPart arabicParts[kPartCount];

// One decoded term: its kind character and the number its two digits give
// (21 for the Ascendant when blank, 0 Fortune, -1 Spirit).
struct PartTerm {
  char kind;
  int number;
};
PartTerm decodePartTerm(const char *text);

// The positions of one chart's parts and the order they are shown in.
struct ArabicPartsResult {
  double positionDeg[kPartCount + 1];  // index 1..177; kPartInvalid when not valid
  int order[kPartCount];               // part numbers 1..177 in display order
};

// computeArabicParts
// Given:    cp0              the cast chart: longitudes, cusps, houses (degrees)
//           restrictObject   objects left out
//           us.partsCount    parts 1..partsCount are computed (1..177)
//           us.nightParts    -1 reverse all, 0 reverse 'F' parts with the Sun in
//                            houses 1..6, 1 never reverse
//           us.partsOrder    1 table order, 'z' position, 'n' name, 'f' formula
//           reversedFormulas  the formula order compares T1 T2 T3
//           us.includeCusps  restricted cusps invalidate parts only under _C
// Returned: the positions (degrees [0, 360)) and the display order.
// Notes:    Fortune and Spirit (parts 1 and 2) come first, so later parts that
//           refer to them find them computed; a part referring to an invalid
//           one is invalid too.
ArabicPartsResult computeArabicParts(bool reversedFormulas);
