// --theme, --report and --paper: the themed look and the PDF report.
#include "app/theme_switches.h"

#include <cstring>
#include <string>

#include "text/formatting.h"
#include "text/text_output.h"
#include "graphics/drawing/render_request.h"
#include "graphics/engine/themed_drawings.h"

namespace {

// Recognises three long options and stores their checked values in the shared themedOutput.
// ApplyThemedSwitch tries each name in turn through Matches and returns how many words were used,
// 0 after reporting an error, or -1 when the word is none of the three. A setting changes only
// once its value has passed its check.
constexpr char kTheme[] = "--theme";
constexpr char kReport[] = "--report";
constexpr char kPaper[] = "--paper";
constexpr char kMsgMissing[] = "%s needs %s after it.";
// The theme names are spelled out here, so a change to kThemeNames needs this text changed too.
constexpr char kMsgBadTheme[] = "There is no theme '%s': the themes are light, dark and contrast.";
constexpr char kMsgBadReport[] = "--report writes a PDF file: '%s' does not end in .pdf.";
constexpr char kMsgBadPaper[] = "--paper is a4 or letter, not '%s'.";

// The value of option `name` in word (after '=') or in next: null when the
// word is not the option; *words the words taken.
bool Matches(const char *word, const char *name, const char *next, const char **value, int *words) {
  const size_t n = std::strlen(name);
  // A matching prefix is not enough: "--themes" fails because an "s" follows the name.
  if (std::strncmp(word, name, n) != 0 || (word[n] != 0 && word[n] != '=')) return false;
  // "--theme=dark" yields "dark" and one word, "--theme" followed by "dark" yields two. "--theme="
  // yields an empty value, not null, and is left to the checks of the option.
  if (word[n] == '=') {
    *value = word + n + 1;
    *words = 1;
  } else {
    *value = next;
    *words = 2;
  }
  return true;
}

}  // namespace

int ApplyThemedSwitch(const char *word, const char *next) {
  const char *value = nullptr;
  int words = 0;
  if (Matches(word, kTheme, next, &value, &words)) {
    // Only the two-word form can give null, when the caller has no next word to pass.
    if (!value) {
      PrintError(StringF(kMsgMissing, kTheme, "a theme name").c_str());
      return 0;
    }
    for (const char *name : drawing::kThemeNames) {
      if (std::strcmp(value, name) == 0) {
        themedOutput.theme = name;
        return words;
      }
    }
    PrintError(StringF(kMsgBadTheme, value).c_str());
    return 0;
  }
  if (Matches(word, kReport, next, &value, &words)) {
    if (!value) {
      PrintError(StringF(kMsgMissing, kReport, "the name of a PDF file").c_str());
      return 0;
    }
    drawing::ImageFormat format;
    // The format is read only after FormatOfFileName succeeds, as it has no value before that.
    if (!drawing::FormatOfFileName(value, &format) || format != drawing::ImageFormat::kPdf) {
      PrintError(StringF(kMsgBadReport, value).c_str());
      return 0;
    }
    themedOutput.reportPath = value;
    return words;
  }
  if (Matches(word, kPaper, next, &value, &words)) {
    if (!value) {
      PrintError(StringF(kMsgMissing, kPaper, "a4 or letter").c_str());
      return 0;
    }
    if (std::strcmp(value, "a4") != 0 && std::strcmp(value, "letter") != 0) {
      PrintError(StringF(kMsgBadPaper, value).c_str());
      return 0;
    }
    // Only two values get this far, so false means a4.
    themedOutput.letterPaper = std::strcmp(value, "letter") == 0;
    return words;
  }
  return -1;
}
