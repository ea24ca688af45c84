// The gazetteer table, mapped read-only and searched in place: its rows are
// sorted by their folded names, so a name is found by bisection, folding the
// few rows it passes; the folding of letters past ASCII is the table's own
// (its list of code points and what each folds to), so the program and the
// generator fold alike.
#include "calc/gazetteer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace {

// Four of the five bytes of this array are compared in open; the closing NUL is not part of the
// file.
constexpr char kMagic[] = "ZPLC";
constexpr uint32_t kVersion = 1;
// Four bytes of magic, the version at 4, then six 32-bit counts at 8 to 28: countries, regions,
// zones, folds, places and bytes of text. The sections follow in that same order, without gaps.
constexpr size_t kHeaderBytes = 32;
constexpr size_t kCountryBytes = 12, kRegionBytes = 12, kZoneBytes = 4, kFoldBytes = 8;
// Five 32-bit words: offset of the name in the text pool, latitude, longitude, population, and one
// word shared by the region row (low half) and the zone row (high half).
constexpr size_t kPlaceBytes = 20;
constexpr double kCoordinateUnit = 1e-5;  // degrees per stored step
// Aliases people write for a country, folded.
const std::pair<const char *, const char *> kCountryAliases[] = {
    {"uk", "GB"}, {"england", "GB"}, {"scotland", "GB"}, {"wales", "GB"}, {"holland", "NL"},
};

std::string errnoText(const char *what, const std::string &path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Decodes one UTF-8 character at s[i]; returns its length (1 for a byte
// that starts no valid character, which is then -1 in *cp).
size_t decodeUtf8(const std::string &s, size_t i, int32_t *cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length; a continuation byte (0x80 to 0xbf) or 0xf8 and above
  // gives 0. For C3 A9 the length is 2, the lead leaves 3, and 3 << 6 | 0x29 makes 0xe9.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    *cp = -1;
    // Only the one byte is used up, so the caller tries again at the very next byte and a valid
    // character after a broken one is not lost.
    return 1;
  }
  int32_t v = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
  for (size_t k = 1; k < n; k++) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d >> 6) != 2) {
      *cp = -1;
      return 1;
    }
    v = (v << 6) | (d & 0x3f);
  }
  // Indexed by length: the smallest code point that needs that many bytes. It turns away overlong
  // forms such as C0 AF, which would decode to 0x2f, a plain '/'.
  static const int32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kLeast[n] || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) {
    *cp = -1;
    return 1;
  }
  *cp = v;
  return n;
}

