// The gazetteer: the world's cities and towns by name, each with its
// country, region, population, coordinates and time zone name, read from the
// table file places.dat (made by tools/make_place_table.mjs). The file is
// mapped into memory when a place is first looked up, so charts that name no
// place never read it. Nothing here prints: errors are returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One place of the table.
struct GazetteerPlace {
  size_t index = 0;         // its row in the table
  std::string name;         // as the source writes it, in UTF-8 ("São Paulo")
  std::string country;      // ISO 3166-1 alpha-2 code ("BR")
  std::string countryName;  // ("Brazil")
  std::string regionCode;   // first-level region code, "" when unnamed ("TX")
  std::string region;       // its name, "" when the table has none ("Texas")
  std::string zone;         // IANA zone name ("America/Sao_Paulo")
  double latDeg = 0.0;      // latitude, degrees, north positive
  double lonDeg = 0.0;      // longitude, degrees, east positive
  uint32_t population = 0;
};

// How a name was matched.
enum PlaceMatchKind {
  kPlaceMatchExact = 0,   // the whole name, as folded
  kPlaceMatchPrefix = 1,  // the start of the name, up to a word's end
  kPlaceMatchNear = 2,    // a name a few letters away
};

// Matches of a query, most fitting first.
struct PlaceMatches {
  PlaceMatchKind kind = kPlaceMatchExact;
  std::vector<size_t> rows;
};

// The longest place text accepted, in bytes.
constexpr size_t kMaxPlaceTextBytes = 200;

class Gazetteer {
 public:
  Gazetteer() = default;
  ~Gazetteer();
  Gazetteer(const Gazetteer &) = delete;
  Gazetteer &operator=(const Gazetteer &) = delete;

  // Maps the table file at path. Returns false with *error set when the
  // file cannot be read or is no place table.
  bool open(const std::string &path, std::string *error);
  bool isOpen() const { return base_ != nullptr; }

  size_t size() const { return placeCount_; }
  GazetteerPlace place(size_t row) const;

  // A text folded for comparison: lower case, accents and apostrophes taken
  // off, every other mark a single space between words ("São Paulo" and
  // "sao-paulo" are both "sao paulo").
  std::string fold(const std::string &text) const;
  // The folded name of a row, as the table is sorted by.
  std::string foldedName(size_t row) const;

  // The places a query names: "Name" or "Name, qualifier[, qualifier]",
  // each qualifier a country (code or name) or a region (code or name).
  // Whole-name matches when there are any, most populous first; otherwise
  // none. limit 0 keeps them all.
  PlaceMatches exact(const std::string &query, size_t limit) const;
  // The best matches for a listing: whole names, then names that start with
  // the query, then names a few letters away; at most limit rows.
  PlaceMatches search(const std::string &query, size_t limit) const;
  // The distinct names nearest to the query's name (by letters changed),
  // more populous first among equally near ones; at most limit.
  std::vector<size_t> nearest(const std::string &query, size_t limit) const;

 private:
  struct Query {
    std::string name;
    std::vector<std::string> qualifiers;
  };
  Query parse(const std::string &query) const;
  bool qualifies(size_t row, const std::vector<std::string> &qualifiers) const;
  const char *text(uint32_t offset) const;
  uint32_t u32(size_t at) const;
  size_t lowerBound(const std::string &key) const;

  const unsigned char *base_ = nullptr;
  size_t length_ = 0;
  size_t countryCount_ = 0, regionCount_ = 0, zoneCount_ = 0, foldCount_ = 0, placeCount_ = 0;
  size_t poolBytes_ = 0;
  size_t countries_ = 0, regions_ = 0, zones_ = 0, folds_ = 0, places_ = 0, pool_ = 0;
};
