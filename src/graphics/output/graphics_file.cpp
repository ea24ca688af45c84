// Graphics output files.
#include "graphics/output/graphics_file.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/safe_file.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/output/ascii_bitmap.h"
#include "graphics/output/bmp_file.h"
#include "graphics/output/metafile.h"
#include "graphics/output/png_file.h"
#include "graphics/output/postscript_file.h"
#include "graphics/output/raster_bitmap.h"
#include "graphics/output/svg_file.h"
#include "graphics/output/x11_bitmap.h"

namespace {

constexpr char kExtensionAdvice[] = "(It is recommended to specify an extension of '.%s'.)";
constexpr char kNamePrompt[] = "Enter name of file to write %s to";
constexpr char kCannotCreate[] = "Couldn't create output file.";
constexpr char kCannotWrite[] = "File %s could not be written completely: %s.";
constexpr char kWritingBand[] = "Writing part %d of chart bitmap to file.";
constexpr char kWritingBitmap[] = "Writing chart bitmap to file.";
constexpr char kWritingMetafile[] = "Writing metafile to disk.";

// The name typed or given, kept for the whole output.
std::string fileName;
// The output being written: beside its target until it is complete.
SafeFile pending;
// Stays set from one band to the next until another file is opened, so a failure in an early band
// still spoils the whole file.
bool pendingFailed = false;  // a write of this output failed
std::string failure;         // why

// Whether the name ends in the extension (any case).
bool EndsWith(const std::string &name, const char *ext) {
  // The length is compared first, since a name shorter than the extension would put the pointer
  // before its start.
  const size_t n = std::strlen(ext);
  return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
}

// Closes the finished file and puts it in place; false on any failure.
bool Complete() {
  // Cleared before the stream is committed or abandoned, so that gd never keeps a pointer to a
  // closed file.
  gd.file = nullptr;
  const std::string name = gd.fileName ? gd.fileName : "";
  std::string reason = failure;
  if (pendingFailed) {
    AbandonSafeFile(&pending);
  } else if (CommitSafeFile(&pending, &reason)) {
    return true;
  }
  PrintError(StringF(kCannotWrite, name.c_str(), reason.c_str()).c_str());
  return false;
}

}  // namespace

// The name wins over the chosen letter: "chart.PNG" is written as PNG even with format 'B'. The
// answer depends on fileName, which OpenGraphicsFile sets.
char BitmapFileFormat() {
  if (EndsWith(fileName, ".png")) return 'P';
  if (EndsWith(fileName, ".svg")) return 'S';
  return us.bitmapFormat;
}

void ChooseFileBackEnd() {
  // Changing gd.output itself sends BeginFileDrawing and FinishOutput down their SVG branches, so
  // this has to run after the file is opened and before either of them.
  if (gd.output == kOutputBitmap && BitmapFileFormat() == 'S') gd.output = kOutputSvg;
  switch (gd.output) {
    case kOutputPostScript: gd.backEnd = &kPostScriptBackEnd; break;
    case kOutputSvg: gd.backEnd = &kSvgBackEnd; break;
    case kOutputMetafile: gd.backEnd = &kMetafileBackEnd; break;
    default: gd.backEnd = &kRasterBackEnd; break;
  }
}

bool BeginFileDrawing() {
  if (gd.output == kOutputPostScript) BeginPostScript();
  if (gd.output == kOutputSvg) BeginSvg();
  if (gd.output == kOutputMetafile) BeginMetafile();
  return true;
}

bool OpenGraphicsFile() {
  if (us.noFileOutput) return false;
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
    std::string reason;
    if (OpenSafeFile(name.c_str(), !postscript, &pending, &reason)) break;
    PrintWarning(kCannotCreate);
    // Forgetting the given name makes the next round ask for one; otherwise the loop would try the
    // same failing name for ever.
    us.graphicsFileName = nullptr;
  }
  gd.file = pending.stream;
  pendingFailed = false;
  fileName = name;
  // Points into fileName's own buffer, so the two must be changed together.
  gd.fileName = fileName.c_str();
  return true;
}

bool FinishOutput() {
  if (!gd.file) return false;
  if (gd.output == kOutputBitmap) {
    // Parts are numbered from the top: with 200 rows a band, bandTop 400 is part 3. The band at 0
    // comes last, so the numbers count down to 1.
    if (gd.bandRows)
      PrintNotice(StringF(kWritingBand, gd.bandTop / gd.bandRows + 1).c_str());
    else
      PrintNotice(kWritingBitmap);
    const char mode = BitmapFileFormat();
    if (mode == 'P') {
      if (!WritePngBitmap(gd.file)) {
        pendingFailed = true;
        failure = "the PNG encoder failed";
      }
    } else if (mode == 'B') {
      WriteBmpBand(gd.file);
    } else if (mode == 'A') {
      WriteAsciiBitmap(gd.file);
    } else {
      WriteX11Bitmap(gd.file, mode);
    }
    // The buffered part goes out now, so that the reason of a failure is
    // the one of this write.
    errno = 0;
    if (!pendingFailed && (std::fflush(gd.file) != 0 || std::ferror(gd.file))) {
      pendingFailed = true;
      // The stream's error flag may come from an earlier write that left no errno for this flush;
      // EIO then serves as the reason.
      failure = std::strerror(errno ? errno : EIO);
    }
  }
  if (gd.output == kOutputPostScript) FinishPostScript();
  if (gd.output == kOutputSvg) FinishSvg();
  if (gd.output == kOutputMetafile) {
    PrintNotice(kWritingMetafile);
    // Has to come before WriteMetafile, as it fills in the sizes in the header. When the metafile
    // is too large it has already printed the error, so the file is dropped without going through
    // Complete.
    if (!FinishMetafile()) {
      AbandonGraphicsFile();
      return false;
    }
    WriteMetafile(gd.file);
  }
  if (gd.output != kOutputBitmap) {
    errno = 0;
    if (!pendingFailed && (std::fflush(gd.file) != 0 || std::ferror(gd.file))) {
      pendingFailed = true;
      failure = std::strerror(errno ? errno : EIO);
    }
  }
  // With bands still to come the file stays open and only the state so far is returned; Complete
  // runs once, after the top band.
  if (gd.bandRows && gd.bandTop != 0) return !pendingFailed;
  gd.bandRows = 0;
  return Complete();
}

void AbandonGraphicsFile() {
  gd.file = nullptr;
  // A null stream means that no output is open, so there is nothing to throw away.
  if (pending.stream) AbandonSafeFile(&pending);
}