// The letters to change one text into the other, or more than bound.
size_t editDistance(const std::string &a, const std::string &b, size_t bound) {
  size_t n = a.size(), m = b.size();
  // Each edit changes the length by at most one, so the difference in length is already a lower
  // limit. The larger is named first because the sizes are unsigned.
  if ((n > m ? n - m : m - n) > bound) return bound + 1;
  std::vector<size_t> row(m + 1);
  for (size_t j = 0; j <= m; j++) row[j] = j;
  for (size_t i = 1; i <= n; i++) {
    // One row serves for the whole table: row[j] holds the value of the previous row until it is
    // overwritten, and diagonal keeps the previous row's value at j - 1, which by then is gone.
    size_t diagonal = row[0];
    row[0] = i;
    size_t least = row[0];
    for (size_t j = 1; j <= m; j++) {
      size_t above = row[j];
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    // The least value of a row never falls from one row to the next, so once it passes the bound
    // the result must too.
    if (least > bound) return bound + 1;
  }
  // May itself exceed bound, by any amount; callers should test only whether it is greater.
  return row[m];
}

std::string withoutSpaces(const std::string &s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Whether q names the folded name: the same, or its first words.
bool namesStart(const std::string &q, const std::string &name) {
  // With q "new south", "new south wales" fits; "new sou" does not, since the next character must
  // be a space. An empty q fits nothing, though it begins every text.
  if (q.empty() || name.compare(0, q.size(), q) != 0) return false;
  return name.size() == q.size() || name[q.size()] == ' ';
}

}  // namespace

Gazetteer::~Gazetteer() {
  if (base_) munmap(const_cast<unsigned char *>(base_), length_);
}

uint32_t Gazetteer::u32(size_t at) const {
  const unsigned char *p = base_ + at;
  // Assembled byte by byte, low byte first, so neither the host's byte order nor the alignment of
  // the offset matters. The offset is not checked here: callers keep it inside a section that open
  // has accounted for.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

const char *Gazetteer::text(uint32_t offset) const {
  // Offsets come from the file's rows, which open does not look into. Any offset inside the pool
  // ends at the latest at the pool's closing NUL; one outside it reads as an empty text.
  if (offset >= poolBytes_) return "";
  return reinterpret_cast<const char *>(base_ + pool_ + offset);
}

// Gazetteer::open
// Given:    path    the table file
// Returned: whether it was mapped; *error says why not
// Notes:    The header's counts must account for the file's length exactly
//           and the text pool must end with a NUL, so that no row read later
//           can reach past the mapping.
bool Gazetteer::open(const std::string &path, std::string *error) {
  // A table once mapped stays: a later call succeeds without looking at its path.
  if (base_) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = errnoText("Cannot open the place table", path);
    return false;
  }
  struct stat st;
  // The header must be there in full before its fields are read below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) < kHeaderBytes) {
    ::close(fd);
    *error = "The place table " + path + " is not a place table.";
    return false;
  }
  size_t length = static_cast<size_t>(st.st_size);
  void *map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) {
    *error = errnoText("Cannot map the place table", path);
    return false;
  }
  // Set before the header is checked, because u32 reads through base_; the failure branch takes it
  // back.
  base_ = static_cast<const unsigned char *>(map);
  length_ = length;
  bool ok = std::memcmp(base_, kMagic, 4) == 0 && u32(4) == kVersion;
  if (ok) {
    countryCount_ = u32(8);
    regionCount_ = u32(12);
    zoneCount_ = u32(16);
    foldCount_ = u32(20);
    placeCount_ = u32(24);
    poolBytes_ = u32(28);
    countries_ = kHeaderBytes;
    regions_ = countries_ + kCountryBytes * countryCount_;
    zones_ = regions_ + kRegionBytes * regionCount_;
    folds_ = zones_ + kZoneBytes * zoneCount_;
    places_ = folds_ + kFoldBytes * foldCount_;
    pool_ = places_ + kPlaceBytes * placeCount_;
    // With 1 country, 1 region, 1 zone, no folds and 2 places the sections start at 32, 44, 56, 60
    // and 60 and the pool at 100, so a pool of 50 bytes needs a file of exactly 150.
    ok = pool_ + poolBytes_ == length && poolBytes_ > 0 && base_[length - 1] == 0 &&
         countryCount_ > 0 && regionCount_ > 0 && zoneCount_ > 0;
  }
  if (!ok) {
    munmap(map, length);
    base_ = nullptr;
    length_ = 0;
    placeCount_ = 0;
    *error = "The place table " + path + " is not a place table.";
    return false;
  }
  return true;
}

GazetteerPlace Gazetteer::place(size_t row) const {
  GazetteerPlace p;
  // A row past the end gives a place with its default values.
  if (row >= placeCount_) return p;
  size_t at = places_ + kPlaceBytes * row;
  p.index = row;
  p.name = text(u32(at));
  // The stored word is signed, hence the cast before scaling: 4885341 becomes 48.85341 degrees,
  // and 0xffffffff becomes -0.00001.
  p.latDeg = static_cast<int32_t>(u32(at + 4)) * kCoordinateUnit;
  p.lonDeg = static_cast<int32_t>(u32(at + 8)) * kCoordinateUnit;
  p.population = u32(at + 12);
  // 0x00030011, for example, means region row 17 and zone row 3. The country is reached only
  // through the region, and a row number past its section leaves the fields it would fill at their
  // defaults.
  uint32_t both = u32(at + 16);
  size_t region = both & 0xffff, zone = both >> 16;
  if (region < regionCount_) {
    size_t r = regions_ + kRegionBytes * region;
    size_t country = u32(r);
    p.regionCode = text(u32(r + 4));
    p.region = text(u32(r + 8));
    if (country < countryCount_) {
      size_t c = countries_ + kCountryBytes * country;
      p.country = text(u32(c));
      p.countryName = text(u32(c + 8));
    }
  }
  if (zone < zoneCount_) p.zone = text(u32(zones_ + kZoneBytes * zone));
  return p;
}

