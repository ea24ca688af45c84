// The wheel's side panel.
#include "graphics/engine/side_panel.h"

#include <cstring>
#include <string>

#include "calc/calendar.h"
#include "calc/casting.h"
#include "calc/chart_moment.h"
#include "calc/tables.h"
#include "charts/position_listing.h"
#include "calc/sectors.h"
#include "core/ordinals.h"
#include "core/scoped_value.h"
#include "text/formatting.h"
#include "text/text_output.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"

namespace {

constexpr char kTitle[] = "%s %s";
constexpr char kBonusMode[] = "Bonus Mode";
constexpr char kNoTimeOrSpace[] = "No time or space.";
constexpr char kComposite[] = "Composite chart.";
constexpr char kWeekdayDate[] = "%c%c%c %s";
constexpr char kTimeZone[] = " (%cT %s GMT)";
constexpr char kChartProgressed[] = "Chart progressed to:";
constexpr char kInnerRing[] = "Inner ring:";
constexpr char kOuterRing[] = "Outer ring:";
constexpr char kOuterTransit[] = "Outer ring - Transit:";
constexpr char kOuterProgressed[] = "Outer ring progressed to:";
constexpr char kSecondRing[] = "Second ring:";
constexpr char kHouses[] = "%s houses.";
constexpr char kZodiacCentre[] = "%s, %s.";
constexpr char kJulianDay[] = "Julian Day = %11.4f";
constexpr char kCuspLabel[] = "%2d%s house: ";
constexpr char kObjectLabel[] = "%3.3s: ";
constexpr char kObjectLabelWide[] = "%4.4s: ";
constexpr char kFireEarth[] = "Fire: %d, Earth: %d,";
constexpr char kAirWater[] = "Air : %d, Water: %d";
constexpr char kModes[] = "Car: %d, Fix: %d, Mut: %d";
constexpr char kPolarity[] = "Yang: %d, Yin: %d";
constexpr char kHemispheres[] = "M: %d, N: %d, A: %d, D: %d";
constexpr char kHouseKinds[] = "Ang: %d, Suc: %d, Cad: %d";
constexpr char kHalves[] = "Learn: %d, Share: %d";
constexpr char kSector[] = " %2d";
constexpr char kSectorSeconds[] = "%6.3f%c";
constexpr int kPlusZoneColor = 1;   // rainbow colour, as in the sector chart
constexpr int kMinusZoneColor = 5;  // general colour

constexpr int kLeftMarginUnits = 5;
constexpr int kFirstLineUnits = 14;
constexpr int kLineUnits = 10;
constexpr int kCharUnits = 6;
constexpr int kGlyphFromRightUnits = 12;
constexpr int kGlyphRaiseUnits = 4;
// Day number at which the chart time cm.t is zero; t counts centuries of 36525 days from here, so
// t = 1.0 prints as 2451545.0000.
constexpr double kJulianDayOfT0 = 2415020.0;
constexpr double kDaysPerCentury = 36525.0;

// The writing position of the panel.
struct Cursor {
  // left stays fixed and is where NewLine returns x to; x and y move as text is written, y growing
  // downwards.
  int left, x, y;
};

int Units(int u) { return u * gd.textScale; }

// Writes a piece on the current line.
void Piece(Cursor &c, const std::string &s) {
  // Below the bottom edge nothing is drawn and x stays where it is, while NewLine still moves y
  // on. A long panel is thus cut off at the bottom without its writers having to count lines.
  if (c.y >= gd.height - 1) return;
  DrawText(s.c_str(), c.x, c.y, kTextLeft | kTextRaised);
  // The advance assumes a fixed pitch of 6 units per char of the string: a piece of 7 chars at
  // text scale 2 moves x by 84.
  c.x += Units(kCharUnits) * static_cast<int>(s.size());
}

void NewLine(Cursor &c) {
  c.x = c.left;
  c.y += Units(kLineUnits);
}

void Line(Cursor &c, const std::string &s) {
  Piece(c, s);
  NewLine(c);
}

// Exactly 0 gives S and exactly 1 gives D; another value, such as a half hour, gives A.
char DaylightLetter(double daylight) { return daylight == 0.0 ? 'S' : daylight == 1.0 ? 'D' : 'A'; }

// Signs four apart share an element, hence a colour: signs 1, 5 and 9 all give index 0.
int ElementColor(double lonDeg) { return gd.colors.element[(signOf(lonDeg) - 1) % 4]; }

// The date, time and place lines of one chart record.
void ChartLines(Cursor &c, const ChartInfo &ci, bool withPlace) {
  // Date and time are taken from the adjusted copy; daylight, zone and place come from the record
  // as passed in.
  const ChartInfo shown = ChartAsShown(ci);  // a clock time of 24:00 is the next day
  const char *weekday = dayName[dayOfWeek(shown.month, shown.day, shown.year)];
  Line(c, StringF(kWeekdayDate, weekday[0], weekday[1], weekday[2],
                  FormatDate(shown.month, shown.day, shown.year, 3).c_str()));
  Line(c, FormatTime(shown.time) +
              StringF(kTimeZone, DaylightLetter(ci.daylight), FormatZone(ci.zone).c_str()));
  // DrawSidePanel passes false for the first chart because it writes the place and location
  // itself, which it must also do for a composite, where this function is not called.
  if (!withPlace) return;
  if (ci.place && *ci.place) Line(c, ci.place);
  Line(c, FormatLocation(ci.longitude, ci.latitude));
}

// A glyph at the right edge of the line just written, when it fits.
template <typename Fn>
void RightGlyph(const Cursor &c, Fn draw) {
  // x stands after the last piece, so this leaves the glyph out when the text has come within 18
  // units of the right edge. It has to run before NewLine, which resets x.
  if (c.x > gd.width - Units(kGlyphFromRightUnits + kCharUnits)) return;
  // The glyph is drawn at the size of the text. The scale is shared device state, so it must be
  // put back or later glyphs would come out at the text's size.
  const int scale = gd.glyphScale;
  gd.glyphScale = gd.textScale;
  draw(gd.width - Units(kGlyphFromRightUnits), c.y - Units(kGlyphRaiseUnits));
  gd.glyphScale = scale;
}

// The sector of a sector chart's object in its zone's colour.
void SectorPiece(Cursor &c, const SectorRow &row) {
  SetDrawColor(row.plusZone ? gd.colors.rainbow[kPlusZoneColor]
                            : gd.colors.general[kMinusZoneColor]);
  // sectorPart counts from 0 while sectors are numbered from 1, so 4.25 is written as 5.250, a
  // quarter of the way through sector 5. The sign after it tells a plus zone from the rest.
  Piece(c, us.printSeconds ? StringF(kSectorSeconds, row.sectorPart + 1.0, row.plusZone ? '+' : '-')
                           : StringF(kSector, row.sector));
}

// A linear search; sectors must not be null. The pointer leads into the chart's own rows, and null
// means the object has no sector, on which the callers skip it.
const SectorRow *RowOf(const SectorChart *sectors, int o) {
  for (const SectorRow &row : sectors->rows)
    if (row.obj == o) return &row;
  return nullptr;
}

// The objects listed are those of the positions shown: under transits the
// transiting chart's, cast with the transit restrictions.
bool Listed(int o) {
  const uint8_t *restriction = is.relationMode == kModeTransits ? restrictTransit : restrictObject;
  return !restriction[o] && o != us.centerObject;
}

// Writes label, zodiac position, retrograde mark and then sector or latitude, each in its own
// colour where it has one. A null sector selects the latitude.
void ObjectLine(Cursor &c, int o, const SectorRow *sector) {
  const double lon = cp0.longitude[o];
  SetDrawColor(gd.colors.object[o]);
  Piece(c, StringF(us.printSeconds ? kObjectLabel : kObjectLabelWide, objectName[o]));
  SetDrawColor(ElementColor(lon));
  Piece(c, FormatZodiac(lon));
  // Both forms are two chars wide, so the column after them stays in line.
  Piece(c, cp0.velocity[o] < 0.0 ? "R " : "  ");
  // Objects from oFortune to oLastCusp have no latitude to show; seven blanks are written for them
  // instead.
  const bool hasLatitude = o < oFortune || o > oLastCusp;
  if (sector)
    SectorPiece(c, *sector);
  else
    Piece(c, hasLatitude ? FormatSignedAngle(cp0.latitude[o]) : std::string(7, ' '));
  // Past the bottom Piece leaves x at the left margin, so the width test in RightGlyph would pass
  // and the glyph would be drawn with no text beside it. The same guard stands in the cusp loop.
  if (c.y < gd.height - 1) RightGlyph(c, [&](int x, int y) { DrawObjectGlyph(o, x, y); });
  NewLine(c);
}

}  // namespace

