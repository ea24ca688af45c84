// Fuzz target: the interpretation text file reader and the word wrapper.
// The first byte picks the line width, the next two the keys; the rest is the
// file. Every chunk must be non-empty, one line of the file (no longer than
// it) and free of control characters; every wrapped line must fit its width (a word
// cut whole may run over by the rest of one UTF-8 character).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "meaning/paragraph.h"
#include "meaning/text_entries.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckLines(const std::vector<std::string> &lines, int columns) {
  for (const std::string &line : lines) Check(line.size() <= static_cast<size_t>(columns - 1 + 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  int columns = 20 + data[0] % 181;  // the interpretation width 20..200
  int key1 = data[1] % 100, key2 = data[2] % 100;
  std::string file(reinterpret_cast<const char *>(data + 3), size - 3);

  TextEntry entry = findTextEntry(file, key1, key2);
  Paragraph text(columns, 0);
  for (const std::string &chunk : entry.chunks) {
    Check(!chunk.empty() && chunk.size() <= file.size());
    for (char c : chunk) Check(static_cast<unsigned char>(c) >= ' ' && c != '\x7f');
    text.Add(chunk);
  }
  text.End();
  CheckLines(text.lines(), columns);

  // The sentence wrapper on the file's lines as pieces, indented by two.
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at; (at = file.find('\n', start)) != std::string::npos; start = at + 1)
    pieces.push_back(file.substr(start, at - start));
  pieces.push_back(file.substr(start));
  CheckLines(WrapPieces(pieces, columns, 2), columns);
  return 0;
}