// "St. John's" becomes "st johns": letters go to lower case, the apostrophe vanishes, other
// punctuation turns into spaces, and runs of spaces shrink to one. Names and queries must both
// pass through here to be comparable.
std::string Gazetteer::fold(const std::string &input) const {
  std::string out;
  out.reserve(input.size());
  for (size_t i = 0; i < input.size();) {
    int32_t cp;
    size_t n = decodeUtf8(input, i, &cp);
    if (cp >= 0 && cp < 0x80) {
      char c = static_cast<char>(cp);
      if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
      else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
      else if (c != '\'') out += ' ';
    } else if (cp < 0) {
      out += ' ';
    } else {
      // Bisection needs the fold rows in ascending order of code point. A character without a row
      // is kept as its own UTF-8 bytes.
      size_t lo = 0, hi = foldCount_;
      while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (static_cast<int32_t>(u32(folds_ + kFoldBytes * mid)) < cp) lo = mid + 1;
        else hi = mid;
      }
      if (lo < foldCount_ && static_cast<int32_t>(u32(folds_ + kFoldBytes * lo)) == cp)
        out += text(u32(folds_ + kFoldBytes * lo + 4));
      else
        out.append(input, i, n);
    }
    i += n;
  }
  // One space between words, none around them.
  std::string words;
  words.reserve(out.size());
  for (char c : out) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::string Gazetteer::foldedName(size_t row) const {
  if (row >= placeCount_) return std::string();
  return fold(text(u32(places_ + kPlaceBytes * row)));
}

