// Prints interpretation sentences: each in its colour, wrapped at
// interpretColumns with continuation lines indented by two.
#pragma once

#include "meaning/sentences.h"

void PrintSentences(const Sentences &sentences);
void PrintSentence(const Sentence &sentence);

// The interpretation printers of the charts and the glossary listing.
void PrintChartInterpretation();
void PrintGridInterpretation();
void PrintMeaningsGlossary();
void PrintSynastryInterpretation();
void PrintComparisonGridInterpretation();
