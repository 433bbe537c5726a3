// USACE method: unit side friction K x limited stress x tan(delta) in sand,
// alpha x su in clay and the sum of both in silt, then the side-friction
// tables along the penetration.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Method index 2. Fills the shared NodeSideFriction and per-point friction
// tables, Method(MethodUSACE)'s TotalSkinFriction, UnitFriction and
// TransferFriction and the method's inner friction store; under critical
// depth option 1 it also finds CriticalDepth for its end bearing.
void USACE(EngineState& st);

}  // namespace tarvo::engine
