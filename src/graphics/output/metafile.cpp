// Metafile writer: a fixed table of objects (64 pens, 17 brushes, with
// device fonts 4 fonts), selections written only when they change, and
// lines that continue each other gathered into one polyline record.
#include "graphics/output/metafile.h"

#include <algorithm>
#include <cstring>

#include "text/text_output.h"
#include "graphics/engine/cp437_text.h"

namespace {

constexpr char kTooLarge[] = "Metafile would be more than %ld bytes.";

// Record functions.
constexpr uint16_t kEscape = 0x0626;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kSetBkMode = 0x0102;
constexpr uint16_t kCreatePen = 0x02FA;
constexpr uint16_t kCreateBrush = 0x02FC;
constexpr uint16_t kCreateFont = 0x02FB;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kSetTextColor = 0x0209;
constexpr uint16_t kSetTextAlign = 0x012E;
constexpr uint16_t kEllipse = 0x0418;
constexpr uint16_t kRectangle = 0x041B;
constexpr uint16_t kPolyline = 0x0325;
constexpr uint16_t kExtTextOut = 0x0A32;
constexpr uint16_t kSaveDc = 0x001E;
constexpr uint16_t kRestoreDc = 0x0127;

constexpr int kPlaceableWords = 11;
constexpr int kSizeField = kPlaceableWords + 3;  // the header's total size
constexpr int kMaxRecordField = kPlaceableWords + 6;
constexpr int kFirstBrush = 64;
constexpr int kHollowBrush = 16;  // brush value beyond the 16 colours
constexpr int kFirstFont = 80;
constexpr uint16_t kAlignCentreTop = 6;
constexpr uint16_t kAlignCentreBottom = 14;
enum { kWingdings = 1, kTimesNewRoman, kCourierNew, kGlyphFont };

// Font characters of the objects 0..32 (' ': none, the vector glyph is
// drawn) and of the aspects 1..18, as in the PostScript glyph font.
constexpr char kObjectChars[] = ";QRSTUVWXYZ     <    a  c     b  ";
constexpr char kAspectChars[] = " !\"#$'&%()+-       ";

// The writer's state; reset for every file.
struct MetaState {
  std::vector<uint16_t> words;
  bool overflow = false;
  size_t polyline = 0;    // start of the open polyline record, 0 when none
  bool haveEnd = false;   // the last line's end, to be continued
  int endX = 0, endY = 0;
  // Requested and selected: pen, brush, font, text colour, alignment.
  int pen = -1, brush = -1, font = -1, textColor = -1, align = -1;
  int penSel = -1, brushSel = -1, fontSel = -1, textColorSel = -1, alignSel = -1;
};
MetaState mf;

void Word(int w) {
  if (mf.overflow) return;
  if (static_cast<long>(mf.words.size() + 1) * 2 > kMetafileLimitBytes) {
    mf.overflow = true;
    return;
  }
  mf.words.push_back(static_cast<uint16_t>(w));
}

void Long(uint32_t v) {
  Word(static_cast<int>(v & 0xFFFF));
  Word(static_cast<int>(v >> 16));
}

void Head(int words, uint16_t function) {
  Long(static_cast<uint32_t>(words));
  Word(function);
}

// A colour as red, green, blue and a zero byte.
uint32_t Rgb(int c) {
  if (c < 0 || c >= kColorCount) c = 0;
  return kRgbColor[c][0] | kRgbColor[c][1] << 8 | static_cast<uint32_t>(kRgbColor[c][2]) << 16;
}

void EndPolyline() {
  mf.polyline = 0;
  mf.haveEnd = false;
}

void SelectObject(int index) {
  Head(4, kSelectObject);
  Word(index);
  EndPolyline();
}

// The pending selections, before every drawing record.
void Select() {
  if (mf.pen != mf.penSel && mf.pen >= 0) {
    SelectObject(mf.pen);
    mf.penSel = mf.pen;
  }
  if (mf.brush != mf.brushSel && mf.brush >= 0) {
    SelectObject(kFirstBrush + mf.brush);
    mf.brushSel = mf.brush;
  }
  if (mf.font != mf.fontSel && mf.font >= 0) {
    SelectObject(kFirstFont + mf.font);
    mf.fontSel = mf.font;
  }
  if (mf.textColor != mf.textColorSel && mf.textColor >= 0) {
    Head(5, kSetTextColor);
    Long(Rgb(mf.textColor));
    mf.textColorSel = mf.textColor;
    EndPolyline();
  }
  if (mf.align != mf.alignSel && mf.align >= 0) {
    Head(4, kSetTextAlign);
    Word(mf.align);
    mf.alignSel = mf.align;
    EndPolyline();
  }
}

int Colour() { return gd.color >= 0 && gd.color < kColorCount ? gd.color : 0; }

// Ellipse and rectangle records: bottom, right, top, left.
void Box(uint16_t function, int x1, int y1, int x2, int y2) {
  Select();
  Head(7, function);
  Word(y2);
  Word(x2);
  Word(y1);
  Word(x1);
  EndPolyline();
}

void MfPoint(int x, int y) {
  mf.brush = Colour();
  Box(kEllipse, x - 5, y - 5, x + 5, y + 5);
}

void MfBigPoint(int x, int y) {
  mf.brush = Colour();
  Box(kEllipse, x - 10, y - 10, x + 10, y + 10);
}

void MfBlock(int x1, int y1, int x2, int y2) {
  mf.brush = Colour();
  Box(kRectangle, x1 - 5, y1 - 5, x2 + 5, y2 + 5);
}

void MfFrame(int x1, int y1, int x2, int y2) {
  mf.brush = kHollowBrush;
  Box(kRectangle, x1, y1, x2, y2);
}

void MfEllipse(int x1, int y1, int x2, int y2) {
  mf.brush = kHollowBrush;
  Box(kEllipse, x1 + 3, y1 + 3, x2 + 3, y2 + 3);
}

void MfLine(int x1, int y1, int x2, int y2, int skip) {
  const int pen = 16 * std::min(skip, 3) + Colour();
  if (mf.polyline && mf.haveEnd && x1 == mf.endX && y1 == mf.endY && pen == mf.penSel &&
      !mf.overflow) {
    // One more point: the record grows by two words.
    uint32_t size = mf.words[mf.polyline] | static_cast<uint32_t>(mf.words[mf.polyline + 1]) << 16;
    size += 2;
    mf.words[mf.polyline] = static_cast<uint16_t>(size & 0xFFFF);
    mf.words[mf.polyline + 1] = static_cast<uint16_t>(size >> 16);
    mf.words[mf.polyline + 3]++;
    Word(x2);
    Word(y2);
  } else {
    mf.pen = pen;
    Select();
    const size_t start = mf.words.size();
    Head(8, kPolyline);  // the head, the count and two points
    Word(2);
    Word(x1);
    Word(y1);
    Word(x2);
    Word(y2);
    mf.polyline = mf.overflow ? 0 : start;
  }
  mf.haveEnd = true;
  mf.endX = x2;
  mf.endY = y2;
}

// The solid wide pen of the colour.
void MfColor(int c) {
  if (c >= 0 && c < kColorCount) mf.pen = c;
}

// One text record of one or two characters.
void TextRecord(int x, int y, const char *chars, int count) {
  Select();
  Head(8, kExtTextOut);
  Word(y);
  Word(x);
  Word(count);
  Word(0);
  Word(static_cast<uint8_t>(chars[0]) | (count > 1 ? static_cast<uint8_t>(chars[1]) << 8 : 0));
  EndPolyline();
}

bool MfText(const char *s, int x, int y, int k) {
  mf.font = kCourierNew;
  mf.textColor = Colour();
  mf.align = kAlignCentreTop;
  const char *p = s;
  // Each character centred in its cell.
  while (const int c = NextCp437Char(&p)) {
    const char ch = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    TextRecord(x + 3 * k, y, &ch, 1);
    x += 6 * k;
  }
  return true;
}

bool MfGlyph(GlyphKind kind, int n, int x, int y) {
  char chars[3] = {0, 0, 0};
  int count = 1, font = kGlyphFont, drop = 5;
  switch (kind) {
    case kGlyphSign:
      chars[0] = static_cast<char>(93 + n);
      font = kWingdings;
      drop = 4;
      break;
    case kGlyphHouse:
      count = std::snprintf(chars, sizeof chars, "%d", n);
      font = kTimesNewRoman;
      drop = 3;
      break;
    case kGlyphObject:
      if (n >= 0 && n < static_cast<int>(sizeof kObjectChars) - 1) chars[0] = kObjectChars[n];
      break;
    case kGlyphAspect:
      if (n >= 0 && n < static_cast<int>(sizeof kAspectChars) - 1) chars[0] = kAspectChars[n];
      break;
  }
  if (chars[0] == ' ' || chars[0] == 0) return false;
  mf.font = font;
  mf.textColor = Colour();
  mf.align = kAlignCentreBottom;
  TextRecord(x, y + drop * gd.glyphScale, chars, count);
  return true;
}

void CreateFont(int height, int width, int charset, int quality, int pitch, const char *face) {
  const int faceWords = static_cast<int>(std::strlen(face) + 2) / 2;  // with the zero, padded
  Head(12 + faceWords, kCreateFont);
  Word(height);
  Word(width);
  Word(0);    // escapement
  Word(0);    // orientation
  Word(400);  // weight
  Word(0);    // italic, underline
  Word(charset << 8);  // strikeout, character set
  Word(4);    // output precision 4, clip precision 0
  Word(quality | pitch << 8);
  for (int i = 0; i < faceWords; i++) {
    const size_t at = 2 * static_cast<size_t>(i);
    const int lo = at < std::strlen(face) ? static_cast<uint8_t>(face[at]) : 0;
    const int hi = at + 1 < std::strlen(face) ? static_cast<uint8_t>(face[at + 1]) : 0;
    Word(lo | hi << 8);
  }
}

}  // namespace

