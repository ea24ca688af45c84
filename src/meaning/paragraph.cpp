// The word wrapper of the interpretation texts.
#include "meaning/paragraph.h"

namespace {

// A UTF-8 continuation byte: a hard break never falls before one.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

Paragraph::Paragraph(int columns, int indent)
    : columns_(columns < 4 ? 4 : columns), indent_(static_cast<size_t>(indent < 0 ? 0 : indent), ' ') {
  // The indent must leave room for at least one character of text per line.
  if (static_cast<int>(indent_.size()) > columns_ - 3) indent_.resize(columns_ - 3);
}

void Paragraph::Add(const std::string &piece) {
  if (!buffer_.empty()) buffer_ += ' ';
  buffer_ += piece;
  Break();
}

void Paragraph::Break() {
  const size_t last = static_cast<size_t>(columns_ - 1);  // position of the last blank that may break
  while (buffer_.size() >= last) {
    // A continuation line's own indent is no place to break: the first
    // blank that counts comes after it (and after the first character).
    size_t first = (lines_.empty() ? 0 : indent_.size()) + 1;
    size_t blank = buffer_.rfind(' ', last);
    if (blank != std::string::npos && blank >= first) {
      lines_.push_back(buffer_.substr(0, blank));
      buffer_ = indent_ + buffer_.substr(blank + 1);
      continue;
    }
    // A word longer than the line: broken after last characters, never
    // inside a UTF-8 character.
    size_t cut = last;
    while (cut > first && Continuation(buffer_[cut])) cut--;
    if (cut <= first) {
      // Bytes that are not UTF-8: at most the rest of one character more.
      cut = last;
      const size_t limit = last + 3;
      while (cut < buffer_.size() && cut < limit && Continuation(buffer_[cut])) cut++;
    }
    lines_.push_back(buffer_.substr(0, cut));
    buffer_ = indent_ + buffer_.substr(cut);
    if (buffer_.size() == indent_.size()) {
      buffer_.clear();
      break;
    }
  }
}

void Paragraph::End() {
  lines_.push_back(buffer_);
  buffer_.clear();
}

std::vector<std::string> WrapPieces(const std::vector<std::string> &pieces, int columns,
                                    int indent) {
  Paragraph p(columns, indent);
  for (const std::string &piece : pieces) p.Add(piece);
  p.End();
  return p.lines();
}
