// Effective vertical stress down the computation segments, the friction
// angle and undrained strength that layers leave open, and the stress held
// constant below the critical depth.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Runs once a pass, right after the segment table is rebuilt. Writes
// EffectiveStress and LimitedStress (two values a segment, top then
// bottom), fills FrictionAngle from the blow count and ShearStrength from
// the cone resistance where the segment has none, and under critical-depth
// option 1 sets CriticalDepth to the depth it finds.
void OVBURD(EngineState& st);

// Critical depth of a sand segment under option 0 (by relative density),
// from its friction angle: the outside diameter times 10, 15 or 20, in
// ft | m.
double sandCriticalDepth(const EngineState& st, double frictionAngle);

}  // namespace tarvo::engine
