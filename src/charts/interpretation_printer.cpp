// Prints interpretation sentences.
#include "charts/interpretation_printer.h"

#include "core/settings.h"
#include "text/text_output.h"
#include "meaning/comparison_sentences.h"
#include "meaning/paragraph.h"

namespace {
constexpr int kContinuationIndent = 2;  // blanks before each continuation line
}  // namespace

void PrintSentence(const Sentence &sentence) {
  if (sentence.color != kKeepColor) SetAnsiColor(sentence.color);
  PrintText(sentence.lead.c_str());
  if (sentence.pieces.empty()) return;
  // A sentence holds no special character of the program's: its phrases
  // (which _YI may replace) and the chart's name are printed as given.
  for (const std::string &line :
       WrapPieces(sentence.pieces, us.interpretColumns, kContinuationIndent)) {
    PrintUserText(line.c_str());
    PrintText("\n");
  }
}

// Colours carry over between sentences, so the reset comes once, after the last.
void PrintSentences(const Sentences &sentences) {
  for (const Sentence &s : sentences) PrintSentence(s);
  SetAnsiColor(-1);
}

void PrintChartInterpretation() { PrintSentences(chartInterpretation()); }

void PrintGridInterpretation() { PrintSentences(gridInterpretation()); }

void PrintMeaningsGlossary() { PrintSentences(meaningsGlossary()); }

void PrintSynastryInterpretation() { PrintSentences(synastryInterpretation()); }

void PrintComparisonGridInterpretation() { PrintSentences(comparisonGridInterpretation()); }
