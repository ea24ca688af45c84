// The text wheel: boxes filled house by house in zodiac order, then the
// frame printed line by line with the cusp labels and the centre panel.
#include "charts/wheel_chart.h"

#include <cmath>
#include <cstring>
#include <string>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/chart_moment.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "core/scoped_value.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

// This is half a minute of arc.
constexpr double kOnCuspDeg = 1.0 / 120.0;  // a cusp object this close to its cusp is not shown
constexpr char kTitle[] = "%s %s chart";
constexpr char kDateTime[] = "%c%c%c %s %s";
constexpr char kZoneLocation[] = "%cT %c%02d:%02d, %s";
constexpr char kTimes[] = "UT: %s, Sid.T: %s";
constexpr char kHouses[] = "%s Houses";
constexpr char kZodiacCentre[] = "%s / %s";
constexpr char kJulianDay[] = "Julian Day = %12.4f";

const char *Text(const char *s) { return s ? s : ""; }

// Brings any whole number into 1..12: 0 becomes 12, 13 becomes 1 and -1 becomes 11. Adding 12
// before the second remainder is needed because % keeps the sign of a negative number.
int Wrap12(int n) { return ((n - 1) % 12 + 12) % 12 + 1; }

// True when v comes before e in a box; a box whose house spans 0 Aries
// takes the positions above 180 first.
bool Precedes(double v, double e, bool spansAries) {
  if (!spansAries) return v < e;
  // With the house running across 0 Aries, 350 comes before 10 through the second half, and 10
  // does not come before 350 because the first half refuses it. Two positions on the same side
  // compare as usual.
  return (v < e && (v >= 180.0 || e <= 180.0)) || (v > 180.0 && e < 180.0);
}

// The empty slots are turned round too, so a box of four holding a, b and two blanks becomes two
// blanks, b, a, and its objects move to the bottom.
void Reverse(int *slots, int rows) {
  for (int k = 0; k < rows / 2; k++) {
    int t = slots[k];
    slots[k] = slots[rows - 1 - k];
    slots[rows - 1 - k] = t;
  }
}

// The frame characters.
struct Frame {
  char horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight, cross;
  char teeUp, teeDown, teeLeft, teeRight;  // 193, 194, 180, 195
};

// The values are matched to the fields by position, so their order here must follow the
// declaration of Frame.
Frame FrameChars() {
  if (us.specialChars)
    return Frame{kCharBoxHorizontal, kCharBoxVertical, kCharBoxTopLeft,  kCharBoxTopRight,
                 kCharBoxBottomLeft, kCharBoxBottomRight, kCharBoxCross, kCharBoxTeeUp,
                 kCharBoxTeeDown,    kCharBoxTeeLeft,  kCharBoxTeeRight};
  return Frame{'-', '|', '+', '+', '+', '+', '|', '-', '-', '|', '|'};
}

// Columns a text takes: a UTF-8 character is one.
int Columns(const std::string &s) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte accented
  // letter adds one column. Counting bytes would pull the centre panel out of line.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

class WheelPrinter {
 public:
  // Only a reference to the boxes is kept, so they must outlive the printer. A cell takes five
  // columns for the name and two for the motion mark, which leaves 7 for the position, or 11 with
  // seconds.
  explicit WheelPrinter(const WheelBoxes &boxes)
      : boxes_(boxes), frame_(FrameChars()), cellWidth_(us.printSeconds ? 18 : 14),
        vedic_(us.vedicWheel) {}

