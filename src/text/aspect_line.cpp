// The aspect line: one aspect, midpoint, sign change or station of two
// objects as the aspect lists, the reports and the searches print it.
#include "text/aspect_line.h"

#include <cstring>

#include "core/signs.h"
#include "calc/tables.h"
#include "text/text_output.h"

namespace {

constexpr int kNameColumns = 10;  // object 2's name is padded to this

// Signs four apart share a colour: 1, 5 and 9 all give index 0.
int signColor(int sign) { return elementColor[(wrapSign(sign) - 1) % 4]; }

}  // namespace

// A name of seven letters gets three spaces, one of ten or more none.
void PrintObjectNamePadding(const char *name) {
  int length = static_cast<int>(std::strlen(name));
  if (length < kNameColumns) PrintRepeated(' ', kNameColumns - length);
}

// A positive aspect indexes the aspect tables and 0 joins the two objects by a plain word. With -1
// obj2 is the sign being entered, and with -2 it is a flag, nonzero for R and zero for D; sign2
// and motion2 are then not read.
void PrintAspectLine(int obj1, int sign1, int motion1, int aspect, int obj2, int sign2,
                     int motion2, char mode) {
  auto marks = [](int motion, char *open, char *close) {
    *open = motion > 0 ? '(' : motion < 0 ? '[' : '<';
    *close = motion > 0 ? ')' : motion < 0 ? ']' : '>';
  };
  char open, close;
  sign1 = wrapSign(sign1);

  SetAnsiColor(objectColor[obj1]);
  if (mode == 'T' || mode == 't') PrintText("trans ");
  if (mode == 'U' || mode == 'u' || mode == 'e') PrintText("progr ");
  PrintF("%7.7s", objectName[obj1]);
  SetAnsiColor(signColor(sign1));
  marks(motion1, &open, &close);
  PrintF(" %c%-3.3s%c", open, signName[sign1], close);

  // The test comes first because zero and the negative codes must not index aspectColor.
  SetAnsiColor(aspect < 1 ? kWhite : aspectColor[aspect]);
  PrintText(" ");
  if (aspect == -1)
    PrintText("-->");
  else if (aspect == -2)
    PrintF("S/%c", obj2 ? 'R' : 'D');
  else if (aspect > 0)
    PrintText(aspectAbbrev[aspect]);
  else
    PrintText(mode == 'm' ? "&" : "with");
  if (aspect != -2) PrintText(" ");
  if (mode == 'A') PrintText("with ");

  if (aspect == -1) {
    int sign = wrapSign(obj2);
    SetAnsiColor(signColor(sign));
    PrintText(signName[sign]);
    return;
  }
  // A station ends here, since its obj2 is no object to look up in the tables below.
  if (aspect < -1) return;
  sign2 = wrapSign(sign2);
  SetAnsiColor(signColor(sign2));
  if (mode == 'T' || mode == 'U' || mode == 't' || mode == 'u') PrintText("natal ");
  marks(motion2, &open, &close);
  PrintF("%c%-3.3s%c ", open, signName[sign2], close);
  SetAnsiColor(objectColor[obj2]);
  PrintF("%.10s", objectName[obj2]);
  // Cut to ten characters above and padded to ten here, the name keeps a fixed width in these
  // modes, so text printed after it lines up; t, u and e leave it unpadded.
  if (std::strchr("ADMTUam", mode)) PrintObjectNamePadding(objectName[obj2]);
}
