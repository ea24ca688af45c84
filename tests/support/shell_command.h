// Other programs (file readers, converters) run by the shell inside a test.
#pragma once

#include <string>

// What the shell command run in the directory dir writes to standard output
// and standard error.
std::string Shell(const std::string &dir, const std::string &command);
