// Fuzz target: the gazetteer's look-ups of a place text (names, qualifiers
// after commas, any bytes) in the shipped table. Every row returned must be
// a row of the table; whole-name matches must have the query's folded name,
// most populous first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/gazetteer.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const Gazetteer &Table() {
  static Gazetteer table;
  static bool opened = [] {
    std::string error;
    return table.open(std::string(ZENOTAR_SOURCE_DIR) + "/data/places.dat", &error);
  }();
  Check(opened);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Gazetteer &table = Table();
  std::string query(reinterpret_cast<const char *>(data), size);
  std::string name = table.fold(query.substr(0, query.find(',')));
  Check(table.fold(name) == name);

  PlaceMatches exact = table.exact(query, 0);
  for (size_t k = 0; k < exact.rows.size(); k++) {
    Check(exact.rows[k] < table.size());
    Check(table.foldedName(exact.rows[k]) == name);
    if (k > 0)
      Check(table.place(exact.rows[k - 1]).population >= table.place(exact.rows[k]).population);
  }
  return 0;
}
