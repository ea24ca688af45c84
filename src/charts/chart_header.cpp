// The chart header printed once per pass before the first chart.
#include "charts/chart_header.h"

#include "calc/ayanamsas.h"
#include "calc/calendar.h"
#include "calc/chart_moment.h"
#include "calc/tables.h"
#include "text/formatting.h"
#include "core/settings.h"
#include "text/text_output.h"

namespace {

// Titles by relationship mode; the two strings are the program and version.
constexpr char kTitleDual[] = "%s %s  dual chart ";
constexpr char kTitleSynastry[] = "%s %s synastry chart, houses ";
constexpr char kTitleChart[] = "%s %s chart ";
// Charts that have no single date and place of their own.
constexpr char kNoTimeOrSpace[] = "(No time or space)\n";
constexpr char kComposite[] = "(Composite)\n";
constexpr char kTimeSpaceMidpoint[] = "(Time end space midpoint)\n";
// The person, the moment and the place.
constexpr char kForLine[] = "for ";  // and the chart's name
constexpr char kDateLine[] = "%c%c%c %s %s (%cT %s GMT)";
// After a blank (or a line break when only the place is given) and the place.
constexpr char kPlaceLineEnd[] = "%s%s\n";
// A named sidereal zodiac, with its ayanamsa at the chart's moment.
constexpr char kNamedZodiac[] = "Sidereal zodiac %s, ayanamsa %s\n";
constexpr char kNamedZodiacOnly[] = "Sidereal zodiac %s\n";
// Horizon charts say which frame they use.
constexpr char kLocalHorizon[] = "Local Horizon\n";
constexpr char kPrimeVertical[] = "Prime Vertical\n";
// Captions of the second block.
constexpr char kCaptionProgressed[] = "Chart progressed to\n";
constexpr char kCaptionTransits[] = "Transits for\n";
constexpr char kCaptionProgressions[] = "Progressions for\n";
constexpr char kCaptionNatalProgressed[] = "Natal houses, planets progressed to\n";
constexpr char kCaptionNatalTransits[] = "Natal houses, transit planets for\n";
constexpr char kCaptionSynastry[] = "planets for\n";
constexpr char kCaptionOther[] = "and\n";

const char *Text(const char *s) { return s ? s : ""; }

// S for standard time, D for one hour of daylight saving, A for any other offset.
char DaylightLetter(double daylight) {
  if (daylight == 0.0) return 'S';
  if (daylight == 1.0) return 'D';
  return 'A';
}

// The weekday, date, time and zone line, then the place and location line.
void PrintMomentAndPlace(const ChartInfo &ci) {
  const char *name = Text(ci.name);
  const char *place = Text(ci.place);
  const ChartInfo shown = ChartAsShown(ci);  // a clock time of 24:00 is the next day
  const char *weekday = dayName[dayOfWeek(shown.month, shown.day, shown.year)];
  PrintF(kDateLine, weekday[0], weekday[1], weekday[2],
         FormatDate(shown.month, shown.day, shown.year, 3).c_str(), FormatTime(shown.time).c_str(),
         DaylightLetter(ci.daylight), FormatZone(ci.zone).c_str());
  PrintChar(!*name && *place ? '\n' : ' ');
  PrintUserText(place);
  PrintF(kPlaceLineEnd, *place ? " " : "", FormatLocation(ci.longitude, ci.latitude).c_str());
}

// Caption of the second block, with the chart it shows.
const char *SecondBlock(const ChartInfo &savedMain, const ChartInfo **second) {
  RelationMode mode = is.relationMode;
  // A progressed chart shows the chart as entered first and the progression
  // date second.
  if (us.progressed && mode == kModeSingle) {
    *second = &savedMain;
    return kCaptionProgressed;
  }
  *second = &ciChart[kSlot2];
  if (us.charts.transitInfluence) {
    // The moment of the transits is the transit chart's.
    *second = &ciChart[kTransitChart];
    return kCaptionTransits;
  }
  bool natalListing = !us.interpret && (us.charts.influenceChart || us.charts.listPositions);
  if (mode == kModeProgressions)
    return natalListing ? kCaptionNatalProgressed : kCaptionProgressions;
  if (mode == kModeTransits) return natalListing ? kCaptionNatalTransits : kCaptionTransits;
  if (mode == kModeSynastry) return kCaptionSynastry;
  return kCaptionOther;
}

}  // namespace

void PrintHeader() {
  if (is.headerPrinted) return;
  is.headerPrinted = true;

  RelationMode mode = is.relationMode;
  const ChartInfo savedMain = ciChart[kMainChart];
  const ChartInfo &chart =
      us.progressed && mode == kModeSingle ? ciChart[kCurrentChart] : savedMain;
  const char *name = Text(chart.name);

  SetAnsiColor(kWhite);
  if (mode == kModeComparison)
    PrintF(kTitleDual, kProgramName, kVersion);
  else if (mode == kModeSynastry)
    PrintF(kTitleSynastry, kProgramName, kVersion);
  else
    PrintF(kTitleChart, kProgramName, kVersion);

  if (chart.month == -1) {
    PrintText(kNoTimeOrSpace);
  } else if (mode == kModeComposite) {
    PrintText(kComposite);
  } else if (mode == kModeTimeSpaceMidpoint) {
    // The main chart is the midpoint chart: its moment and place follow.
    PrintText(kTimeSpaceMidpoint);
    PrintMomentAndPlace(chart);
  } else {
    PrintText(kForLine);
    PrintUserText(name);
    if (*name) PrintText("\n");
    PrintMomentAndPlace(chart);
  }

  // The named zodiac's offset is the chart's own: it moves with the date, so
  // two charts shown together, or combined, have no one value.
  const int ayanamsa = namedAyanamsa();
  const bool oneMoment = mode == kModeSingle || mode == kModeTimeSpaceMidpoint;
  if (ayanamsa >= 0 && chart.month != -1 && oneMoment) {
    const double ayanamsaDeg = us.siderealOffset - zodiacOffsetOfChart(chart);
    std::string value = FormatAngle(ayanamsaDeg);
    value.erase(0, value.find_first_not_of(' '));
    if (ayanamsaDeg < 0.0) value.insert(0, "-");
    PrintF(kNamedZodiac, ayanamsaName(ayanamsa).c_str(), value.c_str());
  } else if (ayanamsa >= 0) {
    PrintF(kNamedZodiacOnly, ayanamsaName(ayanamsa).c_str());
  }

  if (us.charts.horizonChart) PrintText(us.charts.horizonPolar ? kPrimeVertical : kLocalHorizon);

  if (us.progressed || mode == kModeTransits || mode == kModeComparison || mode == kModeSynastry ||
      mode == kModeProgressions || us.charts.transitInfluence) {
    const ChartInfo *second = nullptr;
    PrintText(SecondBlock(savedMain, &second));
    // A second chart known only by its positions has no date to show either.
    if (second->month == -1)
      PrintText(kNoTimeOrSpace);
    else
      PrintMomentAndPlace(*second);
  }
}
