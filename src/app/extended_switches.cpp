// The extended switch families: _Y (display details, table tuning,
// interpretation texts, colours, restrictions), _X (graphics output) and _YX
// (graphics fine tuning).
//
// Every processor gets the words left (the switch word included) and the
// vector positioned at the switch word; argv[1] is the first argument. It
// checks the word count and every range before it stores anything, so a
// failing switch changes nothing, and returns the arguments it used or -1.
#include "app/extended_switches.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "calc/angles.h"
#include "calc/constants.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "app/command_files.h"
#include "core/settings.h"
#include "app/switches.h"
#include "text/text_output.h"
#include "text/value_parsing.h"
#include "meaning/meanings_table.h"

namespace {

constexpr int kFailed = -1;

// Gauquelin sectors, 1..36.
constexpr int kSectorCount = 36;
// Screen modes of the PC graphics library that _YX accepts.
constexpr int kLowestScreenMode = -3;
constexpr int kHighestScreenMode = 263;
// Graphic sizes in pixels; 0 means "fit the output".
constexpr int kMinGraphicSize = 180;
constexpr int kMaxGraphicSize = 2730;

// The processors' view of one switch word and its arguments.
struct SwitchCall {
  int argc;      // words left, the switch word included
  char **argv;   // argv[0] is the switch word
  bool set, clear, toggle;