size_t Gazetteer::lowerBound(const std::string &key) const {
  // Gives the first row whose folded name is not below key, or placeCount_ if there is none. The
  // rows must be sorted by the byte order of what fold returns now: a change to fold without a
  // table sorted to match would make searches miss names.
  size_t lo = 0, hi = placeCount_;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (foldedName(mid) < key) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

Gazetteer::Query Gazetteer::parse(const std::string &query) const {
  Query q;
  size_t start = 0;
  bool first = true;
  // The text is cut at commas before folding, since fold would turn them into spaces. "Paris, ,
  // TX" gives the name "paris" and the one qualifier "tx"; an empty first part leaves the name
  // empty, which the searches answer with no rows.
  while (start <= query.size()) {
    size_t comma = query.find(',', start);
    if (comma == std::string::npos) comma = query.size();
    std::string part = fold(query.substr(start, comma - start));
    if (first) q.name = part;
    else if (!part.empty()) q.qualifiers.push_back(part);
    first = false;
    start = comma + 1;
  }
  return q;
}

bool Gazetteer::qualifies(size_t row, const std::vector<std::string> &qualifiers) const {
  if (qualifiers.empty()) return true;
  GazetteerPlace p = place(row);
  std::string country = fold(p.country), regionCode = fold(p.regionCode);
  std::string countryName = fold(p.countryName), region = fold(p.region);
  std::string alpha3;
  // The row is read again because the country's second code, at byte 4 of its record, is not among
  // the fields place fills.
  size_t at = places_ + kPlaceBytes * row;
  size_t regionRow = u32(at + 16) & 0xffff;
  if (regionRow < regionCount_) {
    size_t c = u32(regions_ + kRegionBytes * regionRow);
    if (c < countryCount_) alpha3 = fold(text(u32(countries_ + kCountryBytes * c + 4)));
  }
  for (const std::string &q : qualifiers) {
    // Codes are compared without spaces, so "U.S.A.", folded to "u s a", is tried as "usa"; names
    // are compared with the spaces kept.
    std::string code = withoutSpaces(q);
    bool alias = false;
    for (const auto &a : kCountryAliases)
      if (q == a.first && p.country == a.second) alias = true;
    bool ok = alias || code == country || code == alpha3 || namesStart(q, countryName) ||
              (!regionCode.empty() && code == regionCode) || namesStart(q, region);
    // Every qualifier must fit, each by country or by region, in whatever order they were written.
    if (!ok) return false;
  }
  return true;
}

PlaceMatches Gazetteer::exact(const std::string &query, size_t limit) const {
  PlaceMatches m;
  m.kind = kPlaceMatchExact;
  if (!base_ || query.size() > kMaxPlaceTextBytes) return m;
  Query q = parse(query);
  if (q.name.empty()) return m;
  // Rows with equal folded names lie next to each other, so the walk ends at the first different
  // one. Matches stay in table order.
  for (size_t row = lowerBound(q.name); row < placeCount_ && foldedName(row) == q.name; row++) {
    if (!qualifies(row, q.qualifiers)) continue;
    m.rows.push_back(row);
    // A limit of 0 means no limit.
    if (limit && m.rows.size() >= limit) break;
  }
  return m;
}

PlaceMatches Gazetteer::search(const std::string &query, size_t limit) const {
  PlaceMatches m = exact(query, limit);
  if (!base_ || query.size() > kMaxPlaceTextBytes) return m;
  Query q = parse(query);
  if (q.name.empty()) return m;
  if (!limit || m.rows.size() < limit) {
    std::vector<size_t> longer;
    // Names beginning with the query's bytes follow each other in the sorted table. For "new",
    // "newark" is among them but is passed over, because a space must follow; the size test keeps
    // out the exact rows already taken.
    for (size_t row = lowerBound(q.name); row < placeCount_; row++) {
      std::string key = foldedName(row);
      if (key.compare(0, q.name.size(), q.name) != 0) break;
      if (key.size() > q.name.size() && key[q.name.size()] == ' ' &&
          qualifies(row, q.qualifiers))
        longer.push_back(row);
    }
    // Most populous first, equal ones in table order. Sorting all of them before the limit is
    // applied makes the cut drop the smallest places.
    std::stable_sort(longer.begin(), longer.end(), [this](size_t a, size_t b) {
      return u32(places_ + kPlaceBytes * a + 12) > u32(places_ + kPlaceBytes * b + 12);
    });
    // With exact rows present the kind stays exact, even though longer names are appended after
    // them.
    if (m.rows.empty() && !longer.empty()) m.kind = kPlaceMatchPrefix;
    for (size_t row : longer) {
      if (limit && m.rows.size() >= limit) break;
      m.rows.push_back(row);
    }
  }
  // Near names are a last resort, tried only if neither stage found a row; the kind is then near
  // even when this finds nothing either.
  if (m.rows.empty()) {
    m.kind = kPlaceMatchNear;
    m.rows = nearest(query, limit);
  }
  return m;
}

std::vector<size_t> Gazetteer::nearest(const std::string &query, size_t limit) const {
  std::vector<size_t> rows;
  if (!base_ || query.size() > kMaxPlaceTextBytes) return rows;
  Query q = parse(query);
  if (q.name.empty()) return rows;
  // A third of the folded name's bytes, held between 1 and 3: 4 bytes allow 1 edit, 6 allow 2, 9
  // or more allow 3.
  const size_t bound = std::max<size_t>(1, std::min<size_t>(3, q.name.size() / 3));
  // The best row of each folded name and country, by distance then population.
  // Those that fit the qualifiers come first.
  struct Candidate {
    bool missed;
    size_t distance;
    uint32_t population;
    size_t row;
    bool before(const Candidate &o) const {
      // Fitting the qualifiers outweighs distance: a fitting name 3 edits away comes before an
      // identical one in the wrong country. The row number settles the last ties, so the order is
      // always the same.
      if (missed != o.missed) return !missed;
      if (distance != o.distance) return distance < o.distance;
      if (population != o.population) return population > o.population;
      return row < o.row;
    }
  };
  std::map<std::string, Candidate> best;
  for (size_t row = 0; row < placeCount_; row++) {
    size_t at = places_ + kPlaceBytes * row;
    const char *name = text(u32(at));
    // For a query of 6 bytes the bound is 2, so names of 4 to 24 bytes go on to be folded.
    size_t length = std::strlen(name);
    // Folding never lengthens a name, nor shortens it below a third of its
    // bytes: rows far off in length are passed over unfolded.
    if (length + bound < q.name.size() || length > 3 * (q.name.size() + bound)) continue;
    std::string key = fold(name);
    size_t d = editDistance(q.name, key, bound);
    if (d > bound) continue;
    GazetteerPlace p = place(row);
    // The region code is part of the label too, so places of one name in different regions of a
    // country stay separate, while those within one region share an entry.
    std::string label = key + "\n" + p.country + "\n" + p.regionCode;
    // Rows that miss the qualifiers are kept and merely ranked lower, so the result can hold
    // places outside the country or region asked for.
    Candidate c{!qualifies(row, q.qualifiers), d, p.population, row};
    auto it = best.find(label);
    if (it == best.end() || c.before(it->second)) best[label] = c;
  }
  std::vector<Candidate> all;
  for (const auto &b : best) all.push_back(b.second);
  // The map is ordered by label, so the candidates need sorting by rank before the limit cuts the
  // list.
  std::sort(all.begin(), all.end(),
            [](const Candidate &a, const Candidate &b) { return a.before(b); });
  for (const Candidate &c : all) {
    if (limit && rows.size() >= limit) break;
    rows.push_back(c.row);
  }
  return rows;
}
