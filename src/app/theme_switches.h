// The switches of the themed look and the report: --theme NAME,
// --report FILE.pdf and --paper a4|letter.
#pragma once

// A word that is one of them (with its value in the same word after '=' or
// in next): the words taken, 1 or 2; 0 after an error; -1 when the word is
// none of them.
int ApplyThemedSwitch(const char *word, const char *next);
