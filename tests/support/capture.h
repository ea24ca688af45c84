// Catching the program's text output inside a test process.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs fn with the text output stream pointed at a string, returns the text.
std::string Capture(const std::function<void()> &fn);
// The lines of a text, without their newlines (a last line without one counts).
std::vector<std::string> Lines(const std::string &text);
