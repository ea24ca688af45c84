// Passages of the interpretation text files, found by the data-file search
// and wrapped at interpretColumns without indent.
#pragma once

#include <string>
#include <vector>

struct TextPassage {
  bool ok = false;                 // the file was found and is in the format
  std::vector<std::string> lines;  // the entry's text wrapped; none when absent or empty
  std::string warning;             // why a file that exists gives nothing; "" none
};

// The entry (key1, key2) of the named file. A missing file gives nothing and
// no warning; a directory, an unreadable or empty file, or one without its
// leading "@" gives nothing and one warning naming it.
TextPassage readTextPassage(const char *fileName, int key1, int key2);
// readTextPassage printed, its warning through PrintWarning; returns ok.
bool PrintTextPassage(const char *fileName, int key1, int key2);
