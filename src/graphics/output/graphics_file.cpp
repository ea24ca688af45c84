// Graphics output files.
#include "graphics/output/graphics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/output/ascii_bitmap.h"
#include "graphics/output/bmp_file.h"
#include "graphics/output/png_file.h"
#include "graphics/output/x11_bitmap.h"

namespace {

constexpr char kExtensionAdvice[] = "(It is recommended to specify an extension of '.%s'.)";
constexpr char kNamePrompt[] = "Enter name of file to write %s to";
constexpr char kCannotCreate[] = "Couldn't create output file.";
constexpr char kCannotWrite[] = "Couldn't write output file %s: %s.";
constexpr char kWritingBand[] = "Writing part %d of chart bitmap to file.";
constexpr char kWritingBitmap[] = "Writing chart bitmap to file.";

// The output being written.
struct PendingFile {
  std::string target;  // the name the user gave
  std::string temp;    // the temporary beside it; "" when writing the target directly
  bool failed;         // a write failed
};
PendingFile pending;
bool cleanupRegistered = false;

void RemoveTemp() {
  if (gd.file) {
    std::fclose(gd.file);
    gd.file = nullptr;
  }
  if (!pending.temp.empty()) std::remove(pending.temp.c_str());
  pending.temp.clear();
}

// Whether the name ends in the extension (any case).
bool EndsWith(const std::string &name, const char *ext) {
  const size_t n = std::strlen(ext);
  return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
}

// Creates the output for name: a temporary file beside a regular (or new)
// file, the name itself for devices and pipes. Null when it cannot be made.
FILE *Create(const std::string &name, const char *mode) {
  pending.temp.clear();
  struct stat st;
  if (name.empty()) return nullptr;
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return std::fopen(name.c_str(), mode);
  // An existing file we may not write stays as it is.
  if (stat(name.c_str(), &st) == 0 && access(name.c_str(), W_OK) != 0) return nullptr;
  std::string temp = name + ".tmpXXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) return nullptr;
  // The permissions a plain fopen would give.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FILE *f = fdopen(fd, mode);
  if (!f) {
    close(fd);
    std::remove(temp.c_str());
    return nullptr;
  }
  pending.temp = temp;
  return f;
}

// Closes the finished file and moves it into place; false on any failure.
bool Complete() {
  FILE *f = gd.file;
  gd.file = nullptr;
  bool ok = !pending.failed && std::fflush(f) == 0 && !std::ferror(f);
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && !pending.temp.empty() && std::rename(pending.temp.c_str(), pending.target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (!pending.temp.empty()) std::remove(pending.temp.c_str());
    pending.temp.clear();
    PrintError(StringF(kCannotWrite, pending.target.c_str(), std::strerror(err)).c_str());
    return false;
  }
  pending.temp.clear();
  return true;
}

}  // namespace

char BitmapFileFormat() {
  return us.bitmapFormat == 'P' || EndsWith(pending.target, ".png") ? 'P' : us.bitmapFormat;
}

bool OpenGraphicsFile() {
  if (us.noFileOutput) return false;
  if (!cleanupRegistered) {
    // An error that ends the program while a chart is drawn leaves no
    // temporary behind.
    std::atexit(RemoveTemp);
    cleanupRegistered = true;
  }
  const bool postscript = gd.output == kOutputPostScript;
  const bool metafile = gd.output == kOutputMetafile;
  const char *kind = postscript ? "PostScript" : metafile ? "metafile" : "bitmap";
  if (!us.graphicsFileName) {
    const char *ext = nullptr;
    if (postscript && gd.encapsulated) ext = "eps";
    if (metafile) ext = "wmf";
    if (gd.output == kOutputBitmap && us.bitmapFormat == 'B') ext = "bmp";
    if (ext) PrintNotice(StringF(kExtensionAdvice, ext).c_str());
  }
  std::string name;
  for (;;) {
    if (us.graphicsFileName) {
      name = us.graphicsFileName;
    } else {
      char line[256];
      ReadLine(StringF(kNamePrompt, kind).c_str(), line, sizeof line);
      name = line;
    }
    gd.file = Create(name, postscript ? "w" : "wb");
    if (gd.file) break;
    PrintWarning(kCannotCreate);
    us.graphicsFileName = nullptr;
  }
  pending.target = name;
  pending.failed = false;
  gd.fileName = pending.target.c_str();
  return true;
}

bool FinishOutput() {
  if (!gd.file) return false;
  if (gd.output == kOutputBitmap) {
    if (gd.bandRows)
      PrintNotice(StringF(kWritingBand, gd.bandTop / gd.bandRows + 1).c_str());
    else
      PrintNotice(kWritingBitmap);
    const char mode = BitmapFileFormat();
    if (mode == 'P') {
      if (!WritePngBitmap(gd.file)) pending.failed = true;
    } else if (mode == 'B') {
      WriteBmpBand(gd.file);
    } else if (mode == 'A') {
      WriteAsciiBitmap(gd.file);
    } else {
      WriteX11Bitmap(gd.file, mode);
    }
    if (std::ferror(gd.file)) pending.failed = true;
  }
  if (gd.bandRows && gd.bandTop != 0) return !pending.failed;
  gd.bandRows = 0;
  return Complete();
}

void AbandonGraphicsFile() { RemoveTemp(); }