const DeviceBackEnd kMetafileBackEnd = {MfPoint, MfBlock, MfLine, MfEllipse, MfBigPoint,
                                        MfColor, MfFrame, MfText, MfGlyph};

void BeginMetafile() {
  mf = MetaState{};
  gd.scalePercent *= kMetafileScale;
  gd.width *= kMetafileScale;
  gd.height *= kMetafileScale;
  gd.glyphScale *= kMetafileScale;
  gd.textScale = kMetafileScale;
  const int w = gd.width, h = gd.height;
  const bool fonts = us.systemFonts != 0;

  // Placeable header, its checksum the XOR of its first ten words.
  Long(0x9AC6CDD7u);
  Word(0);  // handle
  Word(0);
  Word(0);
  Word(w);
  Word(h);
  Word(w / 6);  // units per inch
  Long(0);
  uint16_t sum = 0;
  for (int i = 0; i < 10; i++) sum = static_cast<uint16_t>(sum ^ mf.words[static_cast<size_t>(i)]);
  Word(sum);
  // Metafile header: sizes filled in at the end.
  Word(1);
  Word(9);
  Word(0x0300);
  Long(0);
  Word(fonts ? 85 : 81);
  Long(0);
  Word(0);
  // Comment: the signature, 4, the text's length and the text.
  Head(17, kEscape);
  Word(15);
  Word(24);
  const char data[24] = {'Z', 'E', 'N', 'O', 4, 0, 14, 0, 0, 0, 'Z', 'e', 'n', 'o', 't', 'a',
                         'r', ' ', '5', '.', '4', '0', 0, 0};
  for (int i = 0; i < 24; i += 2)
    Word(static_cast<uint8_t>(data[i]) | static_cast<uint8_t>(data[i + 1]) << 8);
  // Saved here for the restore at the end: readers refuse a restore of a
  // state never saved.
  Head(3, kSaveDc);
  Head(5, kSetWindowOrg);
  Word(0);
  Word(0);
  Head(5, kSetWindowExt);
  Word(h);
  Word(w);
  Head(4, kSetBkMode);
  Word(1);  // transparent

  // Pens: class 0 solid and wide, 1 solid, 2 dashed, 3 dotted; 16 colours each.
  for (int k = 0; k < 4; k++)
    for (int c = 0; c < kColorCount; c++) {
      Head(8, kCreatePen);
      Word(k < 2 ? 0 : k == 2 ? 1 : 2);
      Word(k == 0 ? gd.penWidth : 0);
      Word(k == 0 ? gd.penWidth : 0);
      Long(Rgb(c));
    }
  for (int c = 0; c <= kColorCount; c++) {
    Head(7, kCreateBrush);
    Word(c < kColorCount ? 0 : 1);  // solid, or hollow
    Long(c < kColorCount ? Rgb(c) : 0);
    Word(0);
  }
  if (fonts) {
    const int glyph = gd.glyphScale;
    CreateFont(-8 * glyph, 0, 2, 1, 0x11, "Wingdings");
    CreateFont(-6 * glyph, 0, 0, 0, 0x12, "Times New Roman");
    CreateFont(120, 72, 0, 1, 0x31, "Courier New");
    CreateFont(-11 * glyph, 0, 0, 0, 0x02, "Zodix-SemiBold");
  }
}

