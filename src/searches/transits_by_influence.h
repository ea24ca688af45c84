// Transits by influence (_T, _Tp, _Tn): the aspects of one moment's moving
// positions to the natal chart, ordered by power.
#pragma once

#include <vector>

struct TransitInfluenceAspect {
  int transitObj;   // 0..41
  int natalObj;     // 0..115
  int aspect;       // 1..18
  int orbMin;       // applying (negative) or separating orb, arc minutes
  double power;
};

// Casts the transit chart's moment (progressed: the natal chart progressed
// to it) into cp2 beside the natal chart in cp1 and ranks their aspects,
// strongest first; the main chart is current and cast again afterwards.
std::vector<TransitInfluenceAspect> computeTransitsByInfluence(bool progressed);
// The chart header, then the list or "Empty transit list.".
void PrintTransitsByInfluence(bool progressed);