  // Prints from top to bottom in one pass: houses 11 to 8, then 12 and 1 on the left facing 7 and
  // 6 with the panel between them, then 2 to 5. Each line must come to 4w + 5 columns, so a change
  // to one piece has to be made good in the same line.
  void Print() {
    const Frame &f = frame_;
    int w = cellWidth_, rows = boxes_.rows;
    // Top frame.
    PrintChar(f.topLeft);
    Horizontal(7);
    Label(11, true);
    // In the Vedic format this frame line carries the numbers 1 and 2 where it otherwise has 11
    // and 10. Each label is one column shorter, and the frame run after it one longer. With w = 14
    // both forms come to 61 columns.
    Horizontal(vedic_ ? 5 : 4);
    Label(10, true);
    Horizontal(vedic_ ? 6 : 5);
    Label(9, true);
    Horizontal(w - 3);
    PrintChar(f.topRight);
    PrintText("\n");
    for (int r = 0; r < rows; r++) {
      PrintChar(f.vertical);
      for (int box : {11, 10, 9, 8}) {
        Cell(box, r);
        PrintChar(f.vertical);
      }
      PrintText("\n");
    }
    // Frame below the top band.
    Label(12, true);
    Horizontal(4);
    PrintChar(f.cross);
    Horizontal(w);
    PrintChar(f.teeUp);
    Horizontal(w);
    PrintChar(f.cross);
    Horizontal(5);
    Label(8, false);
    PrintText("\n");
    for (int r = 0; r < rows; r++) MiddleRow(12, r, 7);
    // The middle frame line runs through the centre panel.
    Label(1, true);
    // Here it is the other way round: the Vedic number is 11 instead of 1, so the run is one
    // shorter. The label of house 2, which becomes 10, needs the same.
    Horizontal(vedic_ ? 4 : 5);
    PrintChar(f.teeLeft);
    CentreLine(rows);
    PrintChar(f.teeRight);
    Horizontal(5);
    Label(7, false);
    PrintText("\n");
    for (int r = 0; r < rows; r++) MiddleRow(1, r, 6, rows + 1 + r);
    Label(2, true);
    Horizontal(vedic_ ? 4 : 5);
    PrintChar(f.cross);
    Horizontal(w);
    PrintChar(f.teeDown);
    Horizontal(w);
    PrintChar(f.cross);
    Horizontal(5);
    Label(6, false);
    PrintText("\n");
    for (int r = 0; r < rows; r++) {
      PrintChar(f.vertical);
      for (int box : {2, 3, 4, 5}) {
        Cell(box, r);
        PrintChar(f.vertical);
      }
      PrintText("\n");
    }
    // Bottom frame.
    PrintChar(f.bottomLeft);
    Horizontal(w - 3);
    Label(3, false);
    Horizontal(5);
    Label(4, false);
    Horizontal(5);
    Label(5, false);
    Horizontal(8);
    PrintChar(f.bottomRight);
    PrintText("\n");
  }

 private:
  void Horizontal(int n) { PrintRepeated(frame_.horizontal, n); }

  // A row of the middle bands: box, centre line, box.
  void MiddleRow(int left, int r, int right, int centreLine = -1) {
    PrintChar(frame_.vertical);
    Cell(left, r);
    PrintChar(frame_.vertical);
    CentreLine(centreLine < 0 ? r : centreLine);
    PrintChar(frame_.vertical);
    Cell(right, r);
    PrintChar(frame_.vertical);
    PrintText("\n");
  }

  // House n's cusp label, "<n>" in the house's colour and the cusp's
  // position, either way round. In the Vedic format the boxes are signs.
  void Label(int n, bool labelFirst) {
    int shown = n;
    double lonDeg = cp0.cusp[n];
    if (vedic_) {
      // The signs run against the house numbers: label 11 becomes 1 and label 12 becomes 12. The
      // position shown is the start of the sign, so 3 stands at 60 degrees.
      shown = Wrap12(12 - n);
      lonDeg = (shown - 1) * 30.0;
    }
    // Labels on the left and top put the number first, the others put it last; the number's colour
    // is set after the position, which is printed in its own colours.
    if (!labelFirst) PrintZodiacColored(lonDeg);
    SetAnsiColor(elementColor[(shown - 1) % 4]);
    PrintF("<%d>", shown);
    SetAnsiColor(-1);
    if (labelFirst) PrintZodiacColored(lonDeg);
  }

