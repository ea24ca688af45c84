// Bytes that lie in one file written to a stream, in the kernel where it
// can copy them (copy_file_range, sendfile) so that they never pass through
// this process's memory: a search's workers leave their texts in files, and
// the program writes them out from there.
#pragma once

#include <cstddef>
#include <cstdio>

#include <sys/types.h>

// Writes size bytes of the file open as fd, from offset at, to out after
// what out holds already, as fwrite of them would. What out cannot take
// sets its error state as fwrite does. False, with the bytes read so far
// written, when fd holds fewer than at + size bytes or cannot be read.
bool WriteFileRange(FILE *out, int fd, off_t at, size_t size);
