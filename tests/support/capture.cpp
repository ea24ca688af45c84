/*
 * Swaps is.outputStream for an in-memory stream while a callback runs, and cuts text into lines.
 */
#include "support/capture.h"

#include <cstdio>
#include <cstdlib>

#include "core/settings.h"

std::string Capture(const std::function<void()> &fn) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  FILE *saved = is.outputStream;
  is.outputStream = stream;
  fn();
  // Closing flushes the stream and settles buffer and size, so both are read only after it.
  std::fclose(stream);
  is.outputStream = saved;
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over the newline: "a\n\nb\n" gives "a", "" and "b".
    start = end + 1;
  }
  return lines;
}
