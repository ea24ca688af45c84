// Files the program writes (chart files, _os reports, graphics files) are
// written whole or not at all: into a temporary file beside the target,
// which replaces the target only after a complete, flushed and closed
// write. A full disk or a quota leaves the old file as it was.
//
//   SafeFile file;
//   std::string reason;
//   if (!OpenSafeFile(name, false, &file, &reason)) ... "can not be created: reason"
//   std::fprintf(file.stream, ...);
//   if (!CommitSafeFile(&file, &reason)) ... "could not be written completely: reason"
//
// The replacement keeps the old file's mode, owner and group. A name that
// is a symbolic link is followed, so that the file it names (or would name,
// for a dangling link) is replaced and the link stays. What cannot be
// replaced is written in place: a device such as /dev/full, a pipe, a
// socket, a name in /proc (this process's own descriptors, /dev/stdout
// among them, are written through a copy of the descriptor), and an
// existing file whose directory takes no new file or whose owner the
// replacement could not keep (truncated, then written). A signal that ends
// the program (INT, TERM, HUP, QUIT) removes the temporary files first.
#pragma once

#include <cstdio>
#include <string>

struct SafeFile {
  FILE *stream = nullptr;  // where to write; null when not open
  std::string target;      // the file replaced at the end
  std::string tempPath;    // the temporary file; "" when written in place
};

// Opens a file for writing (binary: no text translation, the same on Linux).
// False with the system's reason ("Permission denied", "No such file or
// directory", "Is a directory") when it cannot be created.
bool OpenSafeFile(const char *path, bool binary, SafeFile *file, std::string *reason);
// Flushes, syncs and closes the file and puts it in the target's place.
// False with the system's reason when anything of that fails; the
// temporary file is then removed and the target left as it was.
bool CommitSafeFile(SafeFile *file, std::string *reason);
// Closes and removes the temporary file; the target stays as it was.
void AbandonSafeFile(SafeFile *file);