void AddAspectPower(AspectTotals *t, int aspect, double power) {
  // The total is raised before the switch, so an aspect number outside 1 to 11 counts here but in
  // none of the three families.
  t->total += power;
  switch (aspect) {
    case 1: t->conjunct += power; break;
    case 2: case 3: case 6: case 8: case 9: t->tense += power; break;
    case 4: case 5: case 7: case 10: case 11: t->harmonious += power; break;
    default: break;
  }
}

// One cursor runs down through the blocks, so their order here is their order on the screen.
// Positions are read from cp0, the moment from cm and the captions from ciChart, which must hold
// the chart being drawn.
void DrawSidePanel(int chartWidth, const AspectTotals &totals, const SectorChart *sectors) {
  const GraphicColors &col = gd.colors;
  ScopedValue<bool> special(us.specialChars, true);  // the vector font has the degree mark
  if (us.showBorder) {
    SetDrawColor(col.frame);
    DrawLine(chartWidth - 1, 0, chartWidth - 1, gd.height - 1, 0);
  }
  Cursor c = {chartWidth + Units(kLeftMarginUnits), chartWidth + Units(kLeftMarginUnits),
              Units(kFirstLineUnits)};

  SetDrawColor(col.foreground);
  Line(c, StringF(kTitle, kProgramName, kVersion));
  SetDrawColor(col.frame);
  if (us.modifiedChart) Line(c, kBonusMode);

  const RelationMode mode = is.relationMode;
  const bool multiWheel = mode == kModeTriWheel || mode == kModeQuadWheel;
  // For a progressed single chart the record as entered is in kCurrentChart, while kMainChart
  // holds the date it is progressed to. The first is therefore captioned here and the second
  // further down.
  const bool progressed = us.progressed && mode == kModeSingle;
  const ChartInfo &chart = progressed ? ciChart[kCurrentChart] : ciChart[kMainChart];
  // The first chart is captioned as the outer ring with three or four rings, and as the inner one
  // in the other comparisons.
  if (isComparison(mode)) Line(c, multiWheel ? kOuterRing : kInnerRing);
  if (chart.name && *chart.name) Line(c, chart.name);
  // A month of -1 marks a chart without time or place. Testing it first keeps it out of the date
  // and weekday functions, and the location line is dropped as well.
  const bool noTime = chart.month == -1;
  if (noTime) {
    Line(c, kNoTimeOrSpace);
  } else if (mode == kModeComposite) {
    Line(c, kComposite);
  } else {
    ChartLines(c, chart, false);
  }
  if (chart.place && *chart.place) Line(c, chart.place);
  if (!noTime) Line(c, FormatLocation(chart.longitude, chart.latitude));
  if (progressed) {
    Line(c, kChartProgressed);
    ChartLines(c, ciChart[kMainChart], true);
  } else if (isComparison(mode)) {
    // The second chart: its caption, then its moment and, but for a
    // progression's target moment, its place.
    const ChartInfo &second = ciChart[kSlot2];
    if (mode == kModeComparison) {
      Line(c, kOuterRing);
      if (second.name && *second.name) Line(c, second.name);
    } else {
      Line(c, mode == kModeTransits ? kOuterTransit
              : mode == kModeProgressions ? kOuterProgressed
                                          : kSecondRing);
    }
    ChartLines(c, second, mode != kModeProgressions);
  }

  Line(c, StringF(kHouses, houseSystemName[us.houseSystem]));
  const char *centre = us.centerObject == 0 ? "Geocentric"
                       : us.centerObject == oSun ? "Heliocentric"
                                                 : objectName[us.centerObject];
  Line(c, StringF(kZodiacCentre, us.sidereal ? "Sidereal" : "Tropical", centre));
  Line(c, StringF(kJulianDay, cm.t * kDaysPerCentury + kJulianDayOfT0));

  // A sector chart leaves the aspect sums out.
  if (us.graphicsOptionI && !sectors) {
    NewLine(c);
    // Conjunctions count for neither side: 12.5 harmonious against 15.0 tense gives -2.5, whatever
    // the conjunct sum is.
    const double summary = totals.harmonious - totals.tense;
    const struct {
      const char *label, *format;
      double value;
      int color;
    } sums[] = {
        {"Harm = ", "%+4.1f ", totals.harmonious, col.rainbow[1]},
        {"Conj = ", "%4.1f ", totals.conjunct, col.rainbow[2]},
        {"Tens = ", "%4.1f ", totals.tense, col.rainbow[3]},
        {"Total = ", "%4.1f ", totals.total, col.rainbow[4]},
        {"Summ = ", "%+4.1f ", summary, col.rainbow[5]},
    };
    for (const auto &s : sums) {
      SetDrawColor(s.color);
      Piece(c, s.label);
      // The summary is coloured by its size: harmony green, tension red.
      const bool last = &s == &sums[4];
      SetDrawColor(last ? (summary >= 0.0 ? col.rainbow[5] : col.rainbow[1]) : col.frame);
      Piece(c, StringF(s.format, s.value));
    }
    NewLine(c);
  }

  NewLine(c);
  for (int h = 1; h <= 12; h++) {
    SetDrawColor(col.element[(h - 1) % 4]);
    Piece(c, StringF(kCuspLabel, h, ordinalSuffix(h)));
    SetDrawColor(ElementColor(cp0.cusp[h]));
    Piece(c, FormatZodiac(cp0.cusp[h]));
    if (c.y < gd.height - 1)
      RightGlyph(c, [&](int x, int y) { DrawSignGlyph(signOf(cp0.cusp[h]), x, y); });
    NewLine(c);
  }

  NewLine(c);
  for (int o = 0; o <= kLastPlanetLike; o++) {
    if (!Listed(o)) continue;
    // The house cusps among the objects are already in the list above; the Ascendant and the
    // Midheaven are kept.
    if ((o > oAscendant && o < oMidheaven) || (o > oMidheaven && o <= oLastCusp)) continue;
    const SectorRow *sector = sectors ? RowOf(sectors, o) : nullptr;
    if (sectors && !sector) continue;  // not placed in a sector
    ObjectLine(c, o, sector);
  }
  for (int i = 0; i < kStarCount; i++) {
    // The order table counts stars from 1, so an entry of 1 is the object just after
    // kLastPlanetLike.
    const int o = kLastPlanetLike + starDisplayOrder[i];
    // The range test must come first, since Listed uses o as an index into the restriction table.
    if (o > kLastObject || !Listed(o)) continue;
    const SectorRow *sector = sectors ? RowOf(sectors, o) : nullptr;
    if (sectors && !sector) continue;
    SetDrawColor(col.object[o]);
    Piece(c, StringF(us.printSeconds ? kObjectLabel : kObjectLabelWide, objectName[o]));
    SetDrawColor(ElementColor(cp0.longitude[o]));
    Piece(c, FormatZodiac(cp0.longitude[o]));
    // Stars get no retrograde mark; two blanks fill its column so that sectors and latitudes line
    // up with the rows above.
    if (sector) {
      Piece(c, "  ");
      SectorPiece(c, *sector);
    } else {
      Piece(c, "  " + FormatSignedAngle(cp0.latitude[o]));
    }
    NewLine(c);
  }

  // The counts live in the shared distribution record and must be filled anew before they are read
  // below.
  FillDistributionCounts();
  const DistributionCounts &d = distribution;
  SetDrawColor(col.frame);
  NewLine(c);
  Line(c, StringF(kFireEarth, d.element[0], d.element[1]));
  Line(c, StringF(kAirWater, d.element[2], d.element[3]));
  Line(c, StringF(kModes, d.mode[0], d.mode[1], d.mode[2]));
  Line(c, StringF(kPolarity, d.positive, d.negative));
  Line(c, StringF(kHemispheres, d.housesAbove, d.housesBelow, d.housesEast, d.housesWest));
  Line(c, StringF(kHouseKinds, d.houseKind[0], d.houseKind[1], d.houseKind[2]));
  Line(c, StringF(kHalves, d.firstSixSigns, d.lastSixSigns));
}
