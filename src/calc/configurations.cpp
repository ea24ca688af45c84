// The search for aspect configurations over the single-chart aspect grid.
#include "calc/configurations.h"

#include "calc/angles.h"
#include "calc/aspect_grid.h"
#include "core/aspects.h"
#include "core/settings.h"

namespace {

// Grand Cross and Cradle need their opposite corners this far apart.
constexpr double kOppositeCornersDeg = 150.0;

bool leftOut(int o) { return restrictObject[o] || o == us.centerObject; }

// The aspect code of an unordered pair in the single-chart grid; an object
// makes no aspect to itself.
int aspectOf(int x, int y) {
  if (x == y) return 0;
  // The pair is read with the lower number first, so aspectOf(7, 3) and aspectOf(3, 7) give the
  // same code.
  return x < y ? grid->code[gridIndex(x, y)] : grid->code[gridIndex(y, x)];
}

}  // namespace

// Tries ordered triples of distinct objects, so one shape is met several times. The index
// comparisons in each branch accept just one of those orderings, and dropping one would list the
// shape repeatedly.
std::vector<AspectConfiguration> findConfigurations() {
  std::vector<AspectConfiguration> found;
  if (!grid) return found;
  std::vector<int> objects;
  for (int o = 0; o <= kLastObject; o++)
    if (!leftOut(o)) objects.push_back(o);

  auto apart = [](int x, int y) { return arcDistance(cp0.longitude[x], cp0.longitude[y]); };
  auto add = [&found](ConfigurationKind kind, int a, int b, int c, int d) {
    // Relies on the enum placing the four-object kinds from kGrandCross onward. Three-object kinds
    // pass 0 as filler, which is also a valid object number, so readers must go by count.
    found.push_back({kind, {a, b, c, d}, kind >= kGrandCross ? 4 : 3});
  };

  for (int i : objects) {
    for (int j : objects) {
      if (j == i) continue;
      int aij = aspectOf(i, j);
      if (aij == 0) continue;  // every configuration joins its first two objects
      for (int k : objects) {
        if (k == i || k == j) continue;
        int aik = aspectOf(i, k), ajk = aspectOf(j, k);
        bool ascending = i < j && j < k;
        if (ascending && aij == kConjunction && aik == kConjunction && ajk == kConjunction) {
          add(kStellium, i, j, k, 0);
        } else if (ascending && aij == kTrine && aik == kTrine && ajk == kTrine) {
          add(kGrandTrine, i, j, k, 0);
          for (int l : objects) {
            if (l == i || l == j || l == k) continue;
            int ali = aspectOf(l, i), alj = aspectOf(l, j), alk = aspectOf(l, k);
            // The three tests are independent, not a chain: an object sextile to all three corners
            // yields three entries.
            if (ali == kSextile && alj == kSextile) add(kKite, i, j, k, l);
            if (alj == kSextile && alk == kSextile) add(kKite, i, j, k, l);
            if (ali == kSextile && alk == kSextile) add(kKite, i, j, k, l);
          }
        } else if (j < k && ajk == kOpposition && aij == kSquare && aik == kSquare) {
          add(kTSquare, i, j, k, 0);
        } else if (j < k && ajk == kSextile && aij == kInconjunct && aik == kInconjunct) {
          add(kYod, i, j, k, 0);
        }

        // The four-object kinds, each needing its first aspects already.
        bool cross = aij == kSquare && ajk == kSquare && j > i && k > i;
        bool cradle = aij == kSextile && ajk == kSextile;
        bool mystic = aij == kOpposition && aik == kTrine && j > i && k > i;
        if (!cross && !cradle && !mystic) continue;
        for (int l : objects) {
          if (l == i || l == j || l == k) continue;
          int akl = aspectOf(k, l);
          if (cross && l > i && l > j && akl == kSquare && aspectOf(l, i) == kSquare &&
              apart(i, k) > kOppositeCornersDeg && apart(j, l) > kOppositeCornersDeg)
            add(kGrandCross, i, j, k, l);
          else if (cradle && l > i && akl == kSextile && apart(i, l) > kOppositeCornersDeg)
            add(kCradle, i, j, k, l);
          else if (mystic && l > i && akl == kOpposition && aspectOf(j, l) == kTrine)
            add(kMysticRect, i, j, k, l);
        }
      }
    }
  }
  return found;
}
