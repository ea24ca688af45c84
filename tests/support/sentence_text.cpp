/*
 * Appends the pieces in order, adding a blank only once text is non-empty.
 */
#include "support/sentence_text.h"

std::string Joined(const std::optional<Sentence> &s) {
  if (!s) return "(none)";
  std::string text;
  for (const std::string &piece : s->pieces) text += (text.empty() ? "" : " ") + piece;
  return text;
}