  // Slot r of house box n (1..12).
  void Cell(int house, int r) {
    int obj = boxes_.slot[house - 1][r];
    // A negative slot is empty. Object 0 is a valid entry, so the test must not be for zero.
    if (obj < 0) {
      PrintRepeated(' ', cellWidth_);
      return;
    }
    const char *name = Text(objectName[obj]);
    size_t len = std::strlen(name);
    SetAnsiColor(objectColor[obj]);
    PrintF(" %c%c%c ", len > 0 ? name[0] : ' ', len > 1 ? name[1] : ' ', len > 2 ? name[2] : ' ');
    PrintZodiacColored(cp0.longitude[obj]);
    PrintF("%c ", cp0.velocity[obj] < 0.0 ? 'r' : ' ');
    SetAnsiColor(-1);
  }

  // Line n of the centre panel, centred in 2w + 1 columns.
  void CentreLine(int n) {
    const ChartInfo &ci = ciChart[kMainChart];
    bool noName = !*Text(ci.name), noPlace = !*Text(ci.place);
    if (noName && noPlace) n--;
    if (noName && n >= 1) n++;
    if (noPlace && n >= 3) n++;
    std::string text = CentreText(ci, n);
    int width = 2 * cellWidth_ + 1, len = Columns(text);
    // When the free width is odd, the extra blank goes to the right. A text wider than the panel
    // is printed whole, without padding.
    int before = len < width ? (width - len) / 2 : 0;
    int after = len < width ? width - len - before : 0;
    PrintRepeated(' ', before);
    // The chart's name and place are the user's text.
    if (n == 1 || n == 3)
      PrintUserText(text.c_str());
    else
      PrintText(text.c_str());
    PrintRepeated(' ', after);
  }

  static std::string CentreText(const ChartInfo &ci, int n) {
    switch (n) {
      case 0: return StringF(kTitle, kProgramName, kVersion);
      case 1: return Text(ci.name);
      case 2: {
        // The weekday is worked out from the same converted date that is printed, so the two
        // agree.
        const ChartInfo shown = ChartAsShown(ci);
        const char *weekday = dayName[dayOfWeek(shown.month, shown.day, shown.year)];
        return StringF(kDateTime, weekday[0], weekday[1], weekday[2],
                       FormatDate(shown.month, shown.day, shown.year, 2).c_str(),
                       FormatTime(shown.time).c_str());
      }
      case 3: return Text(ci.place);
      case 4: {
        double zone = std::fabs(ci.zone);
        int hours = static_cast<int>(zone);
        // The zone holds its minutes as hundredths, so 5.30 gives 5 hours and 30 minutes. Adding
        // 0.5 rounds to the nearest minute, as 0.30 may be stored slightly low.
        int minutes = static_cast<int>((zone - hours) * 100.0 + 0.5);
        char letter = ci.daylight == 0.0 ? 'S' : ci.daylight == 1.0 ? 'D' : 'A';
        // A positive zone prints with a minus sign, since the zone is what is added to local time
        // to reach universal time.
        return StringF(kZoneLocation, letter, ci.zone > 0.0 ? '-' : '+', hours, minutes,
                       FormatLocation(ci.longitude, ci.latitude).c_str());
      }
      case 5: {
        // Universal time of day and sidereal time, both on the 24-hour clock.
        double utHours = unpack(ci.time) - unpack(ci.daylight) + unpack(ci.zone);
        // The sum can leave the day on either side. A time of 23:30 with zone 5 gives 28.5 and
        // becomes 4.5; 1:00 with zone -5 gives -4, which fmod leaves negative and the next line
        // lifts to 20.
        utHours = std::fmod(utHours, 24.0);
        if (utHours < 0.0) utHours += 24.0;
        double siderealHours = chartRamcRad() * kDegPerRad / kDegPerHour;
        // Holds the 24-hour setting while both times are formatted; the user's own setting comes
        // back when this case is left.
        ScopedValue<bool> clock(us.clock24, true);
        return StringF(kTimes, FormatTime(pack(utHours)).c_str(),
                       FormatTime(pack(siderealHours)).c_str());
      }
      case 6: {
        int system = us.houseSystem >= 0 && us.houseSystem < kHouseSystemCount ? us.houseSystem
                                                                               : kPlacidus;
        return StringF(kHouses, houseSystemName[system]);
      }
      case 7: {
        const char *centre = us.centerObject == oEarth  ? "Geocentric"
                             : us.centerObject == oSun ? "Heliocentric"
                                                       : Text(objectName[us.centerObject]);
        return StringF(kZodiacCentre, us.sidereal ? "Sidereal" : "Tropical", centre);
      }
      // cm.t counts centuries from the 1900 epoch, so it is turned into days before the epoch's
      // Julian Day is added.
      case 8: return StringF(kJulianDay, cm.t * kDaysPerCentury + kJulianEpoch1900);
      default: return "";
    }
  }

