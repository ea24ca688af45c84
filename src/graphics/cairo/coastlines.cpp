// The land rings decoded from the generated table.
#include "graphics/cairo/coastlines.h"

#include <cstddef>

#include "graphics/cairo/coastline_data.h"

namespace render {

// Turns the packed table of points into rings of degrees on the first call; later calls return the
// same vector, so references to it stay valid until the program exits.
const std::vector<CoastRing> &Coastlines() {
  static const std::vector<CoastRing> rings = [] {
    std::vector<CoastRing> out(static_cast<std::size_t>(kCoastRingCount));
    int from = 0;
    for (int i = 0; i < kCoastRingCount; i++) {
      // Ends are running totals in points, not shorts: with ends 4 and 9, the second ring takes
      // points 4..8, which are shorts 8..17.
      const int to = kCoastRingEnds[i];
      out[static_cast<std::size_t>(i)].lonLat.reserve(static_cast<std::size_t>(2 * (to - from)));
      for (int k = from; k < to; k++) {
        // Hundredths to degrees: 1250 becomes 12.5.
        out[static_cast<std::size_t>(i)].lonLat.push_back(kCoastPoints[2 * k] / 100.0f);
        out[static_cast<std::size_t>(i)].lonLat.push_back(kCoastPoints[2 * k + 1] / 100.0f);
      }
      from = to;
    }
    return out;
  }();
  return rings;
}

}  // namespace render
