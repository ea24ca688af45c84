// Drawings made in the test process into a back end's file, for tests that
// check the exact text or records a back end writes.
#pragma once

#include <functional>
#include <string>

// One drawing and the text the back end must write for it.
struct DrawingCase {
  const char *id;
  std::function<void()> draw;
  const char *expected;  // worked by hand from the format's rules
};

// What draw and then finish write to the graphics device's file (a
// temporary file open for update, its opening already written); the file is
// closed and the device cleared afterwards.
std::string WrittenAfterOpening(const std::function<void()> &draw,
                                const std::function<void()> &finish);