  const WheelBoxes &boxes_;
  Frame frame_;
  int cellWidth_;
  bool vedic_;
};

}  // namespace

// Places the objects in number order, each inserted by position into the box of its house, and
// afterwards turns boxes round to suit the direction in which the wheel is read. It relies on cp0
// being cast already.
WheelBoxes FillWheelBoxes(int rows) {
  WheelBoxes b{};
  if (rows < 1) rows = 1;
  if (rows > kMaxWheelRows) rows = kMaxWheelRows;
  b.rows = rows;
  for (auto &box : b.slot)
    for (int &s : box) s = -1;
  bool vedic = us.vedicWheel;
  int placed = 0;
  // The limit on placed also keeps the search for a free box below from running forever: as long
  // as it holds, at least one slot is free. Objects beyond it are not shown.
  for (int obj = 0; obj <= kLastObject && placed < rows * 12; obj++) {
    if (restrictObject[obj] || obj == us.centerObject) continue;
    double v = cp0.longitude[obj];
    // A cusp object on its own drawn cusp is shown by the frame.
    if (isHouseCusp(obj) && arcDistance(v, cp0.cusp[cuspHouse(obj)]) < kOnCuspDeg) continue;
    // In the Vedic format the box follows from the sign, against the house order: 15 degrees goes
    // to box 10, 45 to box 9 and 345 to box 11. If the box is full, the object moves on to the
    // next one with room.
    int house = vedic ? Wrap12(10 - static_cast<int>(std::floor(v / 30.0))) : Wrap12(cp0.house[obj]);
    while (b.slot[house - 1][rows - 1] >= 0) house = Wrap12(house + 1);
    int *box = b.slot[house - 1];
    // The next cusp has a smaller longitude only when 0 Aries lies between the two, as with 350
    // and 20. A Vedic box holds one sign and never crosses it.
    bool spansAries = !vedic && cp0.cusp[Wrap12(house + 1)] < cp0.cusp[house];
    // Finds the first slot that is empty or holds a later position; an object at an equal position
    // goes after the one already there.
    int k = 0;
    while (k < rows && box[k] >= 0 && !Precedes(v, cp0.longitude[box[k]], spansAries)) k++;
    // Shifting starts at the end so that nothing is overwritten before it is copied. The last slot
    // is known to be empty, so no object drops out.
    for (int j = rows - 1; j > k; j--) box[j] = box[j - 1];
    box[k] = obj;
    placed++;
  }
  for (int h = 0; h < 12; h++) {
    if (vedic) Reverse(b.slot[h], rows);
    // Houses 4 to 9 are turned round, unless wheelReversed is set, because the wheel climbs on
    // that side. In the Vedic format this is their second turn, which puts them back in rising
    // order while the other boxes stay reversed.
    if (!us.charts.wheelReversed && h >= 3 && h <= 8) Reverse(b.slot[h], rows);
  }
  return b;
}

void PrintWheelChart() {
  // The boxes are held in a local variable because the printer only refers to them. The row count
  // may be out of range here, as filling limits it and Print uses the limited number.
  WheelBoxes boxes = FillWheelBoxes(us.wheelRows);
  WheelPrinter(boxes).Print();
}
