// The interpretation sentences: the prose of the position listing, the
// aspect grid and lists and the midpoints (_I), and the glossary of the
// phrase tables (_HI). Each is computed into plain sentences from the phrase
// tables, the current chart (cp0) and its grid; a printer wraps them at
// interpretColumns and prints them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ordinals.h"

constexpr int kKeepColor = -3;  // a sentence that leaves the colour as it is

// One paragraph of prose, or a heading printed as it is.
struct Sentence {
  int color = kKeepColor;           // colour index set first, -1 reset
  std::string lead;                 // printed as it is before the paragraph
  std::vector<std::string> pieces;  // the paragraph's pieces in order; none: no paragraph
};
using Sentences = std::vector<Sentence>;

// Row 0 (close), 1 or 2 (wide) of the strength words for an orb in arc minutes.
int strengthRow(int orbMin);
// The strength word of aspect 1..11 in row 0..2 ("" for others).
const char *strengthWord(int row, int aspect);
// The aspect phrase of aspect 1..11 with the strength word where its "%s"
// stands. A phrase typed with _YIA is text, never a format: the word goes in
// only when the phrase holds exactly one '%', as "%s"; any other phrase is
// used as typed.
std::string aspectPhraseWith(int aspect, const char *word);
// The name of an object with its decorations: "Retrograde " when it moves
// backwards, "North " Node, "Part of " Fortune, Pallas " Athena".
std::string decoratedName(int obj, double velocity);
// The name in chart record `record` (1 the first person, 2 the second), or
// the word a template puts in its place when the name is empty.
std::string personName(int record, const char *unnamed);
// The object's phrase ("" for the cusps that have none).
std::string objectPhrase(int obj);
// The colour of a sign's element.
int signElementColor(int sign);

// One paragraph per object of cp0 (the position listing with _I).
Sentences chartInterpretation();
// The sentence of the aspect in grid cell (a, b), a below b, if any.
std::optional<Sentence> aspectInterpretation(int a, int b);
// Every aspect of the single-chart grid.
Sentences gridInterpretation();
// The sentence of the midpoint of a and b (a below b) in the grid, if any.
std::optional<Sentence> midpointInterpretation(int a, int b);
// The glossary of signs, houses, objects and aspects (_HI).
Sentences meaningsGlossary();
