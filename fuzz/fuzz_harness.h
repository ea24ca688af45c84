// What the fuzz targets share: a private empty working directory (emptied
// after every input and removed at exit), no data-directory variables, empty
// standard input, output thrown away, and program state reset before each
// input as at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Sets up the working directory, environment and standard streams; call
// from LLVMFuzzerInitialize.
void FuzzInitialize();
// Resets every record the switches and passes change, with exiting
// disallowed and no page pause.
void FuzzResetState();
// Removes everything an input left in the working directory.
void FuzzCleanWorkDir();
// The input as text that names no path and never reads the terminal: false
// when the input asks for the terminal ("tty"); "/" becomes "-".
bool FuzzText(const uint8_t *data, size_t size, std::string *text);
// Every longitude and cusp of the current positions finite in [0, 360);
// aborts (a finding) otherwise.
void FuzzCheckPositions();
