// Chart input: the chart prompts, the clock, the saved chart, and the chart
// info and chart positions files in their current and old styles; writing
// those files for _o and _o0.
#include "app/chart_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "calc/angles.h"
#include "calc/ayanamsas.h"
#include "calc/calendar.h"
#include "calc/constants.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "calc/time_zones.h"
#include "core/scoped_value.h"
#include "app/command_files.h"
#include "text/formatting.h"
#include "text/safe_file.h"
#include "app/switches.h"
#include "app/place_switches.h"
#include "core/settings.h"
#include "text/text_output.h"
#include "text/value_parsing.h"
#include "app/zone_names.h"

namespace {

// Messages.
constexpr char kMsgIntOutOfRange[] = "Value %d out of range from %d to %d.";
constexpr char kMsgRealOutOfRange[] = "Value %.0f out of range from %.0f to %.0f.";
constexpr char kMsgWordOutOfRange[] = "Value %s out of range from %.0f to %.0f.";
constexpr char kMsgFirstCentury[] = "Assuming first century A.D. is really meant instead of %d.";
constexpr char kMsgFiftyMinuteZone[] =
    "Assuming unusual zone of 50 minutes after the hour instead of 30.";
constexpr char kMsgBadChartFile[] =
    "The chart info file '%s' is not in any valid format (character %d).";
constexpr char kMsgOldChartOutOfRange[] =
    "Values in old style chart info file '%s' are out of range.";
constexpr char kMsgOldPositionsBroken[] =
    "The old style chart positions file '%s' ends early or holds a word that is not a number.";
constexpr char kMsgCannotCreate[] = "File %s can not be created: %s.";
constexpr char kMsgCannotWrite[] = "File %s could not be written completely: %s.";
constexpr char kMsgNoChartInFile[] = "The chart info file '%s' holds no chart.";
constexpr char kMsgPositionsCut[] =
    "The chart positions file '%s' ends before all house cusps are given.";
constexpr char kMsgNoTimeSpace[] = "Can't output chart with no time/space to file.";
constexpr char kMsgNameShortened[] =
    "The chart's name and place are shortened to fit the %d characters of a chart file line.";

// Prompt texts.
constexpr char kPromptMonth[] = "Enter month for chart (e.g. '8' 'Aug')";
constexpr char kPromptDay[] = "Enter day   for chart (e.g. '1' '31') ";
constexpr char kPromptYear[] = "Enter year  for chart (e.g. '1995')   ";
constexpr char kPromptTime[] = "Enter time  for chart (e.g. '18:30' '6:30pm')  ";
constexpr char kPromptDaylight[] = "Enter if Daylight time in effect (e.g. 'y' '1')";
constexpr char kPromptZone[] = "Enter time zone (e.g. '5' 'ET' for Eastern)    ";
constexpr char kPromptLongitude[] = "Enter Longitude of place (e.g. '122W20')";
constexpr char kPromptLatitude[] = "Enter Latitude  of place (e.g. '47N36') ";
constexpr char kPromptName[] = "Enter name or title for chart ";
constexpr char kPromptPlace[] = "Enter name of city or location";

// An answer at a prompt holds at most 79 characters; the rest of a longer
// line is dropped.
constexpr int kAnswerSize = 80;
// Years the prompt accepts (wider ranges come through switches).
constexpr int kPromptMinYear = -5000;
constexpr int kPromptMaxYear = 5000;
// Years a chart record holds.
constexpr int kMinYear = -20000;
constexpr int kMaxYear = 20000;
constexpr double kMaxZoneHours = 24.0;
constexpr double kMaxLongitudeDeg = 180.0;
constexpr double kMaxLatitudeDeg = 90.0;
constexpr double kMinTimeHours = -2.0;
// Years 0..99 at the prompt are probably meant as 1900..1999.
constexpr int kCenturyHint = 1900;

// The system clock: day number of 1970-01-01.
constexpr int32_t kUnixEpochDayNumber = 2440588;
constexpr long long kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kTimeSecondsPerDeg = 240.0;  // local mean time: 4 minutes per degree

// Chart file headers.
constexpr char kChartInfoHeader[] = "@0102  ; %s chart info.\n";
constexpr char kPositionsHeader[] = "@0203  ; %s chart positions.\n";
// The starts of chart info and chart positions files.
constexpr char kInfoFileMark[] = "@0102";
constexpr char kPositionsFileMark[] = "@0203";
// The code a first character is reported with at end of file.
constexpr int kEndOfFileCode = 255;
// The longest line the command file reader takes whole: no line of a chart
// file may be longer.
constexpr int kChartLineChars = 255;

// Distances written for objects without space coordinates.
constexpr double kStarDistanceAu = 999.0;
constexpr double kOwnMoonDistanceAu = 0.0026;

// Old style positions files: the objects written, in order. Read back,
// these fill the slots 1..16, 18, 17, 20, 19: the Midheaven line lands in
// slot 17 and the Ascendant line in slot 20.
const int kOldPositionObjects[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                   12, 13, 14, 15, 16, 18, 30, 21, 19};
const int kOldPositionSlots[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                 12, 13, 14, 15, 16, 18, 17, 20, 19};
// An old style positions file words are short; longer ones are cut.
constexpr int kWordSize = 64;

// ---- Small helpers ------------------------------------------------------

// Truncation toward zero that stays defined for any double.
int TruncInt(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(x);
}

bool IsNumberWord(const char *word) {
  char c = *word;
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool ValidChartTime(double t) {
  if (!(t > kMinTimeHours && t < kHoursPerDay)) return false;
  double a = std::fabs(t);
  // The small bias keeps 10.59 from reading as 58.999...
  return std::floor((a - std::floor(a)) * 100.0 + 1e-7) < 60.0;
}

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
  return q;
}

// A string kept for the chart record: the current chart's strings are never
// released, so a copy of text (or "" when it cannot be made).
const char *OwnedCopy(const char *text) {
  const char *kept = KeepSwitchString(text);
  return kept ? kept : "";
}

// Text written into a chart file line: a control character would end the
// line there and start a new switch line, so it becomes a space.
std::string FileText(const char *text) {
  std::string s = text ? text : "";
  for (char &c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 127) c = ' ';
  }
  return s;
}

