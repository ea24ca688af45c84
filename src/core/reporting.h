// Warnings and errors of the layers below the driver. The calculation
// never prints and never ends the process: it hands each message to the
// sink the program installs, the way the ephemeris library hands back its error text. The
// driver's sink prints the message as a warning on standard error, in the
// order the messages come; with no sink installed they are dropped.
#pragma once

// Receives one message: a line of text without its final newline.
using WarningSink = void (*)(const char *message);

// Installs sink (null: messages are dropped); returns the sink it replaces.
WarningSink SetWarningSink(WarningSink sink);
// Hands one message to the installed sink.
void ReportWarning(const char *message);
// The message of a printf format.
void ReportWarningF(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Errors: what makes the result wrong, not merely less complete. The
// driver's sink prints the message as an error, which ends the program
// unless it is told to go on; with no sink installed they are dropped.
using ErrorSink = void (*)(const char *message);
ErrorSink SetErrorSink(ErrorSink sink);
void ReportErrorF(const char *format, ...) __attribute__((format(printf, 1, 2)));
// An ephemeris file not found (position negative) or damaged at a position.
void ReportEphemerisFile(const char *fileName, long position);
