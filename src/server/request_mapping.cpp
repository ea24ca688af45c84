/*
 * Translates an API path and its query into the command words of a chart pass, or into a refusal
 * with an HTTP status and reason. Repeated parameters are rejected first; then the route checks
 * its own parameters and, where it needs a chart, builds on the words made from a date and a
 * place. Routes add their switches before or after those words, and the order matters to the
 * program that reads them. File names aren't known yet, so marker words stand in for them until
 * the worker substitutes its own. No state is kept between requests.
 */
#include "server/request_mapping.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The markers start with a control byte, which the checks on names, places, zones and moments
// refuse, so no query text can pass for one. The worker replaces the first three with paths in its
// temporary folder and runs the words gathered so far when it meets the last.
const char kOutputFileWord[] = "\x01picture";
const char kFirstChartFileWord[] = "\x01chart1";
const char kSecondChartFileWord[] = "\x01chart2";
const char kNextPassWord[] = "\x01then";

namespace {

// A range running past the end is simply false, so callers may test fixed positions without
// checking the length first.
bool IsDigits(const std::string &text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Call after IsDigits has accepted the same range. Leading zeros are harmless, "08" gives 8, and
// at most four digits are passed, so nothing overflows.
int Number(const std::string &text, size_t from, size_t count) {
  return std::atoi(text.substr(from, count).c_str());
}

// The century rule makes 2000 a leap year and 1900 not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

PassRequest Refusal(int status, const std::string &reason) {
  PassRequest request;
  request.status = status;
  request.reason = reason;
  return request;
}

// A decimal number with an optional sign and point, nothing else; false for
// anything else or a value out of [low, high].
bool ReadDecimal(const std::string &text, double low, double high, double &value) {
  // The scan comes before strtod because strtod also takes exponents, hex, "inf", "nan" and
  // leading spaces, all of which must be refused here.
  if (text.empty() || text.size() > 32) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Catches "-", "." and "+.", which pass the scan without holding a number.
  if (!digit) return false;
  value = std::strtod(text.c_str(), nullptr);
  // The value has been written even when the range test fails, so callers may use it just after
  // true.
  return std::isfinite(value) && value >= low && value <= high;
}

// Degrees as the program's packed form: whole degrees, then the minutes
// (with their fraction) as hundredths, so 2.5 degrees is "2.30".
std::string PackedDegrees(double degrees) {
  // The sign is taken off here and written back as text, since whole degrees of 0 would lose it:
  // -0.5 becomes "-0.30000000000". Negative zero compares as not below zero and gets no minus.
  double magnitude = std::fabs(degrees);
  double whole = std::floor(magnitude);
  double minutes = (magnitude - whole) * 60.0;
  char text[64];
  std::snprintf(text, sizeof text, "%s%.0f.%012.9f", degrees < 0 ? "-" : "", whole, minutes);
  // "%012.9f" of the minutes gives "MM.mmmmmmmmm": drop its point.
  std::string packed = text;
  // For 2.5 the text is "2.30.000000000"; the second search starts behind the first point, and
  // dropping the point it finds leaves "2.30000000000".
  size_t second = packed.find('.', packed.find('.') + 1);
  if (second != std::string::npos) packed.erase(second, 1);
  return packed;
}

// Text a person typed, kept to printable characters of a sane length.
bool IsPlainText(const std::string &text, size_t maxBytes) {
  // The limit counts bytes, not characters, so accented letters in UTF-8 use up more than one.
  if (text.size() > maxBytes) return false;
  // Read as unsigned, the bytes of UTF-8 letters are 0x80 and up and pass; as signed values they
  // would fall below 0x20 and be refused.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// A zone name of the zone database: letters, digits and "/_+-", not starting
// with a sign or a slash, no "..".
bool IsZoneName(const std::string &text) {
  if (text.empty() || text.size() > 64) return false;
  if (text[0] == '-' || text[0] == '+' || text[0] == '/' || text.find("..") != std::string::npos)
    return false;
  // Names such as "Europe/Paris" and "Etc/GMT+5" pass; a space or a point anywhere does not.
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '/' || c == '_' || c == '+' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Null means the parameter is absent; one given with an empty value is still found. The pointer
// leads into the query and holds as long as the query does.
const std::string *Find(const QueryParameters &query, const std::string &name) {
  auto found = query.find(name);
  return found == query.end() ? nullptr : &found->second;
}

}  // namespace

bool SingleValues(const std::multimap<std::string, std::string> &decoded, QueryParameters &query,
                  std::string &reason) {
  for (const auto &parameter : decoded) {
    // emplace leaves an existing key alone and reports it, so "lat=1&lat=2" is refused instead of
    // one value winning silently. On false the query holds the parameters read up to then.
    if (!query.emplace(parameter.first, parameter.second).second) {
      reason = "parameter " + parameter.first + " is given more than once";
      return false;
    }
  }
  return true;
}

// Works on a local copy, so the caller's moment is untouched unless the whole text is accepted.
bool ParseIsoMoment(const std::string &text, ChartMoment &moment) {
  // YYYY-MM-DDTHH:MM
  if (text.size() < 16 || text.size() > 40) return false;
  if (!IsDigits(text, 0, 4) || text[4] != '-' || !IsDigits(text, 5, 2) || text[7] != '-' ||
      !IsDigits(text, 8, 2) || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
      !IsDigits(text, 11, 2) || text[13] != ':' || !IsDigits(text, 14, 2))
    return false;
  ChartMoment m;
  m.year = Number(text, 0, 4);
  m.month = Number(text, 5, 2);
  m.day = Number(text, 8, 2);
  m.hour = Number(text, 11, 2);
  m.minute = Number(text, 14, 2);
  size_t at = 16;
  // Seconds are optional, and a fraction is read just behind them. After "HH:MM:SS" the position
  // is 19, where a fraction, an offset or the end may follow.
  if (at < text.size() && text[at] == ':') {
    if (!IsDigits(text, at + 1, 2)) return false;
    m.second = Number(text, at + 1, 2);
    at += 3;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      size_t digits = 0;
      double scale = 0.1;
      // Each digit adds a tenth of the weight of the one before: "30.25" is 30 + 0.2 + 0.05. A
      // point or comma needs one to nine digits after it.
      for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        m.second += (text[at] - '0') * scale;
        scale /= 10.0;
      }
      if (digits == 0 || digits > 9) return false;
    }
  }
  if (at < text.size()) {
    char sign = text[at];
    // Z has to be the last character, so "Z+01" is refused.
    if ((sign == 'Z' || sign == 'z') && at + 1 == text.size()) {
      m.hasOffset = true;
    } else if (sign == '+' || sign == '-') {
      std::string rest = text.substr(at + 1);
      int hours = 0, minutes = 0;
      // Three spellings are taken: "+05", "+0530" and "+05:30".
      if (rest.size() == 2 && IsDigits(rest, 0, 2)) {
        hours = Number(rest, 0, 2);
      } else if (rest.size() == 4 && IsDigits(rest, 0, 4)) {
        hours = Number(rest, 0, 2);
        minutes = Number(rest, 2, 2);
      } else if (rest.size() == 5 && IsDigits(rest, 0, 2) && rest[2] == ':' && IsDigits(rest, 3, 2)) {
        hours = Number(rest, 0, 2);
        minutes = Number(rest, 3, 2);
      } else {
        return false;
      }
      if (hours > 18 || minutes > 59) return false;
      m.hasOffset = true;
      // The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210.
      m.offsetMinutesEast = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    } else {
      return false;
    }
  }
  // The month is tested before DaysInMonth uses it as an index, and the order of the conditions
  // keeps that true. A second of 60 is refused, as is year 0.
  if (m.year < 1 || m.month < 1 || m.month > 12 || m.day < 1 ||
      m.day > DaysInMonth(m.year, m.month) || m.hour > 23 || m.minute > 59 || m.second >= 60.0)
    return false;
  moment = m;
  return true;
}

// The suffix picks the parameter set: empty reads at, lon and lat, "2" reads at2, lon2 and lat2,
// and the messages name the same parameters. The words describe the chart alone; what to do with
// it is left to the caller.
PassRequest ChartWords(const QueryParameters &query, const std::string &suffix) {
  const std::string *at = Find(query, "at" + suffix);
  if (!at) return Refusal(400, "missing parameter at" + suffix + " (an ISO-8601 date and time)");
  ChartMoment moment;
  if (!ParseIsoMoment(*at, moment))
    return Refusal(400, "at" + suffix + " is not an ISO-8601 date and time such as 1990-06-01T12:30:00+02:00");

  const std::string *lonText = Find(query, "lon" + suffix);
  const std::string *latText = Find(query, "lat" + suffix);
  const std::string *place = Find(query, "place" + suffix);
  double lon = 0.0, lat = 0.0;
  if (place) {
    // A city of the gazetteer: the program takes its coordinates and zone,
    // and reads the moment at the place's clock unless it carries an offset.
    if (lonText || latText || Find(query, "tz" + suffix))
      return Refusal(400, "give place" + suffix + " or lon" + suffix + " and lat" + suffix +
                              ", not both");
    // A leading dash is refused since the program would see a word shaped like a switch. The empty
    // test has to come before the look at the first character.
    if (!IsPlainText(*place, 100) || place->empty() || (*place)[0] == '-')
      return Refusal(400, "place" + suffix + " must be a place name of at most 100 printable bytes");
    PassRequest request;
    if (const std::string *name = Find(query, "name" + suffix)) {
      if (!IsPlainText(*name, 60)) return Refusal(400, "name" + suffix + " must be at most 60 printable bytes");
      request.words = {"-zi", *name, ""};
    }
    request.words.insert(request.words.end(), {"--place", *place, "--at", *at});
    return request;
  }
  if (!lonText || !latText)
    return Refusal(400, "missing parameter lon" + suffix + " or lat" + suffix +
                            " (decimal degrees, east and north positive)");
  if (!ReadDecimal(*lonText, -180.0, 180.0, lon))
    return Refusal(400, "lon" + suffix + " must be decimal degrees from -180 to 180, east positive");
  if (!ReadDecimal(*latText, -90.0, 90.0, lat))
    return Refusal(400, "lat" + suffix + " must be decimal degrees from -90 to 90, north positive");

  std::string zone;
  const std::string *tz = Find(query, "tz" + suffix);
  if (tz) {
    // Both would state the zone, and they could disagree. With neither given, the branch below
    // still supplies a zone from the moment's default offset.
    if (moment.hasOffset)
      return Refusal(400, "give either an offset in at" + suffix + " or tz" + suffix + ", not both");
    if (!IsZoneName(*tz)) return Refusal(400, "tz" + suffix + " is not a zone name such as Europe/Paris");
    zone = *tz;
  } else {
    // Hours west of Greenwich, packed as hours and minutes.
    int west = -moment.offsetMinutesEast;
    // East turns into west, so "+02:00" gives "-2.00" and "-03:30" gives "3.30". The sign is
    // written apart because an offset of 30 minutes east has zero hours and must still come out as
    // "-0.30".
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%02d", west < 0 ? "-" : "", std::abs(west) / 60,
                  std::abs(west) % 60);
    zone = text;
  }