// Whether byte c continues a UTF-8 character (a cut must not fall before it).
bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The name or place as one quoted word of a chart file line, a double quote
// inside written twice, the whole at most maxBytes long; *cut is set when
// the text had to be shortened to fit (never within a character).
std::string QuotedWord(const char *text, size_t maxBytes, bool *cut) {
  std::string plain = FileText(text);
  std::string word = "\"";
  for (size_t i = 0; i < plain.size(); i++) {
    size_t end = i + 1;
    while (end < plain.size() && ContinuesCharacter(plain[end])) end++;
    std::string piece = plain[i] == '"' ? std::string("\"\"") : plain.substr(i, end - i);
    if (word.size() + piece.size() + 1 > maxBytes) {
      *cut = true;
      break;
    }
    word += piece;
    i = end - 1;
  }
  return word + "\"";
}

size_t QuotedSize(const char *text) {
  bool cut = false;
  return QuotedWord(text, SIZE_MAX, &cut).size();
}

// The "zi" line of a chart file with the name and place: when the two do
// not fit the line, each keeps at least half the room, and the warning says
// they were shortened.
void WriteNameLine(FILE *f, const ChartInfo &ci) {
  const size_t room = kChartLineChars - std::strlen("/zi  ");
  size_t nameSize = QuotedSize(ci.name), placeSize = QuotedSize(ci.place);
  size_t nameRoom = nameSize, placeRoom = placeSize;
  if (nameSize + placeSize > room) {
    size_t half = room / 2;
    if (nameSize <= half) {
      placeRoom = room - nameSize;
    } else if (placeSize <= half) {
      nameRoom = room - placeSize;
    } else {
      nameRoom = half;
      placeRoom = room - half;
    }
  }
  bool cut = false;
  std::string name = QuotedWord(ci.name, nameRoom, &cut);
  std::string place = QuotedWord(ci.place, placeRoom, &cut);
  std::fprintf(f, "%czi %s %s\n", kSwitchChar, name.c_str(), place.c_str());
  if (cut) PrintWarning(StringF(kMsgNameShortened, kChartLineChars).c_str());
}

// A chart cast in a named sidereal zodiac keeps it: the file's line of the
// zodiac's option, which reading the file back applies.
void WriteZodiacLine(FILE *f) {
  const int ayanamsa = namedAyanamsa();
  if (ayanamsa < 0) return;
  std::fprintf(f, "--sidereal %s\n", ayanamsaKey(ayanamsaName(ayanamsa).c_str()).c_str());
}

