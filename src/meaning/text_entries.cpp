// The interpretation text file format.
#include "meaning/text_entries.h"

#include <cstdio>

namespace {

constexpr char kFileMark = '@';
constexpr char kEntryMark = '&';
constexpr int kChunkEnd = 10;  // codes up to this (line feed, tab) end a chunk

// Reads the contents byte by byte; -1 at the end.
class Bytes {
 public:
  explicit Bytes(const std::string &s) : s_(s) {}
  int Next() { return at_ < s_.size() ? static_cast<unsigned char>(s_[at_++]) : -1; }
  int Peek() const { return at_ < s_.size() ? static_cast<unsigned char>(s_[at_]) : -1; }

 private:
  const std::string &s_;
  size_t at_ = 0;
};

// A key: two characters read as a decimal number that may start with blanks
// (" 5", "05", "5 "); what is not a digit ends it. -1 when the file ends.
int ReadKey(Bytes &in) {
  int c1 = in.Next();
  if (c1 < 0) return -1;
  int c2 = in.Next();
  if (c2 < 0) return -1;
  int value = 0;
  bool digits = false;
  for (int c : {c1, c2}) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      digits = true;
    } else if (c == ' ' && !digits) {
      continue;
    } else {
      break;
    }
  }
  return value;
}

}  // namespace

TextEntry findTextEntry(const std::string &contents, int key1, int key2) {
  TextEntry entry;
  Bytes in(contents);
  int first = in.Next();
  entry.firstCharacter = first;
  if (first < 0) {
    entry.status = TextFileStatus::kEmpty;
    return entry;
  }
  if (first != kFileMark) {
    entry.status = TextFileStatus::kNotText;
    return entry;
  }
  // Find "&" key1 ... key2.
  for (;;) {
    int c;
    do c = in.Next();
    while (c >= 0 && c != kEntryMark);
    if (c < 0) return entry;
    int k1 = ReadKey(in);
    if (k1 < 0) return entry;
    if (k1 != key1) continue;
    while (in.Peek() >= 0 && in.Peek() <= ' ') in.Next();
    int k2 = ReadKey(in);
    if (k2 < 0) return entry;
    if (k2 == key2) break;
  }
  entry.found = true;
  // Blanks after the keys too: the text starts at its first letter.
  while (in.Peek() >= 0 && in.Peek() <= ' ') in.Next();
  for (;;) {
    while (in.Peek() >= 0 && in.Peek() <= kChunkEnd) in.Next();
    if (in.Peek() < 0 || in.Peek() == kEntryMark) break;
    // A chunk is a whole line, however long: cut anywhere else, the wrapper
    // would join its pieces with a blank inside a word.
    std::string chunk;
    for (;;) {
      int c = in.Peek();
      if (c < 0 || c <= kChunkEnd || c == kEntryMark) break;
      in.Next();
      if (c < ' ' || c == 127) continue;  // CR, ESC and the like are left out
      chunk += static_cast<char>(c);
    }
    if (!chunk.empty()) entry.chunks.push_back(chunk);
  }
  return entry;
}

std::string objectTextFile(int obj, const char *suffix) {
  char name[32];
  std::snprintf(name, sizeof name, "pl%02d%s.dat", obj, suffix ? suffix : "");
  return name;
}

std::string houseTextFile(int house) { return "house" + std::to_string(house) + ".dat"; }
