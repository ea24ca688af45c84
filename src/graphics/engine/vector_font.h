// The vector font: one string per character code 32..255 in the IBM PC code
// page 437 layout. Each character starts at the top-left corner of a 6 x 8
// cell; an empty string draws nothing but still takes its cell.
#pragma once

extern const char *const kVectorFont[224];  // entry = code - 32