  PassRequest request;
  const std::string *name = Find(query, "name" + suffix);
  if (name) {
    if (!IsPlainText(*name, 60)) return Refusal(400, "name" + suffix + " must be at most 60 printable bytes");
  }
  char date[64], clock[64];
  std::snprintf(date, sizeof date, "%d", moment.year);
  // The program reads whole seconds: a fraction is rounded away.
  std::snprintf(clock, sizeof clock, "%d:%02d:%02d", moment.hour, moment.minute,
                static_cast<int>(moment.second));
  std::string clockWord = clock;
  // These operands are read by position, so their order is fixed: month, day, year, clock, zone,
  // longitude, latitude. Longitude is negated as the program counts west positive: 2.5 east
  // becomes "-2.30000000000". Latitude keeps its sign.
  request.words = {"-qa", std::to_string(moment.month), std::to_string(moment.day), date, clockWord,
                   zone, PackedDegrees(-lon), PackedDegrees(lat)};
  if (name) {
    request.words.insert(request.words.end(), {"-zi", *name, ""});
  }
  return request;
}

// Paths are compared whole, so a trailing slash leads to the 404 at the end. Callers must look at
// the status before using the words.
PassRequest MapApiRequest(const std::string &path, const QueryParameters &query) {
  if (path == "/api/chart") {
    PassRequest request = ChartWords(query, "");
    if (request.status != 200) return request;
    request.words.insert(request.words.begin(), {"--json", "-a"});
    return request;
  }
  if (path == "/api/relationship") {
    // Two charts: each saved to a chart file of the worker's (-o), then the
    // relationship switch of the mode read on the two files.
    static const std::map<std::string, std::string> kModes = {
        {"synastry", "-r"},      {"comparison", "-r0"},    {"composite", "-rc"},
        {"midpoint", "-rm"},     {"transits", "-rt"},      {"progressions", "-rp"},
        {"difference", "-rd"},   {"biorhythm", "-rb"}};
    const std::string *mode = Find(query, "mode");
    if (!mode)
      return Refusal(400, "missing parameter mode (synastry, comparison, composite, midpoint, "
                          "transits, progressions, difference, biorhythm)");
    // The query's text serves as a key; what reaches the command line is the switch from the
    // table.
    auto found = kModes.find(*mode);
    if (found == kModes.end())
      return Refusal(400, "mode must be synastry, comparison, composite, midpoint, transits, "
                          "progressions, difference or biorhythm");
    // Both charts are checked before any words are joined, so a bad second chart is refused before
    // the first is cast.
    PassRequest first = ChartWords(query, "");
    if (first.status != 200) return first;
    PassRequest second = ChartWords(query, "2");
    if (second.status != 200) return second;
    PassRequest request;
    // Three passes in one list, parted by the marker: save the first chart, save the second, then
    // read both files. The worker starts each with a fresh word list and stops at the first that
    // fails, so the saves must come before the reading.
    request.words = first.words;
    request.words.insert(request.words.end(), {"-o", kFirstChartFileWord, kNextPassWord});
    request.words.insert(request.words.end(), second.words.begin(), second.words.end());
    request.words.insert(request.words.end(), {"-o", kSecondChartFileWord, kNextPassWord});
    request.words.insert(request.words.end(),
                         {"--json", "-a", found->second, kFirstChartFileWord, kSecondChartFileWord});
    return request;
  }
  if (path == "/api/wheel.svg" || path == "/api/wheel.png") {
    PassRequest request = ChartWords(query, "");
    if (request.status != 200) return request;
    std::string theme = "light";
    if (const std::string *given = Find(query, "theme")) {
      if (*given != "light" && *given != "dark" && *given != "contrast")
        return Refusal(400, "theme must be light, dark or contrast");
      theme = *given;
    }
    double size = 800;
    if (const std::string *given = Find(query, "size")) {
      // "800.0" is accepted and "800.5" is not; the number is written out again as an integer
      // below.
      if (!ReadDecimal(*given, 100, 2000, size) || size != std::floor(size))
        return Refusal(400, "size must be a whole number of pixels from 100 to 2000");
    }
    // Both paths end in a three-letter extension. It names the picture file in the worker and
    // decides the content type of the answer.
    request.pictureExtension = path.substr(path.size() - 3);
    request.words.insert(request.words.end(), {"-X", "-Xw", std::to_string(static_cast<int>(size)),
                                               "--theme", theme, "-Xo", kOutputFileWord});
    return request;
  }
  if (path == "/api/events") {
    // The searches over the chart: its day, month or year (-d), or the
    // transits, progressions or returns of a month or a year (-t).
    PassRequest request = ChartWords(query, "");
    if (request.status != 200) return request;
    const std::string *search = Find(query, "search");
    if (!search) return Refusal(400, "missing parameter search (day, month, year, transits, progressions, returns)");
    std::vector<std::string> words;
    if (*search == "day" || *search == "month" || *search == "year") {
      words = {*search == "day" ? "-d" : *search == "month" ? "-dm" : "-dy"};
    } else if (*search == "transits" || *search == "progressions" || *search == "returns") {
      double year = 0, month = 0;
      const std::string *yearText = Find(query, "year");
      // The number is printed anew from its value, so a spelling such as "+2024.0" reaches the
      // program as "2024".
      if (!yearText || !ReadDecimal(*yearText, 1, 9999, year) || year != std::floor(year))
        return Refusal(400, "year must be a year from 1 to 9999");
      const std::string *monthText = Find(query, "month");
      // Transits for month 6 of 2024 become "-t 6 2024"; without a month the switch gains a y and
      // the words are "-ty 2024".
      std::string switchWord = *search == "transits" ? "-t" : *search == "progressions" ? "-tp" : "-tr";
      if (monthText) {
        if (!ReadDecimal(*monthText, 1, 12, month) || month != std::floor(month))
          return Refusal(400, "month must be from 1 to 12");
        words = {switchWord, std::to_string(static_cast<int>(month)), std::to_string(static_cast<int>(year))};
      } else {
        if (*search == "returns") return Refusal(400, "returns are searched in a month: give month");
        words = {switchWord + "y", std::to_string(static_cast<int>(year))};
      }
    } else {
      return Refusal(400, "search must be day, month, year, transits, progressions or returns");
    }
    if (const std::string *exact = Find(query, "exact")) {
      if (*exact != "0" && *exact != "1") return Refusal(400, "exact must be 0 or 1");
      // An exact of "0" adds nothing and equals leaving the parameter out.
      if (*exact == "1") words.push_back("--exact");
    }
    // The output switch goes in front of the chart words and the search behind them.
    request.words.insert(request.words.begin(), "--json");
    request.words.insert(request.words.end(), words.begin(), words.end());
    // The program still prints one JSON array; this type tells the HTTP side to split it into a
    // line for each element.
    request.contentType = "application/x-ndjson";
    return request;
  }
  if (path == "/api/ephemeris") {
    double year = 0, month = 0;
    const std::string *yearText = Find(query, "year");
    const std::string *monthText = Find(query, "month");
    if (!yearText || !ReadDecimal(*yearText, 1, 9999, year) || year != std::floor(year))
      return Refusal(400, "year must be a year from 1 to 9999");
    if (!monthText || !ReadDecimal(*monthText, 1, 12, month) || month != std::floor(month))
      return Refusal(400, "month must be from 1 to 12");
    PassRequest request;
    // The chart is a fixed one, midnight on day 1 of the month at zone and coordinates 0, so no
    // moment or place is asked of the caller.
    request.words = {"--json", "-qa", std::to_string(static_cast<int>(month)), "1",
                     std::to_string(static_cast<int>(year)), "0:00", "0", "0E00", "0N00", "-E"};
    request.contentType = "application/x-ndjson";
    return request;
  }
  if (path == "/api/places") {
    // The gazetteer's best matches for a search box.
    const std::string *name = Find(query, "q");
    if (!name) return Refusal(400, "missing parameter q (a place name)");
    // Held to the same rules as the place of a chart, so a name accepted here can be sent back as
    // one.
    if (!IsPlainText(*name, 100) || name->empty() || (*name)[0] == '-')
      return Refusal(400, "q must be a place name of at most 100 printable bytes");
    PassRequest request;
    request.words = {"--json", "--places", *name};
    return request;
  }
  if (path == "/api/interpretation") {
    PassRequest request = ChartWords(query, "");
    if (request.status != 200) return request;
    request.words.insert(request.words.end(), {"-I", "80"});
    // No JSON switch is added on this route, so the answer must be labelled as text.
    request.contentType = "text/plain; charset=utf-8";
    return request;
  }
  // The server's route lets through a wide range of paths under /api/, so unknown ones are turned
  // away here.
  return Refusal(404, "no such API path: " + path);
}
