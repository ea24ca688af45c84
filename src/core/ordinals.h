// The ordinal suffix of a house or position number, as the listings write
// it after the number: 1st, 2nd, 3rd, 4th .. 12th.
#pragma once

// "st", "nd" and "rd" for 1, 2 and 3; "th" for every other number.
inline const char *ordinalSuffix(int n) {
  switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}
