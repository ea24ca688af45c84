// PostScript writer: one short command per drawing operation, lines that
// continue each other joined into one path, stroked when the pen changes.
#include "graphics/output/postscript_file.h"

#include <cstdio>
#include <cstring>

#include "text/text_output.h"
#include "graphics/engine/cp437_text.h"

namespace {

constexpr char kCreating[] = "Creating PostScript chart file.";

// The short operators every file defines (on language level 2 the built-in
// selectfont, rectfill and rectclip stand for sf, rf and rc).
const char *const kProlog[] = {
    "/languagelevel where{pop languagelevel}{1}ifelse 2 lt{",
    "/sf{exch findfont exch dup type/arraytype eq{makefont}{scalefont}ifelse setfont}bind def",
    "/rf{gsave newpath",
    "4 -2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath",
    "fill grestore}bind def",
    "/rc{newpath",
    "4 -2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath",
    "clip newpath}bind def",
    "}{/sf/selectfont load def/rf/rectfill load def/rc/rectclip load def}ifelse",
    "/center{0 begin gsave dup 4 2 roll translate newpath 0 0 moveto false charpath flattenpath "
    "pathbbox /URy exch def/URx exch def/LLy exch def/LLx exch def URx LLx sub 0.5 mul LLx add "
    "neg URy LLy sub 0.5 mul LLy add neg 0 0 moveto rmoveto show grestore end}bind def",
    "/center load 0 4 dict put",
    "/c{setrgbcolor}bind def",
    "/d{moveto 0 0 rlineto}bind def",
    "/l{4 2 roll moveto lineto}bind def",
    "/t{lineto}bind def",
    ("/el{newpath matrix currentmatrix 5 1 roll translate scale 0 0 1 0 360 arc setmatrix stroke}"
     "bind def"),
};

// Fonts: 1 sign glyphs, 2 object and aspect glyphs, 3 house numbers, 4 text.
struct PsFont {
  const char *name;
  int size;  // file units
};
constexpr PsFont kFonts[] = {{"", 0}, {"Zodix", 352}, {"Zodix", 253}, {"Times-Roman", 286},
                             {"Courier", 110}};
enum { kSignFont = 1, kGlyphFont, kHouseFont, kTextFont };

// Font characters of the objects 0..32 (' ': none, the vector glyph is
// drawn) and of the aspects 1..18.
constexpr char kObjectChars[] = ";QRSTUVWXYZ     <    a  c     b  ";
constexpr char kAspectChars[] = " !\"#$'&%()+-       ";

// Paths are stroked once this many coordinate pairs are pending (1000 points).
constexpr int kPathLimit = 2000;

// The writer's state; reset for every file.
struct PsState {
  int color = -1;         // colour index in force, -1 none
  int pathCount = 0;      // coordinate numbers written since the last stroke
  bool haveEnd = false;   // the end of the last line is the current point
  int endX = 0, endY = 0; // that end
  int lineCap = 0;        // setlinecap in force
  int skip = 0;           // dash skip in force
  int lineWidth = 1;      // setlinewidth in force
  int font = 0;           // font in force, 0 none
};
PsState ps;

FILE *Out() { return gd.file; }

void Stroke() {
  if (ps.pathCount > 0) std::fputs("stroke\n", Out());
  ps.pathCount = 0;
  ps.haveEnd = false;
}

void SetColor(int c) {
  if (c == ps.color || c < 0 || c >= kColorCount) return;
  Stroke();
  std::fprintf(Out(), "%.2f %.2f %.2f c\n", kRgbColor[c][0] / 255.0, kRgbColor[c][1] / 255.0,
               kRgbColor[c][2] / 255.0);
  ps.color = c;
}

void SetCap(int cap) {
  if (cap == ps.lineCap) return;
  Stroke();
  std::fprintf(Out(), "%d setlinecap\n", cap);
  ps.lineCap = cap;
}

void SetDash(int skip) {
  if (skip == ps.skip) return;
  Stroke();
  if (skip)
    std::fprintf(Out(), "[%d %d", kPostScriptScale, kPostScriptScale * skip);
  else
    std::fputs("[", Out());
  std::fputs("]0 setdash\n", Out());
  ps.skip = skip;
}

void SetWidth(int width) {
  if (width == ps.lineWidth) return;
  Stroke();
  std::fprintf(Out(), "%d setlinewidth\n", width);
  ps.lineWidth = width;
}

void SetFont(int font) {
  if (font == ps.font) return;
  std::fprintf(Out(), "/%s[%d 0 0 -%d 0 0]sf\n", kFonts[font].name, kFonts[font].size,
               kFonts[font].size);
  ps.font = font;
}

void Counted() {
  ps.pathCount += 2;
  if (ps.pathCount >= kPathLimit) Stroke();
}

void PsPoint(int x, int y) {
  SetCap(1);
  std::fprintf(Out(), "%d %d d\n", x, y);
  ps.haveEnd = false;  // the current point is the dot now
  Counted();
}

void PsBigPoint(int x, int y) {
  const int width = ps.lineWidth;
  SetWidth(width * 3);
  PsPoint(x, y);
  SetWidth(width);
}

void PsLine(int x1, int y1, int x2, int y2, int skip) {
  SetCap(1);
  SetDash(skip);
  if (ps.haveEnd && x1 == ps.endX && y1 == ps.endY)
    std::fprintf(Out(), "%d %d t\n", x2, y2);
  else
    std::fprintf(Out(), "%d %d %d %d l\n", x1, y1, x2, y2);
  ps.haveEnd = true;
  ps.endX = x2;
  ps.endY = y2;
  Counted();
}

// Fills and text paint at once: what is pending is stroked first, so that
// later drawing covers earlier drawing as on a bitmap.
void PsBlock(int x1, int y1, int x2, int y2) {
  const int quarterPen = gd.penWidth / 4;
  Stroke();
  std::fprintf(Out(), "%d %d %d %d rf\n", x1 - quarterPen > 0 ? x1 - quarterPen : 0,
               y1 - quarterPen > 0 ? y1 - quarterPen : 0, x2 - x1 + quarterPen,
               y2 - y1 + quarterPen);
}

void PsEllipse(int x1, int y1, int x2, int y2) {
  SetCap(0);
  Stroke();
  SetDash(0);
  std::fprintf(Out(), "%d %d %d %d el\n", (x2 - x1) / 2, (y2 - y1) / 2, (x1 + x2) / 2,
               (y1 + y2) / 2);
}

void PsColor(int c) { SetColor(c); }

bool PsText(const char *s, int x, int y, int k) {
  Stroke();
  SetFont(kTextFont);
  std::fprintf(Out(), "%d %d(%s)center\n", x + 3 * k * Cp437Length(s), y + 5 * k,
               PostScriptString(s).c_str());
  return true;
}

bool PsGlyph(GlyphKind kind, int n, int x, int y) {
  char ch = ' ';
  switch (kind) {
    case kGlyphSign:
      Stroke();
      SetFont(kSignFont);
      std::fprintf(Out(), "%d %d(%c)center\n", x, y, 'A' + n - 1);
      return true;
    case kGlyphHouse:
      Stroke();
      SetFont(kHouseFont);
      std::fprintf(Out(), "%d %d(%d)center\n", x, y, n);
      return true;
    case kGlyphObject:
      if (n >= 0 && n < static_cast<int>(sizeof kObjectChars) - 1) ch = kObjectChars[n];
      if (ch == ' ') return false;
      Stroke();
      SetFont(kGlyphFont);
      std::fprintf(Out(), "%d %d(%c)center\n", x, y, ch);
      return true;
    case kGlyphAspect:
      if (n >= 0 && n < static_cast<int>(sizeof kAspectChars) - 1) ch = kAspectChars[n];
      if (ch == ' ') return false;
      Stroke();
      SetFont(kGlyphFont);
      std::fprintf(Out(), "%d %d(%s%c)center\n", x, y, ch == '(' || ch == ')' ? "\\" : "", ch);
      return true;
  }
  return false;
}

// The file name in a comment line: a line break would end the comment and
// let the rest of the name run as PostScript.
std::string CommentText(const char *s) {
  std::string out;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p; p++)
    out += *p < 32 || *p == 127 ? '?' : static_cast<char>(*p);
  return out;
}

}  // namespace

