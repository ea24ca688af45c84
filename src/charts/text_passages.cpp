// Passages of the interpretation text files.
#include "charts/text_passages.h"

#include <cstdio>
#include <cstring>

#include "core/settings.h"
#include "text/data_files.h"
#include "text/text_output.h"
#include "meaning/paragraph.h"
#include "meaning/text_entries.h"

namespace {

constexpr char kMsgNotInFormat[] = "The command file '%s' is not in any valid format (character %d).";
constexpr char kMsgEmpty[] = "The interpretation file '%s' is empty.";
constexpr char kMsgCannotRead[] = "The interpretation file '%s' cannot be read: %s.";
constexpr size_t kReadBlock = 4096;

}  // namespace

// Reads the whole file, lets findTextEntry judge the format and pick the entry, then wraps its
// chunks. Each early return leaves ok false and lines empty; only the warning tells the cases
// apart.
TextPassage readTextPassage(const char *fileName, int key1, int key2) {
  TextPassage passage;
  FILE *f = OpenDataFile(fileName, kOpenOptional);
  if (!f) {
    // A reason of zero means there is nothing to report, so the passage comes back without a
    // warning. Any other reason is an error number that strerror can put into words.
    if (int reason = LastDataFileSearchReason())
      passage.warning = StringF(kMsgCannotRead, fileName, std::strerror(reason));
    return passage;
  }
  std::string contents;
  char block[kReadBlock];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) contents.append(block, n);
  // fread returns 0 both at the end of the file and on an error, so ferror has to tell them apart,
  // and it must be asked before fclose ends the stream.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    passage.warning = StringF(kMsgCannotRead, fileName, "read error");
    return passage;
  }
  TextEntry entry = findTextEntry(contents, key1, key2);
  switch (entry.status) {
    case TextFileStatus::kEmpty:
      passage.warning = StringF(kMsgEmpty, fileName);
      return passage;
    case TextFileStatus::kNotText:
      passage.warning = StringF(kMsgNotInFormat, fileName, entry.firstCharacter);
      return passage;
    case TextFileStatus::kRead:
      break;
  }
  // From here the file counts as good even if it has no text under these keys: ok is true and
  // lines stays empty.
  passage.ok = true;
  if (entry.chunks.empty()) return passage;
  Paragraph text(us.interpretColumns, 0);
  for (const std::string &chunk : entry.chunks) text.Add(chunk);
  // The paragraph is ended before its lines are taken, after all chunks have been added.
  text.End();
  passage.lines = text.lines();
  return passage;
}

bool PrintTextPassage(const char *fileName, int key1, int key2) {
  TextPassage passage = readTextPassage(fileName, key1, key2);
  // A warning and lines do not occur together, since every path that sets a warning returns before
  // the text is wrapped.
  if (!passage.warning.empty()) PrintWarning(passage.warning.c_str());
  for (const std::string &line : passage.lines) {
    PrintUserText(line.c_str());
    PrintText("\n");
  }
  return passage.ok;
}
