// The page's files (HTML, CSS, JavaScript), built into the program from
// web/ so the server reads no file for them and serves no other.
#pragma once

#include <cstddef>
#include <string>

struct WebFile {
  const char *path;         // "/index.html"
  const char *contentType;
  const char *bytes;
  size_t size;
};

// The file served at path, or nullptr.
const WebFile *FindWebFile(const std::string &path);