const DeviceBackEnd kPostScriptBackEnd = {PsPoint,   PsBlock, PsLine,  PsEllipse, PsBigPoint,
                                          PsColor,   nullptr, PsText,  PsGlyph};

std::string PostScriptString(const char *s) {
  std::string out;
  const char *p = s;
  while (const int c = NextCp437Char(&p)) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
  }
  return out;
}

void BeginPostScript() {
  ps = PsState{};
  FILE *f = Out();
  const int w = gd.width, h = gd.height;
  const int paperW = static_cast<int>(72.0 * us.paperWidth + 0.5);
  const int paperH = static_cast<int>(72.0 * us.paperHeight + 0.5);
  std::fputs("%!PS-Adobe-2.0", f);
  if (gd.encapsulated) std::fputs(" EPSF-2.0", f);
  std::fprintf(f, "\n%%%%Title: %s\n", CommentText(gd.fileName ? gd.fileName : "").c_str());
  std::fprintf(f, "%%%%Creator: %s %s\n", "Zenotar", "5.41D");
  std::fprintf(f, "%%%%CreationDate: %s\n", "May 1999");
  if (gd.encapsulated) {
    std::fprintf(f, "%%%%BoundingBox: 0 0 %d %d\n", w, h);
    std::fputs("%%EndComments\n%%BeginSetup\n", f);
    for (const char *line : kProlog) std::fprintf(f, "%s\n", line);
    std::fputs("%%EndSetup\n", f);
    std::fprintf(f, "0 0 %d %d rc\n", w, h);
  } else {
    std::fputs("%%Pages: 1 1\n%%DocumentFonts: (atend)\n", f);
    std::fprintf(f, "%%%%BoundingBox: %d %d %d %d\n", 9, 9, paperW - 9, paperH - 9);
    std::fputs("%%EndComments\n%%BeginProcSet: common\n", f);
    for (const char *line : kProlog) std::fprintf(f, "%s\n", line);
    std::fputs("%%EndProcSet\n%%Page: 1 1\n", f);
  }
  if (us.systemFonts) SetFont(kGlyphFont);
  std::fputs("gsave\n", f);
  SetWidth(gd.penWidth / 2);
  PrintNotice(kCreating);

  // The page transform: y grows downward, numbers are tenths of units.
  if (gd.encapsulated) {
    std::fprintf(f, "0 %d translate\n", h);
  } else {
    // _YXp: positive landscape, negative portrait, 0 landscape when wider.
    const bool landscape = us.paperOrientation > 0 || (us.paperOrientation == 0 && w > h);
    if (landscape) {
      std::fprintf(f, "%d %d translate\n", (paperW + h) / 2, (paperH + w) / 2);
      std::fputs("-90 rotate\n", f);
    } else {
      std::fprintf(f, "%d %d translate\n", (paperW - w) / 2, (paperH + h) / 2);
    }
  }
  std::fputs("1 -1 scale\n", f);
  gd.scalePercent *= kPostScriptScale;
  gd.width *= kPostScriptScale;
  gd.height *= kPostScriptScale;
  gd.glyphScale *= kPostScriptScale;
  gd.textScale = kPostScriptScale;
  std::fprintf(f, "1 %d div dup scale\n", kPostScriptScale);
}

void FinishPostScript() {
  FILE *f = Out();
  Stroke();
  if (gd.encapsulated) {
    std::fputs("%%EOF\n", f);
    return;
  }
  std::fputs("showpage\n%%PageTrailer\n%%Trailer\n%%DocumentFonts: Times-Roman\n", f);
  if (us.systemFonts) std::fputs("%%+ Courier\n%%+ Zodix\n", f);
}
