// The aspect angles of the searches in order.
#include "searches/aspect_angles.h"

#include "calc/tables.h"

// Insertion-sorts the aspects by angle, then records for each whole degree where AspectsWithin
// starts.
void IndexAspectAngles(int aspects, AspectAngles *x) {
  x->count = 0;
  for (int asp = 1; asp <= aspects; asp++) {
    int i = x->count++;
    while (i > 0 && x->angle[i - 1] > aspectAngle[asp]) {
      x->angle[i] = x->angle[i - 1];
      x->aspect[i] = x->aspect[i - 1];
      i--;
    }
    x->angle[i] = aspectAngle[asp];
    x->aspect[i] = asp;
  }
  for (int d = 0, i = 0; d < kSeparationDegrees; d++) {
    while (i < x->count && x->angle[i] < d) i++;
    // Past the largest angle this is count, so AspectsWithin finds nothing.
    x->firstFrom[d] = i;
  }
}