bool FinishMetafile() {
  Head(4, kRestoreDc);
  Word(0xFFFF);
  Head(3, 0);
  if (mf.overflow) {
    PrintError(StringF(kTooLarge, kMetafileLimitBytes).c_str());
    return false;
  }
  const uint32_t size = static_cast<uint32_t>(mf.words.size() - kPlaceableWords);
  mf.words[kSizeField] = static_cast<uint16_t>(size & 0xFFFF);
  mf.words[kSizeField + 1] = static_cast<uint16_t>(size >> 16);
  // The largest record, walked record by record.
  uint32_t largest = 0;
  for (size_t at = kPlaceableWords + 9; at + 1 < mf.words.size();) {
    const uint32_t n = mf.words[at] | static_cast<uint32_t>(mf.words[at + 1]) << 16;
    if (n < 3) break;
    largest = std::max(largest, n);
    at += n;
  }
  mf.words[kMaxRecordField] = static_cast<uint16_t>(largest & 0xFFFF);
  mf.words[kMaxRecordField + 1] = static_cast<uint16_t>(largest >> 16);
  return true;
}

void WriteMetafile(FILE *f) {
  for (const uint16_t w : mf.words) {
    std::fputc(w & 0xFF, f);
    std::fputc(w >> 8, f);
  }
}

const std::vector<uint16_t> &MetafileWords() { return mf.words; }
