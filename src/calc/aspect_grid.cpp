// Aspect grid (placeholder: no storage held yet).
#include "calc/aspect_grid.h"

void ReleaseAspectGrid() {}
