// The one text printer and its companions: line and column counting, page
// pause, clipping and ANSI colour; the message printers; line input; storage
// blocks.
#pragma once

#include <cstddef>

// Prints text to the output stream with counting, clipping and paging.
void PrintText(const char *text);
// printf-style form of PrintText.
void PrintF(const char *format, ...) __attribute__((format(printf, 1, 2)));
void PrintChar(char c);
void PrintRepeated(char c, int count);
// PrintText with the output stream temporarily set to standard output.
void PrintToScreen(const char *text);
// Colour index 0..15, -1 reset, -2 reverse video; only when ANSI is on.
void SetAnsiColor(int color);

// Messages to standard error.
void PrintNotice(const char *message);
void PrintWarning(const char *message);
// Prints "Zenotar: message" and ends the program (status 1) unless the
// prompt loop runs or exiting is disallowed.
void PrintError(const char *message);
void ReportTooFewArgs(const char *switchName);
void ReportOutOfRange(const char *switchName, int value);
void ReportNotAllowed(const char *switchName);
void ReportUnknownSwitch(const char *word);
void ReportEphemerisFile(const char *fileName, long position);

// A new block of storage, or null; with a purpose a failure is warned about.
void *AllocateBlock(long sizeBytes, bool large, const char *purpose);

// Prints the prompt and " > ", reads one line into buffer (at most
// min(254, size - 1) characters), strips trailing control characters. At end
// of input ends the program with status 2; returns false only when exiting is
// disallowed and input has ended.
bool ReadLine(const char *prompt, char *buffer, int size);