// The lower-case base name of the program file, without directory and
// extension.
std::string ProgramBaseName() {
  const char *path = ProgramFilePath();
  std::string name = path && *path ? path : kProgramName;
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Degree within the sign, sign 1..12 and minutes with fraction of a
// longitude in degrees.
struct SignPosition {
  int degree;
  int sign;
  double minutes;
};

SignPosition SplitLongitude(double lonDeg) {
  double x = std::isfinite(lonDeg) ? norm360(lonDeg) : 0.0;
  if (!(x >= 0.0 && x < 360.0)) x = 0.0;
  int whole = TruncInt(std::floor(x));
  return {whole % 30, whole / 30 + 1, (x - whole) * 60.0};
}

// A packed H.MM (or D.MM) value as whole minutes of time (or arc): rounded to
// the nearest minute, or truncated when truncate is set.
long long PackedMinutes(double packed, bool truncate) {
  if (!std::isfinite(packed)) return 0;
  double a = std::fabs(packed);
  double whole = std::floor(a);
  double minutes = (a - whole) * 100.0;
  minutes = truncate ? std::floor(minutes + 1e-7) : std::floor(minutes + 0.5);
  long long total = static_cast<long long>(whole) * 60 + static_cast<long long>(minutes);
  return packed < 0.0 ? -total : total;
}

// Whole minutes back in packed form, printed "%.2f".
std::string PackedText(long long minutes) {
  long long a = minutes < 0 ? -minutes : minutes;
  double packed = static_cast<double>(a / 60) + static_cast<double>(a % 60) / 100.0;
  return StringF("%.2f", minutes < 0 ? -packed : packed);
}

// ---- The clock ----------------------------------------------------------

// The date and local clock time of now (plus the _Yz minutes) in the zone,
// daylight offset and place of ci.
void FillFromClock(ChartInfo *ci) {
  long long utSeconds = static_cast<long long>(std::time(nullptr)) +
                        60LL * static_cast<long long>(us.clockOffsetMinutes);
  // West positive: local clock = universal time - offset. A zone of 24 asks
  // for local mean time, whose offset comes from the longitude.
  double offsetSeconds = std::fabs(ci->zone) == kLocalMeanTimeZone
                             ? unpack(ci->longitude) * kTimeSecondsPerDeg
                             : unpack(ci->zone) * kSecondsPerHour;
  offsetSeconds -= unpack(ci->daylight) * kSecondsPerHour;
  long long local = utSeconds - std::llround(offsetSeconds);
  long long days = FloorDiv(local, kSecondsPerDay);
  long long secondOfDay = local - days * kSecondsPerDay;
  int hour = static_cast<int>(secondOfDay / 3600);
  int minute = static_cast<int>(secondOfDay / 60 % 60);
  int second = static_cast<int>(secondOfDay % 60);
  int month, day, year;
  dateOf(static_cast<int32_t>(days + kUnixEpochDayNumber), &month, &day, &year);
  ci->month = static_cast<int16_t>(month);
  ci->day = static_cast<int16_t>(day);
  ci->year = static_cast<int16_t>(year);
  ci->time = hour + minute * 0.01 + second / 6000.0;
}

// The date and local clock time of now (plus the _Yz minutes) in the zone
// name that "now" reads, with that zone's offsets at the moment; false when
// there is no such name or the database does not hold it.
bool FillFromZoneClock(ChartInfo *ci) {
  std::string name = NowZoneName();
  if (name.empty()) return false;
  long long utSeconds = static_cast<long long>(std::time(nullptr)) +
                        60LL * static_cast<long long>(us.clockOffsetMinutes);
  ZoneReading r;
  if (zoneNameAtMoment(name.c_str(), utSeconds, &r) != kZoneNameFound) return false;
  ci->month = static_cast<int16_t>(r.month);
  ci->day = static_cast<int16_t>(r.day);
  ci->year = static_cast<int16_t>(r.year);
  ci->time = r.time;
  ci->zone = r.zone;
  ci->daylight = r.daylight;
  return true;
}

// ---- The chart prompts --------------------------------------------------

// One answer at a real prompt: true with *value when it lies within the
// bounds, else false after the warning.
bool RealAnswerInRange(const char *answer, double low, double high, int kind, double *value) {
  // A word that is no time or place at all is not read as 0 or noon.
  bool place = kind == kRealLongitude || kind == kRealLatitude;
  if ((place && !IsPlaceWord(answer, kind)) || (kind == kRealTime && !IsTimeWord(answer))) {
    PrintWarning(StringF(kMsgWordOutOfRange, answer, low, high).c_str());
    return false;
  }
  *value = ParseReal(answer, kind);
  // Minutes of 60 and more are no place or zone a chart file can state; a
  // clock time with them is stated as the moment it means (ChartAsWritten),
  // except before midnight, which has no clock form.
  bool minutesOk = PackedMinutesValid(*value) || (kind == kRealTime && *value >= 0.0);
  if (*value >= low && *value <= high && minutesOk) return true;
  PrintWarning(StringF(kMsgRealOutOfRange, *value, low, high).c_str());
  return false;
}

// The zone prompt: a number or zone abbreviation, or a zone name read for
// the date and clock time entered before (whose daylight offset then
// replaces the one entered). A name that is not in the zone database is
// asked again.
void PromptZone(ChartInfo *ci) {
  char answer[kAnswerSize];
  for (;;) {
    ReadLine(kPromptZone, answer, sizeof answer);
    if (IsZoneNameWord(answer)) {
      std::string error;
      if (ReadZoneName(answer, ci, &error)) return;
      PrintWarning(error.c_str());
      continue;
    }
    if (RealAnswerInRange(answer, -kMaxZoneHours, kMaxZoneHours, kRealZone, &ci->zone)) break;
  }
  double zoneFraction = std::fabs(ci->zone) - std::floor(std::fabs(ci->zone));
  if (TruncInt(zoneFraction * 100.0 + 0.5) == 50) PrintWarning(kMsgFiftyMinuteZone);
}

// The longitude prompt, where a place name is taken too: true when a place
// of the gazetteer filled the longitude, latitude, zone and place text.
static bool PromptLongitudeOrPlace(ChartInfo *ci) {
  char answer[kAnswerSize];
  for (;;) {
    ReadLine(kPromptLongitude, answer, sizeof answer);
    if (IsPlaceAnswer(answer)) {
      PlaceAnswer found = ReadPlaceAnswer(answer, ci);
      if (found == kPlaceAnswerTaken) return true;
      if (found == kPlaceAnswerUnknown) continue;
    }
    if (RealAnswerInRange(answer, -kMaxLongitudeDeg, kMaxLongitudeDeg, kRealLongitude,
                          &ci->longitude))
      return false;
  }
}

void PrintPromptBanner() {
  SetAnsiColor(kWhite);
  PrintF("** %s version %s ", kProgramName, kVersion);
  PrintF("(See '%cHc' switch for copyrights and credits.) **\n", kSwitchChar);
  SetAnsiColor(-1);
  PrintF("   Invoke as '%s %cH' for list of command line options.\n",
         ProgramBaseName().c_str(), kSwitchChar);
}

void LoadFromPrompts() {
  ScopedValue<FILE *> screen(is.outputStream, PromptStream());
  if (!is.promptNow) PrintPromptBanner();

  ChartInfo ci = ciChart[kCurrentChart];
  int month = PromptInteger(kPromptMonth, 1, 12, kIntMonth);
  // Year 0 is a leap year, so 29 February is always accepted here.
  int day = PromptInteger(kPromptDay, 1, daysInMonth(month, 0), kIntDay);
  int year = PromptInteger(kPromptYear, kPromptMinYear, kPromptMaxYear, kIntYear);
  if (year >= 0 && year <= 99) PrintWarning(StringF(kMsgFirstCentury, year + kCenturyHint).c_str());
  ci.month = static_cast<int16_t>(month);
  ci.day = static_cast<int16_t>(day);
  ci.year = static_cast<int16_t>(year);
  ci.time = PromptReal(kPromptTime, kMinTimeHours, kHoursPerDay, kRealTime);
  ci.daylight = us.oldStyleFiles
                    ? 0.0
                    : PromptReal(kPromptDaylight, -kMaxZoneHours, kMaxZoneHours, kRealDaylight);
  PromptZone(&ci);
  bool placeFound = PromptLongitudeOrPlace(&ci);
  if (!placeFound)
    ci.latitude = PromptReal(kPromptLatitude, -kMaxLatitudeDeg, kMaxLatitudeDeg, kRealLatitude);
  if (us.oldStyleFiles) {
    // Old style charts have no name and place; none is carried over from
    // the chart the record held before.
    ci.name = "";
    ci.place = "";
  } else {
    char answer[kAnswerSize];
    ReadLine(kPromptName, answer, sizeof answer);
    ci.name = OwnedCopy(answer);
    ReadLine(kPromptPlace, answer, sizeof answer);
    // A place named at the longitude prompt keeps its name unless another is typed.
    if (*answer || !placeFound) ci.place = OwnedCopy(answer);
  }
  ciChart[kCurrentChart] = ci;
  is.chartGiven = true;

  PrintText("\n");
  is.lineCount = 0;
}

// ---- Reading old style files --------------------------------------------

// The next word of f (the characters above space), of which at most
// size - 1 are kept; false at end of file with no word.
bool ReadWord(FILE *f, char *word, int size) {
  int c;
  do c = std::fgetc(f);
  while (c != EOF && c <= ' ');
  int n = 0;
  while (c != EOF && c > ' ') {
    if (n < size - 1) word[n++] = static_cast<char>(c);
    c = std::fgetc(f);
  }
  // The line end after the word is left for the reader of the line.
  if (c != EOF) std::ungetc(c, f);
  word[n] = 0;
  return n > 0;
}

// Seven numbers: month, day, year, time, zone, longitude, latitude.
int ReadOldChartInfo(FILE *f, const char *name) {
  char word[kWordSize];
  ReadWord(f, word, sizeof word);
  int month = ParseInteger(word, kIntMonth);
  ReadWord(f, word, sizeof word);
  int day = ParseInteger(word, kIntDay);
  ReadWord(f, word, sizeof word);
  int year = ParseInteger(word, kIntYear);
  double values[4];
  const int kinds[4] = {kRealTime, kRealZone, kRealLongitude, kRealLatitude};
  std::string zoneName;
  for (int i = 0; i < 4; i++) {
    ReadWord(f, word, sizeof word);
    values[i] = ParseReal(word, kinds[i]);
    if (kinds[i] == kRealZone && IsZoneNameWord(word)) {
      zoneName = word;
      values[i] = 0.0;  // read below, for the date and time
    }
  }
  bool ok = month >= 1 && month <= 12 && year >= kMinYear && year <= kMaxYear && day >= 1 &&
            day <= daysInMonth(month, year) && ValidChartTime(values[0]) &&
            values[1] >= -kMaxZoneHours && values[1] <= kMaxZoneHours &&
            values[2] >= -kMaxLongitudeDeg && values[2] <= kMaxLongitudeDeg &&
            values[3] >= -kMaxLatitudeDeg && values[3] <= kMaxLatitudeDeg &&
            PackedMinutesValid(values[1]) && PackedMinutesValid(values[2]) &&
            PackedMinutesValid(values[3]);
  if (!ok) {
    PrintError(StringF(kMsgOldChartOutOfRange, name).c_str());
    return 0;
  }
  ChartInfo ci = ciChart[kCurrentChart];
  ci.month = static_cast<int16_t>(month);
  ci.day = static_cast<int16_t>(day);
  ci.year = static_cast<int16_t>(year);
  ci.time = values[0];
  ci.daylight = 0.0;
  ci.zone = values[1];
  ci.longitude = values[2];
  ci.latitude = values[3];
  std::string error;
  if (!zoneName.empty() && !ReadZoneName(zoneName.c_str(), &ci, &error)) {
    PrintError(error.c_str());  // as the same name in a switch line
    return 0;
  }
  ciChart[kCurrentChart] = ci;
  return 1;
}

// A word (not used) and count numbers; false when the file ends first or a
// number is missing.
bool ReadLabelledNumbers(FILE *f, char *label, double *values, int count) {
  if (!ReadWord(f, label, kWordSize)) return false;
  for (int i = 0; i < count; i++) {
    char word[kWordSize];
    if (!ReadWord(f, word, sizeof word) || !IsNumberWord(word)) return false;
    values[i] = ParseReal(word, kRealPlain);
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

double LongitudeOf(const double *dsm) {
  return norm360((dsm[1] - 1.0) * kDegPerSign + dsm[0] + dsm[2] / 60.0);
}

// One object's two lines into its slot of pos.
bool ReadOldPosition(FILE *f, int slot, ChartPositions *pos) {
  char label[kWordSize];
  double v[3];
  if (!ReadLabelledNumbers(f, label, v, 3)) return false;
  pos->longitude[slot] = LongitudeOf(v);
  if (!ReadLabelledNumbers(f, label, v, 2)) return false;
  double lat = v[0] + v[1] / 60.0;
  // Huge numbers add up to no position at all.
  if (!std::isfinite(pos->longitude[slot]) || !std::isfinite(lat)) return false;
  if (lat > 180.0) lat = 360.0 - lat;
  pos->latitude[slot] = lat;
  pos->velocity[slot] = (label[1] == 'D' ? 1.0 : -1.0) * kRadPerDeg;
  return true;
}

// The positions of an old style positions file into the current chart.
int ReadOldPositions(FILE *f, const char *name) {
  ChartPositions pos = cp0;
  bool ok = true;
  for (int slot : kOldPositionSlots) {
    if (!ReadOldPosition(f, slot, &pos)) {
      ok = false;
      break;
    }
  }
  if (ok) {
    // After the Vertex either the houses ("H_a") or the uranians follow.
    int c;
    do c = std::fgetc(f);
    while (c != EOF && c != '\n');
    c = std::fgetc(f);
    if (c == EOF) ok = false;
    for (int obj = oFirstUranian; ok && c != 'H' && obj <= oLastUranian; obj++)
      ok = ReadOldPosition(f, obj, &pos);
  }
  for (int h = 1; ok && h <= 6; h++) {
    char label[kWordSize];
    double v[3];
    ok = ReadLabelledNumbers(f, label, v, 3);
    if (!ok) break;
    pos.cusp[h] = LongitudeOf(v);
    ok = std::isfinite(pos.cusp[h]);
    if (!ok) break;
    pos.cusp[h + 6] = norm360(pos.cusp[h] + 180.0);
  }
  if (!ok) {
    PrintError(StringF(kMsgOldPositionsBroken, name).c_str());
    return 0;
  }

  for (int h = 1; h <= kSignCount; h++) pos.longitude[cuspObject(h)] = pos.cusp[h];
  // The Midheaven line was read into slot 17, the Ascendant line into slot
  // 20 (which keeps it).
  pos.longitude[oMidheaven] = pos.longitude[oLilith];
  pos.latitude[oMidheaven] = pos.latitude[oLilith];
  pos.velocity[oMidheaven] = pos.velocity[oLilith];
  pos.longitude[oNadir] = norm360(pos.longitude[oLilith] + 180.0);
  pos.longitude[oAscendant] = pos.longitude[oEastPoint];
  pos.latitude[oAscendant] = pos.latitude[oEastPoint];
  pos.velocity[oAscendant] = pos.velocity[oEastPoint];
  pos.longitude[oDescendant] = norm360(pos.longitude[oEastPoint] + 180.0);
  // Object 17 is the point opposite the node.
  pos.longitude[oLilith] = norm360(pos.longitude[oNode] + 180.0);
  pos.latitude[oLilith] = -pos.latitude[oNode];
  pos.velocity[oLilith] = pos.velocity[oNode];

  cp0 = pos;
  ciChart[kCurrentChart].month = -1;  // positions only, no time and place
  return 1;
}

// A chart file found by the data-file search.
int LoadChartFile(const char *name) {
  FILE *f = OpenDataFile(name, kOpenRequired);
  if (!f) return 0;

  // A load that fails leaves the chart as it was.
  ScopedValue<ChartInfo> chart(ciChart[kCurrentChart]);
  ScopedValue<ChartPositions> positions(cp0);
  ScopedValue<decltype(spaceXYZ)> space(spaceXYZ);
  ScopedValue<bool> given(is.chartGiven, true);

  // The header tells a chart file from other command files.
  char header[sizeof kInfoFileMark] = "";
  size_t headerChars = std::fread(header, 1, sizeof header - 1, f);
  header[headerChars] = 0;
  std::rewind(f);
  bool infoFile = std::strcmp(header, kInfoFileMark) == 0;
  bool positionsFile = std::strcmp(header, kPositionsFileMark) == 0;
  int c = headerChars > 0 ? static_cast<unsigned char>(header[0]) : EOF;
  int ok = 0;
  if (c == '@') {
    // What the file does not set is marked, so that a file cut short (or
    // holding only its header) is not taken for a chart: month 0 is no
    // month, a cusp that is not a number was never given.
    if (infoFile || positionsFile) ciChart[kCurrentChart].month = 0;
    if (positionsFile)
      for (int obj = oFirstCusp; obj <= oLastCusp; obj++) cp0.longitude[obj] = NAN;
    ScopedValue<bool> notInPlace(is.argStringsInPlace, false);
    ok = ReadSwitchFile(name, f);
    if (ok && infoFile && ciChart[kCurrentChart].month == 0) {
      PrintError(StringF(kMsgNoChartInFile, name).c_str());
      ok = 0;
    }
    if (ok && positionsFile) {
      bool cusps = ciChart[kCurrentChart].month == -1;
      for (int obj = oFirstCusp; obj <= oLastCusp; obj++)
        if (!std::isfinite(cp0.longitude[obj])) cusps = false;
      if (!cusps) {
        PrintError(StringF(kMsgPositionsCut, name).c_str());
        ok = 0;
      }
    }
  } else if (c >= '0' && c <= '9') {
    ok = ReadOldChartInfo(f, name);
  } else if (c == 'S') {
    ok = ReadOldPositions(f, name);
  } else {
    PrintError(StringF(kMsgBadChartFile, name, c == EOF ? kEndOfFileCode : c).c_str());
  }
  std::fclose(f);

  if (ok) {
    chart.Keep();
    positions.Keep();
    space.Keep();
    given.Keep();
  }
  return ok;
}

// ---- Writing chart files ------------------------------------------------

// The clock text of the chart line. A negative time (before midnight of the
// chart's date) has no clock form of that date, so it is written as the
// number it is.
// The whole seconds of a packed time, zone or offset, rounded (so that a
// local mean time zone of 49 min 55.9999 s counts 2996).
long long PackedSeconds(double packed) {
  if (!std::isfinite(packed)) return 0;
  return std::llround(std::fabs(unpack(packed)) * kSecondsPerHour);
}

// "H:MM:SS" of whole seconds.
std::string ClockWithSeconds(long long seconds) {
  return StringF("%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string ChartFileTime(double time) {
  long long seconds = PackedSeconds(time);
  // A time between whole minutes keeps its seconds, so that the chart reads
  // back to the same moment; one that rounds up to midnight stays on its day.
  if (seconds % 60 != 0) {
    if (time < 0.0) return "-" + ClockWithSeconds(seconds);
    if (seconds >= kSecondsPerDay) seconds = kSecondsPerDay - 1;
    return FormatClockSeconds(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                              static_cast<int>(seconds % 60));
  }
  // A hair before midnight shows as "-0.00", which reads back as midnight.
  if (time < 0.0 && StringF("%.2f", time) == "-0.00") time = 0.0;
  return time < 0.0 ? StringF("%.2f", time) : FormatTime(time);
}

// The zone or daylight offset of the chart line: FormatZone's text, with the
// seconds after the minutes when it has any (local mean time, or the older
// offsets of the zone database).
std::string ChartFileZone(double packed) {
  long long seconds = PackedSeconds(packed);
  if (seconds % 60 == 0) return FormatZone(packed);
  return (packed > 0.0 ? "-" : "+") + ClockWithSeconds(seconds);
}

// A packed value for the old style: H.MM of whole minutes, or, for one
// between whole minutes, the minutes with their fraction to a hundredth of
// a second.
std::string OldStylePacked(double packed, bool truncate) {
  if (PackedSeconds(packed) % 60 == 0) return PackedText(PackedMinutes(packed, truncate));
  return StringF("%.6f", packed);
}

void WriteChartInfo(FILE *f, const ChartInfo &ci) {
  std::fprintf(f, kChartInfoHeader, kProgramName);
  // The degree mark must be the ':' that the place parser reads back.
  bool special = us.specialChars;
  us.specialChars = false;
  const char *month = monthName[ci.month];
  // An offset that shows as 0:00 or 1:00 reads back as exactly that, so it
  // is written as the word for it, as it will be when written again.
  std::string daylight = ChartFileZone(-ci.daylight);
  if (daylight == "+0:00" || daylight == "-0:00") daylight = "ST";
  if (daylight == "+1:00") daylight = "DT";
  std::fprintf(f, "%cqb %c%c%c %d %d %s %s %s %s\n", kSwitchChar, month[0], month[1], month[2],
               ci.day, ci.year, ChartFileTime(ci.time).c_str(), daylight.c_str(),
               ChartFileZone(-ci.zone).c_str(), FormatLocation(ci.longitude, ci.latitude).c_str());
  us.specialChars = special;
  WriteNameLine(f, ci);
  WriteZodiacLine(f);
}

void WriteOldChartInfo(FILE *f, const ChartInfo &ci) {
  std::fprintf(f, "%d\n%d\n%d\n", ci.month, ci.day, ci.year);
  // Whole minutes, so that no value is written with 60 minutes; the time is
  // cut rather than rounded so that it stays on its day.
  // A time or zone between whole minutes keeps the fraction of its minutes.
  long long standardZone = PackedMinutes(ci.zone, false) - PackedMinutes(ci.daylight, false);
  std::string zone = PackedSeconds(ci.zone) % 60 == 0 && PackedSeconds(ci.daylight) % 60 == 0
                         ? PackedText(standardZone)
                         : OldStylePacked(pack(unpack(ci.zone) - unpack(ci.daylight)), false);
  std::fprintf(f, "%s\n%s\n%s\n%s\n", OldStylePacked(ci.time, true).c_str(), zone.c_str(),
               PackedText(PackedMinutes(ci.longitude, false)).c_str(),
               PackedText(PackedMinutes(ci.latitude, false)).c_str());
}

double DistanceOf(int obj) {
  if (isStar(obj)) return kStarDistanceAu;
  if (obj == oMoon && !us.useEphemerisFiles) return kOwnMoonDistanceAu;
  const double *p = spaceXYZ[obj];
  return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
}

void WritePositions(FILE *f, const ChartInfo &main) {
  std::fprintf(f, kPositionsHeader, kProgramName);
  WriteNameLine(f, main);
  WriteZodiacLine(f);
  for (int obj = 1; obj <= kLastObject; obj++) {
    bool cusp = isHouseCusp(obj);
    if (restrictObject[obj] && !cusp) continue;
    std::fprintf(f, "%cYF ", kSwitchChar);
    if (obj <= kLastPlanetLike) {
      const char *name = objectName[obj];
      std::fprintf(f, "%.3s", name ? name : "???");
    } else {
      std::fprintf(f, "%3d", obj);
    }
    double lonDeg = (obj >= oNadir && obj <= oNadir + 5) ? cp0.cusp[obj - 20] : cp0.longitude[obj];
    SignPosition sp = SplitLongitude(lonDeg);
    const char *sign = signName[sp.sign];
    double lat = std::isfinite(cp0.latitude[obj]) ? cp0.latitude[obj] : 0.0;
    int latDeg = TruncInt(lat);
    // A latitude between -1 and 0 degrees keeps its sign as "-0".
    std::string latDegText = lat < 0.0 && latDeg == 0 ? std::string("-0") : StringF("%d", latDeg);
    double latMinutes = (std::fabs(lat) - std::fabs(static_cast<double>(latDeg))) * 60.0;
    std::fprintf(f, ":%3d %c%c%c%13.9f,%4s%13.9f,", sp.degree, sign[0], sign[1], sign[2],
                 sp.minutes, latDegText.c_str(), latMinutes);
    // A value that is not a number would not read back: 0 stands for it.
    double speedDegPerDay = cp0.velocity[obj] * kDegPerRad;
    double distanceAu = DistanceOf(obj);
    std::fprintf(f, "%14.9f%14.9f\n", std::isfinite(speedDegPerDay) ? speedDegPerDay : 0.0,
                 std::isfinite(distanceAu) ? distanceAu : 0.0);
  }
}

void WriteOldPosition(FILE *f, int obj) {
  const char *name = objectName[obj] ? objectName[obj] : "???";
  SignPosition sp = SplitLongitude(cp0.longitude[obj]);
  std::fprintf(f, "%.3s: %2d %2d %10.7f\n", name, sp.degree, sp.sign, sp.minutes);
  double lat = std::isfinite(cp0.latitude[obj]) ? cp0.latitude[obj] : 0.0;
  int latDeg = TruncInt(lat);
  std::fprintf(f, "[%c]: %3d %12.8f\n", cp0.velocity[obj] >= 0.0 ? 'D' : 'R', latDeg,
               (lat - latDeg) * 60.0);
}

void WriteOldPositions(FILE *f) {
  for (int obj : kOldPositionObjects) WriteOldPosition(f, obj);
  if (us.includeUranians)
    for (int obj = oFirstUranian; obj <= oLastUranian; obj++) WriteOldPosition(f, obj);
  for (int h = 1; h <= 6; h++) {
    SignPosition sp = SplitLongitude(cp0.cusp[h]);
    std::fprintf(f, "H_%c: %2d %2d %10.7f\n", 'a' + h - 1, sp.degree, sp.sign, sp.minutes);
  }
}

// The extra words of _o, one to a line ("; " first in the current style, so
// that it is a comment). A word too long for one line goes on over the next
// lines, cut between characters.
void WriteExtraWords(FILE *f, bool oldStyle) {
  if (!is.chartFileExtraArgs) return;
  const char *lead = oldStyle ? "" : "; ";
  const size_t room = kChartLineChars - std::strlen(lead);
  for (int i = 0; i < is.chartFileExtraCount; i++) {
    const char *word = is.chartFileExtraArgs[is.chartFileExtraPos + i];
    if (!word) break;
    std::string text = FileText(word);
    size_t start = 0;
    do {
      size_t end = std::min(text.size(), start + room);
      while (end < text.size() && end > start + 1 && ContinuesCharacter(text[end])) end--;
      std::fprintf(f, "%s%s\n", lead, text.substr(start, end - start).c_str());
      start = end;
    } while (start < text.size());
  }
}

}  // namespace

int PromptInteger(const char *prompt, int low, int high, int kind) {
  char answer[kAnswerSize];
  for (;;) {
    ReadLine(prompt, answer, sizeof answer);
    int value = ParseInteger(answer, kind);
    if (value >= low && value <= high) return value;
    PrintWarning(StringF(kMsgIntOutOfRange, value, low, high).c_str());
  }
}

double PromptReal(const char *prompt, double low, double high, int kind) {
  char answer[kAnswerSize];
  for (;;) {
    ReadLine(prompt, answer, sizeof answer);
    double value;
    if (RealAnswerInRange(answer, low, high, kind, &value)) return value;
  }
}

int LoadChart(const char *source) {
  if (!source) return 0;
  ChartInfo &ci = ciChart[kCurrentChart];
  if (std::strcmp(source, "nul") == 0) {
    is.chartGiven = true;
    return 1;
  }
  if (std::strcmp(source, "set") == 0) {
    is.chartGiven = true;
    ci = ciChart[kSavedChart];
    return 1;
  }
  if (std::strcmp(source, "now") == 0) {
    is.chartGiven = true;
    ci.daylight = us.defaultDaylight;
    ci.zone = us.defaultZone;
    ci.longitude = us.defaultLongitude;
    ci.latitude = us.defaultLatitude;
    if (!FillFromZoneClock(&ci)) FillFromClock(&ci);
    ci.name = "";
    ci.place = "";
    return 1;
  }
  if (std::strcmp(source, "tty") == 0) {
    LoadFromPrompts();
    return 1;
  }
  return LoadChartFile(source);
}

int SaveChartFile() {
  if (us.noFileOutput || !is.chartFileName) return 0;
  const char *name = is.chartFileName;
  bool positions = is.chartFilePositions;
  bool oldStyle = us.oldStyleFiles;
  const ChartInfo &main = ciChart[kMainChart];
  // Checked before the file is created, so that an existing file is not
  // emptied for nothing.
  if (!positions && !(main.month >= 1 && main.month <= 12)) {
    PrintError(kMsgNoTimeSpace);
    return 0;
  }
  // Written beside the old file, which it replaces only when complete.
  SafeFile file;
  std::string reason;
  if (!OpenSafeFile(name, false, &file, &reason)) {
    PrintError(StringF(kMsgCannotCreate, name, reason.c_str()).c_str());
    return 0;
  }
  FILE *f = file.stream;
  if (positions) {
    if (oldStyle)
      WriteOldPositions(f);
    else
      WritePositions(f, main);
  } else {
    if (oldStyle)
      WriteOldChartInfo(f, ChartAsShown(main));
    else
      WriteChartInfo(f, ChartAsShown(main));
  }
  WriteExtraWords(f, oldStyle);
  if (!CommitSafeFile(&file, &reason)) {
    PrintError(StringF(kMsgCannotWrite, name, reason.c_str()).c_str());
    return 0;
  }
  return 1;
}
