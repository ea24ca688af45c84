// The word wrapper: breaks at the last blank that fits, two-blank
// continuation lines for sentences, none for file text, words longer than
// the line broken without losing a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meaning/paragraph.h"

namespace {

struct WrapCase {
  const char *id;
  std::vector<std::string> pieces;
  int columns;
  int indent;
  std::vector<std::string> lines;  // expected, worked by hand from the wrapping rule
};

const WrapCase kCases[] = {
    {"one short piece", {"Leo is proud."}, 80, 2, {"Leo is proud."}},
    {"pieces joined by one blank", {"Sun in Leo", "and 6th House:"}, 80, 2,
     {"Sun in Leo and 6th House:"}},
    // Width 20: a line holds at most 19 characters; the blank at 19 breaks.
    {"columns 20, indented continuations",
     {"This person's", "spirit, ego, image of self, and sense of aliveness"}, 20, 2,
     {"This person's", "  spirit, ego,", "  image of self,", "  and sense of", "  aliveness"}},
    {"a line of exactly 19 characters breaks at its end",
     {"abcdefghi klmnopqrs tu"}, 20, 2, {"abcdefghi klmnopqrs", "  tu"}},
    {"a line of 18 characters stays", {"abcdefghi klmnopqr"}, 20, 2, {"abcdefghi klmnopqr"}},
    {"file text has no indent", {"one two three four five six seven eight"}, 20, 0,
     {"one two three four", "five six seven", "eight"}},
    {"a word longer than the line is cut at 19", {"abcdefghijklmnopqrstuvwxyz"}, 20, 2,
     {"abcdefghijklmnopqrs", "  tuvwxyz"}},
    {"empty paragraph gives one empty line", {}, 80, 2, {""}},
    {"UTF-8 is never cut inside a character",
     {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"}, 20, 0,
     {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
      "\xC3\xA4"}},
    // Found by the fuzz target: a run of bytes that are not UTF-8 is cut
    // within the rest of one character, not at its end.
    {"bytes that are not UTF-8", {"ab" + std::string(30, '\xbf')}, 20, 0,
     {"ab" + std::string(17, '\xbf') + std::string(3, '\xbf'), std::string(10, '\xbf')}},
};

TEST(ParagraphTest, WrapsEachCase) {
  for (const WrapCase &c : kCases) {
    EXPECT_EQ(WrapPieces(c.pieces, c.columns, c.indent), c.lines) << c.id;
  }
}

// Every line of a long paragraph at width 20 is at most 19 characters, every
// continuation begins with two blanks and no word is lost or split.
TEST(ParagraphTest, LongParagraphAtTwentyColumns) {
  std::vector<std::string> pieces = {
      "Mercury in Virgo and 7th House:", "This person's",
      "thoughts, intellect, and communicative activity", "is",
      "analytical, critical, modest, helpful, and", "works toward perfection."};
  std::vector<std::string> lines = WrapPieces(pieces, 20, 2);
  ASSERT_GT(lines.size(), 5u);
  std::string joined, expected;
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_LE(lines[i].size(), 19u) << lines[i];
    if (i > 0) {
      ASSERT_EQ(lines[i].compare(0, 2, "  "), 0) << lines[i];
      EXPECT_NE(lines[i][2], ' ') << lines[i];
      joined += " " + lines[i].substr(2);
    } else {
      joined = lines[i];
    }
  }
  for (const std::string &p : pieces) expected += (expected.empty() ? "" : " ") + p;
  EXPECT_EQ(joined, expected);
}

}  // namespace