  int argsLeft() const { return argc - 1; }
  const char *arg(int k) const { return argv[k]; }  // k = 1.. the arguments
  void flag(bool *f) const { SetFlag(f, set, clear, toggle); }
  // Output kinds (_Xb, _XM): on, off with "_", unchanged with ":".
  void outputFlag(bool *f) const {
    if (clear)
      *f = false;
    else if (set || toggle)
      *f = true;
  }
};

// Checks that n arguments follow.
bool HaveArgs(const SwitchCall &c, int n, const char *name) {
  if (c.argsLeft() >= n) return true;
  ReportTooFewArgs(name);
  return false;
}

// Whether the arguments first..last are all written as numbers that hold a
// finite value; the first that is not gives the range message (showing a
// non-number as typed).
bool RealWords(const SwitchCall &c, int first, int last, const char *name) {
  for (int k = first; k <= last; k++) {
    const char *word = c.arg(k);
    if (!NumberWordOrReport(word, name)) return false;
    double value = std::strtod(word, nullptr);
    if (!std::isfinite(value)) {
      ReportOutOfRange(name, ShownValue(value));
      return false;
    }
  }
  return true;
}

bool RealAboveZero(double value, const char *name) {
  if (value > 0.0 && std::isfinite(value)) return true;
  ReportOutOfRange(name, ShownValue(value));
  return false;
}

// A plain real by the standard decimal conversion; a word that is not a
// number (and a value too large to hold) reads as 0.
double PlainReal(const char *word) {
  while (*word == ' ' || *word == '\t') word++;
  char c = *word;
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
    return 0.0;
  double value = std::strtod(word, nullptr);
  return std::isfinite(value) ? value : 0.0;
}

// A 32-bit integer by the standard conversion; a non-number reads as 0 and
// values beyond 32 bits stop at the nearest end.
int32_t PlainInt32(const char *word) {
  long long value = std::strtoll(word, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int ColorValue(const char *word) {
  int color = ParseInteger(word, kIntColor) % kColorCount;
  return color < 0 ? color + kColorCount : color;
}

// An optional number word: one that reads as non-zero or starts with "0".
bool IsNumberWord(const char *word) {
  return ParseInteger(word, kIntPlain) != 0 || word[0] == '0';
}
bool IsRealWord(const char *word) { return PlainReal(word) != 0.0 || word[0] == '0'; }

// The range setter: bounds first and last (first in lo..hi, last in
// first..hi), then last - first + 1 values, value k stored into entry
// first + k. Nothing is stored unless every check passes.
template <typename Store>
int ApplyRange(const SwitchCall &c, const char *name, int boundKind, int lo, int hi,
               Store store) {
  if (!HaveArgs(c, 2, name)) return kFailed;
  int first = ParseInteger(c.arg(1), boundKind);
  int last = ParseInteger(c.arg(2), boundKind);
  if (!IntInRange(first, lo, hi, name) || !IntInRange(last, first, hi, name)) return kFailed;
  int count = last - first + 1;
  if (!HaveArgs(c, 2 + count, name)) return kFailed;
  for (int k = 0; k < count; k++) store(first + k, c.arg(3 + k));
  return count + 2;
}

// The range setter of a real table: every value must be a number of at
// least minValue, else nothing is stored.
int ApplyRealRange(const SwitchCall &c, const char *name, int boundKind, int lo, int hi,
                   double minValue, double *table) {
  if (!HaveArgs(c, 2, name)) return kFailed;
  int first = ParseInteger(c.arg(1), boundKind);
  int last = ParseInteger(c.arg(2), boundKind);
  if (!IntInRange(first, lo, hi, name) || !IntInRange(last, first, hi, name)) return kFailed;
  int count = last - first + 1;
  if (!HaveArgs(c, 2 + count, name) || !RealWords(c, 3, 2 + count, name)) return kFailed;
  for (int k = 0; k < count; k++) {
    double value = PlainReal(c.arg(3 + k));
    if (!RealInRange(value, minValue, HUGE_VAL, name)) return kFailed;
  }
  for (int k = 0; k < count; k++) table[first + k] = PlainReal(c.arg(3 + k));
  return count + 2;
}

// One integer argument in lo..hi stored into *field.
int ApplyInt(const SwitchCall &c, const char *name, int kind, int lo, int hi, int *field) {
  if (!HaveArgs(c, 1, name)) return kFailed;
  int value = ParseInteger(c.arg(1), kind);
  if (!IntInRange(value, lo, hi, name)) return kFailed;
  *field = value;
  return 1;
}

// One real argument in lo..hi stored into *field.
int ApplyReal(const SwitchCall &c, const char *name, double lo, double hi, double *field) {
  if (!HaveArgs(c, 1, name)) return kFailed;
  if (!RealWords(c, 1, 1, name)) return kFailed;
  double value = ParseReal(c.arg(1), kRealPlain);
  if (!RealInRange(value, lo, hi, name)) return kFailed;
  *field = value;
  return 1;
}

int ApplyPositiveReal(const SwitchCall &c, const char *name, double *field) {
  if (!HaveArgs(c, 1, name)) return kFailed;
  if (!RealWords(c, 1, 1, name)) return kFailed;
  double value = ParseReal(c.arg(1), kRealPlain);
  if (!RealAboveZero(value, name)) return kFailed;
  *field = value;
  return 1;
}

// A phrase switch: an index in lo..hi and the text stored into table[index].
int ApplyPhrase(const SwitchCall &c, const char *name, int kind, int lo, int hi,
                const char **table) {
  if (!HaveArgs(c, 2, name)) return kFailed;
  int index = ParseInteger(c.arg(1), kind);
  if (!IntInRange(index, lo, hi, name)) return kFailed;
  const char *text = KeepSwitchString(c.arg(2));
  if (text) table[index] = text;
  return 2;
}

int UnknownSwitch(const SwitchCall &c) {
  ReportUnknownSwitch(c.argv[0]);
  return kFailed;
}

// Latitude in degrees reduced into [-90, 90] by half turns (the program's
// rule for latitudes out of range).
double ReduceLatitude(double latDeg) {
  if (!std::isfinite(latDeg)) return 0.0;
  if (latDeg > 90.0) latDeg -= 180.0 * std::ceil((latDeg - 90.0) / 180.0);
  if (latDeg < -90.0) latDeg += 180.0 * std::ceil((-90.0 - latDeg) / 180.0);
  return latDeg;
}

// _YF object degree sign minutes latdeg latmin velocity distance: the full
// position of one object, as the chart positions file writes it.
int ApplyForcedFullPosition(const SwitchCall &c) {
  const char *name = "YF";
  if (!HaveArgs(c, 8, name)) return kFailed;
  if (!RealWords(c, 4, 4, name) || !RealWords(c, 6, 8, name)) return kFailed;
  int obj = ParseInteger(c.arg(1), kIntObject);
  if (!IntInRange(obj, 0, kLastObject, name)) return kFailed;

  int degree = ParseInteger(c.arg(2), kIntPlain);
  int sign = ParseInteger(c.arg(3), kIntSign);
  double minutes = PlainReal(c.arg(4));
  // In doubles: the sign word may hold any int.
  double lonDeg = norm360(signStartDeg(sign) + degree + minutes / 60.0);

  // The sign of the latitude is the sign of its degree word, so that "-0"
  // keeps a latitude between -1 and 0 degrees south.
  const char *latWord = c.arg(5);
  while (*latWord == ' ' || *latWord == '\t') latWord++;
  bool south = *latWord == '-';
  double latAbsDeg = std::fabs(static_cast<double>(ParseInteger(latWord, kIntPlain))) +
                     std::fabs(PlainReal(c.arg(6))) / 60.0;
  double latDeg = ReduceLatitude(south ? -latAbsDeg : latAbsDeg);
  double speedRadPerDay = PlainReal(c.arg(7)) * kRadPerDeg;
  double distanceAu = PlainReal(c.arg(8));

  if (isHouseCusp(obj)) {
    int h = cuspHouse(obj);
    int across = opposite(h);
    if (h >= 4 && h <= 9) {
      cp0.cusp[h] = lonDeg;
      cp0.cusp[across] = norm360(lonDeg + 180.0);
    } else {
      cp0.longitude[obj] = lonDeg;
      cp0.longitude[cuspObject(across)] = norm360(lonDeg + 180.0);
    }
  } else {
    cp0.longitude[obj] = lonDeg;
  }
  cp0.latitude[obj] = latDeg;
  cp0.velocity[obj] = speedRadPerDay;
  if (obj <= kLastPlanetLike)
    sphericalToRect(distanceAu, lonDeg, latDeg, &spaceXYZ[obj][0], &spaceXYZ[obj][1],
                    &spaceXYZ[obj][2]);

  ciChart[kCurrentChart].month = -1;  // a chart known only by its positions
  return 8;
}

// Objects whose orbit the element table holds.
bool HasOrbitElements(int obj) {
  return obj == oEarth || obj == oSun || (obj >= oMercury && obj <= oVesta) ||
         isUranian(obj);
}

// _YE object a e(3) i(3) w(3) N(3) M(3): a new orbit for the object. The
// record stores M(3) e(3) a w(3) N(3) i(3).
int ApplyOrbitElements(const SwitchCall &c) {
  const char *name = "YE";
  if (!HaveArgs(c, 17, name) || !RealWords(c, 2, 17, name)) return kFailed;
  int obj = ParseInteger(c.arg(1), kIntObject);
  if (!HasOrbitElements(obj)) {
    ReportOutOfRange(name, obj);
    return kFailed;
  }
  int rec = orbitRecordOf(obj);
  if (rec < 0 || rec >= kOrbitRecords) {
    ReportOutOfRange(name, obj);
    return kFailed;
  }
  double given[16];
  for (int k = 0; k < 16; k++) given[k] = PlainReal(c.arg(2 + k));
  double *e = orbitalElements[rec];
  e[6] = given[0];                                   // semi-major axis, AU
  for (int k = 0; k < 3; k++) {
    e[3 + k] = given[1 + k];                         // eccentricity
    e[13 + k] = given[4 + k];                        // inclination, degrees
    e[7 + k] = given[7 + k];                         // argument of perihelion
    e[10 + k] = given[10 + k];                       // ascending node
    e[0 + k] = given[13 + k];                        // mean anomaly ("time offset")
  }
  return 17;
}

int ApplyYAspectTables(const SwitchCall &c, char which) {
  const char *name = "YA";
  switch (which) {
    case 'o': return ApplyRealRange(c, name, kIntAspect, 1, kAspectCount, -HUGE_VAL, aspectOrb);
    case 'm':
      return ApplyRealRange(c, name, kIntObject, 1, kLastPlanetLike, -HUGE_VAL, objectMaxOrb);
    case 'd':
      return ApplyRealRange(c, name, kIntObject, 1, kLastPlanetLike, -HUGE_VAL, objectOrbAdd);
    default: return ApplyRealRange(c, name, kIntAspect, 1, kAspectCount, -HUGE_VAL, aspectAngle);
  }
}

// Object, transit and house influences and the four bonuses weigh the
// objects of a pair by the square root of their product, so none may be
// negative. Aspect influences may: they only scale the pair's share.
int ApplyYInfluences(const SwitchCall &c, const char *mods) {
  const char *name = "Yj";
  if (mods[0] && mods[1]) return UnknownSwitch(c);
  switch (mods[0]) {
    case '\0':
      // Entries 42 and 43 are the ruling-sign and exaltation-sign bonuses.
      return ApplyRealRange(c, name, kIntObject, 1, kLastPlanetLike + 2, 0.0, objectInfluence);
    case 'T':
      return ApplyRealRange(c, name, kIntObject, 1, kLastPlanetLike, 0.0, transitInfluence);
    case 'C': return ApplyRealRange(c, name, kIntSign, 1, kSignCount, 0.0, houseInfluence);
    case 'A':
      return ApplyRealRange(c, name, kIntAspect, 1, kAspectCount, -HUGE_VAL, aspectInfluence);
    case '0': {
      if (!HaveArgs(c, 4, "Yj0") || !RealWords(c, 1, 4, "Yj0")) return kFailed;
      for (int k = 1; k <= 4; k++)
        if (!RealInRange(PlainReal(c.arg(k)), 0.0, HUGE_VAL, "Yj0")) return kFailed;
      objectInfluence[kLastPlanetLike + 1] = PlainReal(c.arg(1));  // in its ruling sign
      objectInfluence[kLastPlanetLike + 2] = PlainReal(c.arg(2));  // in its exaltation sign
      houseInfluence[13] = PlainReal(c.arg(3));                    // in its ruling house
      houseInfluence[14] = PlainReal(c.arg(4));                    // in its exaltation house
      return 4;
    }
    default:
      return UnknownSwitch(c);
  }
}

int ApplyYRulerships(const SwitchCall &c, const char *mods) {
  if (mods[0] == '\0') {
    const char *name = "YJ";
    if (!HaveArgs(c, 3, name)) return kFailed;
    int obj = ParseInteger(c.arg(1), kIntObject);
    int sign = ParseInteger(c.arg(2), kIntSign);
    int cosign = ParseInteger(c.arg(3), kIntSign);
    if (!IntInRange(obj, 0, kLastPlanetLike, name) || !IntInRange(sign, 0, kSignCount, name) ||
        !IntInRange(cosign, 0, kSignCount, name))
      return kFailed;
    objectRule[obj] = sign;
    objectCoRule[obj] = cosign;
    if (obj >= oSun && obj <= oPluto && sign != 0) signRuler[sign] = obj;
    SetObjectColors();  // planets take the colour of the sign they rule
    return 3;
  }
  if (mods[0] == '0' && mods[1] == '\0') {
    const char *name = "YJ0";
    if (!HaveArgs(c, 2, name)) return kFailed;
    int obj = ParseInteger(c.arg(1), kIntObject);
    int sign = ParseInteger(c.arg(2), kIntSign);
    if (!IntInRange(obj, 0, kLastPlanetLike, name) || !IntInRange(sign, 0, kSignCount, name))
      return kFailed;
    objectExalt[obj] = sign;
    return 2;
  }
  return UnknownSwitch(c);
}

// _Yr sign object: the sign's ruler and the object's ruled sign.
int ApplySignRuler(const SwitchCall &c) {
  const char *name = "Yr";
  if (!HaveArgs(c, 2, name)) return kFailed;
  int sign = ParseInteger(c.arg(1), kIntSign);
  int obj = ParseInteger(c.arg(2), kIntObject);
  if (!IntInRange(sign, 0, kSignCount, name) || !IntInRange(obj, 0, kLastPlanetLike, name))
    return kFailed;
  signRuler[sign] = obj;
  objectRule[obj] = sign;
  SetObjectColors();
  return 2;
}

bool IsFlagWordOn(const char *word) { return PlainReal(word) != 0.0; }

int ApplyYRestrictions(const SwitchCall &c, const char *mods) {
  const char *name = "YR";
  if (mods[0] && mods[1]) return UnknownSwitch(c);
  switch (mods[0]) {
    case '\0':
      return ApplyRange(c, name, kIntObject, 0, kLastObject, [](int i, const char *w) {
        restrictObject[i] = IsFlagWordOn(w) ? 1 : 0;
      });
    case 'T':
      return ApplyRange(c, name, kIntObject, 0, kLastObject, [](int i, const char *w) {
        restrictTransit[i] = IsFlagWordOn(w) ? 1 : 0;
      });
    case '0':
      if (!HaveArgs(c, 2, "YR0")) return kFailed;
      us.restrictSignChanges = IsFlagWordOn(c.arg(1));
      us.restrictDirectionChanges = IsFlagWordOn(c.arg(2));
      return 2;
    case 'Z':
      if (!HaveArgs(c, 4, "YRZ")) return kFailed;
      us.restrictRise = IsFlagWordOn(c.arg(1));
      us.restrictZenith = IsFlagWordOn(c.arg(2));
      us.restrictSet = IsFlagWordOn(c.arg(3));
      us.restrictNadir = IsFlagWordOn(c.arg(4));
      return 4;
    default:
      return UnknownSwitch(c);
  }
}

int ApplyYColors(const SwitchCall &c, const char *mods) {
  const char *name = "Yk";
  if (mods[0] && mods[1]) return UnknownSwitch(c);
  int used;
  switch (mods[0]) {
    case 'C':
      if (!HaveArgs(c, 4, "YkC")) return kFailed;
      for (int e = kFire; e <= kWater; e++) elementColor[e] = ColorValue(c.arg(1 + e));
      used = 4;
      break;
    case 'A':
      used = ApplyRange(c, name, kIntAspect, 1, kAspectCount,
                        [](int i, const char *w) { aspectColor[i] = ColorValue(w); });
      break;
    case '0':
      used = ApplyRange(c, name, kIntPlain, 1, 7,
                        [](int i, const char *w) { rainbowColor[i] = ColorValue(w); });
      break;
    case '\0':
      used = ApplyRange(c, name, kIntPlain, 0, 8,
                        [](int i, const char *w) { generalColor[i] = ColorValue(w); });
      break;
    default:
      return UnknownSwitch(c);
  }
  if (used >= 0) SetObjectColors();
  return used;
}

int ApplyYPhrases(const SwitchCall &c, const char *mods) {
  if (mods[0] == '\0')
    return ApplyPhrase(c, "YI", kIntObject, 1, kLastPlanetLike, objectMeaning);
  if (mods[1] == '\0') {
    switch (mods[0]) {
      case 'a': return ApplyPhrase(c, "YIa", kIntSign, 1, kSignCount, signAdjective);
      case 'v': return ApplyPhrase(c, "YIv", kIntSign, 1, kSignCount, signVerb);
      case 'C': return ApplyPhrase(c, "YIC", kIntPlain, 1, kSignCount, housePhrase);
      case 'A':
        return ApplyPhrase(c, "YIA", kIntAspect, 1, kInterpretedAspects, aspectPhrase);
      default: break;
    }
  } else if (mods[0] == 'A' && mods[1] == '0' && mods[2] == '\0') {
    return ApplyPhrase(c, "YIA0", kIntAspect, 1, kInterpretedAspects, aspectStatement);
  }
  return UnknownSwitch(c);
}

int ApplyYParts(const SwitchCall &c, const char *mods) {
  if (mods[0] && mods[1]) return UnknownSwitch(c);
  switch (mods[0]) {
    case '\0': return ApplyInt(c, "YP", kIntPlain, -1, 1, &us.nightParts);
    case 'a': return ApplyInt(c, "YPa", kIntPlain, 0, kAspectCount, &us.partsAspectFilter);
    case 's': return ApplyInt(c, "YPs", kIntPlain, 0, kAspectCount, &us.partsAspectList);
    case 'p': return ApplyReal(c, "YPp", 0.1, 100.0, &us.partsGraphicScale);
    case 'o': return ApplyReal(c, "YPo", 0.0, 15.0, &us.partsOrb);
    default: return UnknownSwitch(c);
  }
}

int ApplyYStars(const SwitchCall &c, const char *mods) {
  if (mods[0] == '\0') {
    c.flag(&us.starsByAspect);
    return 0;
  }
  if (mods[0] == 'b' && mods[1] >= '1' && mods[1] <= '3' && mods[2] == '\0') {
    static const char *const kNames[3] = {"YUb1", "YUb2", "YUb3"};
    int n = mods[1] - '1';
    if (!HaveArgs(c, 1, kNames[n])) return kFailed;
    int color = ParseInteger(c.arg(1), kIntColor);
    if (!IntInRange(color, -2, 16, kNames[n])) return kFailed;
    starColor[n] = color;
    SetObjectColors();
    return 1;
  }
  if (mods[1] != '\0') return UnknownSwitch(c);
  switch (mods[0]) {
    case 'a': return ApplyInt(c, "YUa", kIntPlain, 0, kAspectCount, &us.starAspectCount);
    case 'o': return ApplyReal(c, "YUo", 0.0, 15.0, &us.starMaxOrb);
    default: return UnknownSwitch(c);
  }
}

int ApplyYOrbDivisors(const SwitchCall &c, const char *mods) {
  if (mods[0] == 'c' && mods[1] == '\0')
    return ApplyPositiveReal(c, "YOc", &us.comparisonOrbDivisor);
  if (mods[0] == 'p' && mods[1] == '\0')
    return ApplyPositiveReal(c, "YOp", &us.parallelOrbDivisor);
  // Any other form only asks for its word and leaves it to the scan.
  if (!HaveArgs(c, 1, "YO")) return kFailed;
  return 0;
}

// The one-letter flags of the _Y family.
bool *YFlag(char letter) {
  switch (letter) {
    case 'n': return &us.trueNode;
    case 'd': return &us.dayMonthYear;
    case 't': return &us.clock24;
    case 'C': return &us.skipMinorCuspAspects;
    case '8': return &us.clipAt80;
    case 'o': return &us.oldStyleFiles;
    case 'c': return &us.cuspsAsHouses;
    case 'H': return &us.polarHouses;
    default: return nullptr;
  }
}

// The one-letter flags of the _X family.
bool *XFlag(char letter) {
  switch (letter) {
    case 'm': return &us.colorGraphics;
    case 'r': return &us.reverseColors;
    case 'i': return &us.modifiedChart;
    case 't': return &us.showInfoPanel;
    case 'u': return &us.showBorder;
    case 'l': return &us.showLabels;
    case 'j': return &us.keepTrails;
    case 'I': return &us.graphicsOptionI;
    default: return nullptr;
  }
}

// Graphics file output is refused under _0o and while a macro runs from the
// graphics screen.
bool GraphicsFileAllowed(const char *name) {
  if (!us.noFileOutput && !is.screenMacroRunning) return true;
  ReportNotAllowed(name);
  return false;
}

// The optional rotation of the maps and globes: the degrees word is taken
// when it reads as a number; *given tells whether it was.
int ParseMapDegrees(const SwitchCall &c, int at, const char *name, bool *given, int *degrees) {
  *given = c.argsLeft() >= at && IsNumberWord(c.arg(at));
  if (!*given) return 0;
  *degrees = ParseInteger(c.arg(at), kIntPlain);
  return IntInRange(*degrees, 0, 359, name) ? 1 : kFailed;
}

int ApplyXMaps(const SwitchCall &c, char which, char variant) {
  bool given = false;
  int degrees = 0;
  switch (which) {
    case 'W': {
      if (variant != '\0' && variant != '0') return UnknownSwitch(c);
      int used = ParseMapDegrees(c, 1, "XW", &given, &degrees);
      if (used < 0) return kFailed;
      if (given) us.mapDegrees = degrees;
      if (variant == '0') us.mollweideMap = true;
      us.graphicsChartMode = 11;
      is.chartGiven = true;
      return used;
    }
    case 'G': {
      if (variant != '\0') return UnknownSwitch(c);
      int used = ParseMapDegrees(c, 1, "XG", &given, &degrees);
      if (used < 0) return kFailed;
      double tiltDeg = us.globeTilt;
      if (given && c.argsLeft() >= 2 && IsRealWord(c.arg(2))) {
        tiltDeg = ParseReal(c.arg(2), kRealPlain);
        if (!RealInRange(tiltDeg, -90.0, 90.0, "XG")) return kFailed;
        used = 2;
      }
      if (given) us.mapDegrees = degrees;
      us.globeTilt = tiltDeg;
      us.graphicsChartMode = 12;
      is.chartGiven = true;
      return used;
    }
    case 'P': {
      if (variant != '\0' && variant != '0') return UnknownSwitch(c);
      int used = ParseMapDegrees(c, 1, "XP", &given, &degrees);
      if (used < 0) return kFailed;
      us.mapDegrees = given ? degrees : 0;
      if (variant == '0') us.polarGlobeVariant = true;
      us.graphicsChartMode = 13;
      is.chartGiven = true;
      return used;
    }
    default: {  // 'F'
      if (variant != '\0') return UnknownSwitch(c);
      int mode = us.graphicsChartMode;
      if (mode != 9 && mode != 11 && mode != 12 && mode != 13) us.graphicsChartMode = 11;
      us.constellationMap = !us.constellationMap;  // whatever the prefix
      is.chartGiven = true;
      return 0;
    }
  }
}

// _Xw width [height].
int ApplyGraphicSize(const SwitchCall &c) {
  const char *name = "Xw";
  if (!HaveArgs(c, 1, name)) return kFailed;
  int width = ParseInteger(c.arg(1), kIntPlain);
  int height = width;
  int used = 1;
  if (c.argsLeft() >= 2 && IsNumberWord(c.arg(2))) {
    height = ParseInteger(c.arg(2), kIntPlain);
    used = 2;
  }
  for (int size : {width, height}) {
    if (size != 0 && (size < kMinGraphicSize || size > kMaxGraphicSize)) {
      ReportOutOfRange(name, size);
      return kFailed;
    }
  }
  us.graphicWidth = width;
  us.graphicHeight = height;
  return used;
}

// _Xs percent: 1..4 stand for 100..400.
int ApplyGraphicScale(const SwitchCall &c) {
  const char *name = "Xs";
  if (!HaveArgs(c, 1, name)) return kFailed;
  int typed = ParseInteger(c.arg(1), kIntPlain);
  // Wide arithmetic: a huge typed value must not wrap round to a scale.
  long long percent = typed < 100 ? typed * 100LL : typed;
  if (percent != 100 && percent != 200 && percent != 300 && percent != 400) {
    ReportOutOfRange(name, typed);
    return kFailed;
  }
  us.graphicScale = static_cast<int>(percent);
  return 1;
}

int ApplyXFamily(const SwitchCall &c, const char *mods) {
  char m1 = mods[0];
  char m2 = m1 ? mods[1] : '\0';
  bool oneLetter = m1 && m2 == '\0';

  if (m1 == '\0') return 0;  // graphics mode only
  if (bool *f = XFlag(m1)) {
    if (!oneLetter) return UnknownSwitch(c);
    c.flag(f);
    return 0;
  }
  switch (m1) {
    case 'b': {
      if (m2 && (mods[2] || !std::strchr("ncvabpsNCVABPS", m2))) return UnknownSwitch(c);
      if (!GraphicsFileAllowed("Xb")) return kFailed;
      if (m2) us.bitmapFormat = static_cast<char>(std::toupper(static_cast<unsigned char>(m2)));
      c.outputFlag(&us.bitmapOutput);
      us.postscriptOutput = 0;
      us.metafileOutput = false;
      return 0;
    }
    case 'p':
      if (m2 && (m2 != '0' || mods[2])) return UnknownSwitch(c);
      if (!GraphicsFileAllowed("Xp")) return kFailed;
      us.postscriptOutput = m2 == '0' ? 1 : 2;  // complete page : encapsulated
      us.bitmapOutput = false;
      us.metafileOutput = false;
      return 0;
    case 'M':
      if (m2 && (m2 != '0' || mods[2])) return UnknownSwitch(c);
      if (!GraphicsFileAllowed("XM")) return kFailed;
      c.outputFlag(&us.metafileOutput);
      if (m2 == '0') {
        bool fonts = us.systemFonts != 0;
        c.flag(&fonts);
        us.systemFonts = fonts ? 1 : 0;
      }
      us.bitmapOutput = false;
      us.postscriptOutput = 0;
      return 0;
    case 'o': {
      if (!oneLetter) return UnknownSwitch(c);
      if (!GraphicsFileAllowed("Xo")) return kFailed;
      if (!HaveArgs(c, 1, "Xo")) return kFailed;
      us.graphicsFileName = KeepSwitchString(c.arg(1));
      if (!us.bitmapOutput && us.postscriptOutput == 0 && !us.metafileOutput)
        us.bitmapOutput = true;
      return 1;
    }
    case 'a':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyInt(c, "Xa", kIntPlain, -1, 2, &us.graphicsOptionA);
    case 'w':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyGraphicSize(c);
    case 's':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyGraphicScale(c);
    case '1':
    case '2': {
      if (!oneLetter) return UnknownSwitch(c);
      const char *name = m1 == '1' ? "X1" : "X2";
      if (!HaveArgs(c, 1, name)) return kFailed;
      int obj = ParseInteger(c.arg(1), kIntObject);
      if (!IntInRange(obj, 0, kLastObject, name)) return kFailed;
      us.rotateObject = m1 == '1' ? obj : -obj;  // left edge : top edge
      return 1;
    }
    case 'n': {
      if (!oneLetter) return UnknownSwitch(c);
      int rate = c.argsLeft() >= 1 ? ParseInteger(c.arg(1), kIntPlain) : 0;
      if (rate == 0) {
        us.animationRate = 10;
        return 0;
      }
      if (!IntInRange(rate, 1, 10, "Xn")) return kFailed;
      us.animationRate = rate;
      return 1;
    }
    case 'W':
    case 'G':
    case 'P':
    case 'F':
      if (m2 && mods[2]) return UnknownSwitch(c);
      return ApplyXMaps(c, m1, m2);
    default:
      return UnknownSwitch(c);
  }
}

int ApplyYFamily(const SwitchCall &c, const char *mods) {
  char m1 = mods[0];
  const char *rest = m1 ? mods + 1 : mods;  // the letters after m1
  bool oneLetter = m1 && rest[0] == '\0';

  if (m1 == '\0') {
    c.flag(&us.helpObscure);
    return 0;
  }
  if (bool *f = YFlag(m1)) {
    if (!oneLetter) return UnknownSwitch(c);
    c.flag(f);
    return 0;
  }
  switch (m1) {
    case 'S': {
      if (rest[0] == '\0' || rest[1] != '\0') return UnknownSwitch(c);
      bool *f = rest[0] == 'a' ? &us.charts.applyingOrbs
                : rest[0] == 'j' ? &us.charts.influenceSigns
                : rest[0] == 's' ? &us.charts.aspectSummary
                                 : nullptr;
      if (!f) return UnknownSwitch(c);
      c.flag(f);
      return 0;
    }
    case 'Q':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyInt(c, "YQ", kIntPlain, 0, INT_MAX, &us.pageRows);
    case 'z':
      if (!oneLetter) return UnknownSwitch(c);
      if (!HaveArgs(c, 1, "Yz")) return kFailed;
      us.clockOffsetMinutes = PlainInt32(c.arg(1));
      return 1;
    case 'l': {
      if (!oneLetter) return UnknownSwitch(c);
      if (!HaveArgs(c, 1, "Yl")) return kFailed;
      int sector = ParseInteger(c.arg(1), kIntPlain);
      if (!IntInRange(sector, 1, kSectorCount, "Yl")) return kFailed;
      c.flag(&us.sectorPlusZone[sector]);
      return 1;
    }
    case 'P': return ApplyYParts(c, rest);
    case 'U': return ApplyYStars(c, rest);
    case 'O': return ApplyYOrbDivisors(c, rest);
    case 'b':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyInt(c, "Yb", kIntPlain, 1, 199, &us.biorhythmDays);
    case 'A':
      // o orbs, m maximum orbs, d orb additions, anything else angles.
      return ApplyYAspectTables(c, rest[0]);
    case 'j': return ApplyYInfluences(c, rest);
    case 'J': return ApplyYRulerships(c, rest);
    case 'r':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplySignRuler(c);
    case 'R': return ApplyYRestrictions(c, rest);
    case 'k': return ApplyYColors(c, rest);
    case 'I': return ApplyYPhrases(c, rest);
    case 'E':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyOrbitElements(c);
    case 'F':
      if (!oneLetter) return UnknownSwitch(c);
      return ApplyForcedFullPosition(c);
    default:
      return UnknownSwitch(c);
  }
}

int ApplyYXFamily(const SwitchCall &c, const char *mods) {
  char m1 = mods[0];
  const char *rest = m1 ? mods + 1 : mods;
  if (m1 == '\0') {
    const char *name = "YX";
    if (!HaveArgs(c, 2, name)) return kFailed;
    int high = ParseInteger(c.arg(1), kIntPlain);
    int low = ParseInteger(c.arg(2), kIntPlain);
    if (!IntInRange(high, kLowestScreenMode, kHighestScreenMode, name) ||
        !IntInRange(low, kLowestScreenMode, kHighestScreenMode, name))
      return kFailed;
    us.screenModeHigh = high;
    us.screenModeLow = low;
    // The screen is the output now.
    us.bitmapOutput = false;
    us.postscriptOutput = 0;
    us.metafileOutput = false;
    return 2;
  }
  if (m1 == 'p' && rest[0] == '0' && rest[1] == '\0') {
    if (!HaveArgs(c, 2, "YXp0") || !RealWords(c, 1, 2, "YXp0")) return kFailed;
    us.paperWidth = PlainReal(c.arg(1));   // inches
    us.paperHeight = PlainReal(c.arg(2));  // inches
    return 2;
  }
  if (rest[0] != '\0') return UnknownSwitch(c);
  switch (m1) {
    case 'G': return ApplyInt(c, "YXg", kIntPlain, 0, 2223, &us.glyphChoice);
    case 'g': return ApplyInt(c, "YXg", kIntPlain, 1, kLastObject, &us.gridCells);
    case 'c': return ApplyReal(c, "YXc", 0.2, 4.0, &us.graphicsOptionC);
    case 'f': return ApplyInt(c, "YXf", kIntPlain, INT_MIN, INT_MAX, &us.systemFonts);
    case 'p': return ApplyInt(c, "YXp", kIntPlain, INT_MIN, INT_MAX, &us.paperOrientation);
    default: return UnknownSwitch(c);
  }
}

}  // namespace

int ApplyYSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle) {
  SwitchCall c{argc, argv, set, clear, toggle};
  const char *mods = argv[0] + letterIndex + 1;
  if (mods[0] == 'X')
    return ApplyYXSwitch(argc, argv, letterIndex + 1, set, clear, toggle);
  return ApplyYFamily(c, mods);
}

int ApplyYXSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle) {
  SwitchCall c{argc, argv, set, clear, toggle};
  return ApplyYXFamily(c, argv[0] + letterIndex + 1);
}

int ApplyXSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle) {
  SwitchCall c{argc, argv, set, clear, toggle};
  if (us.noGraphics) {
    ReportNotAllowed("X");
    return kFailed;
  }
  int used = ApplyXFamily(c, argv[0] + letterIndex + 1);
  if (used >= 0) c.outputFlag(&us.graphicsMode);  // on, off with "_", kept with ":"
  return used;
}
