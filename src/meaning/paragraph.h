// The word wrapper of the interpretation texts: pieces of a paragraph are
// joined by one blank and broken into lines of fewer than `columns`
// characters at the last blank that fits. Sentences are indented by two on
// their continuation lines; text from the user's files is not.
#pragma once

#include <string>
#include <vector>

class Paragraph {
 public:
  // columns is interpretColumns; indent the blanks a continuation line
  // starts with (2 for sentences, 0 for file text).
  Paragraph(int columns, int indent);

  // Appends one piece (after one blank when the buffer holds text) and moves
  // every full line to lines().
  void Add(const std::string &piece);
  // Moves what is left to lines() as the paragraph's last line.
  void End();

  // The finished lines, without their line breaks.
  const std::vector<std::string> &lines() const { return lines_; }

 private:
  void Break();

  int columns_;            // line width; a line holds at most columns - 1 characters
  std::string indent_;     // the start of each continuation line
  std::string buffer_;     // the line being filled
  std::vector<std::string> lines_;  // the lines done
};

// The lines of one paragraph made of pieces.
std::vector<std::string> WrapPieces(const std::vector<std::string> &pieces, int columns,
                                    int indent);
