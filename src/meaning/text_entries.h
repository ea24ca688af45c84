// The interpretation text files (pl01.dat, pl01a.dat, house1.dat,
// stars.dat, ...): an "@" first, then entries, each "&" with two keys of two
// characters (" 5", "05" or "5 " all read 5) and its text up to the next "&"
// or the end of the file. This reads the contents of one file into the
// chunks of one entry; opening and printing are the callers'.
#pragma once

#include <string>
#include <vector>

enum class TextFileStatus {
  kRead,      // in the format (the entry may still be absent: no chunks)
  kEmpty,     // no character at all
  kNotText,   // the first character is not "@"
};

struct TextEntry {
  TextFileStatus status = TextFileStatus::kRead;
  int firstCharacter = -1;          // code of the first character (for the warning), -1 none
  bool found = false;               // an entry with both keys exists
  std::vector<std::string> chunks;  // its text: one piece per line, of any length
};

// The entry (key1, key2) of a file's contents. Control characters inside a
// line (carriage returns, escapes) are left out, so that a file's text can
// never drive the terminal.
TextEntry findTextEntry(const std::string &contents, int key1, int key2);

// The file names of the texts: "pl01.dat" .. "pl41.dat" for objects 1..41,
// with a suffix ("a", "t", "ta") before ".dat"; "house1.dat" .. "house12.dat".
std::string objectTextFile(int obj, const char *suffix);
std::string houseTextFile(int house);
constexpr char kStarTextFile[] = "stars.dat";
