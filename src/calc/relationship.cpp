// Relationship charts (not built yet: the pass keeps the current chart).
#include "calc/relationship.h"

void castRelationshipChart() {}
